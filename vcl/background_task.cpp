#include "vcl/background_task.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>
#include <QWindow>
#include <atomic>
#include <exception>
#include <system_error>
#include <thread>

#include "vcl/qt/qt_string.h"

namespace vcl {
namespace {

// How long a task may keep the keyboard and the mouse waiting before its
// dialog shows, and how often the window looks whether it is done.
constexpr int QuietMilliseconds = 500;
constexpr int PollMilliseconds = 15;
constexpr int ProgressSteps = 1000;

// What the task's thread and the window share.
struct TaskState {
  std::atomic<bool> done{false};
  std::atomic<bool> cancelled{false};
  bool stopped = false;  // the task gave up on being cancelled
  std::atomic<int> progress{0};
  std::exception_ptr failure;
};

// Runs the window's loop, without the keyboard and the mouse, until the task
// is done or `milliseconds` have passed (never, when negative).
void WaitWithoutInput(const TaskState& state, int milliseconds) {
  QEventLoop loop;
  QElapsedTimer clock;
  clock.start();
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (state.done || (milliseconds >= 0 && clock.elapsed() >= milliseconds)) loop.quit();
  });
  poll.start(PollMilliseconds);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

// The dialog for a task that takes a while; it closes when the task is
// done. Cancelling closes it at once; the task stops at its next report.
void ShowProgressUntilDone(TaskState& state, const TTaskTexts& texts, QWidget* window) {
  QProgressDialog dialog(ToQString(texts.Text), ToQString(texts.CancelButton), 0, ProgressSteps,
                         window);
  dialog.setWindowTitle(ToQString(texts.Caption));
  dialog.setWindowModality(Qt::WindowModal);
  dialog.setMinimumDuration(0);
  dialog.setAutoClose(false);
  dialog.setAutoReset(false);
  QObject::connect(&dialog, &QProgressDialog::canceled, [&state] { state.cancelled = true; });
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &dialog, [&] {
    if (state.done)
      dialog.accept();
    else
      dialog.setValue(state.progress);
  });
  poll.start(PollMilliseconds);
  dialog.setValue(state.progress);
  dialog.exec();
}

// Drops the keyboard's and the mouse's events meant for one window, its
// shortcuts included, for as long as it lives; every other event goes
// through, a request to close the window among them.
class InputHold : public QObject {
 public:
  explicit InputHold(QWidget* window) : window_(window) { qApp->installEventFilter(this); }
  ~InputHold() override { qApp->removeEventFilter(this); }
  InputHold(const InputHold&) = delete;
  InputHold& operator=(const InputHold&) = delete;

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    const bool input = event->isInputEvent() || event->type() == QEvent::Shortcut ||
                       event->type() == QEvent::InputMethod;
    return input && window_ != nullptr && IsPartOfTheWindow(receiver);
  }

 private:
  bool IsPartOfTheWindow(QObject* receiver) const {
    if (receiver == window_->windowHandle()) return true;
    if (auto* widget = qobject_cast<QWidget*>(receiver)) return widget->window() == window_;
    if (auto* action = qobject_cast<QAction*>(receiver)) {
      for (QObject* user : action->associatedObjects()) {
        if (IsPartOfTheWindow(user)) return true;
      }
    }
    return false;
  }

  QPointer<QWidget> window_;
};

// While the keyboard and the mouse waited, the window system held back what
// the user did, a request to close the window too. Once the task's dialog
// blocks the window, Qt drops a close request for it, so the requests are
// handed on before that: a close asks its question now. The keys and clicks
// held back for the window are dropped, as the dialog would drop them.
void TakeRequestsHeldBack(QWidget* window) {
  const InputHold hold(window);
  QCoreApplication::processEvents();
}

std::thread StartWorker(TaskState& state, const std::function<void(const TTaskProgress&)>& work) {
  try {
    return std::thread([&state, &work] {
      try {
        work([&state](double done) {
          if (state.cancelled) throw ECancelled();
          state.progress = static_cast<int>(done * ProgressSteps);
        });
      } catch (const ECancelled&) {
        state.stopped = true;
      } catch (...) {
        state.failure = std::current_exception();
      }
      state.done = true;
    });
  } catch (const std::system_error& error) {
    throw ENoThread(error.what());
  }
}

}  // namespace

bool RunBesideTheWindow(const TTaskTexts& texts,
                        const std::function<void(const TTaskProgress&)>& work) {
  const QPointer<QWidget> window = QApplication::activeWindow();
  TaskState state;
  std::thread worker = StartWorker(state, work);
  WaitWithoutInput(state, QuietMilliseconds);
  if (!state.done && window != nullptr) TakeRequestsHeldBack(window);
  const bool windowClosed = window != nullptr && !window->isVisible();
  if (windowClosed) state.cancelled = true;
  if (!state.done && !windowClosed) ShowProgressUntilDone(state, texts, window);
  if (!state.done) WaitWithoutInput(state, -1);
  worker.join();
  if (windowClosed) return false;
  if (state.failure) std::rethrow_exception(state.failure);
  // A task cancelled only after its last report has done its work.
  return !state.stopped;
}

}  // namespace vcl
