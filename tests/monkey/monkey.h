#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <random>
#include <string>

class QDialog;
class QMessageBox;
class QWidget;
class QWindow;

// What a monkey run did and saw, for the report and the assertions.
struct MonkeyFigures {
  int events = 0;             // user events sent: keys, texts, clicks, answers, close requests
  int textsEntered = 0;       // hostile texts typed or pasted into a field
  int boxesAnswered = 0;      // events sent to an open message box
  int restarts = 0;           // the close question answered Yes, and the program started again
  int eventsDuringTrace = 0;  // events sent while the 1 ms timer was tracing
  int mostOpenBoxes = 0;      // the most message boxes ever on screen together
  std::map<std::string, int> boxesShown;   // by their text
  std::map<std::string, int> commandsRun;  // the picture menu's, by caption
};

// Sends random real user events to the main form Form1 and to whatever
// message box it opens, through the windows as the window system would.
// Each event is sent from a single-shot timer that schedules the next one
// first: an event that opens a modal box stays inside the box's own loop,
// where the next event then arrives, as a user's would. Between events the
// event loop runs for a moment, so the form's timers tick throughout.
class Monkey : public QObject {
 public:
  // `startAgain` replaces the closed main form by a fresh one, as starting
  // the program again would.
  Monkey(std::uint32_t seed, int events, std::function<void()> startAgain);
  ~Monkey() override;

  void Start();
  // All events sent, and every box, menu and handler closed again.
  bool Finished() const { return finished_; }
  const MonkeyFigures& Figures() const { return figures_; }
  // The latest events, oldest first, to reproduce a failure.
  std::string RecentEvents() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Step();
  void ScheduleNextStep();
  bool AtRest() const;
  void StartAgain();
  void WatchCommands();
  void CheckPlotState();

  void SendEventToForm();
  void SendEventToBox(QMessageBox& box);
  void SendEventToMenu(QWidget& menu);
  void SendEventToDialog(QDialog& dialog);
  void AnswerBox(QMessageBox& box);

  void EnterText(QWindow* window);
  void EnterText(QWindow* window, const QString& text);
  void TypeText(QWindow* window, const QString& text);
  void PasteText(QWindow* window, const QString& text);
  void PressKey(QWindow* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  void PressRandomKey(QWindow* window);
  void ClickControl();
  void ClickControl(const char* name);
  void PlanEntriesAndOk();
  const QString& RandomText(const std::vector<QString>& texts);
  void ClickAt(QWidget& widget, QPoint position, Qt::MouseButton button, bool twice = false);
  void RequestClose(QWidget& window);

  int Uniform(int below);
  bool Chance(int percent) { return Uniform(100) < percent; }
  void Record(const QString& event);

  std::mt19937 random_;
  int eventsToSend_;
  std::function<void()> startAgain_;
  int stepsRunning_ = 0;
  bool finished_ = false;
  bool failed_ = false;
  MonkeyFigures figures_;
  std::deque<std::string> recent_;
  std::deque<std::function<void()>> planned_;  // events of a sequence begun
};
