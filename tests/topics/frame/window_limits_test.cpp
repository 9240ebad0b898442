// What a window takes in at most, so that no input it accepts holds it for
// long: its grids share one text budget on every road in (a worksheet here;
// the paste, the import and typing in the shell's tests), what a worksheet
// brings beyond it is cut and said once, and a worksheet or memory file
// larger than any the program writes is refused, saying so, with the inputs
// and the file as they were.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QClipboard>
#include <QLineEdit>
#include <QStringDecoder>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>
#include <random>

#include "kernel/CalcFailure.h"
#include "platform/files/WriteFile.h"
#include "platform/ini/IniFile.h"
#include "shell/State.h"
#include "shell/WorksheetFiles.h"
#include "shell/gridexchange/GridExchange.h"
#include "shell/kit/GridCellStore.h"
#include "shell/kit/Grids.h"
#include "shell/texts/Texts.h"
#include "tests/common/WaitFor.h"
#include "tests/topics/TopicTestBase.h"
#include "topics/frame/TopicWindow.h"

namespace zw {
namespace {

// A window with a field, two stored grids and a grid of its own that it does
// not store.
class GridsTopic : public TopicWindow {
public:
  explicit GridsTopic(QWidget* owner = nullptr) : TopicWindow(owner, "TFProz") {
    edit = new QLineEdit(inputArea());
    fields().addField("a", edit, u'p', QStringLiteral("1"));
    for (int i = 0; i < 2; ++i) {
      grids[i] = new StringGrid(inputArea());
      grids[i]->setColCount(4);
      grids[i]->setRowCount(4);
      const QString letter = QStringLiteral("ab")[i];
      fields().addGrid(grids[i], [letter](int col, int row) { return letter + QStringLiteral("%1%2").arg(row).arg(col); });
    }
    own = new StringGrid(inputArea());
    own->setColCount(3);
    own->setRowCount(3);
    initTopic();
    setAttribute(Qt::WA_DeleteOnClose, false);
  }
  QLineEdit* edit = nullptr;
  StringGrid* grids[2] = {};
  StringGrid* own = nullptr;
};

// A window of another section ("ggt") with one field.
class GgtTopic : public TopicWindow {
public:
  explicit GgtTopic(QWidget* owner = nullptr) : TopicWindow(owner, "TFggT") {
    edit = new QLineEdit(inputArea());
    fields().addField("a", edit, u'p', QStringLiteral("1"));
    initTopic();
    setAttribute(Qt::WA_DeleteOnClose, false);
  }
  QLineEdit* edit = nullptr;
};

class WindowLimitsTest : public TopicTestBase {
protected:
  void SetUp() override {
    TopicTestBase::SetUp();
    shellState().MemoryOption = false;
    resetInputsNotKeptNotice();
  }
  void TearDown() override {
    resetInputsNotKeptNotice();
    TopicTestBase::TearDown();
  }
  QString write(const QString& name, const QByteArray& bytes) {
    const QString path = file(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
    return path;
  }
  // A worksheet of the window's section with these keys.
  QString sheet(const QString& name, const std::vector<std::pair<QString, QString>>& keys) {
    QByteArray text = "[proz]\r\n";
    for (const auto& [k, v] : keys) text += (k + u'=' + v + QStringLiteral("\r\n")).toUtf8();
    return write(name, text);
  }
};

TEST_F(WindowLimitsTest, TheGridsOfAWindowShareOneBudgetOnEveryLoad) {
  GridsTopic w;
  w.show();
  const auto budget = w.grids[0]->textBudget();
  ASSERT_TRUE(budget);
  EXPECT_EQ(w.grids[1]->textBudget(), budget);
  EXPECT_EQ(w.own->textBudget(), budget);

  // A worksheet with a term of the longest length in every stored cell: the
  // cells keep, in reading order, what the budget holds, and that is said
  // once.
  const QString longest = QStringLiteral("0+").repeated(MaxCellLength / 2) + u'1';
  std::vector<std::pair<QString, QString>> keys;
  for (const QString& letter : {QStringLiteral("a"), QStringLiteral("b")})
    for (int r = 1; r <= 3; ++r)
      for (int c = 1; c <= 3; ++c) keys.emplace_back(letter + QStringLiteral("%1%2").arg(r).arg(c), longest);
  deliverCommand(&w, WM_LOADWORKSHEET, sheet(QStringLiteral("all.dat"), keys));
  EXPECT_EQ(w.grids[0]->Cells(1, 1), longest);
  // The first cell leaves the next what the budget has beyond it.
  EXPECT_EQ(w.grids[0]->Cells(2, 1), longest.left(FreeCellLength + MaxGridTermLength - (MaxCellLength - FreeCellLength)));
  EXPECT_EQ(w.grids[1]->Cells(3, 3), longest.left(FreeCellLength));
  qsizetype beyond = 0;
  for (StringGrid* g : {w.grids[0], w.grids[1], w.own})
    for (int r = 1; r < g->RowCount(); ++r)
      for (int c = 1; c < g->ColCount(); ++c) beyond += std::max<qsizetype>(0, g->Cells(c, r).size() - FreeCellLength);
  EXPECT_EQ(beyond, MaxGridTermLength);
  EXPECT_EQ(budget->used(), MaxGridTermLength);
  EXPECT_TRUE(errors_.empty());
  EXPECT_EQ(infos_.size(), 1u);

  // What the grids held takes no room from what a worksheet brings: a long
  // term in the last cell loads whole after one in the first.
  keys = {{QStringLiteral("b33"), longest}};
  deliverCommand(&w, WM_LOADWORKSHEET, sheet(QStringLiteral("last.dat"), keys));
  EXPECT_EQ(w.grids[1]->Cells(3, 3), longest);
  EXPECT_EQ(w.grids[0]->Cells(1, 1), QString());
}

// A file of `size` bytes that begins with `head`; the rest reads as blank
// sections of a mebibyte, as large as a window's may be (the file system
// keeps it sparse, so even the limit's size costs no disk).
QString sparseFile(const QString& path, const QByteArray& head, qint64 size) {
  QFile f(path);
  f.open(QIODevice::WriteOnly | QIODevice::Truncate);
  f.write(head);
  for (qint64 at = 1 << 20; at + 64 < size; at += 1 << 20) {
    f.seek(at);
    f.write("\r\n[blank" + QByteArray::number(at >> 20) + "]\r\n");
  }
  f.resize(size);
  return path;
}

QByteArray headOf(const QString& path, qint64 n) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.read(n) : QByteArray();
}

QByteArray digest(const QString& path) {
  QFile f(path);
  QCryptographicHash hash(QCryptographicHash::Sha256);
  return f.open(QIODevice::ReadOnly) && hash.addData(&f) ? hash.result() : QByteArray();
}

// A file of `size` bytes of these parts in order; an empty part stands for
// blank sections of a mebibyte (sparse, as in sparseFile()) that fill what
// the others leave.
void fillToSize(const QString& path, const std::vector<QByteArray>& parts, qint64 size) {
  qint64 others = 0;
  for (const QByteArray& p : parts) others += p.size();
  QFile f(path);
  f.open(QIODevice::WriteOnly | QIODevice::Truncate);
  for (const QByteArray& p : parts) {
    if (!p.isEmpty()) {
      f.write(p);
      continue;
    }
    const qint64 fill = size - others, n = std::max<qint64>(1, fill >> 20);
    for (qint64 i = 0; i < n; ++i) {
      const qint64 chunk = i + 1 < n ? fill / n : fill - (n - 1) * (fill / n);
      const qint64 at = f.pos();
      f.write("[blank" + QByteArray::number(i) + "]\r\n");
      f.seek(at + chunk - 2);
      f.write("\r\n");
    }
  }
  f.resize(f.pos());
}

// A worksheet beyond the limits of any the program writes (the windows'
// sections together, shell/WorksheetFiles.h) came from elsewhere: it is
// refused before it is read, the reason said in the user's language, and
// the inputs and the file stay as they were. One of the limit's size loads.
TEST_F(WindowLimitsTest, ALoadLargerThanAnyWorksheetIsRefusedAndChangesNothing) {
  GridsTopic w;
  w.show();
  w.edit->setText(QStringLiteral("7"));
  w.grids[0]->setCells(1, 1, QStringLiteral("8"));
  const QByteArray section = "[proz]\r\na=2\r\na11=3\r\n";
  const qint64 limit = WorksheetLimits().bytes;
  const QString atLimit = sparseFile(file(QStringLiteral("limit.dat")), section, limit);
  const QString larger = sparseFile(file(QStringLiteral("larger.dat")), section, limit + 1);
  for (int language : {0, 1, 2}) {
    shellState().LanguageKind = shellState().DisplayedLanguageKind = language;
    errors_.clear();
    deliverCommand(&w, WM_LOADWORKSHEET, larger);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(errors_[0], GetTextColon(IDatei, 29) + QDir::toNativeSeparators(larger) + u'\n' + GetText(IDatei, 51));
    EXPECT_EQ(w.edit->text(), QStringLiteral("7"));
    EXPECT_EQ(w.grids[0]->Cells(1, 1), QStringLiteral("8"));
  }
  EXPECT_NE(GermanText(IDatei, 51), EnglishText(IDatei, 51));
  EXPECT_EQ(QFileInfo(larger).size(), limit + 1);
  EXPECT_EQ(headOf(larger, section.size()), section);
  errors_.clear();
  deliverCommand(&w, WM_LOADWORKSHEET, atLimit);
  EXPECT_TRUE(errors_.empty());
  EXPECT_EQ(w.edit->text(), QStringLiteral("2"));
  EXPECT_EQ(w.grids[0]->Cells(1, 1), QStringLiteral("3"));
}

// Files of some megabytes that are not UTF-8: text in Windows-1252 (a
// section of the window, then others of accented text), bytes that are no
// text (with a byte 0), and each beyond a limit that counts what a reading
// costs.
QByteArray Windows1252Sheet(qint64 size) {
  QByteArray text = "[proz]\r\na=Gr\xF6\xDF" "e\r\n";
  for (int s = 0; text.size() < size; ++s) text += "[zw" + QByteArray::number(s) + "]\r\nk=" + QByteArray(30000, '\xE4') + "\r\n";
  return text;
}
QByteArray Junk(qint64 size) {
  std::mt19937 rng(74);
  QByteArray bytes(size, Qt::Uninitialized);
  for (char& c : bytes) c = char(rng() % 256);
  bytes[64] = '\0';
  return bytes;
}
QByteArray ManySections(qint64 n) {
  QByteArray text = "[proz]\r\na=2\r\n";
  for (qint64 s = 1; s < n; ++s) text += "[zw" + QByteArray::number(s) + "]\r\nk=1\r\n";
  return text;
}

// A memory file beyond the limits (from elsewhere, or from a later version)
// or one that holds no text never stops the windows from keeping their
// inputs: the first window moves it aside unchanged and says so once for
// the run with what is wrong with it, the windows open with their initial
// values, and what they keep goes into a new memory file.
TEST_F(WindowLimitsTest, AMemoryFileBeyondTheLimitsIsSetAsideAndTheInputsAreKeptAnew) {
  shellState().MemoryOption = true;
  struct Case {
    const char* name;
    std::function<QString()> make;
    FileReason reason;
  };
  const QString name = QStringLiteral("memory.dat");
  const Case cases[] = {
      {"beyond the bytes", [&] { return sparseFile(file(name), "[proz]\r\na=2\r\n", WorksheetLimits().bytes + 1); },
       FileReason::TooLarge},
      {"a section too many", [&] { return write(name, ManySections(MaxIniSections + 1)); },
       FileReason::TooManySections},
      {"no text, 4 MB", [&] { return write(name, "[proz]\r\na=2\r\n" + Junk(4 << 20)); }, FileReason::NotText},
      {"Windows-1252 beyond what is converted",
       [&] { return write(name, Windows1252Sheet(MaxConvertedIniFileSize + 1)); }, FileReason::TooLargeInOtherEncoding},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resetInputsNotKeptNotice();
    infos_.clear();
    const QString memory = c.make();
    const qint64 size = QFileInfo(memory).size();
    const QByteArray head = headOf(memory, 4096);
    for (const char* typed : {"5", "6"}) {
      auto w = std::make_unique<GridsTopic>();
      w->show();
      EXPECT_EQ(w->edit->text(), typed[0] == '5' ? QStringLiteral("1") : QStringLiteral("5"));
      w->edit->setText(QString::fromLatin1(typed));
      w->close();
    }
    const QString aside = memory + QStringLiteral(".old");
    EXPECT_EQ(infos_, std::vector<QString>{FileNotReadText(memory, FileReasonCode(c.reason)) + u'\n' +
                                           GetTextColon(IDatei, 35) + QDir::toNativeSeparators(aside)});
    EXPECT_TRUE(errors_.empty());
    EXPECT_EQ(QFileInfo(aside).size(), size);
    EXPECT_EQ(headOf(aside, head.size()), head);
    EXPECT_EQ(IniFile(memory).readString(QStringLiteral("proz"), QStringLiteral("a")), QStringLiteral("6"));
    QFile::remove(aside);
    QFile::remove(memory);
  }
}

// A worksheet of some megabytes that is not UTF-8: one in Windows-1252
// loads as it reads, and one that holds no text, or more than the limits
// that count what a reading costs, is refused with what is wrong with it,
// in the user's language, the inputs and the file as they were.
TEST_F(WindowLimitsTest, AWorksheetNotInUtf8LoadsOrIsRefusedSayingWhatIsWrong) {
  GridsTopic w;
  w.show();
  struct Case {
    const char* name;
    QByteArray bytes;
    std::optional<FileReason> reason;
  };
  const Case cases[] = {
      {"Windows-1252, 4 MB", Windows1252Sheet(4 << 20), std::nullopt},
      {"no text, 4 MB", Junk(4 << 20), FileReason::NotText},
      {"no text, 3 MB, a section first", "[proz]\r\na=2\r\n" + Junk(3 << 20), FileReason::NotText},
      {"Windows-1252 beyond what is converted", Windows1252Sheet(MaxConvertedIniFileSize + 1),
       FileReason::TooLargeInOtherEncoding},
      {"a section too many", ManySections(MaxIniSections + 1), FileReason::TooManySections},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString sheet = write(QStringLiteral("foreign.dat"), c.bytes);
    for (int language : {0, 1, 2}) {
      shellState().LanguageKind = shellState().DisplayedLanguageKind = language;
      w.edit->setText(QStringLiteral("7"));
      errors_.clear();
      deliverCommand(&w, WM_LOADWORKSHEET, sheet);
      if (!c.reason) {
        EXPECT_TRUE(errors_.empty());
        EXPECT_EQ(w.edit->text(), QStringLiteral("Größe"));
        continue;
      }
      ASSERT_EQ(errors_.size(), 1u);
      EXPECT_EQ(errors_[0], FileNotReadText(sheet, FileReasonCode(*c.reason)));
      EXPECT_FALSE(errors_[0].contains(GetText(IDatei, 51)));
      EXPECT_EQ(w.edit->text(), QStringLiteral("7"));
    }
    EXPECT_EQ(headOf(sheet, c.bytes.size() + 1), c.bytes);
  }
  shellState().LanguageKind = shellState().DisplayedLanguageKind = 0;
  EXPECT_EQ(SystemReasonText(FileReasonCode(FileReason::TooLargeInOtherEncoding)),
            GermanText(IDatei, 54).replace(QStringLiteral("%1"), QStringLiteral("8")));
  for (int item : {53, 54, 55}) {
    EXPECT_NE(GermanText(IDatei, item), EnglishText(IDatei, item));
    EXPECT_NE(FrenchText(IDatei, item), EnglishText(IDatei, item));
  }
}

// A memory file of some megabytes in Windows-1252 is read as it is, and the
// window closing writes it back as UTF-8 with the others' sections.
TEST_F(WindowLimitsTest, AMemoryFileInWindows1252IsReadAndWrittenBackAsUtf8) {
  shellState().MemoryOption = true;
  const QString memory = write(QStringLiteral("memory.dat"), Windows1252Sheet(4 << 20));
  {
    auto w = std::make_unique<GridsTopic>();
    w->show();
    EXPECT_EQ(w->edit->text(), QStringLiteral("Größe"));
    w->edit->setText(QStringLiteral("Maß"));
    w->close();
  }
  ASSERT_TRUE(WaitFor([] { return !IniWritesPending(); }));
  QCoreApplication::processEvents();
  EXPECT_TRUE(infos_.empty());
  EXPECT_TRUE(errors_.empty());
  EXPECT_FALSE(QFile::exists(memory + QStringLiteral(".old")));
  ForgetKeptIniFiles();
  const IniFile back = OpenWorksheet(memory);
  EXPECT_EQ(back.readProblem(), IniFile::ReadProblem::None);
  EXPECT_EQ(back.readString(QStringLiteral("proz"), QStringLiteral("a")), QStringLiteral("Maß"));
  EXPECT_EQ(back.readString(QStringLiteral("zw0"), QStringLiteral("k")), QString(30000, QChar(0xE4)));
  QStringDecoder utf8(QStringDecoder::Utf8);
  (void)utf8.decode(headOf(memory, QFileInfo(memory).size()));
  EXPECT_FALSE(utf8.hasError());
}

// A worksheet or memory file in UTF-8 into which another program wrote a
// line in Windows-1252: that line reads as such, every other one as it
// stands, and one box says so with the file, in the user's language: at
// every load of a worksheet, and once per run for the memory file, which
// every window reads. Written back, every valid line keeps its bytes.
TEST_F(WindowLimitsTest, ALineInAnotherEncodingReadsAsSuchAndIsSaidOnce) {
  const QByteArray bytes = "[ggt]\r\na=12\r\n[proz]\r\na=sin(x)\xC2\xB7\xE2\x88\x9A" "2+2\r\n"
                           "[fremd]\r\nText=\x93Zitat\x94\r\n[gr\xC3\xBCn]\r\nFarbe=gr\xC3\xBCn\r\n";
  const QString typed = QString::fromUtf8("sin(x)·√2+2");
  const QString sheet = write(QStringLiteral("mixed.dat"), bytes);
  {
    GridsTopic w;
    w.show();
    for (int language : {0, 1, 2}) {
      shellState().LanguageKind = shellState().DisplayedLanguageKind = language;
      infos_.clear();
      w.edit->setText(QStringLiteral("7"));
      deliverCommand(&w, WM_LOADWORKSHEET, sheet);
      EXPECT_EQ(w.edit->text(), typed);
      EXPECT_EQ(infos_, std::vector<QString>{GetText(IDatei, 36) + u'\n' + QDir::toNativeSeparators(sheet)});
    }
    shellState().LanguageKind = shellState().DisplayedLanguageKind = 0;
  }
  EXPECT_NE(GermanText(IDatei, 36), EnglishText(IDatei, 36));
  EXPECT_NE(FrenchText(IDatei, 36), EnglishText(IDatei, 36));
  EXPECT_EQ(headOf(sheet, bytes.size() + 1), bytes);

  shellState().MemoryOption = true;
  infos_.clear();
  const QString memory = write(QStringLiteral("memory.dat"), bytes);
  {
    auto first = std::make_unique<GridsTopic>();
    auto second = std::make_unique<GgtTopic>();
    EXPECT_EQ(first->edit->text(), typed);
    EXPECT_EQ(second->edit->text(), QStringLiteral("12"));
    EXPECT_EQ(infos_, std::vector<QString>{GetText(IDatei, 36) + u'\n' + QDir::toNativeSeparators(memory)});
    second->edit->setText(QStringLiteral("18"));
    first->close();
    second->close();
  }
  ASSERT_TRUE(WaitFor([] { return !IniWritesPending(); }));
  QCoreApplication::processEvents();
  EXPECT_EQ(infos_.size(), 1u);
  EXPECT_TRUE(errors_.empty());
  const QByteArray saved = headOf(memory, QFileInfo(memory).size());
  QStringDecoder utf8(QStringDecoder::Utf8);
  (void)utf8.decode(saved);
  EXPECT_FALSE(utf8.hasError());
  const QList<QByteArray> lines = saved.split('\n');
  for (const QByteArray& line : {QByteArray("a=sin(x)\xC2\xB7\xE2\x88\x9A" "2+2\r"), QByteArray("[gr\xC3\xBCn]\r"),
                                QByteArray("Farbe=gr\xC3\xBCn\r"), QString::fromUtf8("Text=“Zitat”\r").toUtf8()})
    EXPECT_TRUE(lines.contains(line)) << line.toStdString();
  EXPECT_EQ(IniFile(memory).readString(QStringLiteral("ggt"), QStringLiteral("a")), QStringLiteral("18"));
  EXPECT_FALSE(QFile::exists(memory + QStringLiteral(".old")));
}

// A memory file whose inputs hold more than the window takes (a field
// beyond its length, grids beyond the budget they share): the cut is said
// once with the file, and the file is kept as it was beside it, under the
// name a file beyond the limits is set aside under, before the window
// writes its inputs back cut; the memory file keeps every other section.
TEST_F(WindowLimitsTest, AMemoryFileWhoseInputsAreCutIsKeptBesideIt) {
  shellState().MemoryOption = true;
  const QString longest = QStringLiteral("0+").repeated(MaxCellLength / 2) + u'1';
  std::vector<std::pair<QString, QString>> cells;
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= 3; ++c) cells.emplace_back(QStringLiteral("a%1%2").arg(r).arg(c), longest);
  struct Case {
    const char* name;
    std::vector<std::pair<QString, QString>> keys;
    QString said;
  };
  const Case cases[] = {
      {"a field beyond its length", {{QStringLiteral("a"), QStringLiteral("3").repeated(MaxCellLength + 5)}},
       GetText(IDatei, 31)},
      {"the grids beyond their budget", cells, BudgetCutText()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resetInputsNotKeptNotice();
    infos_.clear();
    QByteArray text = "[ggt]\r\na=12\r\n[proz]\r\n";
    for (const auto& [k, v] : c.keys) text += (k + u'=' + v + QStringLiteral("\r\n")).toUtf8();
    text += "[fremd]\r\nk=gr\xC3\xBCn\r\n";
    const QString memory = write(QStringLiteral("memory.dat"), text);
    const QString aside = memory + QStringLiteral(".old");
    const QByteArray before = digest(memory);
    {
      auto w = std::make_unique<GridsTopic>();
      w->show();
      EXPECT_EQ(infos_, std::vector<QString>{c.said + u'\n' + QDir::toNativeSeparators(memory) + u'\n' +
                                             GetTextColon(IDatei, 35) + QDir::toNativeSeparators(aside)});
      // Until the window writes its inputs, the memory file holds them whole.
      EXPECT_EQ(OpenWorksheet(memory).entries(QStringLiteral("proz")), c.keys);
      w->close();
    }
    ASSERT_TRUE(WaitFor([] { return !IniWritesPending(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(digest(aside), before);
    EXPECT_TRUE(errors_.empty());
    ForgetKeptIniFiles();
    const IniFile back = OpenWorksheet(memory);
    EXPECT_EQ(back.readString(QStringLiteral("ggt"), QStringLiteral("a")), QStringLiteral("12"));
    EXPECT_EQ(back.readString(QStringLiteral("fremd"), QStringLiteral("k")), QString::fromUtf8("grün"));
    EXPECT_LT(back.readString(QStringLiteral("proz"), c.keys.back().first).size(), c.keys.back().second.size());
    // What was cut is cut for good in the memory file: the next window
    // takes it without a word, and nothing more is set aside.
    infos_.clear();
    {
      auto w = std::make_unique<GridsTopic>();
      w->close();
    }
    ASSERT_TRUE(WaitFor([] { return !IniWritesPending(); }));
    EXPECT_TRUE(infos_.empty());
    EXPECT_FALSE(QFile::exists(aside + u'2'));
    QFile::remove(aside);
  }
}

// A memory file just under its limit (sections of windows this version does
// not know) and a window whose section grows: the old file is set aside
// unchanged, the inputs go into a new one and come back at the next opening,
// and that is said once, as it is (not "larger than any file Zahlwerk
// writes").
TEST_F(WindowLimitsTest, AMemoryFileJustUnderItsLimitIsSetAsideWhenASectionGrowsAndTheInputsAreKept) {
  shellState().MemoryOption = true;
  const QByteArray head = "[proz]\r\na=2\r\n";
  const qint64 size = WorksheetLimits().bytes - 8;
  const QString memory = sparseFile(file(QStringLiteral("memory.dat")), head, size);
  const QByteArray before = digest(memory);
  const QString longer = QStringLiteral("12345678901234567890");
  for (int round = 0; round < 2; ++round) {
    auto w = std::make_unique<GridsTopic>();
    w->show();
    EXPECT_EQ(w->edit->text(), round == 0 ? QStringLiteral("2") : longer);
    w->edit->setText(longer);
    w->close();
    ASSERT_TRUE(WaitFor([] { return !IniWritesPending(); }));
    QCoreApplication::processEvents();
  }
  const QString aside = memory + QStringLiteral(".old");
  EXPECT_EQ(infos_, std::vector<QString>{GetTextColon(IDatei, 33) + QDir::toNativeSeparators(aside)});
  EXPECT_TRUE(errors_.empty());
  EXPECT_EQ(digest(aside), before);
  ForgetKeptIniFiles();
  EXPECT_EQ(IniFile(memory).readString(QStringLiteral("proz"), QStringLiteral("a")), longer);
  // The sections this version does not know stay in the file set aside.
  EXPECT_EQ(IniFile(memory).sections(), QStringList{QStringLiteral("proz")});
}

// A memory file just under its limit, set aside when a window's section
// grows, with the sections of windows of this program (one not opened in
// this run, "kreis") and of others (a later version's "zwlater", and the
// blank ones that fill it) in several orders, written by windows closing
// one by one or together at the end, in either order: the new file holds
// every window's section and no other, whatever the order of the sections
// and of the writes, so a window opened afterwards finds its inputs, as the
// message says; the old file stays as it was.
TEST_F(WindowLimitsTest, AMemoryFileSetAsideKeepsEveryWindowsSectionWhateverTheOrder) {
  shellState().MemoryOption = true;
  const QByteArray proz = "[proz]\r\na=2\r\n", ggt = "[ggt]\r\na=12\r\n", kreis = "[kreis]\r\nr=5\r\n",
                   later = "[zwlater]\r\nx=1\r\n", shadowed = "[PROZ]\r\na=shadowed\r\n", fill;
  struct Case {
    const char* name;
    std::vector<QByteArray> parts;  // an empty part: the blank sections that fill the file
    bool ggtFirst;                  // which window closes first
    bool together;                  // closed together, as at the program's end
  };
  const Case cases[] = {
      {"the windows' sections first, closed one by one", {proz, ggt, kreis, later, fill}, false, false},
      {"the others first, closed one by one the other way", {fill, later, kreis, ggt, proz}, true, false},
      {"another's section last, closed together", {kreis, fill, proz, ggt, later}, false, true},
      {"a section twice, closed together the other way", {proz, fill, shadowed, ggt, kreis, later}, true, true},
  };
  const QString memory = file(QStringLiteral("memory.dat"));
  const QString aside = memory + QStringLiteral(".old");
  const QString longer = QStringLiteral("12345678901234567890");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resetInputsNotKeptNotice();
    infos_.clear();
    QFile::remove(aside);
    ForgetKeptIniFiles();
    fillToSize(memory, c.parts, WorksheetLimits().bytes - 8);
    const QByteArray before = digest(memory);
    std::unique_ptr<TopicWindow> windows[2];
    const auto open = [&](int i) {
      if (i == 0) {
        auto w = std::make_unique<GridsTopic>();
        w->show();
        EXPECT_EQ(w->edit->text(), QStringLiteral("2"));
        w->edit->setText(longer);
        windows[0] = std::move(w);
      } else {
        auto w = std::make_unique<GgtTopic>();
        w->show();
        EXPECT_EQ(w->edit->text(), QStringLiteral("12"));
        w->edit->setText(longer + longer);
        windows[1] = std::move(w);
      }
    };
    const int first = c.ggtFirst ? 1 : 0, second = 1 - first;
    if (c.together) {
      open(first);
      open(second);
      IniWriteBatch batch;
      windows[first]->close();
      windows[second]->close();
    } else {
      for (int i : {first, second}) {
        open(i);
        windows[i]->close();
        ASSERT_TRUE(WaitFor([] { return !IniWritesPending(); }));
        QCoreApplication::processEvents();
      }
    }
    ASSERT_TRUE(WaitFor([] { return !IniWritesPending(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(infos_, std::vector<QString>{GetTextColon(IDatei, 33) + QDir::toNativeSeparators(aside)});
    EXPECT_TRUE(errors_.empty());
    EXPECT_EQ(digest(aside), before);
    ForgetKeptIniFiles();
    const IniFile kept = OpenWorksheet(memory);
    QStringList sections = kept.sections();
    sections.sort();
    EXPECT_EQ(sections, (QStringList{QStringLiteral("ggt"), QStringLiteral("kreis"), QStringLiteral("proz")}));
    EXPECT_EQ(kept.readString(QStringLiteral("proz"), QStringLiteral("a")), longer);
    EXPECT_EQ(kept.readString(QStringLiteral("ggt"), QStringLiteral("a")), longer + longer);
    EXPECT_EQ(kept.readString(QStringLiteral("kreis"), QStringLiteral("r")), QStringLiteral("5"));
    EXPECT_FALSE(headOf(memory, 1 << 20).contains("shadowed"));
    // A window opened now finds what it kept.
    GgtTopic again;
    again.show();
    EXPECT_EQ(again.edit->text(), longer + longer);
  }
}

// A worksheet whose cells hold more than the grids take is cut as it loads,
// and that is said once for the file, whatever it cut; OK then shows one box
// for all the cells the cut left bad.
TEST_F(WindowLimitsTest, CutsAreSaidOnceOnLoadingAndOKShowsOneBox) {
  GridsTopic w;
  w.show();
  // Every cell a term that the budget cuts to a bad one, "(1+" and so on.
  const QString open = QStringLiteral("(1+").repeated(MaxCellLength / 3);
  std::vector<std::pair<QString, QString>> keys;
  for (const QString& letter : {QStringLiteral("a"), QStringLiteral("b")})
    for (int r = 1; r <= 3; ++r)
      for (int c = 1; c <= 3; ++c) keys.emplace_back(letter + QStringLiteral("%1%2").arg(r).arg(c), open);
  keys.emplace_back(QStringLiteral("a"), QStringLiteral("3").repeated(MaxCellLength + 5));
  const QString sheet = this->sheet(QStringLiteral("cut.dat"), keys);
  deliverCommand(&w, WM_LOADWORKSHEET, sheet);
  EXPECT_EQ(infos_, std::vector<QString>{GetText(IDatei, 31) + u'\n' + BudgetCutText() + u'\n' +
                                         QDir::toNativeSeparators(sheet)});
  EXPECT_EQ(w.edit->text().size(), MaxCellLength);
  w.edit->setText(QStringLiteral("2"));
  w.okButton(0)->click();
  EXPECT_EQ(errors_, std::vector<QString>{GetMessageText(msg::InvalidInput)});
  QWidget* focus = w.focusWidget();
  EXPECT_TRUE(focus == w.grids[0] || w.grids[0]->isAncestorOf(focus));
  EXPECT_EQ(w.grids[0]->Col(), 1);
  EXPECT_EQ(w.grids[0]->Row(), 1);
  // A worksheet within the limits loads without a word.
  infos_.clear();
  deliverCommand(&w, WM_LOADWORKSHEET, this->sheet(QStringLiteral("fits.dat"), {{QStringLiteral("a11"), QStringLiteral("4")}}));
  EXPECT_TRUE(infos_.empty());
}

// A window with three fields (a number and two texts) and a stored grid.
class FieldsTopic : public TopicWindow {
public:
  FieldsTopic() : TopicWindow(nullptr, "TFProz") {
    for (QLineEdit*& e : edits) e = new QLineEdit(inputArea());
    fields().addField("a", edits[0], u'p', QStringLiteral("1"));
    fields().addField("b", edits[1], 0);
    fields().addField("c", edits[2], 0);
    grid = new StringGrid(inputArea());
    grid->setColCount(3);
    grid->setRowCount(3);
    fields().addGrid(grid, [](int col, int row) { return QStringLiteral("g%1%2").arg(row).arg(col); });
    initTopic();
    setAttribute(Qt::WA_DeleteOnClose, false);
  }
  QLineEdit* edits[3] = {};
  StringGrid* grid = nullptr;
};

// What the fields and cells of a window hold beyond their first 24
// characters, together.
qsizetype Beyond(const FieldsTopic& w) {
  qsizetype beyond = 0;
  for (const QLineEdit* e : w.edits) beyond += BudgetWeight(e->text().size());
  for (int r = 1; r < w.grid->RowCount(); ++r)
    for (int c = 1; c < w.grid->ColCount(); ++c) beyond += BudgetWeight(w.grid->Cells(c, r).size());
  return beyond;
}

// A line edit lays out and paints its whole text, so the fields of a window
// take from the budget its grids share, on every road: a file holding a
// full text under every key (the memory file at opening, a worksheet)
// keeps what fits, fields first and in order, said once, and every field
// shows what it keeps; typing at the limit adds nothing, a paste by its key
// keeps what fits, a text the program sets is cut, and what a field gives
// back is room again.
TEST_F(WindowLimitsTest, TheFieldsTakeFromTheBudgetOfTheCellsOnEveryRoad) {
  const QString full = QStringLiteral("7").repeated(MaxCellLength);
  std::vector<std::pair<QString, QString>> keys = {{"a", full}, {"b", full}, {"c", full}};
  for (int r = 1; r <= 2; ++r)
    for (int c = 1; c <= 2; ++c) keys.emplace_back(QStringLiteral("g%1%2").arg(r).arg(c), full);
  const QString worksheet = sheet(QStringLiteral("full.dat"), keys);
  QFile::copy(worksheet, file(QStringLiteral("memory.dat")));
  const auto keptInOrder = [&](const FieldsTopic& w) {
    EXPECT_EQ(w.edits[0]->text(), full);
    EXPECT_EQ(w.edits[1]->text(), full.left(FreeCellLength + MaxGridTermLength - BudgetWeight(full.size())));
    EXPECT_EQ(w.edits[2]->text(), full.left(FreeCellLength));
    EXPECT_EQ(w.grid->Cells(1, 1), full.left(FreeCellLength));
    EXPECT_EQ(Beyond(w), MaxGridTermLength);
    for (const QLineEdit* e : w.edits) {
      EXPECT_EQ(e->echoMode(), QLineEdit::Normal);
      EXPECT_EQ(e->displayText(), e->text());
    }
  };
  {
    SCOPED_TRACE("opened with the memory file");
    shellState().MemoryOption = true;
    FieldsTopic w;
    keptInOrder(w);
    // What the window could not take stays in the file kept beside it.
    const QString aside = file("memory.dat") + QStringLiteral(".old");
    EXPECT_EQ(infos_, std::vector<QString>{BudgetCutText() + u'\n' + QDir::toNativeSeparators(file("memory.dat")) +
                                           u'\n' + GetTextColon(IDatei, 35) + QDir::toNativeSeparators(aside)});
    EXPECT_EQ(digest(aside), digest(worksheet));
    shellState().MemoryOption = false;
  }
  infos_.clear();
  FieldsTopic w;
  w.show();
  deliverCommand(&w, WM_LOADWORKSHEET, worksheet);
  {
    SCOPED_TRACE("a worksheet loaded");
    keptInOrder(w);
    EXPECT_EQ(infos_, std::vector<QString>{BudgetCutText() + u'\n' + QDir::toNativeSeparators(worksheet)});
  }

  // Typing at the limit adds nothing; a deletion gives room back.
  w.edits[2]->setFocus();
  w.edits[2]->end(false);
  QTest::keyClick(w.edits[2], Qt::Key_5);
  EXPECT_EQ(w.edits[2]->text(), full.left(FreeCellLength));
  w.edits[0]->setFocus();
  w.edits[0]->end(false);
  QTest::keyClick(w.edits[0], Qt::Key_Backspace);
  w.edits[2]->setFocus();
  w.edits[2]->end(false);
  QTest::keyClick(w.edits[2], Qt::Key_5);
  EXPECT_EQ(w.edits[2]->text(), full.left(FreeCellLength) + u'5');
  EXPECT_EQ(Beyond(w), MaxGridTermLength);

  // A paste by its key keeps what fits, at the caret.
  w.edits[0]->setText(QStringLiteral("2"));
  QApplication::clipboard()->setText(QStringLiteral("8").repeated(MaxCellLength));
  w.edits[2]->setFocus();
  w.edits[2]->home(false);
  QTest::keyClick(w.edits[2], Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Beyond(w), MaxGridTermLength);
  EXPECT_TRUE(w.edits[2]->text().startsWith(QStringLiteral("888")));
  EXPECT_TRUE(w.edits[2]->text().endsWith(full.left(FreeCellLength) + u'5'));
  // A text the program sets is cut to what the field may hold.
  w.edits[1]->setText(full);
  EXPECT_EQ(w.edits[1]->text(), full.left(FreeCellLength + MaxGridTermLength - BudgetWeight(w.edits[2]->text().size())));
  EXPECT_EQ(Beyond(w), MaxGridTermLength);
  // A cell's editor gets no more room than the fields leave.
  EXPECT_EQ(w.grid->maxTextLength(2, 2), FreeCellLength);
  EXPECT_TRUE(errors_.empty());
}

}  // namespace
}  // namespace zw
