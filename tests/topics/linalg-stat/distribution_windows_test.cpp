// The binomial and hypergeometric windows offscreen: empty k fields filled,
// the memo, refused inputs with their message and focus, the worksheet, the
// bars and their scroll bars, printing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QRegularExpression>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <cmath>

#include "platform/ini/IniFile.h"
#include "shell/texts/Texts.h"
#include "tests/topics/PdfText.h"
#include "tests/topics/TopicTestBase.h"
#include "topics/linalg-stat/DistributionWindows.h"
#include "topics/linalg-stat/NormVerWindow.h"

namespace zw {
namespace {

// Fixture helpers: open a topic window with its fields filled, find a field by its number, and
// keep only the 3D bars a chart drew.
class DistributionWindowTest : public TopicTestBase {
protected:
  // Fills the fields in order: the first text goes to Edit1, the next to Edit2, and so on. A
  // QString() makes that field empty, and fields past the list keep what the window opened with.
  template <class W>
  std::unique_ptr<W> openWith(std::initializer_list<QString> texts) {
    auto w = openTopic<W>();
    int i = 1;
    for (const QString& t : texts) edit(w.get(), i++)->setText(t);
    return w;
  }
  // Looks the field up by object name, so number 3 finds the child named "Edit3"; findChild gives
  // null when no such child exists.
  static QLineEdit* edit(QWidget* w, int i) { return w->findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(i)); }
  // Walks the chart's display list in drawing order and copies only items of kind tk3DBar. Tests
  // can then count bars and read their coordinates apart from every other item drawn.
  static std::vector<TrcChartItem> bars(const TVIrada& chart) {
    std::vector<TrcChartItem> out;
    for (const TrcChartItem& it : chart.DisplayList().items())
      if (it.ItemKind == TrcItem::tk3DBar) out.push_back(it);
    return out;
  }
};

// Binomial n = 10, p = 0,5 with both k bounds empty. OK fills k-min with 1 and k-max with n, then
// moves to page 1. The last memo line is P(1 ≤ k ≤ 10) = 1 − 0,5^10 = 1 − 1/1024 = 0,99902344,
// because only k = 0 is left out.
TEST_F(DistributionWindowTest, BinomialFillsEmptyBoundsAndShowsTheTable) {
  auto w = openWith<TFBinVer>({QStringLiteral("10"), QStringLiteral("0,5"), QString(), QString()});
  w->okButton(0)->click();
  EXPECT_TRUE(errors_.empty());
  EXPECT_EQ(w->currentPage(), 1);
  EXPECT_EQ(edit(w.get(), 3)->text(), QStringLiteral("1"));
  EXPECT_EQ(edit(w.get(), 4)->text(), QStringLiteral("10"));
  const QStringList memo = w->memoLines();
  // The exact line count pins the memo's layout, and ASSERT stops the test before memo[15] is read
  // from a shorter list.
  ASSERT_EQ(memo.size(), 16);
  EXPECT_EQ(memo[0], QStringLiteral("  n = 10;    p = 0,5"));
  EXPECT_EQ(memo[15], QStringLiteral("  P(1 \u2264 k \u2264 10) =          0,99902344"));
}

// Hypergeometric 5, 10, 3 with empty bounds. OK fills k-min with 0 and k-max with 5. The row for k
// = 0 shows 1/12 = 0,08333333 in both number columns, and the sum over 0 … 5 prints as 1,00000000.
TEST_F(DistributionWindowTest, HypergeometricFillsEmptyBoundsAndShowsTheTable) {
  auto w = openWith<TFHypVer>({QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("3"), QString(), QString()});
  EXPECT_TRUE(w->colourBox()->isChecked());  // coloured bars, as the binomial window's
  w->okButton(0)->click();
  EXPECT_TRUE(errors_.empty());
  EXPECT_EQ(edit(w.get(), 4)->text(), QStringLiteral("0"));
  EXPECT_EQ(edit(w.get(), 5)->text(), QStringLiteral("5"));
  const QStringList memo = w->memoLines();
  ASSERT_EQ(memo.size(), 10);
  EXPECT_EQ(memo[0], QStringLiteral("  n = 5;    m = 10;    r = 3"));
  EXPECT_EQ(memo[4], QStringLiteral("      0      0,08333333    0,08333333 "));
  EXPECT_EQ(memo[9], QStringLiteral("  P(0 \u2264 k \u2264 5) =           1,00000000"));
}

// Each case fills the fields and presses OK. The window must stay on page 0 and show exactly one
// message, the same text for every refusal. The cursor must go to the expected field with its
// whole text selected, and Edit1 and Edit2 must keep what was typed. The cases cover an empty,
// huge, 10,000-digit or control-character n, a p of 1,5, a non-number or an overflowing p, a
// negative k-min, a k-max below k-min, and hypergeometric inputs whose m or r is refused.
TEST_F(DistributionWindowTest, RefusedInputsKeepTheInputPageAndFocusTheirField) {
  struct Case {
    bool binomial;
    std::vector<QString> texts;
    int focus;  // Edit number
  } cases[] = {
      // An empty n leaves k-max empty too: the first bad field takes the cursor.
      {true, {QString(), QStringLiteral("0,5"), QString(), QString()}, 1},
      {true, {QString(), QStringLiteral("0,5"), QString(), QStringLiteral("3")}, 1},
      {true, {QStringLiteral("10"), QStringLiteral("1,5"), QString(), QString()}, 2},
      {true, {QStringLiteral("2000000"), QStringLiteral("0,5"), QString(), QString()}, 1},
      {true, {QStringLiteral("10"), QStringLiteral("abc"), QStringLiteral("#"), QString()}, 2},  // the first bad one
      {true, {QStringLiteral("10"), QStringLiteral("1e999"), QString(), QString()}, 2},
      {true, {QStringLiteral("10"), QStringLiteral("0,5"), QStringLiteral("-1"), QString()}, 3},
      {true, {QStringLiteral("10"), QStringLiteral("0,5"), QStringLiteral("1"), QStringLiteral("0")}, 4},
      {true, {QString(10000, u'9'), QStringLiteral("0,5"), QString(), QStringLiteral("3")}, 1},
      {true, {QStringLiteral("1\u00072"), QStringLiteral("0,5"), QString(), QStringLiteral("3")}, 1},
      {false, {QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("3"), QString(), QString()}, 2},
      {false, {QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("10"), QString(), QString()}, 3},
      {false, {QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("-1"), QString(), QString()}, 3},
      {false, {QStringLiteral("5"), QStringLiteral("1e300"), QStringLiteral("3"), QString(), QString()}, 2},
      {false, {QStringLiteral("2000000"), QStringLiteral("3000000"), QStringLiteral("3"), QString(), QString()}, 1},
      {false, {QStringLiteral("5"), QStringLiteral("m"), QStringLiteral("3"), QString(), QString()}, 2},
  };
  // Cleared for each case, so the size check counts only the messages this case raised.
  for (const Case& c : cases) {
    errors_.clear();
    std::unique_ptr<DistributionWindow> w;
    // The binomial window takes four texts and the hypergeometric window five, so each case vector
    // holds exactly that many.
    if (c.binomial) w = openWith<TFBinVer>({c.texts[0], c.texts[1], c.texts[2], c.texts[3]});
    else w = openWith<TFHypVer>({c.texts[0], c.texts[1], c.texts[2], c.texts[3], c.texts[4]});
    w->okButton(0)->click();
    // Lets queued focus and selection changes take effect before the focus is checked.
    QApplication::processEvents();
    // The failure label joins the first three fields with '|' and cuts it to 60 characters, which
    // keeps the 10,000-digit case readable.
    const std::string what = (c.texts[0] + QLatin1Char('|') + c.texts[1] + QLatin1Char('|') + c.texts[2]).left(60).toStdString();
    EXPECT_EQ(w->currentPage(), 0) << what;
    ASSERT_EQ(errors_.size(), 1U) << what;
    EXPECT_EQ(errors_[0], GetMessageText(22)) << what;
    EXPECT_EQ(QApplication::focusWidget(), edit(w.get(), c.focus))
        << what << " focus: " << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
    // With the whole text selected, the next keystroke replaces the refused entry.
    EXPECT_EQ(edit(w.get(), c.focus)->selectedText(), edit(w.get(), c.focus)->text()) << what;
    EXPECT_EQ(edit(w.get(), 1)->text(), c.texts[0]);  // nothing typed is lost
    EXPECT_EQ(edit(w.get(), 2)->text(), c.texts[1]);
  }
}

// Tab takes the fields and the colour box in the order they stand on the
// page (the box below or right of the last field), then OK.
TEST_F(DistributionWindowTest, TabReachesTheColourBoxAfterTheLastField) {
  // Activates w and puts the cursor in Edit1. It then presses Tab once per expected widget and
  // checks the focus after each press: Edit2 … EditN, then the colour box, then OK.
  const auto walk = [](QWidget* w, int fields, QCheckBox* colour, QPushButton* ok) {
    w->activateWindow();
    // Tab only moves focus inside the active window. qWaitFor polls for up to 1000 ms, and
    // setActiveWindow forces activation when the window system has not done it by then.
    if (!QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }, 1000)) QApplication::setActiveWindow(w);
    edit(w, 1)->setFocus(Qt::TabFocusReason);
    std::vector<QWidget*> expected;
    for (int i = 2; i <= fields; ++i) expected.push_back(edit(w, i));
    expected.push_back(colour);
    expected.push_back(ok);
    for (QWidget* next : expected) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QApplication::processEvents();
      EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
  };
  auto binomial = openTopic<TFBinVer>();
  walk(binomial.get(), 4, binomial->colourBox(), binomial->okButton(0));
  auto hypergeometric = openTopic<TFHypVer>();
  walk(hypergeometric.get(), 5, hypergeometric->colourBox(), hypergeometric->okButton(0));
}

