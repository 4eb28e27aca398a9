#include "vcl/popup_menu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QPoint>

#include "vcl/control.h"
#include "vcl/handler_call.h"
#include "vcl/qt/qt_string.h"

namespace vcl {

TMenuItem::TMenuItem(TPopupMenu* menu) : TComponent(menu), action_(new QAction(menu->Menu())) {
  // Qt has checked or unchecked a checkable item by then.
  QObject::connect(action_, &QAction::triggered, [this] { RunOnClick(); });
  menu->Insert(this);
}

std::string TMenuItem::Caption() const { return action_->text().toStdString(); }

void TMenuItem::SetCaption(std::string_view caption) { action_->setText(ToQString(caption)); }

std::string TMenuItem::ShortCut() const {
  return action_->shortcut().toString(QKeySequence::PortableText).toStdString();
}

void TMenuItem::SetShortCut(std::string_view keys) {
  action_->setShortcut(QKeySequence(ToQString(keys), QKeySequence::PortableText));
}

bool TMenuItem::Enabled() const { return action_->isEnabled(); }

void TMenuItem::SetEnabled(bool enabled) { action_->setEnabled(enabled); }

bool TMenuItem::Checked() const { return action_->isChecked(); }

void TMenuItem::SetChecked(bool checked) {
  action_->setCheckable(true);
  action_->setChecked(checked);
}

void TMenuItem::Click() {
  if (action_->isCheckable()) action_->setChecked(!action_->isChecked());
  RunOnClick();
}

void TMenuItem::RunOnClick() {
  if (OnClick) CallHandler([this] { OnClick(this); });
}

TPopupMenu::TPopupMenu(TComponent* owner)
    : TComponent(owner), menu_(std::make_unique<QMenu>()), owner_(owner) {}

// The items go first: their actions belong to the menu.
TPopupMenu::~TPopupMenu() { DestroyComponents(); }

TMenuItem* TPopupMenu::Add(std::string_view caption, std::string_view shortCut,
                           TNotifyEvent onClick) {
  auto* item = new TMenuItem(this);
  item->SetCaption(caption);
  item->SetShortCut(shortCut);
  item->OnClick = std::move(onClick);
  return item;
}

void TPopupMenu::Popup(int x, int y) { menu_->exec(QPoint(x, y)); }

// A shortcut works only through a widget the action was added to; added to
// the form's window, it works wherever the focus is in that window.
void TPopupMenu::Insert(TMenuItem* item) {
  menu_->addAction(item->Action());
  if (auto* control = dynamic_cast<TControl*>(owner_)) control->Widget()->addAction(item->Action());
  items_.push_back(item);
}

}  // namespace vcl
