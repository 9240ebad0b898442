// What a window takes in at most, so that no input it accepts holds it for
// long: its grids share one text budget on every road in (a worksheet here;
// the paste, the import and typing in the shell's tests), and a worksheet
// or memory file larger than any worksheet is refused, saying so, with the
// inputs as they were.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <memory>

#include "kernel/CalcFailure.h"
#include "platform/ini/IniFile.h"
#include "shell/State.h"
#include "shell/kit/Grids.h"
#include "shell/texts/Texts.h"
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
  // cells keep, in reading order, what the budget holds, without a word.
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

  // What the grids held takes no room from what a worksheet brings: a long
  // term in the last cell loads whole after one in the first.
  keys = {{QStringLiteral("b33"), longest}};
  deliverCommand(&w, WM_LOADWORKSHEET, sheet(QStringLiteral("last.dat"), keys));
  EXPECT_EQ(w.grids[1]->Cells(3, 3), longest);
  EXPECT_EQ(w.grids[0]->Cells(1, 1), QString());
}

// A worksheet larger than any worksheet is (MaxIniFileSize) is refused
// before it is read: message 4 with the file, the inputs as they were.
TEST_F(WindowLimitsTest, ALoadLargerThanAnyWorksheetIsRefusedAndChangesNothing) {
  GridsTopic w;
  w.show();
  w.edit->setText(QStringLiteral("7"));
  w.grids[0]->setCells(1, 1, QStringLiteral("8"));
  const QByteArray section = "[proz]\r\na=2\r\na11=3\r\n";
  QByteArray bytes = section + QByteArray("; ").append(QByteArray(MaxIniFileSize - section.size() - 4, 'x')) + "\r\n";
  ASSERT_EQ(bytes.size(), MaxIniFileSize);
  const QString atLimit = write(QStringLiteral("limit.dat"), bytes);
  const QString larger = write(QStringLiteral("larger.dat"), bytes + "x");
  deliverCommand(&w, WM_LOADWORKSHEET, larger);
  EXPECT_EQ(errors_, std::vector<QString>{GetMessageText(msg::TooManyData) + u'\n' + larger});
  EXPECT_EQ(w.edit->text(), QStringLiteral("7"));
  EXPECT_EQ(w.grids[0]->Cells(1, 1), QStringLiteral("8"));
  // One of the limit's size still loads.
  errors_.clear();
  deliverCommand(&w, WM_LOADWORKSHEET, atLimit);
  EXPECT_TRUE(errors_.empty());
  EXPECT_EQ(w.edit->text(), QStringLiteral("2"));
  EXPECT_EQ(w.grids[0]->Cells(1, 1), QStringLiteral("3"));
}

// A memory file too large to read: every window opens with its initial
// values, the first one says so once for the run, and none replaces the
// file when it closes.
TEST_F(WindowLimitsTest, AMemoryFileTooLargeIsSaidOnceAndNeverReplaced) {
  shellState().MemoryOption = true;
  std::vector<QString> told;
  commandUi().information = [&](QWidget*, const QString& text) { told.push_back(text); };
  const QByteArray bytes = "[proz]\r\na=2\r\n" + QByteArray(MaxIniFileSize, ';');
  const QString memory = write(QStringLiteral("memory.dat"), bytes);
  for (int i = 0; i < 2; ++i) {
    auto w = std::make_unique<GridsTopic>();
    w->show();
    EXPECT_EQ(w->edit->text(), QStringLiteral("1"));
    w->edit->setText(QStringLiteral("5"));
    w->close();
  }
  EXPECT_EQ(errors_, std::vector<QString>{GetMessageText(msg::TooManyData) + u'\n' + memory});
  EXPECT_EQ(told.size(), 1u);  // the inputs are not kept: said once as well
  QFile f(memory);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), bytes);
}

}  // namespace
}  // namespace zw
