#include "topics/linalg-stat/StatClasses.h"

#include <algorithm>
#include <bit>
#include <boost/multiprecision/cpp_int.hpp>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "topics/frame/InputRejected.h"
#include "topics/linalg-stat/Stat.h"

namespace zw {

namespace {

using BigInt = boost::multiprecision::cpp_int;

// m·10^e exactly.
struct Decimal {
  BigInt m;
  int e = 0;
};

// The same with a 64-bit mantissa, where it fits: every value at 15 digits,
// and the bounds of data typed with few digits.
struct Short {
  std::int64_t m = 0;
  int e = 0;
};

BigInt Pow10(int n) { return boost::multiprecision::pow(BigInt(10), unsigned(n)); }

// x rounded to 15 significant digits (to nearest, ties to even on the
// binary value), exactly.
Short Round15(double x) {
  if (x == 0) return {};
  char text[40];
  const auto end = std::to_chars(text, text + sizeof text, x, std::chars_format::scientific, 14).ptr;
  // "-d.ddddddddddddddde-ddd"
  std::int64_t m = 0;
  const char* p = text;
  const bool negative = *p == '-';
  if (negative) ++p;
  for (; p < end && *p != 'e'; ++p)
    if (*p != '.') m = m * 10 + (*p - '0');
  int exponent = 0;
  std::from_chars(p + 1 + (p[1] == '+'), end, exponent);
  return {negative ? -m : m, exponent - 14};
}

int Sign(std::int64_t m) { return (m > 0) - (m < 0); }

int Compare(const Decimal& a, const Decimal& b) {
  const int sa = a.m.sign(), sb = b.m.sign();
  if (sa != sb) return sa < sb ? -1 : 1;
  if (sa == 0) return 0;
  const BigInt& x = a.e > b.e ? BigInt(a.m * Pow10(a.e - b.e)) : a.m;
  const BigInt& y = b.e > a.e ? BigInt(b.m * Pow10(b.e - a.e)) : b.m;
  return x.compare(y);
}

// Two 64-bit decimals: aligned in 128 bits where their exponents are close;
// farther apart, the one with the larger exponent is the larger in size.
int Compare(const Short& a, const Short& b) {
  const int sa = Sign(a.m), sb = Sign(b.m);
  if (sa != sb) return sa < sb ? -1 : 1;
  if (sa == 0) return 0;
  if (a.e - b.e > 18) return sa;
  if (b.e - a.e > 18) return -sa;
  __int128 x = a.m, y = b.m;
  for (int k = a.e; k > b.e; --k) x *= 10;
  for (int k = b.e; k > a.e; --k) y *= 10;
  return (x > y) - (x < y);
}

// A bound: exact, and as a 64-bit decimal when its mantissa fits.
struct Bound {
  Decimal exact;
  bool fits = false;
  Short near;
};

Bound MakeBound(Decimal d) {
  Bound b;
  if (d.m != 0)
    while (d.m % 10 == 0) {
      d.m /= 10;
      ++d.e;
    }
  b.fits = boost::multiprecision::abs(d.m) <= BigInt(std::numeric_limits<std::int64_t>::max());
  if (b.fits) b.near = {d.m.convert_to<std::int64_t>(), d.e};
  b.exact = std::move(d);
  return b;
}

int Compare(const Short& a, const Bound& b) {
  if (b.fits) return Compare(a, b.near);
  return Compare(Decimal{a.m, a.e}, b.exact);
}

Decimal Add(const Decimal& a, const Decimal& b) {
  if (a.e == b.e) return {a.m + b.m, a.e};
  if (a.e > b.e) return {a.m * Pow10(a.e - b.e) + b.m, b.e};
  return {a.m + b.m * Pow10(b.e - a.e), a.e};
}

// The double nearest the decimal; beyond the doubles, ±infinity or ±0.
double ToDouble(const Decimal& d) {
  const std::string text = d.m.str() + 'e' + std::to_string(d.e);
  double x = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), x);
  if (r.ec == std::errc::result_out_of_range) {
    // Far above the doubles when the exponent is large, else far below.
    const bool large = d.e > 0;
    x = large ? std::numeric_limits<double>::infinity() : 0.0;
    if (d.m.sign() < 0) x = -x;
  }
  return x;
}

// The doubles in order as integers: a step of one is the next double.
std::int64_t Key(double x) {
  const auto b = std::bit_cast<std::int64_t>(x);
  return b < 0 ? std::numeric_limits<std::int64_t>::min() - b - 1 : b;
}
double FromKey(std::int64_t k) {
  return std::bit_cast<double>(k < 0 ? std::numeric_limits<std::int64_t>::min() - k - 1 : k);
}

// The smallest double whose 15-digit value reaches b: rounding is monotone,
// so the doubles that reach b are all those from one on. b lies within the
// finite doubles.
double Reach(const Bound& b) {
  const auto reaches = [&](std::int64_t k) { return Compare(Round15(FromKey(k)), b) >= 0; };
  const std::int64_t lowest = Key(-std::numeric_limits<double>::max()),
                     highest = Key(std::numeric_limits<double>::max());
  const std::int64_t start = std::clamp(Key(ToDouble(b.exact)), lowest, highest);
  // A bracket from the nearest double outwards, then halving.
  std::int64_t lo = start, hi = start;
  for (std::int64_t step = 1; lo > lowest && reaches(lo); step *= 2) lo = std::max(lowest, lo - step);
  for (std::int64_t step = 1; hi < highest && !reaches(hi); step *= 2) hi = std::min(highest, hi + step);
  while (hi - lo > 1) {
    const std::int64_t mid = lo + (hi - lo) / 2;
    (reaches(mid) ? hi : lo) = mid;
  }
  return FromKey(reaches(lo) ? lo : hi);
}

}  // namespace

StatClassLayout::StatClassLayout(double min, double max, double width, int maxClasses) {
  const Short w = Round15(width), top = Round15(max), low = Round15(min);
  if (w.m <= 0) throw InputRejected(StatWidthKey);
  const Decimal step{w.m, w.e};
  std::vector<Bound> bounds{MakeBound({low.m, low.e})};
  for (;;) {
    Bound next = MakeBound(Add(bounds.back().exact, step));
    const bool more = Compare(top, next) >= 0;
    bounds.push_back(std::move(next));
    if (!more) break;
    if (int(bounds.size()) - 1 >= maxClasses) throw InputRejected(StatWidthKey);
  }
  bounds_.reserve(bounds.size());
  for (const Bound& b : bounds) bounds_.push_back(ToDouble(b.exact));
  for (std::size_t j = 1; j < bounds_.size(); ++j)
    if (!(bounds_[j] > bounds_[j - 1])) throw InputRejected(StatWidthKey);
  reach_.assign(bounds.size() - 1, 0.0);
  for (std::size_t j = 1; j + 1 < bounds.size(); ++j) reach_[j] = Reach(bounds[j]);
}

int StatClassLayout::classOf(double v) const {
  // The number of inner bounds the value reaches, plus one.
  return int(std::upper_bound(reach_.begin() + 1, reach_.end(), v) - (reach_.begin() + 1)) + 1;
}

}  // namespace zw
