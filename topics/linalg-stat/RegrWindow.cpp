#include "topics/linalg-stat/RegrWindow.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>

#include "charts/HtmlLab.h"
#include "kernel/CheckedInput.h"
#include "kernel/ExactNumber.h"
#include "kernel/Format.h"
#include "platform/ini/IniFile.h"
#include "shell/Fonts.h"
#include "shell/Metrics.h"
#include "shell/State.h"
#include "shell/WorksheetFiles.h"
#include "shell/commands/Commands.h"
#include "shell/gridexchange/GridExchange.h"
#include "shell/gridexchange/GridMenu.h"
#include "shell/kit/Grids.h"
#include "shell/kit/InputRows.h"
#include "shell/texts/Texts.h"
#include "topics/frame/InputRejected.h"
#include "topics/frame/TableRun.h"
#include "topics/frame/TypedFields.h"
#include "topics/frame/TopicPrinting.h"

namespace zw {

namespace {

constexpr int kTablePage = 3;
// Keys of the refusals: the grid, the four edits, the value table's fields.
constexpr char kGridKey[] = "grid";
const char* const kEditKeys[4] = {"dx", "dy", "sx", "sy"};
const char* const kTableKeys[3] = {"ed41", "ed42", "ed43"};

TopicConfig RegrConfig() {
  TopicConfig c;
  c.pages = TopicConfig::fourPages();
  c.tabStyle = TabStyle::Shell;
  c.taskLines = 2;
  return c;
}

ChartPageOptions RegrChart() {
  ChartPageOptions o;
  // Every visit reads the points anew and sets the range up from them.
  o.visit = ChartVisit::FreshEveryVisit;
  o.afterDialog = AfterChartDialog::Rebuild;
  o.minVis = 1;
  o.maxVis = 2;
  return o;
}

bool IsCsv(const QString& file) { return file.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive); }

}  // namespace

TFRegr::TFRegr(QWidget* owner) : PointFitWindow(owner, ClassName, RegrConfig(), RegrChart()) {
  QWidget* box = inputArea();
  grid_ = CreatePointGrid(box, QStringLiteral("x"), QStringLiteral("y"));
  GridMenuOptions menu;
  // An import keeps the grid's 1,023 rows: the file's lines from row 1, the
  // rows after them emptied.
  menu.importFile = [](StringGrid* g, const QString& file) {
    CsvRows read;
    if (!ReadCsvFile(file, read)) return false;
    for (int r = 1; r <= PointFileMaxRows; ++r) {
      const PackedRow* row = r <= int(read.rows.size()) ? &read.rows[std::size_t(r - 1)] : nullptr;
      for (int c = 1; c <= 2; ++c)
        g->setCells(c, r, row && row->count() >= c ? row->item(c - 1).toString() : QString());
    }
    return true;
  };
  // The export writes the filled rows only, always with ";".
  menu.exportFile = [this](StringGrid* g, const QString& file) {
    QString error;
    if (WritePointFile(ForceCsvExt(file), PointRowsCsvText(GridPointRows(g)), &error)) return true;
    reportFailure(FileNotWrittenText(ForceCsvExt(file), error));
    return false;
  };
  AttachGridMenu(grid_, std::move(menu));

  modelBox_ = new QGroupBox(box);
  modelBox_->setObjectName(QStringLiteral("rgRegrTyp"));
  for (int i = 0; i < 6; ++i) {
    models_[std::size_t(i)] = new QRadioButton(modelBox_);
    connect(models_[std::size_t(i)], &QRadioButton::toggled, this, [this](bool on) {
      if (on) modelChanged();
    });
  }
  models_[1]->setChecked(true);
  shiftBox_ = new QGroupBox(box);
  shiftBox_->setObjectName(QStringLiteral("gbVerschiebung"));
  stretchBox_ = new QGroupBox(box);
  stretchBox_->setObjectName(QStringLiteral("gbStreckung"));
  const char* const names[4] = {"eddx", "eddy", "edsx", "edsy"};
  for (int i = 0; i < 4; ++i) {
    QGroupBox* parent = i < 2 ? shiftBox_ : stretchBox_;
    captions_[std::size_t(i)] = new QLabel(parent);
    edits_[std::size_t(i)] = new QLineEdit(parent);
    edits_[std::size_t(i)]->setObjectName(QString::fromLatin1(names[i]));
  }
  degreeBox_ = new QGroupBox(box);
  degreeBox_->setObjectName(QStringLiteral("gbGrad"));
  degreeCaption_ = new QLabel(QStringLiteral("n = "), degreeBox_);
  degree_ = new QSpinBox(degreeBox_);
  degree_->setObjectName(QStringLiteral("udSpin"));
  degree_->setRange(1, RegrMaxDegree);
  degree_->setValue(3);
  formulaBox_ = new QGroupBox(box);
  formulaBox_->setObjectName(QStringLiteral("gbFormel"));
  formula_ = new THtmlLab(formulaBox_);
  formula_->setObjectName(QStringLiteral("HtmFormel"));
  formula_->setTransparent(true);

  table_ = CreateValueTable(contentBox(kTablePage), 3, 1, 6, this);
  table_.table->setObjectName(QStringLiteral("Memo2"));
  table_.digits->setObjectName(QStringLiteral("udSpin4"));
  connect(table_.digits, &QSpinBox::valueChanged, this, [this] { tableFieldsChanged(); });
  chartPage().chart().installEventFilter(this);
  addChartKeys();
  modelChanged();
  initTopic();
}