// Saving writes the fields under the section hypver. Texts stay as typed, so m keeps "10,5" with
// its comma. Loading into a freshly opened window gives all five fields back.
TEST_F(DistributionWindowTest, WorksheetKeysRoundTrip) {
  auto w = openWith<TFHypVer>({QStringLiteral("5"), QStringLiteral("10,5"), QStringLiteral("3"), QStringLiteral("1"),
                               QStringLiteral("4")});
  const QString path = file(QStringLiteral("hyp.dat"));
  deliverCommand(w.get(), WM_SAVEWORKSHEET, path);
  const IniFile ini(path);
  EXPECT_EQ(ini.readString(QStringLiteral("hypver"), QStringLiteral("m")), QStringLiteral("10,5"));
  EXPECT_EQ(ini.readString(QStringLiteral("hypver"), QStringLiteral("kmax")), QStringLiteral("4"));
  // An empty list leaves the fields as the window opens them, so the loaded values are the only
  // ones set.
  auto v = openWith<TFHypVer>({});
  deliverCommand(v.get(), WM_LOADWORKSHEET, path);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(edit(v.get(), i)->text(), edit(w.get(), i)->text()) << i;

  // The keys come back in the order n, p, kmin, kmax, so an empty k-min is still written.
  auto b = openWith<TFBinVer>({QStringLiteral("7"), QStringLiteral("0.25"), QString(), QStringLiteral("3")});
  const QString binPath = file(QStringLiteral("bin.dat"));
  deliverCommand(b.get(), WM_SAVEWORKSHEET, binPath);
  EXPECT_EQ(IniFile(binPath).keys(QStringLiteral("binver")),
            (QStringList{QStringLiteral("n"), QStringLiteral("p"), QStringLiteral("kmin"), QStringLiteral("kmax")}));
  auto c = openWith<TFBinVer>({});
  deliverCommand(c.get(), WM_LOADWORKSHEET, binPath);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(edit(c.get(), i)->text(), edit(b.get(), i)->text()) << i;
}

