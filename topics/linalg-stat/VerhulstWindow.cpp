/*
 * Hosts the logistic-growth window: measured pairs in a grid, the limit S and an optional factor
 * go in, and the fit, memo, chart and dated value table come out. compute reads and checks the
 * inputs, then hands copies to FitGrowth on a worker; its result fills fit_, points_ and fitted_,
 * the clipboard, the memo, and marks the chart for rebuilding. The table page first runs the
 * computation and fills its fields once the fit lands, and any later edit rebuilds the table as a
 * row-by-row run. chartRange and drawFigures read only fit_ and points_, so both stay empty until
 * a fit has landed.
 */
#include "topics/linalg-stat/VerhulstWindow.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDate>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>

#include <cmath>

#include "charts/SavedItemPen.h"
#include "charts/VIrada.h"
#include "kernel/CheckedInput.h"
#include "kernel/ExactNumber.h"
#include "kernel/Format.h"
#include "kernel/MatrixBounds.h"
#include "shell/Fonts.h"
#include "shell/Metrics.h"
#include "shell/commands/Commands.h"
#include "shell/gridexchange/GridExchange.h"
#include "shell/gridexchange/GridMenu.h"
#include "shell/help/Help.h"
#include "shell/kit/Grids.h"
#include "shell/kit/InputRows.h"
#include "shell/kit/Symbols.h"
#include "shell/texts/Texts.h"
#include "topics/frame/InputRejected.h"
#include "topics/frame/TableRun.h"
#include "topics/frame/TypedFields.h"
#include "topics/linalg-stat/Regr.h"

