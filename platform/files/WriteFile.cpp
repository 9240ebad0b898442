#include "platform/files/WriteFile.h"

#include <QFile>
#include <string>
#include <string_view>

#include "common/AtomicFile.h"

namespace zw {

bool WriteFileAtomic(const QString& path, QByteArrayView bytes, QString* reason) {
  std::string why;
  const bool ok = WriteFileAtomic(QFile::encodeName(path).toStdString(),
                                  std::string_view(bytes.data(), std::size_t(bytes.size())), &why);
  if (!ok && reason) *reason = QString::fromLocal8Bit(why);
  return ok;
}

QString FileReasonCode(FileReason reason) {
  switch (reason) {
    case FileReason::NotRegularFile: return QString::fromLatin1(kNotRegularFileReason);
    case FileReason::Unreadable: return QStringLiteral("Could not be read; left unchanged");
    case FileReason::TooLarge: return QStringLiteral("Too large to read; left unchanged");
  }
  return {};
}

}  // namespace zw