// n = 2, p = 0,5, k-min = 0: switching to page 2 draws the chart without pressing OK. It draws the
// three bars k = 0, 1, 2 on an x range of −1 … 3, with one unit spare on each side. The first bar
// starts at 0 − 0,4 = −0,4.
TEST_F(DistributionWindowTest, ChartDrawsTheBarsAndTheScrollBarsTurnThem) {
  auto w = openWith<TFBinVer>({QStringLiteral("2"), QStringLiteral("0,5"), QStringLiteral("0"), QString()});
  w->pageControl()->setCurrentIndex(2);
  QApplication::processEvents();
  ASSERT_EQ(w->currentPage(), 2);
  // The chart page starts with depth 10 and angle 30.
  EXPECT_EQ(w->depthBar()->value(), 10);
  EXPECT_EQ(w->angleBar()->value(), 30);
  const TVIrada& chart = w->chartPage().chart();
  EXPECT_NEAR(chart.Layers().Y(1).RangeHigh(), 0.75, 1e-12);
  EXPECT_NEAR(chart.Layers().Y(1).RangeLow(), -0.01, 1e-12);
  // A short range keeps a bar's place on either side.
  EXPECT_NEAR(chart.Layers().X(1).RangeLow(), -1, 1e-12);
  EXPECT_NEAR(chart.Layers().X(1).RangeHigh(), 3, 1e-12);
  std::vector<TrcChartItem> b = bars(chart);
  ASSERT_EQ(b.size(), 3U);
  EXPECT_NEAR(b[0].x, -0.4, 1e-12);
  // From 90° on the bars are drawn from the last k down, with the new angle.
  w->angleBar()->setValue(120);
  b = bars(chart);
  ASSERT_EQ(b.size(), 3U);
  // At 120°, drawing starts from the last k, so the first bar starts at 2 − 0,4 = 1,6.
  EXPECT_NEAR(b[0].x, 1.6, 1e-12);
  EXPECT_EQ(b[0].SizeOrAngle, 120);
  // The depth bar's value goes straight into each bar's Depth.
  w->depthBar()->setValue(40);
  EXPECT_EQ(bars(chart)[0].Depth, 40);
  // The colour box: white bars.
  w->colourBox()->setChecked(false);
  for (const TrcChartItem& it : bars(chart)) EXPECT_EQ(it.FillColor, TColor(0xFFFFFF));
  // The next visit sets the view up again.
  w->pageControl()->setCurrentIndex(0);
  w->pageControl()->setCurrentIndex(2);
  QApplication::processEvents();
  EXPECT_EQ(w->angleBar()->value(), 30);
  EXPECT_EQ(w->depthBar()->value(), 10);
}

