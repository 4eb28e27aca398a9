#include <QAbstractScrollArea>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>
#include <string>
#include <utility>

#include "form1_fixture.h"
#include "support/run_until.h"

namespace {

QString TextOf(const QWidget* widget) {
  if (auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
  if (auto* groupBox = qobject_cast<const QGroupBox*>(widget)) return groupBox->title();
  if (auto* lineEdit = qobject_cast<const QLineEdit*>(widget)) return lineEdit->text();
  if (auto* button = qobject_cast<const QPushButton*>(widget)) return button->text();
  return {};
}

using Form1Layout = Form1Test;

// The controls a person sees, in the window's reading order.
const char* const Shown[] = {"Label2",  "Label3", "GroupBox1", "Label1",  "Edit1",
                             "Label4",  "Edit2",  "Button3",   "Button1", "Label6",
                             "Button2", "Label9", "Image1"};

QWidget* WidgetOf(const char* name) { return Form1->FindComponent<vcl::TControl>(name)->Widget(); }

// Where a control is in the window's client area.
QRect PlaceOf(const char* name) {
  const QWidget* widget = WidgetOf(name);
  return QRect(widget->mapTo(Form1->ClientWidget(), QPoint(0, 0)), widget->size());
}

TEST_F(Form1Layout, EveryControlShowsWholeInsideItsParentAndOverlapsNoOther) {
  for (const char* name : Shown) {
    SCOPED_TRACE(name);
    const QWidget* widget = WidgetOf(name);
    EXPECT_TRUE(widget->isVisible());
    EXPECT_TRUE(widget->parentWidget()->rect().contains(widget->geometry()));
    for (const char* other : Shown) {
      const QWidget* otherWidget = WidgetOf(other);
      if (other == name || otherWidget->parentWidget() != widget->parentWidget()) continue;
      EXPECT_FALSE(widget->geometry().intersects(otherWidget->geometry())) << other;
    }
  }
  // The fields, their prompts and the two buttons sit in the group box.
  for (const char* name : {"Label1", "Edit1", "Label4", "Edit2", "Button3", "Button1"}) {
    EXPECT_EQ(WidgetOf(name)->parentWidget(), WidgetOf("GroupBox1")) << name;
  }
}

// Read from top to bottom, the left column is the equation, the group box
// (fi's prompt over its field; a's prompt beside its field; Nové zadání
// left of OK), the note on the recommended values, Konec and the credit;
// the picture takes the right, from near the top.
TEST_F(Form1Layout, ControlsFollowTheReadingOrder) {
  for (const auto& [upper, lower] : {std::pair{"Label2", "Label3"},
                                     {"Label3", "GroupBox1"},
                                     {"Label1", "Edit1"},
                                     {"Edit1", "Edit2"},
                                     {"Edit2", "Button1"},
                                     {"GroupBox1", "Label6"},
                                     {"Label6", "Button2"},
                                     {"Button2", "Label9"}}) {
    EXPECT_LE(PlaceOf(upper).bottom(), PlaceOf(lower).top()) << upper << " over " << lower;
  }
  EXPECT_LT(PlaceOf("Label4").right(), PlaceOf("Edit2").left());
  EXPECT_NEAR(PlaceOf("Label4").center().y(), PlaceOf("Edit2").center().y(), 4);
  EXPECT_LT(PlaceOf("Button3").right(), PlaceOf("Button1").left());
  EXPECT_EQ(PlaceOf("Button3").top(), PlaceOf("Button1").top());
  for (const char* name : Shown) {
    if (std::string(name) == "Image1") continue;
    EXPECT_LT(PlaceOf(name).right(), PlaceOf("Image1").left()) << name;
  }
  EXPECT_EQ(PlaceOf("Image1"), QRect(416, 40, 561, 577));
}

TEST_F(Form1Layout, TextsAreThePromptsWithTheirRecommendedValuesAndTheButtons) {
  const std::pair<const char*, const char*> texts[] = {
      {"Label3", "r = a/fi"},
      {"GroupBox1", "Pohyb po spirále"},
      {"Label1", "Zadejte uhel pootočení spirály fi ve stupních [3000]"},
      {"Label4", "Zadejte a [5]"},
      {"Button1", "OK"},
      {"Button3", "Nové zadání"},
      {"Button2", "Konec"},
      {"Edit1", ""},
      {"Edit2", ""},
  };
  for (const auto& [name, text] : texts)
    EXPECT_EQ(TextOf(WidgetOf(name)), QString::fromUtf8(text)) << name;
  EXPECT_TRUE(
      TextOf(WidgetOf("Label2")).startsWith("Rovnice popisující pohyb po hyperbolické spirále"));
  EXPECT_TRUE(TextOf(WidgetOf("Label6")).contains("hranatých závorkách"));
}

// Every text in the free stand-in for the designed font; the equation in
// the largest size, the note on the recommended values in the smallest.
TEST_F(Form1Layout, FontsStandInForTheDesignedOnesAndKeepTheirSizes) {
  int largest = 0;
  int smallest = 1000;
  for (const char* name : Shown) {
    SCOPED_TRACE(name);
    const QFont font = WidgetOf(name)->font();
    EXPECT_EQ(QFontInfo(font).family(), "Liberation Sans");
    largest = std::max(largest, font.pixelSize());
    smallest = std::min(smallest, font.pixelSize());
  }
  EXPECT_EQ(WidgetOf("Label3")->font().pixelSize(), largest);
  EXPECT_EQ(WidgetOf("Label6")->font().pixelSize(), smallest);
  EXPECT_LT(smallest, WidgetOf("Label1")->font().pixelSize());
}

TEST_F(Form1Layout, CaptionsFitTheWidthsTheyWereDesignedFor) {
  struct Caption {
    const char* name;
    int designedWidth;  // of the text: the control less its frame and margins
  };
  const Caption captions[] = {
      {"GroupBox1", 337 - 16}, {"Button1", 75 - 8}, {"Button3", 129 - 8}, {"Button2", 97 - 8}};
  for (const Caption& caption : captions) {
    SCOPED_TRACE(caption.name);
    const QWidget* widget = Form1->FindComponent<vcl::TControl>(caption.name)->Widget();
    EXPECT_LE(widget->fontMetrics().horizontalAdvance(TextOf(widget)), caption.designedWidth);
  }
}

TEST_F(Form1Layout, WindowHasItsCaptionClientSizeColourAndRedPrompt) {
  const QWidget* window = Form1->Widget();
  EXPECT_EQ(window->windowTitle(), "Hyperbolická spirála");
  EXPECT_EQ(window->size(), QSize(979, 631));
  EXPECT_EQ(Form1->ClientWidget()->palette().color(QPalette::Window), QColor(240, 240, 240));
  EXPECT_EQ(Form1->Label1->Widget()->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  EXPECT_EQ(Form1->Label2->Widget()->palette().color(QPalette::WindowText), QColor(0, 0, 0));
}

TEST_F(Form1Layout, TimersTickAtTheirIntervals) {
  EXPECT_EQ(Form1->Timer1->Interval(), 100);
  EXPECT_EQ(Form1->Timer2->Interval(), 1);
  // Both ticks run from the start and, with nothing to trace yet, put
  // their timers to sleep until OK.
  EXPECT_TRUE(RunUntil([] { return !Form1->Timer1->Enabled() && !Form1->Timer2->Enabled(); }, 5));
}

TEST_F(Form1Layout, ImageShowsNothingAtStartAndHasItsFullClientSize) {
  EXPECT_TRUE(Form1->Image1->Visible());
  EXPECT_EQ(Form1->Image1->ClientWidth(), 561);
  EXPECT_EQ(Form1->Image1->ClientHeight(), 577);
  const QImage shown = Form1->Image1->Widget()->grab().toImage();
  EXPECT_EQ(shown.pixelColor(280, 288), QColor(240, 240, 240));
}

TEST_F(Form1Layout, ResizingMovesNothingAndScrollBarsAppearWhenTooSmall) {
  QWidget* window = Form1->Widget();
  window->resize(500, 400);
  QTest::qWait(0);
  EXPECT_EQ(Form1->Button2->Widget()->pos(), QPoint(280, 416));
  EXPECT_EQ(Form1->Image1->Widget()->pos(), QPoint(416, 40));
  // The controls reach 977 across and 617 down.
  const QWidget* client = Form1->ClientWidget();
  EXPECT_GE(client->width(), 977);
  EXPECT_GE(client->height(), 617);
  auto* scrollArea = window->findChild<QAbstractScrollArea*>();
  ASSERT_NE(scrollArea, nullptr);
  EXPECT_TRUE(scrollArea->horizontalScrollBar()->isVisible());
  EXPECT_TRUE(scrollArea->verticalScrollBar()->isVisible());

  window->resize(1200, 800);
  QTest::qWait(0);
  EXPECT_FALSE(scrollArea->horizontalScrollBar()->isVisible());
  EXPECT_EQ(Form1->Button2->Widget()->pos(), QPoint(280, 416));
}

TEST_F(Form1Layout, ScreenReadersFindEachFieldByItsLabelAndThePictureByName) {
  EXPECT_EQ(static_cast<QLabel*>(Form1->Label1->Widget())->buddy(), Form1->Edit1->Widget());
  EXPECT_EQ(static_cast<QLabel*>(Form1->Label4->Widget())->buddy(), Form1->Edit2->Widget());
  EXPECT_EQ(Form1->Image1->Widget()->accessibleName(), "Graf spirály");
}

}  // namespace
