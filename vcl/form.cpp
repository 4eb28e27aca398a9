#include "vcl/form.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "vcl/handler_call.h"
#include "vcl/qt/form_window.h"
#include "vcl/qt/qt_string.h"

namespace vcl {
namespace {

// The tab stops in the order Tab visits them: siblings by TabOrder, and the
// stops inside a container at the container's place.
void CollectTabStops(const TWinControl& container, std::vector<TWinControl*>& stops) {
  std::vector<TWinControl*> children;
  for (TControl* control : container.Controls()) {
    auto* child = dynamic_cast<TWinControl*>(control);
    if (child != nullptr && child->TabOrder() >= 0) children.push_back(child);
  }
  std::stable_sort(
      children.begin(), children.end(),
      [](const TWinControl* a, const TWinControl* b) { return a->TabOrder() < b->TabOrder(); });
  for (TWinControl* child : children) {
    if (child->TabStop()) stops.push_back(child);
    CollectTabStops(*child, stops);
  }
}

QRect ExtentOfControls(const TWinControl& container) {
  QRect extent;
  for (const TControl* control : container.Controls()) {
    extent |= QRect(control->Left(), control->Top(), control->Width(), control->Height());
  }
  return extent;
}

}  // namespace

TForm::TForm()
    : TForm(new FormWindow({.activated = [this] { Activated(); },
                            .firstShown = [this] { PlaceOnFirstShow(); },
                            .mayClose = [this] { return CloseQuery(); }})) {}

TForm::TForm(FormWindow* window) : TWinControl(nullptr, window, false), window_(window) {}

// The controls' widgets live inside the window's, so the controls go first.
TForm::~TForm() { DestroyComponents(); }

QWidget* TForm::ClientWidget() const { return window_->Client(); }

std::string TForm::Text() const { return window_->windowTitle().toStdString(); }

void TForm::SetText(std::string_view caption) { window_->setWindowTitle(ToQString(caption)); }

void TForm::SetClientSize(int width, int height) { window_->resize(width, height); }

void TForm::SetColor(TColor color) {
  QPalette palette = window_->palette();
  palette.setColor(QPalette::Window, QColor(color.Red, color.Green, color.Blue));
  window_->setPalette(palette);
}

void TForm::Show() {
  window_->show();
  window_->raise();
  window_->activateWindow();
}

void TForm::Close() { window_->close(); }

bool TForm::CloseQuery() {
  // A second close request while the question is open (the session ending,
  // say) is refused rather than asked twice.
  if (closeQueryRunning_) return false;
  if (!OnCloseQuery) return true;
  closeQueryRunning_ = true;
  bool canClose = true;
  bool answered = false;
  CallHandler([&] {
    OnCloseQuery(this, canClose);
    answered = true;
  });
  closeQueryRunning_ = false;
  return answered && canClose;
}

void TForm::ControlsLoaded() {
  std::vector<TWinControl*> stops;
  CollectTabStops(*this, stops);
  for (std::size_t i = 1; i < stops.size(); ++i) {
    QWidget::setTabOrder(stops[i - 1]->Widget(), stops[i]->Widget());
  }
  const QRect extent = ExtentOfControls(*this);
  window_->SetScrollRange(QSize(extent.right() + 1, extent.bottom() + 1));
}

void TForm::Activated() {
  if (activatedBefore_) return;
  activatedBefore_ = true;
  if (OnActivate) CallHandler([this] { OnActivate(this); });
}

// Centred on the whole desktop, but never with its top-left corner off it.
// The window manager adds its frame only after the window is mapped, so the
// client size stands for the window's.
void TForm::PlaceOnFirstShow() {
  if (position_ != poDesktopCenter) return;
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect desktop = screen->virtualGeometry();
  const int left = desktop.left() + std::max(0, (desktop.width() - window_->width()) / 2);
  const int top = desktop.top() + std::max(0, (desktop.height() - window_->height()) / 2);
  window_->move(left, top);
}

}  // namespace vcl