// For each case the chart page is opened directly. Each bar's two corners are mapped to pixels,
// and the depth offset is added. The bar must then lie right of the left margin, left of width −
// right margin, and below the top margin; the bottom is not checked.
TEST_F(DistributionWindowTest, EndBarsStandWholeInThePlotWithTheirDepth) {
  // Short ranges, where a tenth of k-max − k-min left the end bars cut by
  // the plot's edge: every bar, its 3D top and side included, lies inside.
  struct Case {
    bool binomial;
    std::vector<QString> fields;
    std::size_t bars;
  };
  const Case cases[] = {
      {true, {QStringLiteral("2"), QStringLiteral("0,5"), QString(), QString()}, 2},
      {true, {QStringLiteral("2"), QStringLiteral("0,5"), QStringLiteral("0"), QString()}, 3},
      {true, {QStringLiteral("1"), QStringLiteral("0,5"), QStringLiteral("0"), QString()}, 2},
      {true, {QStringLiteral("3"), QStringLiteral("0,3"), QStringLiteral("2"), QStringLiteral("2")}, 1},
      {true, {QStringLiteral("40"), QStringLiteral("0,5"), QString(), QString()}, 27},  // k = 7 … 33
      {false, {QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("2"), QString(), QString()}, 3},
      {false, {QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("3"), QString(), QString()}, 4},
  };
  for (const Case& c : cases) {
    std::unique_ptr<DistributionWindow> w;
    if (c.binomial) w = openTopic<TFBinVer>(); else w = openTopic<TFHypVer>();
    for (std::size_t i = 0; i < c.fields.size(); ++i) edit(w.get(), int(i) + 1)->setText(c.fields[i]);
    w->pageControl()->setCurrentIndex(2);
    QApplication::processEvents();
    ASSERT_EQ(w->currentPage(), 2) << c.fields[0].toStdString();
    const TVIrada& chart = w->chartPage().chart();
    const std::vector<TrcChartItem> b = bars(chart);
    EXPECT_EQ(b.size(), c.bars) << c.fields[0].toStdString();
    // The right edge of the plot is the widget width less its right margin.
    const int left = chart.MarginLeft(), right = chart.width() - chart.MarginRight(), top = chart.MarginTop();
    for (const TrcChartItem& it : b) {
      int x1, y1, x2, y2;
      // R2M maps a point in layer 1's units to pixel coordinates. Screen y grows downward, so the
      // 3D top is min(y) − dy.
      chart.Layers().R2M(1, it.x, it.y, x1, y1);
      chart.Layers().R2M(1, it.x2, it.y2, x2, y2);
      // The depth goes right and up at the set-up angle of 30°.
      const int dx = int(std::lround(std::cos(M_PI / 6) * it.Depth)), dy = int(std::lround(std::sin(M_PI / 6) * it.Depth));
      EXPECT_GT(std::min(x1, x2), left) << c.fields[0].toStdString() << " bar at " << it.x;
      EXPECT_LT(std::max(x1, x2) + dx, right) << c.fields[0].toStdString() << " bar at " << it.x;
      EXPECT_GT(std::min(y1, y2) - dy, top) << c.fields[0].toStdString() << " bar at " << it.x;
      // Coloured in both windows: no bar is white on the white chart.
      EXPECT_NE(it.FillColor, TColor(0xFFFFFF));
    }
  }
}