namespace zw {

namespace {

// The dark-figure factor as a plain decimal: its value, and exactly the
// decimal typed (else the value as read).
TypedNumber LogisticFactorTyped(const QString& text) {
  TypedNumber f;
  f.x = LogisticFactor(text);
  std::int32_t ok = 0;
  TypedNumber typed;
  ReadValueExact(text.trimmed().toStdU16String(), typed, u'f', ok);
  // The exact value comes from the typed decimal only when the reading succeeded (ok == 1), gave
  // an exact value, and that value's double equals what LogisticFactor read; otherwise it is the
  // float's own exact value, so exact is always set and FitGrowth may dereference it.
  f.exact = ok == 1 && typed.exact && double(typed.x) == double(f.x) ? *typed.exact : ExactOf(f.x);
  return f;
}

// Page indices: 2 is the chart and 3 the value table; helpClicked, layoutPage, enterOtherPage,
// fillTableFields and eventFilter test against them.
constexpr int kVerhulstChartPage = 2, kVerhulstTablePage = 3;
// The help of the chart page's controls.
constexpr int kChartHelpContext = 1165;
// Keys passed with InputRejected; inputFor turns each back into its widget, and the four table
// keys pair with table_.edits in order: date, from, to, step.
constexpr char kVerhulstGridKey[] = "grid";
constexpr char kLimitKey[] = "INF";
const char* const kVerhulstTableKeys[4] = {"ed40", "ed41", "ed42", "ed43"};

TopicConfig VerhulstConfig() {
  TopicConfig c;
  c.pages = TopicConfig::fourPages();
  c.tabStyle = TabStyle::Shell;
  c.taskLines = 2;
  c.memoryFileName = QStringLiteral("memory.csv");
  return c;
}

ChartPageOptions VerhulstChart() {
  ChartPageOptions o;
  o.visit = ChartVisit::FreshEveryVisit;
  o.afterDialog = AfterChartDialog::Rebuild;
  o.minVis = 1;
  o.maxVis = 4;
  o.equalScalesOnBuild = false;
  return o;
}

// The locale's short date with a four-digit year.
QString ShortDate(std::chrono::year_month_day d) {
  // A locale format without "yyyy" has its "yy" widened, so "dd.MM.yy" becomes "dd.MM.yyyy"; a
  // format already holding "yyyy" is left as it is.
  QString format = QLocale().dateFormat(QLocale::ShortFormat);
  if (!format.contains(QStringLiteral("yyyy"))) format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
  return QDate(int(d.year()), int(unsigned(d.month())), int(unsigned(d.day()))).toString(format);
}

// The fit of the points as read: each ƒ multiplied by the factor (a
// decimal, exact), exactly where ƒ is exact; a term's value read is
// multiplied exactly and rounded, its bound grown by the factor and that
// rounding. Touches no widget: a worker runs it.
struct FittedGrowth {
  VerhulstFit fit;
  std::vector<TVec2> points;
};
// scaled is taken by value because each ƒ is rewritten in place before the points are copied out.
FittedGrowth FitGrowth(std::vector<TypedPoint> scaled, const TypedNumber& factor, const TypedNumber& S) {
  for (TypedPoint& p : scaled) {
    // Precondition: factor.exact holds a value, which LogisticFactorTyped guarantees.
    const Rational product = (p.y.exact ? *p.y.exact : ExactOf(p.y.x)) * *factor.exact;
    p.y.x = NearestExtended(product);
    if (p.y.exact) {
      p.y.exact = product;
    } else if (std::isfinite(p.y.radius)) {
      // For a term with a finite radius, the new bound covers the old radius times |factor| plus
      // the error of rounding the product to a float. Example: radius 10^-20 and factor 2 give
      // 2·10^-20 plus that rounding. An infinite radius skips this branch and stays infinite.
      const Rational rounding = abs(product - ExactOf(p.y.x));
      p.y.radius = MagnitudeAbove(Rational(ExactOf(p.y.radius) * abs(*factor.exact) + rounding));
    }
  }
  FittedGrowth f;
  std::vector<ExactPoint> exact;
  for (const TypedPoint& p : scaled) {
    f.points.push_back({p.x.x, p.y.x});
    // Each ExactPoint also carries the factor's exact value beside the point's own exact values,
    // radii and terms.
    exact.push_back({p.x.exact, p.y.exact, p.x.radius, p.y.radius, p.x.term, p.y.term, *factor.exact});
  }
  try {
    f.fit = FitVerhulst(f.points, S.x, factor.x, exact, S.exact, S.radius, S.term);
  } catch (const CalcFailure& e) {
    // A failed fit is reported against the grid's key, so inputFor focuses the grid and the
    // CalcFailure's message is kept.
    throw InputRejected(kVerhulstGridKey, e.message());
  }
  return f;
}

}  // namespace

TFVerhulst::TFVerhulst(QWidget* owner) : PointFitWindow(owner, ClassName, VerhulstConfig(), VerhulstChart()) {
  QWidget* box = inputArea();
  grid_ = CreatePointGrid(box, QStringLiteral("t"), QStringLiteral("f(t)"));
  GridMenuOptions menu;
  menu.dataCaptions = true;
  // Import and export are the window's own files, key lines and all; a cut
  // leaves no data file to name.
  menu.importFile = [this](StringGrid*, const QString& file) {
    // The window's own loader reads the file, and the lambda returns false for every import.
    loadInputsTelling(file);
    return false;
  };
  menu.exportFile = [this](StringGrid*, const QString& file) {
    QString error;
    if (saveInputs(file, &error)) return true;
    reportFailure(FileNotWrittenText(ForceCsvExt(file), error));
    return false;
  };
  // After a cut the memo must not keep naming a file whose data is gone.
  menu.afterCut = [this](StringGrid*) { dataFile_.clear(); };
  AttachGridMenu(grid_, std::move(menu));
  limitCaption_ = new QLabel(box);
  limit_ = new QLineEdit(box);
  limit_->setObjectName(QStringLiteral("edtSGrenze"));
  factorCaption_ = new QLabel(box);
  factor_ = new QLineEdit(box);
  factor_->setObjectName(QStringLiteral("edtDZiffer"));
  optional_ = new QLabel(box);
  theory_ = new QLabel(box);
  theory_->setObjectName(QStringLiteral("lblProport"));
  theory_->setWordWrap(true);
  solution_ = new QLabel(box);
  solution_->setObjectName(QStringLiteral("panLoesung"));

  QGroupBox* tableBox = contentBox(kVerhulstTablePage);
  table_ = CreateValueTable(tableBox, 4, 0, 8, this);
  // The widest text expected in the date column, used when the table is sized.
  table_.longest[0] = QStringLiteral("00.00.0000");
  table_.table->setObjectName(QStringLiteral("mmWertetabelle"));
  table_.digits->setObjectName(QStringLiteral("spin44"));
  // A change to the digits or to the rounding box rebuilds the table exactly as a change to a
  // field does.
  connect(table_.digits, &QSpinBox::valueChanged, this, [this] { tableFieldsChanged(); });
  round_ = new QCheckBox(tableBox);
  round_->setObjectName(QStringLiteral("cbRound"));
  table_.extra = round_;
  connect(round_, &QCheckBox::clicked, this, [this] { tableFieldsChanged(); });
  addChartKeys();
  initTopic();
  // Back on the input page, the grid takes the focus at its first cell.
  connect(pageControl(), &QTabWidget::currentChanged, this, [this](int index) {
    // Guarded so that a failure while focusing is handled like any other guarded step.
    if (index == 0) runGuarded([this] { focusGrid(); });
  });
}

void TFVerhulst::focusGrid() {
  grid_->setCurrentGridCell(1, 1);
  grid_->setFocus(Qt::OtherFocusReason);
}

// Unknown keys fall through to the base class, so inputs it owns still resolve.
QWidget* TFVerhulst::inputFor(const QString& key) const {
  if (key == QLatin1String(kVerhulstGridKey)) return grid_;
  if (key == QLatin1String(kLimitKey)) return limit_;
  for (int i = 0; i < 4; ++i)
    if (key == QLatin1String(kVerhulstTableKeys[i])) return table_.edits[std::size_t(i)];
  return ChartTopicWindow::inputFor(key);
}

QWidget* TFVerhulst::failureFocus() const { return grid_; }

void TFVerhulst::fitFailed() { grid_->setCurrentGridCell(1, 1); }

void TFVerhulst::helpClicked() {
  // The chart page uses its fixed help context; every other page gets the base help.
  if (currentPage() == kVerhulstChartPage)
    ShowCompiledHelp(kChartHelpContext);
  else
    ChartTopicWindow::helpClicked();
}

bool TFVerhulst::event(QEvent* event) {
  // F1 is this window's own key: released, it opens the help of the page showing.
  if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
    // Accepting the ShortcutOverride keeps F1 from being used as a shortcut, so the key reaches
    // keyReleaseEvent.
    event->accept();
    return true;
  }
  return ChartTopicWindow::event(event);
}