int TFRegr::model() const {
  for (int i = 0; i < 6; ++i)
    if (models_[std::size_t(i)]->isChecked()) return i;
  return RegrLinear;
}

void TFRegr::setModel(int m) { models_[std::size_t(std::clamp(m, 0, 5))]->setChecked(true); }

void TFRegr::modelChanged() {
  if (!formula_ || !degreeBox_) return;  // during construction
  formula_->setCaption(RegrFormulaCaption(model()));
  degreeBox_->setVisible(model() == RegrPolynomial);
}

QWidget* TFRegr::inputFor(const QString& key) const {
  if (key == QLatin1String(kGridKey)) return grid_;
  for (int i = 0; i < 4; ++i)
    if (key == QLatin1String(kEditKeys[i])) return edits_[std::size_t(i)];
  for (int i = 0; i < 3; ++i)
    if (key == QLatin1String(kTableKeys[i])) return table_.edits[std::size_t(i)];
  return ChartTopicWindow::inputFor(key);
}

QWidget* TFRegr::failureFocus() const { return grid_; }

void TFRegr::fitFailed() { grid_->setCurrentGridCell(1, 1); }

void TFRegr::showEvent(QShowEvent* event) {
  ChartTopicWindow::showEvent(event);
  if (currentPage() == 0) grid_->setFocus(Qt::OtherFocusReason);
}

