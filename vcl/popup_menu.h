#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/component.h"
#include "vcl/events.h"

class QAction;
class QMenu;

namespace vcl {

class TPopupMenu;

// One command of a popup menu. Its shortcut works anywhere in the window of
// the form that owns the menu, and, like the item, only while it is
// enabled.
class TMenuItem : public TComponent {
 public:
  // Owned by the menu it appears in, in the order created.
  explicit TMenuItem(TPopupMenu* menu);

  std::string Caption() const;
  void SetCaption(std::string_view caption);
  // Qt's portable text of the key, e.g. "Ctrl+S"; "" for none.
  std::string ShortCut() const;
  void SetShortCut(std::string_view keys);
  bool Enabled() const;
  void SetEnabled(bool enabled);
  // A checked item shows a check mark, and screen readers say so; setting
  // it makes the item one that can be checked.
  bool Checked() const;
  void SetChecked(bool checked);

  TNotifyEvent OnClick;
  void SetDefaultEvent(TNotifyEvent handler) override { OnClick = std::move(handler); }

  // Chooses the item from code, as a click or its shortcut would: one that
  // can be checked is checked or unchecked first.
  void Click();

  QAction* Action() const { return action_; }

 private:
  void RunOnClick();

  QAction* action_;  // owned by the menu's QMenu
};

// A menu that opens at the pointer, e.g. on a right click on a picture
// (TImage::SetPopupMenu). Owned by a form, whose window then takes the
// items' shortcuts.
class TPopupMenu : public TComponent {
 public:
  explicit TPopupMenu(TComponent* owner);
  ~TPopupMenu() override;

  // Makes an item with its caption, shortcut and handler.
  TMenuItem* Add(std::string_view caption, std::string_view shortCut, TNotifyEvent onClick);
  const std::vector<TMenuItem*>& Items() const { return items_; }

  // Opens the menu at a point of the screen and returns once it has closed
  // and the chosen item's handler has run. Timers go on ticking meanwhile.
  void Popup(int x, int y);

  QMenu* Menu() const { return menu_.get(); }

 private:
  friend class TMenuItem;
  void Insert(TMenuItem* item);

  std::unique_ptr<QMenu> menu_;
  std::vector<TMenuItem*> items_;
  TComponent* owner_;
};

}  // namespace vcl
