#pragma once
// Simplified symbolic expressions over the evaluator's names. Every
// expression is built through the constructors below, which keep it in a
// canonical form: constants folded, sums of coefficient·term with equal terms
// collected, products of coefficient·base^exponent with equal bases
// collected, 0 and 1 dropped. print() writes the evaluator's own dialect, so
// that the text reads back to the same value.
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "kernel/Evaluator.h"
#include "kernel/ExactNumber.h"
#include "kernel/Types.h"

namespace zw::symbolic {

// A number of an expression: exact (a rational) where every step that made
// it was (typed decimals and fractions, sums, products, whole powers), with
// the extended real nearest to it; else that extended real alone. So a
// coefficient 3/7 is written with its own digits, not those of a rounded
// 1/7 times 3.
class Num {
public:
  Num(int k = 0) : v_(k), q_(Rational(k)) {}
  // The value of a float that is not known exactly.
  static Num approximate(Extended v);
  static Num exact(const Rational& q);
  Extended value() const { return v_; }
  bool isExact() const { return q_.has_value(); }
  const Rational& rational() const { return *q_; }
  int sign() const;
  bool is(int k) const;
  bool integral() const;
  Num operator+(const Num& o) const;
  Num operator*(const Num& o) const;
  Num operator-() const;
  Num abs() const { return sign() < 0 ? -*this : *this; }
  // 1/this (this not 0).
  Num reciprocal() const;
  // this^k for a whole k, |k| <= 64; nothing where it is 0 to a negative
  // power or not finite.
  std::optional<Num> power(int k) const;

private:
  Extended v_;
  std::optional<Rational> q_;
};

struct Expr;
using Ex = std::shared_ptr<const Expr>;

enum class Kind { Num, Var, Sym, Sum, Prod, Fn };

struct Expr {
  Kind kind = Kind::Num;
  Num num = 0;                       // Num; constant part of Sum; coefficient of Prod
  FormulaFunc func = FormulaFunc::X; // Sym (Pi, W, Y, Z, K) and Fn
  std::vector<std::pair<Ex, Num>> terms;  // Sum: term (no coefficient) and its coefficient
  std::vector<std::pair<Ex, Ex>> factors;      // Prod: base and exponent
  Ex arg;                                      // Fn
  std::string key;                             // canonical text: equal keys, equal expressions
  bool hasX = false;
  bool piecewise = false;  // Fn: a step that came from differentiating ABS or RELU
};

// Raised when an expression grows beyond what a derivative may sensibly be.
struct TooLarge : std::runtime_error {
  TooLarge() : std::runtime_error("expression too large") {}
};

// Limits the total size of the expressions built on the calling thread
// while it lives (nested budgets are not supported).
class Budget {
public:
  explicit Budget(size_t characters);
  ~Budget();
};

Ex num(const Num& v);
Ex var();                     // X
Ex sym(FormulaFunc f);        // Pi, W (Euler's number), Y, Z, K
Ex fn(FormulaFunc f, Ex arg); // a function of the evaluator
// sgn(arg) as the derivative of |arg| or the step of relu(arg): constant
// between its jumps, so its own derivative is 0 there.
Ex piecewiseSgn(Ex arg);
Ex add(const Ex& a, const Ex& b);
Ex mul(const Ex& a, const Ex& b);
Ex pow(const Ex& base, const Ex& exponent);
Ex neg(const Ex& a);
Ex sub(const Ex& a, const Ex& b);
Ex div(const Ex& a, const Ex& b);

bool isNum(const Ex& e, int v);

// The expression in the evaluator's dialect (lower-case names, "ln" and
// "log", e^(…), parenthesised bases and exponents, no unary minus after an
// operator).
std::string print(const Ex& e);

}  // namespace zw::symbolic
