#include "platform/ini/IniFile.h"

#include "common/Cp1252.h"
#include "common/AtomicFile.h"
#include "platform/files/WriteFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringConverter>
#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <fcntl.h>
#include <thread>
#include <unistd.h>
#include <cstring>
#include <limits>
#include <list>
#include <mutex>
#include <string_view>
#include <sys/stat.h>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace zw {

namespace {

// The text is held as UTF-8 bytes: a large file then costs its own size once,
// and only the names and values asked for are turned into QStrings.
using Bytes = std::string_view;

// Blanks and control characters (code 32 and below) count as white space,
// as in the profile functions; Unicode spaces inside values are kept. In
// UTF-8 these are single bytes that never occur inside a longer character.
bool isBlank(unsigned char c) { return c <= 32; }

// Around section names and keys a byte-order mark (U+FEFF, EF BB BF) counts
// as white space too: an editor that adds one more must not hide a section
// or a key.
constexpr Bytes kBom = "\xEF\xBB\xBF";

std::pair<size_t, size_t> trimmedName(Bytes s, size_t b, size_t e) {
  for (;;) {
    if (b < e && isBlank(static_cast<unsigned char>(s[b]))) ++b;
    else if (e - b >= 3 && s.substr(b, 3) == kBom) b += 3;
    else break;
  }
  for (;;) {
    if (e > b && isBlank(static_cast<unsigned char>(s[e - 1]))) --e;
    else if (e - b >= 3 && s.substr(e - 3, 3) == kBom) e -= 3;
    else break;
  }
  return {b, e};
}

std::pair<size_t, size_t> trimmedValue(Bytes s, size_t b, size_t e) {
  while (b < e && isBlank(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && isBlank(static_cast<unsigned char>(s[e - 1]))) --e;
  return {b, e};
}

bool isAllBlank(Bytes s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return isBlank(static_cast<unsigned char>(c)); });
}

// QString::fromUtf8 drops a byte-order mark at the start; inside a value it
// is text and stays.
QString toQString(Bytes s) {
  size_t marks = 0;
  while (s.substr(marks, 3) == kBom) marks += 3;
  QString out(qsizetype(marks / 3), QChar(0xFEFF));
  return out + QString::fromUtf8(s.data() + marks, qsizetype(s.size() - marks));
}

QByteArray toBytes(const QString& s) { return s.toUtf8(); }

bool isAscii(Bytes s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool isAscii(QStringView s) {
  return std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() < 0x80; });
}

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; }

// Names compare as the profile functions do, without case. Names in plain
// ASCII (nearly all of them) are compared byte by byte; others by Qt's case
// folding, which also lets a non-ASCII letter fold to an ASCII one.
bool sameName(Bytes a, QStringView b) {
  if (isAscii(a) && isAscii(b)) {
    if (a.size() != size_t(b.size())) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (asciiLower(a[i]) != asciiLower(char(b[qsizetype(i)].unicode()))) return false;
    return true;
  }
  return toQString(a).compare(b, Qt::CaseInsensitive) == 0;
}

// A hash that equal names (compared case-insensitively) share: taken over the
// case-folded code points, so a name hashes alike as UTF-8 and as UTF-16.
constexpr quint64 kHashStart = 1469598103934665603ULL;
quint64 hashStep(quint64 h, char32_t c) {
  if (c < 128) {
    if (c >= 'A' && c <= 'Z') c += 32;
  } else {
    c = QChar::toCaseFolded(c);
  }
  return (h ^ c) * 1099511628211ULL;
}

quint64 nameHash(QStringView s) {
  quint64 h = kHashStart;
  const qsizetype n = s.size();
  for (qsizetype i = 0; i < n; ++i) {
    char32_t c = s[i].unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < n && s[i + 1].isLowSurrogate())
      c = QChar::surrogateToUcs4(char16_t(c), s[++i].unicode());
    h = hashStep(h, c);
  }
  return h;
}

quint64 nameHash(Bytes s) {
  quint64 h = kHashStart;
  const size_t n = s.size();
  for (size_t i = 0; i < n;) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    // The text is valid UTF-8; the length checks only keep a read in bounds.
    const size_t len = b0 < 0x80 ? 1 : b0 < 0xE0 ? 2 : b0 < 0xF0 ? 3 : 4;
    if (i + len > n) break;
    char32_t c = len == 1 ? b0 : len == 2 ? (b0 & 0x1Fu) : len == 3 ? (b0 & 0x0Fu) : (b0 & 0x07u);
    for (size_t k = 1; k < len; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3Fu);
    h = hashStep(h, c);
    i += len;
  }
  return h;
}

// Whether the bytes are valid UTF-8 as Qt's decoder reads them (RFC 3629:
// no overlong forms, no surrogates, nothing beyond U+10FFFF; noncharacters
// are characters), decided without building any text. A large worksheet is
// read whole for this once, so it goes at the speed of a scan: plain ASCII
// sixteen bytes at a time, runs of two- and three-byte characters four bytes
// at a time, and the rest byte by byte.
bool isValidUtf8(const char* p, qsizetype n) {
  const auto* s = reinterpret_cast<const unsigned char*>(p);
  const size_t size = size_t(n);
  size_t i = 0;
  const auto continuation = [s](size_t k) { return (s[k] & 0xC0) == 0x80; };
  while (i < size) {
    if (s[i] < 0x80) {
      ++i;
      while (i + 16 <= size) {
        quint64 a, b;
        std::memcpy(&a, s + i, 8);
        std::memcpy(&b, s + i + 8, 8);
        if ((a | b) & 0x8080808080808080ULL) break;
        i += 16;
      }
      continue;
    }
    while (i + 4 <= size) {
      // The character's first three bytes, the first lowest.
      const quint32 w = quint32(s[i]) | quint32(s[i + 1]) << 8 | quint32(s[i + 2]) << 16;
      const unsigned c = s[i];
      if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) {
        if ((w & 0xC0C000) != 0x808000) return false;
        i += 3;
      } else if (c >= 0xC2 && c <= 0xDF) {
        if ((w & 0xC000) != 0x8000) return false;
        i += 2;
      } else {
        break;
      }
    }
    if (i >= size || s[i] < 0x80) continue;
    const unsigned c = s[i];
    if (c < 0xC2) return false;  // a continuation byte on its own, or an overlong form
    if (c < 0xE0) {
      if (i + 1 >= size || !continuation(i + 1)) return false;
      i += 2;
    } else if (c < 0xF0) {
      if (i + 2 >= size) return false;
      const unsigned c1 = s[i + 1];
      const bool ok1 = c == 0xE0 ? c1 >= 0xA0 && c1 <= 0xBF : c == 0xED ? c1 >= 0x80 && c1 <= 0x9F : continuation(i + 1);
      if (!ok1 || !continuation(i + 2)) return false;
      i += 3;
    } else if (c < 0xF5) {
      if (i + 3 >= size) return false;
      const unsigned c1 = s[i + 1];
      const bool ok1 = c == 0xF0 ? c1 >= 0x90 && c1 <= 0xBF : c == 0xF4 ? c1 >= 0x80 && c1 <= 0x8F : continuation(i + 1);
      if (!ok1 || !continuation(i + 2) || !continuation(i + 3)) return false;
      i += 4;
    } else {
      return false;
    }
  }
  return true;
}

// Windows-1252 bytes as UTF-8, appended to `out`.
void appendCp1252AsUtf8(const char* p, qsizetype n, QByteArray& out) {
  const auto* s = reinterpret_cast<const unsigned char*>(p);
  qsizetype size = n;
  for (qsizetype i = 0; i < n; ++i)
    if (s[i] >= 0x80) size += cp1252::ToUnicode(s[i]) < 0x800 ? 1 : 2;
  const qsizetype at = out.size();
  out.resize(at + size);
  char* o = out.data() + at;
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = cp1252::ToUnicode(s[i]);
    if (c < 0x80) {
      *o++ = char(c);
    } else if (c < 0x800) {
      *o++ = char(0xC0 | (c >> 6));
      *o++ = char(0x80 | (c & 0x3F));
    } else {
      *o++ = char(0xE0 | (c >> 12));
      *o++ = char(0x80 | ((c >> 6) & 0x3F));
      *o++ = char(0x80 | (c & 0x3F));
    }
  }
}

// What the lines of a text not wholly in UTF-8 held.
struct LineEncodings {
  bool utf8 = false;   // a line in UTF-8 beyond ASCII
  bool other = false;  // a line that is not UTF-8, taken as Windows-1252
};

