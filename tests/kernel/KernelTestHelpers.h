#pragma once
// Small helpers the kernel tests share.
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>

#include "kernel/Types.h"

namespace zw::kernel_tests {

inline constexpr Extended Pi = std::numbers::pi_v<long double>;

// A plain ASCII text as the evaluator's UTF-16.
inline std::u16string u16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// The same extended real, bit for bit (the sign of a zero included).
inline bool SameBits(Extended a, Extended b) { return std::memcmp(&a, &b, 10) == 0; }

}  // namespace zw::kernel_tests
