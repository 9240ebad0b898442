#pragma once
// A triangle from three of its parts typed as terms, beside the true value
// of each part in 300 digits: the parts as the window reads them, and the
// missing ones completed in 300 digits, the oracle of the tests.
#include <QString>
#include <array>
#include <vector>

#include "tests/topics/PrintedOracle.h"
#include "topics/plane/Drei2.h"

namespace zw::printed {

// A part as typed and its true value (negative where it is not given).
struct TypedPart {
  const char* text;
  Huge value;
};

struct TriangleFromParts {
  std::array<Extended, TqCount> values{};
  std::array<QString, TqCount> texts{};
  std::vector<TypedNumber> typed;
  Huge s[3], w[3];  // the sides a, b, c; the angles α, β, γ in degrees
};

// The parts a b c α β γ read, the missing ones completed: the angle sum,
// the law of cosines both ways (each in the form that keeps a tiny side's
// or angle's digits), the law of sines.
inline TriangleFromParts ReadTriangleParts(const std::array<TypedPart, TqCount>& parts) {
  TriangleFromParts t;
  Huge* s = t.s;
  Huge* w = t.w;
  for (std::size_t i = 0; i < TqCount; ++i) {
    t.texts[i] = QString::fromUtf8(parts[i].text);
    t.typed.push_back(Typed(t.texts[i]));
    t.values[i] = t.typed.back().x;
    (i < 3 ? s[i] : w[i - 3]) = parts[i].value;
  }
  const Huge toRadians = Pi300() / 180;
  for (int round = 0; round < 3; ++round)
    for (int i = 0; i < 3; ++i) {
      const int j = (i + 1) % 3, k = (i + 2) % 3;
      if (w[i] < 0 && w[j] > 0 && w[k] > 0) w[i] = 180 - w[j] - w[k];
      if (s[i] < 0 && s[j] > 0 && s[k] > 0 && w[i] > 0)
        s[i] = sqrt((s[j] - s[k]) * (s[j] - s[k]) + 4 * s[j] * s[k] * pow(sin(w[i] * toRadians / 2), 2));
      if (w[i] < 0 && s[i] > 0 && s[j] > 0 && s[k] > 0) {
        const Huge h = (s[i] + s[j] + s[k]) / 2;
        w[i] = 2 * atan(sqrt((h - s[j]) * (h - s[k]) / (h * (h - s[i])))) / toRadians;
      }
      if (s[i] < 0 && w[i] > 0)
        for (int m : {j, k})
          if (s[i] < 0 && s[m] > 0 && w[m] > 0) s[i] = s[m] * sin(w[i] * toRadians) / sin(w[m] * toRadians);
    }
  return t;
}

}  // namespace zw::printed
