/*
 * Keeps a chart's range as four worksheet texts and tracks whether that range is the user's
 * choice, frames the points a discussion lists, runs the column of curve switch boxes, gives a
 * term grid or field its cut, copy and paste menu, and holds the angle-mode group and two
 * evaluator helpers. ChartRangeKeys relies on an order of calls: firstView() during a fresh build
 * sets noteBuild_, the next drawn() records the range then shown, and userNow() compares later
 * ranges with it when the keys are saved. CurveSwitches and TermMenu are event filters whose
 * QObject parent is their widget, so they are deleted with it.
 */
#include "topics/analysis/CurveKit.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QRadioButton>
#include <QTimer>
#include <cmath>
#include <tuple>
#include <utility>

#include "charts/ChartDraw.h"
#include "kernel/Evaluator.h"
#include "kernel/Format.h"
#include "kernel/PolyText.h"
#include "shell/Fonts.h"
#include "shell/Metrics.h"
#include "shell/gridexchange/GridExchange.h"
#include "shell/kit/Grids.h"
#include "shell/kit/KeyboardFocus.h"
#include "shell/kit/Symbols.h"
#include "shell/texts/Texts.h"
#include "topics/frame/DecimalText.h"
#include "topics/frame/FieldRegistry.h"

namespace zw {

// ----- range keys

namespace {
const char* const kRangeKeys[4] = {"xmin", "xmax", "ymin", "ymax"};
}

// The value is written only when the text reads, so a failed read leaves the caller's earlier
// value in place.
bool ReadRangeText(const QString& text, Extended& value) {
  const std::optional<double> v = ReadDecimalText(text);
  if (v) value = *v;
  return v.has_value();
}

ChartRangeKeys::ChartRangeKeys(const ChartPage& page, std::array<QString, 4> defaults)
    : texts(defaults), page_(page), defaults_(std::move(defaults)) {}

QString ChartRangeKeys::saved(int i) const {
  // While a rebuild is pending the chart still shows an old range, so the stored text is saved;
  // otherwise even i (xmin, ymin) saves the low end and odd i the high end of the first X or Y
  // scale.
  if (page_.rebuildPending()) return texts[std::size_t(i)];
  const TChartLayers& layers = page_.chart().Layers();
  const TScaleProps& s = i < 2 ? static_cast<const TScaleProps&>(layers.X(1)) : layers.Y(1);
  return QString::fromStdU16String(FormatGeneral(15, i % 2 == 0 ? s.RangeLow() : s.RangeHigh()));
}

void ChartRangeKeys::registerKeys(FieldRegistry& fields) {
  // Key i follows the order of kRangeKeys, which saved() pairs with X low, X high, Y low and Y
  // high.
  for (int i = 0; i < 4; ++i)
    fields.addText(
        QString::fromLatin1(kRangeKeys[i]), [this, i] { return saved(i); },
        [this, i](const QString& v) { texts[std::size_t(i)] = v; }, defaults_[std::size_t(i)])
        .input = false;
}

void ChartRangeKeys::registerUserKey(FieldRegistry& fields) {
  fields.addText(
      QStringLiteral("UserRange"), [this] { return userNow() ? QStringLiteral("1") : QStringLiteral("0"); },
      [this](const QString& v) {
        // Only "1", blanks trimmed, counts as the user's range; any other text clears the flag.
        user_ = v.trimmed() == QLatin1String("1");
        // Loaded texts wait for the next fresh build.
        built_ = false;
      },
      QStringLiteral("0"))
      .input = false;
}

namespace {
std::array<double, 4> ShownRange(const ChartPage& page) {
  const TChartLayers& l = page.chart().Layers();
  return {l.X(1).RangeLow(), l.X(1).RangeHigh(), l.Y(1).RangeLow(), l.Y(1).RangeHigh()};
}
}  // namespace

bool ChartRangeKeys::userNow() const {
  // Until a build has been noted the loaded flag stands; after one, the range is the user's when
  // that build applied the user's range or the chart now shows another range, as after a zoom, a
  // pan or a settings change.
  if (page_.rebuildPending() || !built_) return user_;
  return builtByUser_ || ShownRange(page_) != builtRange_;
}

// The flag makes the next drawn() record the range this build applies.
ChartRange ChartRangeKeys::firstView(const ChartRange& stored, const ChartRange& own, const ChartRange& points) {
  noteBuild_ = true;
  builtByUser_ = user_;
  if (user_) return stored;
  // The stored range serves only when it is not empty on either axis and contains the extent of
  // the points; for example, stored x 0 … 10 with points reaching x 12 gives `own`.
  const bool holds = stored.xLo <= points.xLo && points.xHi <= stored.xHi && stored.yLo <= points.yLo &&
                     points.yHi <= stored.yHi && stored.xLo < stored.xHi && stored.yLo < stored.yHi;
  return holds ? stored : own;
}

void ChartRangeKeys::drawn() {
  // Only the first drawing after firstView() records the range, so a later zoom shows up in
  // userNow() as a difference from builtRange_.
  if (!noteBuild_) return;
  noteBuild_ = false;
  built_ = true;
  builtRange_ = ShownRange(page_);
}

namespace {

// One axis of FramePoints.
std::pair<Extended, Extended> FrameAxis(Extended lo, Extended hi, Extended least, Extended margin) {
  // The negated test also catches NaN ends.
  if (!(lo <= hi)) lo = hi = 0;  // no point: about the origin
  // Example: points 2 … 3 with least 10 and margin 0.1 give spread 10, so lo becomes 0; mid is
  // 1.5, half is max(1.5·1.2, 5) = 5, and the axis runs −3.5 … 6.5.
  const Extended spread = std::max(hi - lo, least);
  if (lo > 0 && lo <= spread) lo = 0;
  if (hi < 0 && -hi <= spread) hi = 0;
  // Halving each end before adding keeps lo + hi from overflowing near the largest values.
  const Extended mid = lo / 2 + hi / 2;
  const Extended half = std::max((hi / 2 - lo / 2) * (1 + 2 * margin), least / 2);
  // Where widening would overflow, the points' own span is returned unwidened.
  if (!std::isfinite(mid - half) || !std::isfinite(mid + half)) return {lo, hi};
  return {mid - half, mid + half};
}

}  // namespace

ChartRange FramePoints(const ChartRange& points, Extended leastX, Extended leastY, Extended margin) {
  ChartRange r = points;
  std::tie(r.xLo, r.xHi) = FrameAxis(points.xLo, points.xHi, leastX, margin);
  std::tie(r.yLo, r.yHi) = FrameAxis(points.yLo, points.yHi, leastY, margin);
  return r;
}

bool ChartRangeKeys::readable() const {
  Extended v = 0;
  for (const QString& t : texts)
    if (!ReadRangeText(t, v)) return false;
  return true;
}

ChartRange ChartRangeKeys::range(const ChartRange& fallback) const {
  std::array<Extended, 4> v{};
  for (int i = 0; i < 4; ++i)
    if (!ReadRangeText(texts[std::size_t(i)], v[std::size_t(i)])) return fallback;
  ChartRange r;
  r.xLo = v[0], r.xHi = v[1], r.yLo = v[2], r.yHi = v[3];
  return r;
}

// ----- curve switches

CurveSwitches::CurveSwitches(QWidget* parent, int count, TColor hiddenColor, std::function<void(int)> toggled)
    : QObject(parent), shown_(std::size_t(count), true), hidden_(hiddenColor), toggled_(std::move(toggled)) {
  // Boxes are named show1 … showN, start hidden until update() and start with every curve shown.
  for (int i = 1; i <= count; ++i) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QStringLiteral("show%1").arg(i));
    e->setReadOnly(true);
    // Tab reaches it, Space switches it; a click leaves the focus where it was.
    e->setFocusPolicy(Qt::TabFocus);
    e->setAlignment(Qt::AlignCenter);
    e->setCursor(Qt::PointingHandCursor);
    e->setVisible(false);
    e->installEventFilter(this);
    boxes_.push_back(e);
  }
}

