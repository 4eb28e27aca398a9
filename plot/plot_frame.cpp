/*
 * Shifts the origin from the picture's centre: 640 by 480 gives (160, 290).
 */
#include "plot/plot_frame.h"

#include "plot/constants.h"

namespace plot {

PlotFrame::PlotFrame(int32_t W, int32_t H)
    : W(W), H(H), x0(W / 2 + OriginShiftX), y0(H / 2 + OriginShiftY) {}

}  // namespace plot
