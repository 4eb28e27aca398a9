#include "vcl/application.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QSessionManager>
#include <QTranslator>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "vcl/dialogs.h"
#include "vcl/form.h"
#include "vcl/handler_call.h"
#include "vcl/qt/caret_blink_timeout.h"
#include "vcl/qt/lost_window_watch.h"
#include "vcl/qt/qt_string.h"
#include "vcl/qt/x_server_loss.h"

namespace vcl {
namespace {

// Started without arguments, the program still owes Qt an argument vector
// that outlives the application object.
int argumentCount = 1;
char programName[] = "spirala";
char* arguments[] = {programName, nullptr};

// What Qt says while it starts, held back until it has started: when it
// finds no windowing system, only the program's own line is printed.
struct StartupMessage {
  QtMsgType type;
  QString text;
};
std::vector<StartupMessage> heldMessages;
std::string noDisplayLine;
std::string outOfMemoryLine;
int outOfMemoryStatus = 1;

// Whether something Qt complained of while starting failed for want of
// memory: its platform plugins, say, could not be mapped.
bool startRanOutOfMemory = false;

[[noreturn]] void EndWithLine(const std::string& line, int status) {
  std::fputs((line + "\n").c_str(), stderr);
  std::fflush(stderr);
  std::_Exit(status);
}

// Qt gives up while starting when it finds no windowing system it can use,
// and also when it has no memory left to load one: then the program says
// that, not that there is no display.
void HoldUntilStarted(QtMsgType type, const QMessageLogContext& /*context*/, const QString& text) {
  // Before anything here can touch errno.
  if (errno == ENOMEM) startRanOutOfMemory = true;
  if (type == QtFatalMsg && startRanOutOfMemory && !outOfMemoryLine.empty())
    EndWithLine(outOfMemoryLine, outOfMemoryStatus);
  if (type == QtFatalMsg && !noDisplayLine.empty()) EndWithLine(noDisplayLine, 1);
  heldMessages.push_back({type, text});
}

// Qt's start, with what it says held back until it has started.
std::unique_ptr<QApplication> StartQt(int& argc, char** argv) {
  const QtMessageHandler previous = qInstallMessageHandler(HoldUntilStarted);
  std::unique_ptr<QApplication> application;
  try {
    application = std::make_unique<QApplication>(argc, argv);
  } catch (...) {
    qInstallMessageHandler(previous);
    throw;
  }
  qInstallMessageHandler(previous);
  for (const StartupMessage& message : heldMessages) {
    qt_message_output(message.type, QMessageLogContext(), message.text);
  }
  heldMessages.clear();
  return application;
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
  qtApplication_ = StartQt(argc, argv);
  EndAtOnceWhenTheXServerGoesAway();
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
