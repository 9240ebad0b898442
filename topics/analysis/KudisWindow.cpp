#include "topics/analysis/KudisWindow.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "kernel/CheckedInput.h"
#include "kernel/Evaluator.h"
#include "kernel/FormulaText.h"
#include "kernel/ExactTerm.h"
#include "kernel/Format.h"
#include "shell/Fonts.h"
#include "shell/Metrics.h"
#include "shell/State.h"
#include "shell/kit/InputRows.h"
#include "shell/kit/Symbols.h"
#include "shell/texts/Texts.h"
#include "topics/analysis/CurveRuns.h"
#include "topics/frame/ChartHelpers.h"
#include "topics/frame/InputRejected.h"
#include "topics/frame/TableRun.h"
#include "topics/frame/TopicPrinting.h"
#include "topics/frame/TypedFields.h"

namespace zw {

namespace {

// The discussion as a long run; `ended` learns how it ended, with the result
// of a finished one.
class KudisRun : public Stepper {
public:
  KudisRun(DiscussionInput in, DiscussionTexts texts, const QFont& memoFont,
                std::function<void(End, const DiscussionResult&)> ended)
      : memo_(memoFont), steps_(std::move(in), std::move(texts), memo_), ended_(std::move(ended)) {}
  bool step() override { return steps_.step(); }
  void finish(End end, int) override { ended_(end, steps_.result()); }

private:
  FontTextMeasurer memo_;
  CurveDiscussionSteps steps_;
  std::function<void(End, const DiscussionResult&)> ended_;
};

constexpr int kKudisTablePage = 3;

TopicConfig kudisConfig() {
  TopicConfig c;
  c.pages = TopicConfig::fourPages();
  c.printPages = 3;
  // The discussion is a long run that replaces the memo when it is complete:
  // a stopped one leaves the last discussion on the page.
  c.memo = MemoPolicy::RunningRecord;
  return c;
}

ChartPageOptions kudisChart() {
  ChartPageOptions o;
  o.snapshot = SnapshotColours::FollowSetting;
  // Each new term is framed, unless the user chose the view.
  o.visit = ChartVisit::FreshForNewResults;
  o.minVis = 1;
  o.maxVis = 3;
  return o;
}

DiscussionTexts KudisTexts() {
  return {GetText(IKudis, 11), GetText(IKudis, 12), GetText(IKudis, 13), GetText(IKudis, 20),
          GetText(IKudis, 31), GetText(IKudis, 32), GetText(IKudis, 33)};
}

}  // namespace

TFKudis::TFKudis(QWidget* owner)
    : ChartTopicWindow(owner, ClassName, kudisConfig(), kudisChart()),
      angle_(inputArea()),
      range_(chartPage(), {}) {
  QWidget* box = inputArea();
  termCaption_ = new QLabel(box);
  fromCaption_ = new QLabel(box);
  toCaption_ = new QLabel(box);
  term_ = new QLineEdit(box);
  term_->setObjectName(QStringLiteral("edFkt"));
  from_ = new QLineEdit(box);
  from_->setObjectName(QStringLiteral("edxmin"));
  to_ = new QLineEdit(box);
  to_->setObjectName(QStringLiteral("edxmax"));
  derivatives_ = new QGroupBox(box);
  derivatives_->setObjectName(QStringLiteral("gbAbleitungen"));
  auto* column = new QVBoxLayout(derivatives_);
  cbf1_ = new QCheckBox(FunctionSign() + QStringLiteral("'(x)"), derivatives_);
  cbf2_ = new QCheckBox(FunctionSign() + QStringLiteral("\"(x)"), derivatives_);
  column->addWidget(cbf1_);
  column->addWidget(cbf2_);
  cbf1_->setChecked(true);
  cbf2_->setChecked(true);
  // The second derivative is symbolic only together with the first.
  connect(cbf1_, &QCheckBox::clicked, this, [this](bool on) {
    if (!on) cbf2_->setChecked(false);
  });
  connect(cbf2_, &QCheckBox::clicked, this, [this](bool on) {
    if (on) cbf1_->setChecked(true);
  });
  InputField& term = fields().addField(QString::fromLatin1(KudisTermKey), term_, 0);
  term.term = true;
  // A term the evaluator cannot read is refused as the discussion refuses
  // it, ahead of the interval's fields (at any x alike: a reading fault is
  // no fault of the value).
  term.rule = [](const QString& text, Extended) {
    const std::u16string t = DiscussionTerm(text);
    if (TermReads(t, FormulaContext::current())) return 0;
    return t.find(u"sqr(") != std::u16string::npos ? 55 : 43;
  };
  term.longest = QStringLiteral("sin(x)*exp(-x^2/10)+x^3");
  fields().addField(QString::fromLatin1(KudisFromKey), from_, u'e', QStringLiteral("-10"));
  fields().addField(QString::fromLatin1(KudisToKey), to_, u'e', QStringLiteral("10"));
  AttachTermEditMenu(term_, clipboard_, [this](const std::function<void()>& f) { runGuarded(f); });

  switches_ = new CurveSwitches(contentBox(2), 3, clSilver, [this](int) {
    updateSwitches();
    chartPage().drawChart();
  });
  switches_->setLabels({QStringLiteral(" ") + FunctionSign(), QStringLiteral(" ") + FunctionSign() + QStringLiteral("'"),
                        QStringLiteral(" ") + FunctionSign() + QStringLiteral("\"")});

  table_ = new ValueTablePage(*this, contentBox(kKudisTablePage),
                              [this](const TableNumber& from, const TableNumber& to, const TableNumber& step,
                                     int digits) { startTable(from, to, step, digits); });
  connect(&longRun(), &LongRun::ended, this, [this] { tabling_ = false; });
  range_.registerKeys(fields());
  range_.registerUserKey(fields());
  addChartKeys();
  initTopic();
}

QWidget* TFKudis::inputFor(const QString& key) const {
  if (QWidget* w = table_->inputFor(key)) return w;
  return ChartTopicWindow::inputFor(key);
}

void TFKudis::layoutInputs() {
  const LayoutMetrics& m = metrics();
  const FontTextMeasurer font(fonts().TextFont.font);
  const QString c1 = QStringLiteral("  ") + FunctionSign() + QStringLiteral("(x) = ");
  const QString c2 = QStringLiteral("  ") + GetText(IKudis, 12) + QStringLiteral("  ");
  const QString c3 = QStringLiteral("  ") + GetText(IKudis, 13) + QStringLiteral("  ");
  const int left = ScalePixels(16);
  PlaceLabelEdit(termCaption_, term_, left, m.RowTop[1], font.width(c1), c1);
  placeStretched(term_, term_->geometry(), ScalePixels(24));
  PlaceLabelEdit(fromCaption_, from_, left, m.RowTop[2], font.width(c2), c2);
  PlaceLabelEdit(toCaption_, to_, from_->geometry().right() + 1, m.RowTop[2], font.width(c3), c3);
  const int top = m.RowTop[3] + m.HalfRowStep;
  angle_.place(left, top, ScalePixels(240), GetText(IKudis, 15));
  derivatives_->setTitle(GetText(IKudis, 20));
  derivatives_->setFont(fonts().TextFont.font);
  const QSize d = derivatives_->sizeHint();
  derivatives_->setGeometry(angle_.box()->geometry().right() + 1 + ScalePixels(16), top,
                            std::max(d.width(), ScalePixels(120)), std::max(d.height(), angle_.box()->height()));
}

void TFKudis::layoutPage(int index) {
  ChartTopicWindow::layoutPage(index);
  if (index == chartPage().options().pageIndex) {
    switches_->placeBesideChart(chartPage().chart());
  } else if (index == kKudisTablePage) {
    table_->layout(contentBox(kKudisTablePage), memoFont());
  }
}

void TFKudis::compute() {
  DiscussionInput in;
  in.term = DiscussionTerm(term_->text());
  in.fromText = from_->text();
  in.toText = to_->text();
  in.from = fields().value(QString::fromLatin1(KudisFromKey));
  in.to = fields().value(QString::fromLatin1(KudisToKey));
  in.symbolic1 = cbf1_->isChecked();
  in.symbolic2 = cbf2_->isChecked();
  in.context = context();
  f0_ = in.term;
  xvon_ = in.from;
  xbis_ = in.to;
  fromText_ = in.fromText;
  toText_ = in.toText;
  typedFrom_ = TypedFieldBound(fields(), QString::fromLatin1(KudisFromKey));
  typedTo_ = TypedFieldBound(fields(), QString::fromLatin1(KudisToKey));
  in.fromExact = typedFrom_.exact;
  in.toExact = typedTo_.exact;
  in.fromTyped = typedFrom_.typed;
  in.toTyped = typedTo_.typed;
  if (!(in.to > in.from)) throw InputRejected(KudisFromKey);
  // A long term takes seconds: the discussion is a long run that ESC stops,
  // and the memo changes only when it is complete. A drawing of the curves
  // before gives way to it.
  if (drawing() || tabling_) longRun().stop();
  discussing_ = startLongRun(std::make_unique<KudisRun>(
      std::move(in), KudisTexts(), memoFont(),
      [this](Stepper::End end, const DiscussionResult& r) { discussionEnded(end, r); }));
}

void TFKudis::discussionEnded(Stepper::End end, const DiscussionResult& r) {
  discussing_ = false;
  const bool rebuild = rangeBeforeResult_, redraw = curvesWait_;
  rangeBeforeResult_ = curvesWait_ = false;
  if (end == Stepper::End::Finished) {
    // The view frames the points this discussion lists.
    xmin_ = ymin_ = std::numeric_limits<Extended>::infinity();
    xmax_ = ymax_ = -std::numeric_limits<Extended>::infinity();
    d1_ = r.d1;
    d2_ = r.d2;
    derivedTerm_ = f0_;
    derivedSymbolic1_ = !d1_.empty();
    derivedSymbolic2_ = !d2_.empty();
    for (const DiscussionPoint& p : r.points) {
      xmin_ = std::min(xmin_, p.x), xmax_ = std::max(xmax_, p.x);
      ymin_ = std::min(ymin_, p.y), ymax_ = std::max(ymax_, p.y);
    }
    setMemoLines(r.lines);
    updateSwitches();
  }
  if (!rebuild && !redraw) return;
  // A chart built while the discussion ran takes its points in and draws its
  // curves now. Away from its page, its next visit or printout builds it; on
  // its page after a stopped or failed discussion, its next drawing does.
  const bool onPage = currentPage() == chartPage().options().pageIndex;
  if (!onPage)
    chartPage().setRebuildPending(true);
  else if (end == Stepper::End::Finished && rebuild)
    chartPage().initChart();
  else if (end == Stepper::End::Finished)
    chartPage().drawChart();
}

std::array<QString, 3> TFKudis::hintTexts() const {
  const QString f = FunctionSign();
  return {f + QStringLiteral("(x) = ") + QString::fromStdU16String(f0_),
          f + QStringLiteral("'(x) = ") + QString::fromStdU16String(d1_),
          f + QStringLiteral("\"(x) = ") + QString::fromStdU16String(d2_)};
}

void TFKudis::updateSwitches() {
  const auto h = hintTexts();
  switches_->update({true, true, true}, chartPage().pens(), {h[0], h[1], h[2]});
}

void TFKudis::graphHints(std::array<QString, 13>& hints) {
  const auto h = hintTexts();
  for (int i = 0; i < 3; ++i) hints[std::size_t(i + 1)] = h[std::size_t(i)];
}

ChartRange TFKudis::chartRange() {
  // A chart built while a discussion runs shows the range for now and is
  // built again with the points; until then the extent stays as it is.
  const bool before = discussing_;
  rangeBeforeResult_ = rangeBeforeResult_ || before;
  // The listed points; an axis on which they do not spread takes the
  // interval (x), or 0.8 of its width on either side of them (y).
  Extended xmin = xmin_, xmax = xmax_, ymin = ymin_, ymax = ymax_;
  if (!(xmin < xmax)) xmin = xvon_, xmax = xbis_;
  if (!(ymin < ymax)) {
    const Extended y = ymin <= ymax ? ymin : 0;
    ymin = y - 0.8L * (xbis_ - xvon_), ymax = y + 0.8L * (xbis_ - xvon_);
  }
  ChartRange box;
  box.xLo = xmin, box.xHi = xmax, box.yLo = ymin, box.yHi = ymax;
  // A fifth of their extent on each side.
  ChartRange r = FramePoints(box, 0, 0, 0.2L);
  r.keepFramed = true;
  // A remembered range replaces the ends it names; then the scales are as given.
  bool stored = false;
  Extended v = 0;
  const Extended extent[4] = {xmin, xmax, ymin, ymax};
  for (const QString& t : range_.texts) stored |= !t.trimmed().isEmpty();
  if (!stored) return r;
  ChartRange kept = r;
  Extended* ends[4] = {&kept.xLo, &kept.xHi, &kept.yLo, &kept.yHi};
  for (int i = 0; i < 4; ++i) *ends[i] = ReadRangeText(range_.texts[std::size_t(i)], v) ? v : extent[i];
  kept.equalScales = false;
  // A range the user did not choose must not hide a listed point; while the
  // discussion runs, the points are not known yet.
  ChartRange points;
  points.xLo = xmin_, points.xHi = xmax_, points.yLo = ymin_, points.yHi = ymax_;
  if (before || !(xmin_ <= xmax_)) points = ChartRange{kept.xLo, kept.yLo, kept.xLo, kept.yLo};
  return range_.firstView(kept, r, points);
}

void TFKudis::drawFigures(TVIrada& chart) {
  range_.drawn();
  updateSwitches();
  // A drawing or a table in progress gives way to this one.
  if (drawing() || tabling_) longRun().stop();
  // The discussion's end builds the chart again, with the curves.
  if (discussing_ && !makingOutput()) {
    curvesWait_ = true;
    return chartPage().figuresLater();
  }
  const FormulaContext c = context();
  const GraphPens pens = chartPage().pens();
  const QString term = QString::fromStdU16String(f0_);
  // A long term takes a while per curve: each is drawn a block of samples at
  // a time. The derivative curves are the numeric ones whatever the check
  // boxes say.
  std::vector<std::unique_ptr<Stepper>> runs;
  const auto add = [&runs](std::unique_ptr<Stepper> run) {
    if (run) runs.push_back(std::move(run));
  };
  if (switches_->shown(1)) add(PlotTermSteps(term, chart, pens.color[1], pens.width[1], c));
  if (switches_->shown(2)) add(PlotDerivativeSteps(term, chart, pens.color[2], pens.width[2], false, c));
  if (switches_->shown(3)) add(PlotDerivativeSteps(term, chart, pens.color[3], pens.width[3], true, c));
  if (runs.empty()) return;
  auto curves = std::make_unique<StepperChain>(std::move(runs));
  if (makingOutput())
    RunToEnd(*curves);
  else
    startLongRun(std::move(curves));
}

bool TFKudis::preparePicture(bool forPrint) {
  if (forPrint && chartPage().rebuildPending()) {
    chartPage().initChart();
    return true;
  }
  return ChartTopicWindow::preparePicture(forPrint);
}

TableBounds TFKudis::pageTable() const {
  TableBounds t;
  // The bounds as typed: the first step follows their exact width.
  t.fromText = fromText_.trimmed().isEmpty() ? QStringLiteral("0") : fromText_;
  t.toText = toText_.trimmed().isEmpty() ? QStringLiteral("0") : toText_;
  t.from = typedFrom_;
  t.to = typedTo_;
  if (t.from.value() > t.to.value()) std::swap(t.from, t.to);
  t.step = ValueTableStep(t.from, t.to);
  t.digits = table_->digits()->value();
  return t;
}

QString TFKudis::tableInputKey() const {
  // Everything the rows read but the bounds: the term discussed and its
  // interval (a new interval gives the table page new bounds), the
  // derivatives asked for, the angle mode, the language and the memo's font.
  const QChar sep(0x1f);
  return QString::fromStdU16String(f0_) + sep + fromText_ + sep + toText_ + sep +
         QString::fromStdU16String(ExactText(typedFrom_.value())) + sep +
         QString::fromStdU16String(ExactText(typedTo_.value())) + sep + QString::number(int(cbf1_->isChecked())) +
         QString::number(int(cbf2_->isChecked())) + QString::number(angle_.mode()) + sep +
         QString::number(shellState().LanguageKind) + sep + memoFont().key();
}

void TFKudis::enterOtherPage(int index) {
  if (index != kKudisTablePage) return;
  runComputation();
  if (currentPage() != kKudisTablePage) return;  // the inputs were refused
  const auto edits = table_->edits();
  const TableBounds t = pageTable();
  edits[0]->setText(t.fromText);
  edits[1]->setText(t.toText);
  edits[2]->setText(QString::fromStdU16String(FormatReal(8, t.step.x)));
  table_->fill(t.from, t.to, t.step);
  edits[0]->setFocus();
}

void TFKudis::startTable(const TableNumber& from, const TableNumber& to, const TableNumber& step, int digits) {
  lastTable_.from = from, lastTable_.to = to, lastTable_.step = step, lastTable_.digits = digits;
  lastTable_.fromText = table_->edits()[0]->text();
  lastTable_.toText = table_->edits()[1]->text();
  // The memo holds this table from now on, none of its rows yet where it
  // waits for the discussion.
  tableRecord_.begin(tableInputKey(), lastTable_);
  disconnect(tableAfterDiscussion_);
  const auto begin = [this] {
    auto run = std::make_unique<TableRun>(table_->memo(), tableRows(lastTable_, true));
    // A row of a long term is much work: a step makes one part of it.
    run->setRowsPerStep(1);
    run->whenComplete([this] { tableRecord_.complete(); });
    tabling_ = startLongRun(std::move(run));
  };
  if (discussing_) {
    // The table shows what the discussion computes: it follows a complete one.
    table_->memo()->clear();
    tableAfterDiscussion_ = connect(
        &longRun(), &LongRun::ended, this,
        [this, begin](Stepper::End end) {
          disconnect(tableAfterDiscussion_);
          if (end == Stepper::End::Finished && currentPage() == kKudisTablePage) runGuarded(begin);
        });
    return;
  }
  if (longRun().running()) longRun().stop();
  begin();
}

ValueTableInput TFKudis::tableInput(const TableBounds& b) const {
  ValueTableInput in;
  in.term = f0_;
  in.fromText = b.fromText;
  in.toText = b.toText;
  in.from = b.from, in.to = b.to, in.step = b.step;
  in.digits = b.digits;
  in.symbolic1 = cbf1_->isChecked();
  in.symbolic2 = cbf2_->isChecked();
  in.context = context();
  if (in.term == derivedTerm_ && in.symbolic1 == derivedSymbolic1_ &&
      (in.symbolic1 && in.symbolic2) == derivedSymbolic2_) {
    in.derivativesKnown = true;
    in.d1 = d1_;
    in.d2 = d2_;
  }
  return in;
}

TableRows TFKudis::tableRows(const TableBounds& b, bool stepwise) const {
  ValueTableInput in = tableInput(b);
  in.stepwise = stepwise;
  return KudisValueTableRows(in, GetText(ITabelle, 1), GetText(ITabelle, 2),
                             std::make_shared<FontTextMeasurer>(memoFont()));
}

void TFKudis::printPageRange(QPainter& painter, QPagedPaintDevice& device, PrintCursor& cursor, int first, int last) {
  DiscussionPrintout out;
  out.title = GetText(IKudis, 0);
  out.results = memoLines();
  out.functionLines = {FunctionSign() + QStringLiteral("(x) = ") + term_->text()};
  out.chart = &chartPage();
  out.switches = switches_;
  // The table of the discussion printed, for the bounds its page shows
  // (a table stopped before its last row, whole); none without one.
  if (hasResults())
    out.table = tableRecord_.forPrint(tableInputKey(), table_->memo(), pageTable(),
                                      [this](const TableBounds& b) -> std::optional<TableSource> {
                                        TableSource rows = SourceOf(tableRows(b));
                                        rows.rowsPerCall = 1;  // a part of a row of a long term is work enough
                                        return rows;
                                      });
  PrintDiscussionPages(painter, device, cursor, first, last, memoFont(), out);
}

}  // namespace zw
