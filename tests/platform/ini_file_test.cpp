#include "platform/ini/IniFile.h"
#include "platform/files/WriteFile.h"
#include "tests/common/WaitFor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <climits>
#include <cstring>
#include <functional>
#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>
#include <chrono>
#include <thread>

using zw::IniFile;

namespace {

QByteArray readBytes(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

class IniFileTest : public ::testing::Test {
protected:
  QTemporaryDir dir;
  QString file(const QString& name = "t.ini") const { return dir.filePath(name); }

  // An existing file that could not be read reads as empty, and a save
  // reports a failure instead of replacing it.
  static void expectReadsEmptyAndIsNeverReplaced(const QString& path) {
    IniFile ini(path);
    EXPECT_TRUE(ini.fileExists());
    EXPECT_TRUE(ini.sections().isEmpty());
    ini.writeString("acc", "d", "10.12.2026");
    QString error;
    EXPECT_FALSE(ini.save(&error));
    EXPECT_FALSE(error.isEmpty());
  }
};

// A settings-like file with the awkward cases side by side.
const char* const kSample =
    "stray=before any section\r\n"
    "; a comment = not a key\r\n"
    "[Options]\r\n"
    "  Language =  2  \r\n"
    "quoted=\"  keep inner blanks  \"\r\n"
    "single='x'\r\n"
    "unbalanced=\"abc\r\n"
    "lonequote=\"\r\n"
    "f(x,y)=x^2+y,1\r\n"
    "LineColor=5, 19 ,13\r\n"
    "empty=\r\n"
    "a line without equals sign\r\n"
    "dup=first\r\n"
    "DUP=second\r\n"
    "eq=a=b\r\n"
    "\r\n"
    "[ other ]\r\n"
    "k=1\r\n"
    "[OPTIONS]\r\n"
    "later=hidden by the first section\r\n";

TEST_F(IniFileTest, ReadsWithProfileSemantics) {
  writeBytes(file(), kSample);
  IniFile ini(file());
  struct Case { const char* section; const char* key; const char* expected; };
  const Case cases[] = {
      {"options", "LANGUAGE", "2"},             // names compare without case, values trimmed
      {"Options", "quoted", "  keep inner blanks  "},
      {"Options", "single", "x"},
      {"Options", "unbalanced", "\"abc"},       // only a matching pair is stripped
      {"Options", "lonequote", "\""},
      {"Options", "f(x,y)", "x^2+y,1"},         // key taken literally up to the first "="
      {"Options", "linecolor", "5, 19 ,13"},
      {"Options", "empty", ""},
      {"Options", "dup", "first"},              // first key wins
      {"Options", "eq", "a=b"},
      {"Other", "k", "1"},                      // blanks inside the brackets trimmed
      {"Options", "later", "<missing>"},        // first section wins as a whole
      {"Options", "stray", "<missing>"},
      {"Options", "; a comment", "<missing>"},
      {"Options", "a line without equals sign", "<missing>"},
      {"nosuch", "k", "<missing>"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ini.readString(c.section, c.key, "<missing>").toStdString(), c.expected)
        << c.section << "/" << c.key;
  EXPECT_TRUE(ini.hasKey("options", "empty"));
  EXPECT_FALSE(ini.hasKey("options", "missing"));
  EXPECT_TRUE(ini.hasSection("OTHER"));
  EXPECT_EQ(ini.sections(), (QStringList{"Options", "other"}));
  EXPECT_EQ(ini.keys("options"), (QStringList{"Language", "quoted", "single", "unbalanced", "lonequote", "f(x,y)", "LineColor", "empty", "dup", "eq"}));
}

TEST_F(IniFileTest, LastWinsModeFindsTheLaterSectionAndKey) {
  writeBytes(file(), "[P]\nold=1\nk=a\n[p]\nk=b\nK=c\n");
  IniFile ini(file(), IniFile::Duplicates::LastWins);
  EXPECT_EQ(ini.readString("P", "k"), "c");
  EXPECT_FALSE(ini.hasKey("P", "old"));  // sections are not merged
}

TEST_F(IniFileTest, ReadIntegerTakesLeadingDigitsElseDefault) {
  writeBytes(file(), "[s]\na=12\nb= -7 \nc=12abc\nd=abc\ne=\nf=+5\ng=99999999999\nh=-99999999999\ni=\"42\"\nj=- 3\n");
  IniFile ini(file());
  const std::pair<const char*, int> cases[] = {{"a", 12},      {"b", -7},     {"c", 12},
                                               {"d", 99},      {"e", 99},     {"f", 5},
                                               {"g", INT_MAX}, {"h", INT_MIN}, {"i", 42},
                                               {"j", 99},      {"missing", 99}};
  for (const auto& [key, expected] : cases) EXPECT_EQ(ini.readInteger("s", key, 99), expected) << key;
}

TEST_F(IniFileTest, MissingFileReadsEmptyAndSaveCreatesIt) {
  IniFile ini(file("new.ini"));
  EXPECT_FALSE(ini.fileExists());
  EXPECT_TRUE(ini.sections().isEmpty());
  EXPECT_EQ(ini.readString("a", "b", "def"), "def");
  ini.writeString("acc", "d", "10.12.2026");
  ASSERT_TRUE(ini.save());
  EXPECT_EQ(readBytes(file("new.ini")), QByteArray("[acc]\r\nd=10.12.2026\r\n"));
  EXPECT_EQ(IniFile(file("new.ini")).readString("ACC", "D"), "10.12.2026");
}

TEST_F(IniFileTest, WriteChangesOnlyWhatIsWrittenAndKeepsEverythingElse) {
  writeBytes(file(),
             "; header comment\n"
             "[one]\n"
             "Alpha = 1 ; not a comment in values\n"
             "junk line\n"
             "beta=2\n"
             "\n"
             "[two]\n"
             "x=\"q\"\n");
  IniFile ini(file());
  ini.writeString("ONE", "alpha", "10");       // replaced in place, key spelling kept
  ini.writeString("one", "gamma", "f(x,y)=3"); // appended to its section, before the blank line
  ini.writeString("three", "f(x,y)", "1,2,3"); // new section at the end
  ini.writeString("two", "y", "line1\nline2"); // a line break cannot inject lines
  ASSERT_TRUE(ini.save());
  EXPECT_EQ(readBytes(file()), QByteArray("; header comment\n"
                                          "[one]\n"
                                          "Alpha=10\n"
                                          "junk line\n"
                                          "beta=2\n"
                                          "gamma=f(x,y)=3\n"
                                          "\n"
                                          "[two]\n"
                                          "x=\"q\"\n"
                                          "y=line1 line2\n"
                                          "\n"
                                          "[three]\n"
                                          "f(x,y)=1,2,3\n"));
  IniFile again(file());
  EXPECT_EQ(again.readString("three", "F(X,Y)"), "1,2,3");
  EXPECT_EQ(again.readString("one", "gamma"), "f(x,y)=3");
}

TEST_F(IniFileTest, EraseSectionRemovesEveryCopyAndKeepsTheRest) {
  writeBytes(file(), "[ggt]\na=1\n; its comment\n[keep]\nb=2\n[GGT]\na=old\n");
  IniFile ini(file());
  ini.eraseSection("Ggt");
  EXPECT_FALSE(ini.hasSection("ggt"));  // the older duplicate must not come to light
  ini.eraseKey("keep", "B");
  ASSERT_TRUE(ini.save());
  EXPECT_EQ(readBytes(file()), QByteArray("[keep]\n"));

  writeBytes(file("m.dat"), "[a]\nx=1\n[b]\ny=2\n");
  ASSERT_TRUE(zw::iniEraseSection(file("m.dat"), "A"));
  EXPECT_EQ(readBytes(file("m.dat")), QByteArray("[b]\ny=2\n"));
  ASSERT_TRUE(zw::iniWriteString(file("m.dat"), "b", "z", "3"));
  EXPECT_EQ(readBytes(file("m.dat")), QByteArray("[b]\ny=2\nz=3\n"));
}

TEST_F(IniFileTest, WholeSectionsReadAndWriteAsKeyByKey) {
  // entries(): keys() with readString() of each, in both duplicate modes.
  writeBytes(file(), kSample);
  for (const auto dup : {IniFile::Duplicates::FirstWins, IniFile::Duplicates::LastWins}) {
    IniFile ini(file(), dup);
    for (const char* section : {"options", "Other", "nosuch"}) {
      std::vector<std::pair<QString, QString>> expected;
      for (const QString& key : ini.keys(section)) expected.emplace_back(key, ini.readString(section, key));
      EXPECT_EQ(ini.entries(section), expected) << section;
    }
  }
  // writeSection(): the bytes of eraseSection() and one writeString() a key,
  // with the section's old copies gone, a key written twice and a line break.
  const QByteArray before = "; top\n[keep]\na=1\n[Stat]\nz0=old\n\n[other]\nb=2\n[STAT]\nz9=older";
  const std::vector<std::pair<QString, QString>> entries = {
      {"kb", "1"}, {"z0", "1 2"}, {"z1", ""}, {"Z0", "3;4"}, {"z2", "5\n6"}};
  writeBytes(file("a.dat"), before);
  writeBytes(file("b.dat"), before);
  IniFile byKey(file("a.dat")), whole(file("b.dat"));
  byKey.eraseSection("stat");
  for (const auto& [key, value] : entries) byKey.writeString("stat", key, value);
  whole.writeSection("stat", entries);
  ASSERT_TRUE(byKey.save());
  ASSERT_TRUE(whole.save());
  EXPECT_EQ(readBytes(file("b.dat")), readBytes(file("a.dat")));
  EXPECT_EQ(IniFile(file("b.dat")).readString("stat", "z0"), "3;4");
  // Thousands of keys, as a long list of values is stored.
  std::vector<std::pair<QString, QString>> many;
  for (int i = 0; i < 20000; ++i) many.emplace_back(QStringLiteral("z%1").arg(i), QString::number(i * 7));
  whole.writeSection("stat", many);
  ASSERT_TRUE(whole.save());
  EXPECT_EQ(IniFile(file("b.dat")).entries("STAT"), many);
  EXPECT_EQ(IniFile(file("b.dat")).readString("keep", "a"), "1");
}

TEST_F(IniFileTest, DecodesByBomElseUtf8ElseWindows1252) {
  const QString expected = QString::fromUtf8("Größe 5 € ä");
  const QByteArray utf8 = "[s]\nk=" + expected.toUtf8() + "\n";
  auto utf16 = [](const QString& s, bool le) {
    QByteArray out = le ? QByteArray("\xFF\xFE", 2) : QByteArray("\xFE\xFF", 2);
    for (QChar c : s) {
      const char lo = char(c.unicode() & 0xFF), hi = char(c.unicode() >> 8);
      out.append(le ? lo : hi).append(le ? hi : lo);
    }
    return out;
  };
  const QString text = "[s]\r\nk=" + expected + "\r\n";
  const std::pair<const char*, QByteArray> cases[] = {
      {"utf-8", utf8},
      {"utf-8 bom", "\xEF\xBB\xBF" + utf8},
      {"utf-16le bom", utf16(text, true)},
      {"utf-16be bom", utf16(text, false)},
      {"windows-1252", QByteArray("[s]\nk=Gr\xF6\xDF" "e 5 \x80 \xE4\n")},
  };
  for (const auto& [name, bytes] : cases) {
    writeBytes(file(), bytes);
    IniFile ini(file());
    EXPECT_EQ(ini.readString("s", "k"), expected) << name;
    // Whatever came in, the file goes out as UTF-8 with the same content.
    ini.writeString("s", "n", "1");
    ASSERT_TRUE(ini.save()) << name;
    const QByteArray saved = readBytes(file());
    EXPECT_TRUE(saved.contains(expected.toUtf8())) << name;
    EXPECT_EQ(IniFile(file()).readString("s", "k"), expected) << name;
  }
}

// A file in UTF-8 into which another program wrote one line in Windows-1252
// (a stray byte in a key, a value, a section name, a comment, its own
// section, the first or the last line; with a mark, with CR LF or LF line
// ends; small, or large enough to be scanned first): that line alone reads
// as Windows-1252, every other line as the UTF-8 it is, and the file says
// so. Written back, every valid line keeps its bytes and the stray line is
// UTF-8 too. A file without any sign of UTF-8 is one in Windows-1252 and
// says nothing.
TEST_F(IniFileTest, ALineNotInUtf8ReadsAsWindows1252AndLeavesTheOthersAsTheyAre) {
  struct Stray {
    QByteArray line;                 // the line as the other program wrote it
    QString asRead;                  // the line as it reads
    QString section, key, expected;  // what a key of it reads as (no key: nothing to read)
  };
  const Stray key{"Gr\xF6\xDF" "e=5", QString::fromUtf8("Größe=5"), "ggt", QString::fromUtf8("Größe"), "5"};
  const Stray value{"b=caf\xE9 \x80", QString::fromUtf8("b=café €"), "ggt", "b", QString::fromUtf8("café €")};
  const Stray otherSection{"[fremd]\nText=\x93Zitat\x94", QString::fromUtf8("[fremd]\nText=“Zitat”"), "fremd", "Text", QString::fromUtf8("“Zitat”")};
  const Stray comment{"; von Hand ge\xE4ndert \xB0", QString::fromUtf8("; von Hand geändert °"), {}, {}, {}};
  const Stray unknown{"ohne Gleichheitszeichen \xB7", QString::fromUtf8("ohne Gleichheitszeichen ·"), {}, {}, {}};
  const Stray sectionName{"[Fl\xE4" "che]\nx=1", QString::fromUtf8("[Fläche]\nx=1"), QString::fromUtf8("Fläche"), "x", "1"};
  const QByteArray large(3 * zw::MaxIniFileSize / 2, ';');  // one comment line: the file is scanned first
  struct Row {
    const char* name;
    Stray stray;
    int at;  // the line the stray one goes before (-1: last, without a line end)
    QByteArray eol;
    bool mark = false;
    QByteArray padding = {};
  };
  const Row rows[] = {
      {"a key", key, 2, "\r\n"},
      {"a value", value, 3, "\r\n"},
      {"a section name", sectionName, 3, "\r\n"},
      {"a comment", comment, 5, "\n"},
      {"an unknown line", unknown, 3, "\r\n"},
      {"another program's section", otherSection, 7, "\r\n"},
      {"the first line", comment, 0, "\r\n"},
      {"the last line", {"z=\xBD", QString::fromUtf8("z=½"), "andere", "z", QString::fromUtf8("½")}, -1, "\r\n"},
      {"a file with its mark", value, 3, "\r\n", true},
      {"LF lines", otherSection, 7, "\n"},
      {"a large file", value, 3, "\r\n", false, large},
  };
  const std::vector<QByteArray> valid = {
      "; Zahlwerk \xE2\x80\x93 Eingaben", "[ggt]", "a=sin(x)\xC2\xB7\xE2\x88\x9A" "2+2", "[gr\xC3\xBCn]",
      "Farbe=gr\xC3\xBCn", "[andere]", "Name=M\xC3\xBCller"};
  const zw::IniLimits limits{64 << 20, 1 << 20};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::vector<QByteArray> lines = valid;
    if (!r.padding.isEmpty()) lines.insert(lines.begin() + 1, r.padding);
    const QByteArray stray = QByteArray(r.stray.line).replace("\n", r.eol);
    QByteArray bytes = r.mark ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (int(i) == r.at) bytes += stray + r.eol;
      bytes += lines[i] + r.eol;
    }
    if (r.at == int(lines.size())) bytes += stray + r.eol;
    if (r.at < 0) bytes += stray;
    writeBytes(file(), bytes);
    zw::ForgetKeptIniFiles();
    IniFile ini(file(), IniFile::Duplicates::FirstWins, limits);
    ASSERT_EQ(ini.readProblem(), IniFile::ReadProblem::None);
    EXPECT_TRUE(ini.mixedEncoding());
    EXPECT_EQ(ini.readString("ggt", "a"), QString::fromUtf8("sin(x)·√2+2"));
    EXPECT_EQ(ini.readString(QString::fromUtf8("grün"), "Farbe"), QString::fromUtf8("grün"));
    EXPECT_EQ(ini.readString("andere", "Name"), QString::fromUtf8("Müller"));
    if (!r.stray.key.isEmpty()) {
      EXPECT_EQ(ini.readString(r.stray.section, r.stray.key), r.stray.expected);
    }
    EXPECT_EQ(ini.sections().size(), r.stray.line.startsWith('[') ? 4 : 3);

    ini.writeString("ggt", "n", "1");
    QString error;
    ASSERT_TRUE(ini.save(&error)) << error.toStdString();
    zw::WaitForIniWrites(-1);
    const QByteArray saved = readBytes(file());
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(saved);
    EXPECT_FALSE(utf8.hasError());
    const QList<QByteArray> out = QByteArray(saved).replace("\r\n", "\n").split('\n');
    for (const QByteArray& line : lines) EXPECT_TRUE(out.contains(line)) << line.left(60).toStdString();
    // The stray line in UTF-8: what it was read as.
    for (const QString& line : r.stray.asRead.split(u'\n')) EXPECT_TRUE(out.contains(line.toUtf8())) << line.toStdString();
    zw::ForgetKeptIniFiles();
    const IniFile back(file(), IniFile::Duplicates::FirstWins, limits);
    EXPECT_FALSE(back.mixedEncoding());
    EXPECT_EQ(back.readString("ggt", "a"), QString::fromUtf8("sin(x)·√2+2"));
    EXPECT_EQ(back.readString("ggt", "n"), "1");
    if (!r.stray.key.isEmpty()) {
      EXPECT_EQ(back.readString(r.stray.section, r.stray.key), r.stray.expected);
    }
  }

  // Without a sign of UTF-8, lines in Windows-1252 are the file's own.
  for (const QByteArray& bytes : {QByteArray("[s]\r\nk=Gr\xF6\xDF" "e\r\n"), QByteArray("[s]\nk=ASCII\nl=\xE4\n")}) {
    writeBytes(file(), bytes);
    const IniFile ini(file());
    EXPECT_FALSE(ini.mixedEncoding());
    EXPECT_FALSE(ini.readString("s", "k").isEmpty());
  }
}

// Every leading byte-order mark is dropped, whatever the encoding: one that
// stayed would hide the first section, and a save would bring that section
// back to shadow the values just written.
TEST_F(IniFileTest, EveryLeadingByteOrderMarkIsDropped) {
  const QByteArray bom8("\xEF\xBB\xBF");
  const QByteArray body("[ggt]\r\na=12\r\nb=18\r\n");
  const std::pair<const char*, QByteArray> cases[] = {
      {"two utf-8 marks", bom8 + bom8 + body},
      {"three utf-8 marks", bom8 + bom8 + bom8 + body},
      {"utf-16le, two marks", QByteArray("\xFF\xFE\xFF\xFE", 4) + [&] {
         QByteArray out;
         for (char c : body) out.append(c).append('\0');
         return out;
       }()},
  };
  for (const auto& [name, bytes] : cases) {
    writeBytes(file(), bytes);
    {
      IniFile ini(file());
      EXPECT_EQ(ini.sections(), QStringList{"ggt"}) << name;
      EXPECT_EQ(ini.readString("ggt", "a"), "12") << name;
      ini.writeString("ggt", "a", "30");
      ini.writeString("ggt", "b", "40");
      ASSERT_TRUE(ini.save()) << name;
    }
    const QByteArray saved = readBytes(file());
    EXPECT_FALSE(saved.contains(bom8)) << name;
    EXPECT_EQ(saved.count("[ggt]"), 1) << name;
    IniFile back(file());
    EXPECT_EQ(back.readString("ggt", "a"), "30") << name;
    EXPECT_EQ(back.readString("ggt", "b"), "40") << name;
  }
}

// Around section names and keys U+FEFF is white space; inside values it is kept.
TEST_F(IniFileTest, ByteOrderMarksAroundNamesCountAsWhiteSpace) {
  writeBytes(file(), QString::fromUtf16(u"[s]\r\n\uFEFF[\uFEFF t \uFEFF]\uFEFF\r\n\uFEFFk \uFEFF= v\uFEFF\r\n")
                         .toUtf8());
  IniFile ini(file());
  EXPECT_EQ(ini.sections(), (QStringList{"s", "t"}));
  EXPECT_EQ(ini.keys("t"), QStringList{"k"});
  EXPECT_EQ(ini.readString("t", "K"), QString::fromUtf16(u"v\uFEFF"));
}

// Many sections and keys (sections long enough for the key index): duplicates
// and case behave as in a small file, in both duplicate modes.
TEST_F(IniFileTest, LargeFileLooksUpLikeASmallOne) {
  QByteArray text;
  for (int s = 0; s < 300; ++s) {
    text += "[Sec" + QByteArray::number(s) + "]\n";
    for (int k = 0; k < 70; ++k) text += "key" + QByteArray::number(k) + "=" + QByteArray::number(s * 100 + k) + "\n";
  }
  text += "[SEC7]\nkey1=later\nnew=only here\n[short]\nKEY1=s\nkey1=t\n";
  writeBytes(file(), text);
  IniFile first(file());
  IniFile last(file(), IniFile::Duplicates::LastWins);
  EXPECT_EQ(first.readString("sec7", "KEY1"), "701");
  EXPECT_EQ(last.readString("sec7", "KEY1"), "later");
  EXPECT_FALSE(first.hasKey("sec7", "new"));
  EXPECT_EQ(last.readString("sec7", "new"), "only here");
  EXPECT_EQ(first.readString("Sec299", "key69"), "29969");
  EXPECT_EQ(first.readString("SHORT", "key1"), "s");
  EXPECT_EQ(last.readString("SHORT", "key1"), "t");
  EXPECT_EQ(first.sections().size(), 301);
  EXPECT_EQ(first.keys("sec123").size(), 70);
  // Lookups after changes that move lines.
  first.eraseSection("Sec0");
  first.writeString("Sec5", "extra", "x");
  EXPECT_EQ(first.readString("sec5", "extra"), "x");
  EXPECT_EQ(first.readString("sec6", "key0"), "600");
  EXPECT_FALSE(first.hasSection("sec0"));
}

// Keys written one by one into a long section that other sections follow, as
// a worksheet of a thousand points is saved, are found at once and after a
// save, as are the keys and sections behind them.
TEST_F(IniFileTest, KeysAddedOneByOneAreFoundAmongMany) {
  writeBytes(file(), "[a]\nx0=old\n\n[b]\ny=1\n[a]\nx0=dup\n");
  IniFile ini(file());
  for (int k = 1; k < 2000; ++k) {
    ini.writeString("a", QStringLiteral("x%1").arg(k), QString::number(k));
    if (k % 97 == 0) {
      ASSERT_EQ(ini.readString("a", QStringLiteral("x%1").arg(k / 2)), QString::number(k / 2)) << k;
      ASSERT_EQ(ini.readString("b", "y"), "1") << k;
      ini.writeString("a", QStringLiteral("x%1").arg(k / 3 + 1), QStringLiteral("again"));
    }
  }
  ini.writeString("a", "last", "z");
  ASSERT_TRUE(ini.save());
  const IniFile reread(file());
  for (const IniFile* f : {static_cast<const IniFile*>(&ini), &reread}) {
    EXPECT_EQ(f->readString("a", "x0"), "old");
    EXPECT_EQ(f->readString("a", "x1999"), "1999");
    EXPECT_EQ(f->readString("a", "x33"), "again");
    EXPECT_EQ(f->readString("a", "x34"), "34");
    EXPECT_EQ(f->readString("a", "last"), "z");
    EXPECT_EQ(f->readString("b", "y"), "1");
  }
}

TEST_F(IniFileTest, AcceptsEveryLineEndingAndKeepsTheFilesOwn) {
  writeBytes(file(), "[s]\ra=1\rb=2\r");
  IniFile ini(file());
  EXPECT_EQ(ini.readString("s", "b"), "2");
  ini.writeString("s", "c", "3");
  ASSERT_TRUE(ini.save());
  EXPECT_EQ(readBytes(file()), QByteArray("[s]\ra=1\rb=2\rc=3\r"));

  writeBytes(file(), "[s]\r\na=1");  // no line end after the last line
  IniFile crlf(file());
  EXPECT_EQ(crlf.readString("s", "a"), "1");
  crlf.writeString("s", "b", "2");
  ASSERT_TRUE(crlf.save());
  EXPECT_EQ(readBytes(file()), QByteArray("[s]\r\na=1\r\nb=2\r\n"));
}

TEST_F(IniFileTest, FailedWriteIsReportedAndLeavesTheOldFileIntact) {
  const QByteArray old = "[keep]\nvalue=precious\n";
  writeBytes(file(), old);
  IniFile ini(file());
  ini.writeString("keep", "big", QString(200000, u'x'));

  // Let the disk run "full": writes beyond 4 KiB fail with EFBIG.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit tiny = saved;
  tiny.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
  QString error;
  const bool ok = ini.save(&error);
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(ok);
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(readBytes(file()), old);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"t.ini"});  // no temporary left

  // A folder that does not exist is reported too.
  IniFile nowhere(dir.filePath("no/such/folder/x.ini"));
  nowhere.writeString("a", "b", "c");
  EXPECT_FALSE(nowhere.save(&error));
  EXPECT_FALSE(zw::iniWriteString(dir.filePath("no/x.ini"), "a", "b", "c"));
}

