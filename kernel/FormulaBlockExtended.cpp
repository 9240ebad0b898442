// The extended block evaluation: one term for many values of X, each point
// bit for bit what EvaluateFormula gives.
#include <algorithm>
#include <vector>

#include "kernel/FormulaCompiled.h"
#include "kernel/FormulaReader.h"

namespace zw::formula {

namespace {

constexpr int kSmallStack = 32;

// The code a block runs and the room it needs: the code for blocks where the
// compiler made one, with Y, Z and K filled into their slots.
struct Plan {
  const Instr* first;
  const Instr* end;  // the End instruction
  int slots;
};

// Stack room on the machine stack, or on the heap for deep terms.
class Room {
public:
  explicit Room(int slots) {
    if (slots > kSmallStack) {
      large_.resize(static_cast<std::size_t>(slots));
      data_ = large_.data();
    }
  }
  Extended* data() { return data_; }

private:
  Extended small_[kSmallStack];
  std::vector<Extended> large_;
  Extended* data_ = small_;
};

// The end of point i: the value the code reached, or the direct reading
// where a step failed (ok false) or the value is not finite.
[[gnu::always_inline]] inline void finishPoint(const Compiled& c, std::size_t i, bool ok, Extended acc,
                                               const Extended* xs, Extended* values, std::int32_t* errs,
                                               const FormulaContext& context) {
  if (ok && finite(acc)) {
    values[i] = acc;
    errs[i] = evalerr::Ok;
  } else {
    readNormal(c.normalCode, c.normal, values[i], errs[i], xs[i], context);
  }
}

// The code run point by point, without the cache lookup and the reading of
// the settings of every single call. Without WithStack (terms without a
// stack below the accumulator: «x^3-2x^2+3x-1», «sin(x)*x^2+3x-1») the steps
// of a point follow each other in registers, with nothing kept in memory
// between them but the values in slots.
template <bool WithStack>
void runPoints(const Compiled& c, const Plan& plan, Extended* st, const Extended* xs, std::size_t n,
               Extended* values, std::int32_t* errs, const FormulaContext& context) {
  const GivenContext source{context};
  const Extended radians = c.usesAngle ? AngleModeToRadians(context.AngleMode) : 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Extended x = xs[i];
    int sp = 0;
    Extended acc = 0;
    bool ok = finite(x);
    for (const Instr* ip = plan.first; ok && ip != plan.end; ++ip)
      ok = runStep<WithStack>(*ip, x, source, radians, acc, st, sp);
    finishPoint(c, i, ok, acc, xs, values, errs, context);
  }
}

// Terms without a stack below the accumulator, two points at once: the
// long chains of their functions (sin, e^) overlap in the unit, and the
// dispatch of a step is paid once for both (with a stack, the two points
// leave the unit too few registers and gain nothing). Each point has its own
// slots, at st and st + plan.slots. A point that fails goes on through the
// steps (they only compute) and is read directly at the end.
void runChainPairs(const Compiled& c, const Plan& plan, Extended* st, const Extended* xs, std::size_t n,
                   Extended* values, std::int32_t* errs, const FormulaContext& context) {
  const GivenContext source{context};
  const Extended radians = c.usesAngle ? AngleModeToRadians(context.AngleMode) : 0;
  Extended* const st1 = st + plan.slots;
  std::copy(st, st + plan.slots, st1);  // Y, Z, K
  auto finish = [&](std::size_t i, bool ok, Extended acc) { finishPoint(c, i, ok, acc, xs, values, errs, context); };
  std::size_t i = 0;
  for (; i + 1 < n; i += 2) {
    const Extended x0 = xs[i], x1 = xs[i + 1];
    Extended acc0 = 0, acc1 = 0;
    bool ok0 = finite(x0), ok1 = finite(x1);
    int sp = 0;  // unused without a stack
    for (const Instr* ip = plan.first; ip != plan.end; ++ip) {
      ok0 &= runStep<false>(*ip, x0, source, radians, acc0, st, sp);
      ok1 &= runStep<false>(*ip, x1, source, radians, acc1, st1, sp);
    }
    finish(i, ok0, acc0);
    finish(i + 1, ok1, acc1);
  }
  if (i < n) runPoints<false>(c, plan, st, xs + i, 1, values + i, errs + i, context);
}

// Polynomials and the like: a chain of steps that cannot fail, so that a
// point is only tested at the end. Two points go through each step together:
// their independent chains of multiplications overlap in the unit, and the
// dispatch of a step is paid once for both.
void runSafeChain(const Compiled& c, const Plan& plan, const Extended* xs, std::size_t n, Extended* values,
                  std::int32_t* errs, const FormulaContext& context) {
  auto finish = [&](std::size_t i, Extended acc) {
    finishPoint(c, i, finite(xs[i]), acc, xs, values, errs, context);
  };
  std::size_t i = 0;
  for (; i + 1 < n; i += 2) {
    const Extended x0 = xs[i], x1 = xs[i + 1];
    Extended acc0 = 0, acc1 = 0;
    for (const Instr* ip = plan.first; ip != plan.end; ++ip) runSafeStep2(*ip, x0, acc0, x1, acc1);
    finish(i, acc0);
    finish(i + 1, acc1);
  }
  if (i < n) {
    Extended acc = 0;
    for (const Instr* ip = plan.first; ip != plan.end; ++ip) runSafeStep(*ip, xs[i], acc);
    finish(i, acc);
  }
}

// Whether a step reads X (the monomials are the only ones that do).
bool readsX(Code code) {
  switch (code) {
    case Code::LoadM: case Code::PushM: case Code::AddM: case Code::SubM: case Code::MSub:
    case Code::MulM: case Code::DivM: case Code::MDiv:
      return true;
    default:
      return false;
  }
}

void runPlan(const Compiled& c, const Plan& plan, Extended* st, const Extended* xs, std::size_t n,
             Extended* values, std::int32_t* errs, const FormulaContext& context) {
  if (std::all_of(plan.first, plan.end, [](const Instr& in) { return cannotFail(in.code); }))
    runSafeChain(c, plan, xs, n, values, errs, context);
  else if (std::none_of(plan.first, plan.end, [](const Instr& in) { return usesStack(in.code); }))
    runChainPairs(c, plan, st, xs, n, values, errs, context);
  else
    runPoints<true>(c, plan, st, xs, n, values, errs, context);
}

}  // namespace

