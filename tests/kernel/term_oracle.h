#pragma once
// An oracle of terms' true values, sharing nothing with the code under
// test: a term is drawn as a small tree of its own (numbers as decimal
// texts, + − · / ^ and every function the evaluator accepts), written as
// the text a user types, and valued with MPFR at a precision raised until
// two evaluations agree far below any digit the program shows (Ziv's
// strategy: a cancellation of thousands of bits, (1 + 1E-4000) − 1, takes
// its bits; a pole hit exactly never agrees and is left out).
//
// The functions as the program defines them: angles in the angle mode's
// unit, int(x) = trunc(x − 0,9999999) below 0, fak of the nearest whole
// number (ties to even), rect 1 for |x| ≤ 1/2, acoth x = atanh(1/x), w the
// number e, e(x) = exp x, 0^0 = 1, a negative base to whole exponents only.
#include <mpfr.h>

#include <cstdint>
#include <algorithm>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace zw::term_oracle {


class Big {
public:
  explicit Big(long bits) { mpfr_init2(v_, bits); }
  Big(const Big&) = delete;
  Big& operator=(const Big&) = delete;
  ~Big() { mpfr_clear(v_); }
  mpfr_ptr get() { return v_; }
  mpfr_srcptr get() const { return v_; }

private:
  mpfr_t v_;
};

enum class Kind { Number, Neg, Add, Sub, Mul, Div, Pow, Func };

struct Term {
  Kind kind = Kind::Number;
  std::string text;  // a number's decimal, a function's name
  std::vector<std::shared_ptr<const Term>> args;
};
using TermPtr = std::shared_ptr<const Term>;

inline TermPtr Num(std::string decimal) { return std::make_shared<const Term>(Term{Kind::Number, std::move(decimal), {}}); }
inline TermPtr Op(Kind k, TermPtr a, TermPtr b = nullptr) {
  Term t{k, {}, {std::move(a)}};
  if (b) t.args.push_back(std::move(b));
  return std::make_shared<const Term>(std::move(t));
}
inline TermPtr Fn(std::string name, TermPtr a = nullptr) {
  Term t{Kind::Func, std::move(name), {}};
  if (a) t.args.push_back(std::move(a));
  return std::make_shared<const Term>(std::move(t));
}

// The text a user types: every operand in parentheses.
inline std::string TextOf(const Term& t) {
  const auto arg = [&](std::size_t i) { return "(" + TextOf(*t.args[i]) + ")"; };
  switch (t.kind) {
    case Kind::Number: return t.text;
    case Kind::Neg: return "-" + arg(0);
    case Kind::Add: return arg(0) + "+" + arg(1);
    case Kind::Sub: return arg(0) + "-" + arg(1);
    case Kind::Mul: return arg(0) + "*" + arg(1);
    case Kind::Div: return arg(0) + "/" + arg(1);
    case Kind::Pow: return arg(0) + "^" + arg(1);
    case Kind::Func: return t.args.empty() ? t.text : t.text + arg(0);
  }
  return {};
}

// How one evaluation at a precision ended.
enum class Outcome {
  Value,      // v holds the value (to the precision)
  Undefined,  // not defined: a division by an exact 0, ln 0, asin 2, …
  Unsure,     // at a jump (int, sgn, rect, fak) closer than the precision tells
};

struct Evaluation {
  long bits;
  int angleMode;  // 0 degrees, 1 radians, 2 gon
};

