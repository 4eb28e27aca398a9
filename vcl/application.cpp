#include "vcl/application.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QSessionManager>
#include <QTimer>
#include <QTranslator>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>

#include "vcl/dialogs.h"
#include "vcl/form.h"
#include "vcl/handler_call.h"
#include "vcl/last_line.h"
#include "vcl/qt/caret_blink_timeout.h"
#include "vcl/qt/lost_window_watch.h"
#include "vcl/qt/qt_string.h"
#include "vcl/qt/x_server_loss.h"
#include "vcl/start_up_watch.h"

namespace vcl {
namespace {

// Started without arguments, the program still owes Qt an argument vector
// that outlives the application object.
int argumentCount = 1;
char programName[] = "spirala";
char* arguments[] = {programName, nullptr};

// What Qt says while it starts, held back until it has started: when it
// finds no windowing system, only the program's own line is printed. With
// the start-up watched, held back until the main form is painted: a start-up
// that cannot go on ends with the program's line alone.
struct StartupMessage {
  QtMsgType type;
  QString text;
};
std::mutex heldMessagesMutex;
std::vector<StartupMessage> heldMessages;
QtMessageHandler previousHandler = nullptr;
bool constructing = false;
std::string noDisplayLine;
std::string outOfMemoryLine;
int outOfMemoryStatus = 1;
std::string noThreadLine;
std::string stalledLine;

// Whether something Qt complained of while starting failed for want of
// memory: its platform plugins, say, could not be mapped.
bool startRanOutOfMemory = false;

[[noreturn]] void EndWithLine(const std::string& line, int status) {
  if (ClaimTheLastLine()) {
    std::fputs((line + "\n").c_str(), stderr);
    std::fflush(stderr);
  }
  std::_Exit(status);
}

void ReleaseHeldMessages() {
  qInstallMessageHandler(previousHandler);
  std::vector<StartupMessage> messages;
  {
    const std::lock_guard<std::mutex> lock(heldMessagesMutex);
    messages.swap(heldMessages);
  }
  for (const StartupMessage& message : messages) {
    qt_message_output(message.type, QMessageLogContext(), message.text);
  }
}

// Qt gives up while starting when it finds no windowing system it can use,
// and also when it has no memory left to load one: then the program says
// that, not that there is no display. The failed mapping of a plugin's
// library may leave errno long before Qt gives up, so memory counts as run
// out as well when there is no room left for as much as a thread's stack.
void HoldUntilStarted(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  // Before anything here can touch errno.
  if (errno == ENOMEM) startRanOutOfMemory = true;
  if (type == QtFatalMsg && constructing) {
    if ((startRanOutOfMemory || !RoomForAThread()) && !outOfMemoryLine.empty())
      EndWithLine(outOfMemoryLine, outOfMemoryStatus);
    if (!noDisplayLine.empty()) EndWithLine(noDisplayLine, 1);
  }
  if (type == QtFatalMsg) {
    ReleaseHeldMessages();
    qt_message_output(type, context, text);
    return;
  }
  // Qt's words when QThread::start fails; it goes on as if the thread ran.
  if (text.startsWith(QLatin1StringView("QThread::start: Thread creation error")))
    NoteThreadRefused();
  const std::lock_guard<std::mutex> lock(heldMessagesMutex);
  heldMessages.push_back({type, text});
}

// Qt's start, with what it says held back until it has started, or, with
// `holdOn`, until ReleaseHeldMessages.
std::unique_ptr<QApplication> StartQt(int& argc, char** argv, bool holdOn) {
  previousHandler = qInstallMessageHandler(HoldUntilStarted);
  std::unique_ptr<QApplication> application;
  constructing = true;
  try {
    application = std::make_unique<QApplication>(argc, argv);
  } catch (...) {
    constructing = false;
    qInstallMessageHandler(previousHandler);
    throw;
  }
  constructing = false;
  if (!holdOn) ReleaseHeldMessages();
  return application;
}

bool watchingStartUp = false;

void EndStartUpWatch() {
  if (!watchingStartUp) return;
  watchingStartUp = false;
  StopWatchingStartUp();
  ReleaseHeldMessages();
}

// Ends the start-up's watch once the first widget has been painted and the
// loop has come back from painting it.
class FirstPaintWatch : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !painted_) {
      painted_ = true;
      QTimer::singleShot(0, this, [this] {
        EndStartUpWatch();
        deleteLater();
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool painted_ = false;
};

// Tells the watch that the loop turns, while it lives.
void TurnEveryTenthOfASecond(QObject* parent) {
  auto* turns = new QTimer(parent);
  QObject::connect(turns, &QTimer::timeout, [] { NoteStartUpProgress(); });
  turns->start(100);
}

}  // namespace

// Never destroyed. When the display goes away, Qt ends the program with
// exit(); a static destructor would then take the forms' widgets down after
// Qt's own statics are gone. An orderly end destroys the forms and the
// toolkit in Run, in that order.
TApplication* Application = new TApplication;

TApplication::TApplication() = default;

TApplication::~TApplication() = default;

void TApplication::Initialize() { Initialize(argumentCount, arguments); }

void TApplication::Initialize(int& argc, char** argv) {
  // Qt takes the whole device pixels of the desktop's scale (rounding 1.5
  // down, so a form at 150 % still fits its screen) and the forms rescale
  // themselves for the rest when they load. The picture's bitmap is thus
  // shown in whole squares of device pixels and its lines stay crisp.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
      Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
  watchingStartUp = !stalledLine.empty();
  if (watchingStartUp) {
    const TStartUpEnds ends{outOfMemoryLine, outOfMemoryStatus, noThreadLine, stalledLine};
    EndUnlessAThreadStarts(ends);
    WatchStartUp(ends);
  }
  qtApplication_ = StartQt(argc, argv, watchingStartUp);
  if (watchingStartUp) {
    auto* firstPaint = new FirstPaintWatch(qtApplication_.get());
    qtApplication_->installEventFilter(firstPaint);
    TurnEveryTenthOfASecond(firstPaint);
  }
  EndAtOnceWhenTheXServerGoesAway(outOfMemoryLine, outOfMemoryStatus);
  title_ = TitleFromFileName(
      QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString());
  SetDialogTitle(title_);
  SetExceptionReporter([this](std::string_view message) { ShowException(message); });
  // The program's icon is a resource named MAINICON, built into the executable.
  QIcon icon(":/MAINICON");
  if (!icon.isNull()) QApplication::setWindowIcon(icon);
  ConnectSessionManager();
  LoadQtTranslations();
  qtApplication_->installEventFilter(new CaretBlinkTimeout(qtApplication_.get()));
}

void TApplication::SetNoDisplayMessage(std::string line) { noDisplayLine = std::move(line); }

void TApplication::SetOutOfMemoryEnd(std::string line, int status) {
  outOfMemoryLine = std::move(line);
  outOfMemoryStatus = status;
}

void TApplication::SetStartUpFailureLines(std::string noThread, std::string stalled) {
  noThreadLine = std::move(noThread);
  stalledLine = std::move(stalled);
}

void TApplication::SetDesktopEntry(std::string_view id) {
  QGuiApplication::setDesktopFileName(ToQString(id));
}

void TApplication::AddForm(std::unique_ptr<TForm> form) {
  if (mainForm_ == nullptr) mainForm_ = form.get();
  forms_.push_back(std::move(form));
}

int TApplication::Run() {
  int status = 0;
  if (mainForm_ != nullptr) {
    LostWindowWatch lostWindowWatch(mainForm_->Widget());
    qtApplication_->installNativeEventFilter(&lostWindowWatch);
    mainForm_->Show();
    status = QApplication::exec();
    qtApplication_->removeNativeEventFilter(&lostWindowWatch);
  }
  Shutdown();
  return status;
}

void TApplication::Shutdown() {
  EndStartUpWatch();
  while (!forms_.empty()) forms_.pop_back();
  mainForm_ = nullptr;
  // Without the toolkit there is no box to show.
  SetExceptionReporter(nullptr);
  qtApplication_.reset();
}

void TApplication::ShowException(std::string_view message) { ShowErrorBox(message); }

// Qt's own texts, such as an entry field's context menu, in the desktop's
// language. The program's texts are Czech whatever the desktop, and the
// dialogs set every text of theirs themselves.
void TApplication::LoadQtTranslations() {
  auto* translator = new QTranslator(qtApplication_.get());
  if (translator->load(QLocale(), "qtbase", "_",
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator);
  } else {
    delete translator;
  }
}

bool TApplication::QueryEndSession() { return mainForm_ == nullptr || mainForm_->CloseQuery(); }

// Logging out asks the same question as closing the window. Qt passes the
// session manager's request on here; without permission to interact the
// question cannot be shown, and the session goes on.
void TApplication::ConnectSessionManager() {
  QObject::connect(qtApplication_.get(), &QGuiApplication::commitDataRequest,
                   [this](QSessionManager& manager) {
                     if (!manager.allowsInteraction()) return;
                     const bool mayEnd = QueryEndSession();
                     manager.release();
                     if (!mayEnd) manager.cancel();
                   });
}

std::string TitleFromFileName(std::string_view fileName) {
  QString title = ToQString(fileName);
  const qsizetype dot = title.indexOf('.');
  if (dot >= 0) title.truncate(dot);
  // The first character keeps its case; it may take two UTF-16 units.
  const qsizetype firstLength = !title.isEmpty() && title.front().isHighSurrogate() ? 2 : 1;
  return (title.left(firstLength) + title.mid(firstLength).toLower()).toStdString();
}

}  // namespace vcl
