#include "topics/linalg-stat/Verhulst.h"

#include <algorithm>
#include <cmath>

#include "kernel/CalcFailure.h"
#include "kernel/Format.h"
#include "kernel/FormatFixed.h"
#include "kernel/FormulaFuncs.h"
#include "kernel/GrowingEnclosure.h"
#include "kernel/PolyText.h"
#include "kernel/TableGrid.h"
#include "kernel/TextPadding.h"
#include "kernel/WideTerm.h"
#include "topics/linalg-stat/Enclosure.h"
#include "topics/linalg-stat/PolyRefine.h"
#include "shell/kit/Symbols.h"
#include "shell/texts/Texts.h"
#include "topics/frame/InputRejected.h"

namespace zw {

namespace {

constexpr TextItem kVerhulstDe[] = {
    {1, u"Für eine gegebene Sättigungsgrenze S bestimmt das Programm den Anfangswert \u0192(0) und den "
        u"Proportionalitätsfaktor k zur Anpassung der Funktion an die gegebenen Wertepaare"},
    {2, u"Sättigungsgrenze"},
    {3, u"Daten aus"},
    {4, u"Wendepunkt"},
    {5, u"Maximale Wachstumsrate"},
    {6, u"Dunkelziffer"},
    {7, u"Ergebnisse runden"},
    {8, u"1. Datum"},
    {9, u"Datum"},
    {10, u"Bei logistischem Wachstum ist die Wachstumsrate proportional zum Bestand und zum Sättigungsmanko."},
    {11, u"Daraus folgt die Differentialgleichung:"},
    {12, u"mit der Lösung:"},
};
constexpr TextItem kVerhulstEn[] = {
    {1, u"For a given saturation limit S the program determines the initial value \u0192(0) and the proportionality "
        u"factor k for an adjustment of the function on the given pairs of values"},
    {2, u"Saturation limit"},
    {3, u"Data from"},
    {4, u"Inflection point"},
    {5, u"Maximum growth rate"},
    {6, u"Dark figure"},
    {7, u"Round results"},
    {8, u"1st date"},
    {9, u"Date"},
    {10, u"In logistical growth, the growth rate is proportional to the stock and the saturation deficit"},
    {11, u"From this follows the differential equation:"},
    {12, u"with the solution:"},
};
constexpr TextItem kVerhulstFr[] = {
    {1, u"Pour une limite de saturation S donnée, le programme détermine la valeur initiale \u0192(0) et le facteur "
        u"de proportionnalité k de la fonction ajustée aux couples de valeurs donnés"},
    {2, u"Limite de saturation"},
    {3, u"Données de"},
    {4, u"Point d'inflexion"},
    {5, u"Taux de croissance maximal"},
    {6, u"Chiffre noir"},
    {7, u"Arrondir les résultats"},
    {8, u"1re date"},
    {9, u"Date"},
    {10, u"Dans la croissance logistique, le taux de croissance est proportionnel au stock et au déficit de "
         u"saturation."},
    {11, u"On en déduit l'équation différentielle :"},
    {12, u"de solution :"},
};

[[noreturn]] void VerhulstImproper() { throw CalcFailure(msg::ImproperData); }

void Finite(std::initializer_list<Extended> values) {
  for (Extended v : values)
    if (!std::isfinite(v)) VerhulstImproper();
}

// The formula's factors with their digits also where they lie beyond the
// fixed range: a fit to years has ƒ(0) near 1e-430.
std::u16string Fpt(Extended x) { return FormatPowerOfTenVisible(5, x); }
std::u16string Fmm(Extended x) { return FormatMioMrd(5, x); }
std::u16string F(const QString& s) { return s.toStdU16String(); }
std::u16string VerhulstFmm(int digits, Extended x) { return FormatMioMrd(digits, x); }
std::u16string VerhulstF8(int digits, Extended x) { return FormatReal(digits, x); }

// Where the formula about t = 0 stops serving: ƒ(0) or S − ƒ(0) beyond the
// extended reals (e^11000 ≈ 10^4777), or the five shown digits of −S·k off
// by more than half of them over the data (|S·k·t| above 10^2.5).
constexpr Extended kVerhulstLargestExponent = 11000;
constexpr Extended kVerhulstAmplification = 316;

}  // namespace

VerhulstFit FitVerhulst(const std::vector<TVec2>& points, Extended S, Extended factor,
                        const std::vector<ExactPoint>& exact, const std::optional<Rational>& exactLimit,
                        Extended limitRadius, const std::shared_ptr<const TypedTerm>& limitTerm) {
  if (points.empty()) throw CalcFailure(msg::TooFewData);
  VerhulstFit f;
  f.count = int(points.size());
  f.limit = S;
  f.factor = factor;
  f.firstT = points[0].x;
  std::size_t xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  for (std::size_t i = 1; i < points.size(); ++i) {
    if (points[i].x < points[xmin].x) xmin = i;
    if (points[i].x > points[xmax].x) xmax = i;
    if (points[i].y < points[ymin].y) ymin = i;
    if (points[i].y > points[ymax].y) ymax = i;
  }
  f.x1 = points[xmin].x - 1, f.x2 = points[xmax].x + 1;
  f.y1 = points[ymin].y - 1, f.y2 = points[ymax].y + 1;
  // The regression of ln(1/ƒ − 1/S) = ln((S − ƒ)/(ƒ·S)) on t, each
  // logarithm of the exact quotient in 50 digits (ƒ close to S keeps its
  // digits), the line fitted exactly through them.
  if (S == 0) VerhulstImproper();
  const Rational limit = exactLimit ? *exactLimit : ExactOf(S);
  // Where a value was typed as a term without an exact value (π, √2), every
  // value counts with its bound (the term's within its radius of the value
  // read): ln(1/ƒ − 1/S) of those bounds, each value once.
  bool terms = exact.size() == points.size() && !exactLimit;
  for (const ExactPoint& e : exact) terms = terms || !e.x || !e.y;
  terms = terms && exact.size() == points.size();
  const auto open = [] { throw CalcFailure(msg::NoCertainDigit, "a bound of the data leaves the fit open"); };
  std::vector<Extended> ts;
  Extended tMax = 0;
  for (const TVec2& p : points) ts.push_back(p.x), tMax = std::max(tMax, std::fabs(p.x));
  // The line at one precision: S and ln S, the round t0 the formula is
  // written about (none: 0) and the intercept there, and the points (t,
  // ln(1/ƒ − 1/S)) it went through.
  struct Fitted {
    EnclosedLine line;
    Enclosure s, lnS, origin, r0;
    std::optional<Rational> t0;
    Wide originValue = 0;
    std::vector<TVec2> transformed;
  };
  // About t = 0 where its numbers serve: ƒ(0) within the extended reals and
  // the shown five digits of −S·k off by less than half of theirs over the
  // data (|S·k·t| up to 10^2.5); else about a round t0 near the data.
  const auto originOf = [&](const EnclosedLine& line, const Enclosure& lnS) -> std::optional<Rational> {
    const Extended slope = Magnitude(line.slope()).convert_to<Extended>();
    const Extended reach = (Magnitude(line.interceptAt(WideValue{})) + Magnitude(lnS)).convert_to<Extended>();
    if (reach <= kVerhulstLargestExponent && slope * tMax <= kVerhulstAmplification) return std::nullopt;
    return RoundOriginNear(ts, false);
  };
  // From the bounds at 1024 or 8192 bits: the terms enclosed again there,
  // 1/ƒ − 1/S and its logarithm in bounded reals of those bits.
  const auto fitBounded = [&](long bits) -> Fitted {
    const BoundedPrecisionScope precision(bits);
    // Bounded; where `nonzero`, not 0, or open where its bound reaches 0.
    const auto bounded = [&](const BoundedReal& v, bool nonzero) {
      if (nonzero && v.exact() && *v.exact() == 0) VerhulstImproper();
      const WideInterval& iv = v.interval();
      if (!iv.finite() || (nonzero && iv.holdsZero())) open();
    };
    const BoundedReal S = exactLimit ? BoundedReal(limit) : TypedBounded(limit, limitRadius, limitTerm);
    bounded(S, true);
    const BoundedReal inverseS = BoundedReal(1) / S;
    std::vector<BoundedReal> T, Y;
    T.reserve(points.size()), Y.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
      const ExactPoint& e = exact[i];
      T.push_back(e.x ? BoundedReal(*e.x) : TypedBounded(ExactOf(points[i].x), e.xRadius, e.xTerm));
      const BoundedReal y = e.y ? BoundedReal(*e.y) : TypedBounded(ExactOf(points[i].y), e.yRadius, e.yTerm, e.yScale);
      bounded(T.back(), false);
      bounded(y, true);
      // ƒ ≥ S improper, a bound about S open.
      Y.push_back(LogOfBounded(BoundedReal(1) / y - inverseS, bits));
    }
    std::vector<TVec2> at;
    for (std::size_t i = 0; i < T.size(); ++i) at.push_back({T[i].nearest(), Y[i].nearest()});
    EnclosedLine line(T, Y, bits);
    const Enclosure lnS = EnclosureOf(LogOfBounded(S, bits));
    const std::optional<Rational> t0 = originOf(line, lnS);
    const BoundedReal origin = t0 ? BoundedReal(*t0) : BoundedReal(0);
    const Enclosure o = EnclosureOf(origin), r0 = line.interceptAt(origin);
    return {std::move(line), EnclosureOf(S), lnS, o, r0, t0, o.mid(), std::move(at)};
  };
  const auto fitAt = [&](long bits) -> Fitted {
    if (terms && bits > kEnclosureBits) return fitBounded(bits);
    const Enclosure s =
        exactLimit || !terms ? TypedEnclosure(limit, 0) : TypedEnclosure(limit, limitRadius, limitTerm);
    if (!s.bounded) open();
    std::vector<WideValue> X, Y;
    for (std::size_t i = 0; i < points.size(); ++i) {
      const std::optional<Rational>& knownT = i < exact.size() ? exact[i].x : std::nullopt;
      const std::optional<Rational>& known = i < exact.size() ? exact[i].y : std::nullopt;
      if (terms) {
        const ExactPoint& e = exact[i];
        const Enclosure t =
            knownT ? TypedEnclosure(*knownT, 0) : TypedEnclosure(ExactOf(points[i].x), e.xRadius, e.xTerm);
        const Enclosure y =
            known ? TypedEnclosure(*known, 0) : TypedEnclosure(ExactOf(points[i].y), e.yRadius, e.yTerm, e.yScale);
        if (!t.bounded || !y.bounded) open();
        if (y.lo == 0 && y.hi == 0) VerhulstImproper();
        if (y.holdsZero()) open();
        const Enclosure u = Enclosure::Point(1) / y - Enclosure::Point(1) / s;
        if (u.hi <= 0) VerhulstImproper();  // ƒ ≥ S
        if (u.lo <= 0) open();
        X.push_back(ValueOf(t));
        Y.push_back(ValueOf(LogOf(u)));
      } else {
        const Rational y = known ? *known : ExactOf(points[i].y);
        if (y == 0) VerhulstImproper();
        const Rational u = (limit - y) / (y * limit);
        if (!(u > 0)) VerhulstImproper();
        X.push_back(WideExactly(knownT ? *knownT : ExactOf(points[i].x)));
        Y.push_back(WideLog(u));
      }
    }
    std::vector<TVec2> at;
    for (std::size_t i = 0; i < X.size(); ++i) at.push_back({X[i].v.convert_to<Extended>(), Y[i].v.convert_to<Extended>()});
    // Equal computed t, or logarithms, of terms may differ: more digits may
    // tell them apart.
    bool exactT = true, exactY = !terms || exactLimit;
    for (std::size_t i = 0; terms && i < points.size(); ++i) exactT = exactT && exact[i].x, exactY = exactY && exact[i].y;
    EnclosedLine line(X, Y, false, exactT, exactY);
    const Enclosure lnS = LogOf(s);
    const std::optional<Rational> t0 = originOf(line, lnS);
    WideValue origin;
    if (t0) origin = WideExactly(*t0);
    const Enclosure r0 = line.interceptAt(origin);
    return {std::move(line), s, lnS, EnclosureOf(origin), r0, t0, origin.v, std::move(at)};
  };
  // The numbers shown: ƒ(t0) = S/(S·e^r0 + 1), S − ƒ(t0) = S²·e^r0/(S·e^r0 + 1)
  // without the cancellation of ƒ(t0) near S, ƒ(t0)·S, −S·k, the inflection
  // point's t and the largest growth rate.
  struct Shows {
    Enclosure f0, k1, k3, k4, xw, mw;
  };
  const auto showsOf = [](const Fitted& p) {
    const Enclosure& r1 = p.line.slope();
    const Enclosure se = p.s * ExpOf(p.r0), denominator = se + Enclosure::Point(1);
    Shows v;
    v.f0 = p.s / denominator, v.k3 = p.s * se / denominator;
    v.k1 = v.f0 * p.s, v.k4 = r1;
    v.xw = p.origin - (p.lnS + p.r0) / r1;
    v.mw = -(r1 * p.s) / Enclosure::Point(4);
    return v;
  };
  const auto enough = [&](const Fitted& p) {
    const EnoughDigits shows(p.transformed);
    const Shows v = showsOf(p);
    for (const Enclosure& e : {v.k1, v.f0, v.k3, v.k4, v.xw, v.mw, p.s / Enclosure::Point(2)})
      if (!shows.serves(e, 1, 5)) return false;
    const Enclosure& r2 = p.line.determination();
    return shows.serves(r2, Wide(shows.yMax())) && shows.serves(RootOf(r2), Wide(shows.yMax())) &&
           shows.serves(p.line.deviation(), 1);
  };
  const Fitted p = terms ? FitFromBoundsGrowing(points.size(), 1, fitAt, enough) : fitAt(kEnclosureBits);
  const EnclosedLine& line = p.line;
  const Enclosure& s = p.s;
  const std::optional<Rational>& t0 = p.t0;
  const Shows v = showsOf(p);
  const Enclosure &f0 = v.f0, &k1 = v.k1, &k3 = v.k3, &k4 = v.k4, &xw = v.xw, &mw = v.mw;
  const Wide r1Value = line.slopeValue();
  f.t0 = t0 ? NearestExtended(*t0) : 0;
  f.r1 = r1Value.convert_to<Extended>();
  f.r0 = line.interceptValueAt(0).convert_to<Extended>();
  f.r0At = line.interceptValueAt(p.originValue).convert_to<Extended>();
  f.r2 = line.determination().mid().convert_to<Extended>();
  const Extended dev = line.deviation().mid().convert_to<Extended>();
  f.st = dev * dev;
  f.k = -f.r1 / S;
  f.f0 = f0.mid().convert_to<Extended>();
  f.xw = xw.mid().convert_to<Extended>();
  f.yw = S / 2;
  f.mw = mw.mid().convert_to<Extended>();
  if (f.k == 0 || f.f0 == 0) VerhulstImproper();
  Finite({f.r0At, f.r1, f.r2, f.st, f.f0, f.k, f.xw, f.yw, f.mw, f.x1, f.x2, f.y1, f.y2});
  // The shown numbers with the digits their bounds make certain: k1 … k4
  // hold those values, so the plotter's formula shows the same digits.
  // Where no digit is certain: from values typed as terms, their bounds
  // end the digits.
  const auto none = [&] {
    if (terms) open();
    VerhulstImproper();
  };
  const auto shown5 = [&](const Enclosure& e) {
    const std::optional<Shown> v = CertainShown(e, 5);
    if (!v) {
      none();
      return Extended(0);
    }
    return v->nearest();
  };
  f.k1 = shown5(k1), f.k2 = shown5(f0), f.k3 = shown5(k3), f.k4 = shown5(k4);
  const auto text = [&](const Enclosure& e, int digits, std::u16string (*format)(int, Extended)) {
    const std::optional<std::u16string> t = CertainEnclosureText(e, digits, format);
    if (!t) {
      none();
      return std::u16string();
    }
    return *t;
  };
  f.xwText = text(xw, 5, VerhulstFmm);
  f.ywText = terms ? text(s / Enclosure::Point(2), 5, VerhulstFmm) : Fmm(f.yw);
  f.mwText = text(mw, 5, VerhulstFmm);
  const Enclosure r2 = line.determination();
  f.measures = {text(r2, 8, VerhulstF8), text(RootOf(r2), 8, VerhulstF8), text(line.deviation(), 8, VerhulstF8)};
  f.t0Text = t0 ? FormatGeneral(15, t0->sign() < 0 ? Rational(-*t0) : *t0) : std::u16string();
  const std::u16string t = !t0 ? u"t" : u"(t " + std::u16string(t0->sign() < 0 ? u"+ " : u"\u2013 ") + f.t0Text + u")";
  f.numerator = Fpt(f.k1);
  f.denominator = Fpt(f.k2) + u" + " + Fpt(f.k3) + u" " + ksym::MulDotSign + u" e^(" + Fpt(f.k4) +
                  ksym::MulDotSign + t + u")";
  return f;
}