void TFVerhulst::keyReleaseEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1 && !event->isAutoRepeat()) {
    // The context is the topic's base plus page + 1: the input page gives +1 and the table page
    // +4. Auto-repeated releases are ignored, so a held key opens the help once.
    runGuarded([this] { ShowCompiledHelp(HelpContextOf(IVerhulst) + currentPage() + 1); });
    return;
  }
  ChartTopicWindow::keyReleaseEvent(event);
}

void TFVerhulst::showEvent(QShowEvent* event) {
  ChartTopicWindow::showEvent(event);
  // The focus is set after the base show so that it lands on the grid when the input page shows
  // first.
  if (currentPage() == 0) focusGrid();
}

void TFVerhulst::layoutInputs() {
  const LayoutMetrics& m = metrics();
  const QFont& textFont = fonts().TextFont.font;
  const FontTextMeasurer font(textFont);
  const int left = ScalePixels(16), gap = ScalePixels(16), top = m.RowTop[1];
  PlacePointGrid(grid_, left, top);

  const int x = grid_->geometry().right() + 1 + gap;
  const QString F = FunctionChar() + QStringLiteral("(t)"), D = FunctionChar() + QStringLiteral("'(t)");
  theory_->setFont(textFont);
  theory_->setText(GetText(IVerhulst, 10) + QStringLiteral("\n\n   ") + D + QStringLiteral(" ~ ") + F +
                   QStringLiteral(" ;     ") + D + QStringLiteral(" ~ ( S - ") + F + QStringLiteral(" )\n\n") +
                   GetText(IVerhulst, 11) + QStringLiteral("\n\n   ") + D + QStringLiteral(" =  k ") + MulDot() +
                   QStringLiteral(" ") + F + MulDot() + QStringLiteral(" ( S - ") + F + QStringLiteral(" )\n\n") +
                   GetText(IVerhulst, 12));
  // The theory text is at least 300 scaled pixels wide, or wider by 8 pixels than its longest
  // formula line, so that line never wraps.
  const int tw = std::max(ScalePixels(300), font.width(QStringLiteral("   ") + D + QStringLiteral(" ~ ") + F +
                                                           QStringLiteral(" ;     ") + D + QStringLiteral(" ~ ( S - ") +
                                                           F + QStringLiteral(" )")) + ScalePixels(8));
  theory_->setGeometry(x, top, tw, theory_->heightForWidth(tw));
  solution_->setFont(textFont);
  solution_->setText(VerhulstSolutionText());
  const QSize sh = solution_->sizeHint();
  solution_->setGeometry(x, theory_->geometry().bottom() + ScalePixels(8), sh.width(), sh.height());
  const int rowTop = solution_->geometry().bottom() + ScalePixels(12);
  const QString c2 = GetTextEq(IVerhulst, 2), c6 = GetTextEq(IVerhulst, 6);
  // Both captions share the longer one's width, so the limit and factor edits line up.
  const int capWidth = std::max(font.width(c2), font.width(c6)) + ScalePixels(4);
  const int ew = EditWidthFor(QStringLiteral("-99999999999999,9"));
  PlaceLabelEditSized(limitCaption_, limit_, x, rowTop, capWidth, ew, c2);
  PlaceLabelEditSized(factorCaption_, factor_, x, rowTop + m.RowHeight + ScalePixels(6), capWidth,
                      EditWidthFor(QStringLiteral("100,5")), c6);
  optional_->setFont(textFont);
  optional_->setText(QStringLiteral("(optional)"));
  optional_->setGeometry(factor_->geometry().right() + ScalePixels(8), factor_->geometry().top(),
                         optional_->sizeHint().width(), m.RowHeight);
}