TEST_F(IniFileTest, FileThatCannotBeReadIsNeverReplaced) {
  // Far larger than any settings or worksheet file: refused when reading,
  // so a save must not replace it with the little that was written.
  {
    QFile huge(file());
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    ASSERT_TRUE(huge.resize(65LL * 1024 * 1024));
  }
  expectReadsEmptyAndIsNeverReplaced(file());
  EXPECT_EQ(QFileInfo(file()).size(), 65LL * 1024 * 1024);
}

// The largest file read is zw::MaxIniFileSize bytes: one of that size reads,
// one byte more reads as empty and is never replaced.
TEST_F(IniFileTest, TheSizeLimitLiesWhereItIsSaid) {
  const QByteArray head = "[acc]\r\nd=1\r\n";
  QByteArray bytes = head + "; " + QByteArray(zw::MaxIniFileSize - head.size() - 4, 'x') + "\r\n";
  ASSERT_EQ(bytes.size(), zw::MaxIniFileSize);
  writeBytes(file(), bytes);
  EXPECT_EQ(IniFile(file()).readString("acc", "d"), QStringLiteral("1"));
  writeBytes(file(), bytes + "x");
  expectReadsEmptyAndIsNeverReplaced(file());
  EXPECT_EQ(QFileInfo(file()).size(), zw::MaxIniFileSize + 1);
}

