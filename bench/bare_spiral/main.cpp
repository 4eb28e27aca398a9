// A bare Qt program that traces the same spiral as spirala, for the
// whole-program comparison that `make bench` runs.
#include <QApplication>

#include "bench/bare_spiral/bare_form.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  BareForm form;
  form.show();
  return QApplication::exec();
}
