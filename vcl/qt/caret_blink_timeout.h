#pragma once

#include <QObject>
#include <QTimer>

namespace vcl {

// Stops the text caret blinking after a while without input, as desktops
// do, so that a program left alone does not wake up twice a second just to
// blink. The next key or mouse press lets it blink again.
class CaretBlinkTimeout : public QObject {
 public:
  explicit CaretBlinkTimeout(QObject* parent, int idleMilliseconds = 10000);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void StopBlinking();
  void Restart();

  QTimer idle_;
  int flashTime_;
  bool stopped_ = false;
};

}  // namespace vcl
