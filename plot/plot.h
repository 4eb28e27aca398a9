#pragma once

// Everything a plot consists of, without a window: its frame and geometry, the animation's step
// rule and the reader for the typed numbers.
#include "plot/constants.h"
#include "plot/float_errors.h"
#include "plot/geometry.h"
#include "plot/number_reader.h"
#include "plot/pixel_point.h"
#include "plot/plot_frame.h"
#include "plot/segment.h"
#include "plot/step_rule.h"