Extended VerhulstModel(const VerhulstFit& f, Extended t) {
  // 1/ƒ − 1/S = e^(r0 + r1·(t − t0)).
  const Extended S = f.limit;
  const Extended v = S / (1 + S * std::exp(f.r0At + f.r1 * (t - f.t0)));
  return std::isfinite(v) ? v : 0;
}

Extended VerhulstSlope(const VerhulstFit& f, Extended t) {
  const Extended y = VerhulstModel(f, t);
  const Extended v = y * f.k * (f.limit - y);
  return std::isfinite(v) ? v : 0;
}

QString VerhulstClipboardText(const VerhulstFit& f) {
  auto F5 = [](Extended x) { return QString::fromStdU16String(FormatRealVisible(5, x)); };
  const QString x = f.t0Text.empty() ? QStringLiteral("x")
                                     : QStringLiteral("(x") + (f.t0 < 0 ? QStringLiteral("+") : QStringLiteral("-")) +
                                           QString::fromStdU16String(f.t0Text) + QStringLiteral(")");
  return F5(f.k1) + QStringLiteral("/(") + F5(f.k2) + QStringLiteral("+") + F5(f.k3) + QStringLiteral("*exp(") +
         F5(f.k4) + QStringLiteral("*") + x + QStringLiteral(") )");
}

