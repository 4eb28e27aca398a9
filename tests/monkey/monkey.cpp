#include "monkey.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <array>
#include <cmath>
#include <sstream>

#include "hostile_texts.h"
#include "support/modal_dialog.h"
#include "ui/Unit1.h"

namespace {

// Texts up to this length are typed key by key; longer ones are pasted, as
// nobody types ten thousand digits.
constexpr int LongestTypedText = 40;
constexpr std::size_t RecentEventsKept = 40;

struct KeyChord {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  const char* name;
};

// The keys a user presses on the form or on a box, besides typing text.
constexpr KeyChord Keys[] = {
    {Qt::Key_Tab, Qt::NoModifier, "Tab"},
    {Qt::Key_Tab, Qt::ShiftModifier, "Shift+Tab"},
    {Qt::Key_Backtab, Qt::ShiftModifier, "Backtab"},
    {Qt::Key_Return, Qt::NoModifier, "Return"},
    {Qt::Key_Enter, Qt::KeypadModifier, "keypad Enter"},
    {Qt::Key_Space, Qt::NoModifier, "Space"},
    {Qt::Key_Escape, Qt::NoModifier, "Esc"},
    {Qt::Key_Backspace, Qt::NoModifier, "Backspace"},
    {Qt::Key_Delete, Qt::NoModifier, "Delete"},
    {Qt::Key_Left, Qt::NoModifier, "Left"},
    {Qt::Key_Right, Qt::ShiftModifier, "Shift+Right"},
    {Qt::Key_Home, Qt::NoModifier, "Home"},
    {Qt::Key_End, Qt::ShiftModifier, "Shift+End"},
    {Qt::Key_Up, Qt::NoModifier, "Up"},
    {Qt::Key_Down, Qt::NoModifier, "Down"},
    {Qt::Key_PageDown, Qt::NoModifier, "PageDown"},
    {Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+O"},
    {Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+P"},
    {Qt::Key_A, Qt::ControlModifier, "Ctrl+A"},
    {Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"},
    {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+Z"},
    {Qt::Key_C, Qt::ControlModifier, "Ctrl+C"},
    {Qt::Key_X, Qt::ControlModifier, "Ctrl+X"},
    {Qt::Key_V, Qt::ControlModifier, "Ctrl+V"},
    {Qt::Key_Insert, Qt::ShiftModifier, "Shift+Insert"},
    {Qt::Key_Menu, Qt::NoModifier, "Menu"},
    {Qt::Key_F1, Qt::NoModifier, "F1"},
    {Qt::Key_F10, Qt::NoModifier, "F10"},
    {Qt::Key_Y, Qt::AltModifier, "Alt+Y"},
    {Qt::Key_N, Qt::AltModifier, "Alt+N"},
    {Qt::Key_Y, Qt::NoModifier, "Y"},
    {Qt::Key_N, Qt::NoModifier, "N"},
    {Qt::Key_O, Qt::NoModifier, "O"},
    {Qt::Key_5, Qt::NoModifier, "5"},
    {Qt::Key_E, Qt::NoModifier, "E"},
    {Qt::Key_Minus, Qt::NoModifier, "-"},
    {Qt::Key_Period, Qt::NoModifier, "."},
};

// The menu of a field's right click is driven by these.
constexpr KeyChord MenuKeys[] = {
    {Qt::Key_Escape, Qt::NoModifier, "Esc"},  {Qt::Key_Down, Qt::NoModifier, "Down"},
    {Qt::Key_Up, Qt::NoModifier, "Up"},       {Qt::Key_Return, Qt::NoModifier, "Return"},
    {Qt::Key_Right, Qt::NoModifier, "Right"},
};

struct ClickTarget {
  const char* name;  // a control of Form1, or "" for the form's own background
  int weight;
};

// Every control of the form; the fields and the commands more often, as
// that is where the plot changes.
constexpr ClickTarget ClickTargets[] = {
    {"Edit1", 12}, {"Edit2", 12},    {"Button1", 14}, {"Button3", 2}, {"Button2", 1},
    {"Image1", 3}, {"GroupBox1", 2}, {"Label1", 1},   {"Label2", 1},  {"Label3", 1},
    {"Label4", 1}, {"Label6", 1},    {"Label9", 1},   {"", 2},
};

QString Describe(const QString& text) {
  QString shown;
  const QString head = text.left(16);
  for (QChar character : head) {
    if (character.isPrint() && character.unicode() < 0x7F)
      shown += character;
    else
      shown += QString("\\u%1").arg(character.unicode(), 4, 16, QChar('0'));
  }
  if (text.size() > head.size()) shown += QString("… (%1 characters)").arg(text.size());
  return "\"" + shown + "\"";
}

Qt::Key KeyTyping(char32_t character) {
  if (character >= 'a' && character <= 'z') return static_cast<Qt::Key>(character - 'a' + 'A');
  if (character >= ' ' && character < 0x7F) return static_cast<Qt::Key>(character);
  switch (character) {
    case '\t':
      return Qt::Key_Tab;
    case '\r':
      return Qt::Key_Return;
    case '\n':
      return Qt::Key_Enter;
    case 0x08:
      return Qt::Key_Backspace;
    case 0x1B:
      return Qt::Key_Escape;
    case 0x7F:
      return Qt::Key_Delete;
    default:
      return Qt::Key_unknown;
  }
}

QWidget* FormWindow() { return Form1->Widget(); }

int OpenMessageBoxes() {
  int open = 0;
  for (QWidget* window : QApplication::topLevelWidgets())
    open += qobject_cast<QMessageBox*>(window) != nullptr && window->isVisible();
  return open;
}

}  // namespace

Monkey::Monkey(std::uint32_t seed, int events, std::function<void()> startAgain)
    : random_(seed), eventsToSend_(events), startAgain_(std::move(startAgain)) {
  qApp->installEventFilter(this);
}

Monkey::~Monkey() = default;

void Monkey::Start() {
  WatchCommands();
  ScheduleNextStep();
}

void Monkey::StartAgain() {
  ++figures_.restarts;
  startAgain_();
  WatchCommands();
}

// Counts the picture menu's commands as they run, by whatever route.
void Monkey::WatchCommands() {
  for (vcl::TMenuItem* item : Form1->PopupMenu1->Items()) {
    QObject::connect(item->Action(), &QAction::triggered, this,
                     [this, caption = item->Caption()] { ++figures_.commandsRun[caption]; });
  }
}

// Mostly a moment for a tick or two; now and then long enough for a stretch
// of the trace to be drawn.
void Monkey::ScheduleNextStep() {
  const int milliseconds = Chance(8) ? 5 + Uniform(40) : Uniform(3);
  QTimer::singleShot(milliseconds, Qt::PreciseTimer, this, [this] { Step(); });
}

void Monkey::Step() {
  ++stepsRunning_;
  if (!failed_ && figures_.events < eventsToSend_) {
    ScheduleNextStep();
    if (Form1->Timer2->Enabled()) ++figures_.eventsDuringTrace;
    if (QWidget* menu = QApplication::activePopupWidget()) {
      SendEventToMenu(*menu);
    } else if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      SendEventToBox(*box);
    } else if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      SendEventToDialog(*dialog);
    } else if (FormWindow()->isVisible()) {
      SendEventToForm();
    } else if (stepsRunning_ == 1) {
      StartAgain();
    }
  } else if (!AtRest()) {
    // Winding down: close what is open so the test can end the program.
    ScheduleNextStep();
    if (QWidget* menu = QApplication::activePopupWidget()) {
      PressKey(menu->windowHandle(), Qt::Key_Escape);
      Record("Esc on the menu");
    } else if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      AnswerBox(*box);
    } else if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      SendEventToDialog(*dialog);
    } else if (!FormWindow()->isVisible() && stepsRunning_ == 1) {
      StartAgain();
    }
  } else {
    finished_ = true;
  }
  CheckPlotState();
  --stepsRunning_;
}

