#pragma once

#include "canvas/canvas.h"
#include "canvas/colors.h"
#include "canvas/rect.h"

// The drawing types a form's code names as the platform's own: the canvas
// an image draws on, its pens and brushes, colours, points and rectangles.
namespace vcl {

using canvas::clBlack;
using canvas::clBtnFace;
using canvas::clRed;
using canvas::clWhite;
using canvas::clWindowText;
using canvas::clYellow;
using canvas::psDash;
using canvas::psSolid;
using canvas::Rect;
using canvas::TBrush;
using canvas::TCanvas;
using canvas::TColor;
using canvas::TPen;
using canvas::TPenStyle;
using canvas::TPoint;
using canvas::TRect;

}  // namespace vcl
