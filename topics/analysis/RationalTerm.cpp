#include "topics/analysis/RationalTerm.h"

#include <exception>

#include "kernel/ExactNumber.h"

namespace zw {

// A node's value: den is 1 wherever it is a constant.
struct RationalTermFraction {
  TPoly num{}, den{};
};

namespace {

using Fraction = RationalTermFraction;

// The coefficient products one step takes at most (a node that needs more
// takes a step of its own): a product of two polynomials of degree 18 is
// 361 of them.
constexpr long kWorkPerStep = 2048;

TPoly Constant(const Rational& c) {
  TPoly p{};
  p[0] = c;
  return p;
}

bool IsOne(const TPoly& p) { return PolyDegree(p) == 0 && p[0] == 1; }

// a·b where the degree stays within a TPoly; the coefficient products counted.
bool Times(const TPoly& a, const TPoly& b, TPoly& out, long& work) {
  const int da = PolyDegree(a), db = PolyDegree(b);
  if (da + db > PolyMaxDegree) return false;
  work += long(da + 1) * long(db + 1);
  if (da == 0) {
    PolyScale(b, a[0], out);
  } else if (db == 0) {
    PolyScale(a, b[0], out);
  } else {
    PolyMul(a, b, out);
  }
  return true;
}

// a + b, its coefficients' size checked.
void Plus(const TPoly& a, const TPoly& b, TPoly& out, long& work) {
  work += PolyMaxDegree + 1;
  TPoly sum{};
  for (std::size_t k = 0; k < sum.size(); ++k) sum[k] = a[k] + b[k];
  PolyCheckSize(sum);
  out = std::move(sum);
}

// A quotient with a constant denominator folded into its numerator.
void Settle(Fraction& f) {
  if (PolyDegree(f.den) == 0 && !IsOne(f.den)) {
    PolyScale(f.num, 1 / f.den[0], f.num);
    f.den = Constant(1);
  }
}

}  // namespace

struct RationalTermReader::State {
  std::shared_ptr<const FormulaTree> tree;
  std::vector<std::unique_ptr<Fraction>> values;
  std::vector<TPoly> gaps;
  std::size_t next = 0;
  bool failed = false;

