#include "topics/plane/Drei2.h"

#include <optional>
#include <tuple>

#include "kernel/BoundedGeometry.h"
#include "kernel/BoundedSpace.h"
#include "kernel/CalcFailure.h"
#include "kernel/ExactGeometry.h"
#include "kernel/Geometry.h"
#include "shell/kit/Symbols.h"
#include "shell/texts/Texts.h"

namespace zw {

namespace {

QString GivenList(const std::array<Extended, TqCount>& v, const std::array<QString, TqCount>& texts) {
  static const char16_t* const names[TqCount] = {u"a = ", u"b = ", u"c = ", u"α = ", u"β = ", u"γ = "};
  QString given = QStringLiteral("   ");
  int sz = 0, wz = 0;
  for (int i = 0; i < TqCount; ++i) {
    if (!(v[std::size_t(i)] > 0)) continue;
    (i < 3 ? sz : wz)++;
    given += QString::fromUtf16(names[i]) + texts[std::size_t(i)];
    const bool more = i < 2 || (i == 2 && sz < 3) || ((i == 3 || i == 4) && sz + wz < 3);
    if (more) given += QStringLiteral(",   ");
  }
  return given;
}

}  // namespace

void SolveDrei2(const std::array<Extended, TqCount>& values, const std::array<QString, TqCount>& texts,
                const TextMeasurer& font, Drei2Result& out, const std::vector<TypedNumber>& typed) {
  out = {};
  const FigureValues v = FigureValuesOf(typed, {values[TqA], values[TqB], values[TqC], values[TqAlpha],
                                                values[TqBeta], values[TqGamma]});
  const Rational sides[3] = {v[TqA], v[TqB], v[TqC]}, angles[3] = {v[TqAlpha], v[TqBeta], v[TqGamma]};
  int sz = 0, wz = 0;
  for (int i = 0; i < 3; ++i) {
    if (values[std::size_t(i)] > 0) ++sz;
    if (values[std::size_t(i + 3)] > 0) ++wz;
  }
  if (sz == 0) {
    if (TypedBoundsDecide(v, typed)) {
      // Of terms, three angles fill a half turn (similar triangles without
      // a size) or not where their enclosures prove it, not where their
      // floats add up to 180° within reading noise.
      const std::optional<int> rest = VerdictFromTyped(v, typed, [](const std::vector<BoundedReal>& b) {
        return ProvenSign(180 - b[TqAlpha] - b[TqBeta] - b[TqGamma]);
      });
      if (!rest) throw CalcFailure(msg::Undecidable);
      throw CalcFailure(*rest == 0 ? msg::NoUniqueSolution : msg::NoSolution);
    }
    throw CalcFailure(AnglesFillHalfTurn(angles[0], angles[1], angles[2], v.typed) ? msg::NoUniqueSolution
                                                                                    : msg::NoSolution);
  }
  if (sz + wz < 3) throw CalcFailure(msg::TooFewData);
  if (sz + wz > 3) throw CalcFailure(msg::TooManyData);
  const bool bounds = TypedBoundsDecide(v, typed);
  // Of terms, the kernel decides that each angle lies below 180° from its
  // enclosure, not from its float: 180 − 10^-25 rounds to 180.
  if (!bounds) {
    for (int i = 3; i < TqCount; ++i)
      if (v[std::size_t(i)] >= 180) throw CalcFailure(msg::NoSolution);
  }

  out.memo << GetMessageText(26) + QStringLiteral(": ") + GivenList(values, texts) << QString();
  const TriangleColumns cols = TriangleBlockColumns(font, true, QStringLiteral(":     "));
  // Decided and computed on the parts as typed: a part typed as a term
  // within its enclosure at the precision in force, not its float, which
  // may be off in digits a long or slender triangle shows and cannot tell
  // sides π + 10^-25, 2π, 3π (a flat triangle) from π, 2π, 3π (none, which
  // no precision proves: the window says so). Numbers typed exactly
  // exactly.
  const auto [first, second, count] = ComputeFromTyped(v, typed, [&](const std::vector<BoundedReal>& b) {
    const BoundedReal sideBounds[3] = {b[TqA], b[TqB], b[TqC]}, angleBounds[3] = {b[TqAlpha], b[TqBeta], b[TqGamma]};
    BoundedTriangle one, two;
    int solutions = 1;
    SolveTriangleFromPartsBounded(sides, angles, v.typed, sideBounds, angleBounds, bounds, {1, 1}, one, two,
                                  solutions);
    return std::tuple{one, two, solutions};
  });
  out.first = TriangleDataOf(first);
  if (count < 2) {
    AppendTriangleBlock(out.memo, font, cols, out.first);
    return;
  }
  out.hasSecond = true;
  out.second = TriangleDataOf(second);
  out.memo << GetText(IDrei2, 2);
  AppendTriangleBlock(out.memo, font, cols, out.first);
  out.memo << QString();
  out.ruleLine = int(out.memo.size());
  out.memo << FractionBar(font, cols.label + cols.value + cols.value + cols.value) << QString() << GetText(IDrei2, 3);
  AppendTriangleBlock(out.memo, font, cols, out.second);
}

}  // namespace zw
