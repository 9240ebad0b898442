#pragma once
// The check that the options dialog's language export reads back: the
// export of the current language, written out and read back as a language
// file, gives every text of every page exactly as `raw` gives it. Language
// files trim their values, so a text with a blank at its start or end would
// come back without it, and a text with a line break would come back broken,
// since the file holds one text a line: the program's texts have neither.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "platform/folders/Folders.h"
#include "shell/State.h"
#include "shell/options/OptionsCommandLine.h"
#include "shell/texts/LanguageFiles.h"
#include "shell/texts/Texts.h"

namespace zw {

// How many texts were compared (for a lower bound: all pages were there).
inline int ExpectExportReadsBack(int kind, const std::function<QString(TTextIndex, int)>& raw) {
  shellState().LanguageKind = kind;
  const QString text = ExportLanguageText();
  QTemporaryDir dir;
  const QString path = joinPath(dir.path(), QStringLiteral("export.txt"));
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(text.toUtf8());
  f.close();
  EXPECT_TRUE(setLanguageFile(6, path));
  int compared = 0;
  for (int p = 1; p < TextPageCount; ++p) {
    const auto page = static_cast<TTextIndex>(p);
    for (int item = -30; item <= 500; ++item) {
      const QString want = raw(page, item);
      const QString* got = languageFileValue(6, page, item);
      if (want.trimmed().isEmpty() || TextPageName(page).isEmpty()) {
        EXPECT_EQ(got, nullptr) << TextPageName(page).toStdString() << " " << item;
      } else if (!got) {
        ADD_FAILURE() << "missing: " << TextPageName(page).toStdString() << " " << item;
      } else {
        EXPECT_EQ(got->toUtf8(), want.toUtf8()) << TextPageName(page).toStdString() << " " << item;
        ++compared;
      }
    }
  }
  return compared;
}

}  // namespace zw
