// Point files and worksheets holding a text longer than a grid cell takes:
// the point grids of the regression and the logistic growth keep its first
// 32,767 characters, and the loading says once that it cut.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include "kernel/CalcFailure.h"
#include "shell/State.h"
#include "shell/gridexchange/GridExchange.h"
#include "shell/kit/Grids.h"
#include "shell/texts/Texts.h"
#include "tests/topics/TopicTestBase.h"
#include "topics/linalg-stat/LGSWindow.h"
#include "topics/linalg-stat/RegrWindow.h"
#include "topics/linalg-stat/VerhulstWindow.h"

namespace zw {
namespace {

class LongCellsTest : public TopicTestBase {
protected:
  void SetUp() override {
    TopicTestBase::SetUp();
    shellState().MemoryOption = false;
    commandUi().information = [this](QWidget*, const QString& text) { told_.push_back(text); };
  }
  QString write(const char* name, const QString& text) {
    const QString path = file(QString::fromLatin1(name));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(text.toUtf8());
    return path;
  }
  std::vector<QString> told_;
};

TEST_F(LongCellsTest, PointGridsKeepTheCellLengthAndTheLoadingSaysItCut) {
  const QString longest(MaxCellLength, u'4');
  const QString longer = longest + QStringLiteral("2");
  struct Road {
    const char* what;
    const char* file;
    QString text;
    bool regression;  // else the logistic growth
  } roads[] = {
      {"the regression's point file", "r.csv", longer + QStringLiteral(";1\r\n2;3\r\n"), true},
      {"the logistic growth's file", "g.csv", longer + QStringLiteral(";1\r\n2;3\r\nINF;100\r\n"), false},
      {"the regression's worksheet", "r.dat", QStringLiteral("[regr]\r\nx1=") + longer + QStringLiteral("\r\ny1=1\r\nx2=2\r\ny2=3\r\n"),
       true},
  };
  for (const Road& r : roads) {
    SCOPED_TRACE(r.what);
    told_.clear();
    const QString path = write(r.file, r.text);
    std::unique_ptr<TopicWindow> w;
    StringGrid* grid = nullptr;
    if (r.regression) {
      auto regression = openTopic<TFRegr>();
      grid = regression->grid();
      w = std::move(regression);
    } else {
      auto growth = openTopic<TFVerhulst>();
      grid = growth->grid();
      w = std::move(growth);
    }
    deliverCommand(w.get(), WM_LOADWORKSHEET, path);
    EXPECT_EQ(grid->Cells(1, 1), longest);
    EXPECT_EQ(grid->Cells(2, 1), QStringLiteral("1"));
    EXPECT_EQ(grid->Cells(2, 2), QStringLiteral("3"));
    EXPECT_EQ(told_, std::vector<QString>{CellsCutText(path)});
    EXPECT_TRUE(errors_.empty());
  }
}

// A system, every cell given a different term of the longest length by a
// paste into its editor, as a user gives it: the first cell
// takes its term whole, and the others no more than the window's text
// budget leaves them (shell/kit/GridCellStore.h), so that OK reads at most
// that much; it refuses the terms cut short, and the window stays usable.
TEST_F(LongCellsTest, AnEquationSystemTakesLongTermsOnlyWithinItsBudget) {
  auto w = openTopic<TFLGS>();
  w->orderSpin()->setValue(6);
  StringGrid* g = w->grid();
  ASSERT_EQ(g->RowCount(), 7);
  ASSERT_EQ(g->ColCount(), 8);
  const auto term = [](int col, int row) {
    const QString value = QStringLiteral("(%1)").arg(col * 100 + row);
    return QStringLiteral("0+").repeated((MaxCellLength - int(value.size())) / 2) + value;
  };
  for (int row = 1; row < g->RowCount(); ++row)
    for (int col = 1; col < g->ColCount(); ++col) {
      QApplication::clipboard()->setText(term(col, row));
      FocusCell(g, col, row);
      auto* editor = qobject_cast<QLineEdit*>(g->indexWidget(g->currentIndex()));
      ASSERT_NE(editor, nullptr);
      editor->selectAll();
      QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
      g->commitEditor();
    }
  EXPECT_EQ(g->Cells(1, 1), term(1, 1));
  qsizetype beyond = 0;
  for (int row = 1; row < g->RowCount(); ++row)
    for (int col = 1; col < g->ColCount(); ++col) beyond += std::max<qsizetype>(0, g->Cells(col, row).size() - FreeCellLength);
  EXPECT_EQ(beyond, MaxGridTermLength);
  w->okButton(0)->click();
  FinishRun(*w);
  ASSERT_FALSE(errors_.empty());
  for (const QString& e : errors_) EXPECT_EQ(e, GetMessageText(msg::InvalidInput));
  EXPECT_EQ(w->currentPage(), 0);
}

}  // namespace
}  // namespace zw