// The bytes as UTF-8, decided line by line: a line that is valid UTF-8 is
// taken as it stands, byte for byte, and only a line that is not is read as
// Windows-1252. One stray byte that another program wrote into its own line
// then changes that line alone, not every other line of the file. Line ends
// (CR, LF) are ASCII in both, so the lines are those the reader finds.
LineEncodings linesAsUtf8(const char* p, qsizetype n, QByteArray& out) {
  LineEncodings seen;
  out.clear();
  out.reserve(n + n / 8);
  const auto* s = reinterpret_cast<const unsigned char*>(p);
  qsizetype start = 0;
  while (start <= n) {
    qsizetype end = start;
    bool ascii = true;
    while (end < n && s[end] != '\n' && s[end] != '\r') {
      if (s[end] >= 0x80) ascii = false;
      ++end;
    }
    if (ascii) {
      out.append(p + start, end - start);
    } else if (isValidUtf8(p + start, end - start)) {
      seen.utf8 = true;
      out.append(p + start, end - start);
    } else {
      seen.other = true;
      appendCp1252AsUtf8(p + start, end - start, out);
    }
    if (end == n) break;
    out.append(p[end]);
    start = end + 1;
  }
  return seen;
}

// How a file's bytes were taken.
enum class Encoding { Utf8, Other, NotText };

struct Decoded {
  Encoding encoding = Encoding::Utf8;
  // The file is UTF-8 (by its mark, or by lines beyond ASCII) and held
  // lines that are not, which were read as Windows-1252.
  bool mixed = false;
};

// The file bytes as UTF-8 text, decoded the same way as IniFile::decode():
// a UTF-16 or UTF-32 text by its byte-order mark; else line by line, valid
// UTF-8 as it stands and every other line as Windows-1252 (with or without
// a UTF-8 mark; every leading one is dropped). Bytes without a mark that
// are not UTF-8 and hold a byte 0, which no text in either holds, are no
// text, and `bytes` stays as it was.
Decoded utf8Text(QByteArray& bytes) {
  const auto enc = QStringConverter::encodingForData(bytes);
  const bool utf8Mark = enc == QStringConverter::Utf8 && bytes.startsWith(kBom.data());
  if (enc && !utf8Mark) {
    bytes = IniFile::decode(bytes).toUtf8();  // decode() drops every leading byte-order mark
    return {Encoding::Other, false};
  }
  qsizetype marks = 0;
  while (Bytes(bytes.constData() + marks, size_t(bytes.size() - marks)).substr(0, 3) == kBom) marks += 3;
  if (isValidUtf8(bytes.constData() + marks, bytes.size() - marks)) {
    if (marks) bytes.remove(0, marks);
    return {Encoding::Utf8, false};
  }
  if (!utf8Mark && std::memchr(bytes.constData(), 0, size_t(bytes.size()))) return {Encoding::NotText, false};
  QByteArray text;
  const LineEncodings lines = linesAsUtf8(bytes.constData() + marks, bytes.size() - marks, text);
  bytes = std::move(text);
  return {Encoding::Other, lines.other && (utf8Mark || lines.utf8)};
}


// One line of a section, 16 bytes: a view into the text read (held once),
// or, for a line changed or added later, into IniFile::Impl::owned. Name and
// value are found again when asked for, so that a large section costs little
// more than its text.
struct Line {
  enum Kind : quint8 { Other, Section, Key };
  qint32 start = 0;
  qint32 length = 0;
  qint32 own = -1;  // index into owned, or -1: the text read
  Kind kind = Other;
};
static_assert(sizeof(Line) == 16);

// Kind, name (trimmed) and value (trimmed, quotes still on) of a line.
struct Parsed {
  Line::Kind kind = Line::Other;
  Bytes name, value;
};

Parsed parse(Bytes raw) {
  Parsed p;
  const auto [b, e] = trimmedName(raw, 0, raw.size());
  if (b == e || raw[b] == ';') return p;
  if (e - b >= 2 && raw[b] == '[' && raw[e - 1] == ']') {
    const auto [nb, ne] = trimmedName(raw, b + 1, e - 1);
    p.kind = Line::Section;
    p.name = raw.substr(nb, ne - nb);
    return p;
  }
  const size_t eq = raw.find('=', b);
  if (eq == Bytes::npos) return p;  // a line without "=" holds no key
  const auto [nb, ne] = trimmedName(raw, b, eq);
  const auto [vb, ve] = trimmedValue(raw, eq + 1, raw.size());
  p.kind = Line::Key;
  p.name = raw.substr(nb, ne - nb);
  p.value = raw.substr(vb, ve - vb);
  return p;
}

// Whether a line is a section header, decided without looking for its "=".
bool isHeader(Bytes raw) {
  const auto [b, e] = trimmedName(raw, 0, raw.size());
  return e - b >= 2 && raw[b] == '[' && raw[e - 1] == ']';
}

// Values are written on one line: a line break inside a value would
// otherwise split it and inject lines into the file.
QString oneLine(QString v) {
  v.replace(u'\r', u' ');
  v.replace(u'\n', u' ');
  return v;
}

// A value as it is written: reading trims blanks (codes 32 and below) at
// both ends and strips a surrounding pair of quotes, so a value that either
// would change goes inside double quotes, which the reading strips again.
// Every other value is written as it stands, as it always was.
QString stored(const QString& value) {
  QString v = oneLine(value);
  if (v.isEmpty()) return v;
  const QChar first = v.front(), last = v.back();
  const bool blankEdge = first.unicode() <= 32 || last.unicode() <= 32;
  const bool quoted = v.size() >= 2 && (first == u'"' || first == u'\'') && last == first;
  if (!blankEdge && !quoted) return v;
  return u'"' + v + u'"';
}

// (hash of the name, line or section) pairs sorted, for lookups in
// logarithmic time.
struct NameIndex {
  std::vector<std::pair<quint64, qint32>> entries;
  void sort() { std::sort(entries.begin(), entries.end()); }
  // Entries of hash h with a position in [from, to).
  auto range(quint64 h, qint32 from, qint32 to) const {
    auto b = std::lower_bound(entries.begin(), entries.end(), std::make_pair(h, from));
    auto e = std::lower_bound(b, entries.end(), std::make_pair(h, to));
    return std::make_pair(b, e);
  }
};

// The text of a file as read (or as the program last wrote it) with the
// place of every section: the lines before the first header, then each
// header with the lines up to the next one. Shared by every IniFile that
// opens the unchanged file, and never changed.
struct Span {
  qint64 begin = 0, end = 0;  // bytes of its lines with their line ends
  QByteArray headerLine;      // the header line without its end (empty: the lines before any header)
  qint64 lines = 0;
  qint64 content = 0;         // bytes of its lines without their ends
  bool header = false;
  bool uniform = true;        // every line ends in the file's line end: written back as it stands
  quint64 hash = 0;           // of the header's name
};

// What identifies a file's state without reading it; a write in place
// changes the times, a replacement the inode.
struct FileState {
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  timespec mtime{}, ctime{};
  bool operator==(const FileState& o) const {
    return dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
           mtime.tv_nsec == o.mtime.tv_nsec && ctime.tv_sec == o.ctime.tv_sec && ctime.tv_nsec == o.ctime.tv_nsec;
  }
};

FileState stateOf(const struct stat& s) { return {s.st_dev, s.st_ino, s.st_size, s.st_mtim, s.st_ctim}; }

bool fileState(const QByteArray& name, FileState& st, bool* regular = nullptr) {
  struct stat s {};
  if (::stat(name.constData(), &s) != 0) return false;
  st = stateOf(s);
  if (regular) *regular = S_ISREG(s.st_mode);
  return true;
}

// All n bytes at `at`, or false.
bool readAt(int fd, qint64 at, char* out, qint64 n) {
  while (n > 0) {
    const ssize_t got = ::pread(fd, out, size_t(n), off_t(at));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    out += got;
    at += got;
    n -= got;
  }
  return true;
}

// A large file is not held in memory: its sections are read from it when
// they are used, and a write copies the unchanged ones from it. It stays
// open for that, so that a file replaced meanwhile (as this program and
// most editors replace a file) still reads as it was when it was indexed;
// one changed in place no longer matches its state, and reads fail.
struct FileBacking {
  int fd = -1;
  FileState state;
  FileBacking() = default;
  FileBacking(const FileBacking&) = delete;
  FileBacking& operator=(const FileBacking&) = delete;
  ~FileBacking() {
    if (fd >= 0) ::close(fd);
  }
  // Not by its change time: a file replaced (unlinked) changes that too,
  // and still reads as it was.
  bool unchanged() const {
    struct stat s {};
    if (::fstat(fd, &s) != 0) return false;
    const FileState now = stateOf(s);
    return now.dev == state.dev && now.ino == state.ino && now.size == state.size &&
           now.mtime.tv_sec == state.mtime.tv_sec && now.mtime.tv_nsec == state.mtime.tv_nsec;
  }
  bool read(qint64 at, char* out, qint64 n) const { return readAt(fd, at, out, n) && unchanged(); }
};

