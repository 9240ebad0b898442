#pragma once
// The discussion of a rational function z/n with fraction coefficients: the
// gaps of the domain (removable gaps, poles with and without change of sign),
// the continuous extension, ƒ' and ƒ'' as fractions, zeros, extrema,
// inflection points, the behaviour for |x| → ∞ and the symmetry. Everything
// is decided exactly: rational points by the rational-root test, the other
// real zeros isolated exactly with every shown digit certain; the kind of a
// pole, an extremum or an inflection point follows from the multiplicity of
// the zero (odd: a change of sign), the symmetry is an identity of
// polynomials. Also the value table of ƒ, ƒ', ƒ''.
#include <QString>
#include <QStringList>
#include <array>
#include <limits>
#include <memory>
#include <vector>

#include "common/TextMeasurer.h"
#include "kernel/Poly.h"
#include "kernel/TableGrid.h"
#include "topics/frame/TableRows.h"

namespace zw {

struct RatFktTexts {
  QString function;  // "Funktion"
  QString gaps, removable, poleWithSign, poleWithoutSign, verticalAsymptote;
  QString extension, derivatives, zeros, extrema, inflections, noneFound;
  QString axisSymmetric, pointSymmetric, symmetry;
  QString behaviour, horizontal, oblique, approximation;
  static RatFktTexts current();
};

struct RatFktResult {
  QStringList lines;
  // ƒ as drawn and tabulated: z/n reduced at removable gaps until the
  // denominator holds such a factor only once.
  TPoly z{}, n{};
  // ƒ with every rational common factor cancelled.
  TPoly zr{}, nr{};
  TPoly z1{}, n1{}, z2{}, n2{};  // ƒ' and ƒ''
  std::vector<Extended> poles;    // the poles, ascending
  TPoly asymptote{};
  // Hints of the curves: ƒ(x), ƒ'(x), ƒ''(x), the pole lines, the asymptote's kind.
  std::array<QString, 5> hints;
  // The smallest rectangle holding every listed point (lo > hi on an axis
  // without one): the window frames it (FramePoints).
  Extended xmin = std::numeric_limits<Extended>::infinity(), xmax = -std::numeric_limits<Extended>::infinity();
  Extended ymin = std::numeric_limits<Extended>::infinity(), ymax = -std::numeric_limits<Extended>::infinity();
};

// The denominator's zero polynomial counts as 1. A coefficient beyond
// PolyCoefficientBits throws FractionOverflow (message 44).
RatFktResult DiscussRational(const TPoly& z, const TPoly& n, const RatFktTexts& texts, const TextMeasurer& memo);

// The value table of ƒ, ƒ', ƒ'' of a discussion, " ---" where a denominator
// is 0; rows as PolynomialValueTable.
QStringList RationalValueTable(const RatFktResult& r, const TableNumber& from, const TableNumber& to,
                               const TableNumber& step, int digits, const TextMeasurer& memo, const char* stepKey);
// The same a row at a time (PolynomialValueTableRows).
TableRows RationalValueTableRows(const RatFktResult& r, const TableNumber& from, const TableNumber& to,
                                 const TableNumber& step, int digits, std::shared_ptr<const TextMeasurer> memo,
                                 const char* stepKey);

}  // namespace zw
