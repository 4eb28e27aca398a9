#pragma once

#include <string>

// What the picture shows, as a screen reader tells it.
enum class PictureContent { Empty, Tracing, Traced, AxesOnly };

// The picture's description for its content, with the angle entry fi and
// the coefficient a it was drawn for (unused while it is empty).
std::string DescribePicture(PictureContent content, double angleEntry, double coefficient);
