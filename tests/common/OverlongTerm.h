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

}  // namespace zw::testing_terms
