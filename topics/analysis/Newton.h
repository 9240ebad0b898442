#pragma once
// Newton's iteration for a zero of a term, callable without a window: every
// iterate with the function value and slope it was computed from, at most 30
// steps, the derivative from the symbolic derivative. The window runs it as
// a NewtonRun: the symbolic library may take some 300 ms over the longest
// term a field takes, so the derivative is computed beside the window.
//
// Every number of the table comes from an enclosure at the point itself:
// the start value as typed (π/4, not the float next to it), then each
// iterate, a binary float. The next iterate is the extended real nearest to
// x − f(x)/f'(x) at the iterate; f and f' show the digits their bounds make
// certain ("---" where not one is, 0 only where the value is 0 beyond every
// number shown). The start value is a zero only where f is proven to round
// to 0 at ten decimals there; "divergent" only where f or f' is proven to
// have no value at the iterate (a pole, a domain's edge), f' is 0 there, or
// the next iterate lies beyond the extended reals.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "kernel/TableGrid.h"
#include "kernel/TypedReal.h"
#include "kernel/Types.h"
#include "topics/frame/LongRun.h"

namespace zw {

class TextMeasurer;

inline constexpr int NewtonMaxSteps = 30;

// The worksheet keys of the term and the start value.
inline constexpr const char* NewtonTermKey = "fkt";
inline constexpr const char* NewtonStartKey = "x0";

struct NewtonResult {
  QStringList lines;
  Extended last = 0;  // the last iterate
  // Row by row, the point whose f and f' the row shows (the one its x was
  // computed from): the start value as typed, then each iterate.
  std::vector<TypedReal> valuesAt;
};

// The term with "," read as "." (the decimal comma of typed terms).
QString NewtonTermText(const QString& typed);

// The term field's reading on its own: InputRejected on it (message 2) for
// a term the evaluator cannot read, at any x alike.
void ReadNewtonTerm(const QString& typed);

// Throws InputRejected: message 43 on the term when the evaluator cannot
// read it, message 22 on the start value when the term has no value at x0,
// message 44 ("overflow") on the term when it is too long to differentiate
// or its iteration term would be too long to evaluate (MaxBuiltTermLength).
// Terms are evaluated in radians. A derivative the library cannot give ends
// the table with the divergent line, as an unusable derivative does.
NewtonResult NewtonIteration(const QString& term, const TableNumber& x0, const TextMeasurer& memo,
                             const QString& divergentText);

// NewtonIteration as a Stepper: the refusals are thrown when the run is made;
// the derivative is computed on a worker thread while the steps take the
// start value and then wait for it (the window stays responsive and ESC
// stops the run at once); each step is one enclosure at one precision, so
// that none takes long however long the term. `done` gets the result once the table is complete; a
// stopped run gives nothing.
class NewtonRun : public Stepper {
public:
  using Done = std::function<void(const NewtonResult&)>;
  NewtonRun(const QString& term, const TableNumber& x0, std::shared_ptr<const TextMeasurer> memo,
            const QString& divergentText, Done done);
  ~NewtonRun() override;
  bool step() override;
  void finish(End end, int message) override;

  class Table;   // the table as it grows (Newton.cpp)
  struct Pending;  // the derivative being computed

private:
  std::shared_ptr<const TextMeasurer> memo_;
  std::unique_ptr<Table> table_;
  std::shared_ptr<Pending> pending_;
  Done done_;
};

}  // namespace zw