void TFVerhulst::layoutPage(int index) {
  ChartTopicWindow::layoutPage(index);
  if (index != kVerhulstTablePage) return;
  table_.table->setFont(memoFont());
  round_->setText(GetText(IVerhulst, 7));
  LayoutValueTable(table_, contentBox(kVerhulstTablePage),
                   {GetText(IVerhulst, 8), GetText(ITabelle, 1), GetText(ITabelle, 2), GetText(ITabelle, 3),
                    GetText(ITabelle, 5)});
}

void TFVerhulst::compute() {
  const TypedNumber factor = LogisticFactorTyped(factor_->text());
  // Reading order: the factor, then the grid, then S; a limit that cannot be read is rejected
  // under kLimitKey before the point count is checked.
  std::vector<TypedPoint> typed = ReadGridPoints(grid_, false, kVerhulstGridKey);
  TypedNumber S;
  std::int32_t ok = 0;
  ReadValueExact(limit_->text().trimmed().toStdU16String(), S, u'f', ok);
  if (!ok) throw InputRejected(kLimitKey);
  // Fewer than three pairs are refused here, before any worker starts, and the grid gets the
  // focus.
  if (typed.size() < 3) {
    grid_->setCurrentGridCell(1, 1);
    throw InputRejected(kVerhulstGridKey, msg::TooFewData);
  }
  // The values multiplied by the factor and fitted on a worker, from copies
  // of what was read.
  fitOnWorker<FittedGrowth>(
      [typed = std::move(typed), factor, S] { return FitGrowth(typed, factor, S); },
      [this](FittedGrowth& fitted) {
        // Runs back on the window with the worker's result; fitted_ is set only here and cleared
        // by loadInputs.
        fit_ = std::move(fitted.fit);
        points_ = std::move(fitted.points);
        fitted_ = true;
        // The formula for the function plotter, at every successful fit.
        if (QClipboard* cb = QGuiApplication::clipboard()) cb->setText(VerhulstClipboardText(fit_));
        setMemoLines(VerhulstMemoLines(fit_, dataFile_, FontTextMeasurer(memoFont())));
        // The chart is rebuilt on its next visit, not at once.
        chartPage().setRebuildPending(true);
      });
}

