// The curve discussion window: the discussion on the results page, the three
// curves and their switches, the value table page, refused input and the
// printout by page range.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <cmath>

#include "platform/ini/IniFile.h"
#include "shell/Settings.h"
#include "tests/topics/ChartFigures.h"
#include "tests/topics/PdfText.h"
#include "tests/topics/analysis/CurveWindowTest.h"
#include "topics/analysis/KudisWindow.h"

namespace zw {
namespace {

using curves::StrokesIn;

class KudisWindowTest : public CurveWindowTest {
protected:
  std::unique_ptr<TFKudis> open(const char* term, const char* from, const char* to) {
    auto w = openTopic<TFKudis>();
    w->resize(720, 480);
    w->termEdit()->setText(QString::fromUtf8(term));
    w->fromEdit()->setText(QString::fromUtf8(from));
    w->toEdit()->setText(QString::fromUtf8(to));
    return w;
  }
  static bool memoHas(const TFKudis& w, const QString& text) {
    for (const QString& l : w.memoLines())
      if (l.simplified().contains(text)) return true;
    return false;
  }
};

TEST_F(KudisWindowTest, DiscussionChartAndSwitches) {
  auto w = open("x^3 - x", "-2", "2");
  w->okButton(0)->click();
  EXPECT_EQ(w->currentPage(), 1);
  finishRun(*w);
  EXPECT_TRUE(memoHas(*w, QStringLiteral("N₂( 0 | 0 ) m = -1")));
  EXPECT_TRUE(memoHas(*w, QStringLiteral("W₁( 0 | 0 ) m = -1")));
  w->okButton(1)->click();
  ASSERT_EQ(w->currentPage(), 2);
  finishRun(*w);
  TVIrada& chart = w->chartPage().chart();
  const ChartPage& page = w->chartPage();
  for (int i = 1; i <= 3; ++i) ASSERT_FALSE(StrokesIn(chart, page.color(i)).empty()) << i;
  EXPECT_TRUE(curves::AllOn(StrokesIn(chart, page.color(1)), [](double x) { return x * x * x - x; }));
  EXPECT_TRUE(curves::AllOn(StrokesIn(chart, page.color(2)), [](double x) { return 3 * x * x - 1; }, 1e-3));
  EXPECT_TRUE(curves::AllOn(StrokesIn(chart, page.color(3)), [](double x) { return 6 * x; }, 1e-2));
  click(w->switches().box(2));
  finishRun(*w);
  EXPECT_TRUE(StrokesIn(chart, page.color(2)).empty());
  EXPECT_EQ(w->switches().box(2)->palette().color(QPalette::Text), QColor(0xC0, 0xC0, 0xC0));
  click(w->switches().box(2));
  finishRun(*w);
  EXPECT_FALSE(StrokesIn(chart, page.color(2)).empty());
  // With ZW_SCREENSHOT_DIR set, the chart and the value table for a look.
  if (qEnvironmentVariableIsSet("ZW_SCREENSHOT_DIR")) {
    const QString dir = qEnvironmentVariable("ZW_SCREENSHOT_DIR");
    w->grab().save(dir + QStringLiteral("/kudis-chart.png"));
    w->pageControl()->setCurrentIndex(3);
    w->grab().save(dir + QStringLiteral("/kudis-table.png"));
  }
}

TEST_F(KudisWindowTest, FirstPictureShowsEveryListedPoint) {
  // Equal scales widen the framed range: the zeros, extrema and inflection
  // point stay in view with their margin, in a wide and in a tall window.
  for (QSize size : {QSize(720, 480), QSize(900, 420), QSize(520, 700)}) {
    SCOPED_TRACE(size.width());
    auto w = open("x^3 - x", "-2", "2");
    w->resize(size);
    w->okButton(0)->click();
    finishRun(*w);
    w->okButton(1)->click();
    finishRun(*w);
    const TVIrada& chart = w->chartPage().chart();
    const double e = 1 / std::sqrt(3.0), ye = e * e * e - e;
    for (auto [x, y] : {std::pair{-1.0, 0.0}, {1.0, 0.0}, {0.0, 0.0}, {-e, -ye}, {e, ye}})
      EXPECT_TRUE(figures::InView(chart, x, y));
    // The margin: a fifth of the points' extent on every side.
    EXPECT_TRUE(figures::InView(chart, -1.4, 0));
    EXPECT_TRUE(figures::InView(chart, 1.4, 0));
    EXPECT_TRUE(figures::InView(chart, 0, -ye - 2 * ye / 5));
    EXPECT_TRUE(figures::InView(chart, 0, ye + 2 * ye / 5));
    // The scales are equal.
    const TScaleProps &sx = chart.Layers().X(1), &sy = chart.Layers().Y(1);
    const double W = chart.width() - chart.MarginLeft() - chart.MarginRight();
    const double H = chart.height() - chart.MarginTop() - chart.MarginBottom();
    EXPECT_NEAR((sx.RangeHigh() - sx.RangeLow()) / W, (sy.RangeHigh() - sy.RangeLow()) / H, 1e-9);
  }
}

// Far from the origin the first picture frames the points, not the points
// and the origin; and it frames this discussion's points, not those of the
// one before, also once the chart has shown that one.
TEST_F(KudisWindowTest, FirstPictureFramesPointsFarFromTheOrigin) {
  const auto show = [&](bool chartShownBefore) {
    auto w = open("x^3 - x", "-2", "2");
    w->okButton(0)->click();
    finishRun(*w);
    if (chartShownBefore) {
      w->okButton(1)->click();
      finishRun(*w);
    }
    w->termEdit()->setText(QStringLiteral("(x-1000)^3-(x-1000)"));
    w->fromEdit()->setText(QStringLiteral("995"));
    w->toEdit()->setText(QStringLiteral("1005"));
    w->pageControl()->setCurrentIndex(0);
    w->okButton(0)->click();
    finishRun(*w);
    w->okButton(1)->click();
    finishRun(*w);
    return w;
  };
  for (const bool chartShownBefore : {false, true}) {
    SCOPED_TRACE(chartShownBefore ? "the chart showed the term before" : "the chart not shown before");
    auto w = show(chartShownBefore);
    ASSERT_EQ(w->currentPage(), 2);
    const TVIrada& chart = w->chartPage().chart();
    const double e = 1 / std::sqrt(3.0), ye = e * e * e - e;
    for (auto [x, y] : {std::pair{999.0, 0.0}, {1000.0, 0.0}, {1001.0, 0.0}, {1000 - e, -ye}, {1000 + e, ye}})
      EXPECT_TRUE(figures::InView(chart, x, y));
    const TScaleProps &sx = chart.Layers().X(1), &sy = chart.Layers().Y(1);
    EXPECT_GT(sx.RangeLow(), 990);
    EXPECT_LT(sx.RangeHigh() - sx.RangeLow(), 10);
    EXPECT_LT(sy.RangeHigh() - sy.RangeLow(), 10);
  }
  screenshotsInTwoLanguages(QStringLiteral("kudis-first-view"), [&] { return show(false); });
}

TEST_F(KudisWindowTest, RefusedInputsGiveTheirMessageAndFocus) {
  struct Row {
    const char* what;
    const char* term;
    const char* from;
    const char* to;
    int message;
    const char* focus;
  } rows[] = {
      {"empty range", "x", "5", "5", 22, "edxmin"},
      {"not a number", "x", "abc", "5", 22, "edxmin"},
      {"overflowing number", "x", "1e999", "5", 22, "edxmin"},
      {"syntax", "x+*", "-1", "1", 43, "edFkt"},
      {"sqr", "sqr(x", "-1", "1", 55, "edFkt"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    errors_.clear();
    auto w = open(r.term, r.from, r.to);
    w->okButton(0)->click();
    finishRun(*w);
    EXPECT_EQ(w->currentPage(), 0);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(errors_[0], GetMessageText(r.message));
    ASSERT_NE(w->focusWidget(), nullptr);
    EXPECT_EQ(w->focusWidget()->objectName(), QString::fromLatin1(r.focus));
  }
}

TEST_F(KudisWindowTest, ValueTablePage) {
  auto w = open("1/x", "-10", "10");
  w->pageControl()->setCurrentIndex(3);
  ASSERT_EQ(w->currentPage(), 3);
  finishRun(*w);
  EXPECT_EQ(w->tableEdits()[2]->text(), "1");
  const QStringList lines = w->tableMemo()->toPlainText().split(u'\n');
  EXPECT_EQ(lines.size(), 6 + 21);
  // A step that would give too many rows: message 22, the table page stays with the step field.
  errors_.clear();
  w->tableEdits()[2]->setText(QStringLiteral("0,0001"));
  w->tableFieldsChanged();
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(w->currentPage(), 3);
  EXPECT_EQ(w->focusWidget(), w->tableEdits()[2]);
  // Fewer digits.
  w->tableEdits()[2]->setText(QStringLiteral("5"));
  w->digits()->setValue(3);
  finishRun(*w);
  EXPECT_TRUE(w->tableMemo()->toPlainText().contains(QStringLiteral("0,2"))) << w->tableMemo()->toPlainText().toStdString();
}

// Bounds and step typed as terms, as a user types them into the fields: the
// row at π/2 is π/2 itself (tan has its pole there) and the row of π, the
// end, is there.
TEST_F(KudisWindowTest, ValueTableOfBoundsTypedAsTerms) {
  auto w = open("tan(x)", "0", "pi");
  w->pageControl()->setCurrentIndex(3);
  ASSERT_EQ(w->currentPage(), 3);
  finishRun(*w);
  EXPECT_EQ(w->tableEdits()[1]->text(), "pi");
  w->tableEdits()[2]->setText(QStringLiteral("pi/4"));
  w->tableFieldsChanged();
  finishRun(*w);
  const QStringList lines = w->tableMemo()->toPlainText().split(u'\n');
  ASSERT_EQ(lines.size(), 6 + 5) << w->tableMemo()->toPlainText().toStdString();
  const QStringList rows[5] = {{"0", "0", "1", "0"},
                               {"0,78539816", "1", "2", "4"},
                               {"1,5707963", "---", "---", "---"},
                               {"2,3561945", "-1", "2", "-4"},
                               {"3,1415927", "0", "1", "0"}};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(lines[6 + i].simplified().split(u' '), rows[i]) << i;
  // With ZW_SCREENSHOT_DIR set, the page is kept there for a look.
  if (qEnvironmentVariableIsSet("ZW_SCREENSHOT_DIR"))
    w->grab().save(qEnvironmentVariable("ZW_SCREENSHOT_DIR") + QStringLiteral("/kudis-table-terms.png"));
}

TEST_F(KudisWindowTest, TheValueTableIsWrittenARowAStepAndStopsOnEscape) {
  auto w = open("x^2", "-10", "10");
  finishRun(*w);
  w->longRun().setSliceMs(0);
  w->pageControl()->setCurrentIndex(3);
  ASSERT_EQ(w->currentPage(), 3);
  // The discussion of the inputs comes first, then the table's head.
  const auto lines = [&] { return w->tableMemo()->toPlainText().split(u'\n').size(); };
  while (w->longRun().running() && lines() < 6) QApplication::processEvents();
  ASSERT_TRUE(w->longRun().running());
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  w->escButton(3)->click();
  EXPECT_FALSE(w->longRun().running());
  const QStringList stopped = w->tableMemo()->toPlainText().split(u'\n');
  EXPECT_GE(stopped.size(), 6);
  EXPECT_LT(stopped.size(), 6 + 21);
  // The rows written are the table's first ones.
  if (stopped.size() > 6) {
    EXPECT_TRUE(stopped[6].contains(QStringLiteral("100"))) << stopped[6].toStdString();
  }
  // Changing a field writes the table again, whole when not stopped.
  w->digits()->setValue(4);
  finishRun(*w);
  EXPECT_EQ(w->tableMemo()->toPlainText().split(u'\n').size(), 6 + 21);
}

TEST_F(KudisWindowTest, CheckBoxesGoTogether) {
  auto w = open("x", "-1", "1");
  w->firstBox()->click();
  EXPECT_FALSE(w->secondBox()->isChecked());
  w->secondBox()->click();
  EXPECT_TRUE(w->firstBox()->isChecked());
}

TEST_F(KudisWindowTest, WorksheetRoundTripBeforeTheChartWasBuilt) {
  const QString path = file("k.dat");
  {
    auto w = open("sin(x)", "0", "6");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("[kudis]\nfkt=sin(x)\nxvon=0\nxbis=6\nxmin=-1\nxmax=7\nymin=-2\nymax=2\n");
    f.close();
    deliverCommand(w.get(), WM_LOADWORKSHEET, path);
    deliverCommand(w.get(), WM_SAVEWORKSHEET, path);
  }
  IniFile ini(path);
  for (const char* k : {"fkt", "xvon", "xbis", "xmin", "xmax", "ymin", "ymax", "LineColor", "LineWidth"})
    EXPECT_TRUE(ini.hasKey("kudis", k)) << k;
  EXPECT_EQ(ini.readString("kudis", "xmax"), "7");
  auto w = open("", "", "");
  deliverCommand(w.get(), WM_LOADWORKSHEET, path);
  EXPECT_EQ(w->termEdit()->text(), "sin(x)");
  w->pageControl()->setCurrentIndex(2);
  const TChartLayers& l = w->chartPage().chart().Layers();
  EXPECT_DOUBLE_EQ(l.X(1).RangeLow(), -1);
  EXPECT_DOUBLE_EQ(l.X(1).RangeHigh(), 7);
  EXPECT_DOUBLE_EQ(l.Y(1).RangeHigh(), 2);
}

TEST_F(KudisWindowTest, PrintsTheChosenPages) {
  struct Row {
    int from, to;
    bool memo, chart, table;
  } rows[] = {{0, 0, true, true, true}, {2, 2, false, true, false}, {3, 3, false, false, true}, {1, 2, true, true, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.from << ".." << r.to);
    const QString pdf = file(QStringLiteral("k%1%2.pdf").arg(r.from).arg(r.to));
    printPagesToPdf(pdf, r.from, r.to);
    auto w = open("x^3 - x", "-2", "2");
    w->pageControl()->setCurrentIndex(3);
    finishRun(*w);
    deliverCommand(w.get(), WM_PRINTWORKSHEET);
    finishRun(*w);
    const QString text = PdfText(pdf);
    EXPECT_EQ(text.contains(QStringLiteral("Nullstellen")), r.memo) << text.toStdString();
    EXPECT_EQ(text.contains(QStringLiteral("Kurvendiskussion")), r.memo) << text.toStdString();
    EXPECT_EQ(text.contains(QStringLiteral("——— ƒ")), r.chart) << text.toStdString();
    EXPECT_EQ(text.contains(QStringLiteral("Schrittweite")) || text.contains(QStringLiteral("(x):")), r.table)
        << text.toStdString();
  }
}

// A long term takes seconds to discuss: the discussion runs in steps, ESC
// ends it at once and leaves the memo as it was, and the discussion run again
// to its end is the one a run never stopped gives.
TEST_F(KudisWindowTest, EscapeStopsALongDiscussion) {
  const char* term = "x^3 - x + sin(x)*cos(x)*0.001 + sin(x)*cos(x)*0.001 + sin(x)*cos(x)*0.001";
  auto whole = open(term, "-2", "2");
  whole->okButton(0)->click();
  finishRun(*whole);
  const QStringList expected = whole->memoLines();
  ASSERT_TRUE(memoHas(*whole, QStringLiteral("N₁(")));

  auto w = open("x^2 - 1", "-2", "2");
  w->okButton(0)->click();
  finishRun(*w);
  const QStringList before = w->memoLines();
  ASSERT_TRUE(memoHas(*w, QStringLiteral("N₁(-1 | 0 )")));
  w->pageControl()->setCurrentIndex(0);
  w->termEdit()->setText(QStringLiteral("sin(x)*cos(x)+").repeated(400) + u'1');
  w->okButton(0)->click();
  ASSERT_TRUE(w->longRun().running());
  QApplication::processEvents();
  QTest::keyClick(w.get(), Qt::Key_Escape);
  EXPECT_FALSE(w->longRun().running());
  EXPECT_EQ(w->memoLines(), before);
  w->pageControl()->setCurrentIndex(0);
  w->termEdit()->setText(QString::fromUtf8(term));
  w->okButton(0)->click();
  finishRun(*w);
  EXPECT_EQ(w->memoLines(), expected);
  EXPECT_TRUE(errors_.empty());
}

// A long term's three curves take a while: after the discussion they are
// drawn as a long run that ESC stops, keeping what is drawn; drawn again, they
// are the curves of a run never stopped, and a printout during a drawing
// shows them whole.
TEST_F(KudisWindowTest, EscapeStopsTheDrawingAndARedrawCompletesIt) {
  const std::string term = QStringLiteral("sin(x)*cos(x)+").repeated(150).toStdString() + "x/10";
  auto whole = open(term.c_str(), "-3", "3");
  whole->pageControl()->setCurrentIndex(2);
  waitForRun(*whole);
  const auto expected = StrokesOf(whole->chartPage(), 3);
  for (const auto& curve : expected) ASSERT_TRUE(curves::Chained(curve));
  ASSERT_FALSE(expected[2].empty());
  EXPECT_GT(whole->longRun().slices(), 1);

  auto w = open(term.c_str(), "-3", "3");
  w->pageControl()->setCurrentIndex(2);
  const ChartPage& page = w->chartPage();
  escapeOnceTheFirstCurveShows(*w, page);
  const auto kept = StrokesOf(page, 3);
  EXPECT_FALSE(kept[0].empty());
  EXPECT_TRUE(kept[2].empty());
  // The discussion was complete before the drawing began.
  EXPECT_EQ(w->memoLines(), whole->memoLines());
  w->chartPage().doubleClicked();
  ASSERT_TRUE(w->longRun().running());
  waitForRun(*w);
  const auto again = StrokesOf(page, 3);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(curves::SameStrokes(again[std::size_t(i)], expected[std::size_t(i)])) << i + 1;

  w->chartPage().doubleClicked();
  ASSERT_TRUE(w->longRun().running());
  printPagesToPdf(file("drawing.pdf"), 2, 2);
  deliverCommand(w.get(), WM_PRINTWORKSHEET);
  finishRun(*w);
  EXPECT_FALSE(w->longRun().running());
  const auto printed = StrokesOf(page, 3);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(curves::SameStrokes(printed[std::size_t(i)], expected[std::size_t(i)])) << i + 1;
  EXPECT_TRUE(errors_.empty());
}

// A chart built while the discussion runs is built again with the points
// when it ends: the range of a chart built after the discussion.
TEST_F(KudisWindowTest, ChartBuiltDuringTheRunShowsThePoints) {
  auto after = open("(x-30)^2 - 1", "0", "40");
  after->okButton(0)->click();
  finishRun(*after);
  after->pageControl()->setCurrentIndex(2);
  finishRun(*after);
  auto during = open("(x-30)^2 - 1", "0", "40");
  during->pageControl()->setCurrentIndex(2);
  finishRun(*during);
  const TChartLayers& a = after->chartPage().chart().Layers();
  const TChartLayers& d = during->chartPage().chart().Layers();
  EXPECT_EQ(d.X(1).RangeLow(), a.X(1).RangeLow());
  EXPECT_EQ(d.X(1).RangeHigh(), a.X(1).RangeHigh());
  EXPECT_EQ(d.Y(1).RangeLow(), a.Y(1).RangeLow());
  EXPECT_EQ(d.Y(1).RangeHigh(), a.Y(1).RangeHigh());
  // The points' extent (x up to 31), not the range's 0 … 40.
  EXPECT_LT(d.X(1).RangeHigh(), 40);
}

// A printout after a second OK holds the second term's value table on its
// own interval, as the table page shows it; bounds the user gave the table
// of a term stay in the printout while the term does.
TEST_F(KudisWindowTest, APrintoutAfterASecondOkHoldsTheSecondInputsTable) {
  auto w = open("x^2", "-2", "2");
  w->pageControl()->setCurrentIndex(3);
  waitForRun(*w);
  w->tableEdits()[1]->setText(QStringLiteral("1"));  // −2 … 1
  w->tableFieldsChanged();
  waitForRun(*w);
  w->tableMemo()->setFocus();
  waitForRun(*w);
  const QString userTable = w->tableMemo()->toPlainText();
  // The same term once more, by the chart page: the user's bounds stay.
  w->pageControl()->setCurrentIndex(2);
  waitForRun(*w);
  QStringList pages = printAllPages(*w, QStringLiteral("same.pdf"));
  ASSERT_GE(pages.size(), 3);
  EXPECT_EQ(Lines(pages.mid(2).join(u'\n')), Lines(userTable));
  // Another term on another interval.
  w->termEdit()->setText(QStringLiteral("x^3"));
  w->fromEdit()->setText(QStringLiteral("-3"));
  w->toEdit()->setText(QStringLiteral("3"));
  w->pageControl()->setCurrentIndex(0);
  w->okButton(0)->click();
  waitForRun(*w);
  ASSERT_EQ(w->currentPage(), 1);
  pages = printAllPages(*w, QStringLiteral("second.pdf"));
  ASSERT_GE(pages.size(), 3);
  for (const QString& page : pages) EXPECT_FALSE(Lines(page).empty());
  EXPECT_TRUE(pages[1].contains(QStringLiteral("ƒ(x) = x^3"))) << pages[1].toStdString();
  w->pageControl()->setCurrentIndex(3);
  waitForRun(*w);
  const QString table = w->tableMemo()->toPlainText();
  ASSERT_TRUE(table.contains(QStringLiteral("x^3"))) << table.toStdString();
  EXPECT_EQ(Lines(pages.mid(2).join(u'\n')), Lines(table));
}

}  // namespace
}  // namespace zw
