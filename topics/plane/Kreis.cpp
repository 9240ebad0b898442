#include "topics/plane/Kreis.h"

#include <algorithm>
#include <cmath>

#include "kernel/BasicMath.h"
#include "kernel/CalcFailure.h"
#include "kernel/Format.h"
#include "kernel/FormatGeometry.h"
#include "kernel/TextPadding.h"
#include "shell/texts/Texts.h"
#include "topics/plane/PlaneKit.h"

namespace zw {

namespace {

using B = BoundedReal;
constexpr int kKreisNoSolution = 5;
constexpr int kKreisNotSolved = 32;

// Whether an enclosure lies certainly below 0 (an exact value below 0).
bool KreisCertainlyNegative(const B& v) { return v.exact() ? *v.exact() < 0 : v.interval().hi.sign() < 0; }

// The root of a value whose sign decides whether the circle exists.
B CircleSqrt(const B& v) {
  if (KreisCertainlyNegative(v)) throw CalcFailure(kKreisNoSolution);
  return Sqrt(v);
}

// The least of a and an exact c: [min(lo, c), min(hi, c)].
B CircleAtMost(const B& a, const Rational& c) {
  if (a.exact()) return *a.exact() > c ? B(c) : a;
  const WideInterval& v = a.interval();
  const WideInterval cv = WideIntervalOf(c, BoundedPrecision());
  if (mpfr_lessequal_p(v.hi.get(), cv.lo.get())) return a;
  WideInterval r(BoundedPrecision());
  mpfr_min(r.lo.get(), v.lo.get(), cv.lo.get(), MPFR_RNDD);
  mpfr_min(r.hi.get(), v.hi.get(), cv.hi.get(), MPFR_RNDU);
  return B(std::move(r));
}

// x − sin x of an angle in radians: increasing, so its enclosure is its
// values at the two ends, each computed with the bits that the cancellation
// of a small angle takes (x³/6 of x loses twice x's exponent).
B CircleXMinusSin(const B& x) {
  if (x.exact() && *x.exact() == 0) return B(0);
  const WideInterval& v = x.interval();
  const long p = BoundedPrecision();
  WideInterval r(p);
  const auto at = [p](mpfr_ptr out, mpfr_srcptr t, bool up) {
    if (mpfr_zero_p(t)) {
      mpfr_set_zero(out, 1);
      return;
    }
    const long lost = std::max<long>(0, -static_cast<long>(mpfr_get_exp(t)));
    WideReal s(p + 2 * lost + 16);
    mpfr_sin(s.get(), t, up ? MPFR_RNDD : MPFR_RNDU);
    mpfr_sub(out, t, s.get(), up ? MPFR_RNDU : MPFR_RNDD);
  };
  at(r.lo.get(), v.lo.get(), false);
  at(r.hi.get(), v.hi.get(), true);
  return B(std::move(r));
}

bool IsCirclePair(int mask) {
  int n = 0;
  for (int bit = 1; bit <= KH; bit <<= 1)
    if (mask & bit) ++n;
  return n == 2 && mask < 128;
}

// sin² of an angle in radians.
B CircleSin2(const B& t) {
  const B s = SinTurn(t, 0);
  return s * s;
}

B CirclePi() { return FullTurn(0) / 2; }

// The central angle, held in degrees where it was typed (its sines exact at
// the multiples of 30°), else in radians.
struct CircleAngle {
  B value;
  unsigned long perTurn;  // 360 or 0
  B radians() const { return perTurn == 0 ? value : value * FullTurn(0) / 360; }
  B degrees() const { return perTurn == 0 ? value * 360 / FullTurn(0) : value; }
  // sin and cos of the angle divided by k.
  B sinOf(int k) const { return SinTurn(value / k, perTurn); }
  B cosOf(int k) const { return CosTurn(value / k, perTurn); }
};

BoundedCircleParts SolveCircleAtPrecision(int mask, BoundedCircleParts p) {
  if (mask == KR) {
    p.area = CirclePi() * p.r * p.r;
    p.circumference = FullTurn(0) * p.r;
    return p;
  }
  // With r, b, s or A1 an angle above a full turn means a full turn.
  if ((mask & KAlpha) && !(mask & (KD | KH))) p.alpha = CircleAtMost(p.alpha, 360);
  bool haveS = mask & KS, haveD = mask & KD, haveH = mask & KH;
  CircleAngle x{p.alpha, 360};
  const auto radians = [&x](const B& v) { x = CircleAngle{v, 0}; };
  switch (mask) {
    case KR | KAlpha: break;
    case KR | KB: radians(p.b / p.r); break;
    case KAlpha | KB: p.r = p.b / x.radians(); break;
    case KR | KS: radians(Atan2(p.s / 2, CircleSqrt((p.r - p.s / 2) * (p.r + p.s / 2)), 0) * 2); break;
    case KAlpha | KS: p.r = p.s / (x.sinOf(2) * 2); break;
    case KB | KS: radians(SolveSinOverT(p.s / p.b) * 2); p.r = p.b / x.value; break;
    case KR | KA1: radians(p.A1 * 2 / (p.r * p.r)); break;
    case KAlpha | KA1: p.r = CircleSqrt(p.A1 * 2 / x.radians()); break;
    case KB | KA1: radians(p.b * p.b / (p.A1 * 2)); p.r = p.A1 * 2 / p.b; break;
    case KS | KA1:
      radians(SolveSin2OverT(p.s * p.s / (p.A1 * 4)) * 2);
      p.r = p.s / (x.sinOf(2) * 2);
      break;
    case KR | KD:
      // 2·atan(√(r² − d²) / d): its digits hold for a tiny arc and for one
      // of nearly half the circle.
      radians(Atan2(CircleSqrt((p.r - p.d) * (p.r + p.d)), p.d, 0) * 2);
      break;
    case KAlpha | KD:
      p.s = p.d * 2 * x.sinOf(2) / x.cosOf(2), haveS = true;
      p.r = p.d / x.cosOf(2);
      break;
    case KB | KD: radians(SolveCosOverT(p.d * 2 / p.b) * 2); p.r = p.b / x.value; break;
    case KS | KD: p.r = CircleSqrt(p.d * p.d + p.s * p.s / 4); radians(Atan2(p.s / 2, p.d, 0) * 2); break;
    case KA1 | KD: radians(SolveCos2OverT(p.d * p.d / p.A1) * 2); p.r = CircleSqrt(p.A1 * 2 / x.value); break;
    case KR | KH:
      // Any height up to the diameter: h = 2r·sin²(x/4), beyond r the arc over 180°.
      if (KreisCertainlyNegative(p.r * 2 - p.h)) throw CalcFailure(kKreisNoSolution);
      radians(Atan2(CircleSqrt(p.h), CircleSqrt(p.r * 2 - p.h), 0) * 4);
      p.d = Abs(p.r - p.h), haveD = true;
      break;
    case KAlpha | KH:
      p.s = p.h * 2 * x.cosOf(4) / x.sinOf(4), haveS = true;
      p.r = p.s / (x.sinOf(2) * 2);
      break;
    case KB | KH: radians(ArcHeightAngle(p.b, p.h)); p.r = p.b / x.value; p.d = Abs(p.r - p.h), haveD = true; break;
    case KS | KH:
      radians(Atan2(p.h * 2, p.s, 0) * 4);
      p.r = p.s / (x.sinOf(2) * 2);
      break;
    case KA1 | KH: radians(SolveVers2OverT(p.h * p.h / p.A1) * 2); p.r = CircleSqrt(p.A1 * 2 / x.value); break;
    case KD | KH:
      p.r = p.d + p.h;
      radians(Atan2(CircleSqrt(p.h * (p.d * 2 + p.h)), p.d, 0) * 2);
      break;
    default: throw CalcFailure(kKreisNotSolved);
  }
  p.x = x.radians();
  if (!(mask & KAlpha)) p.alpha = x.degrees();
  if (!(mask & KB)) p.b = p.r * p.x;
  if (!haveS) p.s = p.r * 2 * x.sinOf(2);
  if (!(mask & KA1)) p.A1 = p.r * p.r / 2 * p.x;
  p.A2 = p.r * p.r / 2 * CircleXMinusSin(p.x);
  // The chord's distance from the centre, and the height of the segment
  // under the given arc: h = r − r·cos(x/2) = 2r·sin²(x/4), beyond r for an
  // arc over 180°.
  if (!haveD) p.d = p.r * Abs(x.cosOf(2));
  if (!haveH) {
    const B s4 = x.sinOf(4);
    p.h = p.r * 2 * s4 * s4;
  }
  p.area = CirclePi() * p.r * p.r;
  p.circumference = FullTurn(0) * p.r;
  // Whatever the formulas gave: no negative or infinite lengths and areas.
  for (const B* v : {&p.r, &p.alpha, &p.b, &p.s, &p.A1, &p.A2, &p.d, &p.h, &p.x})
    if (!v->finite() || KreisCertainlyNegative(*v)) throw CalcFailure(kKreisNoSolution);
  if (p.r.sign() <= 0) throw CalcFailure(kKreisNoSolution);
  return p;
}

}  // namespace

BoundedReal SolveSinOverT(const BoundedReal& v) {
  return MonotoneRoot([](const B& t) { return SinTurn(t, 0) / t; }, v, Rational(0), CirclePi());
}
BoundedReal SolveCosOverT(const BoundedReal& v) {
  return MonotoneRoot([](const B& t) { return CosTurn(t, 0) / t; }, v, Rational(0), CirclePi() / 2);
}
BoundedReal SolveSin2OverT(const BoundedReal& v) {
  // Up to the maximum, where tan t = 2t (a rational just below it).
  return MonotoneRoot([](const B& t) { return CircleSin2(t) / t; }, v, Rational(0),
                      B(Rational(BigInteger("1165561185207211306"), BigInteger("1000000000000000000"))));
}
BoundedReal SolveCos2OverT(const BoundedReal& v) {
  return MonotoneRoot(
      [](const B& t) {
        const B c = CosTurn(t, 0);
        return c * c / t;
      },
      v, Rational(0), CirclePi() / 2);
}
BoundedReal SolveVers2OverT(const BoundedReal& v) {
  // (1 − cos t)² = 4·sin⁴(t/2), without the cancellation of small t; up to
  // the maximum, where tan(t/2) = 2t.
  return MonotoneRoot(
      [](const B& t) {
        const B s = CircleSin2(t / 2);
        return s * s * 4 / t;
      },
      v, Rational(0), B(Rational(BigInteger("2786498150651177032"), BigInteger("1000000000000000000"))));
}

BoundedReal ArcHeightAngle(const BoundedReal& b, const BoundedReal& h) {
  const B q = b / h;
  // x / (1 − cos(x/2)) = x / (2·sin²(x/4)) falls from +∞ near 0 to π at π
  // (arcs up to 180°, h ≤ r), on to its least value 2,7601… at x = 4,6622…
  // and back to π at 2π (arcs over 180°, h > r). Of q > π the one root lies
  // below π; of q between the least value and π the larger of the two arcs
  // over 180° is taken.
  const auto g = [](const B& x) { return x / (CircleSin2(x / 4) * 2); };
  if ((q - CirclePi()).sign() > 0) return MonotoneRoot(g, q, Rational(0), CirclePi());
  // From a rational just above the least value's place.
  return MonotoneRoot(g, q, Rational(BigInteger("4662244740828845228"), BigInteger("1000000000000000000")), FullTurn(0));
}

BoundedCircleParts SolveCirclePartsBounded(int mask, const BoundedCircleParts& given) {
  if (mask != KR && !IsCirclePair(mask)) throw CalcFailure(kKreisNotSolved);
  try {
    return ComputeBounded([&] { return SolveCircleAtPrecision(mask, given); });
  } catch (const CalcFailure& e) {
    // A division by 0, the root of a negative number, an angle whose sign
    // no precision decides: the circle does not exist.
    if (e.message() == kKreisNotSolved) throw;
    throw CalcFailure(kKreisNoSolution);
  }
}

CircleParts NearestOf(const BoundedCircleParts& p) {
  CircleParts q;
  q.r = p.r.nearest(), q.alpha = p.alpha.nearest(), q.b = p.b.nearest(), q.s = p.s.nearest();
  q.A1 = p.A1.nearest(), q.d = p.d.nearest(), q.h = p.h.nearest(), q.x = p.x.nearest(), q.A2 = p.A2.nearest();
  return q;
}

CircleParts SolveCircleParts(int mask, CircleParts p) {
  BoundedCircleParts g;
  g.r = ExactOf(p.r), g.alpha = ExactOf(p.alpha), g.b = ExactOf(p.b), g.s = ExactOf(p.s);
  g.A1 = ExactOf(p.A1), g.d = ExactOf(p.d), g.h = ExactOf(p.h);
  if (mask == KR) {
    p.A2 = 0;
    return p;
  }
  return NearestOf(SolveCirclePartsBounded(mask, g));
}

QStringList KreisMemoLines(int mask, const CircleParts& p, const TextMeasurer& font,
                           const std::vector<TypedNumber>& typed) {
  BoundedCircleParts b;
  b.r = ExactOf(p.r), b.alpha = ExactOf(p.alpha), b.b = ExactOf(p.b), b.s = ExactOf(p.s), b.A1 = ExactOf(p.A1);
  b.d = ExactOf(p.d), b.h = ExactOf(p.h), b.x = ExactOf(p.x), b.A2 = ExactOf(p.A2);
  ComputeBounded([&] {
    b.area = FullTurn(0) / 2 * b.r * b.r;
    b.circumference = FullTurn(0) * b.r;
  });
  return KreisMemoLines(mask, b, font, typed);
}

QStringList KreisMemoLines(int mask, const BoundedCircleParts& p, const TextMeasurer& font,
                           const std::vector<TypedNumber>& typed) {
  auto label = [](int k) {
    QString t = GetText(IKreis, k + 1);
    if (k == 2) t += QStringLiteral(" α");
    return t;
  };
  // All labels end at one column: as wide as the widest one and two blanks.
  int widest = 0;
  for (int item = 2; item <= 11; ++item) widest = std::max(widest, font.textWidth(GetText(IKreis, item).toStdU16String()));
  const std::u16string place = BlanksCoveringWidth(font, widest) + u" ";
  // A given quantity shows as typed; a computed one with at most eight
  // digits, those its bound proves.
  auto line = [&](int k, const BoundedReal& v, bool given = false) {
    QString s = Q(PadLeftToWidth(font, place, label(k).toStdU16String())) + QStringLiteral(" = ") +
                Q(!given                ? FormatReal(8, v)
                  : typed.size() == 11 ? FormatRealEcho(8, typed[std::size_t(k)])
                                       : FormatRealEcho(8, GivenValue(v.nearest())));
    if (k == 2) s += QStringLiteral("°");
    return s;
  };
  auto value = [&p](int k) -> const BoundedReal& {
    switch (k) {
      case 1: return p.r;
      case 2: return p.alpha;
      case 3: return p.b;
      case 4: return p.s;
      case 5: return p.A1;
      case 6: return p.A2;
      case 7: return p.area;
      case 8: return p.circumference;
      case 9: return p.d;
      default: return p.h;
    }
  };
  // The quantity number of each bit, and the order the given ones are listed in.
  struct Given { int bit, k; };
  static constexpr Given kOrder[] = {{KR, 1}, {KAlpha, 2}, {KB, 3}, {KS, 4}, {KD, 9}, {KH, 10}, {KA1, 5}};
  QStringList lines;
  AppendHeading(lines, font, GetMessageText(26));
  if (mask == (KAlpha | KB)) {
    lines << line(3, p.b, true) << line(2, p.alpha, true);
  } else if (mask == (KA1 | KH)) {
    lines << line(5, p.A1, true) << line(10, p.h, true);
  } else {
    for (const Given& g : kOrder)
      if (mask & g.bit) lines << line(g.k, value(g.k), true);
  }
  lines << QString();
  AppendHeading(lines, font, GetMessageText(27));
  if (mask > 1) {
    for (const Given& g : {Given{KR, 1}, Given{KAlpha, 2}, Given{KB, 3}, Given{KS, 4}, Given{KA1, 5}, Given{KD, 9},
                           Given{KH, 10}})
      if (!(mask & g.bit)) lines << line(g.k, value(g.k));
    lines << line(6, p.A2) << QString();
  }
  lines << line(7, value(7)) << line(8, value(8));
  return lines;
}

void KreisRange(const CircleParts& p, Extended& xLo, Extended& yLo, Extended& xHi, Extended& yHi) {
  const Extended r = p.r, a = DegToRad(p.alpha);
  if (p.alpha <= 90) {
    xLo = 1 - 0.1L * r, xHi = 1 + 1.1L * r, yLo = 1 - 0.1L * r, yHi = 1 + 1.1L * r * std::sin(a);
  } else if (p.alpha <= 180) {
    xLo = 1 - 1.1L * r * std::fabs(std::cos(a)), xHi = 1 + 1.1L * r, yLo = 1 - 0.1L * r, yHi = 1 + 1.1L * r;
  } else if (p.alpha < 270) {
    xLo = 1 - 1.1L * r, xHi = 1 + 1.1L * r, yLo = 1 - 1.1L * r * std::fabs(std::sin(a)), yHi = 1 + 1.1L * r;
  } else {
    xLo = yLo = 1 - 1.1L * r;
    xHi = yHi = 1 + 1.1L * r;
  }
}

}  // namespace zw
