// The options dialog's language export over every page the program brings,
// the topic pages included, in the three languages: read back as a language
// file, each text comes back as it is.
#include <gtest/gtest.h>

#include "shell/State.h"
#include "shell/texts/LanguageFiles.h"
#include "shell/texts/Texts.h"
#include "tests/common/LanguageExportCheck.h"

namespace zw {
namespace {

class LanguageExport : public ::testing::Test {
protected:
  void SetUp() override { resetShellState(); }
  void TearDown() override {
    clearLanguageFiles();
    resetShellState();
  }
};

TEST_F(LanguageExport, EveryTextOfEveryPageReadsBackUnchanged) {
  for (const TextLanguage language : {TextLanguage::German, TextLanguage::English, TextLanguage::French}) {
    SCOPED_TRACE(static_cast<int>(language));
    const int compared = ExpectExportReadsBack(
        static_cast<int>(language), [language](TTextIndex page, int item) { return BuiltInText(language, page, item); });
    // The topic pages are there too, not only the shell's some 300 texts.
    EXPECT_GT(compared, 800);
  }
}

}  // namespace
}  // namespace zw