bool Monkey::AtRest() const {
  return stepsRunning_ == 1 && QApplication::activePopupWidget() == nullptr &&
         QApplication::activeModalWidget() == nullptr && FormWindow()->isVisible();
}

void Monkey::CheckPlotState() {
  if (std::isfinite(Form1->Trace().TargetAngle) && std::isfinite(Form1->Trace().CurrentAngle) &&
      std::isfinite(Form1->Trace().CoefficientA))
    return;
  ADD_FAILURE() << "plot state not finite: TargetAngle " << Form1->Trace().TargetAngle
                << ", CurrentAngle " << Form1->Trace().CurrentAngle << ", CoefficientA "
                << Form1->Trace().CoefficientA << "\nafter\n"
                << RecentEvents();
  failed_ = true;
}

// Counts the message boxes on screen each time one appears.
bool Monkey::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Show) return false;
  auto* box = qobject_cast<QMessageBox*>(watched);
  if (box == nullptr) return false;
  ++figures_.boxesShown[box->text().toStdString()];
  const int open = OpenMessageBoxes();
  figures_.mostOpenBoxes = std::max(figures_.mostOpenBoxes, open);
  if (open > 1 && !failed_) {
    ADD_FAILURE() << open << " message boxes open at once, the latest \""
                  << box->text().toStdString() << "\", after\n"
                  << RecentEvents();
    failed_ = true;
  }
  return false;
}

