#include "ui/Unit1.h"
#include "vcl/application.h"

using vcl::Application;

int main() {
  Application->Initialize();
  Application->CreateForm(Form1);
  Application->Run();
}
