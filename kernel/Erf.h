#pragma once
// The error function in double precision, to the accuracy of the C
// library's erf. Defined for every x, never fails; erf(-x) = -erf(x) exactly.
#include "kernel/Types.h"

namespace zw {

double Erf(double x);

// erf of an extended real, as the evaluator takes it: below ErfSeriesReach
// in magnitude by the first term of its series, (2/√π)·x, in extended reals
// (off by less than two units of the last place, in the subnormal range by
// less than a unit of the smallest), where a double would hold few of a
// tiny argument's bits (1E-320) or none (1E-4000); beyond it Erf of the
// nearest double (±1 beyond 1E300).
inline constexpr Extended ErfSeriesReach = 0x1p-32L;
Extended ErfExtended(Extended x);

}  // namespace zw
