#include "vcl/win_control.h"

#include <QWidget>

namespace vcl {

TWinControl::TWinControl(TComponent* owner, QWidget* widget, bool tabStop)
    : TControl(owner, widget), tabStop_(tabStop) {
  // A tab stop takes the focus by key and by click; a container by neither.
  widget->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::NoFocus);
}

void TWinControl::SetFocus() { Widget()->setFocus(Qt::OtherFocusReason); }

bool TWinControl::Focused() const { return Widget()->hasFocus(); }

void TWinControl::RemoveControl(TControl* control) { std::erase(controls_, control); }

}  // namespace vcl
