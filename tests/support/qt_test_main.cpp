// Starts the application object once per test program, on Qt's offscreen
// platform unless the caller chose another, and ends it after the last test.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "vcl/application.h"

namespace {

class QtTestEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    vcl::Application->Initialize();
    // Tests close windows and go on with the next one.
    QApplication::setQuitOnLastWindowClosed(false);
  }
  void TearDown() override { vcl::Application->Shutdown(); }
};

const testing::Environment* const environment = testing::AddGlobalTestEnvironment(new QtTestEnvironment);

}  // namespace