// A pipe (or a device) under a settings or worksheet name is neither read,
// which could block for ever, nor replaced by a regular file.
TEST_F(IniFileTest, SomethingOtherThanARegularFileIsNeitherReadNorReplaced) {
  const QString fifo = file("fifo.ini");
  const QByteArray name = QFile::encodeName(fifo);
  ASSERT_EQ(mkfifo(name.constData(), 0600), 0);
  // Should a read wait on the pipe, a writer that comes and goes ends the wait.
  std::thread unblock([&name] {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
  });
  expectReadsEmptyAndIsNeverReplaced(fifo);
  unblock.join();
  EXPECT_FALSE(QFileInfo(fifo).isFile());  // still the pipe
}

// Every value reads back as it was written: one that reading would change
// (blanks at an end, which reading trims; quotes around it, which reading
// strips) goes inside double quotes. Every other value is written as it
// stands, so files of before read as they did.
TEST_F(IniFileTest, EveryValueReadsBackAsWritten) {
  const struct {
    QString value;
    QByteArray line;  // as written
  } cases[] = {
      {"plain", "k=plain"},
      {"", "k="},
      {"   ", "k=\"   \""},
      {" 5", "k=\" 5\""},
      {"5\t", "k=\"5\t\""},
      {"\"quoted\"", "k=\"\"quoted\"\""},
      {"'x'", "k=\"'x'\""},
      {"\"", "k=\""},
      {"''", "k=\"''\""},
      {"a \"b\" c", "k=a \"b\" c"},
      {"\"open", "k=\"open"},
      {QString::fromUtf16(u"\u20AC 1 "), "k=\"\xE2\x82\xAC 1 \""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value.toStdString());
    {
      IniFile ini(file());
      ini.writeString("s", "k", c.value);
      EXPECT_EQ(ini.readString("s", "k"), c.value);
      ASSERT_TRUE(ini.save());
    }
    EXPECT_EQ(readBytes(file()), "[s]\r\n" + c.line + "\r\n");
    EXPECT_EQ(IniFile(file()).readString("s", "k"), c.value);
    IniFile whole(file());
    whole.writeSection("t", {{"k", c.value}});
    EXPECT_EQ(whole.entries("t").front().second, c.value);
    QFile::remove(file());
  }
  // Written by others: blanks around a value are trimmed, quotes stripped.
  writeBytes(file(), "[s]\r\na=  x  \r\nb=\"  y \"\r\nc='z'\r\n");
  const IniFile old(file());
  EXPECT_EQ(old.readString("s", "a"), "x");
  EXPECT_EQ(old.readString("s", "b"), "  y ");
  EXPECT_EQ(old.readString("s", "c"), "z");
}

