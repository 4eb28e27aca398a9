#include <QAbstractScrollArea>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <string>

#include "form1_fixture.h"
#include "support/run_until.h"

namespace {

// The main window as it was designed: class, parent, position, size, text,
// character height in pixels, tab order among the siblings.
struct DesignedControl {
  const char* name;
  const char* className;
  const char* parent;
  int left, top, width, height;
  const char* text;
  int characterHeight;
  int tabOrder;
};

constexpr int None = -1;

const DesignedControl DesignedLayout[] = {
    {"Image1", "TImage", "Form1", 416, 40, 561, 577, "", None, None},
    {"Label2", "TLabel", "Form1", 8, 41, 396, 16,
     "Rovnice popisující pohyb po hyperbolické spirále je dána vztahem", 13, None},
    {"Label3", "TLabel", "Form1", 160, 64, 50, 24, "r = a/fi", 19, None},
    {"Label9", "TLabel", "Form1", 16, 600, 137, 16, "Vytvořil tým Spirála", 13, None},
    {"Label6", "TLabel", "Form1", 8, 368, 399, 13,
     "Hodnoty uvedené v hranatých závorkách jsou pouze doporučené pro první kreslení.", 11, None},
    {"GroupBox1", "TGroupBox", "Form1", 40, 144, 337, 209, "Pohyb po spirále", 16, 0},
    {"Label1", "TLabel", "GroupBox1", 24, 32, 298, 16,
     "Zadejte uhel pootočení spirály fi ve stupních [3000]", 13, None},
    {"Label4", "TLabel", "GroupBox1", 32, 120, 90, 20, "Zadejte a [5]", 16, None},
    {"Edit1", "TEdit", "GroupBox1", 152, 64, 97, 28, "", 16, 0},
    {"Button1", "TButton", "GroupBox1", 240, 168, 75, 25, "OK", 16, 1},
    {"Button3", "TButton", "GroupBox1", 24, 168, 129, 25, "Nové zadání", 16, 2},
    {"Edit2", "TEdit", "GroupBox1", 176, 118, 73, 28, "", 16, 3},
    {"Button2", "TButton", "Form1", 280, 416, 97, 33, "Konec", 16, 1},
};

std::string ClassOf(const vcl::TControl& control) {
  if (dynamic_cast<const vcl::TImage*>(&control) != nullptr) return "TImage";
  if (dynamic_cast<const vcl::TLabel*>(&control) != nullptr) return "TLabel";
  if (dynamic_cast<const vcl::TGroupBox*>(&control) != nullptr) return "TGroupBox";
  if (dynamic_cast<const vcl::TEdit*>(&control) != nullptr) return "TEdit";
  if (dynamic_cast<const vcl::TButton*>(&control) != nullptr) return "TButton";
  return "unknown";
}

QString TextOf(const QWidget* widget) {
  if (auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
  if (auto* groupBox = qobject_cast<const QGroupBox*>(widget)) return groupBox->title();
  if (auto* lineEdit = qobject_cast<const QLineEdit*>(widget)) return lineEdit->text();
  if (auto* button = qobject_cast<const QPushButton*>(widget)) return button->text();
  return {};
}

using Form1Layout = Form1Test;

TEST_F(Form1Layout, EveryControlIsWhereItWasDesignedWithItsTextAndFont) {
  for (const DesignedControl& designed : DesignedLayout) {
    SCOPED_TRACE(designed.name);
    auto* control = Form1->FindComponent<vcl::TControl>(designed.name);
    const QWidget* widget = control->Widget();
    EXPECT_EQ(ClassOf(*control), designed.className);
    ASSERT_NE(control->Parent(), nullptr);
    const std::string parent = control->Parent() == Form1 ? "Form1" : control->Parent()->Name();
    EXPECT_EQ(parent, designed.parent);
    EXPECT_EQ(widget->pos(), QPoint(designed.left, designed.top));
    EXPECT_EQ(TextOf(widget), QString::fromUtf8(designed.text));
    if (designed.characterHeight != None) {
      EXPECT_EQ(widget->font().pixelSize(), designed.characterHeight);
    }
    if (designed.className == std::string("TLabel")) {
      // Labels size themselves to their text, which must fit the designed
      // width and show whole.
      EXPECT_LE(widget->width(), designed.width);
      EXPECT_GE(widget->width(), widget->fontMetrics().horizontalAdvance(TextOf(widget)));
      EXPECT_GE(widget->height(), widget->fontMetrics().height());
    } else {
      EXPECT_EQ(widget->size(), QSize(designed.width, designed.height));
    }
    if (auto* winControl = dynamic_cast<vcl::TWinControl*>(control)) {
      EXPECT_EQ(winControl->TabOrder(), designed.tabOrder);
    }
    EXPECT_EQ(QFontInfo(widget->font()).family(), "Liberation Sans");
  }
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