struct Source {
  QByteArray text;                          // UTF-8: the whole text (a small file), or
  std::shared_ptr<const FileBacking> file;  // the file, valid UTF-8, read by its spans
  QByteArray eol = QByteArrayLiteral("\r\n");
  // Read from a file in UTF-8 that held lines in another encoding (see
  // utf8Text()); what the program writes is UTF-8 throughout.
  bool mixed = false;
  std::vector<Span> spans{Span{}};  // spans[0]: the lines before the first header (often none)

  // The UTF-8 bytes of a span (empty when a file's could not be read).
  QByteArray spanText(const Span& s) const {
    if (!file) return text.mid(qsizetype(s.begin), qsizetype(s.end - s.begin));
    QByteArray out(qsizetype(s.end - s.begin), Qt::Uninitialized);
    if (!file->read(s.begin, out.data(), out.size())) return {};
    return out;
  }
};

// Calls f(start, end, next) for every line of text[from, to): the line is
// [start, end), its line end [end, next). Lines end in CR LF, LF or CR.
template <class F>
void forEachLine(const QByteArray& text, qint64 from, qint64 to, F f) {
  const char* p = text.constData();
  const size_t n = size_t(to);
  size_t start = size_t(from);
  while (start < n) {
    const char* lf = static_cast<const char*>(std::memchr(p + start, '\n', n - start));
    const size_t nl = lf ? size_t(lf - p) : n;
    const char* cr = static_cast<const char*>(std::memchr(p + start, '\r', nl - start));
    size_t end = nl, next = lf ? nl + 1 : n;
    if (cr) {
      end = size_t(cr - p);
      next = end + 1 == nl && lf ? nl + 1 : end + 1;  // CR LF, or a CR on its own
    }
    if (!f(qint64(start), qint64(end), qint64(next))) return;
    start = next;
  }
}

// How an index of a text or a file ended.
enum class Scan { Ok, NotUtf8, TooLarge, TooManySections, Unreadable };

// Builds the spans line by line: each line, with its line end, goes to the
// span it belongs to. `headerOf` gives a header line's bytes when asked.
class SpanBuilder {
public:
  SpanBuilder(Source& src, const IniLimits& limits) : src_(src), limits_(limits) { src_.spans.assign(1, Span{}); }
  // False when the text holds more lines or sections than the limits
  // (over() says which); it stops there, before a section too many costs.
  template <class HeaderOf>
  bool line(qint64 start, qint64 end, Bytes ending, bool header, HeaderOf headerOf) {
    if (++lines_ > limits_.lines) return false;
    if (header && qint64(src_.spans.size()) > limits_.sections) {
      over_ = Scan::TooManySections;
      return false;
    }
    if (!eolSeen_ && !ending.empty()) {
      src_.eol = QByteArray(ending.data(), qsizetype(ending.size()));
      eolSeen_ = true;
    }
    if (header) {
      src_.spans.back().end = start;
      Span s;
      s.begin = start;
      s.headerLine = headerOf();
      s.header = true;
      s.hash = nameHash(parse(Bytes(s.headerLine.constData(), size_t(s.headerLine.size()))).name);
      src_.spans.push_back(std::move(s));
    }
    Span& s = src_.spans.back();
    ++s.lines;
    s.content += end - start;
    // The last line without an end, or a line of another ending, is written
    // back with the file's own.
    if (ending != Bytes(src_.eol.constData(), size_t(src_.eol.size()))) s.uniform = false;
    return true;
  }
  void finish(qint64 size) { src_.spans.back().end = size; }
  // What a false line() met.
  Scan over() const { return over_; }

private:
  Source& src_;
  const IniLimits& limits_;
  qint64 lines_ = 0;
  bool eolSeen_ = false;
  Scan over_ = Scan::TooLarge;
};

// Finds the sections of a text held whole, within the limits.
Scan indexSource(Source& src, const IniLimits& limits) {
  const QByteArray& text = src.text;
  const char* p = text.constData();
  SpanBuilder spans(src, limits);
  bool fits = true;
  forEachLine(text, 0, text.size(), [&](qint64 start, qint64 end, qint64 next) {
    const Bytes raw(p + start, size_t(end - start));
    return fits = spans.line(start, end, Bytes(p + end, size_t(next - end)), isHeader(raw),
                             [&] { return QByteArray(raw.data(), qsizetype(raw.size())); });
  });
  if (!fits) return spans.over();
  spans.finish(text.size());
  return Scan::Ok;
}

// Files up to this size are read whole; a larger one is read by its index
// (scanFile) and written by the writer thread while the program goes on.
// Reading a file whole into fresh memory costs more than its bytes: the
// pages it fills (some 400 ms for 100 MB on a virtual machine), which the
// index and the one section a window reads do not need.
constexpr qint64 kLargeFrom = MaxIniFileSize;
constexpr qint64 kScanChunk = 256 * 1024;  // stays in the processor's cache while it is looked at

// Whether a line that began in an earlier piece of the file is a header:
// its first and last bytes decide (a line of more than 64 KB of blanks
// before its bracket is taken for no header).
bool isHeaderAt(int fd, qint64 start, qint64 end) {
  const qint64 n = std::min<qint64>(end - start, 64 * 1024);
  std::string head(size_t(n), '\0'), tail(size_t(n), '\0');
  if (!readAt(fd, start, head.data(), n) || !readAt(fd, end - n, tail.data(), n)) return false;
  const auto [hb, he] = trimmedName(head, 0, head.size());
  const auto [tb, te] = trimmedName(tail, 0, tail.size());
  return hb < he && tb < te && head[hb] == '[' && tail[te - 1] == ']' && (end - start >= 2);
}

// The UTF-8 check of a large file's bytes on a thread of its own, beside the
// scan for its lines: the check of three-byte characters is most of the
// work of a first reading, which a window opening waits for. The pieces are
// copied to it, a few at a time: the scan waits while it is that far behind.
class Utf8Check {
public:
  Utf8Check() : thread_([this] { run(); }) {}
  ~Utf8Check() { valid(); }
  // Hands a piece over; false once a piece before was found not UTF-8.
  bool add(const char* p, qint64 n) {
    std::unique_lock lock(m_);
    room_.wait(lock, [this] { return queue_.size() < kQueued || !valid_; });
    if (!valid_) return false;
    // A piece's memory is used again: fresh memory for each would cost the
    // scan a page fault every few kilobytes.
    std::vector<char> piece;
    if (!free_.empty()) {
      piece = std::move(free_.back());
      free_.pop_back();
    }
    piece.assign(p, p + n);
    queue_.push_back(std::move(piece));
    work_.notify_one();
    return true;
  }
  // Whether every piece was UTF-8, once all are checked.
  bool valid() {
    {
      std::lock_guard lock(m_);
      done_ = true;
    }
    work_.notify_one();
    if (thread_.joinable()) thread_.join();
    return valid_;
  }

private:
  static constexpr std::size_t kQueued = 4;
  void run() {
    for (;;) {
      std::vector<char> piece;
      {
        std::unique_lock lock(m_);
        work_.wait(lock, [this] { return !queue_.empty() || done_; });
        if (queue_.empty()) return;
        piece = std::move(queue_.front());
        queue_.pop_front();
      }
      const bool ok = isValidUtf8(piece.data(), qsizetype(piece.size()));
      std::lock_guard lock(m_);
      if (!ok) valid_ = false;
      free_.push_back(std::move(piece));
      room_.notify_one();
    }
  }

  std::mutex m_;
  std::condition_variable work_, room_;
  std::deque<std::vector<char>> queue_;
  std::vector<std::vector<char>> free_;
  bool done_ = false;
  bool valid_ = true;
  std::thread thread_;
};