QStringList VerhulstMemoLines(const VerhulstFit& f, const QString& dataFile, const TextMeasurer& font) {
  QStringList out;
  auto add = [&out](const std::u16string& s) { out << QString::fromStdU16String(s); };
  out << LineTextColon(IVerhulst, 3) + dataFile << QString();
  const std::u16string l2 = F(LineTextColon(IVerhulst, 2)), l6 = F(LineTextColon(IVerhulst, 6));
  const std::u16string& wider = font.textWidth(l2) >= font.textWidth(l6) ? l2 : l6;
  add(PadLeftToWidth(font, wider, l2) + Fmm(f.limit));
  add(PadLeftToWidth(font, wider, l6) + Fmm(f.factor));
  out << QString();
  const FractionText3 frac =
      FractionLines(font, std::u16string(ksym::FunctionSign) + u"(t) = ", f.numerator, f.denominator);
  add(frac.numeratorLine);
  add(frac.barLine);
  add(frac.denominatorLine);
  out << QString();
  add(F(GetText(IVerhulst, 4)) + u" W(" + f.xwText + u"/" + f.ywText + u")");
  out << QString();
  add(F(GetText(IVerhulst, 5)) + u"  " + ksym::FunctionSign + u"'(xw) = " + f.mwText);
  out << QString();
  out << QString::number(f.count) + QStringLiteral(" ") + GetText(IRegr, 38) + QStringLiteral(" ");  // never "1E1"
  out << FitMeasureLines(font, f.measures);
  return out;
}