void TFVerhulst::enterOtherPage(int index) {
  if (index != kVerhulstTablePage) return;
  // runComputation can refuse the inputs and leave the table page, and the check below stops the
  // table from being filled then.
  runComputation();
  if (currentPage() != kVerhulstTablePage) return;  // the inputs were refused
  // The fields take the range of the fit once it has landed.
  afterFit([this] { fillTableFields(); });
}

void TFVerhulst::fillTableFields() {
  // Checked again because the fit can land after the user has left the page.
  if (currentPage() != kVerhulstTablePage) return;
  table_.edits[0]->setText(day1_);
  // From and to default to the data's t range widened by 1 on each side (x1, x2), with
  // RegrTableStep's step between them.
  table_.edits[1]->setText(QString::fromStdU16String(FormatReal(8, fit_.x1)));
  table_.edits[2]->setText(QString::fromStdU16String(FormatReal(8, fit_.x2)));
  table_.edits[3]->setText(QString::fromStdU16String(FormatReal(8, RegrTableStep(fit_.x1, fit_.x2))));
  tableFieldsChanged();
  table_.edits[1]->setFocus();
}

void TFVerhulst::tableFieldsChanged() {
  runGuarded([this] { buildTable(); });
}

void TFVerhulst::buildTable() {
  // While a fit runs, its end fills the fields and writes the table.
  if (!fitted_ || fitting()) return;
  TableNumber v[3];
  for (int i = 0; i < 3; ++i) v[i] = TypedEditValue(*table_.edits[std::size_t(i + 1)], kVerhulstTableKeys[i + 1]);
  VerhulstTable t;
  // Reversed bounds are swapped: from 10 to 2 builds the rows 2 to 10.
  const bool ordered = v[0].value() <= v[1].value();
  t.from = ordered ? v[0] : v[1];
  t.to = ordered ? v[1] : v[0];
  t.step = v[2];
  t.digits = table_.digits->value();
  t.round = round_->isChecked();
  t.day1 = table_.edits[0]->text().trimmed().toStdU16String();
  TableRows rows =
      VerhulstValueTableRows(fit_, t, ShortDate, std::make_shared<FontTextMeasurer>(memoFont()), kVerhulstTableKeys[3]);
  // New fields start the table afresh, also while one is being written.
  longRun().stop();
  // The running table is stopped before the new one starts, so two runs never write into the same
  // widget.
  startLongRun(std::make_unique<TableRun>(table_.table, std::move(rows)));
}

bool TFVerhulst::eventFilter(QObject* watched, QEvent* event) {
  // Edits count only while this window is active and showing the table page.
  if (TableEditEvent(table_, watched, event, isActiveWindow() && currentPage() == kVerhulstTablePage) != TableEdit::None)
    tableFieldsChanged();
  return ChartTopicWindow::eventFilter(watched, event);
}

ChartRange TFVerhulst::chartRange() {
  ChartRange r;
  r.equalScales = false;
  if (!fitted_) return r;
  // From the first t as far left of it as the inflection point lies right
  // of it, to twice that distance right of the inflection point: the same
  // picture wherever the data lie (3·xw − t1 would stretch the range by t1,
  // and put data near t = 10^8 into one pixel column).
  r.xLo = 2 * fit_.firstT - fit_.xw, r.xHi = 3 * fit_.xw - 2 * fit_.firstT;
  // Falls back to the data range when the first range is empty or NaN, for instance when xw ≤
  // firstT. Example: firstT = 0 and xw = 20 give −20 to 60.
  if (!(r.xHi > r.xLo)) r.xLo = fit_.x1, r.xHi = fit_.x2;
  // S = 1000 gives −100 to 1100; S ≤ 0 or NaN falls back to the ƒ range.
  r.yLo = -0.1L * fit_.limit, r.yHi = 1.1L * fit_.limit;
  if (!(r.yHi > r.yLo)) r.yLo = fit_.y1, r.yHi = fit_.y2;
  return r;
}

