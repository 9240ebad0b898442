#pragma once
// Powers of ten as extended reals, each rounded once from its exact value.
// powl(10, k) may differ from it in the last bit, and differently from one
// processor to the next (0,01 typed is the extended real nearest to 1/100,
// and powl(10, −2) may lie above it): a decision taken at a power of ten (a
// decade, a step, a place, a rounding scale) uses these, so that it is the
// same on every machine.
#include "kernel/Types.h"

namespace zw {

// 10^k rounded to the nearest extended real: exact for 0 <= k <= 27
// (5^27 < 2^64), infinite past the range, subnormal ones as ldexp rounds
// them.
Extended NearestPowerOfTen(int k);
// The decade of y > 0: the e with NearestPowerOfTen(e) <= y <
// NearestPowerOfTen(e + 1), so that a typed 0,001 is of decade −3; 4933
// for infinity.
int DecadeOf(Extended y);

}  // namespace zw
