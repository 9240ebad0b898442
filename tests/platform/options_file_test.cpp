// The options program's writing of the settings file: the user's own file in
// a folder that may not exist yet, and the old file kept whole when the write
// fails (a full disk, a read-only file).
#include "platform/ini/OptionsFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "common/AtomicFile.h"
#include "platform/ini/IniFile.h"

namespace zw {
namespace {

QStringList parts(const char* zoom) {
  return {"ZW100.INI", "2",      "italiano", "espaniol", "greek", "turkish", "1", "0", QString::fromLatin1(zoom),
          "1",         "true",   "3",        "5,19,13,3,14,4,6,20,21,10,11,24", "2,2,2,2,2,2,2,2,2,2,2,2",
          "28",        "1",      "false",    "true",     "false"};
}

QByteArray bytesOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(OptionsFile, CreatesTheUsersFolderOnTheFirstSave) {
  QTemporaryDir dir;
  const QString path = dir.filePath("config/zahlwerk/ZW100.INI");
  QString message;
  ASSERT_EQ(writeOptionsFile(parts("110"), path, &message), OptionsFileResult::Written) << message.toStdString();
  const IniFile ini(path);
  EXPECT_EQ(ini.readString("options", "zoom"), QStringLiteral("110"));
  EXPECT_EQ(ini.readString("options", "language"), QStringLiteral("2"));
  EXPECT_EQ(ini.readString("options", "Portable"), QStringLiteral("false"));
}

// Whatever stage of the write fails, the file keeps its old bytes and the
// result says it was not written, naming the file.
TEST(OptionsFile, AFailedWriteLeavesTheOldFileWhole) {
  QTemporaryDir dir;
  const QString path = dir.filePath("ZW100.INI");
  ASSERT_EQ(writeOptionsFile(parts("100"), path, nullptr), OptionsFileResult::Written);
  const QByteArray before = bytesOf(path);
  const WriteFault faults[] = {{WriteStage::Open, 1, ENOSPC},
                               {WriteStage::Write, 1, ENOSPC},
                               {WriteStage::Sync, 1, EIO},
                               {WriteStage::Rename, 1, EROFS}};
  for (const WriteFault& fault : faults) {
    QString message;
    {
      ScopedWriteFault full(fault);
      EXPECT_EQ(writeOptionsFile(parts("150"), path, &message), OptionsFileResult::NotWritten)
          << int(fault.stage);
    }
    EXPECT_TRUE(message.startsWith(path)) << message.toStdString();
    EXPECT_EQ(bytesOf(path), before) << int(fault.stage);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"ZW100.INI"}) << int(fault.stage);
  }
  // A file the user made read-only is refused, for root too.
  ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner));
  EXPECT_EQ(writeOptionsFile(parts("150"), path, nullptr), OptionsFileResult::NotWritten);
  EXPECT_EQ(bytesOf(path), before);
}

}  // namespace
}  // namespace zw
