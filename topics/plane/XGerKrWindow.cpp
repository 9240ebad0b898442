/*
 * Input window for where a line g (coefficients a, b, c) meets a circle k (centre x, y, radius r).
 * Six edits feed the worksheet fields, and a button fills a, b and c from two points. compute
 * reads the fields, intersects, and writes the memo. It also stores the values in in_, which
 * chartRange and drawFigures read later, so the chart always follows the last computation. The
 * window border follows the page shown, through pageShown hooked to the page control's
 * currentChanged.
 */
#include "topics/plane/XGerKrWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "shell/Metrics.h"
#include "shell/kit/InputRows.h"
#include "shell/texts/Texts.h"
#include "topics/frame/ChartHelpers.h"
#include "topics/frame/SubWindowBorder.h"
#include "topics/frame/TypedFields.h"
#include "topics/plane/PlaneWindowKit.h"

namespace zw {

namespace {
// Worksheet keys in edit order: edit i gets key i, and compute asks for the same names again, so
// both lists must agree.
const char* const kXGerKrKeys[6] = {"a", "b", "c", "x", "y", "r"};
}

// Each new input is framed, unless the user chose the view.
TFXGerKr::TFXGerKr(QWidget* owner)
    : ChartTopicWindow(owner, ClassName, PlaneChartConfig(), ChartPageOptions{.visit = ChartVisit::FreshForNewResults}) {
  for (int i = 0; i < 6; ++i) {
    auto* e = edits_[std::size_t(i)] = new QLineEdit(inputArea());
    // Names run row by row in threes: i = 0 gives Edit11 and i = 5 gives Edit23.
    e->setObjectName(QStringLiteral("Edit%1%2").arg(i / 3 + 1).arg(i % 3 + 1));
    // Only the radius, the sixth field, is registered with kind 'p'; the line's coefficients and
    // the centre use 'e'.
    fields().addField(QString::fromLatin1(kXGerKrKeys[i]), e, i == 5 ? u'p' : u'e');
  }
  for (auto& p : panels_) p = new QLabel(inputArea());
  btnGetAB2D_ = new QPushButton(inputArea());
  btnGetAB2D_->setObjectName(QStringLiteral("BtnGetAB2D"));
  connect(btnGetAB2D_, &QPushButton::clicked, this, guardedSlot([this] {
            FillLineFromTwoPoints(*this, edits_[0], edits_[1], edits_[2], 10, edits_[0], runTwoPointDialog);
          }));
  // A single border until the pages change; then none on the input page
  // (only ESC closes the window there) and a sizeable one elsewhere.
  border_ = new SubWindowBorder(this, WindowBorder::Single);
  connect(pageControl(), &QTabWidget::currentChanged, this, guardedSlot([this] { pageShown(); }));
  addChartKeys();
  initTopic();
}

void TFXGerKr::pageShown() {
  // The page showing after the frame's change handler: a failed computation
  // has brought the inputs back.
  if (currentPage() != 0) return border_->set(WindowBorder::Sizeable);
  border_->set(WindowBorder::None);
  setDefaultSize();
}

void TFXGerKr::layoutInputs() {
  const FontTextMeasurer canvas(fonts().TextFont.font);
  const LayoutMetrics& m = metrics();
  PlaceLineInput(panels_[0], panels_[1], panels_[2], canvas, edits_[0], edits_[1], edits_[2], m.ColLeft[1],
                 m.RowTop[1], QStringLiteral("g : "));
  PlaceCircleInput(panels_[3], panels_[4], canvas, edits_[3], edits_[4], edits_[5], QStringLiteral("k"), m.ColLeft[1],
                   m.RowTop[2]);
  const QString caption = GetText(IXGerKr, 2);
  SetControlTextBoundsBold(btnGetAB2D_, m.ColLeft[1], m.RowTop[4],
                           FontTextMeasurer(fonts().BoldFont.font).width(caption) + ScalePixels(24),
                           ScalePixels(24), caption);
}

void TFXGerKr::compute() {
  const std::vector<TypedNumber> t = TypedFieldValues(fields(), {"a", "b", "c", "x", "y", "r"});
  // With the key order a, b, c, x, y, r, t[3] and t[4] form the centre, and the typed numbers t
  // are kept alongside.
  in_ = {t[0].x, t[1].x, t[2].x, {t[3].x, t[4].x}, t[5].x, t};
  const CircleAndLineResult res = IntersectCircleLine(in_);
  setMemoLines(XGerKrMemoLines(in_, res, FontTextMeasurer(memoFont())));
}

ChartRange TFXGerKr::chartRange() {
  // A square of side 4·r around the centre: m = (1, 2) and r = 3 give x from −5 to 7 and y from −4
  // to 8.
  return {in_.m.x - 2 * in_.r, in_.m.y - 2 * in_.r, in_.m.x + 2 * in_.r, in_.m.y + 2 * in_.r};
}

void TFXGerKr::drawFigures(TVIrada& chart) {
  ChartPage& p = chartPage();
  DrawLineABC(chart, p.color(1), p.width(1), in_.a, in_.b, in_.c);
  DrawCircle(chart, in_.m, p.color(2), in_.r, p.width(2));
}

void TFXGerKr::graphHints(std::array<QString, 13>& hints) {
  // Hints 1 and 2 caption the line and the circle, matching the colour and width slots 1 and 2
  // that drawFigures uses.
  hints[1] = GetText(IX2d, 1) + QStringLiteral(" g");
  hints[2] = GetText(IX2d, 2) + QStringLiteral(" k");
}

}  // namespace zw
