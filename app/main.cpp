#include "ui/Unit1.h"
#include "vcl/application.h"

using vcl::Application;

int main() {
  Application->SetDesktopEntry(SPIRALA_APP_ID);
  Application->Initialize();
  Application->CreateForm(Form1);
  return Application->Run();
}