void CurveSwitches::showAll() { std::fill(shown_.begin(), shown_.end(), true); }

void CurveSwitches::setLabels(const std::vector<QString>& labels) {
  for (std::size_t i = 0; i < boxes_.size() && i < labels.size(); ++i) boxes_[i]->setText(labels[i]);
}

void CurveSwitches::update(const std::vector<bool>& present, const GraphPens& pens, const std::vector<QString>& hints) {
  for (std::size_t i = 0; i < boxes_.size(); ++i) {
    // Box i belongs to curve i + 1, hence color[i + 1]; a box past the end of `present` stays
    // hidden.
    const bool has = i < present.size() && present[i];
    QLineEdit* e = boxes_[i];
    e->setVisible(has);
    const TColor c = has && shown_[i] ? pens.color[i + 1] : hidden_;
    QPalette p = e->palette();
    p.setColor(QPalette::Text, ToQColor(c));
    e->setPalette(p);
    // A box keeps its earlier hint when `hints` is shorter.
    if (i < hints.size()) e->setToolTip(hints[i]);
  }
}

void CurveSwitches::place(int left, int top, int side, int step) {
  for (std::size_t i = 0; i < boxes_.size(); ++i) boxes_[i]->setGeometry(left, top + int(i) * step, side, side);
}

