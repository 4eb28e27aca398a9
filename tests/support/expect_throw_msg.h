#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

// EXPECT_THROW_MSG(statement, exception_type, "exact text") expects the
// statement to throw exception_type whose what() is exactly that text. More
// can be streamed in, as into any expectation. Plain GoogleTest, no Qt.
#define EXPECT_THROW_MSG(statement, exception_type, message)                                   \
  EXPECT_PRED_FORMAT1(                                                                         \
      ::spirala_test::ThrowsWithMessage<exception_type>(#statement, #exception_type, message), \
      [&] { statement; })

namespace spirala_test {

template <typename Exception>
class ThrowsWithMessage {
 public:
  ThrowsWithMessage(const char* statementText, const char* exceptionName, std::string expected)
      : statementText_(statementText),
        exceptionName_(exceptionName),
        expected_(std::move(expected)) {}

  // The first argument is the lambda's own text; the statement's reads better.
  template <typename Statement>
  testing::AssertionResult operator()(const char*, const Statement& statement) const {
    try {
      statement();
    } catch (const Exception& error) {
      if (error.what() == expected_) return testing::AssertionSuccess();
      return Failure() << "with the message \"" << error.what() << '"';
    } catch (...) {
      return Failure() << "something else";
    }
    return Failure() << "nothing";
  }

 private:
  testing::AssertionResult Failure() const {
    return testing::AssertionFailure()
           << "Expected: " << statementText_ << " throws " << exceptionName_
           << " with the message \"" << expected_ << "\"\n  Actual: it throws ";
  }

  const char* statementText_;
  const char* exceptionName_;
  std::string expected_;
};

}  // namespace spirala_test
