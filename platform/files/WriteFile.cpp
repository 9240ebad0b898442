/*
 * Adapts the std::string atomic writer of common/AtomicFile.h to Qt strings, and turns the
 * platform's own FileReason values into the reason texts that travel beside the system's errors.
 * Both writer overloads encode the path as QFile does, hand it to the std::string writer, and turn
 * its error text back into a QString.
 */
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
  // `*reason` is set only on failure; after a success it keeps whatever it held before.
  if (!ok && reason) *reason = QString::fromLocal8Bit(why);
  return ok;
}

bool WriteFileAtomic(const QString& path, const std::function<bool(const AtomicPut&)>& produce, QString* reason) {
  std::string why;
  const bool ok = WriteFileAtomic(QFile::encodeName(path).toStdString(), produce, &why);
  if (!ok && reason) *reason = QString::fromLocal8Bit(why);
  return ok;
}

QString FileReasonCode(FileReason reason) {
  switch (reason) {
    case FileReason::NotRegularFile: return QString::fromLatin1(kNotRegularFileReason);
    case FileReason::Unreadable: return QString::fromLatin1(kNotProducedReason);
    case FileReason::TooLarge: return QStringLiteral("Too large to read; left unchanged");
    case FileReason::WouldBeTooLarge: return QStringLiteral("Would hold more than is read; left unchanged");
    case FileReason::TooManySections: return QStringLiteral("Too many sections to read; left unchanged");
    case FileReason::TooLargeInOtherEncoding:
      return QStringLiteral("Too large to read in an encoding other than UTF-8; left unchanged");
    case FileReason::NotText: return QStringLiteral("Not a text file; left unchanged");
  }
  // Reached only for a value outside the enumerators, such as one cast from an integer; it gives
  // an empty text.
  return {};
}

}  // namespace zw