// Indexes a large file without holding it: its bytes pass once through a
// small buffer, which finds the line ends and headers, while a thread of
// its own checks that the text is UTF-8 (a file in another encoding is read
// whole, as a small one is). Header lines are kept.
Scan scanFile(int fd, qint64 size, const IniLimits& limits, Source& src) {
  thread_local std::vector<char> buffer;
  buffer.resize(size_t(kScanChunk) + 8);
  char* buf = buffer.data();
  // Leading byte-order marks: a UTF-8 one is dropped with every further one;
  // UTF-16 and UTF-32 text needs the whole file converted.
  qint64 from = 0;
  {
    char first[4] = {};
    if (!readAt(fd, 0, first, std::min<qint64>(size, 4))) return Scan::Unreadable;
    const Bytes b(first, 4);
    if (b.substr(0, 2) == "\xFF\xFE" || b.substr(0, 2) == "\xFE\xFF" || b == Bytes("\0\0\xFE\xFF", 4)) return Scan::NotUtf8;
    char mark[3];
    while (from + 3 <= size && readAt(fd, from, mark, 3) && Bytes(mark, 3) == kBom) from += 3;
  }
  SpanBuilder spans(src, limits);
  src.spans.front().begin = from;  // the marks are not part of the text
  Utf8Check utf8;
  qint64 at = from;          // the file offset of buf[0]
  qint64 have = 0;           // bytes in buf
  qint64 lineStart = from;   // the line being read
  Scan result = Scan::Ok;
  const auto onLine = [&](qint64 start, qint64 end, Bytes ending) {
    const bool inBuffer = start >= at;
    const bool header = inBuffer ? isHeader(Bytes(buf + (start - at), size_t(end - start))) : isHeaderAt(fd, start, end);
    if (header && end - start > limits.sectionBytes) {
      result = Scan::TooLarge;
      return false;
    }
    bool ok = true;
    const bool fits = spans.line(start, end, ending, header, [&] {
      if (inBuffer) return QByteArray(buf + (start - at), qsizetype(end - start));
      QByteArray line(qsizetype(end - start), Qt::Uninitialized);
      ok = readAt(fd, start, line.data(), line.size());
      return line;
    });
    if (!ok) result = Scan::Unreadable;
    if (!fits) result = spans.over();
    return ok && fits;
  };
  for (;;) {
    const qint64 want = std::min<qint64>(kScanChunk - have, size - (at + have));
    if (want > 0 && !readAt(fd, at + have, buf + have, want)) return Scan::Unreadable;
    have += std::max<qint64>(want, 0);
    const bool last = at + have >= size;
    // What is looked at now: up to a whole character, and never a CR whose
    // LF may follow in the next piece.
    qint64 cut = have;
    if (!last) {
      qint64 k = have;
      while (k > 0 && have - k < 4 && (static_cast<unsigned char>(buf[k - 1]) & 0xC0) == 0x80) --k;
      if (k > 0 && static_cast<unsigned char>(buf[k - 1]) >= 0xC0) cut = k - 1;
      if (cut > 0 && buf[cut - 1] == '\r') --cut;
    }
    if (!utf8.add(buf, cut)) return Scan::NotUtf8;
    // The line ends in [0, cut).
    const char* p = buf;
    const char* e = buf + cut;
    const char* s = buf + std::max<qint64>(0, lineStart - at);
    while (s < e) {
      const char* lf = static_cast<const char*>(std::memchr(s, '\n', size_t(e - s)));
      const char* stop = lf ? lf : e;
      const char* cr = static_cast<const char*>(std::memchr(s, '\r', size_t(stop - s)));
      if (!cr && !lf) break;
      const char* end = cr ? cr : lf;
      const char* next = cr && cr + 1 == lf ? lf + 1 : end + 1;
      if (!onLine(lineStart, at + (end - p), Bytes(end, size_t(next - end)))) return result;
      lineStart = at + (next - p);
      s = next;
    }
    if (last) break;
    // The rest goes to the front: the bytes not looked at yet.
    std::memmove(buf, buf + cut, size_t(have - cut));
    at += cut;
    have -= cut;
  }
  if (lineStart < size && !onLine(lineStart, size, Bytes())) return result;
  if (!utf8.valid()) return Scan::NotUtf8;
  spans.finish(size);
  for (const Span& s : src.spans)
    if (s.end - s.begin > limits.sectionBytes || s.lines > limits.sectionLines) return Scan::TooLarge;
  return Scan::Ok;
}

// ----- the texts of large files kept between reads

// Files below this size are simply read again: it costs less than a
// millisecond. Above it, a file read or written is kept (its text, or the
// index of a large one with the file kept open), and taken again when its
// state and the bytes at both of its ends are as they were. Timestamps move
// in steps of some milliseconds, so a file rewritten in place within one
// step to the same size could look unchanged by its state alone.
constexpr qint64 kKeepFrom = 1024 * 1024;
constexpr qint64 kEndSample = 64 * 1024;
constexpr size_t kKept = 4;

struct Kept {
  QString path;
  FileState state;
  QByteArray head, tail;  // the file's first and last bytes
  std::shared_ptr<const Source> source;
};

std::mutex g_keptMutex;
std::list<Kept>& kept() {
  static std::list<Kept> files;
  return files;
}

// The bytes at both ends of the open file.
bool readEnds(int fd, qint64 size, QByteArray& head, QByteArray& tail) {
  const qint64 n = std::min(size, kEndSample);
  head.resize(qsizetype(n));
  tail.resize(qsizetype(n));
  return readAt(fd, 0, head.data(), n) && readAt(fd, size - n, tail.data(), n);
}

std::shared_ptr<const Source> keptSource(const QString& path, const FileState& state, int fd) {
  std::lock_guard lock(g_keptMutex);
  auto& files = kept();
  for (auto it = files.begin(); it != files.end(); ++it) {
    if (it->path != path) continue;
    QByteArray head, tail;
    if (!(it->state == state) || !readEnds(fd, state.size, head, tail) || head != it->head || tail != it->tail) {
      files.erase(it);
      return nullptr;
    }
    files.splice(files.begin(), files, it);
    return it->source;
  }
  return nullptr;
}

void keepSource(const QString& path, const FileState& state, QByteArray head, QByteArray tail,
                std::shared_ptr<const Source> source) {
  std::lock_guard lock(g_keptMutex);
  auto& files = kept();
  files.remove_if([&](const Kept& k) { return k.path == path; });
  if (state.size < kKeepFrom) return;
  files.push_front({path, state, std::move(head), std::move(tail), std::move(source)});
  while (files.size() > kKept) files.pop_back();
}

void keepText(const QString& path, const FileState& state, const QByteArray& raw, std::shared_ptr<const Source> source) {
  const qint64 n = std::min<qint64>(raw.size(), kEndSample);
  keepSource(path, state, raw.left(n), raw.right(n), std::move(source));
}

void forgetSource(const QString& path) {
  std::lock_guard lock(g_keptMutex);
  kept().remove_if([&](const Kept& k) { return k.path == path; });
}

// One section (or the lines before the first): while it is as read, its
// span of the source; its lines are parsed when it is first used.
struct Block {
  qint32 span = -1;       // its span of the source, or -1 for a section added
  bool header = false;    // false: the lines before the first header
  quint64 hash = 0;       // of the header's name
  bool parsed = false;    // lines holds its lines
  bool changed = false;   // its lines are no longer those of its span
  std::vector<Line> lines;
  // Keys by name, for a long section (line indexes within the block).
  bool keysIndexed = false;
  NameIndex keyIndex;
};

// What a file holds after a save: the source it was read from and the
// sections as they are now. What a write is made from, and what every
// IniFile opened on the same file reads until the write is done.
struct Snapshot {
  std::shared_ptr<const Source> src;
  std::vector<Block> blocks;
  std::vector<QByteArray> owned;  // lines changed or added, UTF-8
  qint64 bytes = 0;               // the size of its text

  Bytes raw(const Line& l) const {
    const QByteArray& s = l.own < 0 ? src->text : owned[size_t(l.own)];
    return Bytes(s.constData() + l.start, size_t(l.length));
  }
};

// Writes a snapshot's text piece by piece: unchanged sections as they stand
// in the text or the file read, the others line by line. `out` receives the
// index of what was written.
bool produceText(const Snapshot& snap, const AtomicPut& put, Source& out) {
  const Source& src = *snap.src;
  const QByteArray& eol = src.eol;
  out.eol = eol;
  out.spans.clear();
  std::string buffer;
  buffer.reserve(size_t(kScanChunk));
  qint64 written = 0;
  const auto flush = [&] {
    const bool ok = put(buffer);
    written += qint64(buffer.size());
    buffer.clear();
    return ok;
  };
  const auto add = [&](Bytes b) {
    if (buffer.size() + b.size() > size_t(kScanChunk) && !buffer.empty() && !flush()) return false;
    if (b.size() > size_t(kScanChunk)) {
      written += qint64(b.size());
      return put(b);
    }
    buffer.append(b);
    return true;
  };
  const auto offset = [&] { return written + qint64(buffer.size()); };
  for (const Block& b : snap.blocks) {
    Span s;
    s.begin = offset();
    s.header = b.header;
    s.hash = b.hash;
    if (!b.changed && b.span >= 0) {
      const Span& from = src.spans[size_t(b.span)];
      s.headerLine = from.headerLine;
      s.lines = from.lines;
      s.content = from.content;
      if (from.uniform && src.file) {
        // Copied from the file as it stands, a piece at a time.
        for (qint64 at = from.begin; at < from.end;) {
          const qint64 n = std::min(kScanChunk, from.end - at);
          if (!buffer.empty() && !flush()) return false;
          buffer.resize(size_t(n));
          if (!src.file->read(at, buffer.data(), n)) return false;
          if (!flush()) return false;
          at += n;
        }
      } else if (from.uniform) {
        if (!add(Bytes(src.text.constData() + from.begin, size_t(from.end - from.begin)))) return false;
      } else {
        const QByteArray text = src.spanText(from);
        if (text.size() != from.end - from.begin) return false;
        bool ok = true;
        forEachLine(text, 0, text.size(), [&](qint64 start, qint64 end, qint64) {
          return ok = add(Bytes(text.constData() + start, size_t(end - start))) && add(Bytes(eol.constData(), size_t(eol.size())));
        });
        if (!ok) return false;
      }
    } else {
      if (b.header && !b.lines.empty()) {
        const Bytes h = snap.raw(b.lines.front());
        s.headerLine = QByteArray(h.data(), qsizetype(h.size()));
      }
      s.lines = qint64(b.lines.size());
      for (const Line& l : b.lines) {
        s.content += l.length;
        if (!add(snap.raw(l)) || !add(Bytes(eol.constData(), size_t(eol.size())))) return false;
      }
    }
    s.end = offset();
    out.spans.push_back(std::move(s));
  }
  if (out.spans.empty() || out.spans.front().header) out.spans.insert(out.spans.begin(), Span{});
  return buffer.empty() || flush();
}

