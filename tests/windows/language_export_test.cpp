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

// Language files trim their values: a text the program brings carries no
// blank (nor line break) at its start or end, the code that joins it to
// other text adds the spacing.
TEST_F(LanguageExport, NoTextOfTheProgramHasABlankAtItsEdge) {
  int texts = 0;
  for (const TextLanguage language : {TextLanguage::German, TextLanguage::English, TextLanguage::French})
    for (int p = 0; p < TextPageCount; ++p)
      for (int item = -30; item <= 500; ++item) {
        const QString text = BuiltInText(language, static_cast<TTextIndex>(p), item);
        if (text.isEmpty()) continue;
        ++texts;
        const bool edge = text.front().isSpace() || text.back().isSpace() || text.front() < u' ' || text.back() < u' ';
        EXPECT_FALSE(edge) << static_cast<int>(language) << " " << TextPageName(static_cast<TTextIndex>(p)).toStdString()
                           << " " << item << " \"" << text.toStdString() << "\"";
      }
  EXPECT_GT(texts, 800);  // the topic pages are there, not only the shell's
}

}  // namespace
}  // namespace zw