// The limits a caller gives hold for bytes and for lines alike: a file at
// them reads, one beyond reads as empty and is never replaced, and a save
// that would write beyond them writes nothing, so that no file the
// program writes is one it refuses to read.
TEST_F(IniFileTest, TheCallersLimitsHoldForReadingAndWriting) {
  const zw::IniLimits limits{64, 4};
  const QByteArray fits = "[a]\r\nk=1\r\n[b]\r\nv=" + QByteArray(64 - 19, 'x') + "\r\n";
  ASSERT_EQ(fits.size(), 64);
  writeBytes(file(), fits);
  EXPECT_EQ(IniFile(file(), IniFile::Duplicates::FirstWins, limits).readString("a", "k"), "1");
  writeBytes(file(), fits + "\r\n");  // a byte and a line more
  {
    IniFile ini(file(), IniFile::Duplicates::FirstWins, limits);
    EXPECT_EQ(ini.readProblem(), IniFile::ReadProblem::TooLarge);
    EXPECT_FALSE(ini.hasSection("a"));
    ini.writeString("a", "k", "2");
    QString error;
    EXPECT_FALSE(ini.save(&error));
    EXPECT_EQ(error, zw::FileReasonCode(zw::FileReason::TooLarge));
    EXPECT_EQ(ini.readProblemReason(), error);
  }
  writeBytes(file(), "[a]\nb\nc\nd\ne\n");  // 5 lines in 14 bytes
  EXPECT_EQ(IniFile(file(), IniFile::Duplicates::FirstWins, limits).readProblem(), IniFile::ReadProblem::TooLarge);
  EXPECT_EQ(readBytes(file()), "[a]\nb\nc\nd\ne\n");

  writeBytes(file(), fits);
  IniFile ini(file(), IniFile::Duplicates::FirstWins, limits);
  ini.writeString("c", "k", "1");
  QString error;
  EXPECT_FALSE(ini.save(&error));
  // Not "too large to read": the file read is not, the text saved would be.
  EXPECT_EQ(error, zw::FileReasonCode(zw::FileReason::WouldBeTooLarge));
  EXPECT_EQ(readBytes(file()), fits);
  ini.eraseSection("b");
  EXPECT_TRUE(ini.save());
  EXPECT_EQ(readBytes(file()), "[a]\r\nk=1\r\n[c]\r\nk=1\r\n");
}

