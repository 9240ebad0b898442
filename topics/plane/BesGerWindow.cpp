/*
 * The window for special lines of a triangle: a three-point grid and a check list with a header
 * item and eight layer items. readInputs takes the typed coordinates; compute solves the triangle
 * and fills the memo for the checked layers; drawFigures draws the same layers through
 * DrawSpecialLines once a solve has succeeded. The check list itself holds the choice, read and
 * written as SpecialLayer bits and saved as the integer field "Auswahl". The chart range is a
 * square around the circumcentre.
 */
#include "topics/plane/BesGerWindow.h"

#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <limits>

#include "charts/ChartDraw.h"
#include "shell/Metrics.h"
#include "shell/Settings.h"
#include "shell/kit/Grids.h"
#include "shell/texts/Texts.h"
#include "topics/plane/PlaneWindowKit.h"

namespace zw {

namespace {

constexpr TColor kBesGerNavy = 0x800000;  // 0xBBGGRR
// The IDrei items of the layers, in the order of the check list.
constexpr int kBesGerLayerItems[SpecialLayerCount] = {12, 5, 6, 4, 8, 7, 18, 25};

TopicConfig BesGerConfig() {
  TopicConfig c = PlaneChartConfig();
  c.taskLines = 4;
  c.focus = FocusPolicy::RecomputeOnActivate;
  return c;
}

// The header item of the check list in navy; the layers in the list's text colour.
class BesGerHeaderDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Row 0 is the header; only its text colour changes, and the layer rows keep the palette.
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.row() == 0) option->palette.setColor(QPalette::Text, QColor(0, 0, 0x80));
  }
};

}  // namespace

// Layer k (bit 1 << k) draws with graph k + 1's pen and adds the caption kBesGerLayerItems[k], so
// captions follow the drawing order; the angle bisectors add none when the excircles are chosen.
void DrawSpecialLines(TVIrada& chart, const SpecialLines& t, int choice, const GraphPens& pens, int areaRand,
                      QStringList& captions) {
  auto color = [&](int i) { return pens.color[std::size_t(i)]; };
  auto width = [&](int i) { return pens.width[std::size_t(i)]; };
  auto line = [&](const TDrei& g, TColor c, int w) { DrawLineABC(chart, c, w, g.a, g.b, g.c); };
  auto caption = [&](int layer) { captions << GetText(IDrei, kBesGerLayerItems[layer]); };
  const TVec2 V[3] = {t.A, t.B, t.C}, L[3] = {t.La, t.Lb, t.Lc};
  const Extended angle[3] = {t.winkel.a, t.winkel.b, t.winkel.c};
  // The outline goes first so the layers draw over it; a wider outline is drawn again at the end.
  DrawTriangle(chart, t.A, t.B, t.C, clBlack, areaRand);
  if (choice & SlPerpBisectors) {
    caption(0);
    for (const TDrei* g : {&t.ma, &t.mb, &t.mc}) line(*g, color(1), width(1));
  }
  if (choice & SlMedians) {
    caption(1);
    // Each median runs from a vertex toward the midpoint of the opposite side: A to Ms2 (BC), B to
    // Ms3 (CA), C to Ms1 (AB).
    DrawRay(chart, t.A, t.Ms2, color(2), width(2));
    DrawRay(chart, t.B, t.Ms3, color(2), width(2));
    DrawRay(chart, t.C, t.Ms1, color(2), width(2));
  }
  // With the excircles the inner bisectors belong to their layer.
  if ((choice & SlBisectors) && !(choice & SlExcircles)) {
    caption(2);
    for (const TVec2& v : V) DrawRay(chart, v, t.Mi, color(3), width(3));
  }
  if (choice & SlAltitudes) {
    caption(3);
    for (int i = 0; i < 3; ++i) {
      // Written as !(angle > 90) so a NaN angle is skipped too. Example: angles 30, 30, 120 extend
      // only at C (i = 2, j = 0, k = 1).
      if (!(angle[i] > 90)) continue;
      // At an obtuse vertex the altitudes meet outside: their lines and the
      // sides at the vertex continued to the orthocentre.
      const int j = (i + 1) % 3, k = (i + 2) % 3;
      DrawRay(chart, L[i], V[i], clBlack, 1);
      DrawRay(chart, V[j], V[i], clBlack, 1);
      DrawRay(chart, V[k], V[i], clBlack, 1);
      DrawRay(chart, V[j], L[j], clBlack, 1);
      DrawRay(chart, V[k], L[k], clBlack, 1);
    }
    // The altitudes themselves run from each vertex to its foot in graph 4, whatever the angles.
    for (int i = 0; i < 3; ++i) DrawSegment(chart, V[i], L[i], color(4), width(4));
  }
  if (choice & SlIncircle) {
    caption(4);
    DrawCircle(chart, t.Mi, color(5), t.ri, width(5));
  }
  if (choice & SlCircumcircle) {
    caption(5);
    DrawCircle(chart, t.Mu, color(6), t.ru, width(6));
  }
  if (choice & SlExcircles) {
    caption(6);
    DrawCircle(chart, t.Ma1, color(7), t.r1, width(7));
    DrawCircle(chart, t.Ma2, color(7), t.r2, width(7));
    DrawCircle(chart, t.Ma3, color(7), t.r3, width(7));
    // The excircles bring their construction: full side lines in silver, the inner bisectors
    // through Mi, and the lines through pairs of excentres, which are the outer bisectors.
    for (const TDrei* g : {&t.ga, &t.gb, &t.gc}) line(*g, clSilver, 1);
    for (const TVec2& v : V) DrawRay(chart, v, t.Mi, clBlack, 1);
    DrawLineThrough(chart, t.Ma1, t.Ma2, clBlack, 1);
    DrawLineThrough(chart, t.Ma2, t.Ma3, clBlack, 1);
    DrawLineThrough(chart, t.Ma3, t.Ma1, clBlack, 1);
  }
  if (choice & SlNinePoint) {
    caption(7);
    DrawCircle(chart, t.M9, color(8), t.r9, width(8));
  }
  if (areaRand > 1) DrawTriangle(chart, t.A, t.B, t.C, clBlack, areaRand);
  chart.setLineWidth(1);
  chart.setDataColor(kBesGerNavy);
  static const char* const names[3] = {"A", "B", "C"};
  for (int i = 0; i < 3; ++i) {
    // Labels sit on the line from the incentre through each vertex, 1.1 times as far: Mi (0, 0)
    // and A (10, 0) put "A" at (11, 0), outside the triangle.
    const TVec2 at{t.Mi.x + 1.1L * (V[i].x - t.Mi.x), t.Mi.y + 1.1L * (V[i].y - t.Mi.y)};
    chart.Text(double(at.x), double(at.y), 12, QString::fromLatin1(names[i]));
  }
}

