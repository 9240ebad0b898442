// The window of triangles from three quantities: the refusals with their
// focus, both solutions of the ambiguous case on their chart pages, the second
// page's settings, the two-page printout and the worksheet.
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "shell/commands/Commands.h"
#include "shell/texts/Texts.h"
#include "tests/topics/ChartFigures.h"
#include "tests/topics/PdfText.h"
#include "tests/topics/TopicTestBase.h"
#include "topics/frame/ChartDialog.h"
#include "topics/plane/Drei2Window.h"

namespace zw {
namespace {

// Fixture for the two-sides-and-an-angle window; openTopic, fill, memoHas, edit, deliverCommand,
// printToPdf, file and the errors_ list of shown message texts come from TopicTestBase, and each
// test opens its own window.
class Drei2WindowTest : public TopicTestBase {
protected:
  // Types a = 4, b = 5 and alpha = 40 without pressing OK, which leaves the clicking to each
  // caller; alpha lies opposite the shorter side and b·sin 40° ≈ 3.21 < a = 4 < b = 5, so two
  // triangles fit.
  std::unique_ptr<TFDrei2> openTwoSolutions() {
    auto w = openTopic<TFDrei2>();
    w->resize(700, 450);
    fill(*w, {{"a", "4"}, {"b", "5"}, {"alpha", "40"}});
    return w;
  }
};

// Sides 3, 4, 5 make one right triangle with its right angle at C, which is the case that must
// hide the second chart page.
TEST_F(Drei2WindowTest, OneSolutionResultsAndChart) {
  auto w = openTopic<TFDrei2>();
  w->resize(700, 450);
  // Before the first OK there is no second triangle, and no tab for one.
  EXPECT_FALSE(w->pageControl()->isTabVisible(3));
  // Only the three sides are filled; the angle fields stay as the new window left them.
  fill(*w, {{"a", "3"}, {"b", "4"}, {"c", "5"}});
  w->okButton(0)->click();
  ASSERT_EQ(w->currentPage(), 1);
  EXPECT_TRUE(memoHas(*w, GetMessageText(26) + ":    a = 3,   b = 4,   c = 5"));
  EXPECT_TRUE(memoHas(*w, "M(3,5|1)"));
  EXPECT_FALSE(w->hasSecondSolution());
  EXPECT_FALSE(w->pageControl()->isTabEnabled(3));
  EXPECT_FALSE(w->pageControl()->isTabVisible(3));
  // OK on page 1 moves on to the chart page.
  w->okButton(1)->click();
  ASSERT_EQ(w->currentPage(), 2);
  using namespace figures;
  ChartPage& p = w->chartPage();
  // Side c = 5 lies on y = 1 from (1,1) to (6,1), and C = (4.2, 3.4) is 4 from A and 3 from B. The
  // circumcircle has its centre at the midpoint of the hypotenuse, (3.5, 1), with r = 2.5, and the
  // incircle has r = (3 + 4 − 5)/2 = 1 at (4, 2). Colour and width index 1 is used for the sides,
  // 2 for the circumcircle and 3 for the incircle.
  std::vector<Figure> expected = {{Segment{1, 1, 6, 1}, p.color(1), p.width(1)},
                                  {Segment{6, 1, 4.2, 3.4}, p.color(1), p.width(1)},
                                  {Segment{4.2, 3.4, 1, 1}, p.color(1), p.width(1)},
                                  {Circle{3.5, 1, 2.5}, p.color(2), p.width(2)},
                                  {Circle{4, 2, 1}, p.color(3), p.width(3)}};
  // The axes are appended so that the list names every figure the chart is expected to hold.
  for (const Figure& a : Axes(p.chart())) expected.push_back(a);
  EXPECT_TRUE(DrawsExactly(p.chart(), expected));
  // Without a second solution OK leads back to the inputs.
  w->okButton(2)->click();
  EXPECT_EQ(w->currentPage(), 0);
  EXPECT_TRUE(errors_.empty());
}

// Each case gives the typed fields, the number of the single message expected and the field that
// must have the focus afterwards. Three angles give 6, nothing typed gives 5, two values give 3,
// four values give 4, sides breaking the triangle inequality or a 180° angle give 5, and
// unreadable, overflowing or control-character text gives 22.
TEST_F(Drei2WindowTest, RefusalsWithTheirFocus) {
  struct Case {
    std::initializer_list<std::pair<const char*, const char*>> values;
    int message;
    const char* focus;
  };
  const Case cases[] = {
      {{{"alpha", "60"}, {"beta", "60"}, {"gamma", "60"}}, 6, "a"},
      {{}, 5, "a"},
      {{{"a", "3"}, {"b", "4"}}, 3, "a"},
      {{{"a", "3"}, {"b", "4"}, {"c", "5"}, {"gamma", "5"}}, 4, "a"},
      {{{"a", "1"}, {"b", "2"}, {"c", "5"}}, 5, "a"},
      {{{"a", "3"}, {"b", "4"}, {"gamma", "180"}}, 5, "a"},
      {{{"a", "3"}, {"b", "-4"}, {"gamma", "x"}}, 22, "b"},  // the first bad field
      {{{"a", "3"}, {"b", "4"}, {"gamma", "1e999"}}, 22, "gamma"},
      {{{"a", "3"}, {"b", "4"}, {"beta", "5\x01" "5"}}, 22, "beta"},
  };
  // A fresh window for each case keeps one case's fields and focus out of the next.
  for (const Case& c : cases) {
    auto w = openTopic<TFDrei2>();
    fill(*w, c.values);
    // Clearing the list first means only the messages from this OK are counted.
    errors_.clear();
    w->okButton(0)->click();
    EXPECT_EQ(w->currentPage(), 0) << c.message;
    ASSERT_EQ(errors_.size(), 1u) << c.message;
    EXPECT_EQ(errors_[0], GetMessageText(c.message));
    EXPECT_EQ(w->focusWidget(), static_cast<QWidget*>(edit(*w, c.focus))) << c.message;
  }
  // A long text is refused like any other.
  auto w = openTopic<TFDrei2>();
  fill(*w, {{"a", "3"}, {"b", "4"}});
  // The text is 10000 digits long.
  edit(*w, "c")->setText(QString(10000, '7'));
  errors_.clear();
  w->okButton(0)->click();
  // Only the count is checked, meaning one message and not several.
  EXPECT_EQ(errors_.size(), 1u);
}

// The clicks walk through the pages in order: inputs, results, first chart, second chart, then
// back to the inputs.
TEST_F(Drei2WindowTest, TwoSolutionsOnTwoChartPages) {
  auto w = openTwoSolutions();
  w->okButton(0)->click();
  ASSERT_TRUE(w->hasSecondSolution());
  EXPECT_TRUE(memoHas(*w, GetText(IDrei2, 2)));
  EXPECT_TRUE(memoHas(*w, GetText(IDrei2, 3)));
  EXPECT_TRUE(w->pageControl()->isTabEnabled(3));
  EXPECT_TRUE(w->pageControl()->isTabVisible(3));
  // The label of the second chart tab is the page word followed by " 2".
  EXPECT_EQ(w->pageControl()->tabText(3), GetText(IPage, 4) + " 2");
  w->okButton(1)->click();
  ASSERT_EQ(w->currentPage(), 2);
  w->okButton(2)->click();
  ASSERT_EQ(w->currentPage(), 3);
  EXPECT_TRUE(errors_.empty());
  using namespace figures;
  // The second chart shows the short triangle: c = 1.4489196 on y = 1.
  const TriangleData& t = w->result().second;
  // B.x − c = 1, so A sits at (1,1) as in the single-solution chart.
  EXPECT_NEAR(double(t.B.x), 2.4489196, 1e-6);
  ChartPage& p2 = w->secondChartPage();
  // The expected figures are built from the computed second triangle's own coordinates, so this
  // checks the drawing against the result and not against copied numbers.
  std::vector<Figure> expected = {{Segment{double(t.A.x), double(t.A.y), double(t.B.x), double(t.B.y)}, p2.color(1), p2.width(1)},
                                  {Segment{double(t.B.x), double(t.B.y), double(t.C.x), double(t.C.y)}, p2.color(1), p2.width(1)},
                                  {Segment{double(t.C.x), double(t.C.y), double(t.A.x), double(t.A.y)}, p2.color(1), p2.width(1)},
                                  {Circle{double(t.ku.a), double(t.ku.b), double(t.ku.c)}, p2.color(2), p2.width(2)},
                                  {Circle{double(t.ki.a), double(t.ki.b), double(t.ki.c)}, p2.color(3), p2.width(3)}};
  for (const Figure& a : Axes(p2.chart())) expected.push_back(a);
  EXPECT_TRUE(DrawsExactly(p2.chart(), expected));
  w->okButton(3)->click();
  EXPECT_EQ(w->currentPage(), 0);
  // One solution again: the second page cannot be reached.
  fill(*w, {{"a", "5"}, {"b", "4"}, {"alpha", "40"}});
  w->okButton(0)->click();
  EXPECT_FALSE(w->hasSecondSolution());
  EXPECT_FALSE(w->pageControl()->isTabEnabled(3));
  EXPECT_FALSE(w->pageControl()->isTabVisible(3));
  // The hidden tab also has its label cleared.
  EXPECT_EQ(w->pageControl()->tabText(3), "");
}

TEST_F(Drei2WindowTest, SecondChartSettingsShowTheTriangleRows) {
  auto w = openTwoSolutions();
  w->okButton(0)->click();  // the second chart's tab shows only with a second triangle
  w->pageControl()->setCurrentIndex(3);
  ASSERT_EQ(w->currentPage(), 3);
  // Another window's dialog left other rows: this one sets its own.
  QStringList hints;
  // This replaces the modal run of the settings dialog. It records the tooltips of colour rows 1
  // to 3, types width 4 into row 2 and emits editingFinished as leaving the field would, then
  // confirms with the first OK button.
  w->secondChartPage().runDialog = [&](TFFormChart* d) {
    for (int i = 1; i <= 3; ++i) hints << d->rowColorButtons[std::size_t(i)]->toolTip();
    d->rowWidthEdits[2]->setText("4");
    emit d->rowWidthEdits[2]->editingFinished();
    d->okButtons[0]->click();
    return 1;
  };
  deliverCommand(w.get(), WM_CHARTSETTINGS2);
  // Each tooltip names the figure drawn in that row.
  EXPECT_EQ(hints, QStringList({GetText(IDrei, 0), GetText(IDrei, 7), GetText(IDrei, 8)}));
  EXPECT_EQ(w->secondChartPage().width(2), 4);
  EXPECT_EQ(w->chartPage().width(2), 4);  // one list for both pages
  EXPECT_TRUE(errors_.empty());
}

// The test prints with both solutions present and without either chart page having been shown
// first.
TEST_F(Drei2WindowTest, TwoSolutionsPrintOnTwoPagesWithoutTheRule) {
  const QString pdf = printToPdf("two.pdf");
  auto w = openTwoSolutions();
  w->okButton(0)->click();  // the chart pages were never opened
  deliverCommand(w.get(), WM_PRINTWORKSHEET);
  const QString text = PdfText(pdf);
  EXPECT_TRUE(text.contains(GetText(IDrei2, 2))) << text.toStdString();
  EXPECT_TRUE(text.contains(GetText(IDrei2, 3))) << text.toStdString();
  // The printed text holds no em dash (U+2014).
  EXPECT_FALSE(text.contains(QChar(0x2014))) << text.toStdString();
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  // Counting "/Type /Page" only when followed by a newline or blank skips the "/Type /Pages" tree
  // entry, so this counts only the real pages.
  EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page "), 2) << "pages";
  // Both charts were built for the printout.
  EXPECT_GT(w->chartPage().chart().DisplayList().NumItems(), 0);
  EXPECT_GT(w->secondChartPage().chart().DisplayList().NumItems(), 0);
}

// All six fields are filled, more than a valid input, because saving stores the fields as typed.
TEST_F(Drei2WindowTest, WorksheetRoundTrip) {
  auto w = openTopic<TFDrei2>();
  fill(*w, {{"a", "4"}, {"b", "5"}, {"c", "6"}, {"alpha", "40"}, {"beta", "41"}, {"gamma", "42"}});
  w->chartPage().colorList() = "3,4,5";
  w->chartPage().widthList() = "1,2,3";
  const QString f = file("d2.dat");
  deliverCommand(w.get(), WM_SAVEWORKSHEET, f);
  // The fields and the colour list are changed before loading so that the checks can only pass if
  // the load restores them.
  fill(*w, {});
  w->chartPage().colorList() = "1";
  deliverCommand(w.get(), WM_LOADWORKSHEET, f);
  for (auto [k, v] : {std::pair{"a", "4"}, {"b", "5"}, {"c", "6"}, {"alpha", "40"}, {"beta", "41"}, {"gamma", "42"}})
    EXPECT_EQ(edit(*w, k)->text(), v) << k;
  EXPECT_EQ(w->chartPage().colorList(), "3,4,5");
  // The width list is read through the second page and still matches the list set on the first,
  // since both pages use one list.
  EXPECT_EQ(w->secondChartPage().widthList(), "1,2,3");
}

TEST_F(Drei2WindowTest, SketchIsDrawn) {
  auto w = openTopic<TFDrei2>();
  w->resize(700, 450);
  const QImage img = w->sketch()->pixmap().toImage();
  ASSERT_FALSE(img.isNull());
  int dark = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (qGray(img.pixel(x, y)) < 100) ++dark;
  // The check needs more dark pixels than one full row is wide, so a blank or nearly blank sketch
  // fails.
  EXPECT_GT(dark, img.width());
}

}  // namespace
}  // namespace zw