void TFRegr::layoutInputs() {
  const LayoutMetrics& m = metrics();
  const FontTextMeasurer font(fonts().TextFont.font);
  const int left = ScalePixels(16), gap = ScalePixels(12);
  const int top = m.RowTop[1];
  PlacePointGrid(grid_, left, top);

  int x = grid_->geometry().right() + 1 + gap;
  modelBox_->setFont(fonts().TextFont.font);
  modelBox_->setTitle(GetText(IRegr, 31));
  int widest = font.width(GetText(IRegr, 31)) + ScalePixels(16);
  for (int i = 0; i < 6; ++i) {
    QRadioButton* b = models_[std::size_t(i)];
    b->setFont(fonts().TextFont.font);
    b->setText(GetText(IRegr, 11 + i).trimmed());
    widest = std::max(widest, b->sizeHint().width() + ScalePixels(16));
  }
  const int title = QFontMetrics(fonts().TextFont.font).height() + ScalePixels(4);
  for (int i = 0; i < 6; ++i)
    models_[std::size_t(i)]->setGeometry(ScalePixels(8), title + i * m.RowHeight, widest - ScalePixels(12), m.RowHeight);
  modelBox_->setGeometry(x, top - ScalePixels(4), widest, title + 6 * m.RowHeight + ScalePixels(6));

  // Shift and stretch side by side under the models.
  const QString caps[4] = {QStringLiteral("dx = "), QStringLiteral("dy = "), QStringLiteral("sx = "),
                           QStringLiteral("sy = ")};
  const int capWidth = font.width(QStringLiteral("dx = ")) + ScalePixels(4);
  const int editWidth = EditWidthFor(QStringLiteral("-99999,99"));
  const int groupWidth = std::max({capWidth + editWidth + ScalePixels(20), font.width(GetText(IRegr, 32)) + ScalePixels(24),
                                   font.width(GetText(IRegr, 33)) + ScalePixels(24)});
  const int groupHeight = title + 2 * m.RowHeight + ScalePixels(12);
  const int groupTop = modelBox_->geometry().bottom() + ScalePixels(8);
  shiftBox_->setTitle(GetText(IRegr, 32));
  stretchBox_->setTitle(GetText(IRegr, 33));
  for (QGroupBox* b : {shiftBox_, stretchBox_}) b->setFont(fonts().TextFont.font);
  shiftBox_->setGeometry(x, groupTop, groupWidth, groupHeight);
  stretchBox_->setGeometry(x + groupWidth + ScalePixels(8), groupTop, groupWidth, groupHeight);
  for (int i = 0; i < 4; ++i) {
    const int rowTop = title + (i % 2) * (m.RowHeight + ScalePixels(4));
    PlaceLabelEditSized(captions_[std::size_t(i)], edits_[std::size_t(i)], ScalePixels(8), rowTop, capWidth, editWidth,
                        caps[i]);
  }

  // The degree and the general formula right of the models.
  const int rx = modelBox_->geometry().right() + 1 + gap;
  degreeBox_->setFont(fonts().TextFont.font);
  degreeBox_->setTitle(GetText(IRegr, 16).trimmed());
  degree_->setFont(fonts().TextFont.font);
  const int spinWidth = std::max(ScalePixels(56), degree_->sizeHint().width());
  const int dcw = font.width(QStringLiteral("n = ")) + ScalePixels(4);
  degreeCaption_->setFont(fonts().TextFont.font);
  degreeCaption_->setGeometry(ScalePixels(8), title, dcw, m.RowHeight);
  degree_->setGeometry(ScalePixels(8) + dcw, title, spinWidth, m.RowHeight);
  const int dw = std::max(dcw + spinWidth + ScalePixels(20), font.width(degreeBox_->title()) + ScalePixels(24));
  degreeBox_->setGeometry(rx, top - ScalePixels(4), dw, title + m.RowHeight + ScalePixels(10));
  formulaBox_->setFont(fonts().TextFont.font);
  formula_->setFont(fonts().TextFont.font);
  const int fw = std::max(dw, font.width(QStringLiteral("y = a0 + a1·x + . . . + an·xn")) + ScalePixels(32));
  formulaBox_->setGeometry(rx, degreeBox_->geometry().bottom() + ScalePixels(8), fw, title + 2 * m.RowHeight);
  formula_->setGeometry(ScalePixels(8), title, fw - ScalePixels(16), m.RowHeight + ScalePixels(6));
  formula_->setPosY(m.RowHeight);
}

void TFRegr::layoutPage(int index) {
  ChartTopicWindow::layoutPage(index);
  if (index != kTablePage) return;
  table_.table->setFont(memoFont());
  LayoutValueTable(table_, contentBox(kTablePage),
                   {GetText(ITabelle, 1), GetText(ITabelle, 2), GetText(ITabelle, 3), GetText(ITabelle, 5)});
}

void TFRegr::compute() {
  const std::vector<TypedPoint> typed = ReadGridPoints(grid_, true, kGridKey);
  // Empty shift and stretch texts mean no shift and no stretch.
  TypedNumber v[4];
  v[2].x = v[3].x = 1;
  for (int i = 0; i < 4; ++i) v[i].exact = Rational(v[i].x);
  // The first refused one in reading order has the box.
  for (int i = 0; i < 4; ++i) {
    const QString t = edits_[std::size_t(i)]->text().trimmed();
    if (t.isEmpty()) continue;
    std::int32_t ok = 0;
    ReadValueExact(t.toStdU16String(), v[i], u'f', ok);
    if (!ok) throw InputRejected(kEditKeys[i]);
  }
  if (typed.size() < 3) {
    grid_->setCurrentGridCell(1, 1);
    throw InputRejected(kGridKey, msg::TooFewData);
  }
  RegrInput in;
  for (const TypedPoint& p : typed) {
    in.points.push_back({p.x.x, p.y.x});
    in.exact.push_back({p.x.exact, p.y.exact, p.x.radius, p.y.radius, p.x.term, p.y.term});
  }
  in.model = model();
  in.degree = degree_->value();
  in.dx = v[0].x, in.dy = v[1].x, in.sx = v[2].x, in.sy = v[3].x;
  for (int i = 0; i < 4; ++i) {
    in.shiftExact[std::size_t(i)] = v[i].exact;
    in.shiftRadius[std::size_t(i)] = v[i].radius;
    in.shiftTerm[std::size_t(i)] = v[i].term;
  }
  // Fitted on a worker, from a copy of what was read.
  std::vector<TVec2> points = in.points;
  fitOnWorker<RegrFit>(
      [in = std::move(in)] {
        try {
          return FitRegression(in);
        } catch (const CalcFailure& e) {
          throw InputRejected(kGridKey, e.message());
        }
      },
      [this, points = std::move(points)](RegrFit& fit) {
        fit_ = std::move(fit);
        points_ = points;
        fitted_ = true;
        fittedKey_ = fitKey();
        setMemoLines(RegrMemoLines(fit_, FontTextMeasurer(memoFont())));
        chartPage().setRebuildPending(true);
      });
}

