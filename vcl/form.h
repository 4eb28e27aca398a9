#pragma once

#include <string>
#include <string_view>

#include "vcl/events.h"
#include "vcl/graphics.h"
#include "vcl/win_control.h"

namespace vcl {

class FormWindow;

enum TPosition { poDesigned, poDesktopCenter };

// A top-level window holding controls at fixed positions.
class TForm : public TWinControl {
 public:
  TForm();
  ~TForm() override;

  QWidget* ClientWidget() const override;

  // The window's caption.
  std::string Text() const override;
  void SetText(std::string_view caption) override;
  void SetClientSize(int width, int height);
  void SetPosition(TPosition position) { position_ = position; }
  void SetColor(TColor color);

  // Run once, when the window first becomes active; not again after a
  // dialog or a visit to another program.
  TNotifyEvent OnActivate;
  // Asked before every close, whatever asks for it.
  TCloseQueryEvent OnCloseQuery;

  void Show();
  // Asks the window to close by the same route as its close box.
  void Close();
  // Asks OnCloseQuery; true when the form may close. An exception in the
  // handler counts as a refusal.
  bool CloseQuery();

  // Builds the focus chain from the controls' TabOrder and sets the scroll
  // range to the controls' extent; the form loader calls it last.
  void ControlsLoaded();

 private:
  explicit TForm(FormWindow* window);
  void Activated();
  void PlaceOnFirstShow();

  FormWindow* window_;
  TPosition position_ = poDesigned;
  bool activatedBefore_ = false;
  bool closeQueryRunning_ = false;
};

}  // namespace vcl
