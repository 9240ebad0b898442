#pragma once
// INI text with the semantics of the Windows profile functions, which every
// settings file, worksheet and language file of the program relies on:
// case-insensitive section and key names, values trimmed and a surrounding
// pair of quotes stripped on read, new keys appended to their section, a
// missing file reading as empty, and every other line kept on write.
//
// Keys are taken literally up to the first "=" (so "f(x,y)" or comma lists
// survive). Reading decodes by BOM (UTF-16 and UTF-32), else line by line:
// a line in valid UTF-8 as it stands, any other line as Windows-1252, so
// that one stray byte changes only its own line (mixedEncoding() tells).
// Writing is UTF-8 through a temporary file that replaces the old one, so a
// failed write never destroys the old file; failures are reported. A value
// is written so that reading gives it back as it was: one that reading would
// change (blanks at either end, or a pair of quotes around it) is written
// inside double quotes, which reading strips.
//
// A file is read by sections: opening it finds where its sections begin,
// and a section's lines are parsed when it is first used, so that a window
// reading or writing its own section of a large worksheet pays for that
// section, not for the others. A large file (above 2 MB) is not held in
// memory at all: its bytes pass once through a small buffer to find its
// sections, a section is read from the file when it is used, and a write
// copies the unchanged sections from it. A file in another encoding than
// UTF-8 (a line of it will do) is converted whole as it is read, so it
// may hold less (see IniLimits). A file the program has read or written and that has not
// changed since is not read again (its text or index is kept, and checked
// against the file's identity and bytes at both ends).
//
// saveInBackground() hands a large file's write to a writer thread while
// the program goes on: writes happen in the order of the saves, and until a
// write is done, every IniFile opened on that file reads what was saved.
#include <QString>
#include <QStringList>
#include <functional>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace zw {

// The most sections a file may hold (see IniLimits): some fifty times the
// sections of every window, and 4,096 sections read in a few milliseconds.
inline constexpr qint64 MaxIniSections = 4096;
// The largest file read in an encoding other than UTF-8 (see IniLimits).
inline constexpr qint64 MaxConvertedIniFileSize = 8 * 1024 * 1024;

// The most a file may hold to be read: beyond any limit it reads as empty
// and is never replaced (see save()). Worksheets and the memory file take
// the limits that the windows' inputs give (shell/WorksheetFiles.h);
// settings files the default.
struct IniLimits {
  qint64 bytes = 2 * 1024 * 1024;
  qint64 lines = 2 * 1024 * 1024;
  // The most one section (or the lines before the first) may hold, for a
  // file whose sections are read whole one at a time (a window's); by
  // default only the file's limits.
  qint64 sectionBytes = std::numeric_limits<qint64>::max();
  qint64 sectionLines = std::numeric_limits<qint64>::max();
  // Lines cost little until their section is used, but every section costs
  // a reading and a write more than its bytes (its place and name kept and
  // indexed): within the limits above, hundreds of thousands of one-line
  // sections held the program for seconds.
  qint64 sections = MaxIniSections;
  // A file that is not UTF-8 throughout is converted whole as it is read
  // (a large UTF-8 file is read by its index), so it may hold at most this much:
  // 8 MB convert in some tens of milliseconds. Every file the program
  // writes is UTF-8.
  qint64 convertedBytes = MaxConvertedIniFileSize;
};

// How a write handed to the writer thread ended (told on the event loop).
struct IniWriteOutcome {
  bool written = false;
  QString reason;  // why not, as save() gives it
  QString aside;   // where the old file was moved before the write, if it was
};
using IniWriteDone = std::function<void(const IniWriteOutcome&)>;

// The largest settings file read: a few kilobytes are written, and two
// megabytes read in some tens of milliseconds.
inline constexpr qint64 MaxIniFileSize = IniLimits{}.bytes;

class IniFile {
public:
  // Which of several equal section or key names a read finds. Settings and
  // worksheets: the first (the Windows behaviour). Language files: the last.
  enum class Duplicates { FirstWins, LastWins };
  // Why an existing file reads as empty: it could not be read, or what it
  // holds is more than the limits let it (bytes or lines, sections, or
  // bytes in another encoding than UTF-8), or it holds no text (a byte 0
  // where it is not UTF-8, which no text in Windows-1252 holds either: a
  // picture or a program picked by mistake).
  enum class ReadProblem { None, Unreadable, TooLarge, TooManySections, TooLargeInOtherEncoding, NotText };

  explicit IniFile(QString path, Duplicates dup = Duplicates::FirstWins, IniLimits limits = {});
  ~IniFile();
  IniFile(IniFile&&) noexcept;
  IniFile& operator=(IniFile&&) noexcept;

