#include "vcl/popup_menu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "support/run_until.h"
#include "vcl/edit.h"
#include "vcl/form.h"
#include "vcl/image.h"
#include "vcl/timer.h"

namespace {

// A form with an entry field, a picture and a menu of two commands for it.
class PictureMenu : public testing::Test {
 protected:
  PictureMenu() {
    form.SetClientSize(300, 200);
    edit->SetParent(&form);
    edit->SetBounds(10, 10, 100, 25);
    edit->SetTabOrder(0);
    image->SetParent(&form);
    image->SetBounds(120, 10, 150, 150);
    form.ControlsLoaded();
    save =
        menu->Add("Uložit obrázek…", "Ctrl+S", [this](vcl::TObject*) { chosen.push_back("save"); });
    copy = menu->Add("Kopírovat obrázek", "Ctrl+Shift+C",
                     [this](vcl::TObject*) { chosen.push_back("copy"); });
    image->SetPopupMenu(menu);
    form.Show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.Widget()));
  }

  // Right-clicks the middle of the picture and returns what the menu
  // showed, each caption with its shortcut and whether it was enabled;
  // `inside` then acts on the open menu. Empty when no menu opened.
  std::vector<std::string> RightClickPicture(const std::function<void(QMenu&)>& inside) {
    std::vector<std::string> shown;
    QTimer::singleShot(50, [&] {
      auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (open == nullptr) return;
      for (QAction* action : open->actions()) {
        shown.push_back(action->text().toStdString() + " " +
                        action->shortcut().toString().toStdString() +
                        (action->isEnabled() ? "" : " (disabled)"));
      }
      inside(*open);
    });
    // Through the window, which turns a right button press into the
    // request for a context menu, as for a real pointer.
    QWidget* picture = image->Widget();
    QTest::mouseClick(form.Widget()->windowHandle(), Qt::RightButton, Qt::NoModifier,
                      picture->mapTo(form.Widget(), picture->rect().center()));
    QTest::qWait(100);
    return shown;
  }

  static void Close(QMenu& open) { QTest::keyClick(&open, Qt::Key_Escape); }

  vcl::TForm form;
  vcl::TEdit* edit = new vcl::TEdit(&form);
  vcl::TImage* image = new vcl::TImage(&form);
  vcl::TPopupMenu* menu = new vcl::TPopupMenu(&form);
  vcl::TMenuItem* save = nullptr;
  vcl::TMenuItem* copy = nullptr;
  std::vector<std::string> chosen;
};

TEST_F(PictureMenu, HoldsItsItemsInOrderWithTheirShortcuts) {
  ASSERT_EQ(menu->Items().size(), 2u);
  EXPECT_EQ(menu->Items()[0], save);
  EXPECT_EQ(save->Caption(), "Uložit obrázek…");
  EXPECT_EQ(save->ShortCut(), "Ctrl+S");
  EXPECT_EQ(copy->ShortCut(), "Ctrl+Shift+C");
  EXPECT_TRUE(save->Enabled());
}

TEST_F(PictureMenu, ARightClickOpensNothingUntilThePictureShowsItsBitmap) {
  EXPECT_TRUE(RightClickPicture(Close).empty());
  image->Canvas();
  EXPECT_EQ(RightClickPicture(Close),
            (std::vector<std::string>{"Uložit obrázek… Ctrl+S", "Kopírovat obrázek Ctrl+Shift+C"}));
  EXPECT_TRUE(chosen.empty());
}

TEST_F(PictureMenu, AChosenItemRunsItsHandlerOnceTheMenuHasClosed) {
  image->Canvas();
  copy->SetEnabled(false);
  const std::vector<std::string> shown = RightClickPicture([](QMenu& open) {
    QTest::keyClick(&open, Qt::Key_Down);
    QTest::keyClick(&open, Qt::Key_Return);
  });
  EXPECT_EQ(shown[1], "Kopírovat obrázek Ctrl+Shift+C (disabled)");
  EXPECT_EQ(chosen, std::vector<std::string>{"save"});
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// The shortcuts work from the entry field as well, and not at all while
// their item is disabled.
TEST_F(PictureMenu, ShortcutsWorkAnywhereInTheWindowWhileEnabled) {
  edit->SetFocus();
  QTest::keyClick(edit->Widget(), Qt::Key_S, Qt::ControlModifier);
  QTest::keyClick(edit->Widget(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(chosen, (std::vector<std::string>{"save", "copy"}));

  save->SetEnabled(false);
  copy->SetEnabled(false);
  QTest::keyClick(edit->Widget(), Qt::Key_S, Qt::ControlModifier);
  QTest::keyClick(form.Widget(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(chosen.size(), 2u);
}

TEST_F(PictureMenu, TimersTickOnWhileTheMenuIsOpen) {
  image->Canvas();
  int ticks = 0;
  auto* timer = new vcl::TTimer(&form);
  timer->SetInterval(1);
  timer->SetOnTimer([&](vcl::TObject*) { ++ticks; });
  int ticksWhileOpen = 0;
  RightClickPicture([&](QMenu& open) {
    const int before = ticks;
    EXPECT_TRUE(RunUntil([&] { return ticks >= before + 20; }, 10));
    ticksWhileOpen = ticks - before;
    Close(open);
  });
  EXPECT_GE(ticksWhileOpen, 20);
}

}  // namespace