void CurveSwitches::placeBesideChart(TVIrada& chart) {
  const LayoutMetrics& m = metrics();
  QRect r = chart.geometry();
  // The chart keeps a width of at least ScalePixels(100) however narrow it was.
  r.setWidth(std::max(ScalePixels(100), r.width() - m.RowHeight * 3 / 2));
  chart.setGeometry(r);
  // A step of RowHeight + 4 for a side of RowHeight + 2 leaves two pixels between boxes.
  place(r.right() + 1 + ScalePixels(2), r.top() + chart.MarginTop(), m.RowHeight + 2, m.RowHeight + 4);
}

bool CurveSwitches::eventFilter(QObject* watched, QEvent* event) {
  // A switching event flips the box's curve, passes its 1-based number to the callback and is
  // consumed.
  if (SwitchesControl(event)) {
    for (std::size_t i = 0; i < boxes_.size(); ++i)
      if (watched == boxes_[i]) {
        shown_[i] = !shown_[i];
        if (toggled_) toggled_(int(i) + 1);
        return true;
      }
  }
  // Entered by Tab, a text box selects its text: the box's colour, which
  // says whether its curve shows, would hide under the selection. Its
  // frame marks the focus.
  if (event->type() == QEvent::FocusIn)
    if (auto* box = qobject_cast<QLineEdit*>(watched))
      QTimer::singleShot(0, box, [box] { box->deselect(); });
  return QObject::eventFilter(watched, event);
}

// ----- term grid menu