  // The value of operand k, taken (each node is the operand of one node).
  std::unique_ptr<Fraction> take(int k) {
    if (k < 0 || std::size_t(k) >= next) return nullptr;
    return std::move(values[std::size_t(k)]);
  }
  void gap(const TPoly& p) {
    if (PolyDegree(p) == 0) return;
    for (const TPoly& g : gaps)
      if (g == p) return;
    gaps.push_back(p);
  }
  // The value of node i; false when the term is no rational function.
  bool read(std::size_t i, long& work);
};

bool RationalTermReader::State::read(std::size_t i, long& work) {
  const FormulaNode& nd = tree->nodes[i];
  auto r = std::make_unique<Fraction>();
  r->den = Constant(1);
  switch (nd.op) {
    case FormulaOp::Number: {
      if (nd.textFrom < 0) {
        // The argument 1 of a name standing alone (x).
        if (nd.number != 1) return false;
        r->num = Constant(1);
        break;
      }
      const std::optional<Rational> v = ExactNumberAt(tree->text, std::size_t(nd.textFrom));
      if (!v) return false;
      r->num = Constant(*v);
      break;
    }
    case FormulaOp::Neg: {
      auto a = take(nd.a);
      if (!a) return false;
      PolyScale(a->num, -1, a->num);
      r = std::move(a);
      break;
    }
    case FormulaOp::Add:
    case FormulaOp::Sub: {
      auto a = take(nd.a), b = take(nd.b);
      if (!a || !b) return false;
      if (nd.op == FormulaOp::Sub) PolyScale(b->num, -1, b->num);
      if (a->den == b->den) {
        Plus(a->num, b->num, r->num, work);
        r->den = a->den;
        break;
      }
      // Over the common multiple of the denominators: a sum of fractions
      // with one denominator (1/(x-1) + 2/(x-1)^2) keeps its degree.
      TPoly g{}, aq{}, bq{}, rest{}, p{}, q{};
      bool exact = false;
      work += long(PolyDegree(a->den) + 1) * long(PolyDegree(b->den) + 1);
      PolyGcd(a->den, b->den, g);
      PolyDivMod(a->den, g, aq, rest, exact);
      PolyDivMod(b->den, g, bq, rest, exact);
      if (!Times(a->num, bq, p, work) || !Times(b->num, aq, q, work) || !Times(a->den, bq, r->den, work)) return false;
      Plus(p, q, r->num, work);
      break;
    }
    case FormulaOp::Mul: {
      auto a = take(nd.a), b = take(nd.b);
      if (!a || !b || !Times(a->num, b->num, r->num, work)) return false;
      if (!IsOne(a->den) || !IsOne(b->den))
        if (!Times(a->den, b->den, r->den, work)) return false;
      break;
    }
    case FormulaOp::Div: {
      auto a = take(nd.a), b = take(nd.b);
      if (!a || !b || PolyIsZero(b->num)) return false;
      // The evaluation fails where the divisor is 0.
      gap(b->num);
      if (!Times(a->num, b->den, r->num, work) || !Times(a->den, b->num, r->den, work)) return false;
      break;
    }
    case FormulaOp::Pow: {
      auto a = take(nd.a), b = take(nd.b);
      if (!a || !b || PolyDegree(b->num) != 0 || !IsOne(b->den)) return false;
      const Rational& e = b->num[0];
      if (denominator(e) != 1) return false;
      const BigInteger& k = numerator(e);
      if (k == 0) {
        // 0^0 is 1, as the evaluation gives it.
        r->num = Constant(1);
        break;
      }
      if (k < -64 || k > 64) return false;
      const int n = int(k < 0 ? -k : k);
      if (k < 0) {
        if (PolyIsZero(a->num)) return false;
        gap(a->num);
        std::swap(a->num, a->den);
      }
      if (long(PolyDegree(a->num)) * n > PolyMaxDegree || long(PolyDegree(a->den)) * n > PolyMaxDegree) return false;
      TPoly num = Constant(1), den = Constant(1);
      for (int j = 0; j < n; ++j) {
        if (!Times(num, a->num, num, work)) return false;
        if (!IsOne(a->den) && !Times(den, a->den, den, work)) return false;
      }
      r->num = std::move(num), r->den = std::move(den);
      break;
    }
    case FormulaOp::Func: {
      auto a = take(nd.a);
      if (nd.func == FormulaFunc::X) {
        r->num[1] = 1;
      } else if (nd.func == FormulaFunc::Sqr && a) {
        if (!Times(a->num, a->num, r->num, work)) return false;
        if (!IsOne(a->den) && !Times(a->den, a->den, r->den, work)) return false;
      } else {
        return false;
      }
      break;
    }
  }
  Settle(*r);
  values[i] = std::move(r);
  return true;
}

RationalTermReader::RationalTermReader(std::shared_ptr<const FormulaTree> tree) : s_(std::make_unique<State>()) {
  s_->tree = std::move(tree);
  if (!s_->tree || s_->tree->root < 0 || s_->tree->nodes.empty()) s_->failed = true;
  else s_->values.resize(s_->tree->nodes.size());
}

RationalTermReader::~RationalTermReader() = default;

bool RationalTermReader::step() {
  State& s = *s_;
  if (s.failed) return true;
  const std::size_t count = s.tree->nodes.size();
  long work = 0;
  try {
    while (s.next < count && work < kWorkPerStep) {
      if (!s.read(s.next, work)) {
        s.failed = true;
        s.values.clear();
        return true;
      }
      ++s.next;
    }
    // The quotient in lowest terms takes a step of its own.
    if (s.next < count || work > 0) return false;
    std::unique_ptr<Fraction> f = s.take(s.tree->root);
    s.values.clear();
    s.failed = true;  // nothing more to read
    if (!f) return true;
    RationalTerm t;
    TPoly g{}, rest{};
    bool exact = false;
    PolyGcd(f->num, f->den, g);
    if (PolyIsZero(f->num)) {
      t.num = f->num;
      t.den = Constant(1);
    } else {
      PolyDivMod(f->num, g, t.num, rest, exact);
      PolyDivMod(f->den, g, t.den, rest, exact);
    }
    Fraction settled{t.num, t.den};
    Settle(settled);
    t.num = std::move(settled.num), t.den = std::move(settled.den);
    t.gaps = std::move(s.gaps);
    result_ = std::move(t);
    return true;
  } catch (const std::exception&) {
    // A coefficient beyond its bits (FractionOverflow), or a failure of the
    // exact arithmetic: the term is read numerically.
    s.failed = true;
    s.values.clear();
    result_.reset();
    return true;
  }
}

bool RationalDerivatives(const RationalTerm& f, TPoly& z1, TPoly& n1, TPoly& z2) {
  long work = 0;
  TPoly dz{}, dn{}, a{}, b{}, dz1{};
  PolyDerivative(f.num, dz);
  PolyDerivative(f.den, dn);
  // z1 = z'·n − z·n', n1 = n²; z2 = z1'·n − 2·z1·n' (the quotient rule on
  // z1/n² with the common factor n taken out).
  if (!Times(dz, f.den, a, work) || !Times(f.num, dn, b, work) || !Times(f.den, f.den, n1, work)) return false;
  PolySub(a, b, z1);
  PolyDerivative(z1, dz1);
  if (!Times(dz1, f.den, a, work) || !Times(z1, dn, b, work)) return false;
  PolyScale(b, 2, b);
  PolySub(a, b, z2);
  return true;
}

std::optional<RationalTerm> RationalTermOf(std::shared_ptr<const FormulaTree> tree) {
  RationalTermReader reader(std::move(tree));
  while (!reader.step()) {
  }
  return reader.result();
}

}  // namespace zw
