#pragma once

#include <QWidget>
#include <functional>

class QScrollArea;

namespace vcl {

// The top-level window of a form. Its controls sit on a client widget of
// fixed extent inside a frameless scroll area, so a window made smaller than
// its controls gets scroll bars and a larger one shows the form's colour.
// What the window learns it passes to its form through the callbacks.
class FormWindow : public QWidget {
 public:
  struct Callbacks {
    std::function<void()> activated;
    std::function<void()> firstShown;
    // Asked before every close; false keeps the window open.
    std::function<bool()> mayClose;
  };

  explicit FormWindow(Callbacks callbacks);

  QWidget* Client() const { return client_; }
  // The client widget never shrinks below this, the extent of its controls.
  void SetScrollRange(const QSize& extent);

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Callbacks callbacks_;
  QScrollArea* scrollArea_;
  QWidget* client_;
  bool shownBefore_ = false;
  bool askingToClose_ = false;
};

}  // namespace vcl