namespace {

// Cut, copy and paste of one term: the grid's current cell or a field.
class TermMenu : public QObject {
public:
  // The filter on the viewport sees ChildAdded, which is how cell editors created later get the
  // filter too.
  TermMenu(StringGrid* grid, int column, TextClipboard& clipboard,
           std::function<void(const std::function<void()>&)> guard)
      : QObject(grid), grid_(grid), column_(column), clipboard_(clipboard), guard_(std::move(guard)) {
    grid_->installEventFilter(this);
    grid_->viewport()->installEventFilter(this);
  }
  TermMenu(QLineEdit* edit, TextClipboard& clipboard, std::function<void(const std::function<void()>&)> guard)
      : QObject(edit), edit_(edit), clipboard_(clipboard), guard_(std::move(guard)) {
    edit_->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ChildAdded && grid_ && watched == grid_->viewport()) {
      // A cell editor: its right click shows this menu, not the editor's own.
      QObject* child = static_cast<QChildEvent*>(event)->child();
      if (child->isWidgetType()) child->installEventFilter(this);
    } else if (event->type() == QEvent::ContextMenu) {
      // The event is consumed so no default context menu shows as well.
      popup(static_cast<QContextMenuEvent*>(event)->globalPos());
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

private:
  QWidget* owner() const { return grid_ ? static_cast<QWidget*>(grid_) : edit_; }
  QString text() const { return grid_ ? grid_->Cells(column_, row()) : edit_->text(); }
  void setText(const QString& t) { grid_ ? grid_->setCells(column_, row(), t) : edit_->setText(t); }
  void popup(const QPoint& at) {
    // Committing first makes a cut or copy act on the text being typed in a cell.
    if (grid_) grid_->commitEditor();
    // The menu is made once per owner and refilled on each popup.
    if (!menu_) menu_ = new QMenu(owner());
    menu_->clear();
    menu_->addAction(GetText(ITool, 1), this, [this] { run([this] { copy(true); }); });
    menu_->addAction(GetText(ITool, 2), this, [this] { run([this] { copy(false); }); });
    menu_->addAction(GetText(ITool, 3), this, [this] { run([this] { paste(); }); });
    menu_->popup(at);
  }
  void run(const std::function<void()>& f) { guard_ ? guard_(f) : f(); }
  // Never below 1, whatever the grid's current row.
  int row() const { return std::max(1, grid_->Row()); }
  void copy(bool cut) {
    if (grid_) grid_->commitEditor();
    clipboard_.setText(text().toStdU16String());
    if (cut) setText(QString());
  }
  void paste() {
    std::u16string pasted;
    PolyGridPaste(pasted, clipboard_);
    // A paste that yields no text leaves the term as it was.
    if (pasted.empty()) return;
    // The count is read before the text changes and handed to TellCellsCut after; for a field the
    // grid is null and the count 0.
    const int cut = grid_ ? grid_->cellsCut() : 0;
    setText(QString::fromStdU16String(pasted));
    TellCellsCut(grid_, cut);
  }

  StringGrid* grid_ = nullptr;
  QLineEdit* edit_ = nullptr;
  int column_ = 1;
  TextClipboard& clipboard_;
  std::function<void(const std::function<void()>&)> guard_;
  QMenu* menu_ = nullptr;
};

}  // namespace

void AttachTermMenu(StringGrid* grid, int column, TextClipboard& clipboard,
                    std::function<void(const std::function<void()>&)> guard) {
  // The grid owns the menu as its QObject child; no pointer is kept.
  new TermMenu(grid, column, clipboard, std::move(guard));
}

void AttachTermEditMenu(QLineEdit* edit, TextClipboard& clipboard,
                        std::function<void(const std::function<void()>&)> guard) {
  new TermMenu(edit, clipboard, std::move(guard));
}

// ----- angle mode

AngleModeBox::AngleModeBox(QWidget* parent) : box_(new QGroupBox(parent)) {
  box_->setObjectName(QStringLiteral("rbWinkel"));
  auto* row = new QHBoxLayout(box_);
  const char16_t* names[3] = {u"  DEG", u"  RAD", u"  GON"};
  for (int i = 0; i < 3; ++i) {
    buttons_[std::size_t(i)] = new QRadioButton(QString::fromUtf16(names[i]), box_);
    row->addWidget(buttons_[std::size_t(i)]);
  }
  // Radians is the starting mode.
  setMode(1);
}

int AngleModeBox::mode() const {
  for (int i = 0; i < 3; ++i)
    if (buttons_[std::size_t(i)]->isChecked()) return i;
  // With no button checked the mode reads as radians.
  return 1;
}

// A mode outside 0 … 2 is clamped, so 5 checks GON.
void AngleModeBox::setMode(int mode) { buttons_[std::size_t(std::clamp(mode, 0, 2))]->setChecked(true); }

FormulaContext AngleModeBox::context() const {
  FormulaContext c = FormulaContext::current();
  c.AngleMode = mode();
  return c;
}

void AngleModeBox::place(int left, int top, int width, const QString& caption) {
  box_->setTitle(caption);
  box_->setFont(fonts().TextFont.font);
  // The height is at least two rows plus eight scaled pixels, whatever the size hint.
  box_->setGeometry(left, top, width, std::max(box_->sizeHint().height(), 2 * metrics().RowHeight + ScalePixels(8)));
}


FormulaContext RadiansContext() {
  FormulaContext c = FormulaContext::current();
  c.AngleMode = 1;
  return c;
}

bool TermReads(const std::u16string& term, const FormulaContext& context) {
  Extended v = 0;
  std::int32_t err = 0;
  EvaluateFormula(term, v, err, 0, context);
  // Error codes up to evalerr::Math count as readable, so a domain fault of a value does not fail
  // the term.
  return err <= evalerr::Math;
}

}  // namespace zw
