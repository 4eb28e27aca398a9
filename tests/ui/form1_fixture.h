#pragma once

#include <gtest/gtest.h>

#include <QTest>
#include <memory>

#include "ui/Unit1.h"

// A fresh main form, shown and active, as Form1.
class Form1Test : public testing::Test {
 protected:
  void SetUp() override {
    form_ = std::make_unique<TForm1>();
    Form1 = form_.get();
    Form1->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1->Widget()));
  }
  void TearDown() override {
    Form1 = nullptr;
    form_.reset();
  }

  // After a dialog, the window manager gives the activation back to the
  // window below; the offscreen platform has no window manager to do it.
  static bool ActivateAgain() {
    Form1->Widget()->activateWindow();
    return QTest::qWaitForWindowActive(Form1->Widget());
  }

 private:
  std::unique_ptr<TForm1> form_;
};