void TFVerhulst::drawFigures(TVIrada& chart) {
  if (figuresWait() || !fitted_) return;
  chart.Layers().Y(1).setDecPlaces(-2);
  const GraphPens pens = chartPage().pens();
  const double lo = chart.Layers().X(1).RangeLow(), hi = chart.Layers().X(1).RangeHigh();
  // dx and dy are axis units per plot pixel; std::max(1, …) keeps a collapsed plot area from
  // dividing by zero.
  const double dx = (hi - lo) / std::max(1, chart.width() - chart.MarginLeft() - chart.MarginRight());
  const double dy = (chart.Layers().Y(1).RangeHigh() - chart.Layers().Y(1).RangeLow()) /
                    std::max(1, chart.height() - chart.MarginTop() - chart.MarginBottom());
  const SavedItemPen keep(chart);
  // A pen of width 0 leaves out the dotted limit line and, below, the model curve. The points and
  // W are always drawn, with width at least 1.
  if (pens.width[3] >= 1) {
    chart.setDataColor(pens.color[3]);
    chart.setLineWidth(pens.width[3]);
    chart.setPenStyle(TPenStyle::psDot);
    chart.Line(lo, double(fit_.limit), hi, double(fit_.limit));
    chart.setPenStyle(TPenStyle::psSolid);
  }
  if (pens.width[1] >= 1) {
    chart.setDataColor(pens.color[1]);
    chart.setLineWidth(pens.width[1]);
    PlotByPixel(chart, [this](Extended t) { return VerhulstModel(fit_, t); }, lo);
  }
  chart.setDataColor(pens.color[2]);
  chart.setLineWidth(std::max(1, pens.width[2]));
  for (const TVec2& p : points_) chart.MarkAt(double(p.x), double(p.y), 17);
  chart.setDataColor(pens.color[4]);
  chart.MarkAt(double(fit_.xw), double(fit_.yw), 17);
  // The label W sits about 10 pixels to the left of the inflection mark and 5 pixels off it on the
  // y axis.
  chart.Text(double(fit_.xw) - 10 * dx, double(fit_.yw) + 5 * dy, 8, QStringLiteral("W"));
}

void TFVerhulst::graphHints(std::array<QString, 13>& hints) {
  // Fills hint slots 1 to 4, the same indices as the pens that drawFigures uses.
  hints[1] = GetText(IVerhulst, 14);
  hints[2] = GetText(IVerhulst, 13);
  hints[3] = GetText(IVerhulst, 2);
  hints[4] = GetText(IVerhulst, 4);
}

void TFVerhulst::loadInputs(const QString& file) {
  showPageSilently(0);
  // Resets the chart lists to their defaults before the file is read; an empty name stops after
  // this reset.
  ChartTopicWindow::loadInputs(QString());  // the chart lists' defaults
  if (file.isEmpty()) return;
  QString text, message;
  if (!ReadPointFile(file, text, &message)) {
    // No memory file yet is no error: the grid stays empty.
    if (file != memoryFile()) reportFailure(message);
    return;
  }
  const LogisticFile f = ReadLogisticText(text);
  day1_ = f.day1;
  factor_->setText(f.factor);
  // The factor is always taken from the file, but the limit only when the file holds one;
  // otherwise the edit keeps what it had.
  if (f.hasLimit) limit_->setText(f.limit);
  SetGridPointRows(grid_, f.rows);  // what it cut the frame says (loadInputsTelling)
  dataFile_ = QStringLiteral("\"") + QFileInfo(file).fileName() + QStringLiteral("\"");
  // The old fit is dropped, so the chart and table show nothing stale until the next compute.
  fitted_ = false;
  chartPage().setRebuildPending(true);
  grid_->setCurrentGridCell(1, 1);
}

QString TFVerhulst::inputsBesideRegistry() const {
  // What a worksheet holds: the points, the limit, the first day and the
  // factor.
  const QChar sep(0x1f);
  return PointRowsKey(grid_) + limit_->text() + sep + day1_ + sep + factor_->text();
}

bool TFVerhulst::saveInputs(const QString& file, QString* error) {
  // An empty name counts as success and writes nothing.
  if (file.isEmpty()) return true;
  const QString text = LogisticCsvText(GridPointRows(grid_), limit_->text().trimmed(), day1_, factor_->text().trimmed(),
                                       LogisticFactorWorthSaving(factor_->text()));
  return WritePointFile(ForceCsvExt(file), text, error);
}

}  // namespace zw
