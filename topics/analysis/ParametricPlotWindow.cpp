/*
 * Builds the window for one parametric curve from four edits: the terms x(k) and y(k) and the two
 * bounds of k, each registered with the frame's fields under a worksheet key. compute copies the
 * two terms and the read bound values into members, and curveRuns hands these to
 * PlotParametricSteps as at most one stepper. chartRange uses the stored range or the default one,
 * and the scales are equal only while no stored range can be read. Printing builds the chart
 * first, then prints the input lines and then the chart page.
 */
#include "topics/analysis/ParametricPlotWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>

#include "shell/Fonts.h"
#include "shell/Metrics.h"
#include "shell/kit/InputRows.h"
#include "shell/texts/Texts.h"
#include "topics/frame/ChartHelpers.h"
#include "topics/frame/TopicPrinting.h"

namespace zw {

namespace {

constexpr char kXKey[] = "x_fkt";
constexpr char kYKey[] = "y_fkt";
constexpr char kFromKey[] = "k_min";
constexpr char kToKey[] = "k_max";
// The range used when rangeKeys holds none (see chartRange).
const ChartRange kParametricDefaultRange{-3, -1.5, 3, 1.5, true};
const QString kXCaption = QStringLiteral("x(k) = "), kYCaption = QStringLiteral("y(k) = ");

ChartPageOptions parametricChart() {
  ChartPageOptions o;
  o.pageIndex = 1;
  // Every visit sets the chart up afresh in the stored or default range.
  o.visit = ChartVisit::FreshEveryVisit;
  o.snapshot = SnapshotColours::FollowSetting;
  o.minVis = 1;
  o.maxVis = 1;
  return o;
}

}  // namespace

TFFPLot3::TFFPLot3(QWidget* owner) : RunningChartWindow(owner, ClassName, parametricChart(), {}, 2) {
  QWidget* box = inputArea();
  // The captions get their texts in layoutInputs, through PlaceLabelEdit.
  for (QLabel** c : {&xCaption_, &yCaption_, &fromCaption_, &toCaption_}) *c = new QLabel(box);
  const char* names[4] = {"edx_fkt", "edy_fkt", "edkmin", "edkmax"};
  QLineEdit** edits[4] = {&x_, &y_, &kmin_, &kmax_};
  for (int i = 0; i < 4; ++i) {
    *edits[i] = new QLineEdit(box);
    (*edits[i])->setObjectName(QString::fromLatin1(names[i]));
  }
  const QString longestTerm = QStringLiteral("cos(3*k)*(2+sin(5*k))");
  // Both coordinate terms are term fields of kind 0 and share the same sample longest term.
  for (auto [key, edit] : {std::pair{kXKey, x_}, std::pair{kYKey, y_}}) {
    InputField& f = fields().addField(QString::fromLatin1(key), edit, 0);
    f.term = true;
    f.longest = longestTerm;
  }
  // The bounds are 'f' fields with −π and π as default texts, so an untouched window runs k over
  // one full turn.
  fields().addField(QString::fromLatin1(kFromKey), kmin_, u'f', QStringLiteral("-pi"));
  fields().addField(QString::fromLatin1(kToKey), kmax_, u'f', QStringLiteral("pi"));
  // Only the two term edits get the term menu, and its actions run inside runGuarded.
  for (QLineEdit* e : {x_, y_})
    AttachTermEditMenu(e, clipboard_, [this](const std::function<void()>& f) { runGuarded(f); });
  if (memo()) memo()->hide();  // the chart is the result
  finishCreation();
}

QString TFFPLot3::fromCaption() const { return GetText(IFPLot3, 21) + u' '; }
QString TFFPLot3::toCaption() const { return QStringLiteral("  ") + GetText(IFPLot3, 22) + QStringLiteral("  "); }

void TFFPLot3::layoutInputs() {
  const LayoutMetrics& m = metrics();
  const FontTextMeasurer font(fonts().TextFont.font);
  const int left = ScalePixels(16);
  // The wider of the two captions sets the edits' left edge, so x(k) and y(k) begin in the same
  // column.
  const int caption = std::max(font.width(kXCaption), font.width(kYCaption));
  PlaceLabelEdit(xCaption_, x_, left, m.RowTop[1], caption, kXCaption);
  placeStretched(x_, x_->geometry(), ScalePixels(24));
  PlaceLabelEdit(yCaption_, y_, left, m.RowTop[3], caption, kYCaption);
  placeStretched(y_, y_->geometry(), ScalePixels(24));
  PlaceLabelEdit(fromCaption_, kmin_, left, m.RowTop[5], font.width(fromCaption()), fromCaption());
  // The "to" caption starts one pixel right of the from-edit, on the same row 5.
  PlaceLabelEdit(toCaption_, kmax_, kmin_->geometry().right() + 1, m.RowTop[5], font.width(toCaption()), toCaption());
}

void TFFPLot3::compute() {
  // The frame has read both parameter values (kind 'f': numbers or constant terms).
  xTerm_ = x_->text();
  yTerm_ = y_->text();
  // These are the numeric values the frame has already read from the bound fields.
  k1_ = fields().value(QString::fromLatin1(kFromKey));
  k2_ = fields().value(QString::fromLatin1(kToKey));
}

ChartRange TFFPLot3::chartRange() {
  ChartRange r = rangeKeys().range(kParametricDefaultRange);
  // A readable stored range is kept with its own scales; otherwise the default range is drawn with
  // equal scales.
  r.equalScales = !rangeKeys().readable();
  return r;
}

std::vector<std::unique_ptr<Stepper>> TFFPLot3::curveRuns(TVIrada& chart) {
  // Two terms of the longest length take some milliseconds a point.
  const GraphPens pens = chartPage().pens();
  std::vector<std::unique_ptr<Stepper>> runs;
  // Both terms are evaluated in radians with pen 1. When PlotParametricSteps gives no run, the
  // list stays empty and no curve is drawn.
  if (auto run = PlotParametricSteps(xTerm_, yTerm_, chart, k1_, k2_, pens.color[1], pens.width[1], RadiansContext()))
    runs.push_back(std::move(run));
  return runs;
}

// The hints are left as they are.
void TFFPLot3::graphHints(std::array<QString, 13>&) {}

void TFFPLot3::printBody(QPainter& painter, QPagedPaintDevice& device, PrintCursor& cursor) {
  // The printout shows the chart even when its page was never opened.
  buildChartNow();
  // The x line, the y line, a blank line, the bounds on one line, and a blank line.
  const QStringList lines{kXCaption + x_->text(), kYCaption + y_->text(), QString(),
                          fromCaption() + kmin_->text() + toCaption() + kmax_->text(), QString()};
  // The terms run to tens of thousands of characters: printed at once,
  // their lines held the window for a quarter of a second.
  PrintLongMemoLines(painter, device, fonts().TextFont.font, lines, cursor);
  // The chart page is printed after the text lines.
  PrintInOrder(painter, device, cursor,
               [this](QPainter& pa, QPagedPaintDevice& d, PrintCursor& c) { chartPage().print(pa, d, c); });
}

}  // namespace zw