  const QString& path() const;
  bool fileExists() const;
  ReadProblem readProblem() const;
  // The reason code of the read problem (platform/files/WriteFile.h), empty
  // for none: what save() reports, and what a caller that refuses to load
  // the file says.
  QString readProblemReason() const;
  // Whether the file is written in UTF-8 (it has the mark, or lines in
  // UTF-8 beyond ASCII) and yet held lines that are not, which were read as
  // Windows-1252: another program wrote into it, and what those lines say
  // is the reader's guess. A file without any sign of UTF-8 is one in
  // Windows-1252, as older versions wrote them, and reads without a word.
  // A save writes every line in UTF-8.
  bool mixedEncoding() const;

  // Reading
  bool hasSection(const QString& section) const;
  bool hasKey(const QString& section, const QString& key) const;  // empty value: true
  QString readString(const QString& section, const QString& key, const QString& def = {}) const;
  // GetPrivateProfileInt: leading decimal digits (optional sign) of the value, else def.
  int readInteger(const QString& section, const QString& key, int def) const;
  QStringList sections() const;
  QStringList keys(const QString& section) const;
  // keys() with the value readString() gives each, in one pass over the
  // section (a list of thousands of keys reads in linear time).
  std::vector<std::pair<QString, QString>> entries(const QString& section) const;

  // Changing (in memory until save()).
  void writeString(const QString& section, const QString& key, const QString& value);
  void eraseKey(const QString& section, const QString& key);
  void eraseSection(const QString& section);
  // The section written anew with these keys and values in order, as
  // eraseSection() followed by writeString() of each would write it, in one
  // pass (thousands of keys write in linear time).
  void writeSection(const QString& section, const std::vector<std::pair<QString, QString>>& entries);

  // Writes the file. Returns false (and sets *error) when it could not be
  // written; the old file is then unchanged. A file that exists but could not
  // be read (it read as empty) is never replaced: save() refuses, and *error
  // is the reason code of its read problem (platform/files/WriteFile.h).
  bool save(QString* error = nullptr);

  // As save(), but a large file (or one whose earlier write is not done) is
  // written on the writer thread while the caller goes on. False (with
  // *error) only for what is known at once: a read problem, a text too
  // large, or a small file that could not be written. Otherwise `done` is
  // told on the event loop when a write handed on has ended, with its
  // outcome (a small file written at once tells nothing). `before`, when
  // given, runs right before the write, after the file's earlier writes:
  // it moves the old file aside and gives its new name (empty: it could not,
  // and nothing is written).
  bool saveInBackground(QString* error, IniWriteDone done, std::function<QString()> before = {});

  // Erases every section that was not written since the file was read (and
  // the lines before the first): what remains is what this program saved.
  void keepChangedOnly();
  // Erases every section whose name `keep` refuses, each later section of a
  // name kept (reads find the first) and the lines before the first
  // section: what remains depends on the names alone, in the file's order.
  void keepSections(const std::function<bool(const QString& name)>& keep);

  // Decodes file bytes as a file is read: by a UTF-16 or UTF-32 BOM, else
  // line by line, UTF-8 where valid and Windows-1252 where not.
  static QString decode(const QByteArray& bytes);

private:
  bool save(QString* error, IniWriteDone done, std::function<QString()> before, bool background);
  struct Impl;
  std::unique_ptr<Impl> d;
};

// While one lives (on the thread that made it), IniFile::save() holds its
// file back: every IniFile opened meanwhile reads what was saved, and the
// batch writes each file once when it ends (one saved in the background on
// the writer thread). Closing many windows that keep
// their inputs in one file so writes that file once instead of once per
// window. A batch made while another lives leaves the writing to that one.
class IniWriteBatch {
public:
  IniWriteBatch();
  ~IniWriteBatch();  // writes what was not written yet
  IniWriteBatch(const IniWriteBatch&) = delete;
  IniWriteBatch& operator=(const IniWriteBatch&) = delete;

  struct Failure {
    QString path, reason;  // the reason as save() gives it
  };
  // Writes every file saved meanwhile; those that could not be written
  // (each left as it was) with their reasons.
  std::vector<Failure> commit();

private:
  bool owner_ = false;
};

// Whether the writer thread has writes to do; waits up to `ms` milliseconds
// (negative: as long as it takes) for all of them to end, and says whether
// they did. The program waits for them before it ends.
bool IniWritesPending();
bool WaitForIniWrites(int ms);

// Drops the texts of large files kept between reads: the next reading of
// each comes from the disk, as after a new start of the program (tests).
void ForgetKeptIniFiles();

// One-call helpers for the common read-modify-write of a single value or section.
bool iniWriteString(const QString& path, const QString& section, const QString& key, const QString& value,
                    QString* error = nullptr, IniLimits limits = {});
bool iniEraseSection(const QString& path, const QString& section, QString* error = nullptr, IniLimits limits = {});

}  // namespace zw
