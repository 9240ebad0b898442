// What a user meets with worksheets at their edges, through the main
// window's Save and Load: texts of blanks and quotes come back as typed (or,
// where a window's format trims them, mean the same after loading); a
// worksheet whose cells hold more than the window's grids take is cut, said
// once, and OK then shows one box; a worksheet refused is refused in the
// user's language.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <memory>

#include "platform/files/WriteFile.h"
#include "platform/ini/IniFile.h"
#include "shell/State.h"
#include "shell/WorksheetFiles.h"
#include "shell/commands/Commands.h"
#include "shell/gridexchange/GridExchange.h"
#include "shell/kit/GridCellStore.h"
#include "shell/kit/Grids.h"
#include "shell/texts/Texts.h"
#include "tests/windows/WindowVisit.h"
#include "topics/algebra/ProzentWindow.h"
#include "topics/frame/FieldRegistry.h"
#include "topics/frame/TopicWindow.h"
#include "topics/linalg-stat/LGSWindow.h"
#include "topics/linalg-stat/RegrWindow.h"

namespace zw {
namespace {

class WorksheetTexts : public WindowTestBase {
protected:
  void SetUp() override {
    WindowTestBase::SetUp();
    resetInputsNotKeptNotice();
    shellState().MemoryOption = false;
    commandUi().saveFile = [this](QWidget*, const QString&, const QString&) { return chosen_; };
    commandUi().openFile = [this](QWidget*, const QString&, const QString&) { return chosen_; };
  }
  void TearDown() override {
    resetInputsNotKeptNotice();
    WindowTestBase::TearDown();
  }
  template <class W>
  static std::unique_ptr<W> active() {
    auto w = std::make_unique<W>();
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    w->activateWindow();
    (void)QTest::qWaitForWindowActive(w.get());
    settle();
    return w;
  }
  // Types the text into the field as a user does: the field focused, then
  // one key event for each character.
  static void type(QLineEdit* field, const QString& text) {
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : field, text);
  }
  static void typeCell(StringGrid* grid, int col, int row, const QString& text) {
    grid->setFocus(Qt::OtherFocusReason);
    FocusCell(grid, col, row);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, text);
    grid->commitEditor();
  }
  void save(TopicWindowBase* w, const QString& name) {
    chosen_ = dir_.filePath(name);
    CmdSave(w, nullptr);
  }
  void load(TopicWindowBase* w, const QString& name) {
    chosen_ = dir_.filePath(name);
    CmdLoad(w, nullptr);
    settle();
  }
  QString chosen_;
};

// Before: blanks at the ends of a text were lost (" 0.1" came back as
// "0.1", a field of blanks came back empty) and a text in quotes lost them.
TEST_F(WorksheetTexts, TextsComeBackAsTypedBlanksAndQuotesAlike) {
  auto w = openWindow("TFggT");
  auto* t = asTopicWindow(w.get());
  ASSERT_NE(t, nullptr);
  const std::vector<InputField>& f = t->fields().fields();
  const QString typed[] = {QStringLiteral("   "), QStringLiteral(" 12"), QStringLiteral("\"7\""), QStringLiteral("'8' ")};
  for (int i = 0; i < 4; ++i) type(f[std::size_t(i)].edit, typed[i]);
  for (int i = 0; i < 4; ++i) ASSERT_EQ(f[std::size_t(i)].edit->text(), typed[i]);
  save(w.get(), QStringLiteral("ggt.dat"));
  auto other = openWindow("TFggT");
  load(other.get(), QStringLiteral("ggt.dat"));
  const std::vector<InputField>& g = asTopicWindow(other.get())->fields().fields();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(g[std::size_t(i)].edit->text(), typed[i]) << i;
  EXPECT_TRUE(boxes_.isEmpty()) << boxes_.join(u'\n').toStdString();
}

// The percentage window keeps its texts trimmed, and no empty one (its
// format): a p of blanks is left out on saving and loads as an empty p,
// which it reads as it read the blanks, so the results are the same. The
// regression's points keep their blanks; a row of blanks only is left out
// and loads empty, which its reading takes as it took the blanks.
TEST_F(WorksheetTexts, WhereAWindowTrimsItsTextsTheyMeanTheSameAfterLoading) {
  auto w = active<TFProz>();
  type(w->edit(ProzG), QStringLiteral("200"));
  type(w->edit(ProzW), QStringLiteral("50"));
  type(w->edit(ProzP), QStringLiteral("   "));
  w->okButton(0)->click();
  const QStringList results = w->memoLines();
  ASSERT_FALSE(results.isEmpty());
  save(w.get(), QStringLiteral("p.dat"));
  auto other = active<TFProz>();
  load(other.get(), QStringLiteral("p.dat"));
  EXPECT_EQ(other->edit(ProzP)->text(), QString());
  other->okButton(0)->click();
  EXPECT_EQ(other->memoLines(), results);

  auto r = active<TFRegr>();
  typeCell(r->grid(), 1, 1, QStringLiteral(" 1"));
  typeCell(r->grid(), 2, 1, QStringLiteral("2 "));
  typeCell(r->grid(), 1, 2, QStringLiteral("   "));
  typeCell(r->grid(), 1, 3, QStringLiteral("3"));
  typeCell(r->grid(), 2, 3, QStringLiteral("5"));
  save(r.get(), QStringLiteral("r.dat"));
  auto again = active<TFRegr>();
  load(again.get(), QStringLiteral("r.dat"));
  EXPECT_EQ(again->grid()->Cells(1, 1), QStringLiteral(" 1"));
  EXPECT_EQ(again->grid()->Cells(2, 1), QStringLiteral("2 "));
  EXPECT_EQ(again->grid()->Cells(1, 2), QString());
  EXPECT_EQ(again->grid()->Cells(2, 3), QStringLiteral("5"));
  EXPECT_TRUE(boxes_.isEmpty()) << boxes_.join(u'\n').toStdString();
}

