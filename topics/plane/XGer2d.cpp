#include "topics/plane/XGer2d.h"

#include <cmath>
#include <tuple>
#include <utility>

#include "kernel/CalcFailure.h"
#include "kernel/ExactGeometry.h"
#include "kernel/Format.h"
#include "kernel/FormatGeometry.h"
#include "kernel/Geometry.h"
#include "kernel/TextSigns.h"
#include "shell/texts/Texts.h"
#include "topics/plane/PlaneKit.h"

namespace zw {

namespace {

// Of lines typed as terms: 1 where their enclosures prove that they meet,
// 0 parallel, -1 identical; nothing where the enclosures do not decide it
// (or the numbers were not terms with enclosures).
std::optional<int> TermLinesMeet(const FigureValues& v, const std::vector<TypedNumber>& typed) {
  if (!TypedBoundsDecide(v, typed)) return std::nullopt;
  try {
    return ComputeBounded([&]() -> std::optional<int> {
      std::vector<BoundedReal> b;
      for (const TypedNumber& t : typed) b.push_back(BoundedReal::Of(t));
      const BoundedReal det = b[0] * b[4] - b[3] * b[1];
      const auto zero = [](const BoundedReal& x) { return x.exact() && *x.exact() == 0; };
      // sign(): BoundedUndecided where an enclosure holds 0.
      if (!zero(det) && det.sign() != 0) return 1;
      // Parallel: identical where h's constant is g's times the ratio of
      // their normals, which both offsets state.
      const BoundedReal off1 = b[0] * b[5] - b[3] * b[2], off2 = b[1] * b[5] - b[4] * b[2];
      if (zero(off1) && zero(off2)) return -1;
      return (zero(off1) ? off2 : off1).sign() != 0 ? 0 : -1;
    });
  } catch (const BoundedUndecided&) {
    return std::nullopt;
  }
}

}  // namespace

TwoLinesResult IntersectTwoLines(const TwoLines& in) {
  if (in.a2 == 0 && in.b2 == 0) throw CalcFailure(11);
  if (in.a1 == 0 && in.b1 == 0) throw CalcFailure(10);
  TwoLinesResult res;
  const FigureValues v = FigureValuesOf(in.typed, {in.a1, in.b1, in.c1, in.a2, in.b2, in.c2});
  const QLine2 g{v[0], v[1], v[2]}, h{v[3], v[4], v[5]};
  // The distances from the origin: c² / (a² + b²) exactly.
  const Rational qg = g.c * g.c / (g.a * g.a + g.b * g.b), qh = h.c * h.c / (h.a * h.a + h.b * h.b);
  res.qOg = NearestExtended(qg);
  res.qOh = NearestExtended(qh);
  res.dOg = std::sqrt(res.qOg);
  res.dOh = std::sqrt(res.qOh);
  // Each to the place its line's constant was typed to (over the normal's
  // length: where the line lies).
  FigureScale og(8), oh(8);
  og.resolve(TypedPlace(v, 2, std::hypot(in.a1, in.b1)));
  oh.resolve(TypedPlace(v, 5, std::hypot(in.a2, in.b2)));
  res.dOgText = Q(FormatLength(og, qg));
  res.dOhText = Q(FormatLength(oh, qh));
  IntersectTwoLines2(g, h, v.typed, res.s, res.status, res.angle, res.dgh);
  // Of terms, whether the lines meet, are parallel or identical is what
  // their enclosures prove, not what their floats show within reading noise.
  using Bounds = std::vector<BoundedReal>;
  if (const std::optional<int> proven = TermLinesMeet(v, in.typed)) {
    if (*proven != res.status) {
      res.status = *proven;
      if (res.status != 1) res.s = {0, 0}, res.angle = 0;
      if (res.status == 1) {
        const Rational det = g.a * h.b - h.a * g.b;
        res.s = {NearestExtended((g.c * h.b - g.b * h.c) / det), NearestExtended((g.a * h.c - g.c * h.a) / det)};
      }
    }
  } else if (TypedBoundsDecide(v, in.typed)) {
    res.undecided = true;
    res.status = 0;
    res.s = {0, 0};
  }
  // The distance of parallels: the offset of h's foot from g, squared over
  // g's normal, exactly; the angle from the directions' exact cross and dot
  // products.
  const Rational l1 = g.a * g.a + g.b * g.b, l2 = h.a * h.a + h.b * h.b;
  if (l1 > 0 && l2 > 0) {
    const Rational off = (g.a * h.a + g.b * h.b) * h.c / l2 - g.c;
    res.dghSquare = off * off / l1;
  }
  // What the memo prints comes from the numbers as typed: exactly where
  // they were, else from each term's enclosure (its float is off in digits
  // a far point or a steep angle shows).
  if (res.status == 1) {
    // The point is rational for exact numbers: printed from its exact value,
    // not from its extended real (whose rounding can cross a tie of the last
    // digit shown).
    std::tie(res.p, res.angleShown) = ComputeFromTyped(v, in.typed, [](const Bounds& b) {
      const BoundedReal det = b[0] * b[4] - b[3] * b[1], dot = b[0] * b[3] + b[1] * b[4];
      return std::pair{BoundedPoint2{(b[2] * b[4] - b[1] * b[5]) / det, (b[0] * b[5] - b[2] * b[3]) / det},
                       Atan2(Abs(det), Abs(dot), 360)};
    });
  }
  if (v.typed == Exactness::Rounded && !in.typed.empty()) {
    const auto [dOg, dOh] = ComputeFromTyped(v, in.typed, [](const Bounds& b) {
      const auto fromOrigin = [&](std::size_t i) { return Abs(b[i + 2]) / Hypot(b[i], b[i + 1]); };
      return std::pair{fromOrigin(0), fromOrigin(3)};
    });
    res.dOgText = Q(FormatReal(og, dOg));
    res.dOhText = Q(FormatReal(oh, dOh));
    if (res.status == 0 && !res.undecided)
      res.dghShown = ComputeFromTyped(v, in.typed, [](const Bounds& b) {
        const BoundedReal l2 = b[3] * b[3] + b[4] * b[4];
        return Abs((b[0] * b[3] + b[1] * b[4]) * b[5] / l2 - b[2]) / Hypot(b[0], b[1]);
      });
  }
  // The point resolves the places the lines' constants were typed to (over
  // their normals: where each line lies).
  res.scale.reach(res.s);
  res.scale.resolve(TypedPlace(v, 2, std::hypot(in.a1, in.b1))).resolve(TypedPlace(v, 5, std::hypot(in.a2, in.b2)));
  return res;
}

QStringList XGer2dMemoLines(const TwoLines& in, const TwoLinesResult& res) {
  QStringList lines;
  // The given lines as typed.
  const GivenValues t = GivenValuesOf(in.typed, {in.a1, in.b1, in.c1, in.a2, in.b2, in.c2});
  lines << QStringLiteral("g : ") + Q(FormatLineEquationEcho(t[0], t[1], t[2]));
  lines << QStringLiteral("h : ") + Q(FormatLineEquationEcho(t[3], t[4], t[5]));
  lines << QString();
  if (res.undecided) {
    // Meeting or parallel: beyond what the terms' enclosures prove.
    lines << GetMessageText(msg::Undecidable);
  } else if (res.status == 0) {
    lines << GetText(IXGer2d, 7);
    lines << QStringLiteral("  d(g,h) = ") +
                 Q(res.dghShown ? FormatReal(FigureScale(8), *res.dghShown) : FormatRootOf(FigureScale(8), res.dghSquare));
  } else if (res.status < 0) {
    lines << GetText(IXGer2d, 8);
  } else {
    // An exact point in the layout of exact points (a coordinate below the
    // figure's resolution reads 0).
    const BoundedPoint2& S = res.p;
    const std::u16string point = S.x.exact() && S.y.exact()
                                     ? FormatBoundedPoint2(res.scale, u"S", BoundedVec2{{*S.x.exact(), *S.y.exact()}, 0})
                                     : FormatBoundedPoint2(res.scale, u"S", S);
    lines << GetText(IXGer2d, 2) + QStringLiteral("  ") + Q(point);
    lines << QString();
    lines << GetText(IXGer2d, 3) + QStringLiteral("  ") + QString::fromStdU16String(ksym::AlphaSign) + QStringLiteral(" = ") +
                 Q(FormatReal(8, res.angleShown)) + QStringLiteral("°");
  }
  lines << QString();
  lines << GetText(IXGer2d, 4);
  lines << QStringLiteral("  d(O,g) = ") + res.dOgText;
  lines << QStringLiteral("  d(O,h) = ") + res.dOhText;
  return lines;
}

}  // namespace zw
