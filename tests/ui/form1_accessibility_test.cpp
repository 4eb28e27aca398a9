#include <QAccessible>
#include <string_view>

#include "form1_fixture.h"

namespace {

// What a screen reader gets from each part of the main window through Qt,
// whose AT-SPI bridge passes it on as a frame, text entries, a panel, push
// buttons and an image (tests/e2e/screen_reader.sh reads it there): the
// role, the name, what names it besides, and whether it can be pressed.
struct Part {
  const char* component;  // "Form1" is the window itself
  QAccessible::Role role;
  const char* name;
  const char* labelledBy;  // a label or the group around it; nullptr for none
  bool presses;
};

constexpr const char* AngleLabel = "Zadejte uhel pootočení spirály fi ve stupních [3000]";

// clang-format off
const Part Parts[] = {
  // Component  Role                       Name                    Labelled by  Presses
  {"Form1",     QAccessible::Window,       "Hyperbolická spirála", nullptr,     false},
  {"Edit1",     QAccessible::EditableText, AngleLabel,             "Label1",    false},
  {"Edit2",     QAccessible::EditableText, "Zadejte a [5]",        "Label4",    false},
  {"GroupBox1", QAccessible::Grouping,     "Pohyb po spirále",     nullptr,     false},
  {"Button1",   QAccessible::Button,       "OK",                   "GroupBox1", true},
  {"Button3",   QAccessible::Button,       "Nové zadání",          "GroupBox1", true},
  {"Button2",   QAccessible::Button,       "Konec",                nullptr,     true},
  {"Image1",    QAccessible::Graphic,      "Graf spirály",         nullptr,     false},
};
// clang-format on

QWidget* WidgetOf(std::string_view component) {
  if (component == "Form1") return Form1->Widget();
  return Form1->FindComponent<vcl::TControl>(component)->Widget();
}

bool IsLabelledBy(QAccessibleInterface* accessible, const QWidget* label) {
  for (const auto& [other, relation] : accessible->relations(QAccessible::Label)) {
    if (other->object() == label) return true;
  }
  return false;
}

bool Presses(QAccessibleInterface* accessible) {
  const QAccessibleActionInterface* actions = accessible->actionInterface();
  return actions != nullptr &&
         actions->actionNames().contains(QAccessibleActionInterface::pressAction());
}

using Form1Accessibility = Form1Test;

TEST_F(Form1Accessibility, EveryPartHasItsRoleNameLabelAndPress) {
  for (const Part& part : Parts) {
    SCOPED_TRACE(part.component);
    QAccessibleInterface* accessible =
        QAccessible::queryAccessibleInterface(WidgetOf(part.component));
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), part.role);
    EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf8(part.name));
    if (part.labelledBy != nullptr) {
      EXPECT_TRUE(IsLabelledBy(accessible, WidgetOf(part.labelledBy)));
    }
    EXPECT_EQ(Presses(accessible), part.presses);
  }
}

}  // namespace
