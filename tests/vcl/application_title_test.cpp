/*
 * Checks the title made from a file name: it ends before the first dot, its first character stays
 * as it is, and later letters become lower case, accented ones too.
 */
#include <gtest/gtest.h>

#include "vcl/application.h"

namespace {

struct TitleCase {
  const char* fileName;
  const char* title;
};

void PrintTo(const TitleCase& c, std::ostream* out) { *out << '"' << c.fileName << '"'; }

class TitleFromFileName : public testing::TestWithParam<TitleCase> {};

TEST_P(TitleFromFileName, KeepsThePartBeforeTheFirstDotWithTheFirstLetterAsItIs) {
  EXPECT_EQ(vcl::TitleFromFileName(GetParam().fileName), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(
    FileNames, TitleFromFileName,
    testing::Values(TitleCase{"spirala", "spirala"}, TitleCase{"SPIRALA.EXE", "Spirala"},
                    TitleCase{"Spirala.tar.gz", "Spirala"}, TitleCase{"mySpirala", "myspirala"},
                    TitleCase{"ŠPIRÁLA", "Špirála"}, TitleCase{".hidden", ""}, TitleCase{"", ""}));

TEST(ApplicationTitle, ComesFromTheRunningExecutable) {
  // The expected text is the test executable's own name, so renaming that target breaks this.
  EXPECT_EQ(vcl::Application->Title(), "vcl_tests");
}

}  // namespace