// v := the value of t; `exact` tells whether v is the exact value.
inline Outcome Evaluate(const Term& t, const Evaluation& e, mpfr_ptr v, bool& exact) {
  const long p = e.bits;
  const auto sub = [&](std::size_t i, Big& out, bool& ex) { return Evaluate(*t.args[i], e, out.get(), ex); };
  const auto inexact = [&](int ternary) {
    if (ternary != 0) exact = false;
  };
  // A value at most 2^-(p/2) from a jump at `at` (exact: only on it) is
  // left undecided.
  const auto nearJump = [&](mpfr_srcptr x, bool ex, double at) {
    Big d(p);
    mpfr_sub_d(d.get(), x, at, MPFR_RNDN);
    if (ex) return false;
    return mpfr_zero_p(d.get()) || mpfr_get_exp(d.get()) < -p / 2 + mpfr_get_exp(x);
  };
  switch (t.kind) {
    case Kind::Number: {
      std::string d = t.text;
      for (char& c : d)
        if (c == ',') c = '.';
      exact = mpfr_strtofr(v, d.c_str(), nullptr, 10, MPFR_RNDN) == 0;
      return Outcome::Value;
    }
    case Kind::Neg: {
      Outcome o = Evaluate(*t.args[0], e, v, exact);
      mpfr_neg(v, v, MPFR_RNDN);
      return o;
    }
    case Kind::Add:
    case Kind::Sub:
    case Kind::Mul:
    case Kind::Div:
    case Kind::Pow: {
      Big a(p), b(p);
      bool ea = true, eb = true;
      const Outcome oa = sub(0, a, ea), ob = sub(1, b, eb);
      if (oa != Outcome::Value) return oa;
      if (ob != Outcome::Value) return ob;
      exact = ea && eb;
      switch (t.kind) {
        case Kind::Add: inexact(mpfr_add(v, a.get(), b.get(), MPFR_RNDN)); break;
        case Kind::Sub: inexact(mpfr_sub(v, a.get(), b.get(), MPFR_RNDN)); break;
        case Kind::Mul: inexact(mpfr_mul(v, a.get(), b.get(), MPFR_RNDN)); break;
        case Kind::Div:
          if (mpfr_zero_p(b.get())) return eb ? Outcome::Undefined : Outcome::Unsure;
          inexact(mpfr_div(v, a.get(), b.get(), MPFR_RNDN));
          break;
        default: {
          const bool whole = eb && mpfr_integer_p(b.get());
          if (mpfr_zero_p(a.get())) {
            if (!ea) return Outcome::Unsure;
            if (mpfr_zero_p(b.get())) return eb ? (mpfr_set_ui(v, 1, MPFR_RNDN), Outcome::Value) : Outcome::Unsure;
            if (mpfr_sgn(b.get()) > 0) return mpfr_set_ui(v, 0, MPFR_RNDN), Outcome::Value;
            return Outcome::Undefined;
          }
          if (mpfr_sgn(a.get()) < 0 && !whole) return eb ? Outcome::Undefined : Outcome::Unsure;
          inexact(mpfr_pow(v, a.get(), b.get(), MPFR_RNDN));
        }
      }
      return Outcome::Value;
    }
    case Kind::Func: break;
  }
  const std::string& f = t.text;
  if (f == "pi") return inexact(mpfr_const_pi(v, MPFR_RNDN)), Outcome::Value;
  if (f == "w") {
    Big one(p);
    mpfr_set_ui(one.get(), 1, MPFR_RNDN);
    return inexact(mpfr_exp(v, one.get(), MPFR_RNDN)), Outcome::Value;
  }
  Big a(p);
  bool ea = true;
  if (const Outcome o = sub(0, a, ea); o != Outcome::Value) return o;
  exact = ea;
  mpfr_srcptr x = a.get();
  const int sign = mpfr_sgn(x);
  // The angle unit's factor to radians.
  Big factor(p);
  mpfr_const_pi(factor.get(), MPFR_RNDN);
  if (e.angleMode == 0) mpfr_div_ui(factor.get(), factor.get(), 180, MPFR_RNDN);
  else if (e.angleMode == 2) mpfr_div_ui(factor.get(), factor.get(), 200, MPFR_RNDN);
  else mpfr_set_ui(factor.get(), 1, MPFR_RNDN);
  const auto radians = [&](Big& r) {
    if (e.angleMode == 1) return mpfr_set(r.get(), x, MPFR_RNDN);
    exact = false;
    return mpfr_mul(r.get(), x, factor.get(), MPFR_RNDN);
  };
  const auto toUnit = [&](int ternary) {
    inexact(ternary);
    if (e.angleMode != 1) {
      exact = false;
      mpfr_div(v, v, factor.get(), MPFR_RNDN);
    }
    return Outcome::Value;
  };
  const auto domainEdge = [&](bool outside, bool onEdge) {
    // Out of the domain: undefined where exact, else undecided on the edge.
    if (outside) return ea ? Outcome::Undefined : Outcome::Unsure;
    if (onEdge && !ea) return Outcome::Unsure;
    return Outcome::Value;
  };
  if (f == "abs") return inexact(mpfr_abs(v, x, MPFR_RNDN)), Outcome::Value;
  if (f == "sqr") return inexact(mpfr_sqr(v, x, MPFR_RNDN)), Outcome::Value;
  if (f == "relu") return inexact(sign > 0 ? mpfr_set(v, x, MPFR_RNDN) : mpfr_set_ui(v, 0, MPFR_RNDN)), Outcome::Value;
  if (f == "sgn") {
    if (sign == 0 && !ea) return Outcome::Unsure;
    mpfr_set_si(v, sign, MPFR_RNDN);
    return Outcome::Value;
  }
  if (f == "rect") {
    if (nearJump(x, ea, 0.5) || nearJump(x, ea, -0.5)) return Outcome::Unsure;
    mpfr_set_ui(v, mpfr_cmp_d(x, -0.5) >= 0 && mpfr_cmp_d(x, 0.5) <= 0 ? 1 : 0, MPFR_RNDN);
    return Outcome::Value;
  }
  if (f == "int") {
    Big y(p + 64);
    if (sign >= 0) {
      mpfr_set(y.get(), x, MPFR_RNDN);
    } else {
      // 0,9999999 as the extended real the program holds it in.
      mpfr_set_ld(y.get(), 0.9999999L, MPFR_RNDN);
      inexact(mpfr_sub(y.get(), x, y.get(), MPFR_RNDN));
    }
    Big w(p + 64);
    mpfr_rint_trunc(w.get(), y.get(), MPFR_RNDN);
    if (!exact && (mpfr_equal_p(w.get(), y.get()) || (mpfr_sub(w.get(), y.get(), w.get(), MPFR_RNDN), false) ||
                   mpfr_get_exp(w.get()) < -p / 2 + mpfr_get_exp(y.get())))
      return Outcome::Unsure;
    mpfr_trunc(v, y.get());
    exact = true;
    return Outcome::Value;
  }
  if (f == "fak") {
    if (mpfr_cmp_d(x, -0.5) < 0) return domainEdge(true, false);
    if (mpfr_cmp_d(x, 1e7) > 0) return Outcome::Unsure;
    Big half(p), r(p);
    mpfr_rint(r.get(), x, MPFR_RNDN);  // ties to even
    mpfr_sub(half.get(), x, r.get(), MPFR_RNDN);
    mpfr_abs(half.get(), half.get(), MPFR_RNDN);
    if (!ea && mpfr_cmp_d(half.get(), 0.5) >= 0) return Outcome::Unsure;
    if (!ea) {
      mpfr_d_sub(half.get(), 0.5, half.get(), MPFR_RNDN);
      if (mpfr_get_exp(half.get()) < -p / 2 + 4) return Outcome::Unsure;
    }
    inexact(mpfr_fac_ui(v, mpfr_get_ui(r.get(), MPFR_RNDN), MPFR_RNDN));
    return Outcome::Value;
  }
  if (f == "sqrt") {
    if (const Outcome o = domainEdge(sign < 0, sign == 0); o != Outcome::Value) return o;
    return inexact(mpfr_sqrt(v, x, MPFR_RNDN)), Outcome::Value;
  }
  if (f == "ln" || f == "log") {
    if (const Outcome o = domainEdge(sign <= 0, false); o != Outcome::Value) return o;
    return inexact(f == "ln" ? mpfr_log(v, x, MPFR_RNDN) : mpfr_log10(v, x, MPFR_RNDN)), Outcome::Value;
  }
  if (f == "exp" || f == "e") return inexact(mpfr_exp(v, x, MPFR_RNDN)), Outcome::Value;
  if (f == "erf") return inexact(mpfr_erf(v, x, MPFR_RNDN)), Outcome::Value;
  if (f == "sinh") return inexact(mpfr_sinh(v, x, MPFR_RNDN)), Outcome::Value;
  if (f == "cosh") return inexact(mpfr_cosh(v, x, MPFR_RNDN)), Outcome::Value;
  if (f == "tanh") return inexact(mpfr_tanh(v, x, MPFR_RNDN)), Outcome::Value;
  if (f == "coth") {
    if (sign == 0) return ea ? Outcome::Undefined : Outcome::Unsure;
    return inexact(mpfr_coth(v, x, MPFR_RNDN)), Outcome::Value;
  }
  if (f == "asinh") return inexact(mpfr_asinh(v, x, MPFR_RNDN)), Outcome::Value;
  if (f == "acosh") {
    if (const Outcome o = domainEdge(mpfr_cmp_ui(x, 1) < 0, mpfr_cmp_ui(x, 1) == 0); o != Outcome::Value) return o;
    return inexact(mpfr_acosh(v, x, MPFR_RNDN)), Outcome::Value;
  }
  if (f == "atanh") {
    if (const Outcome o = domainEdge(mpfr_cmpabs_ui(x, 1) >= 0, false); o != Outcome::Value) return o;
    return inexact(mpfr_atanh(v, x, MPFR_RNDN)), Outcome::Value;
  }
  if (f == "acoth") {
    if (const Outcome o = domainEdge(mpfr_cmpabs_ui(x, 1) <= 0, false); o != Outcome::Value) return o;
    Big r(p);
    inexact(mpfr_ui_div(r.get(), 1, x, MPFR_RNDN));
    return inexact(mpfr_atanh(v, r.get(), MPFR_RNDN)), Outcome::Value;
  }
  if (f == "asin" || f == "acos") {
    const bool onEdge = mpfr_cmpabs_ui(x, 1) == 0;
    if (const Outcome o = domainEdge(mpfr_cmpabs_ui(x, 1) > 0, onEdge); o != Outcome::Value) return o;
    return toUnit(f == "asin" ? mpfr_asin(v, x, MPFR_RNDN) : mpfr_acos(v, x, MPFR_RNDN));
  }
  if (f == "atan") return toUnit(mpfr_atan(v, x, MPFR_RNDN));
  Big r(p);
  inexact(radians(r));
  if (f == "sin") return inexact(mpfr_sin(v, r.get(), MPFR_RNDN)), Outcome::Value;
  if (f == "cos") return inexact(mpfr_cos(v, r.get(), MPFR_RNDN)), Outcome::Value;
  if (f == "tan" || f == "cot") {
    Big s(p), c(p);
    inexact(mpfr_sin_cos(s.get(), c.get(), r.get(), MPFR_RNDN));
    mpfr_srcptr den = f == "tan" ? c.get() : s.get();
    if (mpfr_zero_p(den)) return exact ? Outcome::Undefined : Outcome::Unsure;
    return inexact(mpfr_div(v, f == "tan" ? s.get() : c.get(), den, MPFR_RNDN)), Outcome::Value;
  }
  return Outcome::Unsure;  // a name the oracle does not know
}

