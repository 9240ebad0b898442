#pragma once
// The discussion of a polynomial function with fraction coefficients:
// derivatives, antiderivative, a definite integral, zeros, extrema,
// inflection points and symmetry. Everything is decided exactly: points with
// a rational x are found by the rational-root test, the other real zeros are
// isolated exactly and every digit shown of them, and of the values there,
// is certain; whether a point is an extremum or an inflection point, and of
// which kind, follows from the signs of the derivatives there, and the
// symmetry is an identity of polynomials. Also the value table of ƒ, ƒ', ƒ''.
#include <QString>
#include <QStringList>
#include <array>
#include <limits>
#include <memory>
#include <optional>

#include "common/TextMeasurer.h"
#include "kernel/Poly.h"
#include "kernel/TableGrid.h"
#include "kernel/PolyRealRoots.h"
#include "topics/frame/TableRows.h"

namespace zw {

inline constexpr char PolFktFromKey[] = "xvon";
inline constexpr char PolFktToKey[] = "xbis";

struct PolFktTexts {
  QString function;                          // "Funktion"
  QString integral, derivatives, antiderivative, zeros, extrema, inflections;
  QString noneFound, axisSymmetric, pointSymmetric, symmetry;
  static PolFktTexts current();
};

struct PolFktInput {
  TPoly f{};
  // The integral bounds c and d; the section is left out when c = d. With
  // the exact values of both, the integral is exact; a bound typed as a
  // term that is no rational (π, √2) gives its value (`cTyped`, `dTyped`),
  // at which the integral is enclosed.
  Extended c = 0, d = 0;
  std::optional<Rational> cExact, dExact;
  std::optional<TypedReal> cTyped, dTyped;
};

struct PolFktResult {
  QStringList lines;
  TPoly f{}, d1{}, d2{}, d3{}, antiderivative{};
  // Texts of ƒ, ƒ', ƒ'', ƒ''' ("0" for the zero polynomial).
  std::array<QString, 4> texts;
  // The smallest rectangle holding every listed point (lo > hi on an axis
  // without one): the window frames it (FramePoints).
  Extended xmin = std::numeric_limits<Extended>::infinity(), xmax = -std::numeric_limits<Extended>::infinity();
  Extended ymin = std::numeric_limits<Extended>::infinity(), ymax = -std::numeric_limits<Extended>::infinity();
};

// ----- the point lines shared with the rational discussion

// "name( 1/2 |y )" for a rational x, "name(x |y )" for a numeric one; x and
// y are the number texts with their sign blank (NumberLayout::RealSigned).
QString ExactPointText(const QString& name, const Rational& x, const QString& y);
QString NumericPointText(const QString& name, const QString& x, const QString& y);
// "  " + the point text padded to the width of 24 letters "w".
QString PaddedPoint(const TextMeasurer& memo, const QString& point);
// "m = " + m (a number text with its sign blank).
QString SlopeText(const QString& m);
// The order of the first derivative p^(j), j ≥ `from`, that is not 0 at x
// (x a zero of the ones before), and the sign there; 0 when every derivative
// vanishes (p is 0).
struct FirstNonZero {
  int order = 0;
  int sign = 0;
};
FirstNonZero FirstNonZeroDerivative(const TPoly& p, int from, RealZero& x);

// F with F(0) = 0.
TPoly Antiderivative(const TPoly& p);

PolFktResult DiscussPolynomial(const PolFktInput& in, const PolFktTexts& texts, const TextMeasurer& memo);

// The value table of ƒ, ƒ' and ƒ'' from `from` while x <= to (at least one
// row), x = from + i·step; a step that cannot give a table refuses `stepKey`
// (ValueTableRows).
QStringList PolynomialValueTable(const TPoly& f, const TableNumber& from, const TableNumber& to,
                                 const TableNumber& step, int digits, const TextMeasurer& memo, const char* stepKey);
// The same a row at a time, for a table written on the stepper; the rows
// keep the measurer.
TableRows PolynomialValueTableRows(const TPoly& f, const TableNumber& from, const TableNumber& to,
                                   const TableNumber& step, int digits, std::shared_ptr<const TextMeasurer> memo,
                                   const char* stepKey);

}  // namespace zw