void Monkey::SendEventToForm() {
  QWidget* window = FormWindow();
  // After a box has gone the window manager gives the focus back to the
  // form; the offscreen platform has none to do it.
  if (QGuiApplication::focusWindow() != window->windowHandle()) window->activateWindow();
  if (planned_.empty() && Chance(6)) PlanEntriesAndOk();
  if (!planned_.empty()) {
    const std::function<void()> next = std::move(planned_.front());
    planned_.pop_front();
    next();
    return;
  }
  const int choice = Uniform(1000);
  if (choice < 320)
    PressRandomKey(window->windowHandle());
  else if (choice < 520)
    EnterText(window->windowHandle());
  else if (choice < 985)
    ClickControl();
  else
    RequestClose(*window);
}

// What a user does to start a plot: each field clicked, its text selected
// and replaced, then OK. Mostly with numbers the plot accepts, so traces run
// while everything else goes on; each step is one event, and any of them
// may meet a box that something else opened.
void Monkey::PlanEntriesAndOk() {
  for (const char* field : {"Edit1", "Edit2"}) {
    const QString text = Chance(70) ? RandomText(GoodEntries()) : RandomText(HostileTexts());
    planned_.push_back([this, field] { ClickControl(field); });
    planned_.push_back([this] {
      Record("Ctrl+A");
      PressKey(FormWindow()->windowHandle(), Qt::Key_A, Qt::ControlModifier);
    });
    planned_.push_back([this, text] { EnterText(FormWindow()->windowHandle(), text); });
  }
  planned_.push_back([this] { ClickControl("Button1"); });
}

const QString& Monkey::RandomText(const std::vector<QString>& texts) {
  return texts[Uniform(static_cast<int>(texts.size()))];
}

void Monkey::SendEventToBox(QMessageBox& box) {
  ++figures_.boxesAnswered;
  const int choice = Uniform(100);
  if (choice < 50) {
    AnswerBox(box);
  } else if (choice < 75) {
    PressRandomKey(box.windowHandle());
  } else if (choice < 85) {
    Record("click on the box");
    ClickAt(box, QPoint(Uniform(box.width()), Uniform(box.height())), Qt::LeftButton);
  } else {
    // The form lies behind the box: a click or key there must not reach it.
    if (Chance(50))
      ClickControl();
    else
      PressRandomKey(FormWindow()->windowHandle());
  }
}

void Monkey::SendEventToMenu(QWidget& menu) {
  if (Chance(15)) {
    ClickControl();
    return;
  }
  const KeyChord& chord = MenuKeys[Uniform(std::size(MenuKeys))];
  PressKey(menu.windowHandle(), chord.key, chord.modifiers);
  Record(QString("%1 on the menu").arg(chord.name));
}

// The picture's save and print dialogs, which its menu opens: the monkey
// closes them with Esc, so that it never writes or prints a file.
void Monkey::SendEventToDialog(QDialog& dialog) {
  Record(QString("Esc on \"%1\"").arg(dialog.windowTitle()));
  PressKey(dialog.windowHandle(), Qt::Key_Escape);
}

// One of the answers a user gives a box: a button by click, Esc, Enter, or
// the box's close box.
void Monkey::AnswerBox(QMessageBox& box) {
  const QString text = box.text().left(24);
  constexpr std::array answers = {Answer::Yes,    Answer::No,    Answer::Ok,
                                  Answer::Escape, Answer::Enter, Answer::CloseBox};
  const Answer answer = answers[Uniform(answers.size())];
  const QString buttonText = answer == Answer::Yes ? "&Yes" : answer == Answer::No ? "&No" : "OK";
  switch (answer) {
    case Answer::Yes:
    case Answer::No:
    case Answer::Ok:
      for (QAbstractButton* button : box.buttons()) {
        if (button->text() != buttonText) continue;
        Record(QString("click %1 on \"%2\"").arg(buttonText, text));
        ClickAt(*button, button->rect().center(), Qt::LeftButton);
        return;
      }
      // The box has no such button: the user looks again and presses Esc.
      Record(QString("Esc on \"%1\"").arg(text));
      PressKey(box.windowHandle(), Qt::Key_Escape);
      return;
    case Answer::Escape:
      Record(QString("Esc on \"%1\"").arg(text));
      PressKey(box.windowHandle(), Qt::Key_Escape);
      return;
    case Answer::Enter:
      Record(QString("Enter on \"%1\"").arg(text));
      PressKey(box.windowHandle(), Qt::Key_Return);
      return;
    case Answer::CloseBox:
      Record(QString("close box of \"%1\"").arg(text));
      RequestClose(box);
      return;
  }
}

