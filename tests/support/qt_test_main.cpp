// The main of every test program that needs Qt: it starts the application
// object once, on Qt's offscreen platform unless the caller chose another,
// and ends it after the last test. Being main, it is always linked in, which
// a self-registering environment in a static library would not be.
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

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::AddGlobalTestEnvironment(new QtTestEnvironment);
  return RUN_ALL_TESTS();
}
