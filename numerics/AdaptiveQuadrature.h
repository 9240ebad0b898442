#pragma once
// Adaptive Gauss–Kronrod quadrature: the 21-point Kronrod rule on each piece
// of the interval, its embedded 10-point Gauss rule for the error estimate
// (QUADPACK's estimate: the difference scaled by how the integrand varies on
// the piece, never below the rounding of the piece's values and points), and the pieces
// with the largest errors halved until the caller's verdict on the sums says
// that no integral needs more. Up to four integrals of one interval are
// computed together from the same points (the area, its moments ...).
//
// Where the terms hold step functions (TermSteps), every piece is first
// checked for a jump and split at each one found, so that no piece is
// integrated across a jump. A point where a term has no value becomes the
// end of two pieces (an integral like ∫ ln(x) from 0 then converges without
// that point); a piece with two or more such points means the term has no
// value on a stretch of the interval.
//
// The work comes in bounded steps (a block of points, or some halvings of
// the jump searches), so that a window's long run can drive it.
#include <array>
#include <cstddef>
#include <deque>
#include <functional>
#include <vector>

#include "kernel/Types.h"
#include "numerics/TermSteps.h"

namespace zw {

inline constexpr int QuadratureMaxIntegrals = 4;
inline constexpr int KronrodPoints = 21;

// The functions one quadrature integrates, computed together for a block of points.
class Integrands {
public:
  virtual ~Integrands() = default;
  // How many integrals (1 … QuadratureMaxIntegrals).
  virtual int count() const = 0;
  // Points per call the caller wants at most (the quadrature takes at least
  // one piece's 21).
  virtual std::size_t block() const = 0;
  // values[k·n + j]: integrand k at xs[j]. failed[j]: 0 when every integrand
  // has a value at xs[j], otherwise the number (1, 2, …) of the term that has none.
  virtual void evaluate(const Extended* xs, std::size_t n, Extended* values, int* failed) = 0;
};

// The sums over the pieces: each integral, its estimated error, the part of
// that error that is only the rounding of the values and points (no halving
// reduces it), and the integral of the integrand's absolute value (the size
// that rounding is measured against).
using QuadratureArray = std::array<Extended, QuadratureMaxIntegrals>;
struct QuadratureSums {
  QuadratureArray value{}, error{}, rounding{}, absolute{};
};

// Whether the error of a sum is only the rounding of its values and points,
// which no halving reduces: at most twice that rounding, and the rounding
// itself small against the integral of the integrand's absolute value (near
// a pole the points' rounding grows without bound, and is no reason to stop).
bool OnlyRounding(Extended error, Extended rounding, Extended absolute);

class AdaptiveQuadrature {
public:
  using Needs = std::array<bool, QuadratureMaxIntegrals>;
  // Which integrals still need a smaller error, given the sums so far.
  using Verdict = std::function<Needs(const QuadratureSums&)>;
  // NotSettled: an integral needs a smaller error and no piece can be
  // halved any more; NoValue: a term has no value on a stretch; Overflow: a
  // value or an error beyond the extended range.
  enum class Status { Working, Settled, NotSettled, NoValue, Overflow };

  // Over [lo, hi] (lo <= hi). `f` and `steps` (may be null: no step functions)
  // must outlive the quadrature.
  AdaptiveQuadrature(Integrands& f, const TermSteps* steps, Extended lo, Extended hi, Verdict verdict);

  // One bounded piece of work; the status after it.
  Status step();
  // Steps to the end.
  Status run();
  // After Settled: goes on from the pieces as they are until another
  // verdict (one that asks for more) is met.
  void resume(Verdict verdict);
  Status status() const { return status_; }
  const QuadratureSums& sums() const { return sums_; }
  // With NoValue: the number of the term without value (Integrands::evaluate).
  int failedTerm() const { return failedTerm_; }
  long points() const { return points_; }
  std::size_t pieces() const { return pieces_.size(); }

  // Bounds: a piece is halved at most this often, and no quadrature has
  // more pieces; beyond, an integral that still needs a smaller error does
  // not settle.
  static constexpr int MaxDepth = 400;
  // Halvings between two looks at a chain of pieces: unless its error has
  // at least halved since the last look, it does not settle.
  static constexpr int StallDepth = 32;
  static constexpr std::size_t MaxPieces = 20000;

private:
  // Where halving stalls: the largest error of an ancestor some halvings
  // up, and its depth. Towards a pole the errors of the pieces next to it
  // stay as they are however narrow they get (the integral does not exist);
  // towards an integrable singularity, such as 1/sqrt(x) at 0, they shrink.
  struct Mark {
    Extended error;
    int depth;
  };
  struct Span {
    Extended a, b;
    int depth;
    bool checked;  // searched for jumps (or nothing to search)
    Mark mark;
  };
  struct Piece {
    Extended a, b;
    int depth;
    QuadratureArray value, error, rounding, absolute;
    Mark mark;
  };
  // The jumps being searched in one span, and the places found so far.
  struct Splitting {
    Span span;
    std::vector<Extended> cuts;
    std::deque<JumpSearch> searches;
    std::vector<TermSteps::Values> beyond;  // the step values at the far end of each search's bracket
    std::vector<Extended> far;              // that far end
  };

  void checkSpan(const Span& s);
  void searchSome();
  void evaluateSome();
  // The piece's integrals from the values at its nodes (integrand k at values[k·stride + j]).
  void piece(const Span& s, const Extended* values, std::size_t stride);
  void decide();
  Extended tolerance(Extended a, Extended b) const;
  Status fail(Status s, int term = 0);

  Integrands& f_;
  const TermSteps* steps_;
  Extended lo_, hi_;
  Verdict verdict_;
  int count_;
  std::deque<Span> todo_;
  std::deque<Splitting> splitting_;
  std::vector<Piece> pieces_;
  QuadratureSums sums_;
  Status status_ = Status::Working;
  int failedTerm_ = 0;
  int failureSplits_ = 0;
  int rounds_ = 0;
  long points_ = 0;
  std::vector<Extended> xs_, values_;
  std::vector<int> failed_;
  TermSteps::Values scratch_;
};

// The nodes of the 21-point Kronrod rule on [-1, 1]: 0, then ±x for the ten
// positive abscissas; and its weights, those of the embedded Gauss rule (0
// for the Kronrod-only nodes), in the same order.
struct KronrodRule {
  std::array<Extended, KronrodPoints> node, kronrod, gauss;
};
const KronrodRule& Kronrod21();

}  // namespace zw