void Monkey::EnterText(QWindow* window) { EnterText(window, RandomText(HostileTexts())); }

void Monkey::EnterText(QWindow* window, const QString& text) {
  ++figures_.textsEntered;
  if (text.size() <= LongestTypedText && Chance(70))
    TypeText(window, text);
  else
    PasteText(window, text);
}

// Key by key, each with the character it types, as a keyboard sends them.
void Monkey::TypeText(QWindow* window, const QString& text) {
  Record("type " + Describe(text));
  QPointer<QWindow> target(window);
  for (char32_t character : text.toUcs4()) {
    if (target.isNull()) return;
    const QString typed = QString::fromUcs4(&character, 1);
    const Qt::KeyboardModifiers modifiers =
        typed.front().isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
    QTest::sendKeyEvent(QTest::Click, target, KeyTyping(character), typed, modifiers);
  }
}

void Monkey::PasteText(QWindow* window, const QString& text) {
  Record("paste " + Describe(text));
  QGuiApplication::clipboard()->setText(text);
  PressKey(window, Qt::Key_V, Qt::ControlModifier);
}

void Monkey::PressKey(QWindow* window, int key, Qt::KeyboardModifiers modifiers) {
  if (window == nullptr) return;
  QTest::keyClick(window, static_cast<Qt::Key>(key), modifiers);
}

void Monkey::PressRandomKey(QWindow* window) {
  const KeyChord& chord = Keys[Uniform(std::size(Keys))];
  Record(QString("%1 on %2").arg(chord.name, window != nullptr ? window->title() : "nothing"));
  PressKey(window, chord.key, chord.modifiers);
}

// A left click mostly, now and then a double or a right click, at a random
// point of a random control, sent to the form's window at that point: the
// window decides which widget gets it, as it would for a real pointer.
void Monkey::ClickControl() {
  int total = 0;
  for (const ClickTarget& target : ClickTargets) total += target.weight;
  int pick = Uniform(total);
  for (const ClickTarget& target : ClickTargets) {
    if (pick < target.weight) return ClickControl(target.name);
    pick -= target.weight;
  }
}

void Monkey::ClickControl(const char* name) {
  QWidget* widget =
      *name != '\0' ? Form1->FindComponent<vcl::TControl>(name)->Widget() : FormWindow();
  const QPoint point(Uniform(widget->width()), Uniform(widget->height()));
  const int kind = Uniform(100);
  const Qt::MouseButton button = kind < 6 ? Qt::RightButton : Qt::LeftButton;
  const bool twice = kind >= 6 && kind < 14;
  Record(QString("%1 %2 at (%3, %4)")
             .arg(button == Qt::RightButton ? "right click"
                  : twice                   ? "double click"
                                            : "click")
             .arg(*name != '\0' ? name : "the form")
             .arg(point.x())
             .arg(point.y()));
  ClickAt(*widget, point, button, twice);
}

void Monkey::ClickAt(QWidget& widget, QPoint position, Qt::MouseButton button, bool twice) {
  QWidget* window = widget.window();
  QWindow* handle = window->windowHandle();
  if (handle == nullptr) return;
  // QTest reads (0, 0) as "the middle"; the corner pixel next to it will do.
  const QPoint inWindow =
      widget.mapTo(window, position) + (position.isNull() ? QPoint(1, 1) : QPoint());
  if (twice)
    QTest::mouseDClick(handle, button, Qt::NoModifier, inWindow);
  else
    QTest::mouseClick(handle, button, Qt::NoModifier, inWindow);
}

// Alt+F4 or the close box. Qt drops the window manager's close request for
// a window that a modal box blocks, before it becomes a close event;
// CloseFromWindowManager sends the close event itself, so it is only used
// where the request would arrive.
void Monkey::RequestClose(QWidget& window) {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal != nullptr && modal != &window) return;
  if (modal == nullptr) Record("Alt+F4 on the form");
  CloseFromWindowManager(&window);
}

int Monkey::Uniform(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random_); }

void Monkey::Record(const QString& event) {
  ++figures_.events;
  recent_.push_back(std::to_string(figures_.events) + ": " + event.toStdString());
  if (recent_.size() > RecentEventsKept) recent_.pop_front();
}

std::string Monkey::RecentEvents() const {
  std::ostringstream out;
  for (const std::string& event : recent_) out << "  " << event << '\n';
  return out.str();
}
