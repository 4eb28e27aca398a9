#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <cmath>
#include <optional>
#include <set>

#include "form/form1_layout.h"
#include "plot_commands_fixture.h"
#include "vcl/form_scale.h"

namespace {

// The main window at each desktop scale the tests run it at. Qt takes the
// whole device pixels; the form rescales itself by the height of "0" in
// its font on this screen against the 12 pixels it has at 96 pixels per
// inch (Liberation Sans at 11 pixels).
struct ScaledWindow {
  int pixelsPerInch;  // logical, what is left after Qt's device pixels
  int textHeight;
  QSize client;
  QSize picture;
};

constexpr int DesignTextHeight = 12;

const ScaledWindow ScaledWindows[] = {
    {96, 12, {979, 631}, {561, 577}},    // 100 %, and 200 % in whole device pixels
    {120, 16, {1305, 841}, {748, 769}},  // 125 %
    {144, 19, {1550, 999}, {888, 914}},  // 150 %
    {84, 11, {897, 578}, {514, 529}},    // 175 %: two device pixels, rescaled down
};

std::optional<ScaledWindow> WindowForThisScreen() {
  const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInch();
  for (const ScaledWindow& window : ScaledWindows) {
    if (window.pixelsPerInch == std::lround(dpi)) return window;
  }
  return std::nullopt;
}

class ScaledForm : public PlotCommandsTest {
 protected:
  void SetUp() override {
    PlotCommandsTest::SetUp();
    const std::optional<ScaledWindow> window = WindowForThisScreen();
    ASSERT_TRUE(window) << "no expectations for "
                        << QGuiApplication::primaryScreen()->logicalDotsPerInch() << " dpi";
    window_ = *window;
  }

  int Scaled(int designValue) const {
    return vcl::MulDiv(designValue, window_.textHeight, DesignTextHeight);
  }

  ScaledWindow window_{};
};

TEST_F(ScaledForm, WindowAndPictureTakeTheirScaledSizes) {
  EXPECT_EQ(Form1->Widget()->size(), window_.client);
  EXPECT_EQ(QSize(Form1->Image1->ClientWidth(), Form1->Image1->ClientHeight()), window_.picture);
}

TEST_F(ScaledForm, EveryControlIsScaledAndEveryCaptionShowsWhole) {
  // Each control against its place on the window as designed, at 100 %.
  for (const layout::ComponentLayout& designed : form::Form1Layout.Components) {
    if (designed.ClassName == "TTimer") continue;
    SCOPED_TRACE(designed.Name);
    const QWidget* widget =
        Form1->FindComponent<vcl::TControl>(std::string(designed.Name))->Widget();
    EXPECT_EQ(widget->pos(), QPoint(Scaled(designed.Left), Scaled(designed.Top)));
    const QFontMetrics metrics = widget->fontMetrics();
    if (auto* label = qobject_cast<const QLabel*>(widget)) {
      EXPECT_GE(widget->width(), metrics.horizontalAdvance(label->text()));
      EXPECT_GE(widget->height(), metrics.height());
      // Nothing of it is cut off by its parent.
      EXPECT_LE(widget->geometry().right(), widget->parentWidget()->width());
      continue;
    }
    EXPECT_EQ(widget->size(), QSize(Scaled(designed.Width), Scaled(designed.Height)));
    QString caption;
    if (auto* button = qobject_cast<const QPushButton*>(widget)) caption = button->text();
    if (auto* group = qobject_cast<const QGroupBox*>(widget)) caption = group->title();
    // The frame and its margins take eight pixels at the design scale.
    EXPECT_LE(metrics.horizontalAdvance(caption), widget->width() - Scaled(8));
    EXPECT_LE(metrics.height(), widget->height());
  }
  // The longest line stops short of the picture.
  EXPECT_LT(Form1->Label2->Widget()->geometry().right(), Form1->Image1->Widget()->x());
}

// The plot follows the picture's live size and keeps to the plot's colours:
// no scaling ever blends a pixel.
TEST_F(ScaledForm, TypicalRoadDrawsAtTheLiveSizeInThePlotsColoursOnly) {
  TypeAndPressOk("3000", "5");
  ASSERT_TRUE(RunUntil(TraceAtRest, TraceTimeoutSeconds));

  const QImage picture = Picture();
  EXPECT_EQ(picture.size(), window_.picture);
  const plot::PlotFrame frame(picture.width(), picture.height());
  EXPECT_EQ(Pixel(frame.x0 + 200, frame.y0), canvas::clYellow);
  EXPECT_EQ(Pixel(frame.x0, frame.y0 + 200), canvas::clYellow);
  std::set<QRgb> colours;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) colours.insert(picture.pixel(x, y));
  EXPECT_EQ(colours, (std::set<QRgb>{0xFF000000, 0xFFFFFFFF, 0xFFFFFF00, 0xFFFF0000}));
}

}  // namespace
