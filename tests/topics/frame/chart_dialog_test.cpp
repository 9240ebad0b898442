// The chart-settings dialog: what it shows, what OK applies, what Cancel keeps.
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>

#include "tests/topics/TopicTestBase.h"
#include "charts/VIrada.h"
#include "shell/Settings.h"
#include "shell/kit/PageLayout.h"
#include "shell/texts/Texts.h"
#include "topics/frame/ChartDialog.h"

namespace zw {
namespace {

// Tests the chart-settings dialog TFFormChart and the free functions ReadChartSettings,
// ApplyChartSettings and RangeDecimals against the fixture's chart and graph rows. A dialog run is
// scripted by replacing runModal with a lambda that edits controls and clicks a button, returning
// 1 for OK or 0 for Cancel; SetGrid then reports that result and, after OK, writes the range, grid
// and row lists back. Other tests call showRows, the reset functions and a width edit's
// editingFinished directly, without a modal run. Shell state is read afterwards to see which
// options persist.
class ChartDialogTest : public TopicTestBase {
protected:
  void SetUp() override {
    TopicTestBase::SetUp();
    // A point separator lets range texts such as "0.5" read and print as written.
    kernelState().RegionalDecimalSeparator = u'.';
    chart.resize(300, 220);
    chart.Loaded();
    // X(1) starts at −10..10, the range that Cancel must leave in place.
    chart.SetRange(1, -10, -10, 10, 10);
    // Comma lists hold one entry per row from minVis to maxVis, so row 2's colour is the second
    // entry, 19.
    rows.colorList = "5,19,13";
    rows.widthList = "2,3,4";
    rows.minVis = 1;
    rows.maxVis = 3;
  }
  TVIrada chart;
  ChartGraphRows rows;
};

// Fewer decimals as the span grows: 0.5 gives 3, 20 gives 2, 2000 and 1e9 give 1.
TEST_F(ChartDialogTest, RangeDecimalsBySpan) {
  EXPECT_EQ(RangeDecimals(20), 2);
  EXPECT_EQ(RangeDecimals(0.5), 3);
  EXPECT_EQ(RangeDecimals(2000), 1);
  EXPECT_EQ(RangeDecimals(1e9), 1);
  chart.SetRange(1, 0, 0, 0.5, 1);
  const ChartSettingsValues v = ReadChartSettings(chart);
  EXPECT_EQ(v.xHi, "0.5");
  EXPECT_EQ(v.printFactor, "100 %");
}

TEST_F(ChartDialogTest, LogarithmicRuleAndEmptyEdits) {
  // The cases run in order on one chart. A log axis with low end −5 takes 0.1, and a high end of 0
  // also becomes 10. An empty low edit reads as 0. The texts "abc" and "#" give −10..10 rather
  // than keeping the previous case's 0..7.
  struct Case { QString lo, hi; int axis; double expLo, expHi; } cases[] = {
      {"-5", "5", 1, 0.1, 5}, {"-5", "0", 1, 0.1, 10}, {"", "7", 0, 0, 7}, {"abc", "#", 0, -10, 10},
  };
  for (const Case& c : cases) {
    ChartSettingsValues v = ReadChartSettings(chart);
    v.xLo = c.lo, v.xHi = c.hi, v.xAxis = c.axis;
    ApplyChartSettings(chart, v);
    EXPECT_DOUBLE_EQ(chart.Layers().X(1).RangeLow(), c.expLo) << c.lo.toStdString();
    EXPECT_DOUBLE_EQ(chart.Layers().X(1).RangeHigh(), c.expHi) << c.hi.toStdString();
    EXPECT_EQ(chart.Layers().X(1).Logarithmic(), c.axis == 1);
    // The axis kind is also stored in shell state, so it outlives the chart.
    EXPECT_EQ(shellState().ChartLogX, c.axis == 1);
  }
}

TEST_F(ChartDialogTest, ALogAxisTurningLinearTakesTheTypedEnds) {
  ChartSettingsValues v = ReadChartSettings(chart);
  v.xLo = "1", v.xHi = "100", v.xAxis = 1;
  ApplyChartSettings(chart, v);
  ASSERT_TRUE(chart.Layers().X(1).Logarithmic());
  // After the log range 1..100, the linear axis must take −5 and 5 exactly; no positive-end rule
  // may carry over.
  v.xLo = "-5", v.xHi = "5", v.xAxis = 0;
  ApplyChartSettings(chart, v);
  EXPECT_FALSE(chart.Layers().X(1).Logarithmic());
  EXPECT_EQ(chart.Layers().X(1).RangeLow(), -5);
  EXPECT_EQ(chart.Layers().X(1).RangeHigh(), 5);
}

TEST_F(ChartDialogTest, OkAppliesAndWritesTheListsBack) {
  TFFormChart dlg;
  EXPECT_EQ(dlg.windowTitle(), "Einstellungen");
  // The lambda plays the user during the modal run and ends on page 2's OK button.
  dlg.runModal = [](TFFormChart* d) {
    d->xFromEdit->setText("-3");
    d->gridStyleGroup->button(1)->click();
    d->autoGridBox->setChecked(false);
    d->dxEdit->setText("2");
    // Choosing row 2 opens the palette; swatch 7 replaces its 19, giving "5,7,13".
    d->rowColorButtons[2]->click();
    EXPECT_FALSE(d->paletteGroup->isHidden());
    d->swatches[7]->click();
    d->rowWidthEdits[3]->setText("9");
    // setText alone does not emit editingFinished, so the width is committed by emitting it by
    // hand.
    emit d->rowWidthEdits[3]->editingFinished();
    d->okButtons[2]->click();
    return 1;
  };
  EXPECT_TRUE(dlg.SetGrid(chart, rows));
  EXPECT_EQ(chart.Layers().X(1).RangeLow(), -3);
  EXPECT_EQ(chart.GridStyle(), GridStyleType::gsPoints);
  EXPECT_EQ(chart.GridDx(), 2);
  EXPECT_FALSE(shellState().ChartGridAuto);
  EXPECT_EQ(rows.colorList, "5,7,13");
  EXPECT_EQ(rows.widthList, "2,3,9");  // exactly the three rows
}

TEST_F(ChartDialogTest, CancelButtonsSpeakTheUsersLanguage) {
  const char* cancel[] = {"Abbrechen", "Cancel", "Annuler"};
  // LanguageKind is shell state that other tests read, so it is restored at the end.
  const int before = shellState().LanguageKind;
  for (int language = 0; language < 3; ++language) {
    shellState().LanguageKind = language;
    TFFormChart dlg;
    for (QPushButton* b : dlg.cancelButtons) EXPECT_EQ(b->text(), QString::fromUtf8(cancel[language])) << language;
  }
  shellState().LanguageKind = before;
}

TEST_F(ChartDialogTest, CancelKeepsTheChartButNotTheImmediateOptions) {
  TFFormChart dlg;
  dlg.runModal = [](TFFormChart* d) {
    d->xFromEdit->setText("-3");
    d->printFactorBox->setCurrentIndex(5);  // "50 %"
    d->resolutionGroup->button(3)->click();
    d->rowColorButtons[1]->click();
    d->swatches[7]->click();
    d->cancelButtons[0]->click();
    return 0;
  };
  // Cancel leaves the range at −10. Print scale and resolution still hold their new values, so
  // they take effect as soon as they change. The row colours are not written back.
  EXPECT_FALSE(dlg.SetGrid(chart, rows));
  EXPECT_EQ(chart.Layers().X(1).RangeLow(), -10);
  EXPECT_DOUBLE_EQ(shellState().PrintScale, 0.5);
  EXPECT_EQ(shellState().ChartResolution, 3);
  EXPECT_EQ(rows.colorList, "5,19,13");
}

TEST_F(ChartDialogTest, BadWidthKeepsTheOldValueAndTheFocus) {
  TFFormChart dlg;
  dlg.showRows(rows);
  dlg.show();
  dlg.tabs->setCurrentIndex(2);
  dlg.rowWidthEdits[1]->setFocus();
  dlg.rowWidthEdits[1]->setText("300");
  emit dlg.rowWidthEdits[1]->editingFinished();
  // A width of 300 is rejected with message 22, and both the row's value and its edit fall back to
  // 2. The text "x" raises a second error.
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(errors_[0], GetMessageText(22));
  EXPECT_EQ(dlg.rowWidth(1), 2);
  EXPECT_EQ(dlg.rowWidthEdits[1]->text(), "2");
  dlg.rowWidthEdits[1]->setText("x");
  emit dlg.rowWidthEdits[1]->editingFinished();
  EXPECT_EQ(errors_.size(), 2u);
}

TEST_F(ChartDialogTest, ResetButtonsAndAreaRow) {
  rows.areaColor = 9;
  TFFormChart dlg;
  dlg.showRows(rows);
  EXPECT_FALSE(dlg.rowShown(0));  // no area group: no area row
  dlg.rowColorButtons[1]->click();
  dlg.swatches[30]->click();
  // With true, colour 30, just picked for row 1, also reaches row 3. With false, rows 1 and 2
  // return to the list's 5 and 19.
  dlg.resetColors(true);
  EXPECT_EQ(dlg.rowColor(3), 30);
  dlg.resetColors(false);
  EXPECT_EQ(dlg.rowColor(1), 5);
  EXPECT_EQ(dlg.rowColor(2), 19);
  dlg.rowWidthEdits[1]->setText("7");
  emit dlg.rowWidthEdits[1]->editingFinished();
  // Row 1's width of 7 likewise reaches row 2.
  dlg.resetWidths(true);
  EXPECT_EQ(dlg.rowWidth(2), 7);
  dlg.runModal = [](TFFormChart* d) {
    d->okButtons[0]->click();
    return 1;
  };
  rows.areaColor = 9;
  dlg.SetGrid(chart, rows);
  EXPECT_EQ(rows.areaColor, 9);  // not written back without the area row
  // With the area group, its row shows whichever graph rows follow (here
  // from 1 on): its colour and border come back with the graphs.
  rows.areaVis = true;
  rows.areaWidth = 1;
  dlg.runModal = [](TFFormChart* d) {
    d->rowColorButtons[0]->click();
    d->swatches[12]->click();
    d->rowWidthEdits[0]->setText("3");
    emit d->rowWidthEdits[0]->editingFinished();
    d->okButtons[2]->click();
    return 1;
  };
  ASSERT_TRUE(dlg.SetGrid(chart, rows));
  EXPECT_EQ(rows.areaColor, 12);
  EXPECT_EQ(rows.areaWidth, 3);
}

// On every page Tab goes from the last control to OK, Cancel and "?", and
// on round to the first control again.
TEST_F(ChartDialogTest, TabReachesTheButtonsAfterThePagesControls) {
  TFFormChart dlg;
  dlg.show();
  dlg.activateWindow();
  // Key clicks move focus only inside an active window.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
  for (int page = 0; page < 3; ++page) {
    SCOPED_TRACE(page);
    dlg.tabs->setCurrentIndex(page);
    // The walk starts at OK, so chain[1] and chain[2] are Cancel and help. It stops when focus
    // comes back to OK, or after 200 steps.
    dlg.okButtons[std::size_t(page)]->setFocus(Qt::TabFocusReason);
    std::vector<QWidget*> chain;
    for (int i = 0; i < 200 && (chain.empty() || QApplication::focusWidget() != chain.front()); ++i) {
      chain.push_back(QApplication::focusWidget());
      QTest::keyClick(chain.back(), Qt::Key_Tab);
    }
    ASSERT_GE(chain.size(), 4u);
    EXPECT_EQ(chain[1], dlg.cancelButtons[std::size_t(page)]);
    EXPECT_EQ(chain[2], dlg.helpButtons[std::size_t(page)]);
    // OK comes straight after the page's last control.
    EXPECT_TRUE(dlg.tabs->currentWidget()->isAncestorOf(chain.back()) && chain.back() != chain[2])
        << chain.back()->metaObject()->className();
    // Round the page's controls (and the page tabs) back to OK: nothing else between.
    for (QWidget* w : chain) {
      EXPECT_TRUE(w->isVisible()) << w->metaObject()->className();
      EXPECT_TRUE(dlg.tabs->currentWidget()->isAncestorOf(w) || qobject_cast<QTabBar*>(w))
          << w->metaObject()->className();
    }
  }
}

TEST_F(ChartDialogTest, RowsShowTheirHintsAndOnlyTheTopicsRows) {
  rows.minVis = 2;
  rows.maxVis = 4;
  rows.hints[2] = "Kreis k";
  rows.hints[4] = "Gerade g";
  TFFormChart dlg;
  QStringList seen;
  dlg.runModal = [&](TFFormChart* d) {
    // Rows 0 and 5 lie outside 2..4 and are hidden ("-"). Row 3 has no hint, so both of its tips
    // are empty ("|").
    for (int i = 0; i <= 5; ++i)
      seen << (!d->rowColorButtons[i]->isHidden() ? d->rowColorButtons[i]->toolTip() + "|" + d->rowWidthEdits[i]->toolTip() : "-");
    return 0;
  };
  dlg.SetGrid(chart, rows);
  EXPECT_EQ(seen, QStringList({"-", "-", "Kreis k|Kreis k", "|", "Gerade g|Gerade g", "-"}));
}

// Relative luminance of a colour (sRGB), and the contrast of two.
double luminance(QRgb c) {
  const auto linear = [](int v) {
    // A channel of 255 gives s = 1, which stays 1; small values take the linear branch.
    const double s = v / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(qRed(c)) + 0.7152 * linear(qGreen(c)) + 0.0722 * linear(qBlue(c));
}
double contrast(QRgb a, QRgb b) {
  const double la = luminance(a), lb = luminance(b);
  // The ratio runs from 1 for equal colours to 21 for black on white: 1.05 / 0.05.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A graph row's tool tip names the row on the row's own colour: for every
// colour of the palette its text stands out from that colour by a contrast
// ratio of at least 4.5 (the drawn tip: its commonest colour against its
// most different one).
TEST_F(ChartDialogTest, RowToolTipsCanBeReadOnEveryPaletteColour) {
  TFFormChart dlg;
  rows.hints[1] = QStringLiteral("Kurve 1");
  dlg.show();
  dlg.tabs->setCurrentIndex(2);
  QPushButton* panel = dlg.rowColorButtons[1];
  for (int colour = 1; colour <= 48; ++colour) {
    SCOPED_TRACE(colour);
    // Each palette colour in turn becomes row 1's only list entry.
    rows.colorList = QString::number(colour);
    dlg.showRows(rows);
    // Pending events are handled so the panel's new colour and tip are in place before the tip is
    // shown.
    QApplication::processEvents();
    QToolTip::showText(panel->mapToGlobal(QPoint(4, 4)), panel->toolTip(), panel);
    QWidget* tip = nullptr;
    // The shown tip is a top-level QTipLabel, found among the visible top-level widgets.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->inherits("QTipLabel") && w->isVisible()) tip = w;
    ASSERT_NE(tip, nullptr);
    const QImage drawn = tip->grab().toImage();
    std::map<QRgb, int> counts;
    for (int y = 0; y < drawn.height(); ++y)
      for (int x = 0; x < drawn.width(); ++x) ++counts[drawn.pixel(x, y)];
    // The commonest pixel colour is taken as the tip's background, which must be the row's palette
    // colour.
    const QRgb background =
        std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    EXPECT_EQ(background, ToQColor(PaletteColor(colour)).rgb());
    // The search starts at 1, a colour's contrast with itself, and keeps the largest ratio of any
    // drawn pixel.
    double best = 1;
    for (const auto& [c, n] : counts) best = std::max(best, contrast(c, background));
    EXPECT_GE(best, 4.5);
    QToolTip::hideText();
  }
}

}  // namespace
}  // namespace zw