// ----- saves held back while a batch lives

struct Held {
  QString path;
  std::shared_ptr<const Snapshot> snap;
  std::vector<IniWriteDone> done;
  std::function<QString()> before;
};
thread_local std::vector<Held>* t_held = nullptr;

std::shared_ptr<const Snapshot> heldSnapshot(const QString& path) {
  if (!t_held) return nullptr;
  for (const Held& h : *t_held)
    if (h.path == path) return h.snap;
  return nullptr;
}

// ----- the writer thread

struct Job {
  QString path;
  std::shared_ptr<const Snapshot> snap;
  std::vector<IniWriteDone> done;
  std::function<QString()> before;
};

// Writes a snapshot; the written text is kept for the next reading. On the
// writer thread for a large file, else on the caller's.
bool writeSnapshot(const QString& path, const Snapshot& snap, QString* error) {
  auto out = std::make_shared<Source>();
  const bool ok = WriteFileAtomic(path, [&](const AtomicPut& put) { return produceText(snap, put, *out); }, error);
  if (!ok) return false;
  // The file written stays open for the next reading: its index is known.
  auto file = std::make_shared<FileBacking>();
  file->fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  QByteArray head, tail;
  if (file->fd >= 0 && ::fstat(file->fd, &st) == 0 && st.st_size == snap.bytes && S_ISREG(st.st_mode) &&
      readEnds(file->fd, st.st_size, head, tail)) {
    file->state = stateOf(st);
    out->file = std::move(file);
    keepSource(path, stateOf(st), std::move(head), std::move(tail), std::move(out));
  } else {
    forgetSource(path);
  }
  return true;
}