namespace {

// ƒ(t) (or ƒ'(t) = k·ƒ·(S − ƒ) where `slope`) over every t of T, enclosed at
// `bits`: the model with the coefficients the fit produced, each the
// extended real it is (S, the intercept at t0, the slope, t0, k), as
// VerhulstModel and VerhulstSlope take them, at t itself. With
// a = r0 + r1·(t − t0) and E = e^a, ƒ = S/(1 + S·E) and S − ƒ = ƒ·S·E,
// without the cancellation of ƒ near S; where a > 0, with F = e^(−a),
// ƒ = S·F/(F + S) and S − ƒ = S²/(F + S), so that an a beyond the range of
// e^a leaves ƒ about 0 instead of failing. Nothing (and why in `failure`)
// where the model has no value (a pole of a negative S) or the enclosure
// reaches one.
std::optional<WideInterval> VerhulstEnclosure(const VerhulstFit& f, const TypedReal& t, bool slope, long bits,
                                              BoundFailure& failure) {
  using V = std::optional<WideInterval>;
  const V T = t.enclose(bits);
  if (!T) {
    failure = BoundFailure::Unknown;
    return std::nullopt;
  }
  WideTermInput in;
  in.precision = bits;
  WideOperations ops(in);
  const auto of = [](Extended e) -> V { return WideIntervalOf(e, e, 64); };
  const auto exp = [&ops](const V& a) { return a ? ops.function(FormulaFunc::Exp, &*a) : V(); };
  const V S = of(f.limit);
  const V a = ops.sum(of(f.r0At), ops.product(of(f.r1), ops.difference(T, of(f.t0))));
  V y, rest;
  if (a && a->lo.sign() > 0) {
    const V F = exp(ops.negated(*a));
    const V den = ops.sum(F, S);
    y = ops.quotient(ops.product(S, F), den);
    if (slope) rest = ops.quotient(ops.product(S, S), den);
  } else {
    const V E = exp(a);
    y = ops.quotient(S, ops.sum(ops.number(Rational(1)), ops.product(S, E)));
    if (slope) rest = ops.product(y, ops.product(S, E));
  }
  const V v = slope ? ops.product(of(f.k), ops.product(y, rest)) : y;
  if (!v) failure = ops.failure() == BoundFailure::None ? BoundFailure::Range : ops.failure();
  return v;
}

const DigitsFormat VerhulstZerosFormat = static_cast<DigitsFormat>(&FormatRealZeros);

// The text of ƒ(t) or ƒ'(t) at a row's t, with `digits` significant digits
// (zeros appended) or, where `round`, the whole number nearest to it, as
// many bits as make that certain; "---" where the model has no value there.
std::u16string VerhulstCellText(const VerhulstFit& f, const TypedReal& t, bool slope, bool round, int digits) {
  const auto at = [&f, &t, slope](long bits, BoundFailure& failure) {
    return VerhulstEnclosure(f, t, slope, bits, failure);
  };
  try {
    if (!round) return GrowingRealText(at, digits, VerhulstZerosFormat).value_or(u"---");
    // Both ends round to the same whole number (halves to the even one, as
    // the rounding of the extended real did).
    std::optional<Rational> whole;
    const auto enough = [&whole](const WideInterval& v) {
      whole.reset();
      if (!v.finite()) return false;
      WideReal lo(v.precision()), hi(v.precision());
      mpfr_rint(lo.get(), v.lo.get(), MPFR_RNDN);
      mpfr_rint(hi.get(), v.hi.get(), MPFR_RNDN);
      if (!mpfr_equal_p(lo.get(), hi.get())) return false;
      whole = ExactOfWide(lo);
      return true;
    };
    EncloseGrowing(at, enough);
    return whole ? FormatRealZeros(digits, *whole) : u"---";
  } catch (const CalcFailure&) {
    return u"---";  // beyond the range of bounded numbers
  }
}

// The whole part of a row's t, toward 0: of the exact value where it is
// rational (3 − 10^-30 is 2, where its nearest extended real is 3).
Extended WholePartOf(const TypedReal& t) {
  if (const std::optional<Rational> r = t.rational()) {
    const BigInteger q = numerator(*r) / denominator(*r);
    return NearestExtended(Rational(q));
  }
  return std::trunc(t.nearest());
}

}  // namespace

