#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "support/run_until.h"
#include "vcl/qt/caret_blink_timeout.h"

namespace {

// The application's own filter blinks on its ten-second clock; this one
// runs on a short clock of its own and is removed again afterwards.
class CaretBlinkTimeoutTest : public testing::Test {
 protected:
  void SetUp() override {
    originalFlashTime_ = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(1000);
    timeout_ = new vcl::CaretBlinkTimeout(nullptr, 50);
    qApp->installEventFilter(timeout_);
    edit_.show();
    edit_.setFocus();
  }
  void TearDown() override {
    delete timeout_;
    QApplication::setCursorFlashTime(originalFlashTime_);
  }

  QLineEdit edit_;
  vcl::CaretBlinkTimeout* timeout_ = nullptr;
  int originalFlashTime_ = 0;
};

TEST_F(CaretBlinkTimeoutTest, StopsBlinkingWhenLeftAloneAndBlinksAgainOnInput) {
  ASSERT_TRUE(RunUntil([] { return QApplication::cursorFlashTime() == 0; }, 5));

  QTest::keyClick(&edit_, Qt::Key_5);
  EXPECT_EQ(QApplication::cursorFlashTime(), 1000);
  ASSERT_TRUE(RunUntil([] { return QApplication::cursorFlashTime() == 0; }, 5));

  QTest::mouseClick(&edit_, Qt::LeftButton);
  EXPECT_EQ(QApplication::cursorFlashTime(), 1000);
}

}  // namespace
