#pragma once

#include <QWidget>

class QScrollArea;

namespace vcl {

class TForm;

// The top-level window of a form. Its controls sit on a client widget of
// fixed extent inside a frameless scroll area, so a window made smaller than
// its controls gets scroll bars and a larger one shows the form's colour.
class FormWindow : public QWidget {
 public:
  explicit FormWindow(TForm& form);

  QWidget* Client() const { return client_; }
  // The client widget never shrinks below this, the extent of its controls.
  void SetScrollRange(const QSize& extent);

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  TForm& form_;
  QScrollArea* scrollArea_;
  QWidget* client_;
  bool shownBefore_ = false;
};

}  // namespace vcl