// Large files are written here, one after another in the order they were
// saved, while the program goes on. A file saved again before its earlier
// write began is written once, with the later text (which holds the
// earlier: it was read from it). Until its write is done, every IniFile
// opened on the file reads what was saved; after a failure, too, so that a
// later save of the same file still holds what the failed one did.
class Writer {
public:
  static Writer& instance() {
    static Writer w;
    return w;
  }
  ~Writer() {
    {
      std::lock_guard lock(m_);
      stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  void enqueue(Job job) {
    {
      std::lock_guard lock(m_);
      latest_[job.path] = job.snap;
      ++inFlight_[job.path];
      auto waiting = std::find_if(queue_.begin(), queue_.end(), [&](const Job& j) { return j.path == job.path; });
      // The later text holds the earlier (it was read from it): one write.
      if (waiting != queue_.end() && !job.before) {
        waiting->snap = job.snap;
        for (auto& d : job.done) waiting->done.push_back(std::move(d));
        --inFlight_[job.path];
      } else {
        queue_.push_back(std::move(job));
      }
      if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    wake_.notify_all();
  }

  std::shared_ptr<const Snapshot> latest(const QString& path) {
    std::lock_guard lock(m_);
    const auto it = latest_.find(path);
    return it == latest_.end() ? nullptr : it->second;
  }

  bool pending(const QString& path) {
    std::lock_guard lock(m_);
    const auto it = inFlight_.find(path);
    return it != inFlight_.end() && it->second > 0;
  }

  // Waits until the writes of the file (or of every file, for an empty
  // path) are done, at most `ms` milliseconds (negative: as long as it
  // takes). Whether they are.
  bool wait(const QString& path, int ms) {
    std::unique_lock lock(m_);
    const auto done = [&] {
      if (path.isEmpty()) return queue_.empty() && !busy_;
      const auto it = inFlight_.find(path);
      return it == inFlight_.end() || it->second == 0;
    };
    if (ms < 0) {
      idle_.wait(lock, done);
      return true;
    }
    return idle_.wait_for(lock, std::chrono::milliseconds(ms), done);
  }

  bool idle() {
    std::lock_guard lock(m_);
    return queue_.empty() && !busy_;
  }

private:
  void run() {
    std::unique_lock lock(m_);
    for (;;) {
      wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;
      Job job = std::move(queue_.front());
      queue_.pop_front();
      busy_ = true;
      lock.unlock();
      IniWriteOutcome outcome;
      if (job.before) {
        outcome.aside = job.before();
        if (outcome.aside.isEmpty()) outcome.reason = FileReasonCode(FileReason::TooLarge);
      }
      if (outcome.reason.isEmpty()) outcome.written = writeSnapshot(job.path, *job.snap, &outcome.reason);
      // What was asked for is told on the event loop of the program, posted
      // before the write counts as done: whoever waits for the writes and
      // then turns the event loop hears how they ended.
      if (QCoreApplication* app = QCoreApplication::instance(); app && !job.done.empty())
        QMetaObject::invokeMethod(
            app, [done = std::move(job.done), outcome] { for (const auto& d : done) if (d) d(outcome); },
            Qt::QueuedConnection);
      lock.lock();
      busy_ = false;
      if (outcome.written && latest_[job.path] == job.snap) latest_.erase(job.path);
      if (--inFlight_[job.path] == 0) inFlight_.erase(job.path);
      idle_.notify_all();
    }
  }

  std::mutex m_;
  std::condition_variable wake_, idle_;
  std::deque<Job> queue_;
  bool busy_ = false;
  bool stopping_ = false;
  std::unordered_map<QString, std::shared_ptr<const Snapshot>> latest_;
  std::unordered_map<QString, int> inFlight_;
  std::thread thread_;
};

}  // namespace

struct IniFile::Impl {
  QString path;
  Duplicates dup = Duplicates::FirstWins;
  IniLimits limits;
  bool existed = false;
  ReadProblem problem = ReadProblem::None;  // never overwritten unless None
  bool mixed = false;                       // see IniFile::mixedEncoding()
  std::shared_ptr<const Source> src = std::make_shared<Source>();
  // Lines changed or added since, and the texts of sections read from a
  // large file, UTF-8.
  mutable std::vector<QByteArray> owned;
  // Sections are parsed and indexed on first use, also by the reading calls.
  mutable std::vector<Block> blocks;
  mutable bool indexed = false;
  mutable NameIndex sectionIndex;  // (name hash, block)
  static constexpr qsizetype kScanLimit = 64;

  Bytes raw(const Line& l) const {
    const QByteArray& s = l.own < 0 ? src->text : owned[size_t(l.own)];
    return Bytes(s.constData() + l.start, size_t(l.length));
  }
  Bytes name(const Line& l) const { return parse(raw(l)).name; }
  Bytes value(const Line& l) const { return parse(raw(l)).value; }

  Line makeLine(QByteArray s) {
    Line l;
    l.length = qint32(s.size());
    l.own = qint32(owned.size());
    l.kind = parse(Bytes(s.constData(), size_t(s.size()))).kind;
    owned.push_back(std::move(s));
    return l;
  }

  void useSource(std::shared_ptr<const Source> s) {
    src = std::move(s);
    mixed = src->mixed;
    owned.clear();
    blocks.clear();
    for (qint32 i = 0; i < qint32(src->spans.size()); ++i) {
      Block b;
      b.span = i;
      b.header = src->spans[size_t(i)].header;
      b.hash = src->spans[size_t(i)].hash;
      blocks.push_back(std::move(b));
    }
    indexed = false;
  }

  void useSnapshot(const Snapshot& snap) {
    // What was saved is written in UTF-8, whatever its source held.
    src = snap.src;
    mixed = false;
    owned = snap.owned;
    blocks = snap.blocks;
    indexed = false;
    existed = true;
  }

  // The state as it is now, for a write. Sections as read need no lines:
  // they are written from their spans.
  std::shared_ptr<Snapshot> snapshot(qint64& lines, qint64& sections) const {
    auto snap = std::make_shared<Snapshot>();
    snap->src = src;
    snap->owned = owned;
    snap->blocks.reserve(blocks.size());
    const qint64 eol = src->eol.size();
    lines = 0;
    sections = 0;
    for (const Block& b : blocks) {
      if (b.header) ++sections;
      if (!b.changed && b.span >= 0) {
        Block copy;
        copy.span = b.span;
        copy.header = b.header;
        copy.hash = b.hash;
        snap->blocks.push_back(std::move(copy));
        const Span& s = src->spans[size_t(b.span)];
        snap->bytes += s.uniform ? s.end - s.begin : s.content + s.lines * eol;
        lines += s.lines;
        continue;
      }
      parseBlock(const_cast<Block&>(b));
      for (const Line& l : b.lines) snap->bytes += l.length + eol;
      lines += qint64(b.lines.size());
      Block copy = b;
      copy.keysIndexed = false;
      copy.keyIndex = {};
      snap->blocks.push_back(std::move(copy));
    }
    return snap;
  }

  void load() {
    if (auto held = heldSnapshot(path)) return useSnapshot(*held);
    if (auto pending = Writer::instance().latest(path)) return useSnapshot(*pending);
    const QByteArray name = QFile::encodeName(path);
    FileState state;
    bool regular = false;
    existed = fileState(name, state, &regular);
    if (!existed) return;  // a missing file reads as empty
    // A file that cannot be read (or holds more than the limits) reads as
    // empty too, but save() refuses to replace it: writing back what little
    // we know would destroy everything else it holds. Only a regular file is
    // read: a pipe or a device (a link to /dev/zero, say) would block the
    // program or never end.
    if (!regular) {
      problem = ReadProblem::Unreadable;
      return;
    }
    if (state.size > limits.bytes) {
      problem = ReadProblem::TooLarge;
      return;
    }
    auto file = std::make_shared<FileBacking>();
    file->fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (file->fd < 0 || ::fstat(file->fd, &st) != 0) {
      problem = ReadProblem::Unreadable;
      return;
    }
    file->state = state = stateOf(st);
    if (state.size > limits.bytes) {
      problem = ReadProblem::TooLarge;
      return;
    }
    if (state.size >= kKeepFrom) {
      if (auto s = keptSource(path, state, file->fd)) return useSource(std::move(s));
    }
    if (state.size > kLargeFrom) return loadLarge(std::move(file));
    readWhole(*file, state);
  }

  // Reads the file whole, to its end, which may lie beyond the size it had
  // (it grew since), but never beyond the limit.
  void readWhole(const FileBacking& file, const FileState& state) {
    QByteArray bytes(qsizetype(std::min<qint64>(state.size, limits.bytes)) + 1, Qt::Uninitialized);
    qint64 got = 0;
    for (;;) {
      if (got == bytes.size()) {
        if (got > limits.bytes) {
          problem = ReadProblem::TooLarge;
          return;
        }
        bytes.resize(qsizetype(std::min<qint64>(2 * got, limits.bytes + 1)));
      }
      const ssize_t n = ::read(file.fd, bytes.data() + got, size_t(bytes.size() - got));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        problem = ReadProblem::Unreadable;
        return;
      }
      if (n == 0) break;
      got += n;
    }
    bytes.truncate(qsizetype(got));
    auto s = std::make_shared<Source>();
    s->text = bytes;
    const Decoded decoded = utf8Text(s->text);
    s->mixed = decoded.mixed;
    switch (decoded.encoding) {
      case Encoding::Utf8: break;
      case Encoding::Other:
        if (got <= limits.convertedBytes) break;
        problem = ReadProblem::TooLargeInOtherEncoding;
        return;
      case Encoding::NotText: problem = ReadProblem::NotText; return;
    }
    if (!takeIndex(indexSource(*s, limits)) || !withinSectionLimits(*s)) {
      if (problem == ReadProblem::None) problem = ReadProblem::TooLarge;
      return;
    }
    keepText(path, state, bytes, s);
    useSource(std::move(s));
  }

  // Whether an index is whole; if not, why the file reads as empty.
  bool takeIndex(Scan scan) {
    switch (scan) {
      case Scan::Ok: return true;
      case Scan::TooManySections: problem = ReadProblem::TooManySections; return false;
      case Scan::Unreadable: problem = ReadProblem::Unreadable; return false;
      case Scan::NotUtf8:
      case Scan::TooLarge: problem = ReadProblem::TooLarge; return false;
    }
    return false;
  }

  bool withinSectionLimits(const Source& s) const {
    return std::all_of(s.spans.begin(), s.spans.end(), [&](const Span& sp) {
      return sp.end - sp.begin <= limits.sectionBytes && sp.lines <= limits.sectionLines;
    });
  }

  // A large file: its index, made without holding it; its sections are read
  // from it when they are used. One in another encoding is converted whole,
  // as a small one is, when it is small enough for that.
  void loadLarge(std::shared_ptr<FileBacking> file) {
    auto s = std::make_shared<Source>();
    const Scan scan = scanFile(file->fd, file->state.size, limits, *s);
    if (scan == Scan::NotUtf8) {
      if (file->state.size <= limits.convertedBytes) return readWhole(*file, file->state);
      // Too large to convert: said as such, or as no text when it has no
      // byte-order mark and its start holds a byte 0 (see utf8Text()).
      QByteArray head, tail;
      if (!readEnds(file->fd, file->state.size, head, tail))
        problem = ReadProblem::Unreadable;
      else if (!QStringConverter::encodingForData(head) && head.contains('\0'))
        problem = ReadProblem::NotText;
      else
        problem = ReadProblem::TooLargeInOtherEncoding;
      return;
    }
    if (!takeIndex(scan)) return;
    QByteArray head, tail;
    if (!file->unchanged() || !readEnds(file->fd, file->state.size, head, tail)) {
      problem = ReadProblem::Unreadable;
      return;
    }
    const FileState state = file->state;
    s->file = std::move(file);
    keepSource(path, state, std::move(head), std::move(tail), s);
    useSource(std::move(s));
  }

  // ----- sections

  void parseBlock(Block& b) const {
    if (b.parsed) return;
    b.parsed = true;
    if (b.span < 0) return;
    const Span& s = src->spans[size_t(b.span)];
    // A section of a large file is read now, into a text of its own.
    qint32 own = -1;
    if (src->file) {
      own = qint32(owned.size());
      QByteArray text = src->spanText(s);
      // One that cannot be read (the file changed in place) keeps its header.
      if (text.isEmpty()) text = s.headerLine;
      owned.push_back(std::move(text));
    }
    const QByteArray& text = own < 0 ? src->text : owned.back();
    const qint64 from = own < 0 ? s.begin : 0, to = own < 0 ? s.end : text.size();
    const char* p = text.constData();
    forEachLine(text, from, to, [&](qint64 start, qint64 end, qint64) {
      Line l;
      l.start = qint32(start);
      l.length = qint32(end - start);
      l.own = own;
      l.kind = parse(Bytes(p + start, size_t(end - start))).kind;
      b.lines.push_back(l);
      return true;
    });
  }

  Bytes blockName(const Block& b) const {
    if (!b.header) return {};
    if (b.parsed) return b.lines.empty() ? Bytes() : name(b.lines.front());
    const QByteArray& h = src->spans[size_t(b.span)].headerLine;
    return parse(Bytes(h.constData(), size_t(h.size()))).name;
  }

  void buildIndex() const {
    if (indexed) return;
    sectionIndex.entries.clear();
    for (qint32 i = 0; i < qint32(blocks.size()); ++i)
      if (blocks[size_t(i)].header) sectionIndex.entries.emplace_back(blocks[size_t(i)].hash, i);
    sectionIndex.sort();
    indexed = true;
  }

  // The block of the section that reads find, or -1.
  qint32 findBlock(QStringView section) const {
    buildIndex();
    const auto [b, e] = sectionIndex.range(nameHash(section), 0, qint32(blocks.size()));
    qint32 found = -1;
    for (auto it = b; it != e; ++it) {
      if (!sameName(blockName(blocks[size_t(it->second)]), section)) continue;
      found = it->second;
      if (dup == Duplicates::FirstWins) break;
    }
    return found;
  }

  // The line of the key within the block, or -1.
  qint32 findKeyIn(const Block& b, QStringView key) const {
    parseBlock(const_cast<Block&>(b));
    const qint32 n = qint32(b.lines.size());
    qint32 found = -1;
    if (n > kScanLimit) {
      Block& m = const_cast<Block&>(b);
      if (!m.keysIndexed) {
        m.keyIndex.entries.clear();
        for (qint32 i = 1; i < n; ++i)
          if (m.lines[size_t(i)].kind == Line::Key) m.keyIndex.entries.emplace_back(nameHash(name(m.lines[size_t(i)])), i);
        m.keyIndex.sort();
        m.keysIndexed = true;
      }
      const auto [from, to] = m.keyIndex.range(nameHash(key), 0, n);
      for (auto it = from; it != to; ++it) {
        if (!sameName(name(b.lines[size_t(it->second)]), key)) continue;
        found = it->second;
        if (dup == Duplicates::FirstWins) break;
      }
      return found;
    }
    for (qint32 i = b.header ? 1 : 0; i < n; ++i) {
      const Line& l = b.lines[size_t(i)];
      if (l.kind != Line::Key || !sameName(name(l), key)) continue;
      found = i;
      if (dup == Duplicates::FirstWins) break;
    }
    return found;
  }

  std::pair<qint32, qint32> findKey(const QString& section, const QString& key) const {
    const qint32 b = findBlock(section);
    if (b < 0) return {-1, -1};
    return {b, findKeyIn(blocks[size_t(b)], key)};
  }

  // A block's lines are about to change.
  Block& change(qint32 i) {
    Block& b = blocks[size_t(i)];
    parseBlock(b);
    b.changed = true;
    return b;
  }

  // A line that reads as a header (a key or value written with brackets)
  // starts a section of its own, as it will when the file is read again.
  void splitHeaders(qint32 i) {
    for (;;) {
      Block& b = blocks[size_t(i)];
      const auto it = std::find_if(b.lines.begin() + 1, b.lines.end(), [](const Line& l) { return l.kind == Line::Section; });
      if (it == b.lines.end()) return;
      Block rest;
      rest.header = true;
      rest.hash = nameHash(name(*it));
      rest.parsed = rest.changed = true;
      rest.lines.assign(it, b.lines.end());
      b.lines.erase(it, b.lines.end());
      b.keysIndexed = false;
      blocks.insert(blocks.begin() + i + 1, std::move(rest));
      indexed = false;
      ++i;
    }
  }

  // A new section at the end, after a blank line unless the file ends in one.
  qint32 appendSection(const QString& section) {
    for (qint32 i = qint32(blocks.size()) - 1; i >= 0; --i) {
      parseBlock(blocks[size_t(i)]);
      if (blocks[size_t(i)].lines.empty()) continue;
      if (!isAllBlank(raw(blocks[size_t(i)].lines.back()))) change(i).lines.push_back(makeLine(QByteArray()));
      break;
    }
    Block b;
    b.header = true;
    b.parsed = b.changed = true;
    b.lines.push_back(makeLine(toBytes(u'[' + section + u']')));
    b.hash = nameHash(name(b.lines.front()));
    blocks.push_back(std::move(b));
    indexed = false;
    return qint32(blocks.size()) - 1;
  }

};

IniFile::IniFile(QString path, Duplicates dup, IniLimits limits) : d(std::make_unique<Impl>()) {
  d->path = std::move(path);
  d->dup = dup;
  d->limits = limits;
  d->useSource(std::make_shared<Source>());
  d->load();
}

IniFile::~IniFile() = default;
IniFile::IniFile(IniFile&&) noexcept = default;
IniFile& IniFile::operator=(IniFile&&) noexcept = default;

const QString& IniFile::path() const { return d->path; }
bool IniFile::fileExists() const { return d->existed; }
IniFile::ReadProblem IniFile::readProblem() const { return d->problem; }

QString IniFile::readProblemReason() const {
  switch (d->problem) {
    case ReadProblem::None: return {};
    case ReadProblem::Unreadable: return FileReasonCode(FileReason::Unreadable);
    case ReadProblem::TooLarge: return FileReasonCode(FileReason::TooLarge);
    case ReadProblem::TooManySections: return FileReasonCode(FileReason::TooManySections);
    case ReadProblem::TooLargeInOtherEncoding: return FileReasonCode(FileReason::TooLargeInOtherEncoding);
    case ReadProblem::NotText: return FileReasonCode(FileReason::NotText);
  }
  return {};
}

bool IniFile::mixedEncoding() const { return d->mixed; }

bool IniFile::hasSection(const QString& section) const { return d->findBlock(section) >= 0; }

bool IniFile::hasKey(const QString& section, const QString& key) const {
  return d->findKey(section, key).second >= 0;
}

namespace {
// A value as read: a surrounding pair of quotes stripped.
QString unquoted(Bytes v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  return toQString(v);
}
}  // namespace

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const {
  const auto [b, i] = d->findKey(section, key);
  if (i < 0) return def;
  return unquoted(d->value(d->blocks[size_t(b)].lines[size_t(i)]));
}

int IniFile::readInteger(const QString& section, const QString& key, int def) const {
  if (!hasKey(section, key)) return def;
  const QString v = readString(section, key);
  qsizetype i = 0;
  bool neg = false;
  if (i < v.size() && (v[i] == u'-' || v[i] == u'+')) neg = v[i++] == u'-';
  if (i >= v.size() || v[i] < u'0' || v[i] > u'9') return def;
  // Saturate instead of overflowing; callers range-check what they read.
  long long acc = 0;
  constexpr long long lim = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
  for (; i < v.size() && v[i] >= u'0' && v[i] <= u'9'; ++i) {
    acc = acc * 10 + (v[i].unicode() - u'0');
    if (acc > lim) acc = lim;
  }
  if (neg) return static_cast<int>(-acc);
  return static_cast<int>(acc > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : acc);
}

QStringList IniFile::sections() const {
  QStringList out;
  std::unordered_set<QString> seen;  // case-folded
  for (const Block& b : d->blocks)
    if (b.header) {
      QString name = toQString(d->blockName(b));
      if (seen.insert(name.toCaseFolded()).second) out.append(std::move(name));
    }
  return out;
}

QStringList IniFile::keys(const QString& section) const {
  QStringList out;
  const qint32 bi = d->findBlock(section);
  if (bi < 0) return out;
  const Block& b = d->blocks[size_t(bi)];
  d->parseBlock(const_cast<Block&>(b));
  std::unordered_set<QString> seen;  // case-folded
  for (size_t i = 1; i < b.lines.size(); ++i) {
    const Line& l = b.lines[i];
    if (l.kind != Line::Key) continue;
    QString name = toQString(d->name(l));
    if (seen.insert(name.toCaseFolded()).second) out.append(std::move(name));
  }
  return out;
}

std::vector<std::pair<QString, QString>> IniFile::entries(const QString& section) const {
  std::vector<std::pair<QString, QString>> out;
  const qint32 bi = d->findBlock(section);
  if (bi < 0) return out;
  const Block& b = d->blocks[size_t(bi)];
  d->parseBlock(const_cast<Block&>(b));
  std::unordered_map<QString, std::size_t> at;  // case-folded name -> entry
  for (size_t i = 1; i < b.lines.size(); ++i) {
    const Line& l = b.lines[i];
    if (l.kind != Line::Key) continue;
    const Parsed p = parse(d->raw(l));
    QString name = toQString(p.name);
    const auto [it, first] = at.emplace(name.toCaseFolded(), out.size());
    if (first)
      out.emplace_back(std::move(name), unquoted(p.value));
    else if (d->dup == Duplicates::LastWins)
      out[it->second].second = unquoted(p.value);
  }
  return out;
}

void IniFile::writeSection(const QString& section, const std::vector<std::pair<QString, QString>>& entries) {
  eraseSection(section);
  if (entries.empty()) return;
  const qint32 bi = d->appendSection(section);
  Block& b = d->blocks[size_t(bi)];
  // A key written twice keeps its first place and takes the later value.
  std::unordered_map<QString, std::size_t> at;  // case-folded key -> line
  for (const auto& [key, value] : entries) {
    const auto [it, first] = at.emplace(key.toCaseFolded(), b.lines.size());
    if (first) {
      b.lines.push_back(d->makeLine(toBytes(key + u'=' + stored(value))));
    } else {
      const Bytes name = d->name(b.lines[it->second]);
      b.lines[it->second] = d->makeLine(QByteArray(name.data(), qsizetype(name.size())) + '=' + toBytes(stored(value)));
    }
  }
  d->splitHeaders(bi);
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value) {
  auto [bi, k] = d->findKey(section, key);
  if (k >= 0) {
    // Keep the key's spelling as it stands in the file. The line keeps its
    // place and its name, so the block's key index stays valid.
    Block& b = d->change(bi);
    const Bytes name = d->name(b.lines[size_t(k)]);
    b.lines[size_t(k)] = d->makeLine(QByteArray(name.data(), qsizetype(name.size())) + '=' + toBytes(stored(value)));
    if (b.lines[size_t(k)].kind != Line::Key) {
      b.keysIndexed = false;
      d->splitHeaders(bi);
    }
    return;
  }
  const QByteArray text = toBytes(key + u'=' + stored(value));
  if (bi < 0) bi = d->appendSection(section);
  // Append after the section's last non-blank line (blank lines that
  // separate it from the next section stay where they are).
  Block& b = d->change(bi);
  qint32 at = qint32(b.lines.size());
  while (at > 1 && isAllBlank(d->raw(b.lines[size_t(at - 1)]))) --at;
  const Line l = d->makeLine(text);
  b.lines.insert(b.lines.begin() + at, l);
  // A worksheet writes a key at a time into the section it has just
  // emptied: the index is kept, not rebuilt for every key.
  if (l.kind != Line::Key) {
    b.keysIndexed = false;
    d->splitHeaders(bi);
    return;
  }
  if (!b.keysIndexed) return;
  for (auto& [hash, line] : b.keyIndex.entries)
    if (line >= at) ++line;
  const std::pair<quint64, qint32> entry{nameHash(d->name(l)), at};
  b.keyIndex.entries.insert(std::lower_bound(b.keyIndex.entries.begin(), b.keyIndex.entries.end(), entry), entry);
}

void IniFile::eraseKey(const QString& section, const QString& key) {
  // Every occurrence in every section of that name: erasing must not bring
  // an older duplicate to light.
  for (qint32 i = 0; i < qint32(d->blocks.size()); ++i) {
    const Block& b = d->blocks[size_t(i)];
    if (!b.header || !sameName(d->blockName(b), section)) continue;
    d->parseBlock(const_cast<Block&>(b));
    const auto isKey = [&](const Line& l) { return l.kind == Line::Key && sameName(d->name(l), key); };
    if (std::none_of(b.lines.begin() + 1, b.lines.end(), isKey)) continue;
    Block& m = d->change(i);
    m.lines.erase(std::remove_if(m.lines.begin() + 1, m.lines.end(), isKey), m.lines.end());
    m.keysIndexed = false;
  }
}

void IniFile::eraseSection(const QString& section) {
  const auto before = d->blocks.size();
  std::erase_if(d->blocks, [&](const Block& b) { return b.header && sameName(d->blockName(b), section); });
  if (d->blocks.size() != before) d->indexed = false;
}

namespace {

// Writes a snapshot on the calling thread: a small one from memory (what
// was written is then what the next reading finds), a large one piece by
// piece (its index is kept for the next reading).
bool writeNow(const QString& path, const Snapshot& snap, std::shared_ptr<const Source>* written, QString* error) {
  if (snap.bytes > kLargeFrom) return writeSnapshot(path, snap, error);
  auto out = std::make_shared<Source>();
  QByteArray text;
  text.reserve(qsizetype(snap.bytes));
  if (!produceText(snap, [&](std::string_view piece) { text.append(piece.data(), qsizetype(piece.size())); return true; }, *out)) {
    if (error) *error = FileReasonCode(FileReason::Unreadable);
    return false;
  }
  if (!WriteFileAtomic(path, text, error)) return false;
  out->text = text;
  FileState state;
  if (fileState(QFile::encodeName(path), state))
    keepText(path, state, text, out);
  else
    forgetSource(path);
  if (written) *written = std::move(out);
  return true;
}

}  // namespace

bool IniFile::save(QString* error) { return save(error, {}, {}, false); }

bool IniFile::saveInBackground(QString* error, IniWriteDone done, std::function<QString()> before) {
  return save(error, std::move(done), std::move(before), true);
}

bool IniFile::save(QString* error, IniWriteDone done, std::function<QString()> before, bool background) {
  if (d->problem != ReadProblem::None) {
    if (error) *error = readProblemReason();
    return false;
  }
  qint64 lines = 0, sections = 0;
  std::shared_ptr<Snapshot> snap = d->snapshot(lines, sections);
  // Never a file that reading would refuse: the old one stays instead.
  if (snap->bytes > d->limits.bytes || lines > d->limits.lines || sections > d->limits.sections) {
    if (error) *error = FileReasonCode(FileReason::WouldBeTooLarge);
    return false;
  }
  d->existed = true;
  if (t_held) {
    auto it = std::find_if(t_held->begin(), t_held->end(), [&](const Held& h) { return h.path == d->path; });
    if (it == t_held->end()) it = t_held->insert(t_held->end(), Held{d->path, nullptr, {}, {}});
    it->snap = std::move(snap);
    if (done) it->done.push_back(std::move(done));
    if (before) it->before = std::move(before);
    return true;
  }
  Writer& writer = Writer::instance();
  if (background && QCoreApplication::instance() && (before || snap->bytes > kLargeFrom || writer.pending(d->path))) {
    std::vector<IniWriteDone> told;
    if (done) told.push_back(std::move(done));
    writer.enqueue({d->path, std::move(snap), std::move(told), std::move(before)});
    return true;
  }
  // A later write waits for the earlier one.
  writer.wait(d->path, -1);
  IniWriteOutcome outcome;
  if (before) {
    outcome.aside = before();
    if (outcome.aside.isEmpty()) {
      if (error) *error = FileReasonCode(FileReason::WouldBeTooLarge);
      return false;
    }
  }
  std::shared_ptr<const Source> written;
  if (!writeNow(d->path, *snap, &written, error)) return false;
  // What was written is what the next reading finds.
  if (written) d->useSource(std::move(written));
  if (done && !outcome.aside.isEmpty()) {
    outcome.written = true;
    done(outcome);
  }
  return true;
}

void IniFile::keepChangedOnly() {
  std::erase_if(d->blocks, [](const Block& b) { return !b.changed && b.span >= 0; });
  d->indexed = false;
}

void IniFile::keepSections(const std::function<bool(const QString& name)>& keep) {
  std::unordered_set<QString> kept;  // case-folded
  std::erase_if(d->blocks, [&](const Block& b) {
    if (!b.header) return true;
    const QString name = toQString(d->blockName(b));
    return !keep(name) || !kept.insert(name.toCaseFolded()).second;
  });
  d->indexed = false;
}

IniWriteBatch::IniWriteBatch() {
  if (t_held) return;
  t_held = new std::vector<Held>;
  owner_ = true;
}

IniWriteBatch::~IniWriteBatch() {
  if (!owner_) return;
  commit();
  delete t_held;
  t_held = nullptr;
}

std::vector<IniWriteBatch::Failure> IniWriteBatch::commit() {
  std::vector<Failure> failed;
  if (!owner_) return failed;
  std::vector<Held> held;
  held.swap(*t_held);
  Writer& writer = Writer::instance();
  for (Held& h : held) {
    // A large file whose saves take their outcome later (or one whose earlier
    // write is not done) is written on the writer thread; a small one at once.
    const bool large = h.snap->bytes > kLargeFrom || writer.pending(h.path) || h.before;
    if (!h.done.empty() && large && QCoreApplication::instance()) {
      writer.enqueue({h.path, std::move(h.snap), std::move(h.done), std::move(h.before)});
      continue;
    }
    writer.wait(h.path, -1);
    QString reason;
    IniWriteOutcome outcome;
    if (h.before) {
      outcome.aside = h.before();
      if (outcome.aside.isEmpty()) reason = FileReasonCode(FileReason::WouldBeTooLarge);
    }
    outcome.written = reason.isEmpty() && writeNow(h.path, *h.snap, nullptr, &reason);
    outcome.reason = reason;
    if (!outcome.written) failed.push_back({h.path, reason});
    // Written at once, a file tells only that it was moved aside.
    if (!outcome.aside.isEmpty())
      for (const auto& d : h.done)
        if (d) d(outcome);
  }
  return failed;
}

bool IniWritesPending() { return !Writer::instance().idle(); }

bool WaitForIniWrites(int ms) { return Writer::instance().wait(QString(), ms); }

QString IniFile::decode(const QByteArray& bytes) {
  QString text;
  const auto enc = QStringConverter::encodingForData(bytes);
  if (enc && *enc != QStringConverter::Utf8) {
    QStringDecoder dec(*enc);  // drops the BOM
    text = dec.decode(bytes);
  } else {
    // Line by line, as a file is read (utf8Text()), with or without its mark.
    qsizetype marks = 0;
    while (Bytes(bytes.constData() + marks, size_t(bytes.size() - marks)).substr(0, 3) == kBom) marks += 3;
    if (isValidUtf8(bytes.constData() + marks, bytes.size() - marks))
      return QString::fromUtf8(bytes.constData() + marks, bytes.size() - marks);
    QByteArray utf8;
    linesAsUtf8(bytes.constData() + marks, bytes.size() - marks, utf8);
    return QString::fromUtf8(utf8);
  }
  // Every further byte-order mark at the start is dropped too: one that
  // stayed would hide the first section, and the next save would bring that
  // section back to shadow what was saved.
  qsizetype marks = 0;
  while (marks < text.size() && text[marks].unicode() == 0xFEFF) ++marks;
  if (marks) text.remove(0, marks);
  return text;
}

void ForgetKeptIniFiles() {
  std::lock_guard lock(g_keptMutex);
  kept().clear();
}

bool iniWriteString(const QString& path, const QString& section, const QString& key, const QString& value,
                    QString* error, IniLimits limits) {
  IniFile ini(path, IniFile::Duplicates::FirstWins, limits);
  ini.writeString(section, key, value);
  return ini.save(error);
}

bool iniEraseSection(const QString& path, const QString& section, QString* error, IniLimits limits) {
  IniFile ini(path, IniFile::Duplicates::FirstWins, limits);
  ini.eraseSection(section);
  return ini.save(error);
}

}  // namespace zw