// A large file read or written is kept, so that the windows that open it one
// after another read only their sections; any change to the file on disk
// is found, and then it is read anew.
TEST_F(IniFileTest, ALargeFileKeptBetweenReadsIsReadAnewWhenItChanged) {
  const zw::IniLimits limits{64 << 20, 1 << 20};
  auto open = [&] { return IniFile(file(), IniFile::Duplicates::FirstWins, limits); };
  QByteArray text;
  for (int s = 0; text.size() < (3 << 20); ++s) {
    text += "[s" + QByteArray::number(s) + "]\r\n";
    for (int k = 0; k < 20; ++k) text += "k" + QByteArray::number(k) + "=" + QByteArray(400, char('a' + k)) + "\r\n";
  }
  writeBytes(file(), text);
  EXPECT_EQ(open().readString("s3", "k2"), QString(400, u'c'));
  {
    IniFile ini = open();
    ini.writeString("s3", "k2", "new");
    ASSERT_TRUE(ini.save());
  }
  EXPECT_EQ(open().readString("s3", "k2"), "new");
  EXPECT_EQ(open().readString("s4", "k2"), QString(400, u'c'));

  // Changed in place, at the same size: its end and its times differ.
  QByteArray changed = readBytes(file());
  changed.replace(changed.size() - 5, 3, "xyz");
  {
    QFile f(file());
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(0));
    f.write(changed);
  }
  const IniFile reread = open();
  const QStringList last = reread.keys(reread.sections().back());
  EXPECT_TRUE(reread.readString(reread.sections().back(), last.back()).endsWith("xyz"));
  // Replaced by another file.
  writeBytes(dir.filePath("other.ini"), text);
  ASSERT_TRUE(QFile::remove(file()));
  ASSERT_TRUE(QFile::rename(dir.filePath("other.ini"), file()));
  EXPECT_EQ(open().readString("s3", "k2"), QString(400, u'c'));
}

