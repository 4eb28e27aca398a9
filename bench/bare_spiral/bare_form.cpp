/*
 * Lays out a fixed-size window by absolute coordinates and traces a spiral in it. OK stores the
 * target angle and the coefficient, sets the angle back to its start and has the picture prepared;
 * from then on each timer tick draws one segment until the angle reaches the target. The three
 * numbers are all that passes from OK to the ticks.
 */
#include "bench/bare_spiral/bare_form.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "bench/bare_spiral/picture_area.h"
#include "plot/plot.h"

namespace {

// The fonts the real window uses, so both windows render the same text.
QFont SansSerif(int pixelSize) {
  QFont font("Liberation Sans");
  font.setStretch(93);
  font.setPixelSize(pixelSize);
  return font;
}

template <typename Widget>
Widget* Place(Widget* widget, int left, int top, int width, int height, int fontPixels) {
  // Positions count from the parent's corner: the angle field at 152, 64 in the group at 40, 144
  // stands at 192, 208 in the window. The parent given to each constructor owns the widget.
  widget->setGeometry(left, top, width, height);
  widget->setFont(SansSerif(fontPixels));
  return widget;
}

QLabel* Label(QWidget* parent, const char* text, QRect where, int fontPixels) {
  return Place(new QLabel(QString::fromUtf8(text), parent), where.x(), where.y(), where.width(),
               where.height(), fontPixels);
}

}  // namespace

BareForm::BareForm() {
  setWindowTitle("Hyperbolická spirála – holé Qt");
  setFixedSize(979, 631);
  QPalette formColour = palette();
  formColour.setColor(QPalette::Window, QColor(240, 240, 240));
  setPalette(formColour);
  setAutoFillBackground(true);
  setFont(SansSerif(11));

  picture_ = new PictureArea(this);
  picture_->setGeometry(416, 40, 561, 577);
  Label(this, "Rovnice popisující pohyb po hyperbolické spirále je dána vztahem", {8, 41, 396, 16},
        13);
  Label(this, "r = a/fi", {160, 64, 50, 24}, 19);
  Label(this, "Vytvořil tým Spirála", {16, 600, 137, 16}, 13);
  Label(this, "Hodnoty uvedené v hranatých závorkách jsou pouze doporučené pro první kreslení.",
        {8, 368, 399, 13}, 11);

  auto* group =
      Place(new QGroupBox(QString::fromUtf8("Pohyb po spirále"), this), 40, 144, 337, 209, 16);
  Label(group, "Zadejte uhel pootočení spirály fi ve stupních [3000]", {24, 32, 298, 16}, 13)
      ->setStyleSheet("color: red");
  Label(group, "Zadejte a [5]", {32, 120, 90, 20}, 11);
  // Created in the real window's tab order: angle, OK, new input, coefficient.
  angleEdit_ = Place(new QLineEdit(group), 152, 64, 97, 28, 11);
  auto* ok = Place(new QPushButton("OK", group), 240, 168, 75, 25, 16);
  Place(new QPushButton(QString::fromUtf8("Nové zadání"), group), 24, 168, 129, 25, 11);
  coefficientEdit_ = Place(new QLineEdit(group), 176, 118, 73, 28, 11);
  auto* quit = Place(new QPushButton("Konec", this), 280, 416, 97, 33, 16);

  connect(ok, &QPushButton::clicked, this, [this] { StartTrace(); });
  connect(quit, &QPushButton::clicked, this, &QWidget::close);
  angleEdit_->setFocus();

  // The naive timer: started once, ticking whether or not there is work.
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
  timer_.start(1);
}

// The entry is divided by 100, so 3000 gives a target of 30. Text that is not a number, or none,
// reads as 0. Pressing OK during a trace starts the angle over.
void BareForm::StartTrace() {
  targetAngle_ = angleEdit_->text().toDouble() / 100;
  coefficient_ = coefficientEdit_->text().toDouble();
  currentAngle_ = plot::StartAngle;
  picture_->StartPlot(coefficient_);
}

void BareForm::Tick() {
  // Before the first OK both angles are 0, so a tick stops here and never reaches a picture
  // without an image. Written as a negated "less than" so that a target that is not a number stops
  // it too.
  if (!(currentAngle_ < targetAngle_)) return;
  const plot::PlotFrame frame(picture_->width(), picture_->height());
  // Taken before the angle moves on: the same angle gave the last segment's end, so the segments
  // join.
  const plot::PixelPoint from = plot::SpiralPoint(frame, coefficient_, currentAngle_);
  currentAngle_ = plot::AdvanceAngle(currentAngle_, targetAngle_);
  picture_->DrawSegment(from, plot::SpiralPoint(frame, coefficient_, currentAngle_));
}
