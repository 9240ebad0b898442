/*
 * Builds symbolic expressions that simplify as they are made: num, var, sym, fn, add, mul and pow
 * each return a node in canonical form with a key text, and equal keys stand for equal
 * expressions, which is how add and mul find terms and bases to merge. Num keeps an exact rational
 * next to its extended value for as long as exact arithmetic stays within the bit cap. While a
 * Budget object lives, every finished node charges its key length to a thread-local count, and
 * TooLarge is thrown once that count would go below zero. print turns a node back into the
 * evaluator's text, writing products as numerator over denominator and sums with explicit signs.
 */
#include "platform/symbolic/Expr.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <charconv>
#include <cmath>

#include "kernel/PowersOfTen.h"

namespace zw::symbolic {

namespace {

// Characters of key text still allowed on this thread, and whether a Budget currently lives; being
// thread_local, each thread has its own pair.
thread_local size_t gBudgetLeft = 0;
thread_local bool gBudgetActive = false;

// False for infinities and for NaN, since any comparison with NaN is false.
bool finiteValue(Extended v) { return std::fabs(v) <= LDBL_MAX; }
bool finiteValue(const Num& v) { return finiteValue(v.value()); }

bool integral(Extended v) { return std::trunc(v) == v; }

std::string floatText(Extended v) {
  // Whole values below 1e18 print through long long, which holds them, so no exponent or fraction
  // appears; every other value uses the shortest long double text.
  if (integral(v) && std::fabs(v) < 1e18L) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(v));
    return std::string(buf, r.ptr);
  }
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// The digits of an exact value at 20 significant digits, rounded once (half
// up) from its exact decimal, in the layout the floats' shortest texts have
// (fixed or with an exponent, whichever is shorter): 3/7 is
// 0.42857142857142857143, 1/80000 is 1.25e-05; a whole number with every
// digit.
std::string exactText(const Rational& q) {
  if (q == 0) return "0";
  const bool negative = q < 0;
  const Rational a = negative ? Rational(-q) : q;
  // A whole number with all its digits (up to 60 of them).
  if (denominator(a) == 1 && numerator(a).str().size() <= 60) return (negative ? "-" : "") + numerator(a).str();
  constexpr int kDigits = 20;
  // e with 10^e <= a < 10^(e+1).
  const auto ten = [](int k) {
    const BigInteger p = boost::multiprecision::pow(BigInteger(10), static_cast<unsigned>(k < 0 ? -k : k));
    return k >= 0 ? Rational(p) : Rational(BigInteger(1), p);
  };
  // The decade is first estimated from the nearest extended value, then corrected with exact
  // comparisons, so rounding in that estimate cannot put the digits off by a power of ten.
  int e = DecadeOf(NearestExtended(a));
  while (ten(e) > a) --e;
  while (ten(e + 1) <= a) ++e;
  // The 20 digits, rounded half up.
  const Rational scaled = a * ten(kDigits - 1 - e);
  BigInteger n = numerator(scaled) / denominator(scaled);
  // Half up: the remainder counts as at least one half when twice it reaches the denominator.
  if (2 * (numerator(scaled) - n * denominator(scaled)) >= denominator(scaled)) ++n;
  std::string d = n.str();
  // Rounding 99…9.5 up gives 21 digits, a power of ten; the last zero is dropped and the exponent
  // raised by one.
  if (static_cast<int>(d.size()) > kDigits) {  // 99…9 rounded up
    d.pop_back();
    ++e;
  }
  while (d.size() > 1 && d.back() == '0') d.pop_back();
  const int len = static_cast<int>(d.size());
  std::string fixed;
  if (e >= 0) {
    fixed = len <= e + 1 ? d + std::string(static_cast<std::size_t>(e + 1 - len), '0')
                         : d.substr(0, static_cast<std::size_t>(e + 1)) + "." + d.substr(static_cast<std::size_t>(e + 1));
  } else {
    fixed = "0." + std::string(static_cast<std::size_t>(-e - 1), '0') + d;
  }
  std::string exponent = std::to_string(e < 0 ? -e : e);
  // The exponent has at least two digits, as in "e-05".
  if (exponent.size() < 2) exponent.insert(0, "0");
  const std::string scientific = d.substr(0, 1) + (len > 1 ? "." + d.substr(1) : "") + (e < 0 ? "e-" : "e+") + exponent;
  // Ties go to the fixed layout. For 1/8, e is -1 and d is "125", so "0.125" (5 characters) wins
  // over "1.25e-01".
  return (negative ? "-" : "") + (scientific.size() < fixed.size() ? scientific : fixed);
}

std::string numberText(const Num& v) { return v.isExact() ? exactText(v.rational()) : floatText(v.value()); }

// A text that is the same exactly for equal numbers (the keys of terms).
std::string keyText(const Num& v) { return v.isExact() ? v.rational().str() : "~" + floatText(v.value()); }

// Whether 1/c is a whole number r (then c prints as "/r"): exactly where c
// is exact, else with 1/r == c within the rounding.
bool reciprocalWhole(const Num& c, Num& r) {
  // Only nonzero values below 1 in magnitude can print as "/r"; callers pass the absolute value.
  if (c.sign() == 0 || c.abs().value() >= 1) return false;
  if (c.isExact()) {
    r = c.reciprocal();
    // Reciprocals above 1e9 are refused, so the coefficient is written as a number instead.
    return r.integral() && std::fabs(r.value()) <= 1e9L;
  }
  // For a float, 1/c is rounded to the nearest whole w, which is accepted only when c·w lies
  // within 1e-17 of 1.
  const Extended w = std::nearbyint(1 / c.value());
  r = Num::approximate(w);
  // Products of such coefficients (1/180·1/180) may be off by a rounding.
  return std::fabs(w) <= 1e9L && std::fabs(c.value() * w - 1) <= 1e-17L;
}

// A fresh node with an empty key; every caller sets the key before finish charges it.
std::shared_ptr<Expr> make(Kind k) {
  auto e = std::make_shared<Expr>();
  e->kind = k;
  return e;
}

const Ex& finish(const std::shared_ptr<Expr>& e, Ex& out) {
  if (gBudgetActive) {
    // The charge happens before out is assigned, so a throw leaves out unchanged.
    if (e->key.size() > gBudgetLeft) throw TooLarge{};
    gBudgetLeft -= e->key.size();
  }
  out = e;
  return out;
}

std::string fnName(FormulaFunc f) {
  std::string n = FormulaFuncName(f);
  for (char& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return n;
}

// Nonnegative numbers, x, symbols and function calls print without parentheses as a base or an
// exponent; a negative number needs them.
bool atomic(const Ex& e) {
  return (e->kind == Kind::Num && e->num.sign() >= 0) || e->kind == Kind::Var || e->kind == Kind::Sym ||
         e->kind == Kind::Fn;
}

Ex makeFn(FormulaFunc f, Ex arg, bool piecewise) {
  auto e = make(Kind::Fn);
  e->func = f;
  e->hasX = arg->hasX;
  e->piecewise = piecewise;
  // A piecewise sgn is keyed as "step(...)", so it never merges with an ordinary sgn of the same
  // argument, although both print as "sgn".
  e->key = (piecewise ? "step" : fnName(f)) + "(" + arg->key + ")";
  e->arg = std::move(arg);
  Ex out;
  return finish(e, out);
}

// Splits a term into coefficient and rest (the rest without coefficient).
std::pair<Num, Ex> splitCoefficient(const Ex& e) {
  // Anything other than a product with a coefficient other than 1 comes back whole, with
  // coefficient 1.
  if (e->kind != Kind::Prod || e->num.is(1)) return {Num(1), e};
  auto p = make(Kind::Prod);
  p->num = 1;
  p->factors = e->factors;
  p->hasX = e->hasX;
  Ex rest;
  // A lone factor with exponent 1 collapses to its base, as mul does, so 3·x splits into 3 and the
  // very node x, whose key matches other x terms.
  if (p->factors.size() == 1 && isNum(p->factors[0].second, 1)) {
    rest = p->factors[0].first;
  } else {
    std::string k;
    for (const auto& [b, x] : p->factors) k += "[" + b->key + "^" + x->key + "]";
    // The key is built the way mul builds it for coefficient 1, so the rest meets equal terms made
    // by mul.
    p->key = "P1" + k;
    finish(p, rest);
  }
  return {e->num, rest};
}

}  // namespace

Budget::Budget(size_t characters) {
  gBudgetLeft = characters;
  gBudgetActive = true;
}
Budget::~Budget() { gBudgetActive = false; }

Num Num::approximate(Extended v) {
  Num n;
  n.v_ = v;
  n.q_.reset();
  return n;
}

Num Num::exact(const Rational& q) {
  // A rational beyond the exact bit cap is kept only as its nearest extended value.
  if (!WithinExactBitCap(q)) return approximate(NearestExtended(q));
  Num n;
  n.q_ = q;
  n.v_ = NearestExtended(q);
  return n;
}

int Num::sign() const {
  if (q_) return *q_ > 0 ? 1 : *q_ < 0 ? -1 : 0;
  return v_ > 0 ? 1 : v_ < 0 ? -1 : 0;
}

bool Num::is(int k) const { return q_ ? *q_ == k : v_ == k; }

bool Num::integral() const { return q_ ? denominator(*q_) == 1 : std::trunc(v_) == v_; }

Num Num::operator+(const Num& o) const {
  // Mixing an exact and an approximate operand gives an approximate result.
  if (q_ && o.q_) return exact(*q_ + *o.q_);
  return approximate(v_ + o.v_);
}

Num Num::operator*(const Num& o) const {
  if (q_ && o.q_) return exact(*q_ * *o.q_);
  return approximate(v_ * o.v_);
}

Num Num::operator-() const { return q_ ? exact(-*q_) : approximate(-v_); }

Num Num::reciprocal() const { return q_ ? exact(1 / *q_) : approximate(1 / v_); }

std::optional<Num> Num::power(int k) const {
  if (sign() == 0 && k < 0) return std::nullopt;
  // When ExactWholePower gives nothing, the float power below is used, so the result loses
  // exactness rather than failing.
  if (q_)
    if (const std::optional<ExactFraction> p = ExactWholePower(FractionOf(*q_), ExactFraction{k, 1}, ExactBitCap))
      return exact(RationalOf(*p));
  const Extended r = std::pow(v_, k);
  // An overflow or an underflow to 0 gives nothing, leaving pow to keep the power symbolic.
  if (!finiteValue(r) || r == 0) return std::nullopt;
  return approximate(r);
}

bool isNum(const Ex& e, int v) { return e->kind == Kind::Num && e->num.is(v); }

Ex num(const Num& v) {
  if (!finiteValue(v)) throw TooLarge{};
  auto e = make(Kind::Num);
  e->num = v.sign() == 0 ? Num(0) : v;  // no negative zero
  // The key is "N" followed by keyText, so exact 1 ("N1") and a float 1 ("N~1") have different
  // keys.
  e->key = "N" + keyText(e->num);
  Ex out;
  return finish(e, out);
}

Ex var() {
  auto e = make(Kind::Var);
  e->key = "x";
  e->hasX = true;
  Ex out;
  return finish(e, out);
}

Ex sym(FormulaFunc f) {
  auto e = make(Kind::Sym);
  e->func = f;
  e->key = fnName(f);
  Ex out;
  return finish(e, out);
}

Ex fn(FormulaFunc f, Ex arg) {
  // ln(e^u) = u, ln(e) = 1.
  if (f == FormulaFunc::Ln) {
    // W is Euler's number: ln(e) is 1, and ln of a single-factor product e^u with coefficient 1 is
    // u itself.
    if (arg->kind == Kind::Sym && arg->func == FormulaFunc::W) return num(1);
    if (arg->kind == Kind::Prod && arg->num.is(1) && arg->factors.size() == 1 &&
        arg->factors[0].first->kind == Kind::Sym && arg->factors[0].first->func == FormulaFunc::W)
      return arg->factors[0].second;
  }
  return makeFn(f, std::move(arg), false);
}

Ex piecewiseSgn(Ex arg) { return makeFn(FormulaFunc::Sgn, std::move(arg), true); }

// Sums are flattened into one constant and a list of term and coefficient pairs, matched by term
// key; terms keep the order in which they first appear.
Ex add(const Ex& a, const Ex& b) {
  Num constant = 0;
  std::vector<std::pair<Ex, Num>> terms;
  auto put = [&](const Ex& t, const Num& k) {
    for (auto& [u, c] : terms)
      if (u->key == t->key) {
        c = c + k;
        return;
      }
    terms.emplace_back(t, k);
  };
  auto absorb = [&](const Ex& e) {
    if (e->kind == Kind::Num) {
      constant = constant + e->num;
    } else if (e->kind == Kind::Sum) {
      constant = constant + e->num;
      for (const auto& [t, k] : e->terms) put(t, k);
    } else if (e->kind == Kind::Prod && e->factors.size() == 1 &&
               e->factors[0].first->kind == Kind::Sum && isNum(e->factors[0].second, 1)) {
      // c·(a + b) inside a sum: c·a + c·b, so that equal terms meet.
      const Ex& inner = e->factors[0].first;
      constant = constant + e->num * inner->num;
      for (const auto& [t, k] : inner->terms) put(t, e->num * k);
    } else {
      auto [k, rest] = splitCoefficient(e);
      put(rest, k);
    }
  };
  absorb(a);
  absorb(b);
  // The constant is checked here because the sum of two finite constants can overflow.
  if (!finiteValue(constant)) throw TooLarge{};
  std::erase_if(terms, [](const auto& t) { return t.second.sign() == 0; });
  // Once zero coefficients are dropped, a sum with only its constant left becomes a number.
  if (terms.empty()) return num(constant);
  // One term and no constant is returned as a product, so add(x, x) gives terms [(x, 2)] and then
  // mul(2, x), not a Sum.
  if (constant.sign() == 0 && terms.size() == 1) return mul(num(terms[0].second), terms[0].first);
  auto e = make(Kind::Sum);
  e->num = constant;
  e->terms = std::move(terms);
  // The key is "S" with the constant, then "{coefficient*termkey}" for each term in list order.
  std::string k = "S" + keyText(constant);
  for (const auto& [t, c] : e->terms) {
    if (!finiteValue(c)) throw TooLarge{};
    k += "{" + keyText(c) + "*" + t->key + "}";
    e->hasX = e->hasX || t->hasX;
  }
  e->key = std::move(k);
  Ex out;
  return finish(e, out);
}

// Coefficients multiply; factors are matched by base key and their exponents added through add.
Ex mul(const Ex& a, const Ex& b) {
  Num coefficient = 1;
  std::vector<std::pair<Ex, Ex>> factors;
  auto put = [&](const Ex& base, const Ex& x) {
    for (auto& [u, y] : factors)
      if (u->key == base->key) {
        y = add(y, x);
        return;
      }
    factors.emplace_back(base, x);
  };
  auto absorb = [&](const Ex& e) {
    if (e->kind == Kind::Num) {
      coefficient = coefficient * e->num;
    } else if (e->kind == Kind::Prod) {
      coefficient = coefficient * e->num;
      for (const auto& [base, x] : e->factors) put(base, x);
    } else {
      put(e, num(1));
    }
  };
  absorb(a);
  absorb(b);
  if (!finiteValue(coefficient)) throw TooLarge{};
  // A zero coefficient makes the whole product 0, whatever its factors.
  if (coefficient.sign() == 0) return num(0);
  std::vector<std::pair<Ex, Ex>> kept;
  std::vector<Ex> expanded;  // powers of products that came apart: multiplied in again
  // Each merged factor is passed through pow again. For mul(x, x^-1), the exponents add to 0 and
  // the factor is skipped, giving 1; for x·x, pow(x, 2) is a single factor with coefficient 1 and
  // is kept as (x, 2).
  for (auto& [base, x] : factors) {
    if (isNum(x, 0)) continue;
    Ex p = pow(base, x);  // folds numbers and re-simplifies a changed exponent
    if (p->kind == Kind::Num) {
      coefficient = coefficient * p->num;
    } else if (p->kind == Kind::Prod && p->num.is(1) && p->factors.size() == 1) {
      kept.push_back(p->factors[0]);
    } else if (p->kind == Kind::Prod) {
      expanded.push_back(p);
    } else {
      kept.emplace_back(p, num(1));
    }
  }
  // A power that came apart into several factors or a coefficient is multiplied into the rest one
  // at a time, so its factors merge with the others.
  if (!expanded.empty()) {
    Ex r = num(coefficient);
    for (const auto& [base, x] : kept) r = mul(r, pow(base, x));
    for (const auto& p : expanded) r = mul(r, p);
    return r;
  }
  // Checked again because numbers folded in by pow have changed the coefficient.
  if (!finiteValue(coefficient)) throw TooLarge{};
  if (coefficient.sign() == 0) return num(0);
  if (kept.empty()) return num(coefficient);
  // Coefficient 1 with a lone factor to the power 1 returns the base itself, so mul(1, x) is x.
  if (coefficient.is(1) && kept.size() == 1 && isNum(kept[0].second, 1)) return kept[0].first;
  auto e = make(Kind::Prod);
  e->num = coefficient;
  e->factors = std::move(kept);
  std::string k = "P" + keyText(coefficient);
  for (const auto& [base, x] : e->factors) {
    k += "[" + base->key + "^" + x->key + "]";
    e->hasX = e->hasX || base->hasX || x->hasX;
  }
  e->key = std::move(k);
  Ex out;
  return finish(e, out);
}

Ex pow(const Ex& base, const Ex& exponent) {
  // A numeric exponent 0 gives 1 for every base, including 0.
  if (isNum(exponent, 0)) return num(1);
  if (isNum(exponent, 1)) return base;
  if (base->kind == Kind::Num) {
    if (base->num.is(1)) return num(1);
    if (exponent->kind == Kind::Num) {
      const Num& b = base->num;
      const Num& p = exponent->num;
      if (b.sign() == 0 && p.sign() > 0) return num(0);
      // Numbers are only raised to whole exponents up to 64 in magnitude with a nonzero base:
      // pow(2, -3) gives the exact 1/8. Otherwise the power stays symbolic.
      if (p.integral() && std::fabs(p.value()) <= 64 && b.sign() != 0)
        if (const std::optional<Num> r = b.power(static_cast<int>(p.value()))) return num(*r);
    }
  }
  bool wholeExponent = exponent->kind == Kind::Num && exponent->num.integral();
  // A product raised to a whole power distributes: (3·x)^2 gives pow(3, 2) times pow(x, 2), that
  // is 9·x^2.
  if (base->kind == Kind::Prod && wholeExponent) {
    // (c·Πb^x)^n = c^n·Πb^(x·n) for a whole n.
    Ex r = num(1);
    const Num& c = base->num;
    if (!c.is(1)) r = pow(num(c), exponent);
    for (const auto& [b, x] : base->factors) r = mul(r, pow(b, mul(x, exponent)));
    return r;
  }
  // Every other power becomes a product with coefficient 1 and the single factor base^exponent,
  // keyed "P1[base^exponent]".
  auto e = make(Kind::Prod);
  e->num = 1;
  e->factors.emplace_back(base, exponent);
  e->hasX = base->hasX || exponent->hasX;
  e->key = "P1[" + base->key + "^" + exponent->key + "]";
  Ex out;
  return finish(e, out);
}

Ex neg(const Ex& a) { return mul(num(-1), a); }
Ex sub(const Ex& a, const Ex& b) { return add(a, neg(b)); }
// Division is multiplication by base^-1, which print writes back below a "/".
Ex div(const Ex& a, const Ex& b) { return mul(a, pow(b, num(-1))); }

// ---------------------------------------------------------------------------

namespace {

std::string printSigned(const Ex& e);

std::string paren(const std::string& s) { return "(" + s + ")"; }

// A base or an exponent: numbers, names and function calls stand alone.
std::string printOperand(const Ex& e) {
  if (atomic(e)) return printSigned(e);
  return paren(printSigned(e));
}

std::string printPower(const Ex& base, const Ex& exponent) {
  // Exponent 1 prints the base alone; a sum or a negative number is parenthesised, since it stands
  // inside a product.
  if (isNum(exponent, 1)) {
    if (base->kind == Kind::Sum || (base->kind == Kind::Num && base->num.sign() < 0)) return paren(printSigned(base));
    return printSigned(base);
  }
  return printOperand(base) + "^" + printOperand(exponent);
}

// A product: coefficient and factors with positive exponents over the
// factors with negative numeric exponents. The sign is left to the caller
// (magnitude only).
std::string printProductMagnitude(const Ex& e) {
  const Num c = e->num.abs();
  Num r = 0;
  std::vector<std::string> top, bottom;
  // A coefficient of 1/3 goes below: 1/3 · x^-1 puts "3" and then "x" below, the top stays empty
  // and prints "1", giving "1/(3*x)".
  bool reciprocal = reciprocalWhole(c, r);
  if (reciprocal) bottom.push_back(numberText(r));
  else if (!c.is(1)) top.push_back(numberText(c));
  for (const auto& [b, x] : e->factors) {
    // Negative numeric exponents go below with their sign flipped, so 2·x^-2 prints "2/x^2".
    if (x->kind == Kind::Num && x->num.sign() < 0)
      bottom.push_back(printPower(b, num(-x->num)));
    else
      top.push_back(printPower(b, x));
  }
  std::string s;
  for (size_t i = 0; i < top.size(); ++i) s += (i ? "*" : "") + top[i];
  if (s.empty()) s = "1";
  if (bottom.size() == 1) {
    s += "/" + bottom[0];
  } else if (bottom.size() > 1) {
    std::string d;
    for (size_t i = 0; i < bottom.size(); ++i) d += (i ? "*" : "") + bottom[i];
    s += "/(" + d + ")";
  }
  return s;
}

// Magnitude and sign of a term of a sum.
std::pair<bool, std::string> printTerm(const Ex& t, const Num& k) {
  // The coefficient is multiplied back in, so the sign sits on the number or on the product's
  // coefficient and can be returned apart from the magnitude; the sum then writes "-" instead of
  // "+-".
  Ex term = mul(num(k), t);
  if (term->kind == Kind::Num) return {term->num.sign() < 0, numberText(term->num.abs())};
  if (term->kind == Kind::Prod) return {term->num.sign() < 0, printProductMagnitude(term)};
  return {false, printSigned(term)};
}

// The expression with a possible leading "-": only used where the evaluator
// reads a leading minus as "0-" (start of the text or after "(").
std::string printSigned(const Ex& e) {
  switch (e->kind) {
    case Kind::Num: return numberText(e->num);
    case Kind::Var: return "x";
    case Kind::Sym:
      switch (e->func) {
        case FormulaFunc::Pi: return "pi";
        // Euler's number prints as "e", which the evaluator reads back as the constant.
        case FormulaFunc::W: return "e";
        default: return fnName(e->func);
      }
    case Kind::Fn: return fnName(e->func) + "(" + printSigned(e->arg) + ")";
    case Kind::Prod: return (e->num.sign() < 0 ? "-" : "") + printProductMagnitude(e);
    case Kind::Sum: {
      std::string s;
      for (const auto& [t, k] : e->terms) {
        auto [negative, text] = printTerm(t, k);
        // Only the first term carries its sign in front; the constant comes last. Constant -1 with
        // term (x, 2) prints "2*x-1".
        if (s.empty())
          s = negative ? "-" + text : text;
        else
          s += (negative ? "-" : "+") + text;
      }
      if (e->num.sign() != 0) s += (e->num.sign() < 0 ? "-" : "+") + numberText(e->num.abs());
      return s;
    }
  }
  return {};
}

}  // namespace

std::string print(const Ex& e) { return printSigned(e); }

}  // namespace zw::symbolic
