#pragma once
// Every real zero of a polynomial with rational coefficients, held exactly.
// The whole-number polynomial is made square-free (divided by its gcd with
// the derivative, found modulo primes); Descartes' rule of signs on bisected
// intervals with dyadic ends isolates each zero, however close its
// neighbours; a zero is rational exactly when the one fraction m/aₙ (aₙ the
// leading coefficient) left in its interval once that is narrower than
// 1/|aₙ| is a zero. Signs come from 80-bit arithmetic where its error bound
// decides them and from exact whole-number arithmetic otherwise.
//
// A zero that is not rational is never rounded for good: its interval is
// narrowed (bisection, then Newton steps checked by signs) until the text
// asked for is the same at both ends, so every shown digit is certain; the
// value of a polynomial there is known exactly when it is the same at every
// zero of the defining factor, and else enclosed the same way (a value that
// is exactly a rounding boundary is found by an exact test).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kernel/ExactNumber.h"
#include "kernel/Poly.h"
#include "kernel/Types.h"

namespace zw {

// How a number is written (Format.h): FormatReal; FormatReal with a blank in
// front of a value that is not negative (FormatRealSigned); FormatGeneral.
enum class NumberLayout { Real, RealSigned, General };
std::u16string FormatNumber(NumberLayout layout, int digits, const Rational& r);

// One real zero of a polynomial with rational coefficients.
class RealZero {
public:
  struct Defining;  // the square-free factor the zero belongs to
  // A dyadic number m·2^e: the ends of the interval (kept without the gcd a
  // rational would cost at every step).
  struct Dyadic {
    BigInteger m;
    long e = 0;
  };

  explicit RealZero(const Rational& value);
  // The zero of `poly` in the open interval (lo, hi), where it is the only
  // one and the signs at the ends differ.
  RealZero(std::shared_ptr<const Defining> poly, Dyadic lo, Dyadic hi);

  bool isRational() const { return exact_.has_value(); }
  const Rational& rational() const { return *exact_; }
  // The extended real nearest to the zero.
  Extended value() const { return x_; }

  // The exact sign of q at the zero.
  int signOf(const TPoly& q);
  // The zero as text, rounded once: every digit is certain.
  std::u16string text(NumberLayout layout, int digits);
  // num(x)/den(x) at the zero as text, rounded once (den must not vanish at
  // the zero; the zero polynomial counts as 1).
  std::u16string valueText(NumberLayout layout, int digits, const TPoly& num, const TPoly& den = TPoly{});
  // num(x)/den(x) at the zero, the nearest extended real or one next to it.
  Extended valueAt(const TPoly& num, const TPoly& den = TPoly{});
  // An interval [lo, hi] that holds the zero, narrowed below a relative
  // width of 2^−bits (lo = hi where the zero is rational).
  void enclosure(long bits, Rational& lo, Rational& hi);

private:
  // num/den at the zero: exact, or enclosed over the interval.
  struct Enclosure {
    Rational lo, hi;
    bool exact = false;
  };
  struct Reduced;
  Enclosure enclose(const Reduced& num, const Reduced& den);
  Enclosure enclose(const TPoly& num, const TPoly& den);
  // Narrows the interval below a relative width of 2^−bits.
  void refineBits(long bits);
  void step();
  bool vanishes(const std::vector<BigInteger>& p);
  bool isValue(const TPoly& num, const TPoly& den, const Rational& v);
  void settle();  // x_ from the interval

  std::shared_ptr<const Defining> poly_;
  Dyadic lo_, hi_;
  int signLo_ = 0;
  std::optional<Rational> exact_;
  Extended x_ = 0;
  // The bits by which the next Newton step tries to narrow the interval
  // (doubled after a step that worked, halved after one that did not).
  long newtonBits_ = 16;
};

// The real zeros of a polynomial that is not the zero polynomial.
struct PolyZeros {
  // Every distinct real zero, ascending.
  std::vector<RealZero> ascending;
  // The rational ones, 0 first, then in the order of the rational-root test
  // (the candidates ±c/d with c a divisor of the lowest and d one of the
  // highest non-zero coefficient of the whole-number polynomial, each list
  // in the order 1, |a|, 2, |a|/2, …, the first unreduced twin counting).
  std::vector<Rational> rational;
  // The others, ascending.
  std::vector<RealZero> irrational() const;
};
PolyZeros ZerosOf(const TPoly& p);

// The real zeros of the remaining factor f of the denominator n of z/n,
// sorted: those that z shares with f (the zeros of their gcd) are removable
// gaps, the others poles; each list ascending. zq, nq := z/f, n/f when f
// divides both (else left as they came).
void NumericZerosRest(const TPoly& z, const TPoly& n, const TPoly& f, std::vector<RealZero>& gaps,
                      std::vector<RealZero>& poles, TPoly& zq, TPoly& nq);

// The distinct real zeros of p, ascending, each the nearest extended real
// (the zero polynomial and the constants have none).
std::vector<Extended> PolyRealRoots(const TPoly& p);

}  // namespace zw
