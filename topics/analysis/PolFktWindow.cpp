#include "topics/analysis/PolFktWindow.h"

#include <QLabel>
#include <QLineEdit>

#include "kernel/ExactNumber.h"
#include "kernel/PolyText.h"
#include "shell/Fonts.h"
#include "shell/Metrics.h"
#include "shell/kit/InputRows.h"
#include "shell/kit/Symbols.h"
#include "shell/texts/Texts.h"
#include "topics/analysis/CurveDiscussion.h"
#include "topics/frame/ChartHelpers.h"
#include "topics/frame/TypedFields.h"

namespace zw {

namespace {

CoeffDiscussionSetup polFktSetup() {
  const QString f = QStringLiteral(" ") + FunctionSign();
  CoeffDiscussionSetup s;
  s.switchLabels = {f, f + QStringLiteral("'"), f + QStringLiteral("\""), f + QStringLiteral("'\"")};
  s.rangeDefaults = {QStringLiteral("-10"), QStringLiteral("10"), QStringLiteral("-7"), QStringLiteral("7")};
  s.taskLines = 6;
  return s;
}

QString polFktWindowQ(const std::u16string& s) { return QString::fromStdU16String(s); }

}  // namespace

TFPolFkt::TFPolFkt(QWidget* owner) : CoeffDiscussionWindow(owner, ClassName, polFktSetup()) {
  QWidget* box = inputArea();
  polynomial_ = new QLabel(box);
  polynomial_->setObjectName(QStringLiteral("panPolynom2"));
  fromCaption_ = new QLabel(box);
  toCaption_ = new QLabel(box);
  from_ = new QLineEdit(box);
  from_->setObjectName(QStringLiteral("edxmin"));
  to_ = new QLineEdit(box);
  to_->setObjectName(QStringLiteral("edxmax"));
  fields().addField(QString::fromLatin1(PolFktFromKey), from_, u'e');
  fields().addField(QString::fromLatin1(PolFktToKey), to_, u'e');
  finishCreation();
}

// The task and, after an empty line, the general form of the polynomial.
QString TFPolFkt::taskText() const {
  QString form = FunctionSign() + QStringLiteral("(x) = ");
  for (int k = 9; k >= 8; --k)
    form += QStringLiteral("a") + SubScriptDigits(k) + MulDotSign() + QStringLiteral("x") + SupScriptDigits(k) +
            QStringLiteral(" + ");
  form += QStringLiteral("... + a") + SubScriptDigits(1) + MulDotSign() + QStringLiteral("x + a") + SubScriptDigits(0);
  return GetText(IPolFkt, 1) + QStringLiteral("\n\n") + form;
}

void TFPolFkt::layoutInputs() {
  const LayoutMetrics& m = metrics();
  const int left = ScalePixels(16);
  grid()->place(left, ScalePixels(4));
  int top = grid()->geometry().bottom() + 1 + ScalePixels(4);
  polynomial_->setFont(memoFont());
  placeStretched(polynomial_, QRect(left, top, grid()->width(), m.RowHeight), ScalePixels(8));
  top += m.RowHeight + ScalePixels(8);
  const FontTextMeasurer font(fonts().TextFont.font);
  const QString c1 = GetText(IPolFkt, 3) + GetTextSpaced2(ITabelle, 1);
  const QString c2 = GetTextSpaced2(ITabelle, 2);
  PlaceLabelEdit(fromCaption_, from_, left, top, font.width(c1), c1);
  PlaceLabelEdit(toCaption_, to_, from_->geometry().right() + 1, top, font.width(c2), c2);
}

void TFPolFkt::showFunction() {
  TPoly p{};
  try {
    p = grid()->polynomial(1);
  } catch (const CalcFailure&) {
    return;  // said when the user asks for a result
  }
  polynomial_->setText(FunctionSign() + QStringLiteral("(x) = ") + polFktWindowQ(PolyToTextFrac(p)));
  clipboard().setText(PolyToTextPlain(p));
}

QString TFPolFkt::extraInputs() const { return from_->text() + u'\x1f' + to_->text(); }

std::function<CoeffDiscussionWindow::Keep()> TFPolFkt::discussion() {
  PolFktInput in;
  in.f = grid()->polynomial(1);
  in.c = fields().value(QString::fromLatin1(PolFktFromKey));
  in.d = fields().value(QString::fromLatin1(PolFktToKey));
  // The bounds as typed, exactly where they are exact, with their own value
  // where they are terms (the frame has read them already: only the exact
  // value is new).
  const TableNumber c = TypedFieldBound(fields(), QString::fromLatin1(PolFktFromKey)),
                    d = TypedFieldBound(fields(), QString::fromLatin1(PolFktToKey));
  in.cExact = c.exact, in.cTyped = c.typed;
  in.dExact = d.exact, in.dTyped = d.typed;
  return [this, in, texts = PolFktTexts::current(), font = memoFontForWork()]() -> Keep {
    auto result = std::make_shared<PolFktResult>(DiscussPolynomial(in, texts, WorkMeasurer(font)));
    return [this, result] {
      result_ = std::move(*result);
      return result_.lines;
    };
  };
}

TableRows TFPolFkt::tableRows(const TableNumber& from, const TableNumber& to, const TableNumber& step,
                              int digits) const {
  return PolynomialValueTableRows(result_.f, from, to, step, digits, std::make_shared<FontTextMeasurer>(memoFont()), TableStepKey);
}

std::vector<QString> TFPolFkt::hints() const {
  const QString f = FunctionSign();
  const QString heads[4] = {f + QStringLiteral("(x)"), f + QStringLiteral("'(x)"), f + QStringLiteral("\"(x)"),
                            f + QStringLiteral("'\"(x)")};
  std::vector<QString> h;
  for (std::size_t i = 0; i < 4; ++i) h.push_back(heads[i] + QStringLiteral(" = ") + result_.texts[i]);
  return h;
}

// The polynomial discussed, as the panel shows it: the printout's chart and
// table are of that one, whatever the grid holds since.
QStringList TFPolFkt::functionLines() const { return {FunctionSign() + QStringLiteral("(x) = ") + result_.texts[0]}; }

ChartRange TFPolFkt::chartRange() {
  ChartRange points;
  points.xLo = result_.xmin, points.xHi = result_.xmax, points.yLo = result_.ymin, points.yHi = result_.ymax;
  // The listed points with a tenth of their extent on each side, at least
  // −5 … 5 by −4 … 4 in size.
  ChartRange box = FramePoints(points, 10, 8, 0.1L);
  box.equalScales = false;
  // A stored end replaces the point box's; a text that is no number (a
  // hand-edited worksheet) or an empty range leaves the point box.
  ChartRange r = box;
  Extended* ends[4] = {&r.xLo, &r.xHi, &r.yLo, &r.yHi};
  for (std::size_t i = 0; i < 4; ++i) {
    const QString& text = storedRange().texts[i];
    if (text.trimmed().isEmpty()) continue;
    if (!ReadRangeText(text, *ends[i])) r = box;
  }
  if (!(r.xLo < r.xHi && r.yLo < r.yHi)) r = box;
  // The creation default (−10 … 10) or a remembered view must not hide a
  // point the results list (zeros near 1000): the frame holds them all.
  return storedRange().firstView(r, box, points);
}

void TFPolFkt::drawFigures(TVIrada& chart) {
  storedRange().drawn();
  const GraphPens pens = chartPage().pens();
  updateSwitches();
  const TPoly* polys[4] = {&result_.f, &result_.d1, &result_.d2, &result_.d3};
  for (int k = 1; k <= 4; ++k)
    if (switches().shown(k))
      PlotPolynomial(*polys[k - 1], chart, pens.color[std::size_t(k)], pens.width[std::size_t(k)]);
}

}  // namespace zw