QString TFRegr::inputsBesideRegistry() const {
  // Everything the fit reads: the points, the model, the degree, shift and
  // stretch.
  const QChar sep(0x1f);
  QString key = PointRowsKey(grid_) + QString::number(model()) + sep + QString::number(degree_->value());
  for (const QLineEdit* e : edits_) key += sep + e->text();
  return key;
}

QString TFRegr::fitKey() const {
  // What the fit read, and the language and font of the table's text.
  const QChar sep(0x1f);
  return inputsBesideRegistry() + sep + QString::number(shellState().LanguageKind) + sep + memoFont().key();
}

std::array<QString, 3> TFRegr::pageTableTexts() const {
  // The fit's range and its step, as the fields show them.
  return {QString::fromStdU16String(FormatReal(8, fit_.x1)), QString::fromStdU16String(FormatReal(8, fit_.x2)),
          QString::fromStdU16String(FormatReal(8, RegrTableStep(fit_.x1, fit_.x2)))};
}

void TFRegr::enterOtherPage(int index) {
  if (index != kTablePage) return;
  // The table uses the last fit; before any fit it fits once.
  if (!fitted_) {
    runComputation();
    if (currentPage() != kTablePage) return;  // the inputs were refused
  }
  // The fields take the range of the fit once it has landed.
  afterFit([this] { fillTableFields(); });
}

void TFRegr::fillTableFields() {
  if (currentPage() != kTablePage) return;
  const std::array<QString, 3> texts = pageTableTexts();
  for (std::size_t i = 0; i < 3; ++i) table_.edits[i]->setText(texts[i]);
  tableFieldsChanged();
  table_.edits[0]->setFocus();
}

void TFRegr::tableFieldsChanged() {
  runGuarded([this] { buildTable(); });
}

namespace {

// The bounds of the three texts as typed and the digits; the index of a
// text that does not read in `bad`.
TableBounds RegrBounds(const std::array<QString, 3>& texts, int digits, int& bad) {
  TableBounds b;
  TableNumber* ends[3] = {&b.from, &b.to, &b.step};
  bad = -1;
  for (std::size_t i = 0; i < 3; ++i) {
    if (const std::optional<TableNumber> v = TypedTextValue(texts[i]))
      *ends[i] = *v;
    else if (bad < 0)
      bad = int(i);
  }
  b.digits = digits;
  return b;
}

}  // namespace

void TFRegr::buildTable() {
  // While a fit runs, its end fills the fields and writes the table.
  if (fitting()) return;
  int bad = -1;
  const TableBounds b = RegrBounds({table_.edits[0]->text(), table_.edits[1]->text(), table_.edits[2]->text()},
                                   table_.digits->value(), bad);
  if (bad >= 0) throw InputRejected(kTableKeys[bad]);
  TableRows rows = RegrValueTableRows(fit_, b.from, b.to, b.step, b.digits, kTableKeys[2]);
  // New fields start the table afresh, also while one is being written.
  longRun().stop();
  tableRecord_.begin(fittedKey_, b);
  auto run = std::make_unique<TableRun>(table_.table, std::move(rows));
  run->whenComplete([this] { tableRecord_.complete(); });
  startLongRun(std::move(run));
}

