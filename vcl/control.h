#pragma once

#include <QPointer>
#include <QWidget>
#include <string>
#include <string_view>

#include "vcl/component.h"
#include "vcl/font.h"

namespace vcl {

class TWinControl;

// A visible control on a form: a Qt widget placed at a fixed position inside
// its parent. Nothing is anchored or laid out, so a resized window moves
// nothing.
class TControl : public TComponent {
 public:
  ~TControl() override;

  QWidget* Widget() const { return widget_; }

  TWinControl* Parent() const { return parent_; }
  virtual void SetParent(TWinControl* parent);

  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  virtual void SetBounds(int left, int top, int width, int height);
  int ClientWidth() const;
  int ClientHeight() const;

  bool Visible() const;
  void SetVisible(bool visible);

  // The caption of a button, label, group box or form; the text of an
  // entry field. A control that shows no text ignores it.
  virtual std::string Text() const { return {}; }
  virtual void SetText(std::string_view /*text*/) {}

  // The parent's font until a font of its own is set.
  const TFont& Font() const;
  void SetFont(const TFont& font);

  // What a screen reader calls the control.
  void SetAccessibleName(std::string_view name);
  // What a screen reader says the control shows, beyond its name.
  void SetAccessibleDescription(std::string_view description);

 protected:
  TControl(TComponent* owner, QWidget* widget);

  // After the font or the text changed; a label resizes itself here.
  virtual void AdjustToContents() {}

 private:
  QPointer<QWidget> widget_;
  TWinControl* parent_ = nullptr;
  TFont font_;
  bool parentFont_ = true;
};

}  // namespace vcl
