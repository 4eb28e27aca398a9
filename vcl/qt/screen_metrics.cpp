#include "vcl/qt/screen_metrics.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>

#include "vcl/qt/qt_font.h"

namespace vcl {

int ScreenPixelsPerInch() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return 96;
  return static_cast<int>(std::lround(screen->logicalDotsPerInch()));
}

// The cell height, ascent and descent, as the platform measures a line of
// text; "0" has no glyph that reaches beyond it.
int TextHeight(const TFont& font) { return QFontMetrics(ToQFont(font)).height(); }

}  // namespace vcl
