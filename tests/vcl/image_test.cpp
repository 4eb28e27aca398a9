#include <gtest/gtest.h>

#include <QAccessible>
#include <QImage>
#include <QPaintEvent>
#include <QTest>
#include <QWidget>

#include "vcl/form.h"
#include "vcl/image.h"

namespace {

// Remembers the region of every paint the image gets.
class PaintRecorder : public QObject {
 public:
  QRegion painted;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
    return false;
  }
};

class Image : public testing::Test {
 protected:
  Image() {
    form.SetClientSize(120, 100);
    form.SetColor(canvas::clBtnFace);
    image->SetParent(&form);
    image->SetBounds(10, 10, 100, 80);
    form.Show();
  }

  QColor ShownAt(int x, int y) const { return image->Widget()->grab().toImage().pixelColor(x, y); }

  vcl::TForm form;
  vcl::TImage* image = new vcl::TImage(&form);
};

TEST_F(Image, ShowsTheFormColourUntilItsCanvasIsFirstUsed) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()));
  EXPECT_EQ(ShownAt(50, 40), QColor(240, 240, 240));

  canvas::TCanvas* canvas = image->Canvas();
  EXPECT_EQ(canvas->Width(), 100);
  EXPECT_EQ(canvas->Height(), 80);
  EXPECT_EQ(ShownAt(50, 40), QColor(Qt::white));
}

TEST_F(Image, RepaintsOnlyWhatDrawingChanged) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()));
  PaintRecorder recorder;
  image->Widget()->installEventFilter(&recorder);
  canvas::TCanvas* canvas = image->Canvas();
  ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.painted.contains(QRect(0, 0, 100, 80)); }));
  recorder.painted = QRegion();

  canvas->Pen.Color = canvas::clRed;
  canvas->MoveTo(20, 30);
  canvas->LineTo(40, 30);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.painted.isEmpty(); }));

  EXPECT_EQ(recorder.painted.boundingRect(), QRect(20, 30, 20, 1));
  EXPECT_EQ(ShownAt(20, 30), QColor(Qt::red));
  EXPECT_EQ(ShownAt(40, 30), QColor(Qt::white));  // a thin line leaves out its end
}

// Qt would offer a plain widget to a screen reader as a filler, which it
// passes over; a picture is an image, read out by its name and description,
// and the description follows what is drawn.
TEST_F(Image, IsAnImageToScreenReadersWithItsNameAndDescription) {
  image->SetAccessibleName("Graf");
  image->SetAccessibleDescription("Prázdný obrázek.");
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(image->Widget());
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->role(), QAccessible::Graphic);
  EXPECT_EQ(accessible->text(QAccessible::Name), "Graf");
  EXPECT_EQ(accessible->text(QAccessible::Description), "Prázdný obrázek.");

  image->SetAccessibleDescription("Osy a asymptota.");
  EXPECT_EQ(accessible->text(QAccessible::Description), "Osy a asymptota.");
}

// Run once as it is and once more at twice the device pixels (see
// tests/CMakeLists.txt): each bitmap pixel must become a whole square of
// device pixels with no blending at its edges.
TEST_F(Image, ScalesByWholeDevicePixelsWithoutBlending) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()));
  canvas::TCanvas* canvas = image->Canvas();
  canvas->Pen.Color = canvas::clRed;
  canvas->MoveTo(20, 30);
  canvas->LineTo(21, 30);  // the one pixel (20, 30)

  const QImage shown = image->Widget()->grab().toImage();
  const int ratio = qRound(shown.devicePixelRatio());
  ASSERT_EQ(shown.width(), 100 * ratio);
  for (int y = 29 * ratio; y < 32 * ratio; ++y) {
    for (int x = 19 * ratio; x < 22 * ratio; ++x) {
      const bool inside = x / ratio == 20 && y / ratio == 30;
      EXPECT_EQ(shown.pixelColor(x, y), inside ? QColor(Qt::red) : QColor(Qt::white))
          << x << ", " << y;
    }
  }
}

}  // namespace
