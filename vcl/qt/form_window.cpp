#include "vcl/qt/form_window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWindow>

namespace vcl {
namespace {

// Qt offers a plain widget window to a screen reader as a filler; a form's
// window is a frame, the one a screen reader announces by its caption when
// the program comes up or gets the focus back.
QAccessibleInterface* FrameForScreenReaders(const QString& /*className*/, QObject* object) {
  auto* window = dynamic_cast<FormWindow*>(object);
  return window != nullptr ? new QAccessibleWidget(window, QAccessible::Window) : nullptr;
}

// Qt keeps the first interface it makes for a widget, so the factory is in
// place before the window exists. Installing it again does nothing; it
// comes back after a new application object dropped it.
Qt::WindowFlags InstallFrameRole() {
  QAccessible::installFactory(&FrameForScreenReaders);
  return {};
}

}  // namespace

FormWindow::FormWindow(Callbacks callbacks)
    : QWidget(nullptr, InstallFrameRole()),
      callbacks_(std::move(callbacks)),
      scrollArea_(new QScrollArea),
      client_(new QWidget) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scrollArea_);
  scrollArea_->setFrameShape(QFrame::NoFrame);
  // Neither the scroll area nor its scroll bars are a stop for Tab.
  scrollArea_->setFocusPolicy(Qt::NoFocus);
  scrollArea_->setWidgetResizable(true);
  scrollArea_->setWidget(client_);
  client_->setAutoFillBackground(true);
}

void FormWindow::SetScrollRange(const QSize& extent) { client_->setMinimumSize(extent); }

bool FormWindow::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) callbacks_.activated();
  return QWidget::event(event);
}

void FormWindow::showEvent(QShowEvent* event) {
  // The native window exists by now; installing again is harmless.
  if (QWindow* window = windowHandle()) window->installEventFilter(this);
  if (!shownBefore_) {
    shownBefore_ = true;
    callbacks_.firstShown();
  }
  QWidget::showEvent(event);
}

// The close box, Alt+F4, the window menu, the taskbar and Close() all end
// up here, so every one of them passes the close question.
void FormWindow::closeEvent(QCloseEvent* event) {
  askingToClose_ = true;
  const bool mayClose = callbacks_.mayClose();
  askingToClose_ = false;
  event->setAccepted(mayClose);
}

// While the question is open, Qt counts the window as closing already and
// would accept any further close request from the window system without
// asking, taking the window away behind the question. Such a request is
// refused here instead; the open question decides.
bool FormWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Close && askingToClose_ && watched == windowHandle()) {
    event->ignore();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace vcl