// In both layout directions the depth and angle scroll bars sit in one row between the chart and
// the page-2 buttons, with the order mirrored right to left. The depth bar also matches the
// chart's top and height.
TEST_F(DistributionWindowTest, ScrollBarsStayBetweenChartAndButtonsRightToLeft) {
  for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
    auto w = openWith<TFHypVer>({QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("3")});
    w->setLayoutDirection(direction);
    w->pageControl()->setCurrentIndex(2);
    QApplication::processEvents();
    // Maps a child's origin into w's coordinates, so rectangles from different parents can be
    // compared.
    auto span = [&](const QWidget* c) { return QRect(c->mapTo(w.get(), QPoint(0, 0)), c->size()); };
    const QRect chart = span(&w->chartPage().chart()), depth = span(w->depthBar()), angle = span(w->angleBar()),
                buttons = span(w->okButton(2));
    if (direction == Qt::LeftToRight) {
      EXPECT_LT(chart.right(), depth.left());
      EXPECT_LT(depth.right(), angle.left());
      EXPECT_LT(angle.right(), buttons.left());
    } else {
      EXPECT_LT(buttons.right(), angle.left());
      EXPECT_LT(angle.right(), depth.left());
      EXPECT_LT(depth.right(), chart.left());
    }
    EXPECT_EQ(depth.top(), chart.top());
    EXPECT_EQ(depth.height(), chart.height());
  }
}

// The window prints after OK while its chart page was never shown. The PDF text must hold the memo
// value 0,41666667 = 5/12 and at least one y label of the chart.
TEST_F(DistributionWindowTest, PrintoutHoldsTheMemoAndTheChartNeverOpened) {
  auto w = openWith<TFHypVer>({QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("3"), QString(), QString()});
  w->okButton(0)->click();
  const QString pdf = printToPdf(QStringLiteral("hyp.pdf"));
  deliverCommand(w.get(), WM_PRINTWORKSHEET);
  const QString text = PdfText(pdf);
  EXPECT_TRUE(text.contains(QStringLiteral("0,41666667"))) << text.toStdString();
  // A y label of the chart: a text item of its own with two decimals.
  static const QRegularExpression label(QStringLiteral("^\\s*-?\\d[.,]\\d\\d\\s*$"), QRegularExpression::MultilineOption);
  EXPECT_TRUE(text.contains(label)) << text.toStdString();
}

// The distribution charts zoom on a plain drag, also after a drag ended (a
// release redraws the chart): dragging to the right narrows the x range
// around its centre instead of moving it.
TEST_F(DistributionWindowTest, APlainDragZoomsTheDistributionCharts) {
  // Runs two 60-pixel drags to the right from the centre. Each drag must leave the chart in
  // maZoomDrag, shrink the x span below 99 % of its old size, and keep the centre within
  // span·1e-9. The second pass covers the chart redrawn by the first release.
  auto zoomsTwice = [&](TVIrada& chart) {
    const TChartLayers& l = chart.Layers();
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(chart.MouseAction(), TMouseActMode::maZoomDrag);
      const double span = l.X(1).RangeHigh() - l.X(1).RangeLow(), centre = l.X(1).Center();
      dragFromCentre(chart, QPoint(60, 0));
      EXPECT_LT(l.X(1).RangeHigh() - l.X(1).RangeLow(), span * 0.99);
      EXPECT_NEAR(l.X(1).Center(), centre, span * 1e-9);
    }
  };
  {
    auto w = openWith<TFBinVer>({QStringLiteral("20"), QStringLiteral("0,5"), QStringLiteral("0"), QString()});
    w->pageControl()->setCurrentIndex(2);
    QApplication::processEvents();
    ASSERT_EQ(w->currentPage(), 2);
    zoomsTwice(w->chartPage().chart());
  }
  {
    // The normal-distribution window shows its chart on page 1, not page 2.
    auto w = openTopic<TFNormVer>();
    w->muEdit()->setText(QStringLiteral("2"));
    w->sigmaEdit()->setText(QStringLiteral("0,5"));
    w->pageControl()->setCurrentIndex(1);
    QApplication::processEvents();
    ASSERT_EQ(w->currentPage(), 1);
    zoomsTwice(w->chartPage().chart());
  }
}

}  // namespace
}  // namespace zw
