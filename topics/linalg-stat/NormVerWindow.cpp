/*
 * Runs the normal-distribution topic window: an input page with μ and σ, a chart of φ and Φ, and a
 * value table written row by row. compute() reads and checks μ and σ, fills the three range fields
 * from the defaults, and keeps both the float and the typed form of each value. The chart takes
 * its x range from those defaults. The table page instead builds from its own fields through
 * buildTable(), which keys each table and starts it as a long run while tableRecord_ notes which
 * inputs it belongs to. Printing puts the inputs, formula pictures and chart on page 1 and the
 * recorded table on the pages after it.
 */
#include "topics/linalg-stat/NormVerWindow.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QSpinBox>

#include "charts/ChartDraw.h"
#include "kernel/CheckedInput.h"
#include "kernel/ExactTerm.h"
#include "kernel/Format.h"
#include "kernel/FormatFixed.h"
#include "shell/Fonts.h"
#include "shell/Metrics.h"
#include "shell/State.h"
#include "shell/kit/InputRows.h"
#include "shell/kit/Symbols.h"
#include "shell/texts/Texts.h"
#include "topics/frame/ChartPrinting.h"
#include "topics/frame/InputRejected.h"
#include "topics/frame/TableRun.h"
#include "topics/frame/TopicPrinting.h"
#include "topics/frame/TypedFields.h"
#include "topics/frame/ValueTableLayout.h"

