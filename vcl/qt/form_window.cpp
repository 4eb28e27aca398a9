#include "vcl/qt/form_window.h"

#include <QCloseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vcl {

FormWindow::FormWindow(Callbacks callbacks)
    : callbacks_(std::move(callbacks)), scrollArea_(new QScrollArea), client_(new QWidget) {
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
  if (!shownBefore_) {
    shownBefore_ = true;
    callbacks_.firstShown();
  }
  QWidget::showEvent(event);
}

// The close box, Alt+F4, the window menu, the taskbar and Close() all end
// up here, so every one of them passes the close question.
void FormWindow::closeEvent(QCloseEvent* event) { event->setAccepted(callbacks_.mayClose()); }

}  // namespace vcl
