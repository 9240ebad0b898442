#include "kernel/PowersOfTen.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

#include "kernel/ExactNumber.h"

namespace zw {

namespace {

// 10^-27 … 10^27: 10^0 … 10^27 are exact, and 10^-k is their reciprocal,
// one correctly rounded division. The root finders round several times per
// root, and the exact powers beyond the table take most of their time.
constexpr int kTableReach = 27;
constexpr std::array<Extended, 2 * kTableReach + 1> kPowersOfTen = [] {
  std::array<Extended, 2 * kTableReach + 1> p{};
  Extended v = 1;
  for (int k = 0; k <= kTableReach; ++k) {
    p[static_cast<std::size_t>(kTableReach + k)] = v;
    p[static_cast<std::size_t>(kTableReach - k)] = 1 / v;
    v *= 10;
  }
  return p;
}();

}  // namespace

Extended NearestPowerOfTen(int k) {
  if (k >= -kTableReach && k <= kTableReach) return kPowersOfTen[static_cast<std::size_t>(k + kTableReach)];
  // 10^4933 passes the largest extended real, 10^-4952 is below half the
  // smallest subnormal.
  if (k > 4932) return std::numeric_limits<Extended>::infinity();
  if (k < -4951) return 0;
  const BigInteger p = boost::multiprecision::pow(BigInteger(10), static_cast<unsigned>(k < 0 ? -k : k));
  return k > 0 ? NearestExtended(p, 1) : NearestExtended(1, p);
}

int DecadeOf(Extended y) {
  if (std::isinf(y)) return 4933;
  // The logarithm is within one of the decade; the rounded powers decide.
  int e = static_cast<int>(std::floor(std::log10(y)));
  if (NearestPowerOfTen(e + 1) <= y) ++e;
  else if (NearestPowerOfTen(e) > y) --e;
  return e;
}

}  // namespace zw
