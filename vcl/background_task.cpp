#include "vcl/background_task.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>
#include <atomic>
#include <exception>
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
void ShowProgressUntilDone(TaskState& state, const TTaskTexts& texts) {
  QProgressDialog dialog(ToQString(texts.Text), ToQString(texts.CancelButton), 0, ProgressSteps,
                         QApplication::activeWindow());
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

}  // namespace

bool RunBesideTheWindow(const TTaskTexts& texts,
                        const std::function<void(const TTaskProgress&)>& work) {
  TaskState state;
  std::thread worker([&state, &work] {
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
  WaitWithoutInput(state, QuietMilliseconds);
  if (!state.done) ShowProgressUntilDone(state, texts);
  if (!state.done) WaitWithoutInput(state, -1);
  worker.join();
  if (state.failure) std::rethrow_exception(state.failure);
  // A task cancelled only after its last report has done its work.
  return !state.stopped;
}

}  // namespace vcl
