/*
 * Computes and shows the normal distribution for a mean μ and standard deviation σ. NormalDefaults
 * derives a range and step from them, and NormalTableRows turns that range into a header and then
 * rows of x, φ(x) and Φ(x), handed out in batches by next(). NormalTableLines drains those batches
 * into one list of lines. Every table cell is enclosed at growing precision, so it shows only
 * digits that are certain. DrawNormalCurves plots both functions pixel column by pixel column on a
 * chart. NormalFormulaPicture paints either formula into an image, and the help texts are
 * registered in German, English and French.
 */
#include "topics/linalg-stat/NormVer.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <cmath>

#include "charts/VIrada.h"
#include "kernel/CalcFailure.h"
#include "kernel/Format.h"
#include "kernel/GrowingEnclosure.h"
#include "kernel/NormalDistribution.h"
#include "shell/kit/Symbols.h"
#include "shell/texts/Texts.h"
#include "topics/frame/ChartHelpers.h"
#include "topics/frame/InputRejected.h"

namespace zw {

namespace {

constexpr TextItem kNormDe[] = {
    {1, u"Für eine normalverteilte Zufallsgröße mit dem Mittelwert \u03BC und der Standardabweichung \u03C3 "
        u"werden als Grafik und als Wertetabelle gezeigt:"},
    {2, u"- die Dichtefunktion"},
    {3, u"- und die Verteilungsfunktion"},
};
constexpr TextItem kNormEn[] = {
    {1, u"For a normally distributed random variable with mean \u03BC and standard deviation \u03C3 the "
        u"following are shown as a chart and as a table of values:"},
    {2, u"- the density function"},
    {3, u"- and the distribution function"},
};
constexpr TextItem kNormFr[] = {
    {1, u"Pour une variable aléatoire de loi normale de moyenne \u03BC et d'écart type \u03C3 sont "
        u"montrées en graphique et en table de valeurs :"},
    {2, u"- la densité"},
    {3, u"- et la fonction de répartition"},
};

// φ (or Φ where `cumulative`) at a row's x itself, with `digits` decimals:
// enclosed at growing precision until both ends give the same text (a
// value below the last decimal reads 0,000…, as it rounds); "---" where no
// enclosure decides it, or the value lies beyond the bounded range.
QString NormalCellText(const TypedReal& x, bool cumulative, const TypedReal& mu, const TypedReal& sigma, int digits) {
  // Encloses x, μ and σ at `bits`, then φ or Φ from those enclosures. If any enclosure is missing,
  // it reports a range failure, so the growing loop knows this precision gave nothing.
  const auto at = [&x, cumulative, &mu, &sigma](long bits, BoundFailure& failure) -> std::optional<WideInterval> {
    const std::optional<WideInterval> X = x.enclose(bits), M = mu.enclose(bits), S = sigma.enclose(bits);
    std::optional<WideInterval> v;
    if (X && M && S)
      v = cumulative ? NormalDistributionEnclosure(*X, *M, *S, bits) : NormalDensityEnclosure(*X, *M, *S, bits);
    if (!v) failure = BoundFailure::Range;
    return v;
  };
  std::optional<std::u16string> text;
  // Succeeds only when the enclosure yields a certain fixed text, keeping that text for the
  // caller.
  const auto enough = [digits, &text](const WideInterval& v) {
    text = CertainFixedText(v, digits + 2, digits);
    return text.has_value();
  };
  try {
    EncloseGrowing(at, enough);
  } catch (const CalcFailure&) {
    text.reset();  // beyond the range of bounded numbers
  }
  return text ? QString::fromStdU16String(*text) : QStringLiteral("---");
}

}  // namespace

NormalRange NormalDefaults(Extended mu, Extended sigma) {
  // `!(sigma > 0)` also rejects NaN, and the isfinite tests reject infinities. All of these refuse
  // the σ field.
  if (!(sigma > 0) || !std::isfinite(sigma) || !std::isfinite(mu)) throw InputRejected(NormSigmaKey);
  NormalRange r;
  // The range is four standard deviations on each side of μ. With μ = 0 and σ = 1 it runs from −4
  // to 4.
  r.from = mu - 4 * sigma;
  r.to = mu + 4 * sigma;
  // The step is 0.25/σ but never less than 0.1. σ = 1 gives 0.25, σ = 0.5 gives 0.5, and σ = 5
  // gives 0.05, raised to 0.1.
  r.step = std::max(0.25L / sigma, 0.1L);
  return r;
}

NormalTableRows::NormalTableRows(const QString& muText, const QString& sigmaText, TypedReal mu, TypedReal sigma,
                                 const NormalRange& range, int digits, std::shared_ptr<const TextMeasurer> memo)
    : memo_(std::move(memo)), mu_(std::move(mu)), sigma_(std::move(sigma)), digits_(digits) {
  // The rows x = from + i·step below `to`, each x exactly (not a running
  // sum of rounded steps).
  const std::optional<TableGrid> grid = MakeTableGrid(range.from, range.to, range.step, int(NormMaxRows) + 1, true);
  // A range and step from which no table grid can be made refuse the step field.
  if (!grid) throw InputRejected(NormStepKey);
  grid_ = *grid;
  const TextMeasurer& m = *memo_;
  const QString w = EmDash().repeated(digits);
  // Every column is as wide as `digits` em dashes. Captions and values are padded to that width,
  // and the fourth header line draws that same rule.
  ref_ = BlankWidthOf(m, w);
  gap_ = BlankWidthOf(m, QStringLiteral("  "));
  head_ << QStringLiteral("   ") + MuSign() + QStringLiteral(" = ") + muText.trimmed() + QStringLiteral(" ,   ") +
               SigmaSign() + QStringLiteral(" = ") + sigmaText.trimmed();
  head_ << QString();
  head_ << QStringLiteral("  ") + PadCenterToWidth(m, ref_, QStringLiteral("x")) + gap_ +
               PadCenterToWidth(m, ref_, FunctionSign() + QStringLiteral("(x)")) + gap_ +
               PadCenterToWidth(m, ref_, PhiSign() + QStringLiteral("(x)"));
  head_ << QStringLiteral("  ") + w + gap_ + w + gap_ + w;
}

bool NormalTableRows::next(QStringList& out, int count) {
  const TextMeasurer& m = *memo_;
  // Appends at most `count` rows, advancing rows_, so the next call resumes where this one
  // stopped.
  for (; count > 0 && rows_ < grid_.rows; ++rows_, --count) {
    // The row's x itself (from + i·step, also of bounds typed as π/4), φ
    // and Φ there with the digits their bounds make certain.
    const TypedReal exact = grid_.xAt(rows_);
    const std::u16string xText =
        exact.rational() ? FormatReal(digits_, exact.nearest()) : FormatTypedReal(digits_, exact);
    out << gap_ + PadRightToWidth(m, ref_, QString::fromStdU16String(xText)) + gap_ +
               PadRightToWidth(m, ref_, NormalCellText(exact, false, mu_, sigma_, digits_)) + gap_ +
               PadRightToWidth(m, ref_, NormalCellText(exact, true, mu_, sigma_, digits_));
  }
  // True while rows remain, which tells the caller to call again.
  return rows_ < grid_.rows;
}

QStringList NormalTableLines(const QString& muText, const QString& sigmaText, Extended mu, Extended sigma,
                             const NormalRange& range, int digits, const TextMeasurer& memo) {
  if (!std::isfinite(mu) || !std::isfinite(sigma)) throw InputRejected(NormSigmaKey);
  // The extended reals become exact values, so the table works with the same TypedReal type as
  // typed bounds.
  return NormalTableLines(muText, sigmaText, TypedReal(ExactOf(mu)), TypedReal(ExactOf(sigma)), range, digits, memo);
}

QStringList NormalTableLines(const QString& muText, const QString& sigmaText, const TypedReal& mu,
                             const TypedReal& sigma, const NormalRange& range, int digits, const TextMeasurer& memo) {
  // The caller's measurer, which outlives the call.
  NormalTableRows rows(muText, sigmaText, mu, sigma, range, digits,
                       std::shared_ptr<const TextMeasurer>(&memo, [](const TextMeasurer*) {}));
  QStringList out = rows.head();
  // Takes the rows in batches of 4096 until next reports none left.
  while (rows.next(out, 4096)) {
  }
  return out;
}

void DrawNormalCurves(TVIrada& chart, Extended mu, Extended sigma, const GraphPens& pens) {
  // Pixel columns run from the left margin to the chart's width minus the right margin.
  const int first = chart.MarginLeft(), last = chart.width() - chart.MarginRight();
  const double lo = chart.Layers().X(1).RangeLow();
  // Curve 1 is the density and curve 2 the distribution; each takes the pen colour and width of
  // its own index.
  for (int curve = 1; curve <= 2; ++curve) {
    chart.setDataColor(pens.color[std::size_t(curve)]);
    chart.setLineWidth(pens.width[std::size_t(curve)]);
    auto value = [&](double x, double& y) {
      if (curve == 1) {
        y = double(NormalDensity(x, mu, sigma));
        return true;
      }
      Extended P = 0;
      int ok = 0;
      NormalDistribution(P, ok, x, mu, sigma);
      y = double(P);
      // A distribution point is drawn only where NormalDistribution sets ok. The density is drawn
      // at every column.
      return ok != 0;
    };
    double y = 0;
    // The pen starts at the axis' low end whatever value reports there.
    value(lo, y);
    chart.MoveTo(lo, y);
    for (int c = first; c <= last; ++c) {
      double x = 0, unused = 0;
      // Maps the pixel column back to an x on layer 1; the y it returns is not used.
      chart.Layers().M2R(1, c, 0, x, unused);
      if (value(x, y)) chart.DrawTo(x, y);
    }
  }
}

QImage NormalFormulaPicture(int which, int textHeight) {
  QFont font(QStringLiteral("Serif"));
  // The main font is at least 6 pixels, and the small font, used for exponent and limits, is two
  // thirds of it, at least 5.
  font.setPixelSize(std::max(6, textHeight));
  QFont small = font;
  small.setPixelSize(std::max(5, textHeight * 2 / 3));
  const QFontMetrics fm(font), sm(small);
  const QString name = which == 0 ? QStringLiteral("\u03C6(x) = ") : PhiSign() + QStringLiteral("(x) = ");
  const QString den = SigmaSign() + QStringLiteral("\u00B7\u221A(2\u03C0)");
  // φ uses x in its exponent, Φ the integration variable t.
  const QString var = which == 0 ? QStringLiteral("x") : QStringLiteral("t");
  const QString power = QStringLiteral("\u2212(") + var + QStringLiteral("\u2212") + MuSign() +
                        QStringLiteral(")\u00B2 / (2") + SigmaSign() + QStringLiteral("\u00B2)");
  // The picture is three text lines high, with the baseline about halfway down, leaving room above
  // and below for the fraction and the limits.
  const int h = fm.height() * 3, base = h / 2 + fm.ascent() / 2;
  // The width sums every part either formula may draw, plus 16 pixels of slack, so both variants
  // fit in one measure.
  const int width = fm.horizontalAdvance(name) + fm.horizontalAdvance(den) + fm.horizontalAdvance(QStringLiteral("\u222B  dt")) +
                    sm.horizontalAdvance(power) + fm.horizontalAdvance(QStringLiteral(" e ")) + sm.horizontalAdvance(QStringLiteral("\u2212\u221E")) + 16;
  QImage image(width, h, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setPen(Qt::black);
  p.setFont(font);
  int x = 2;
  p.drawText(x, base, name);
  x += fm.horizontalAdvance(name);
  // The fraction 1 / (σ·√(2π)).
  const int denWidth = fm.horizontalAdvance(den), bar = base - fm.ascent() / 3;
  p.drawText(x + (denWidth - fm.horizontalAdvance(QStringLiteral("1"))) / 2, bar - fm.descent() - 1, QStringLiteral("1"));
  p.drawLine(x, bar, x + denWidth, bar);
  p.drawText(x, bar + fm.ascent() + 1, den);
  x += denWidth + fm.horizontalAdvance(QStringLiteral(" "));
  if (which == 1) {
    // The integral from −∞ to x.
    p.drawText(x, base, QStringLiteral("\u222B"));
    p.setFont(small);
    const int iw = fm.horizontalAdvance(QStringLiteral("\u222B"));
    // The upper limit x is raised above the sign, and −∞ is written below it.
    p.drawText(x + iw, base - fm.ascent() + sm.ascent() / 2, QStringLiteral("x"));
    p.drawText(x + iw, base + sm.ascent(), QStringLiteral("\u2212\u221E"));
    x += iw + sm.horizontalAdvance(QStringLiteral("\u2212\u221E")) + 2;
    p.setFont(font);
  }
  p.drawText(x, base, QStringLiteral("e"));
  x += fm.horizontalAdvance(QStringLiteral("e"));
  p.setFont(small);
  // The exponent is raised by half the ascent above the baseline of e.
  p.drawText(x, base - fm.ascent() / 2, power);
  x += sm.horizontalAdvance(power);
  if (which == 1) {
    p.setFont(font);
    p.drawText(x + 2, base, QStringLiteral(" dt"));
  }
  return image;
}

void RegisterNormVerTexts() {
  // Static locals register each page once, on the first call only.
  static const TextPageRegistration de{INormVer, TextLanguage::German, kNormDe};
  static const TextPageRegistration en{INormVer, TextLanguage::English, kNormEn};
  static const TextPageRegistration fr{INormVer, TextLanguage::French, kNormFr};
}

}  // namespace zw
