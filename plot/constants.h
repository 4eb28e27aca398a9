#pragma once

// The fixed numbers of the plot. The long double ones are the 80-bit
// extended values nearest the decimal constants; every computation with
// them stays in extended precision until a result is stored.
namespace plot {

inline constexpr double StartAngle = 0.1;           // t of the first point drawn
inline constexpr long double AngleStep = 0.01L;     // added to t per tick
inline constexpr long double PiApprox = 3.141592L;  // the program's π, deliberately short
inline constexpr float DegreesFactor = 180.0f;      // exact
inline constexpr float AngleDivisor = 100.0f;       // exact: the angle entry is in hundredths
inline constexpr int AxisInset = 10;                // pixels between an axis end and the edge
inline constexpr int OriginShiftX = -160;           // origin relative to the centre, pixels
inline constexpr int OriginShiftY = 50;

}  // namespace plot