// The true value of a term, where the oracle finds it: within `slack` of
// `value` (both MPFR numbers: a value may lie far beyond any rational one
// would want to write out, 1E-5000^16383).
struct Truth {
  Outcome outcome = Outcome::Unsure;
  std::shared_ptr<Big> value, slack;
  long bits = 0;
};

// Valued at 256 bits, then four times as many until two evaluations agree
// to `agreeBits` (by default 128, twice an extended real's) or a 64th of
// the bits of the higher one, up to maxBits. A bound of p bits is held to a
// truth that agrees to several times p.
inline Truth TrueValue(const Term& t, int angleMode, long maxBits = 1L << 16, long agreeBits = 128) {
  Truth out;
  std::shared_ptr<Big> previous;
  for (long bits = 256; bits <= maxBits; bits *= 4) {
    auto v = std::make_shared<Big>(bits);
    bool exact = true;
    const Outcome o = Evaluate(t, {bits, angleMode}, v->get(), exact);
    if (o == Outcome::Undefined) {
      out.outcome = o;
      return out;
    }
    if (o != Outcome::Value || !mpfr_number_p(v->get())) {
      previous.reset();
      continue;
    }
    auto slack = std::make_shared<Big>(64);
    mpfr_set_zero(slack->get(), 1);
    if (exact) return {Outcome::Value, v, slack, bits};
    if (previous) {
      Big d(bits), agree(64);
      mpfr_sub(d.get(), v->get(), previous->get(), MPFR_RNDU);
      mpfr_abs(d.get(), d.get(), MPFR_RNDU);
      mpfr_abs(agree.get(), v->get(), MPFR_RNDD);
      mpfr_mul_2si(agree.get(), agree.get(), -std::max(agreeBits, bits / 64), MPFR_RNDD);
      if (mpfr_lessequal_p(d.get(), agree.get())) {
        mpfr_set(slack->get(), d.get(), MPFR_RNDU);
        return {Outcome::Value, v, slack, bits};
      }
    }
    previous = v;
  }
  return out;
}

