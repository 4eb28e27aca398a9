#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QApplication;

namespace vcl {

class TForm;

// The application object: owns the toolkit, the forms and the message loop.
class TApplication {
 public:
  TApplication();
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  // Starts the toolkit. Call once, before any form is created.
  void Initialize();
  // The same, with the program's command line, from which Qt takes its own
  // options (-platform and the like). Both must outlive the application.
  void Initialize(int& argc, char** argv);

  // Names the launcher entry (its .desktop file, without the extension) that
  // the desktop should match the program's windows with: Wayland shells
  // take the window's icon and name from it. Call before Initialize.
  void SetDesktopEntry(std::string_view id);

  // The one line the program ends with, status 1, when Initialize finds no
  // windowing system to open its windows on (no display, or one that cannot
  // be reached). Without it Qt's own lines come and the program aborts.
  void SetNoDisplayMessage(std::string line);

  // The one line and the status the program ends with when Initialize
  // fails for want of memory. Without it Qt's own lines come and the
  // program aborts.
  void SetOutOfMemoryEnd(std::string line, int status);

  // The lines the window's start-up ends with where it cannot go on
  // (status 1, or the out-of-memory end): when the system lets the program
  // start no more threads, and when the start-up stands still for a reason
  // the program cannot tell. With them set, Initialize first starts a
  // thread, and the start-up is watched until the main form is painted:
  // without them a toolkit that could not start a thread waits for it for
  // ever. See WatchStartUp.
  void SetStartUpFailureLines(std::string noThreadLine, std::string stalledLine);

  // Creates a form and points the caller's reference at it. The first form
  // created becomes the main form.
  template <class Form>
  void CreateForm(Form*& reference) {
    auto form = std::make_unique<Form>();
    reference = form.get();
    AddForm(std::move(form));
  }

  // Shows the main form and dispatches events until it has closed; then
  // destroys the forms and the toolkit. Returns the program's exit status.
  int Run();
  // Destroys the forms, then the toolkit. Run ends with it; a test that
  // never runs the loop calls it itself.
  void Shutdown();

  TForm* MainForm() const { return mainForm_; }
  // Made from the executable's file name: see TitleFromFileName.
  const std::string& Title() const { return title_; }

  // The default exception handler's box, for an exception's message.
  void ShowException(std::string_view message);

  // The desktop session is ending: asks the main form's close question.
  // True lets the session end; false asks the session manager to cancel.
  bool QueryEndSession();

 private:
  void AddForm(std::unique_ptr<TForm> form);
  void ConnectSessionManager();
  void LoadQtTranslations();

  std::unique_ptr<QApplication> qtApplication_;
  std::vector<std::unique_ptr<TForm>> forms_;
  TForm* mainForm_ = nullptr;
  std::string title_;
};

// The one application object.
extern TApplication* Application;

// The application title for an executable file name: the part up to the
// first ".", with every letter after the first in lower case.
std::string TitleFromFileName(std::string_view fileName);

}  // namespace vcl
