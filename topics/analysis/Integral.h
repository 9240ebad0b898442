#pragma once
// The integral of ƒ1 − ƒ2 over [a; b]: the oriented and the absolute area,
// on request the arc lengths of both curves, the moments about the axes, the
// volumes of the solids the area sweeps turning about the x- and the y-axis
// and the centroid of the area. Every number is computed
// by adaptive Gauss–Kronrod quadrature (numerics/AdaptiveQuadrature.h), split
// at the jumps of step functions, until the digits the memo shows no longer
// depend on the error left: only known digits are shown. An integral that
// does not settle that way (a pole, endless oscillation) is refused with
// message 20 ("Integral nicht definiert").
// Callable without a window; the window runs it as an IntegralRun, since a
// long term, or its symbolic derivative, takes far longer than a window may
// block.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>

#include "common/TextMeasurer.h"
#include "kernel/FormulaContext.h"
#include "kernel/Types.h"
#include "platform/symbolic/Derivative.h"
#include "topics/frame/LongRun.h"

namespace zw {

// The worksheet keys of the two terms and the limits.
inline constexpr char IntegF1Key[] = "f1";
inline constexpr char IntegF2Key[] = "f2";
inline constexpr char IntegAKey[] = "a";
inline constexpr char IntegBKey[] = "b";

// The term as the computation uses it: blank becomes "0".
std::u16string IntegralTerm(const QString& typed);

// A term field's reading on its own: InputRejected on the field `key` for a
// term the evaluator cannot read (in radians, as the sums read it).
void ReadIntegralTerm(const QString& typed, const char* key);

struct IntegralTexts {
  QString interval;  // item 2 with its blank
  QString to;        // item 3 spaced
  QString oriented, absolute, moments, volumes, centroid, arcs;  // items 4 … 9
};

struct IntegralInput {
  std::u16string f1 = u"0", f2 = u"0";  // IntegralTerm
  bool f2Typed = false;                  // the second field is not blank: its line is listed
  QString aText, bText;                  // the limits as typed, trimmed
  Extended a = 0, b = 1;
  bool arcs = false, moments = false, volumes = false;
  FormulaContext context;
};

struct IntegralSums {
  Extended A1 = 0, A2 = 0, Mx = 0, My = 0;
  // The volumes of the solids of revolution, and the same as multiples of π
  // (Vx = VxPi·π). About the x-axis each x adds a disc or a ring, π(R² − r²)
  // dx; about the y-axis each radius adds a shell, 2π·r·h(r) dr, where h(r)
  // is the height the area has at x = r and x = −r together, so a part of
  // the solid that both sides sweep counts once. Never negative, whatever
  // the direction of [a; b].
  Extended Vx = 0, Vy = 0, VxPi = 0, VyPi = 0;
  bool centroid = false;  // the area lies on one side, has a size and a width
  Extended xs = 0, ys = 0;
  Extended L1 = 0, L2 = 0;  // with arcs
};

struct IntegralResult {
  QStringList lines;
  IntegralSums sums;
  // The estimated errors of the sums A1, A2, Mx, My, VxPi, VyPi, L1 and L2
  // (the others stay 0).
  IntegralSums errors;
  long evaluations = 0;  // term values computed (benchmarks)
};

// How the values at the quadrature's points are obtained: a block of points
// per evaluator call, or one call per point (the plain method the benchmark
// compares with). Both give the same values and lines.
enum class IntegrandValues { Block, PointByPoint };

// The whole computation. A term without a value on a stretch of [a; b] is
// refused on its field with message 22 (a single point without value is
// passed, as an improper integral); so is one whose derivative the library
// cannot give (arc lengths). An integral that does not settle is refused on
// the term's field with message 20, one too long to differentiate, or whose
// values leave the extended range, with message 44.
IntegralResult ComputeIntegral(const IntegralInput& in, const IntegralTexts& texts, const TextMeasurer& memo,
                               IntegrandValues values = IntegrandValues::Block);

// The integrand of an arc length from the symbolic derivative ƒ':
// sqrt(1+(ƒ')^2); refused on `key` with message 22 when the library gave no
// derivative, with message 44 when the term is too long to differentiate or
// the integrand would be too long to evaluate.
std::u16string ArcLengthIntegrand(const DerivativeAnswer& derivative, const char* key);

// ComputeIntegral as a Stepper: the derivatives for the arc lengths are
// computed on a worker thread while the steps wait for them, then each step
// sums a bounded block of midpoints. `done` gets the result once the sums are
// complete; a stopped or refused run gives nothing, so the memo keeps its
// last lines.
class IntegralRun : public Stepper {
public:
  using Done = std::function<void(const IntegralResult&)>;
  IntegralRun(IntegralInput in, IntegralTexts texts, std::shared_ptr<const TextMeasurer> memo, Done done);
  ~IntegralRun() override;
  bool step() override;
  void finish(End end, int message) override;

  class Job;       // the sums as they grow (Integral.cpp)
  struct Pending;  // the derivatives being computed

private:
  std::shared_ptr<const TextMeasurer> memo_;
  IntegralTexts texts_;
  std::unique_ptr<Job> job_;
  std::shared_ptr<Pending> pending_;
  Done done_;
};

}  // namespace zw