void runBlockExtended(const Compiled& c, const Extended* xs, std::size_t n, Extended* values,
                      std::int32_t* errs, const FormulaContext& context) {
  auto direct = [&](std::size_t i) { readNormal(c.normalCode, c.normal, values[i], errs[i], xs[i], context); };
  if (!c.usable) {
    for (std::size_t i = 0; i < n; ++i) direct(i);
    return;
  }
  const bool forBlocks = !c.blockCode.empty();
  const std::vector<Instr>& code = forBlocks ? c.blockCode : c.code;
  const Plan plan{code.data(), code.data() + code.size() - 1, forBlocks ? c.blockSlots : c.maxDepth};
  Room room(2 * plan.slots);  // two points at once in runChainPairs
  Extended* st = room.data();
  for (const Preset& p : c.presets) {
    int status = 0;
    st[p.slot] = ApplyFormulaFunc(p.func, 1, 0, context, status);
    if (status != 0) {  // no point computes: the direct reading gives each its failure
      for (std::size_t i = 0; i < n; ++i) direct(i);
      return;
    }
  }
  if (std::none_of(plan.first, plan.end, [](const Instr& in) { return readsX(in.code); })) {
    // A value that does not depend on X: computed once for every finite X
    // (the others fail as the point-by-point evaluation finds).
    const std::size_t at = static_cast<std::size_t>(
        std::find_if(xs, xs + n, [](Extended x) { return finite(x); }) - xs);
    if (at == n) {
      for (std::size_t i = 0; i < n; ++i) direct(i);
      return;
    }
    runPlan(c, plan, st, xs + at, 1, values + at, errs + at, context);
    if (errs[at] == evalerr::Ok) {
      for (std::size_t i = 0; i < n; ++i) {
        if (!finite(xs[i])) {
          direct(i);
        } else {
          values[i] = values[at];
          errs[i] = evalerr::Ok;
        }
      }
      return;
    }
  }
  runPlan(c, plan, st, xs, n, values, errs, context);
}

}  // namespace zw::formula