// A section that is written changes only itself: the sections around it
// are written back byte for byte as they were read, whatever their line
// ends, and a file with mixed line ends takes its first throughout, as
// before.
TEST_F(IniFileTest, OnlyTheSectionsChangedAreWrittenAnew) {
  writeBytes(file(), "; head\r\n[a]\r\nx = 1 \r\n\r\n[b]\r\ny=2\r\n[c]\r\nz=3\r\n");
  IniFile ini(file());
  ini.writeString("b", "y", "20");
  ini.writeString("b", "w", " ");
  ASSERT_TRUE(ini.save());
  EXPECT_EQ(readBytes(file()), "; head\r\n[a]\r\nx = 1 \r\n\r\n[b]\r\ny=20\r\nw=\" \"\r\n[c]\r\nz=3\r\n");
  writeBytes(file(), "[a]\nx=1\r\n[b]\ny=2");
  IniFile mixed(file());
  mixed.writeString("b", "z", "3");
  ASSERT_TRUE(mixed.save());
  EXPECT_EQ(readBytes(file()), "[a]\nx=1\n[b]\ny=2\nz=3\n");
}

// While a batch lives, saves are held back and read back by every IniFile
// opened meanwhile; the batch writes each file once, and names the files it
// could not write, each left as it was.
TEST_F(IniFileTest, ABatchWritesEachFileOnceWhenItEnds) {
  writeBytes(file(), "[a]\r\nk=1\r\n");
  {
    zw::IniWriteBatch batch;
    for (int i = 0; i < 3; ++i) {
      IniFile ini(file());
      ini.writeString(QStringLiteral("s%1").arg(i), "k", QString::number(i));
      ASSERT_TRUE(ini.save());
    }
    EXPECT_EQ(readBytes(file()), "[a]\r\nk=1\r\n");
    EXPECT_EQ(IniFile(file()).readString("s1", "k"), "1");
    zw::IniWriteBatch inner;  // leaves the writing to the first
    EXPECT_TRUE(inner.commit().empty());
    EXPECT_EQ(readBytes(file()), "[a]\r\nk=1\r\n");
    EXPECT_TRUE(batch.commit().empty());
    EXPECT_EQ(readBytes(file()), "[a]\r\nk=1\r\n\r\n[s0]\r\nk=0\r\n\r\n[s1]\r\nk=1\r\n\r\n[s2]\r\nk=2\r\n");
  }
  const QString nowhere = dir.filePath("no/such/x.ini");
  std::vector<zw::IniWriteBatch::Failure> failed;
  {
    zw::IniWriteBatch batch;
    IniFile ini(nowhere);
    ini.writeString("a", "b", "c");
    EXPECT_TRUE(ini.save());
    IniFile other(file());
    other.writeString("a", "k", "2");
    EXPECT_TRUE(other.save());
    failed = batch.commit();
  }
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0].path, nowhere);
  EXPECT_FALSE(failed[0].reason.isEmpty());
  EXPECT_EQ(IniFile(file()).readString("a", "k"), "2");
}

// A file above 2 MB is not read whole: its sections are found in one pass
// through a small buffer and read when they are used, and a write copies
// the others from it. It reads and writes as the same text in a small file
// does, whatever its line ends and marks.
TEST_F(IniFileTest, ALargeFileReadsAndWritesAsTheSameTextInASmallOne) {
  struct Case {
    const char* name;
    QByteArray head, eol, tail;
  };
  const Case cases[] = {
      {"CR LF", "; note\r\n[a]\r\nk = 1 \r\n[b]\r\nk=\"2\"\r\n", "\r\n", "[c]\r\nk=3\r\n"},
      {"LF", "[a]\nk=1\n[b]\nk=2\n", "\n", "[c]\nk=3"},
      {"CR", "[a]\rk=1\r[b]\rk=2\r", "\r", "[c]\rk=3\r"},
      {"mixed", "[a]\r\nk=1\n[b]\rk=2\r\n", "\r\n", "[c]\nk=3\r"},
      {"marks and blanks", "\xEF\xBB\xBF\xEF\xBB\xBF  [a] \xEF\xBB\xBF\r\n k = \xC3\xA4\xE2\x82\xAC \r\n\t[B]\r\nk=2\r\n", "\r\n",
       "[c]\r\n\xEF\xBB\xBFk=3"},
  };
  const zw::IniLimits limits{64 << 20, 1 << 20};
  const auto open = [&](const QString& name) { return IniFile(file(name), IniFile::Duplicates::FirstWins, limits); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto pad = [&](int lines) {
      QByteArray out = "[pad]" + c.eol;
      for (int i = 0; i < lines; ++i) out += "z" + QByteArray::number(i) + "=" + QByteArray(90, char('a' + i % 26)) + c.eol;
      return out;
    };
    const QByteArray small = c.head + pad(3) + c.tail, large = c.head + pad(30000) + c.tail;
    ASSERT_GT(large.size(), zw::MaxIniFileSize);
    writeBytes(file("small.ini"), small);
    writeBytes(file("large.ini"), large);
    zw::ForgetKeptIniFiles();
    for (int round = 0; round < 2; ++round) {  // read from the disk, then kept
      const IniFile s = open("small.ini"), l = open("large.ini");
      EXPECT_EQ(l.readProblem(), IniFile::ReadProblem::None);
      EXPECT_EQ(l.sections(), s.sections());
      for (const QString& section : s.sections()) {
        if (section == "pad") continue;
        EXPECT_EQ(l.entries(section), s.entries(section)) << section.toStdString();
      }
      EXPECT_EQ(l.readString("pad", "z29999"), QString(90, QChar(u'a' + 29999 % 26)));
    }
    for (const QString& name : {QStringLiteral("small.ini"), QStringLiteral("large.ini")}) {
      IniFile ini = open(name);
      ini.writeString("b", "k", "20");
      ini.writeString("d", "new", "4");
      ini.eraseSection("a");
      ASSERT_TRUE(ini.save());
    }
    // The padding, unchanged, is copied as it stands: the rest is alike.
    EXPECT_EQ(readBytes(file("large.ini")), readBytes(file("small.ini")).replace(pad(3), pad(30000)));
    zw::ForgetKeptIniFiles();
    EXPECT_EQ(open("large.ini").entries("b"), open("small.ini").entries("b"));
  }
}

// A file's bytes, the limits it is read with, and how it reads: the problem
// and its reason (the reason counts only where it does not read).
struct FileCase {
  const char* name;
  QByteArray bytes;
  zw::IniLimits limits;
  IniFile::ReadProblem problem;
  zw::FileReason reason;
};

