#pragma once

#include <string>
#include <string_view>

// What the picture shows, as a screen reader tells it.
enum class PictureContent { Empty, Tracing, Traced, AxesOnly };

// The picture's description for its content, with the texts of fi and a
// that OK took for it (unused while it is empty). A text of more than 41
// characters is quoted by its first and last 20, with "…" between them.
std::string DescribePicture(PictureContent content, std::string_view angleText,
                            std::string_view coefficientText);

// A number written with a decimal point (as typed, or as the program
// writes it) as the description says it: with a decimal comma, leading
// spaces left out, a text of more than 41 characters by its ends.
std::string CzechNumber(std::string_view typed);
