#pragma once

#include <memory>
#include <string>

#include "canvas/drawing_record.h"
#include "vcl/control.h"
#include "vcl/graphics.h"

namespace vcl {

class ImageView;
class TPopupMenu;

// The picture area. Its canvas, a bitmap of the image's client size, is made
// the first time Canvas() is called; until then the image shows nothing.
class TImage : public TControl {
 public:
  explicit TImage(TComponent* owner);

  TCanvas* Canvas();
  // Paints the changed parts now instead of at the next pass of the loop.
  void Refresh();

  // What was drawn on the canvas since it was last filled whole, as
  // vectors. Like Canvas(), it makes the canvas when there is none yet.
  const canvas::TDrawingRecord& Drawing();

  // The menu a right click on the picture opens, once the picture shows its
  // bitmap; nullptr for none.
  void SetPopupMenu(TPopupMenu* menu);

 private:
  TImage(TComponent* owner, ImageView* view);

  ImageView* view_;
  std::unique_ptr<canvas::TDrawingRecord> drawing_;
  std::unique_ptr<TCanvas> canvas_;  // feeds drawing_, so goes first
};

}  // namespace vcl