// The page draws with this window's own graph lists and area values, through the pointers below.
TFBesGer::TFBesGer(QWidget* owner)
    : ChartTopicWindow(owner, ClassName, BesGerConfig(), [this] {
        ChartPageOptions o;
        o.wheelDivisor = 32;
        o.wheelSuppressesPaint = true;
        o.snapshot = SnapshotColours::OppositeOfPrint;
        // Each new triangle is framed, unless the user chose the view.
        o.visit = ChartVisit::FreshForNewResults;
        o.colorList = &colorList_;
        o.widthList = &widthList_;
        o.areaColor = &areaColor_;
        o.areaWidth = &areaRand_;
        o.minVis = 0;
        o.maxVis = 8;
        o.areaVis = true;
        return o;
      }()) {
  grid_ = AddPointGrid(*this, 3);
  list_ = new QListWidget(inputArea());
  list_->setObjectName(QStringLiteral("CheckListBox1"));
  list_->setFrameShape(QFrame::NoFrame);
  list_->setItemDelegate(new BesGerHeaderDelegate(list_));
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The base takes the button colour so the list blends with the input panel.
  QPalette pal = list_->palette();
  pal.setColor(QPalette::Base, pal.color(QPalette::Button));
  list_->setPalette(pal);
  // Item 0 is the header: enabled but not checkable, so the layers are items 1 to 8.
  auto* head = new QListWidgetItem(list_);
  head->setFlags(Qt::ItemIsEnabled);
  for (int i = 0; i < SpecialLayerCount; ++i) {
    auto* item = new QListWidgetItem(list_);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  // A click on the list gives the grid the focus back.
  connect(list_, &QListWidget::itemClicked, this, guardedSlot([this] { grid_->setFocus(); }));
  // "Auswahl" stores the bits of choice(); any non-negative int loads, but setChoice looks only at
  // the eight layer bits.
  fields().addInteger(
      QStringLiteral("Auswahl"), [this] { return choice(); }, [this](int v) { setChoice(v); }, 0, 0,
      std::numeric_limits<int>::max());
  addChartKeys();
  initTopic();
}

int TFBesGer::choice() const {
  int bits = 0;
  for (int i = 0; i < SpecialLayerCount; ++i)
    if (list_->item(i + 1)->checkState() == Qt::Checked) bits |= 1 << i;
  return bits;
}

void TFBesGer::setChoice(int bits) {
  // Every layer follows its bit of the low byte.
  for (int i = 0; i < SpecialLayerCount; ++i)
    list_->item(i + 1)->setCheckState(bits & (1 << i) ? Qt::Checked : Qt::Unchecked);
}

void TFBesGer::layoutInputs() {
  const LayoutMetrics& m = metrics();
  SetupPointGrid(grid_, m.ColLeft[1], m.RowTop[1] + ScalePixels(12));
  grid_->setCells(0, 1, QStringLiteral("A"));
  grid_->setCells(0, 2, QStringLiteral("B"));
  grid_->setCells(0, 3, QStringLiteral("C"));
  list_->setFont(fonts().TextFont.font);
  list_->item(0)->setText(QStringLiteral(" ") + GetText(IBesGer, 13));
  for (int i = 0; i < SpecialLayerCount; ++i)
    list_->item(i + 1)->setText(QStringLiteral(" ") + GetText(IDrei, kBesGerLayerItems[i]));
  // Every row gets the font height plus padding; the list below is nine rows (header and eight
  // layers) plus 2 pixels high.
  const int itemH = QFontMetrics(list_->font()).height() + ScalePixels(6);
  for (int i = 0; i < list_->count(); ++i) list_->item(i)->setSizeHint(QSize(0, itemH));
  int textW = 0;
  for (int i = 0; i < list_->count(); ++i) textW = std::max(textW, QFontMetrics(list_->font()).horizontalAdvance(list_->item(i)->text()));
  // As wide as the grid, or as its texts need with the check box.
  const int w = std::max(grid_->width(), textW + ScalePixels(40));
  // The list stands to the right of the grid, one ColLeft[1] apart, and starts higher than the
  // grid.
  list_->setGeometry(grid_->geometry().right() + 1 + m.ColLeft[1], m.RowTop[1], w, 9 * itemH + 2);
}

bool TFBesGer::readInputs() {
  // Six typed numbers, A.x to C.y; the x field of each pair gives a point's coordinates.
  typed_ = ReadGridTyped(grid_, 3);
  for (std::size_t i = 0; i < 3; ++i) points_[i] = {typed_[2 * i].x, typed_[2 * i + 1].x};
  // Always accepted: an unusable triangle is refused in compute, where SolveSpecialLines throws.
  return true;
}

void TFBesGer::compute() {
  // solved_ is set only after SolveSpecialLines returns; a CalcFailure leaves it as it was.
  lines_ = SolveSpecialLines(points_[0], points_[1], points_[2], typed_);
  solved_ = true;
  setMemoLines(SpecialLinesMemo(lines_, choice(), FontTextMeasurer(memoFont())));
}

ChartRange TFBesGer::chartRange() {
  // No range before a solve or when ru is not positive (NaN included). Otherwise a square of half
  // side 2·ru around Mu: Mu (1, 1), ru 2 gives -3 .. 5 on both axes.
  if (!solved_ || !(lines_.ru > 0)) return {};
  const Extended r = 2 * lines_.ru;
  return {lines_.Mu.x - r, lines_.Mu.y - r, lines_.Mu.x + r, lines_.Mu.y + r};
}

void TFBesGer::drawFigures(TVIrada& chart) {
  QStringList captions;
  if (solved_) {
    // The triangle filled under its lines.
    chartPage().setArea({lines_.A, lines_.B, lines_.C});
    DrawSpecialLines(chart, lines_, choice(), chartPage().pens(), areaRand_, captions);
  }
  // Captions are joined with " + "; before a solve the caption is empty.
  chart.setCaption(captions.join(QStringLiteral(" + ")));
}

void TFBesGer::graphHints(std::array<QString, 13>& hints) {
  hints[0] = GetText(IRange, 251);
  // Hint 0 is the range text; hints 1 to 8 name the layers in the order of their graph pens.
  for (int i = 0; i < SpecialLayerCount; ++i) hints[std::size_t(i + 1)] = GetText(IDrei, kBesGerLayerItems[i]);
}

}  // namespace zw
