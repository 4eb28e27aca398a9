#include "app/command_line.h"
#include "ui/Unit1.h"
#include "vcl/application.h"

using vcl::Application;

int main(int argc, char** argv) {
  if (argc > 1) return RunWithArguments(argc, argv);
  Application->SetDesktopEntry(SPIRALA_APP_ID);
  Application->Initialize();
  Application->CreateForm(Form1);
  return Application->Run();
}
