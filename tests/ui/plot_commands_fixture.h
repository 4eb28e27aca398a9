#pragma once

#include <QApplication>
#include <QImage>

#include "form1_fixture.h"
#include "plot/plot.h"
#include "support/run_until.h"

// The main form at rest, driven through its fields and buttons as a user
// would, with the picture read back from Image1's canvas.
class PlotCommandsTest : public Form1Test {
 protected:
  static void Type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }
  static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  }

  // Types the angle into Edit1, tabs on to Edit2, types the coefficient,
  // goes back to OK and presses it with the space bar.
  static void TypeAndPressOk(const QString& angle, const QString& coefficient) {
    Form1->Edit1->SetFocus();
    Type(angle);
    for (int step = 0; step < 3; ++step) Press(Qt::Key_Tab);
    Type(coefficient);
    Press(Qt::Key_Tab, Qt::ShiftModifier);
    Press(Qt::Key_Tab, Qt::ShiftModifier);
    Press(Qt::Key_Space);
  }

  // Fills the fields directly (for texts a key press cannot type, such as a
  // tab) and clicks OK.
  static void ClickOkWith(const std::string& angle, const std::string& coefficient) {
    Form1->Edit1->SetText(angle);
    Form1->Edit2->SetText(coefficient);
    QTest::mouseClick(Form1->Button1->Widget(), Qt::LeftButton);
  }

  // A trace takes a few seconds; the margin is for slow runs under
  // valgrind and the sanitizers.
  static constexpr int TraceTimeoutSeconds = 120;

  // The trace has drawn its last dot once the 1 ms timer sleeps.
  static bool TraceAtRest() { return !Form1->Timer2->Enabled(); }

  static canvas::TColor Pixel(int x, int y) { return Form1->Image1->Canvas()->Pixels(x, y); }

  static QImage Picture() {
    const canvas::TCanvas& canvas = *Form1->Image1->Canvas();
    return QImage(reinterpret_cast<const uchar*>(canvas.Bits()), canvas.Width(), canvas.Height(),
                  QImage::Format_RGB32)
        .copy();
  }

  static int CountPixels(const QImage& picture, QRgb colour) {
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) count += picture.pixel(x, y) == colour;
    return count;
  }
};
