/*
 * Builds the window that discusses a rational function. The constructor lays out a general
 * numerator-over-denominator form, a label for the entered function and the curve switches.
 * discussion() reads both grid polynomials, copies the term to the clipboard and returns a job
 * running DiscussRational, whose keeper stores the outcome in result_. The chart range, drawing,
 * hints, function lines and value table all read that stored result_, so they show the last
 * finished discussion. Switches 1 to 5 stand for ƒ, ƒ', ƒ'', the pole lines and the asymptote, and
 * use the pen colour and width of the same index.
 */
#include "topics/analysis/RatFktWindow.h"

#include <QLabel>

#include "kernel/PolyText.h"
#include "shell/Fonts.h"
#include "shell/Metrics.h"
#include "shell/kit/Symbols.h"
#include "shell/texts/Texts.h"
#include "topics/analysis/CurveDiscussion.h"
#include "topics/frame/ChartHelpers.h"

namespace zw {

namespace {

CoeffDiscussionSetup ratFktSetup() {
  const QString f = QStringLiteral(" ") + FunctionSign();
  CoeffDiscussionSetup s;
  s.polynomials = 2;
  s.rowHeads = true;
  // The labels in the order drawFigures uses as switches 1 to 5: ƒ, ƒ', ƒ'', p for the pole lines,
  // a for the asymptote.
  s.switchLabels = {f, f + QStringLiteral("'"), f + QStringLiteral("\""), f + QStringLiteral("p"), f + QStringLiteral("a")};
  s.taskLines = 4;
  return s;
}

QString ratFktWindowQ(const std::u16string& s) { return QString::fromStdU16String(s); }

// "  a₉·x⁹ + a₈·x⁸ + ... + a₀  " for the letter a (numerator) or b.
QString GeneralRow(QChar c) {
  const QString dot = MulDot();
  return QStringLiteral("  ") + c + SubScriptDigits(9) + dot + QStringLiteral("x") + SupScriptDigits(9) +
         QStringLiteral(" + ") + c + SubScriptDigits(8) + dot + QStringLiteral("x") + SupScriptDigits(8) +
         QStringLiteral(" + ... + ") + c + SubScriptDigits(0) + QStringLiteral("  ");
}

}  // namespace

TFRatFkt::TFRatFkt(QWidget* owner) : CoeffDiscussionWindow(owner, ClassName, ratFktSetup()) {
  QWidget* box = inputArea();
  formHead_ = new QLabel(FunctionSign() + QStringLiteral("(x) = "), box);
  formHead_->setObjectName(QStringLiteral("pan0"));
  // The two general rows sit above and below a bar of 36 hyphens, forming the fraction.
  form_ = new QLabel(GeneralRow(u'a') + QStringLiteral("\n") + QString(36, u'-') + QStringLiteral("\n") + GeneralRow(u'b'),
                     box);
  form_->setObjectName(QStringLiteral("pan1"));
  form_->setAlignment(Qt::AlignCenter);
  for (QLabel* l : {formHead_, form_}) {
    l->setStyleSheet(QStringLiteral("color: navy"));
  }
  function_ = new QLabel(box);
  function_->setObjectName(QStringLiteral("lblPolynom2"));
  // Only ƒ is drawn at first.
  for (int i = 2; i <= 5; ++i) switches().setShown(i, false);
  finishCreation();
}

void TFRatFkt::layoutInputs() {
  const int left = ScalePixels(16);
  // The formula font is 11/9 of the text font, with integer division on a pixel size: 18 pixels
  // become 22, and never fewer than 1.
  QFont italic = fonts().TextFont.font;
  // The text font is sized in pixels by the zoom: scale what is set.
  if (italic.pixelSize() > 0) italic.setPixelSize(std::max(1, italic.pixelSize() * 11 / 9));
  else italic.setPointSizeF(italic.pointSizeF() * 11 / 9);
  italic.setItalic(true);
  formHead_->setFont(italic);
  form_->setFont(italic);
  const QSize head = formHead_->sizeHint(), form = form_->sizeHint();
  form_->setGeometry(left + head.width(), 0, form.width(), form.height());
  // The head is centred vertically on the form: a form 60 high and a head 20 high put the head's
  // top at 20.
  formHead_->setGeometry(left, (form.height() - head.height()) / 2, head.width(), head.height());
  grid()->place(left, form.height() + ScalePixels(4));
  function_->setFont(memoFont());
  // QRect::bottom() is the last row inside the rectangle, so 1 is added to start below it.
  const int top = grid()->geometry().bottom() + 1 + ScalePixels(4);
  // At least three rows high, even when the label's text needs less.
  placeStretched(function_, QRect(left, top, grid()->width(), std::max(function_->sizeHint().height(), 3 * metrics().RowHeight)),
                 ScalePixels(8));
}

void TFRatFkt::showFunction() {
  TPoly z{}, n{};
  try {
    z = grid()->polynomial(1);
    n = grid()->polynomial(2);
  } catch (const CalcFailure&) {
    return;  // said when the user asks for a result
  }
  // A zero denominator is shown as 1, the way DiscussRational counts it.
  const std::u16string nText = PolyIsZero(n) ? u"1" : PolyToTextFrac(n);
  function_->setText(
      ratFktWindowQ(FunctionFractionText(FontTextMeasurer(memoFont()), PolyToTextFrac(z), nText)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

std::function<CoeffDiscussionWindow::Keep()> TFRatFkt::discussion() {
  // Unlike showFunction, a CalcFailure from the grid is not caught here and goes to the caller of
  // discussion().
  const TPoly z = grid()->polynomial(1), n = grid()->polynomial(2);
  clipboard().setText(u"(" + PolyToTextPlain(z) + u")/(" + PolyToTextPlain(n) + u")");
  // The job works on copies of z, n, the texts and the font taken now. Only the inner keeper
  // writes result_, so the window's state changes when the keeper runs, not while the discussion
  // is computed.
  return [this, z, n, texts = RatFktTexts::current(), font = memoFontForWork()]() -> Keep {
    auto result = std::make_shared<RatFktResult>(DiscussRational(z, n, texts, WorkMeasurer(font)));
    return [this, result] {
      result_ = std::move(*result);
      return result_.lines;
    };
  };
}

TableRows TFRatFkt::tableRows(const TableNumber& from, const TableNumber& to, const TableNumber& step,
                              int digits) const {
  // The table is built from the stored discussion, not from the current grid.
  return RationalValueTableRows(result_, from, to, step, digits, std::make_shared<FontTextMeasurer>(memoFont()), TableStepKey);
}

std::vector<QString> TFRatFkt::hints() const { return {result_.hints.begin(), result_.hints.end()}; }

QStringList TFRatFkt::functionLines() const {
  const FractionText3 f = FractionLines(FontTextMeasurer(memoFont()), (FunctionSign() + QStringLiteral("(x) = ")).toStdU16String(),
                                        PolyToTextFrac(result_.z), PolyToTextFrac(result_.n));
  return {ratFktWindowQ(f.numeratorLine), ratFktWindowQ(f.barLine), ratFktWindowQ(f.denominatorLine)};
}

ChartRange TFRatFkt::chartRange() {
  // The listed points (poles too) with a tenth of their extent on each side,
  // at least −5 … 5 by −4 … 4 in size, at equal scales, unless a readable
  // range is stored.
  ChartRange points;
  points.xLo = result_.xmin, points.xHi = result_.xmax, points.yLo = result_.ymin, points.yHi = result_.ymax;
  // The listed points framed with a tenth of their extent on each side and a size of at least 10
  // by 8.
  ChartRange box = FramePoints(points, 10, 8, 0.1L);
  box.keepFramed = true;
  ChartRange r = storedRange().range(box);
  // A stored range without positive width and height is not used; the computed box is returned.
  if (!(r.xLo < r.xHi && r.yLo < r.yHi)) return box;
  // A readable stored range keeps its own proportions instead of equal scales.
  if (storedRange().readable()) r.equalScales = false;
  return storedRange().firstView(r, box, points);
}

void TFRatFkt::drawFigures(TVIrada& chart) {
  storedRange().drawn();
  const GraphPens pens = chartPage().pens();
  updateSwitches();
  const std::vector<Extended>& poles = result_.poles;
  // Entry k − 1 holds the curve of switch k: ƒ, ƒ', ƒ''.
  const TPoly* z[3] = {&result_.z, &result_.z1, &result_.z2};
  const TPoly* n[3] = {&result_.n, &result_.n1, &result_.n2};
  for (std::size_t k = 1; k <= 3; ++k)
    if (switches().shown(int(k))) PlotRational(*z[k - 1], *n[k - 1], poles, chart, pens.color[k], pens.width[k]);
  if (switches().shown(4))
    for (Extended p : poles) DrawVLine(chart, pens.color[4], pens.width[4], p);
  // The asymptote is drawn as a polynomial.
  if (switches().shown(5)) PlotPolynomial(result_.asymptote, chart, pens.color[5], pens.width[5]);
}

}  // namespace zw
