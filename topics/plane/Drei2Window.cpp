/*
 * Window for a triangle from three of its six sides and angles: six typed fields, a lettered
 * sketch beside them, and two chart pages, the second for the ambiguous case's other triangle.
 * compute reads every field as typed, hands it to SolveDrei2, keeps the result, and copies the
 * second triangle into secondFigure_ when there is one. The second chart's tab is captioned,
 * enabled and visible only while a second solution exists; showSolutionCount keeps it so after
 * construction, relayout and every computation. fresh1_ and fresh2_ mark charts built since the
 * last computation, so printBody builds any chart not yet opened before printing it.
 */
#include "topics/plane/Drei2Window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <cmath>

#include "kernel/CalcFailure.h"
#include "shell/Metrics.h"
#include "shell/kit/InputRows.h"
#include "shell/texts/Texts.h"
#include "topics/frame/ChartPrinting.h"
#include "topics/frame/TopicPrinting.h"
#include "topics/frame/TypedFields.h"
#include "topics/plane/PlaneWindowKit.h"

namespace zw {

namespace {

// Page indices of the two charts; the tab captions, the OK button's routing, layoutPage and
// enterChartPage all pick the second chart by kDrei2Chart2.
constexpr int kDrei2Chart1 = 2, kDrei2Chart2 = 3;

// Indexed like TqA … TqGamma, so values[i], texts[i] and typed[i] in compute line up with the
// quantities SolveDrei2 expects.
const char* const kDrei2Keys[TqCount] = {"a", "b", "c", "alpha", "beta", "gamma"};
const char16_t* const kDrei2Names[TqCount] = {u"  a = ", u"  b = ", u"  c = ", u"  α = ", u"  β = ", u"  γ = "};

TopicConfig Drei2Config() {
  TopicConfig c = PlaneChartConfig();
  c.pages.push_back({PageKind::Chart, 0, IVorlage});  // captioned only while a second solution exists
  c.taskLines = 1;
  return c;
}

// Both charts take the same options apart from the page index, and both point at the window's
// colorList_ and widthList_, so one set of graph lists serves both.
ChartPageOptions Drei2ChartOptions(int page, QString* colors, QString* widths) {
  ChartPageOptions o;
  o.pageIndex = page;
  o.visit = ChartVisit::FreshEveryVisit;
  o.colorList = colors;
  o.widthList = widths;
  o.minVis = 1;
  o.maxVis = 3;
  return o;
}

}  // namespace

QImage Drei2Sketch(int W, int H, const QFont& font) {
  QImage img(std::max(W, 1), std::max(H, 1), QImage::Format_RGB32);
  img.fill(QColor(0xF0, 0xF0, 0xF0));
  // Below 30 × 20 pixels only the grey background is returned.
  if (W < 30 || H < 20) return img;
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setFont(font);
  p.setPen(Qt::black);
  const QFontMetrics fm(font);
  const int wo = fm.horizontalAdvance(QLatin1Char('O')), ho = fm.height();
  // Coordinates in sixtieths of the width, heights too, so the triangle keeps its shape at any
  // size: with W = 120, A = (8 | H − 20), B = (108 | H − 20), C = (72 | H − 66).
  auto r = [W](double k) { return int(std::lround(k * W / 60)); };
  const QPoint A(r(4), H - r(10)), B(r(54), H - r(10)), C(r(36), H - r(33));
  p.drawPolygon(QPolygon({A, B, C}));
  auto letter = [&](QPoint at, const QString& t) { p.drawText(QPoint(at.x(), at.y() + fm.ascent()), t); };
  letter((B + C) / 2 + QPoint(wo / 2, -ho / 2), QStringLiteral("a"));
  letter((A + C) / 2 + QPoint(-wo - wo / 2, -ho / 2), QStringLiteral("b"));
  letter(QPoint(C.x() - 2 * wo, A.y()), QStringLiteral("c"));
  // The angle at each vertex: an arc between its sides and the Greek letter inside.
  auto direction = [](QPoint from, QPoint to) {
    // Screen y grows downward, so dy is negated to give a counterclockwise angle from the positive
    // x axis, the convention of QPainter::drawArc.
    return std::atan2(double(from.y() - to.y()), double(to.x() - from.x())) * 180 / M_PI;
  };
  auto angle = [&](QPoint V, QPoint P, QPoint Q, double radius, const QString& name) {
    double a1 = direction(V, P), a2 = direction(V, Q);
    double span = a2 - a1;
    while (span < 0) span += 360;
    if (span > 180) {
      std::swap(a1, a2);
      span = 360 - span;
    }
    // The radius is counted in widths of "O", so the arcs scale with the font.
    const int rr = int(std::lround(radius * wo));
    p.drawArc(QRect(V.x() - rr, V.y() - rr, 2 * rr, 2 * rr), int(std::lround(a1 * 16)), int(std::lround(span * 16)));
    // The letter is centred on the bisector at 0.55 of the arc's radius, inside the arc.
    const double mid = (a1 + span / 2) * M_PI / 180, at = rr * 0.55;
    const QPoint centre(V.x() + int(std::lround(at * std::cos(mid))), V.y() - int(std::lround(at * std::sin(mid))));
    letter(centre - QPoint(fm.horizontalAdvance(name) / 2, ho / 2), name);
  };
  angle(A, B, C, 2.5, QStringLiteral("α"));
  angle(B, C, A, 2.0, QStringLiteral("β"));
  angle(C, A, B, 1.6, QStringLiteral("γ"));
  return img;
}

TFDrei2::TFDrei2(QWidget* owner)
    : ChartTopicWindow(owner, ClassName, Drei2Config(), Drei2ChartOptions(kDrei2Chart1, &colorList_, &widthList_)) {
  for (int i = 0; i < TqCount; ++i) {
    auto* e = edits_[std::size_t(i)] = new QLineEdit(inputArea());
    e->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
    captions_[std::size_t(i)] = new QLabel(inputArea());
    fields().addField(QString::fromLatin1(kDrei2Keys[i]), e, u'P');
  }
  sketch_ = new QLabel(inputArea());
  sketch_->setObjectName(QStringLiteral("Image1"));
  // The second chart gets its own range, drawing and hints; its range stays empty while
  // secondFigure_.ku.c is not positive, and it draws only once secondDrawn_ is set by a
  // computation with two solutions.
  chart2_ = new ChartPage(*this, Drei2ChartOptions(kDrei2Chart2, &colorList_, &widthList_),
                          {[this] { return secondFigure_.ku.c > 0 ? TriangleChartRange(secondFigure_) : ChartRange{}; },
                           [this](TVIrada& c) {
                             if (secondDrawn_) DrawTriangleWithCircles(c, *chart2_, secondFigure_);
                           },
                           [](std::array<QString, 13>& h) { TriangleGraphHints(h); }});
  chart2_->chart().setObjectName(QStringLiteral("VIrada2"));
  chart2_->aspectButton()->setObjectName(QStringLiteral("btnAspect2"));
  chart2_->centerButton()->setObjectName(QStringLiteral("btnCenter2"));
  chart2_->settingsButton()->setObjectName(QStringLiteral("btnSettings2"));
  // Equal scales on the second chart wait for its next drawing.
  QObject::disconnect(chart2_->aspectButton(), &QPushButton::clicked, chart2_, nullptr);
  connect(chart2_->aspectButton(), &QPushButton::clicked, this,
          guardedSlot([this] { SetAspect11(chart2_->chart()); }));
  // OK on the first chart goes on to the second only while there is one.
  QObject::disconnect(okButton(kDrei2Chart1), &QPushButton::clicked, this, nullptr);
  connect(okButton(kDrei2Chart1), &QPushButton::clicked, this, guardedSlot([this] {
            const int next = hasSecondSolution() ? kDrei2Chart2 : 0;
            showPageSilently(next);
            pageChanged(next);
          }));
  addChartKeys();
  initTopic();
  // Run once here so the empty second tab is hidden before anything is computed.
  showSolutionCount();
}

void TFDrei2::relayout() {
  ChartTopicWindow::relayout();
  // After the base relayout, the second tab's caption and visibility are set again from the
  // current result.
  showSolutionCount();
}

void TFDrei2::showSolutionCount() {
  const bool two = hasSecondSolution();
  // The second chart's tab shows only while there is a second triangle: an
  // empty tab would stand for nothing.
  pageControl()->setTabText(kDrei2Chart2, two ? GetText(IPage, 4) + QStringLiteral(" 2") : QString());
  pageControl()->setTabEnabled(kDrei2Chart2, two);
  pageControl()->setTabVisible(kDrei2Chart2, two);
}

void TFDrei2::layoutInputs() {
  const LayoutMetrics& m = metrics();
  const FontTextMeasurer text(fonts().TextFont.font);
  const int capW = text.width(QStringLiteral("  a = ")) + ScalePixels(4);
  const int editW = NumberEditWidth();
  const int left0 = m.ColLeft[1], left1 = left0 + capW + editW + 2 * ScalePixels(16);
  for (int i = 0; i < TqCount; ++i) {
    // Sides in the left column, angles in the right, rows shifted 8 scaled pixels further per row:
    // row 2 sits 16 below its grid row.
    const int row = i % 3;
    PlaceLabelEditSized(captions_[std::size_t(i)], edits_[std::size_t(i)], i < 3 ? left0 : left1,
                        m.RowTop[std::size_t(1 + row)] + ScalePixels(8 * row), capW, editW,
                        QString::fromUtf16(kDrei2Names[i]));
  }
  // The sketch right of the angles, from the top of α down.
  const QRect first = edits_[TqAlpha]->geometry(), last = edits_[TqGamma]->geometry();
  // The sketch is 1.2 times the height from α's top to γ's bottom, and half again as wide; the
  // pixmap is redrawn only when that size changes.
  const int H = int(std::lround(1.2 * (last.bottom() - first.top())));
  const int W = int(std::lround(1.5 * H));
  sketch_->setGeometry(first.right() + 1 + ScalePixels(16), first.top(), W, H);
  if (sketch_->pixmap().size() != QSize(W, H) || sketch_->pixmap().isNull())
    sketch_->setPixmap(QPixmap::fromImage(Drei2Sketch(W, H, fonts().TextFont.font)));
}

void TFDrei2::layoutPage(int index) {
  // Only the second chart needs its own layout; every other page goes to the base.
  if (index == kDrei2Chart2)
    chart2_->layout();
  else
    ChartTopicWindow::layoutPage(index);
}

void TFDrei2::compute() {
  std::array<Extended, TqCount> values{};
  std::array<QString, TqCount> texts;
  std::vector<TypedNumber> typed;
  for (int i = 0; i < TqCount; ++i) {
    typed.push_back(TypedFieldValue(fields(), QString::fromLatin1(kDrei2Keys[i])));
    // The floats of the typed numbers; 0 marks a field left empty, as SolveDrei2 requires.
    values[std::size_t(i)] = typed.back().x;
    texts[std::size_t(i)] = edits_[std::size_t(i)]->text().trimmed();
  }
  Drei2Result r;
  try {
    SolveDrei2(values, texts, FontTextMeasurer(memoFont()), r, typed);
  } catch (const CalcFailure&) {
    // What was written before the failure stays.
    if (!r.memo.isEmpty()) setMemoLines(r.memo);
    throw;
  }
  result_ = r;
  solved_ = true;
  // Neither chart shows this computation yet until its page is entered or printBody builds it.
  fresh1_ = fresh2_ = false;
  // Without a second solution secondFigure_ keeps its old triangle, but showSolutionCount below
  // hides the page that would draw it.
  if (r.hasSecond) {
    secondFigure_ = r.second;
    secondDrawn_ = true;
  }
  setMemoLines(r.memo);
  // The first tab is numbered " 1" only while a second one exists.
  pageControl()->setTabText(kDrei2Chart1, GetText(IPage, 4) + (r.hasSecond ? QStringLiteral(" 1") : QString()));
  showSolutionCount();
}

void TFDrei2::enterChartPage(int index) {
  ChartTopicWindow::enterChartPage(index);
  if (currentPage() != index) return;  // the inputs were refused
  // A visited chart was built from the current result, so printing need not build it again.
  if (index == kDrei2Chart1) fresh1_ = true;
  if (index == kDrei2Chart2) {
    chart2_->visit();
    fresh2_ = true;
  }
}

ChartRange TFDrei2::chartRange() {
  return solved_ ? TriangleChartRange(result_.first) : ChartRange{};
}

void TFDrei2::drawFigures(TVIrada& chart) {
  if (solved_) DrawTriangleWithCircles(chart, chartPage(), result_.first);
}

void TFDrei2::graphHints(std::array<QString, 13>& hints) { TriangleGraphHints(hints); }

void TFDrei2::cmdChartSettings2() {
  runGuarded([this] { chart2_->openSettings(); });
}

TopicPicture* TFDrei2::picture() {
  // The second solution's chart where it shows; from every other page the
  // first one's, which the printout carries first: a snapshot taken from
  // the results copies the triangle computed.
  if (currentPage() == kDrei2Chart2) return chart2_;
  return &chartPage();
}

void TFDrei2::printBody(QPainter& painter, QPagedPaintDevice& device, PrintCursor& cursor) {
  // The charts show the last computation even when their pages were never opened.
  if (solved_ && !fresh1_) {
    chartPage().initChart();
    fresh1_ = true;
  }
  // A long memo prints on the stepper: what follows its lines goes in order.
  const auto chart = [this](QPainter& p, QPagedPaintDevice& d, PrintCursor& c) { chartPage().print(p, d, c); };
  const QStringList lines = memoLines();
  // With one solution, or a ruleLine outside the memo, the whole memo prints before the first
  // chart.
  if (!hasSecondSolution() || result_.ruleLine < 0 || result_.ruleLine > lines.size()) {
    PrintLongMemoLines(painter, device, memoFont(), lines, cursor);
    PrintInOrder(painter, device, cursor, chart);
    return;
  }
  if (!fresh2_) {
    chart2_->initChart();
    fresh2_ = true;
  }
  // Each solution on a page of its own, the rule between them left out.
  PrintLongMemoLines(painter, device, memoFont(), lines.mid(0, result_.ruleLine), cursor);
  PrintInOrder(painter, device, cursor, chart);
  // After the chart's last part: a chart printed in parts keeps the page
  // until then.
  PrintInOrder(painter, device, cursor, [](QPainter&, QPagedPaintDevice& d, PrintCursor& c) {
    // The page break is queued behind the first chart, so it falls after that chart's last part.
    d.newPage();
    c.x = 500;
    c.y = 300;
  });
  PrintLongMemoLines(painter, device, memoFont(), lines.mid(result_.ruleLine + 1), cursor);
  PrintInOrder(painter, device, cursor,
               [this](QPainter& p, QPagedPaintDevice& d, PrintCursor& c) { chart2_->print(p, d, c); });
}

}  // namespace zw
