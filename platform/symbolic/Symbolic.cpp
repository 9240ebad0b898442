/*
 * Answers the commands "diff(term,x)" and "diff(term,x,2)" by symbolic differentiation. Calculate
 * checks the command's frame and hands the term to Differentiate. Differentiate collapses doubled
 * product signs, parses the term, refuses trees deeper than kMaxDepth, converts the tree with
 * fromTree, applies d once per order and prints the result. d walks sums, products and function
 * nodes, using dPower for powers and chain for each named function, while angleFactor scales the
 * angle functions to the angle mode. Failures travel as exceptions and come out as a Failure code,
 * which CalculateInto turns into a negative result for C callers.
 */
#include "platform/symbolic/Symbolic.h"

#include <cstring>
#include <optional>

#include "kernel/KernelState.h"
#include "platform/symbolic/Expr.h"

namespace zw::symbolic {

namespace {

constexpr size_t kBudget = size_t{1} << 24;  // characters of expression keys per command
// Checked before conversion, because fromTree and d recurse once per nesting level.
constexpr int kMaxDepth = 3000;

// A step function of x: it has no derivative at its jumps.
struct NoDerivative {};

// A number as typed: exactly where its digits read exactly (a decimal
// such as 0,1 is a tenth, not the float nearest to it).
Num numberOf(const FormulaTree& t, const FormulaNode& nd) {
  // Only a node with a source position can be read exactly; when ExactNumberAt finds no exact
  // reading there, the parsed double is used, marked approximate.
  if (nd.textFrom >= 0)
    if (const std::optional<Rational> q = ExactNumberAt(t.text, static_cast<std::size_t>(nd.textFrom)))
      return Num::exact(*q);
  if (nd.textFrom < 0 && nd.number == 1) return 1;  // the argument of a name standing alone
  return Num::approximate(nd.number);
}

// Operator nodes map one to one onto the builder functions; only Func nodes reach the second
// switch.
Ex fromTree(const FormulaTree& t, int n) {
  const FormulaNode& nd = t.nodes[n];
  switch (nd.op) {
    case FormulaOp::Number: return num(numberOf(t, nd));
    case FormulaOp::Neg: return neg(fromTree(t, nd.a));
    case FormulaOp::Add: return add(fromTree(t, nd.a), fromTree(t, nd.b));
    case FormulaOp::Sub: return sub(fromTree(t, nd.a), fromTree(t, nd.b));
    case FormulaOp::Mul: return mul(fromTree(t, nd.a), fromTree(t, nd.b));
    case FormulaOp::Div: return div(fromTree(t, nd.a), fromTree(t, nd.b));
    case FormulaOp::Pow: return pow(fromTree(t, nd.a), fromTree(t, nd.b));
    case FormulaOp::Func: break;
  }
  switch (nd.func) {
    case FormulaFunc::X: return var();
    case FormulaFunc::Pi: case FormulaFunc::W: case FormulaFunc::Y: case FormulaFunc::Z:
    case FormulaFunc::K:
      return sym(nd.func);
    // Both exponential spellings become a power with base sym(W), so d handles them through dPower
    // rather than chain.
    case FormulaFunc::Exp: case FormulaFunc::E:
      return pow(sym(FormulaFunc::W), fromTree(t, nd.a));
    default: return fn(nd.func, fromTree(t, nd.a));
  }
}

// The factor that turns the derivative of an angle function in an angle
// mode into one with respect to x: pi/180, 1 or pi/200.
Ex angleFactor(int angleMode) {
  switch (angleMode) {
    case 0: return div(sym(FormulaFunc::Pi), num(180));
    case 2: return div(sym(FormulaFunc::Pi), num(200));
    default: return num(1);
  }
}

Ex d(const Ex& e, const Ex& angle);

// Derivative of f(u) with respect to u, times du.
Ex chain(FormulaFunc f, const Ex& u, const Ex& du, const Ex& angle) {
  auto sq = [](const Ex& a) { return pow(a, num(2)); };
  Ex one = num(1);
  Ex inner;
  switch (f) {
    case FormulaFunc::Abs: inner = piecewiseSgn(u); break;
    case FormulaFunc::Relu: inner = piecewiseSgn(fn(FormulaFunc::Relu, u)); break;
    // The whole command is refused through the NoDerivative catch in Differentiate.
    case FormulaFunc::Int: case FormulaFunc::Sgn: case FormulaFunc::Rect: case FormulaFunc::Fak:
      throw NoDerivative{};
    case FormulaFunc::Sqrt: inner = div(one, mul(num(2), fn(FormulaFunc::Sqrt, u))); break;
    case FormulaFunc::Sqr: inner = mul(num(2), u); break;
    case FormulaFunc::Sinh: inner = fn(FormulaFunc::Cosh, u); break;
    case FormulaFunc::Cosh: inner = fn(FormulaFunc::Sinh, u); break;
    case FormulaFunc::Tanh: inner = div(one, sq(fn(FormulaFunc::Cosh, u))); break;
    case FormulaFunc::Coth: inner = neg(div(one, sq(fn(FormulaFunc::Sinh, u)))); break;
    case FormulaFunc::Asinh: inner = div(one, fn(FormulaFunc::Sqrt, add(sq(u), one))); break;
    case FormulaFunc::Acosh: inner = div(one, fn(FormulaFunc::Sqrt, sub(sq(u), one))); break;
    case FormulaFunc::Atanh: case FormulaFunc::Acoth: inner = div(one, sub(one, sq(u))); break;
    case FormulaFunc::Sin: inner = mul(angle, fn(FormulaFunc::Cos, u)); break;
    case FormulaFunc::Cos: inner = neg(mul(angle, fn(FormulaFunc::Sin, u))); break;
    case FormulaFunc::Tan: inner = div(angle, sq(fn(FormulaFunc::Cos, u))); break;
    case FormulaFunc::Cot: inner = neg(div(angle, sq(fn(FormulaFunc::Sin, u)))); break;
    case FormulaFunc::Atan: inner = div(one, mul(angle, add(one, sq(u)))); break;
    case FormulaFunc::Asin:
      inner = div(one, mul(angle, fn(FormulaFunc::Sqrt, sub(one, sq(u)))));
      break;
    case FormulaFunc::Acos:
      inner = neg(div(one, mul(angle, fn(FormulaFunc::Sqrt, sub(one, sq(u))))));
      break;
    case FormulaFunc::Ln: inner = div(one, u); break;
    case FormulaFunc::Log: inner = div(one, mul(u, fn(FormulaFunc::Ln, num(10)))); break;
    case FormulaFunc::Erf:
      inner = mul(div(num(2), fn(FormulaFunc::Sqrt, sym(FormulaFunc::Pi))),
                  pow(sym(FormulaFunc::W), neg(sq(u))));
      break;
    // Returned before the final multiplication, so du is dropped for these names.
    default: return num(0);  // names without a real argument
  }
  return mul(inner, du);
}

// A constant exponent gives p·b^(p−1)·b', and a constant base gives b^p·ln b·p'. When both hold x,
// the general rule b^p·(p'·ln b + p·b'/b) applies. For example, 2^x takes the second case and
// gives 2^x·ln 2·1.
Ex dPower(const Ex& b, const Ex& p, const Ex& angle) {
  if (!p->hasX) return mul(mul(p, pow(b, sub(p, num(1)))), d(b, angle));
  Ex lnb = fn(FormulaFunc::Ln, b);
  if (!b->hasX) return mul(mul(pow(b, p), lnb), d(p, angle));
  return mul(pow(b, p), add(mul(d(p, angle), lnb), div(mul(p, d(b, angle)), b)));
}

Ex d(const Ex& e, const Ex& angle) {
  // A subtree without x gives 0 before its kind is looked at, which also cuts the recursion short.
  if (!e->hasX) return num(0);
  switch (e->kind) {
    case Kind::Var: return num(1);
    case Kind::Sum: {
      Ex r = num(0);
      for (const auto& [t, k] : e->terms) r = add(r, mul(num(k), d(t, angle)));
      return r;
    }
    case Kind::Prod: {
      // A single factor needs no product rule: 3·x^2 gives 3·(2·x^(2−1)·1).
      if (e->factors.size() == 1)
        return mul(num(e->num), dPower(e->factors[0].first, e->factors[0].second, angle));
      Ex r = num(0);
      // Term i differentiates factor i and keeps the other factors as powers, all under the
      // coefficient: c·(d(b1^p1)·b2^p2 + b1^p1·d(b2^p2)).
      for (size_t i = 0; i < e->factors.size(); ++i) {
        Ex t = num(e->num);
        for (size_t j = 0; j < e->factors.size(); ++j) {
          const auto& [b, x] = e->factors[j];
          t = mul(t, i == j ? dPower(b, x, angle) : pow(b, x));
        }
        r = add(r, t);
      }
      return r;
    }
    case Kind::Fn:
      // A node marked piecewise differentiates to 0.
      if (e->piecewise) return num(0);
      return chain(e->func, e->arg, d(e->arg, angle), angle);
    default: return num(0);
  }
}

std::u16string widen(std::string_view s) { return std::u16string(s.begin(), s.end()); }

}  // namespace

bool Differentiate(std::string_view term, int order, std::string& answer) {
  return Differentiate(term, order, zw::kernelState().AngleMode, answer);
}

bool Differentiate(std::string_view term, int order, int angleMode, std::string& answer, Failure* why) {
  // Records the reason only when the caller asked for it, and yields false.
  const auto fail = [why](Failure f) {
    if (why) *why = f;
    return false;
  };
  if (why) *why = Failure::None;
  // "**" is a product sign written twice by the preparation of «2e».
  std::string t;
  t.reserve(term.size());
  // A '*' is dropped whenever another follows it, so each run of stars collapses to one: "2**x"
  // becomes "2*x".
  for (size_t i = 0; i < term.size(); ++i) {
    if (term[i] == '*' && i + 1 < term.size() && term[i + 1] == '*') continue;
    t.push_back(term[i]);
  }
  try {
    FormulaTree tree;
    // The differentiation walks the tree recursively: no chains beyond this.
    if (!ParseFormulaTree(widen(t), tree)) return fail(Failure::Unanswerable);
    if (FormulaTreeDepth(tree) > kMaxDepth) return fail(Failure::TooLong);
    // Constructed before any Ex is built, so conversion and differentiation run under one limit.
    Budget budget(kBudget);
    Ex e = fromTree(tree, tree.root);
    const Ex angle = angleFactor(angleMode);
    // Each pass differentiates the previous result.
    for (int i = 0; i < order; ++i) e = d(e, angle);
    answer = print(e);
  } catch (const NoDerivative&) {
    return fail(Failure::Unanswerable);
  } catch (const TooLarge&) {
    return fail(Failure::TooLong);
  } catch (const std::bad_alloc&) {
    return fail(Failure::TooLong);
  }
  return true;
}

bool Calculate(std::string_view command, std::string& answer) {
  return Calculate(command, zw::kernelState().AngleMode, answer);
}

bool Calculate(std::string_view command, int angleMode, std::string& answer, Failure* why) {
  // Preset so that a command failing the frame check reports Unanswerable; Differentiate
  // overwrites it.
  if (why) *why = Failure::Unanswerable;
  constexpr std::string_view head = "diff(";
  if (command.substr(0, head.size()) != head) return false;
  std::string_view rest = command.substr(head.size());
  auto ends = [&](std::string_view tail) {
    // The strict comparison keeps an empty term out: "diff(,x)" matches neither ending.
    return rest.size() > tail.size() && rest.substr(rest.size() - tail.size()) == tail;
  };
  // For example, "diff(x^2,x)" leaves rest "x^2,x)", and cutting three characters leaves "x^2". A
  // second-order command ends in ",2)", so it never matches here.
  if (ends(",x)")) return Differentiate(rest.substr(0, rest.size() - 3), 1, angleMode, answer, why);
  if (ends(",x,2)")) return Differentiate(rest.substr(0, rest.size() - 5), 2, angleMode, answer, why);
  return false;
}

}  // namespace zw::symbolic

namespace zw::symbolic {

std::int32_t CalculateInto(const char* input, char* output, std::int32_t size, int angleMode) {
  if (input == nullptr || output == nullptr || size <= 0) return Unanswerable;
  std::string answer;
  try {
    Failure why = Failure::None;
    // Only TooLong keeps its code; every other failure, a command that is not a diff included,
    // gives Unanswerable.
    if (!Calculate(input, angleMode, answer, &why)) return why == Failure::TooLong ? TooLong : Unanswerable;
  } catch (...) {  // nothing may cross the C boundary
    return Unanswerable;
  }
  // With size 4, "2*x" is copied and 3 returned, while "2*x+1" gives TooLong and leaves output
  // untouched.
  if (answer.size() + 1 > static_cast<size_t>(size)) return TooLong;
  std::memcpy(output, answer.c_str(), answer.size() + 1);
  return static_cast<std::int32_t>(answer.size());
}

}  // namespace zw::symbolic

extern "C" std::int32_t symbolic_calculate(const char* input, char* output, std::int32_t size) {
  return zw::symbolic::CalculateInto(input, output, size, zw::kernelState().AngleMode);
}