TableRows VerhulstValueTableRows(const VerhulstFit& f, const VerhulstTable& t, const DateText& date,
                                 std::shared_ptr<const TextMeasurer> font, const char* stepKey) {
  // From the step where the range starts at 0 or below. At least one row;
  // a step <= 0 or more rows than the limit are refused. The rows' x exactly.
  const TableNumber& start = t.from.value() > 0 ? t.from : t.step;
  const std::optional<TableGrid> grid = MakeTableGrid(start, t.to, t.step, VerhulstMaxTableRows);
  if (!grid) throw InputRejected(stepKey);
  TableRows out;
  out.count = std::max(1, grid->rows);
  bool dated = false;
  std::chrono::sys_days day1{};
  try {
    day1 = std::chrono::sys_days(ParseDateDMY(t.day1));
    dated = true;
  } catch (const CalcFailure&) {
  }
  const std::u16string fs = ksym::FunctionSign;
  const FractionText3 frac = FractionLines(*font, fs + u"(x) = ", f.numerator, f.denominator);
  out.head << QString::fromStdU16String(frac.numeratorLine) << QString::fromStdU16String(frac.barLine)
           << QString::fromStdU16String(frac.denominatorLine) << QString();
  const std::u16string d6(6, u'\u2014'), gap = u"    ";
  out.head << QString::fromStdU16String(u"  " + PadCenterToWidth(*font, d6, F(GetText(IVerhulst, 9))) + gap +
                                        PadCenterToWidth(*font, d6, u"t") + gap +
                                        PadCenterToWidth(*font, d6, fs + u"(t)") + gap +
                                        PadCenterToWidth(*font, d6, fs + u"'(t)"));
  out.head << QString::fromStdU16String(u"  " + d6 + gap + d6 + gap + d6 + gap + d6);
  out.row = [f, t, date, font, grid = *grid, dated, day1, d6, gap](int i) {
    // The row's x itself (from + i·step, also of bounds typed as π/4), the
    // model there with the digits its bound makes certain.
    const TypedReal exact = grid.xAt(i);
    const Extended x = exact.nearest();
    std::u16string xText = FormatRealSigned(5, x);
    if (!exact.rational()) {
      xText = FormatTypedReal(5, exact);
      if (xText.front() != u'-') xText = u" " + xText;
    }
    std::u16string when;
    if (dated) {
      const Extended offset = WholePartOf(exact) - 1;
      if (std::fabs(offset) < 3e6L)
        when = F(date(std::chrono::year_month_day(day1 + std::chrono::days(static_cast<long>(offset)))));
    }
    const std::u16string y = VerhulstCellText(f, exact, false, t.round, t.digits);
    const std::u16string dy = VerhulstCellText(f, exact, true, t.round, t.digits);
    return QString::fromStdU16String(u"  " + PadCenterToWidth(*font, d6, when) + gap +
                                     PadCenterToWidth(*font, d6, xText) + gap +
                                     PadLeftToWidth(*font, d6, y) + gap + PadLeftToWidth(*font, d6, dy));
  };
  return out;
}