// Before: a worksheet whose cells held more than the grids take was cut
// without a word, and OK then showed one box for every cut cell (hundreds,
// each to be clicked away).
TEST_F(WorksheetTexts, ACutIsSaidOnceOnLoadingAndOKShowsOneBox) {
  auto w = active<TFLGS>();
  w->orderSpin()->setValue(w->orderSpin()->maximum());
  settle();
  // A worksheet from elsewhere: every cell of the largest system an
  // unfinished term of the longest length.
  const QString term = QStringLiteral("(1+").repeated(MaxCellLength / 3);
  const GridBinding& cells = w->fields().grids().front();
  std::vector<std::pair<QString, QString>> keys{{QStringLiteral("n"), QString::number(w->orderSpin()->value())}};
  int count = 0;
  for (int row = 1; row < w->grid()->RowCount(); ++row)
    for (int col = 1; col < w->grid()->ColCount(); ++col, ++count) keys.emplace_back(cells.cellKey(col, row), term);
  ASSERT_GT(count, 300);
  {
    IniFile sheet = OpenWorksheet(dir_.filePath(QStringLiteral("long.dat")));
    sheet.writeSection(w->section(), keys);
    ASSERT_TRUE(sheet.save());
  }
  load(w.get(), QStringLiteral("long.dat"));
  EXPECT_EQ(boxes_, QStringList{BudgetCutText(dir_.filePath(QStringLiteral("long.dat")))});
  boxes_.clear();
  w->okButton(0)->click();
  EXPECT_EQ(boxes_, QStringList{GetMessageText(22)});
  EXPECT_EQ(w->currentPage(), 0);
}

// Before: a worksheet too large, or one that could not be read, was refused
// with "could not be read; it was left unchanged" in English whatever the
// language. Now the reason is the user's, on Load and on Save alike, and the
// file stays as it was.
TEST_F(WorksheetTexts, ARefusedWorksheetIsRefusedInTheUsersLanguage) {
  const QString large = dir_.filePath(QStringLiteral("large.dat"));
  {
    QFile f(large);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[ggt]\r\na=6\r\n");
    ASSERT_TRUE(f.resize(WorksheetLimits().bytes + 1));
  }
  ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("folder.dat")));
  auto w = openWindow("TFggT");
  const InputField& a = asTopicWindow(w.get())->fields().fields().front();
  a.edit->setText(QStringLiteral("9"));
  for (int language : {0, 1, 2}) {
    SCOPED_TRACE(language);
    shellState().LanguageKind = shellState().DisplayedLanguageKind = language;
    boxes_.clear();
    load(w.get(), QStringLiteral("large.dat"));
    save(w.get(), QStringLiteral("large.dat"));
    load(w.get(), QStringLiteral("folder.dat"));
    const QStringList expected{
        FileNotReadText(large, FileReasonCode(FileReason::TooLarge)),
        FileNotWrittenText(large, FileReasonCode(FileReason::TooLarge)),
        FileNotReadText(dir_.filePath(QStringLiteral("folder.dat")), FileReasonCode(FileReason::Unreadable))};
    EXPECT_EQ(boxes_, expected);
    EXPECT_TRUE(boxes_[0].endsWith(GetText(IDatei, 51)));
    EXPECT_TRUE(boxes_[2].endsWith(GetText(IDatei, 50)));
    EXPECT_FALSE(boxes_.join(u'\n').contains(FileReasonCode(FileReason::TooLarge)));
    EXPECT_EQ(a.edit->text(), QStringLiteral("9"));
  }
  EXPECT_NE(GermanText(IDatei, 50), EnglishText(IDatei, 50));
  EXPECT_NE(FrenchText(IDatei, 51), EnglishText(IDatei, 51));
  EXPECT_EQ(QFileInfo(large).size(), WorksheetLimits().bytes + 1);
}

}  // namespace
}  // namespace zw
