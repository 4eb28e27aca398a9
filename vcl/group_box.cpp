/*
 * Presents a Qt group box as a control whose text is the box's title.
 */
#include "vcl/group_box.h"

#include <QGroupBox>

#include "vcl/qt/qt_string.h"

namespace vcl {

// Delegates so that the same new widget reaches both the base class and groupBox_.
TGroupBox::TGroupBox(TComponent* owner) : TGroupBox(owner, new QGroupBox) {}

TGroupBox::TGroupBox(TComponent* owner, QGroupBox* groupBox)
    : TWinControl(owner, groupBox, false), groupBox_(groupBox) {}

std::string TGroupBox::Text() const { return groupBox_->title().toStdString(); }

void TGroupBox::SetText(std::string_view caption) { groupBox_->setTitle(ToQString(caption)); }

}  // namespace vcl
