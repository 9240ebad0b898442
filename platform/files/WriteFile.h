#pragma once
// The atomic writer (common/AtomicFile.h) for Qt callers: every file the
// window layers write goes through here. The path is encoded for the file
// system as Qt does; `*reason` receives the system's text for what failed.
#include <QByteArrayView>
#include <QString>
#include <functional>

#include "common/AtomicFile.h"

class QImage;

namespace zw {

bool WriteFileAtomic(const QString& path, QByteArrayView bytes, QString* reason = nullptr);
// The bytes made piece by piece (common/AtomicFile.h).
bool WriteFileAtomic(const QString& path, const std::function<bool(const AtomicPut& put)>& produce,
                     QString* reason = nullptr);

// Reasons of the platform's own for a file not read or not written, beside
// the system's error texts that the writer gives. Each travels in a reason
// string as its code; the shell says it in the user's language
// (SystemReasonText), a command-line tool prints the code as it stands.
enum class FileReason {
  NotRegularFile,  // a folder, a pipe or a device under the file's name
  Unreadable,      // the file exists but could not be read: it is left as it is
  TooLarge,        // the file holds more than the program reads: it is left as it is
  WouldBeTooLarge, // with what was saved it would hold more than the program reads: it is left as it is
  TooManySections, // the file holds more sections than the program reads: it is left as it is
  TooLargeInOtherEncoding,  // not UTF-8, and larger than the program converts: it is left as it is
  NotText,         // the file holds no text: it is left as it is
};
QString FileReasonCode(FileReason reason);
// The image encoded in `format` ("BMP", "PNG") and written as above; false
// also when it cannot be encoded.
bool WriteImageAtomic(const QString& path, const QImage& image, const char* format, QString* reason = nullptr);

}  // namespace zw
