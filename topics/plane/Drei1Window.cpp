#include "topics/plane/Drei1Window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QTabWidget>
#include <cmath>

#include "kernel/CalcFailure.h"
#include "shell/Metrics.h"
#include "shell/kit/InputRows.h"
#include "shell/texts/Texts.h"
#include "topics/frame/ChartHelpers.h"
#include "topics/frame/TypedFields.h"
#include "topics/plane/PlaneWindowKit.h"

namespace zw {

namespace {

// The fields in the order they are read and focused, with their worksheet
// keys; the second column holds p, q and A.
struct Drei1FieldDef {
  int quantity;
  const char* key;
  const char16_t* name;
  int textItem;  // item of IDrei1 before the name
};
constexpr Drei1FieldDef kDrei1Fields[RtCount] = {
    {RtA, "a", u"  a = ", 2},     {RtB, "b", u"  b = ", 2},         {RtC, "c", u"  c = ", 4},
    {RtAlpha, "alpha", u"  α = ", 5}, {RtBeta, "beta", u"  β = ", 5}, {RtH, "h", u"  h = ", 7},
    {RtP, "p", u"  p = ", 6},     {RtQ, "q", u"  q = ", 6},         {RtArea, "F", u"  A = ", 8},
};

QString Drei1CaptionOf(const Drei1FieldDef& f) { return GetText(IDrei1, f.textItem) + QString::fromUtf16(f.name); }

TopicConfig Drei1Config() {
  TopicConfig c = PlaneChartConfig();
  c.save = SavePolicy::NonEmptyTrimmed;
  c.taskLines = 2;
  return c;
}

}  // namespace

Drei1SketchLayout LayOutDrei1Sketch(int W, int H, const QFont& font) {
  Drei1SketchLayout k;
  const QFontMetrics fm(font);
  const int ho = fm.height(), gap = std::max(2, ho / 6);
  auto size = [&](const char* t) { return QSize(fm.horizontalAdvance(QString::fromLatin1(t)), ho); };
  // "C" above C, "A" and "B" beside their corners, the hypotenuse's
  // letters below it: q, c and p under the middles of q, c and p. The
  // triangle takes the rest, with its right angle at C: the altitude is the
  // mean proportional of q and p, here 32 and 18 of the hypotenuse's 50 parts.
  const int side = std::max(size("A").width(), size("B").width()) + 2 * gap;
  const int top = ho + 2 * gap, bottom = H - ho - 2 * gap;
  const double qPart = 32.0 / 50, hPart = 24.0 / 50;
  double base = W - 2 * side, h = bottom - top;
  if (!(base > 0 && h > 0)) return k;
  if (h > hPart * base)
    h = hPart * base;
  else
    base = h / hPart;
  const int left = int(std::lround((W - base) / 2));
  k.A = QPoint(left, bottom);
  k.B = QPoint(int(std::lround(left + base)), bottom);
  k.C = QPoint(int(std::lround(left + qPart * base)), int(std::lround(bottom - h)));
  k.D = QPoint(k.C.x(), bottom);
  auto at = [&](const char* t, int x, int y) { k.labels.push_back({QString::fromLatin1(t), QRect(QPoint(x, y), size(t))}); };
  auto centredAt = [&](const char* t, int x, int y) { at(t, x - size(t).width() / 2, y); };
  at("A", k.A.x() - gap - size("A").width(), bottom - ho / 2);
  at("B", k.B.x() + gap, bottom - ho / 2);
  centredAt("q", (k.A.x() + k.D.x()) / 2, bottom + gap);
  centredAt("c", (k.A.x() + k.B.x()) / 2, bottom + gap);
  centredAt("p", (k.D.x() + k.B.x()) / 2, bottom + gap);
  // The middles of q and c lie only 9 of the 50 parts apart: in a small
  // sketch the two letters move apart, half each way, to keep a gap.
  QRect& q = k.labels[k.labels.size() - 3].rect;
  QRect& c = k.labels[k.labels.size() - 2].rect;
  if (const int short_ = gap - (c.left() - q.right() - 1); short_ > 0) {
    q.translate(-(short_ + 1) / 2, 0);
    c.translate(short_ / 2, 0);
  }
  centredAt("C", k.C.x(), k.C.y() - gap - ho);
  // h beside the altitude on the wider side, low, where that side leaves
  // the most room between the altitude and the leg.
  at("h", k.D.x() - gap - size("h").width(), bottom - gap - ho);
  // The legs' letters outside their legs: the corner nearest the leg lies
  // a gap out from the leg's middle along its normal, so the whole letter
  // stays off the line.
  auto outside = [&](const char* t, QPoint from, QPoint to, bool leftOfIt) {
    const double dx = to.x() - from.x(), dy = to.y() - from.y(), len = std::hypot(dx, dy);
    const double nx = (leftOfIt ? dy : -dy) / len, ny = (leftOfIt ? -dx : dx) / len;
    const int cx = int(std::lround((from.x() + to.x()) / 2.0 + nx * gap)),
              cy = int(std::lround((from.y() + to.y()) / 2.0 + ny * gap));
    const QSize s = size(t);
    // The corner towards the leg: lower right for b, lower left for a.
    at(t, leftOfIt ? cx - s.width() : cx, cy - s.height());
  };
  outside("b", k.A, k.C, true);
  outside("a", k.B, k.C, false);
  return k;
}

QImage Drei1Sketch(int W, int H, const QFont& font) {
  QImage img(std::max(W, 1), std::max(H, 1), QImage::Format_RGB32);
  img.fill(QColor(0xF0, 0xF0, 0xF0));
  const Drei1SketchLayout k = LayOutDrei1Sketch(W, H, font);
  if (k.labels.empty()) return img;
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setFont(font);
  p.setPen(Qt::black);
  p.drawLine(k.D, k.C);
  p.drawPolygon(QPolygon({k.A, k.B, k.C}));
  const QFontMetrics fm(font);
  for (const Drei1SketchLayout::Label& l : k.labels) p.drawText(QPoint(l.rect.left(), l.rect.top() + fm.ascent()), l.text);
  return img;
}

TFDrei1::TFDrei1(QWidget* owner)
    : ChartTopicWindow(owner, ClassName, Drei1Config(), [this] {
        ChartPageOptions o;
        o.wheelOnEveryPage = true;
        o.colorList = &colorList_;
        o.widthList = &widthList_;
        o.minVis = 1;
        o.maxVis = 4;
        return o;
      }()) {
  for (int i = 0; i < RtCount; ++i) {
    auto* e = edits_[std::size_t(i)] = new QLineEdit(inputArea());
    e->setObjectName(QStringLiteral("ed_%1").arg(QString::fromLatin1(kDrei1Fields[i].key)));
    captions_[std::size_t(i)] = new QLabel(inputArea());
    fields().addField(QString::fromLatin1(kDrei1Fields[i].key), e, u'P');
  }
  sketch_ = new QLabel(inputArea());
  sketch_->setObjectName(QStringLiteral("Image1"));
  // Back on the inputs, the next visit of the chart builds it afresh.
  connect(pageControl(), &QTabWidget::currentChanged, this, [this](int index) {
    if (index == 0) chartPage().setRebuildPending(true);
  });
  addChartKeys();
  initTopic();
}

void TFDrei1::layoutInputs() {
  const LayoutMetrics& m = metrics();
  const FontTextMeasurer text(fonts().TextFont.font);
  int capW[2] = {0, 0};
  for (int i = 0; i < RtCount; ++i) capW[i / 6] = std::max(capW[i / 6], text.width(Drei1CaptionOf(kDrei1Fields[i])));
  capW[0] += ScalePixels(4);
  capW[1] += ScalePixels(4);
  const int editW = NumberEditWidth();
  const int left0 = m.ColLeft[1], left1 = left0 + capW[0] + editW + 2 * ScalePixels(16);
  for (int i = 0; i < RtCount; ++i) {
    const int row = i < 6 ? 1 + i : 4 + (i - 6);
    PlaceLabelEditSized(captions_[std::size_t(i)], edits_[std::size_t(i)], i < 6 ? left0 : left1,
                        m.RowTop[std::size_t(row)], i < 6 ? capW[0] : capW[1], editW, Drei1CaptionOf(kDrei1Fields[i]));
  }
  // The sketch above the second column, from row 1 down to its first field
  // (row 4), at most half again as wide as high and never past the page.
  const int top = m.RowTop[1], H = std::max(0, edits_[6]->geometry().top() - ScalePixels(4) - top);
  const int room = inputArea()->width() - (left1 + ScalePixels(8)) - m.ColLeft[1];
  const int W = std::max(0, std::min(int(std::lround(1.5 * H)), room));
  sketch_->setGeometry(left1 + ScalePixels(8), top, W, H);
  if (sketch_->pixmap().size() != QSize(W, H) || sketch_->pixmap().isNull())
    sketch_->setPixmap(QPixmap::fromImage(Drei1Sketch(W, H, fonts().TextFont.font)));
  edits_[0]->selectAll();
}

void TFDrei1::compute() {
  int given[2] = {-1, -1}, n = 0;
  // The quantities as typed, for the memo's given lines.
  std::vector<TypedNumber> typed(RtCount);
  for (int i = 0; i < RtCount; ++i) {
    const QString key = QString::fromLatin1(kDrei1Fields[i].key);
    const Extended v = fields().value(key);
    typed[std::size_t(kDrei1Fields[i].quantity)] = TypedFieldValue(fields(), key);
    if (v > 0) {
      if (n < 2) given[n] = kDrei1Fields[i].quantity;
      ++n;
    }
  }
  if (n < 2) throw CalcFailure(3);
  if (n > 2) throw CalcFailure(4);
  const RightTriangle t =
      SolveRightTriangle(given[0], typed[std::size_t(given[0])], given[1], typed[std::size_t(given[1])]);
  triangle_ = t;
  solved_ = true;
  setMemoLines(Drei1MemoLines(t, given[0], given[1], FontTextMeasurer(memoFont()), typed));
}

ChartRange TFDrei1::chartRange() {
  // The circumcircle holds the whole figure: it is framed with a tenth of
  // its radius to spare.
  const RightTriangle& t = triangle_;
  ChartRange r{t.M.x - 1.1L * t.ru, t.M.y - 1.1L * t.ru, t.M.x + 1.1L * t.ru, t.M.y + 1.1L * t.ru};
  r.keepFramed = true;
  return r;
}

void TFDrei1::drawFigures(TVIrada& chart) {
  if (!solved_) return;
  const ChartPage& p = chartPage();
  const RightTriangle& t = triangle_;
  DrawTriangle(chart, t.A, t.B, t.C, p.color(1), p.width(1));
  DrawSegment(chart, t.D, t.C, p.color(2), p.width(2));
  DrawCircle(chart, t.M, p.color(3), t.ru, p.width(3));
  DrawCircle(chart, t.O, p.color(4), t.ri, p.width(4));
  chart.setLineWidth(1);
}

void TFDrei1::graphHints(std::array<QString, 13>& hints) {
  hints[1] = GetText(IDrei, 0);
  hints[2] = GetText(IDrei1, 7);
  hints[3] = GetText(IDrei, 7);
  hints[4] = GetText(IDrei, 8);
}

}  // namespace zw
