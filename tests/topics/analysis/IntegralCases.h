#pragma once
// The German texts of the integral's memo and its input from typed terms,
// for the tests that compute integrals without a window.
#include <QString>

#include "topics/analysis/Integral.h"

namespace zw::integral_cases {

inline const IntegralTexts kIntegralTexts{"Intervall  [a;b]  von ", " bis ", "Orientierter Inhalt", "Absoluter Inhalt",
                                          "Drehmomente", "Rotationsvolumen", "Schwerpunkt", "Bogenlängen"};

// f1 (and f2 where typed: blanks are not) over [a; b] in radians, the ends
// as if typed.
inline IntegralInput IntegralInputOf(const QString& f1, const QString& f2, Extended a, Extended b) {
  IntegralInput in;
  in.f1 = IntegralTerm(f1);
  in.f2 = IntegralTerm(f2);
  in.f2Typed = !f2.trimmed().isEmpty();
  in.a = a, in.b = b;
  in.aText = QString::number(double(a));
  in.bText = QString::number(double(b));
  in.context.AngleMode = 1;
  return in;
}

}  // namespace zw::integral_cases
