#include "web/page_exports.h"

#include <gtest/gtest.h>

#include <string_view>

#include "form/form1_layout.h"
#include "plot/constants.h"

namespace {

using namespace std::string_view_literals;

constexpr int Width = 561;
constexpr int Height = 577;

std::string_view Ok(std::string_view angle, std::string_view coefficient) {
  return spirala_ok(angle.data(), static_cast<int>(angle.size()), coefficient.data(),
                    static_cast<int>(coefficient.size()), Width, Height);
}

// A NUL in a field is a character of its text, as it is in the window's
// field: the whole text is refused as any other junk, with the field's
// message, never read as the number before the NUL.
TEST(PageExports, OkRefusesATextHoldingANulAsOtherJunk) {
  struct Case {
    std::string_view angle;
    std::string_view coefficient;
    std::string_view message;
  };
  for (const auto& [angle, coefficient, message] : {
           Case{"3000\0abc"sv, "5"sv, form::AngleIsNotANumber},
           Case{"3000abc"sv, "5"sv, form::AngleIsNotANumber},
           Case{"3000\0"sv, "5"sv, form::AngleIsNotANumber},
           Case{"3000"sv, "5\0abc"sv, form::CoefficientIsNotANumber},
           Case{"3000"sv, "5\0"sv, form::CoefficientIsNotANumber},
       }) {
    SCOPED_TRACE(testing::PrintToString(angle) + " " + testing::PrintToString(coefficient));
    EXPECT_EQ(Ok(angle, coefficient), message);
    EXPECT_EQ(spirala_ok_error(), 0);
    EXPECT_EQ(spirala_tracing(), 0);
  }
}

// The page's texts lie on the module's heap with whatever follows them:
// OK reads each to its length and no further.
TEST(PageExports, OkReadsEachTextToItsLengthOnly) {
  spirala_clear();
  const std::string_view heap = "30005x";
  EXPECT_EQ(Ok(heap.substr(0, 4), heap.substr(4, 1)), "");
  EXPECT_STREQ(spirala_description(),
               "Osy, asymptota a hyperbolická spirála r = a/fi pro fi = 3000 a a = 5. Spirála se "
               "kreslí.");
  EXPECT_EQ(spirala_tracing(), 1);
  spirala_clear();
}

}  // namespace