namespace zw {

namespace {

// These indices follow the order of NormConfig's pages: 0 input, 1 chart, 2 the table page.
constexpr int kChartPage = 1, kTablePage = 2;
// The order matches valueTable_.edits and NormalRange's from, to, step, so an index picks the same
// field in inputFor and tableFieldsChanged.
const char* const kTableKeys[3] = {NormFromKey, NormToKey, NormStepKey};

TopicConfig NormConfig() {
  TopicConfig c;
  c.pages = {{PageKind::Input, 1}, {PageKind::Chart, 4}, {PageKind::Other, 5}};
  c.tabStyle = TabStyle::Shell;
  c.taskLines = 4;
  c.printPages = 2;
  return c;
}

ChartPageOptions NormChart() {
  ChartPageOptions o;
  o.pageIndex = kChartPage;
  o.snapshot = SnapshotColours::FollowSetting;
  o.minVis = 1;
  o.maxVis = 2;
  o.zoomDragAfterDrawing = true;
  return o;
}

QString Fixed8(Extended x) { return QString::fromStdU16String(FormatFixed(10, 8, x)); }

}  // namespace

TFNormVer::TFNormVer(QWidget* owner) : ChartTopicWindow(owner, ClassName, NormConfig(), NormChart()) {
  QWidget* box = inputArea();
  label1_ = new QLabel(box);
  label1_->setObjectName(QStringLiteral("Label1"));
  label2_ = new QLabel(box);
  label2_->setObjectName(QStringLiteral("Label2"));
  image1_ = new QLabel(box);
  image1_->setObjectName(QStringLiteral("Image1"));
  image2_ = new QLabel(box);
  image2_->setObjectName(QStringLiteral("Image2"));
  muCaption_ = new QLabel(box);
  sigmaCaption_ = new QLabel(box);
  mu_ = new QLineEdit(box);
  mu_->setObjectName(QStringLiteral("Edit1"));
  sigma_ = new QLineEdit(box);
  sigma_->setObjectName(QStringLiteral("Edit2"));
  // Registering μ and σ under the worksheet keys lets fields().value() read them and lets an
  // InputRejected with that key find its edit.
  fields().addField(QString::fromLatin1(NormMuKey), mu_, u'e');
  fields().addField(QString::fromLatin1(NormSigmaKey), sigma_, u'e');

  valueTable_ = CreateValueTable(contentBox(kTablePage), 3, 1, 6, this);
  valueTable_.table->setObjectName(QStringLiteral("Memo"));
  valueTable_.digits->setObjectName(QStringLiteral("upd4"));
  // The digits spinner rebuilds the table only after a first reading; before it, the typed μ and σ
  // still hold their initial 0 and 1.
  connect(valueTable_.digits, &QSpinBox::valueChanged, this, guardedSlot([this] {
            if (read_) tableFieldsChanged();
          }));
  if (memo()) memo()->hide();  // chart and value table are the results; there is no text
  initTopic();
}

// A refusal keyed NormFromKey, NormToKey or NormStepKey resolves here to the table page's edit, so
// the message lands on the field at fault.
QWidget* TFNormVer::inputFor(const QString& key) const {
  for (int i = 0; i < 3; ++i)
    if (key == QLatin1String(kTableKeys[i])) return valueTable_.edits[std::size_t(i)];
  return ChartTopicWindow::inputFor(key);
}

bool TFNormVer::readInputs() {
  // An empty σ is written back as 1 before the base class reads the fields, so the field shows the
  // value that is used.
  if (sigma_->text().isEmpty()) sigma_->setText(QStringLiteral("1"));
  return ChartTopicWindow::readInputs();
}

void TFNormVer::layoutInputs() {
  const LayoutMetrics& m = metrics();
  const QFontMetrics fm(fonts().TextFont.font);
  // The formula pictures follow the text size (zoom); drawn once per size.
  const int textHeight = fm.height();
  if (textHeight != pictureHeight_) {
    pictureHeight_ = textHeight;
    for (int i = 0; i < 2; ++i) pictures_[std::size_t(i)] = NormalFormulaPicture(i, textHeight);
    image1_->setPixmap(QPixmap::fromImage(pictures_[0]));
    image2_->setPixmap(QPixmap::fromImage(pictures_[1]));
  }
  const int left = m.ColLeft[1];
  const QString t2 = GetText(INormVer, 2), t3 = GetText(INormVer, 3);
  const int labelWidth = std::max(fm.horizontalAdvance(t2), fm.horizontalAdvance(t3)) + ScalePixels(8);
  int top = m.RowTop[1];
  QLabel* labels[2] = {label1_, label2_};
  QLabel* images[2] = {image1_, image2_};
  const QString texts[2] = {t2, t3};
  // Each label is centred on its picture's height: a 40-pixel picture in a 24-pixel row puts the
  // label at top + 8. The next pair starts below the picture.
  for (int i = 0; i < 2; ++i) {
    const QSize s = pictures_[std::size_t(i)].size();
    PlaceLabel(labels[i], left, top + (s.height() - m.RowHeight) / 2, labelWidth, m.RowHeight, texts[i],
               fonts().TextFont);
    images[i]->setGeometry(left + labelWidth, top, s.width(), s.height());
    top += s.height();
  }
  const QString c1 = QStringLiteral("    ") + MuSign() + QStringLiteral(" = ");
  const QString c2 = QStringLiteral("  ") + SigmaSign() + QStringLiteral(" = ");
  const int captionWidth = std::max(fm.horizontalAdvance(c1), fm.horizontalAdvance(c2));
  const int editWidth = NumberEditWidth();
  // The μ and σ pairs share one row under the pictures, and the σ pair starts after the μ pair
  // plus a scaled 24-pixel gap.
  top += m.HalfRowStep;
  PlaceLabelEditSized(muCaption_, mu_, left, top, captionWidth, editWidth, c1);
  PlaceLabelEditSized(sigmaCaption_, sigma_, left + captionWidth + editWidth + ScalePixels(24), top, captionWidth,
                      editWidth, c2);
}

void TFNormVer::layoutPage(int index) {
  ChartTopicWindow::layoutPage(index);
  // Only the table page has its own layout: the column heads and the memo font.
  if (index != kTablePage) return;
  const QString heads[4] = {GetText(ITabelle, 1), GetText(ITabelle, 2), GetText(ITabelle, 3), GetText(ITabelle, 5)};
  valueTable_.table->setFont(memoFont());
  LayoutValueTable(valueTable_, contentBox(kTablePage), {heads, heads + 4}, NumberEditWidth());
}

void TFNormVer::compute() {
  const Extended mu = fields().value(QString::fromLatin1(NormMuKey));
  const Extended sigma = fields().value(QString::fromLatin1(NormSigmaKey));
  // NormalDefaults throws for σ ≤ 0 before anything is stored, so a refused σ leaves the previous
  // values and read_ as they were.
  const NormalRange r = NormalDefaults(mu, sigma);
  // σ above 0 by its own value, not only by its float.
  TypedReal muTyped = TypedFieldBound(fields(), QString::fromLatin1(NormMuKey)).real();
  TypedReal sigmaTyped = TypedFieldBound(fields(), QString::fromLatin1(NormSigmaKey)).real();
  if (sigmaTyped.sign() != std::optional<int>(1)) throw InputRejected(NormSigmaKey);
  // The range fields keep what the user typed, and the chart its zoom,
  // until μ or σ change.
  if (!read_ || mu != muValue_ || sigma != sigmaValue_) {
    valueTable_.edits[0]->setText(Fixed8(r.from.x));
    valueTable_.edits[1]->setText(Fixed8(r.to.x));
    valueTable_.edits[2]->setText(Fixed8(r.step.x));
    // The chart is marked for rebuilding, and chartRange() then takes its x range from defaults_,
    // which is set below.
    chartPage().setRebuildPending(true);
  }
  muValue_ = mu;
  sigmaValue_ = sigma;
  // The typed values are kept only once σ's own sign has passed, so tableRows never gets a σ that
  // is not positive.
  muTyped_ = std::move(muTyped);
  sigmaTyped_ = std::move(sigmaTyped);
  muText_ = mu_->text();
  sigmaText_ = sigma_->text();
  defaults_ = r;
  read_ = true;
}

NormalRange TFNormVer::pageRange() const {
  // A field that does not read takes its default, without a message.
  NormalRange r = defaults_;
  TableNumber* ends[3] = {&r.from, &r.to, &r.step};
  // An unreadable step falls back to 1, not to the default step, while from and to fall back to
  // their defaults. A blank step field therefore gives steps of 1.
  const TableNumber fallback[3] = {defaults_.from, defaults_.to, 1};
  for (int i = 0; i < 3; ++i) {
    const std::optional<TableNumber> v = TypedTextValue(valueTable_.edits[std::size_t(i)]->text());
    *ends[i] = v ? TableNumber(*v) : fallback[i];
  }
  return r;
}

// The key holds the texts as typed, the values to 18 digits, the language and the memo font. A
// change of language or font gives a new key even when μ and σ stay the same.
QString TFNormVer::tableInputKey() const {
  const QChar sep(0x1f);
  return muText_ + sep + sigmaText_ + sep + QString::fromStdU16String(FormatGeneral(18, muValue_)) + sep +
         QString::fromStdU16String(FormatGeneral(18, sigmaValue_)) + sep + QString::number(shellState().LanguageKind) +
         sep + memoFont().key();
}

void TFNormVer::enterOtherPage(int index) {
  if (index != kTablePage) return;
  // μ and σ are read afresh so the table uses the current input fields. A refusal switches away
  // from this page, which the next line checks.
  runComputation();
  if (currentPage() != kTablePage) return;  // the inputs were refused
  valueTable_.edits[0]->setFocus();
  // pageRange() quietly puts defaults in place of unreadable fields, whereas tableFieldsChanged
  // reads each field with its key, so a bad entry there is refused and named.
  buildTable(pageRange());
}

void TFNormVer::tableFieldsChanged(bool onlyIfChanged) {
  runGuarded([this, onlyIfChanged] {
    NormalRange r;
    TableNumber* ends[3] = {&r.from, &r.to, &r.step};
    for (int i = 0; i < 3; ++i) *ends[i] = TypedEditValue(*valueTable_.edits[std::size_t(i)], kTableKeys[i]);
    // Leaving a field without changing what the table would show does not restart a table that may
    // still be running.
    if (onlyIfChanged && tableKey(r) == shownTable_) return;
    buildTable(r);
  });
}

// The digits and the exact text of each bound are part of the key, so changing any of them counts
// as a different table.
QString TFNormVer::tableKey(const NormalRange& range) const {
  QStringList parts{tableInputKey(), QString::number(valueTable_.digits->value())};
  for (const TableNumber* n : {&range.from, &range.to, &range.step})
    parts << QString::fromStdU16String(ExactText(n->value()));
  return parts.join(u'\u0001');
}

// The NormalTableRows constructor refuses a bad step or too many rows here. It is then moved into
// the lambda, which owns its row counter; `mutable` lets next() advance it.
TableSource TFNormVer::tableRows(const TableBounds& b) const {
  NormalRange range;
  range.from = b.from, range.to = b.to, range.step = b.step;
  NormalTableRows rows(muText_, sigmaText_, muTyped_, sigmaTyped_, range, b.digits,
                       std::make_shared<FontTextMeasurer>(memoFont()));
  TableSource source;
  source.head = rows.head();
  source.next = [rows = std::move(rows)](QStringList& out, int count) mutable { return rows.next(out, count); };
  return source;
}

namespace {
TableBounds BoundsOf(const NormalRange& range, int digits) {
  TableBounds b;
  b.from = range.from, b.to = range.to, b.step = range.step, b.digits = digits;
  return b;
}
}  // namespace

void TFNormVer::buildTable(const NormalRange& range) {
  shownTable_ = tableKey(range);
  const TableBounds bounds = BoundsOf(range, valueTable_.digits->value());
  // The rows are built before the running table is stopped, so a range the rows refuse leaves the
  // table already being written running.
  TableSource rows = tableRows(bounds);
  // New fields start the table afresh, also while one is being written.
  longRun().stop();
  // The record begins with the inputs and bounds and is completed only when the run finishes.
  // printPageRange uses it to tell a whole table from one that was stopped.
  tableRecord_.begin(tableInputKey(), bounds);
  auto run = std::make_unique<TableRun>(valueTable_.table, rows.head, std::move(rows.next));
  run->whenComplete([this] { tableRecord_.complete(); });
  startLongRun(std::move(run));
}

// The x range always comes from μ ± 4σ of the last reading, not from the table fields. y runs from
// 0 to 1, and the axis shows 2 decimal places.
ChartRange TFNormVer::chartRange() {
  ChartRange r;
  r.xLo = defaults_.from.x;
  r.xHi = defaults_.to.x;
  r.yLo = 0;
  r.yHi = 1;
  chartPage().chart().Layers().Y(1).setDecPlaces(2);
  return r;
}

void TFNormVer::drawFigures(TVIrada& chart) {
  // Before a first reading there are no curves to draw.
  if (read_) DrawNormalCurves(chart, muValue_, sigmaValue_, chartPage().pens());
}

void TFNormVer::graphHints(std::array<QString, 13>& hints) {
  // Hints 1 and 2 match graph colours 1 (φ) and 2 (Φ) used by DrawNormalCurves.
  hints[1] = FunctionSign() + QStringLiteral("(x)");
  hints[2] = PhiSign() + QStringLiteral("(x)");
}

bool TFNormVer::eventFilter(QObject* watched, QEvent* event) {
  // Enter shows the table again; leaving a field for another of this window
  // only when a field changed it.
  if (read_) {
    // Table edits are only acted on after a reading, because buildTable relies on the stored μ and
    // σ.
    const TableEdit edit = TableEditEvent(valueTable_, watched, event, isActiveWindow());
    if (edit == TableEdit::Enter)
      tableFieldsChanged();
    else if (edit == TableEdit::Left)
      tableFieldsChanged(true);
  }
  return ChartTopicWindow::eventFilter(watched, event);
}

void TFNormVer::showEvent(QShowEvent* event) {
  ChartTopicWindow::showEvent(event);
  if (currentPage() == kTablePage) valueTable_.edits[0]->setFocus(Qt::OtherFocusReason);
}

void TFNormVer::printFirstPage(QPainter& painter, QPagedPaintDevice& device, PrintCursor& cursor) {
  PrintPageHeader(painter, cursor, GetText(INormVer, 0));
  cursor.y = PrintWrapped(painter, cursor.x, cursor.y,
                          QStringLiteral("   ") + MuSign() + QStringLiteral(" = ") + mu_->text().trimmed() +
                              QStringLiteral(" ,   ") + SigmaSign() + QStringLiteral(" = ") + sigma_->text().trimmed(),
                          cursor.lineStep);
  cursor.y += 5 * cursor.lineStep;
  // The pictures from screen to printer resolution, wider by half again, in
  // a row as far as the page's width allows, the rest in rows below; one
  // wider than the page on its own is made smaller as a whole.
  const double scale = double(device.logicalDpiX()) / 96.0;
  // At 300 dpi, scale is 3.125, so a 200×40 picture prints as 937×125 and pictures sit 125 dots
  // apart.
  const int right = device.width() - PrintRightMargin, gap = int(40 * scale);
  int x = cursor.x, tallest = 0;
  for (const QImage& image : pictures_) {
    QSize size(int(image.width() * scale * 1.5), int(image.height() * scale));
    if (size.width() > right - cursor.x) size = size.scaled(right - cursor.x, size.height(), Qt::KeepAspectRatio);
    // A row wraps only if it already holds a picture, so a picture that was shrunk to the page's
    // width is never pushed onto an empty row.
    if (x > cursor.x && x + size.width() > right) {
      x = cursor.x;
      cursor.y += tallest + gap;
      tallest = 0;
    }
    const QRect target(QPoint(x, cursor.y), size);
    painter.drawImage(target, image);
    x = target.right() + gap;
    tallest = std::max(tallest, target.height());
  }
  cursor.y += tallest + cursor.lineStep;
  // The chart shows even when its page was never opened.
  if (chartPage().rebuildPending()) chartPage().initChart();
  PrintChart(painter, device, cursor, chartPage().chart());
  // The legend below the chart, in the colours of the curves.
  const GraphPens pens = chartPage().pens();
  PrintCurveLegend(painter, device, cursor, cursor.y - 2 * cursor.lineStep,
                   {{pens.color[1], FunctionSign() + QStringLiteral("(x)")}, {pens.color[2], PhiSign() + QStringLiteral("(x)")}},
                   QStringLiteral(" f(x)    "), 500);
}

void TFNormVer::printPageRange(QPainter& painter, QPagedPaintDevice& device, PrintCursor& cursor, int first,
                               int last) {
  // The table of the μ and σ printed, for the bounds its page shows (a
  // table stopped before its last row, whole); without one, no second page.
  PrintedTable table;
  // forPrint gets a callback that rebuilds the rows for the given bounds.
  if (read_)
    table = tableRecord_.forPrint(tableInputKey(), valueTable_.table,
                                  BoundsOf(pageRange(), valueTable_.digits->value()),
                                  [this](const TableBounds& b) -> std::optional<TableSource> { return tableRows(b); });
  if (table.empty()) last = std::min(last, 1);
  const QFont font = PrinterFont(memoFont());
  for (int page = first; page <= last; ++page) {
    // After the chart's last part: a chart printed in parts keeps its page
    // (and the painter) until then.
    PrintInOrder(painter, device, cursor, [page, first, font](QPainter& p, QPagedPaintDevice& d, PrintCursor& c) {
      if (page > first) d.newPage();
      p.setFont(font);
      c.lineStep = QFontMetrics(font, &d).height();
      // Pages after the first start at a fixed position. The first page keeps the cursor it was
      // given.
      if (page > 1) {
        c.x = 500;
        c.y = 300;
      }
    });
    if (page == 1)
      printFirstPage(painter, device, cursor);
    else
      table.print(painter, device, cursor, memoFont());
  }
}

}  // namespace zw
