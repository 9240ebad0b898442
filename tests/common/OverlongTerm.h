#pragma once
// A term that a field takes (24,565 characters) but that is too long to
// differentiate: sin(u)*cos(u) nested eleven times doubles at every level,
// and its derivative grows past what the symbolic library builds.
#include <string>

namespace zw::testing_terms {

inline std::u16string OverlongToDifferentiate() {
  std::u16string t = u"x";
  for (int i = 0; i < 11; ++i) t = u"sin(" + t + u")*cos(" + t + u")";
  return t;
}

// sin(sin(…sin(x)…)) with `depth` sines. At 210 the term is short, but its
// derivative has more than 100,000 characters: the library gives it, and a
// step could not evaluate it in time.
inline std::u16string NestedSine(int depth) {
  std::u16string t;
  for (int i = 0; i < depth; ++i) t += u"sin(";
  return t + u"x" + std::u16string(std::size_t(depth), u')');
}

}  // namespace zw::testing_terms