// Whether a printed number with `digits` significant digits ("-1,2345678",
// "1,5E-4000", "0,00012") is the truth rounded there: within half a unit of
// its last digit (of the printed number's decade). With `digits` 0, as
// many as it shows.
inline bool PrintsTruth(const Truth& t, const std::u16string& text, int digits) {
  std::string s;
  for (char16_t c : text) s += c == u',' ? '.' : static_cast<char>(c);
  const std::size_t e = s.find('E');
  const long exponent = e == std::string::npos ? 0 : std::stol(s.substr(e + 1));
  const std::string mantissa = s.substr(s[0] == '-' ? 1 : 0, e == std::string::npos ? std::string::npos : e - (s[0] == '-' ? 1 : 0));
  // The place of the leading digit.
  const std::size_t point = mantissa.find('.');
  const std::string whole = mantissa.substr(0, point);
  long lead = 0;
  if (whole.find_first_not_of('0') != std::string::npos) {
    lead = long(whole.size() - whole.find_first_not_of('0')) - 1;
  } else {
    const std::string fraction = point == std::string::npos ? "" : mantissa.substr(point + 1);
    const std::size_t first = fraction.find_first_not_of('0');
    if (first == std::string::npos) return mpfr_cmpabs(t.value->get(), t.slack->get()) <= 0;  // "0"
    lead = -long(first) - 1;
  }
  if (digits == 0)
    for (char c : mantissa.substr(mantissa.find_first_not_of("0.")))
      if (c != '.') ++digits;
  const long p = t.bits + 64;
  Big printed(p), half(64), off(p);
  mpfr_strtofr(printed.get(), s.c_str(), nullptr, 10, MPFR_RNDN);
  const std::string halfText = "5E" + std::to_string(lead + exponent - digits);
  mpfr_strtofr(half.get(), halfText.c_str(), nullptr, 10, MPFR_RNDU);
  mpfr_sub(off.get(), printed.get(), t.value->get(), MPFR_RNDU);
  mpfr_abs(off.get(), off.get(), MPFR_RNDU);
  // The printed text read back is off by far less than 2^-(p − 8) of itself.
  Big allowed(p);
  mpfr_abs(allowed.get(), printed.get(), MPFR_RNDU);
  mpfr_mul_2si(allowed.get(), allowed.get(), -(p - 8), MPFR_RNDU);
  mpfr_add(allowed.get(), allowed.get(), half.get(), MPFR_RNDU);
  mpfr_add(allowed.get(), allowed.get(), t.slack->get(), MPFR_RNDU);
  return mpfr_lessequal_p(off.get(), allowed.get());
}

}  // namespace zw::term_oracle
