#pragma once

#include <memory>

#include "canvas/canvas.h"
#include "vcl/control.h"

namespace vcl {

class ImageView;

// The picture area. Its canvas, a bitmap of the image's client size, is made
// the first time Canvas() is called; until then the image shows nothing.
class TImage : public TControl {
 public:
  explicit TImage(TComponent* owner);

  TCanvas* Canvas();
  // Paints the changed parts now instead of at the next pass of the loop.
  void Refresh();

 private:
  TImage(TComponent* owner, ImageView* view);

  ImageView* view_;
  std::unique_ptr<TCanvas> canvas_;
};

}  // namespace vcl
