#include <QAbstractScrollArea>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <string>

#include "designed_layout.h"
#include "form1_fixture.h"
#include "support/run_until.h"

namespace {

using form1_design::DesignedControl;
using form1_design::DesignedLayout;
using form1_design::None;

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