// A file in another encoding than UTF-8 reads at any size up to what is
// converted, read whole as a small one or first scanned as a large one: by
// its mark, else as Windows-1252; it is written back as UTF-8 with every
// section. Beyond what is converted it reads as empty and is never
// replaced, and so does one that holds no text (a byte 0 where it is not
// UTF-8); a UTF-8 file that holds a byte 0 is text all the same.
TEST_F(IniFileTest, AFileNotInUtf8ReadsUpToWhatIsConvertedAndOneWithoutTextIsRefused) {
  QByteArray body;
  for (int s = 0; body.size() <= 3 * zw::MaxIniFileSize / 2; ++s)
    body += "[s" + QByteArray::number(s) + "]\r\nk=" + QByteArray(1000, 'v') + "\r\n";
  const QByteArray cp1252 = "[z]\r\nk=Gr\xF6\xDF" "e \x80\r\n";
  const QString expected = QString::fromUtf8("Größe €");
  const auto utf16 = [](const QByteArray& utf8) {
    const QString text = QString::fromUtf8(utf8);
    return QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  };
  std::mt19937 rng(74);
  QByteArray junk(3 * 1024 * 1024 + 17, Qt::Uninitialized);
  for (char& c : junk) c = char(rng() % 256);
  junk[100] = '\0';
  const zw::IniLimits large{64 << 20, 1 << 20};
  zw::IniLimits converted = large;
  converted.convertedBytes = 2 * zw::MaxIniFileSize;
  converted.sections = 1 << 20;
  const zw::IniLimits small{4096, 100, 4096, 100, 8, 64};
  using Case = FileCase;
  const auto none = IniFile::ReadProblem::None;
  const auto reasonless = zw::FileReason::Unreadable;
  const Case cases[] = {
      {"Windows-1252, large, at the very end", body + cp1252, large, none, reasonless},
      {"Windows-1252, large, at the start", cp1252 + body, large, none, reasonless},
      {"Windows-1252, small", cp1252 + "[s0]\r\nk=" + QByteArray(1000, 'v') + "\r\n", large, none, reasonless},
      {"UTF-16 with its mark, large", utf16(cp1252.left(5) + "k=" + expected.toUtf8() + "\r\n" + body), large, none,
       reasonless},
      {"UTF-8 holding a byte 0", body + "[z]\r\nk=" + expected.toUtf8() + "\r\nnul=a" + QByteArray(1, '\0') + "b\r\n",
       large, none, reasonless},
      {"Windows-1252, large, beyond what is converted", body + body + cp1252, converted,
       IniFile::ReadProblem::TooLargeInOtherEncoding, zw::FileReason::TooLargeInOtherEncoding},
      {"Windows-1252, small, beyond what is converted", cp1252 + QByteArray(100, ';') + "\r\n", small,
       IniFile::ReadProblem::TooLargeInOtherEncoding, zw::FileReason::TooLargeInOtherEncoding},
      {"junk, large", junk, large, IniFile::ReadProblem::NotText, zw::FileReason::NotText},
      {"junk, large, beyond what is converted", junk + junk, converted, IniFile::ReadProblem::NotText,
       zw::FileReason::NotText},
      {"junk, small", junk.left(3000), small, IniFile::ReadProblem::NotText, zw::FileReason::NotText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeBytes(file(), c.bytes);
    zw::ForgetKeptIniFiles();
    IniFile ini(file(), IniFile::Duplicates::FirstWins, c.limits);
    EXPECT_EQ(ini.readProblem(), c.problem);
    QString error;
    if (c.problem != none) {
      EXPECT_TRUE(ini.sections().isEmpty());
      EXPECT_EQ(ini.readProblemReason(), zw::FileReasonCode(c.reason));
      ini.writeString("s0", "k", "x");
      EXPECT_FALSE(ini.save(&error));
      EXPECT_EQ(error, zw::FileReasonCode(c.reason));
      EXPECT_EQ(readBytes(file()), c.bytes);
      continue;
    }
    EXPECT_EQ(ini.readString("z", "k"), expected);
    const QStringList sections = ini.sections();
    const auto s0 = ini.entries("s0");
    ini.writeString("s1", "k", "written");
    ASSERT_TRUE(ini.save(&error)) << error.toStdString();
    zw::WaitForIniWrites(-1);
    zw::ForgetKeptIniFiles();
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString saved = utf8.decode(readBytes(file()));
    EXPECT_FALSE(utf8.hasError());
    const IniFile back(file(), IniFile::Duplicates::FirstWins, c.limits);
    EXPECT_EQ(back.readProblem(), none);
    EXPECT_EQ(back.sections(), sections.contains("s1") ? sections : sections + QStringList{"s1"});
    EXPECT_EQ(back.readString("z", "k"), expected);
    EXPECT_EQ(back.entries("s0"), s0);
    EXPECT_EQ(back.readString("s1", "k"), "written");
  }
}

// A section beyond its own limits, or one section more than a file may
// hold, is refused as any file beyond a limit is, small or large: it reads
// as empty, with its reason, and is never replaced. A file at the limit of
// sections reads, and a save that would carry it past writes nothing.
TEST_F(IniFileTest, ASectionBeyondItsLimitsOrASectionTooManyIsRefused) {
  QByteArray body;
  for (int s = 0; body.size() <= zw::MaxIniFileSize; ++s)
    body += "[s" + QByteArray::number(s) + "]\r\nk=" + QByteArray(1000, 'v') + "\r\n";
  const qint64 bodySections = body.count("\r\n[") + 1;
  zw::IniLimits sections{64 << 20, 1 << 20, 4096, 100};
  sections.sections = bodySections + 8;
  zw::IniLimits few{4096, 100};
  few.sections = 3;
  using Case = FileCase;
  QByteArray eight, nine;
  for (int s = 0; s < 8; ++s) eight += "[t" + QByteArray::number(s) + "]\r\n";
  nine = eight + "[t8]\r\nk=1\r\n";
  const Case cases[] = {
      {"a section of more bytes than its limit", body + "[z]\r\nk=" + QByteArray(5000, 'w') + "\r\n", sections,
       IniFile::ReadProblem::TooLarge, zw::FileReason::TooLarge},
      {"a section of more lines than its limit", body + "[z]\r\n" + QByteArray(200, '\n'), sections,
       IniFile::ReadProblem::TooLarge, zw::FileReason::TooLarge},
      {"a large file of one section too many", body + nine, sections, IniFile::ReadProblem::TooManySections,
       zw::FileReason::TooManySections},
      {"a small file of one section too many", "[a]\n[b]\n[c]\n[d]\n", few, IniFile::ReadProblem::TooManySections,
       zw::FileReason::TooManySections},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeBytes(file(), c.bytes);
    IniFile ini(file(), IniFile::Duplicates::FirstWins, c.limits);
    EXPECT_EQ(ini.readProblem(), c.problem);
    EXPECT_TRUE(ini.sections().isEmpty());
    EXPECT_EQ(ini.readProblemReason(), zw::FileReasonCode(c.reason));
    ini.writeString("s0", "k", "x");
    EXPECT_FALSE(ini.save());
    EXPECT_EQ(readBytes(file()), c.bytes);
  }
  for (const auto& [text, limits] : {std::pair{body + eight, sections}, std::pair{QByteArray("[a]\n[b]\n[c]\n"), few}}) {
    writeBytes(file(), text);
    zw::ForgetKeptIniFiles();
    IniFile ini(file(), IniFile::Duplicates::FirstWins, limits);
    EXPECT_EQ(ini.readProblem(), IniFile::ReadProblem::None);
    EXPECT_EQ(ini.sections().size(), limits.sections);
    ini.writeString("one more", "k", "1");
    QString error;
    EXPECT_FALSE(ini.save(&error));
    EXPECT_EQ(error, zw::FileReasonCode(zw::FileReason::WouldBeTooLarge));
    EXPECT_EQ(readBytes(file()), text);
    ini.eraseSection("one more");
    ini.writeString(ini.sections().front(), "k", "2");
    EXPECT_TRUE(ini.save(&error)) << error.toStdString();
    zw::WaitForIniWrites(-1);
  }
}

// What a memory file set aside carries over is chosen by the names of its
// sections alone: the first section of each name kept, in the file's order,
// whether it was written since it was read or not.
TEST_F(IniFileTest, KeepSectionsKeepsTheFirstOfEachNameKeptInTheFilesOrder) {
  const QByteArray text = "; before any section\r\n[later]\r\nx=1\r\n[ggt]\r\na=1\r\n[Other]\r\n[GGT]\r\na=shadowed\r\n"
                          "[proz]\r\nb=2\r\n[zw]\r\n";
  const auto known = [](const QString& name) { return name.compare("ggt", Qt::CaseInsensitive) == 0 || name == "proz"; };
  for (const char* written : {"", "ggt", "proz", "later", "zw"}) {
    SCOPED_TRACE(written);
    writeBytes(file(), text);
    IniFile ini(file());
    if (*written) ini.writeString(QString::fromLatin1(written), "w", "1");
    ini.keepSections(known);
    ASSERT_TRUE(ini.save());
    const IniFile back(file());
    EXPECT_EQ(back.sections(), (QStringList{"ggt", "proz"}));
    EXPECT_EQ(back.readString("ggt", "a"), "1");
    EXPECT_EQ(back.readString("proz", "b"), "2");
    EXPECT_FALSE(readBytes(file()).contains("shadowed"));
    EXPECT_FALSE(readBytes(file()).contains("before any section"));
  }
}

// saveInBackground() hands a large file to the writer thread: the saves
// are written in their order, every IniFile opened meanwhile reads what was
// saved, a failure is told with its reason and leaves the old file as it
// was while later reads (and saves) still hold what failed, and a step
// before the write (moving the old file aside) runs after the earlier writes.
TEST_F(IniFileTest, ALargeFileIsWrittenInTheBackgroundInTheOrderOfItsSaves) {
  QByteArray body;
  for (int s = 0; body.size() <= 3 * zw::MaxIniFileSize / 2; ++s)
    body += "[s" + QByteArray::number(s) + "]\r\nk=" + QByteArray(1000, 'v') + "\r\n";
  writeBytes(file(), body);
  const zw::IniLimits limits{64 << 20, 1 << 20};
  const auto open = [&](const QString& name = "t.ini") { return IniFile(file(name), IniFile::Duplicates::FirstWins, limits); };
  std::vector<zw::IniWriteOutcome> told;
  const auto save = [&](const QString& section, const QString& value, std::function<QString()> before = {}) {
    IniFile ini = open();
    if (before) ini.keepChangedOnly();
    ini.writeString(section, "k", value);
    QString error;
    EXPECT_TRUE(ini.saveInBackground(&error, [&](const zw::IniWriteOutcome& o) { told.push_back(o); }, before));
  };
  const auto toldAll = [&](std::size_t n) { return zw::WaitFor([&] { return told.size() >= n && !zw::IniWritesPending(); }); };
  save("s1", "1");
  EXPECT_EQ(open().readString("s1", "k"), "1");
  save("s2", "2");
  ASSERT_TRUE(toldAll(2));
  EXPECT_TRUE(told[0].written && told[1].written);
  zw::ForgetKeptIniFiles();
  EXPECT_EQ(open().readString("s1", "k"), "1");
  EXPECT_EQ(open().readString("s2", "k"), "2");

  const QByteArray before = readBytes(file());
  ASSERT_TRUE(QFile::setPermissions(file(), QFileDevice::ReadOwner));
  save("s3", "3");
  ASSERT_TRUE(toldAll(3));
  EXPECT_FALSE(told[2].written);
  EXPECT_EQ(told[2].reason, QString::fromLocal8Bit(std::strerror(EACCES)));
  EXPECT_EQ(readBytes(file()), before);
  EXPECT_EQ(open().readString("s3", "k"), "3");
  ASSERT_TRUE(QFile::setPermissions(file(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
  save("s4", "4");
  ASSERT_TRUE(toldAll(4));
  EXPECT_TRUE(told[3].written);
  zw::ForgetKeptIniFiles();
  EXPECT_EQ(open().readString("s3", "k"), "3");
  EXPECT_EQ(open().readString("s4", "k"), "4");

  const QByteArray old = readBytes(file());
  save("s5", "5");
  save("fresh", "6", [&] { return QFile::rename(file(), file("aside.ini")) ? file("aside.ini") : QString(); });
  ASSERT_TRUE(toldAll(6));
  EXPECT_EQ(told[5].aside, file("aside.ini"));
  EXPECT_TRUE(told[5].written);
  // The earlier write happened before the file was moved aside.
  EXPECT_EQ(open("aside.ini").readString("s5", "k"), "5");
  EXPECT_NE(readBytes(file("aside.ini")), old);
  zw::ForgetKeptIniFiles();
  // The new file holds what was saved since the file was last read: s5, fresh.
  EXPECT_EQ(open().sections(), (QStringList{"s5", "fresh"}));
}

TEST_F(IniFileTest, MalformedBytesNeverCrash) {
  std::mt19937 rng(12345);
  const char alphabet[] = "[]=;\"'\r\n \t\0\xFF\xFE\xEF\xBB\xBFxyz\x80\xC3";
  for (int round = 0; round < 300; ++round) {
    QByteArray bytes;
    const int len = int(rng() % 200);
    for (int i = 0; i < len; ++i) bytes.append(alphabet[rng() % (sizeof alphabet - 1)]);
    writeBytes(file(), bytes);
    IniFile ini(file());
    for (const QString& s : ini.sections())
      for (const QString& k : ini.keys(s)) {
        (void)ini.readString(s, k);
        (void)ini.readInteger(s, k, 0);
      }
    ini.writeString("x", "y", "z");
    ini.eraseSection("]");
    if (round % 30 != 0) continue;  // saving is durable, hence slow: a sample suffices
    // Bytes that hold no text are never replaced; any other are written.
    if (ini.readProblem() == IniFile::ReadProblem::NotText) {
      EXPECT_FALSE(ini.save());
      EXPECT_EQ(readBytes(file()), bytes);
      continue;
    }
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(IniFile(file()).readString("x", "y"), "z") << bytes.toHex().toStdString();
  }
}

}  // namespace
