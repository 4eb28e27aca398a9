#pragma once

#include "plot/extended.h"

// The fixed numbers of the plot. The extended ones are the 80-bit values
// nearest the decimal constants, given by their bits so that every machine
// has the very same ones; every computation with them stays in extended
// precision until a result is stored.
namespace plot {

inline constexpr double StartAngle = 0.1;  // t of the first point drawn
inline constexpr ExtendedBits AngleStepBits = {0x3FF8, 0xA3D70A3D70A3D70A};  // 0.01
inline constexpr ExtendedBits PiApproxBits = {0x4000, 0xC90FD7E45803CD14};   // 3.141592
inline const Extended AngleStep = FromBits(AngleStepBits);                   // added to t per tick
inline const Extended PiApprox = FromBits(PiApproxBits);  // the program's π, deliberately short
inline constexpr float DegreesFactor = 180.0f;            // exact
inline constexpr float AngleDivisor = 100.0f;             // exact: the angle entry is in hundredths
inline constexpr int AxisInset = 10;                      // pixels between an axis end and the edge
inline constexpr int OriginShiftX = -160;                 // origin relative to the centre, pixels
inline constexpr int OriginShiftY = 50;

}  // namespace plot