bool TFRegr::eventFilter(QObject* watched, QEvent* event) {
  if (TableEditEvent(table_, watched, event, isActiveWindow() && currentPage() == kTablePage) != TableEdit::None)
    tableFieldsChanged();
  // The right button released on the chart opens the chart settings.
  if (watched == &chartPage().chart() && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
    runGuarded([this] { cmdChartSettings(); });
  return ChartTopicWindow::eventFilter(watched, event);
}

ChartRange TFRegr::chartRange() {
  ChartRange r;
  if (fitted_) {
    // The first and the last point with their marks inside the frame, not
    // on it: a twentieth of each span to spare at either end.
    const Extended mx = (fit_.x2 - fit_.x1) / 20, my = (fit_.y2 - fit_.y1) / 20;
    r.xLo = fit_.x1 - mx, r.xHi = fit_.x2 + mx, r.yLo = fit_.y1 - my, r.yHi = fit_.y2 + my;
  }
  // The range frames every point: equal scales widen the other axis rather
  // than narrow this one past the first or last point.
  r.keepFramed = true;
  return r;
}

void TFRegr::drawFigures(TVIrada& chart) {
  if (!figuresWait() && fitted_) DrawRegrPicture(chart, fit_, points_, chartPage().pens());
}

void TFRegr::graphHints(std::array<QString, 13>& hints) {
  hints[1] = GetText(IRegr, 11 + fit_.model).trimmed();
  hints[2] = GetText(IRegr, 38);
}

void TFRegr::printBody(QPainter& painter, QPagedPaintDevice& device, PrintCursor& cursor) {
  // A long memo prints on the stepper: what follows it goes in order.
  printMemo(painter, device, cursor);
  // The chart shows even when its page was never opened; the table follows it.
  if (fitted_ && chartPage().rebuildPending()) chartPage().initChart();
  PrintInOrder(painter, device, cursor,
               [this](QPainter& p, QPagedPaintDevice& d, PrintCursor& c) { chartPage().print(p, d, c); });
  // The table of the fit printed, for the bounds its page shows (a table
  // stopped before its last row, whole); none before a fit.
  if (!fitted_) return;
  int bad = -1;
  const TableBounds fresh = RegrBounds(pageTableTexts(), table_.digits->value(), bad);
  tableRecord_
      .forPrint(fittedKey_, table_.table, bad < 0 ? std::optional<TableBounds>(fresh) : std::nullopt,
                [this](const TableBounds& b) -> std::optional<TableSource> {
                  return SourceOf(RegrValueTableRows(fit_, b.from, b.to, b.step, b.digits, kTableKeys[2]));
                })
      .print(painter, device, cursor, memoFont());
}

void TFRegr::loadInputs(const QString& file) {
  showPageSilently(0);
  if (!file.isEmpty() && IsCsv(file)) {
    QString text, message;
    if (!ReadPointFile(file, text, &message)) {
      reportFailure(message);
      return;
    }
    PointRows r = GridPointRows(grid_);
    ReadRegrCsv(text, shellState().CsvSeparator.isEmpty() ? QChar(u';') : shellState().CsvSeparator[0], r);
    SetGridPointRows(grid_, r);  // what it cut the frame says (loadInputsTelling)
  } else {
    // The chart lists through the frame; the rest by the section's own rules.
    ChartTopicWindow::loadInputs(file);
    const IniFile ini = OpenWorksheet(file);
    RegrSettings s;
    PointRows r;
    LoadRegrSection(ini, section(), s, r);
    setModel(s.model);
    const QString* texts[4] = {&s.dx, &s.dy, &s.sx, &s.sy};
    for (int i = 0; i < 4; ++i) edits_[std::size_t(i)]->setText(*texts[i]);
    table_.digits->blockSignals(true);
    table_.digits->setValue(s.digits);
    table_.digits->blockSignals(false);
    degree_->setValue(s.degree);
    SetGridPointRows(grid_, r);
  }
  fitted_ = false;
  chartPage().setRebuildPending(true);
  grid_->setCurrentGridCell(1, 1);
}

bool TFRegr::saveInputs(const QString& file, QString* error) {
  if (file.isEmpty()) return true;
  if (IsCsv(file)) {
    const QString& sep = shellState().CsvSeparator;
    const QString& dec = shellState().CsvDecimal;
    return WritePointFile(file, RegrCsvText(GridPointRows(grid_), sep.isEmpty() ? QChar(u';') : sep[0], dec.isEmpty() ? QChar(u',') : dec[0]),
                          error);
  }
  IniFile ini = OpenWorksheet(file);
  RegrSettings s;
  s.model = model();
  s.dx = edits_[0]->text(), s.dy = edits_[1]->text(), s.sx = edits_[2]->text(), s.sy = edits_[3]->text();
  s.degree = degree_->value();
  s.digits = table_.digits->value();
  SaveRegrSection(ini, section(), s, GridPointRows(grid_));
  fields().save(ini, section(), SavePolicy::RawTexts);
  return writeInputs(ini, error);
}

}  // namespace zw
