#pragma once

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QWidget>

namespace vcl {

// Ends the program when another X client destroys its main window (a
// window manager's "kill", `xdotool windowclose`): the question cannot be
// asked any more, and a program without its window would go on unseen.
// Its exit status is 1, as when the display goes away.
class LostWindowWatch : public QAbstractNativeEventFilter {
 public:
  explicit LostWindowWatch(QWidget* mainWindow) : mainWindow_(mainWindow) {}

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  QPointer<QWidget> mainWindow_;
};

}  // namespace vcl
