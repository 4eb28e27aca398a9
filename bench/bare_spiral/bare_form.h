#pragma once

#include <QTimer>
#include <QWidget>

class QLineEdit;
class PictureArea;

// The naive counterpart of the spiral program's main window: the same
// controls at the same places, and a 1 ms timer that never stops.
class BareForm : public QWidget {
 public:
  BareForm();

 private:
  void StartTrace();
  void Tick();

  QLineEdit* angleEdit_ = nullptr;
  QLineEdit* coefficientEdit_ = nullptr;
  PictureArea* picture_ = nullptr;
  QTimer timer_;
  double targetAngle_ = 0;
  double currentAngle_ = 0;
  double coefficient_ = 0;
};