QStringList VerhulstValueTable(const VerhulstFit& f, const VerhulstTable& t, const DateText& date,
                               const TextMeasurer& font, const char* stepKey) {
  // The caller's measurer, which outlives the call.
  return VerhulstValueTableRows(f, t, date, std::shared_ptr<const TextMeasurer>(&font, [](const TextMeasurer*) {}),
                                stepKey)
      .all();
}

QString VerhulstSolutionText() {
  const QString f = QString(FunctionChar()), minus = QString(QChar(0x2212));
  return QStringLiteral("        ") + f + QStringLiteral("(0) ") + MulDot() + QStringLiteral(" S\n") + f +
         QStringLiteral("(t) = ") + QString(14, QChar(0x2014)) + QStringLiteral("\n        ") + f +
         QStringLiteral("(0) + ( S ") + minus + QStringLiteral(" ") + f + QStringLiteral("(0) ) ") + MulDot() +
         QStringLiteral(" e^(") + minus + QStringLiteral("S") + MulDot() + QStringLiteral("k") + MulDot() +
         QStringLiteral("t)");
}

void RegisterVerhulstTexts() {
  static const TextPageRegistration de{IVerhulst, TextLanguage::German, kVerhulstDe};
  static const TextPageRegistration en{IVerhulst, TextLanguage::English, kVerhulstEn};
  static const TextPageRegistration fr{IVerhulst, TextLanguage::French, kVerhulstFr};
}

}  // namespace zw
