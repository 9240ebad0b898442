// Terms that are not exact (a function in the term, or a fraction past its
// cap) are bounded numbers: a recursion runs to its n, every listed digit
// is certain, a chaotic map stops where its digits run out, and a closed
// form and its recursion leave the range at the same term. The oracles are
// Boost floats of 100 to 300 digits and Boost integers, computed here.
#include <gtest/gtest.h>

#include <QStringList>
#include <boost/math/constants/constants.hpp>
#include <boost/multiprecision/cpp_bin_float.hpp>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "kernel/CalcFailure.h"
#include "kernel/CheckedInput.h"
#include "kernel/ExactNumber.h"
#include "kernel/Format.h"
#include "kernel/KernelState.h"
#include "tests/common/ExactOracle.h"
#include "tests/topics/analysis/SequenceTexts.h"
#include "topics/analysis/Sequences.h"
#include "topics/frame/InputRejected.h"

namespace zw {
namespace {

using exact_oracle::BigInt;
using exact_oracle::DecimalValue;
using exact_oracle::RoundedTo;
using exact_oracle::TenTo;
using Q = exact_oracle::Rational;
using F100 = boost::multiprecision::number<boost::multiprecision::cpp_bin_float<100>>;
using F300 = boost::multiprecision::number<boost::multiprecision::cpp_bin_float<300>>;
using F600 = boost::multiprecision::number<boost::multiprecision::cpp_bin_float<600>>;

using sequence_texts::kLabels;
using sequence_texts::kMemo;
using sequence_texts::Expected;
using sequence_texts::Sums;

// The terms and partial sums as listed.
QStringList Terms(const SequenceResult& r) { return r.terms; }


// The place value 10^p of the last digit a number text shows.
int LastPlace(const QString& shown) {
  std::string t = shown.toStdString();
  int exponent = 0;
  const std::size_t e = t.find_first_of("Ee");
  if (e != std::string::npos) {
    exponent = std::stoi(t.substr(e + 1));
    t.erase(e);
  }
  const std::size_t point = t.find_first_of(",.");
  if (point != std::string::npos) exponent -= static_cast<int>(t.size() - point - 1);
  return exponent;
}

// Every digit shown is certain: the text, read back, lies within half a
// unit of its last digit of the true value.
template <typename F>
::testing::AssertionResult Certain(const QString& shown, const F& truth) {
  const Q value = DecimalValue(shown.toStdString());
  const Q exact = truth.template convert_to<Q>();
  const Q half = TenTo(LastPlace(shown)) / 2;
  if (abs(value - exact) <= half) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << shown.toStdString() << " is no rounding of " << truth.str(25);
}

::testing::AssertionResult Certain(const QString& shown, const Q& exact) {
  const Q value = DecimalValue(shown.toStdString());
  const Q half = TenTo(LastPlace(shown)) / 2;
  if (abs(value - exact) <= half) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << shown.toStdString() << " is no rounding of " << exact.str();
}

// The sequence, or the refusal that ended it.
struct Outcome {
  SequenceResult result;
  bool refused = false;
  int message = 0;
  QString subject;
  std::string field;
};
Outcome RunSequence(const QString& starts, const QString& term, int n) {
  Outcome o;
  try {
    o.result = ComputeSequence({starts, term, QString::number(n), false}, kMemo, kLabels);
  } catch (const InputRejected& e) {
    o.refused = true;
    o.message = e.message();
    o.subject = QString::fromStdU16String(e.subject());
    o.field = e.field();
  }
  return o;
}

// The index of the term a run to the largest count stops at with "no digit
// certain" (-1 where it does not stop so).
int TermWithoutCertainDigit(const QString& starts, const QString& term) {
  const Outcome o = RunSequence(starts, term, SequenceMaxTerms);
  if (!o.refused || o.message != msg::NoCertainDigit || !o.subject.startsWith(QStringLiteral("a["))) return -1;
  return o.subject.mid(2, o.subject.size() - 3).toInt();
}

// Every listed term from `first` on, and every partial sum, is the true
// value's rounding.
::testing::AssertionResult ListsTheValues(const Outcome& o, int n, const std::function<Q(int)>& value,
                                          int first = 0) {
  if (o.refused) return ::testing::AssertionFailure() << "refused " << o.message << " " << o.subject.toStdString();
  const QStringList terms = Terms(o.result), sums = Sums(o.result);
  if (terms.size() != n) return ::testing::AssertionFailure() << terms.size() << " terms";
  Q sum = 0;
  for (int i = 0; i < n; ++i) {
    sum += value(i);
    if (i >= first && terms[i] != Expected(value(i)))
      return ::testing::AssertionFailure() << "a[" << i << "] = " << terms[i].toStdString();
    if (sums[i] != Expected(sum)) return ::testing::AssertionFailure() << "sum " << i << " = " << sums[i].toStdString();
  }
  return ::testing::AssertionSuccess();
}

class BoundedSequenceTest : public ::testing::Test {
protected:
  void SetUp() override { kernelState().reset(); }
};

// Recursions whose exact terms outgrow their cap within a few steps (the
// bits of a logistic map's fractions double at each one; a Heron step
// doubles them too) or after thousands (compound growth by 1,0123: 13 bits
// a step, past the cap of 2^16 bits near a[4900]) run to their n: past the
// cap each term is a bounded number and still shows its 15 digits, the
// oracle's value rounded once, and so does each partial sum. The map at
// 3,5 runs to the largest n; maps that settle on a fixed point prove no
// more at 10,000 than at 2,000.
TEST_F(BoundedSequenceTest, RecursionsPastTheExactCapRunToTheirCount) {
  const struct {
    const char *start, *term;
    int n;
    std::function<F100(const F100&)> next;
    F100 first;
  } cases[] = {
      {"0,5", "3,5*a[i-1]*(1-a[i-1])", 10000, [](const F100& a) { return F100("3.5") * a * (1 - a); }, F100("0.5")},
      {"0,1", "2,5*a[i-1]*(1-a[i-1])", 2000, [](const F100& a) { return F100("2.5") * a * (1 - a); }, F100("0.1")},
      {"0,3", "3,2*a[i-1]*(1-a[i-1])", 2000, [](const F100& a) { return F100("3.2") * a * (1 - a); }, F100("0.3")},
      // The window of period 3 within the chaos: attracting, so its digits stay.
      {"0,5", "3,835*a[i-1]*(1-a[i-1])", 2000, [](const F100& a) { return F100("3.835") * a * (1 - a); }, F100("0.5")},
      {"1", "(a[i-1]+2/a[i-1])/2", 2000, [](const F100& a) { return (a + 2 / a) / 2; }, F100(1)},
      {"1000", "a[i-1]*1,0123+100", 6000, [](const F100& a) { return a * F100("1.0123") + 100; }, F100(1000)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.term);
    const Outcome o = RunSequence(c.start, c.term, c.n);
    ASSERT_FALSE(o.refused) << o.subject.toStdString() << " message " << o.message;
    const QStringList terms = Terms(o.result), sums = Sums(o.result);
    ASSERT_EQ(terms.size(), c.n);
    F100 a = c.first, sum = 0;
    for (int i = 0; i < c.n; ++i) {
      if (i > 0) a = c.next(a);
      sum += a;
      if (i == 0) continue;  // the start term as typed
      ASSERT_EQ(terms[i], Expected(a.convert_to<Q>())) << "a[" << i << "]";
      ASSERT_EQ(sums[i], Expected(sum.convert_to<Q>())) << "sum " << i;
    }
  }
}

// A chaotic map multiplies its error at each step: a bounded term is
// carried in as many bits as its digits take (the logistic map at rate 4
// keeps all 15 to n = 2,000, its interval four times wider at each step),
// and where
// even the most bits a step may take leave no digit certain, the run stops
// at that term, naming it: the map x ↦ 1000·x − int(1000·x) loses ten bits
// a step. Until then every digit listed is the true value's (oracles: 700
// digits for the logistic map, exact rationals for the other, whose int()
// the bounded evaluation takes as a function).
TEST_F(BoundedSequenceTest, ChaoticMapsKeepTheirDigitsUntilTheBitsRunOut) {
  using F700 = boost::multiprecision::number<boost::multiprecision::cpp_bin_float<700>>;
  {
    const int n = 2000;
    const Outcome o = RunSequence("0,1", QStringLiteral("4*a[i-1]*(1-a[i-1])"), n);
    ASSERT_FALSE(o.refused) << o.subject.toStdString();
    const QStringList terms = Terms(o.result);
    F700 a("0.1");
    for (int i = 1; i < n; ++i) {
      a = 4 * a * (1 - a);
      ASSERT_EQ(terms[i], Expected(a.convert_to<Q>())) << "a[" << i << "]";
    }
  }
  for (const char* start : {"1/7", "2/3"}) {
    SCOPED_TRACE(start);
    const QString term = QStringLiteral("1000*a[i-1]-int(1000*a[i-1])");
    const int last = TermWithoutCertainDigit(start, term);
    // 2^16 bits carry it about 6,550 steps of ten bits.
    ASSERT_GT(last, 6000);
    EXPECT_LT(last, 7000);
    const Outcome before = RunSequence(start, term, last);
    ASSERT_FALSE(before.refused);
    const QStringList terms = Terms(before.result);
    Q a = std::string(start) == "1/7" ? Q(1, 7) : Q(2, 3);
    for (int i = 1; i < last; ++i) {
      const Q t = 1000 * a;
      a = t - Q(numerator(t) / denominator(t));
      if (a == 0) {
        EXPECT_TRUE(terms[i] == QStringLiteral("0")) << terms[i].toStdString();
        continue;
      }
      EXPECT_TRUE(Certain(terms[i], a)) << "a[" << i << "]";
    }
  }
}

// A term whose true value is 0 but that no exact reading gives (sin(π·i))
// has an enclosure that holds 0, at the most bits narrower than anything a
// term shows (2^-65536): it is listed as 0, and so is a sum of such terms.
// A tiny value whose enclosure does not hold 0 keeps its digits. An
// enclosure that holds 0 and is wide (a map around 0 that loses fifty bits
// a step) has no digit certain: the run stops there, every term before it
// listed with certain digits (oracle: exact rationals).
TEST_F(BoundedSequenceTest, AnEnclosureOfZeroBelowWhatNumbersShowIsListedAsZero) {
  const struct {
    const char *start, *term;
    std::function<Q(int)> value;  // the true a[i]
  } cases[] = {
      {"", "sin(pi*i)", [](int) { return Q(0); }},
      {"", "cos(pi/2*(2*i+1))", [](int) { return Q(0); }},
      {"0", "a[i-1]+sin(pi*i)*10^20", [](int) { return Q(0); }},
      {"", "sin(pi*i)+10^-30", [](int) { return Q(1) / TenTo(30); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.term);
    const int n = 300;
    ASSERT_TRUE(ListsTheValues(RunSequence(c.start, c.term, n), n, c.value));
  }
  const QString term = QStringLiteral("1E15*a[i-1]-int(1E15*a[i-1])-1/2");
  const int last = TermWithoutCertainDigit(QStringLiteral("1/7"), term);
  // 2^16 bits carry it about 1,300 steps of fifty bits.
  ASSERT_GT(last, 1200);
  EXPECT_LT(last, 1400);
  const Outcome before = RunSequence(QStringLiteral("1/7"), term, last);
  ASSERT_FALSE(before.refused);
  const QStringList terms = Terms(before.result);
  Q a(1, 7);
  for (int i = 1; i < last; ++i) {
    // int() as the evaluation takes it: trunc(x), below 0 trunc(x − 0,9999999).
    const Q t = TenTo(15) * a, u = t < 0 ? Q(t - Q(9999999, 10000000)) : t;
    a = t - Q(BigInt(numerator(u) / denominator(u))) - Q(1, 2);
    ASSERT_TRUE(Certain(terms[i], a)) << "a[" << i << "]";
  }
}

// A closed form and its recursion are exact up to the same cap and bounded
// beyond it: they leave the range (a magnitude of 2^65536) at the same
// term, the first whose true value lies beyond it, and before that list the
// same digits. Powers of 1/π run to the largest n with all their digits,
// far below the extended reals' normal numbers (π^-9958 ≈ 2,5·10^-4951).
TEST_F(BoundedSequenceTest, ClosedFormAndRecursionStopAtTheSameTerm) {
  const F100 pi = boost::math::constants::pi<F100>();
  const F100 range = boost::multiprecision::ldexp(F100(1), 65536);
  const struct {
    const char *closed, *start, *recursion;
    std::function<F100(int)> value;  // the true a[i]
    int n;
  } cases[] = {
      {"7^(300*i)", "1", "a[i-1]*7^300", [](int i) { return boost::multiprecision::pow(F100(7), 300 * i); }, 200},
      {"pi^(100*i)", "1", "a[i-1]*pi^100", [&](int i) { return boost::multiprecision::pow(pi, 100 * i); }, 1000},
      {"pi^(-100*i)", "1", "a[i-1]/pi^100", [&](int i) { return boost::multiprecision::pow(pi, -100 * i); }, 1000},
      {"(1/pi)^i", "1", "a[i-1]/pi", [&](int i) { return boost::multiprecision::pow(1 / pi, i); }, 9959},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.closed);
    // The first term beyond the range, by the oracle (or n when none is).
    int first = c.n;
    for (int i = 0; i < c.n; ++i) {
      const F100 v = c.value(i);
      if (v >= range || v < 1 / range) {
        first = i;
        break;
      }
    }
    const Outcome closed = RunSequence("", c.closed, c.n), recursion = RunSequence(c.start, c.recursion, c.n);
    for (const Outcome* o : {&closed, &recursion}) {
      EXPECT_EQ(o->refused, first < c.n);
      if (!o->refused) continue;
      EXPECT_EQ(o->message, msg::OutOfRange);
      EXPECT_EQ(o->subject, QStringLiteral("a[%1]").arg(first));
    }
    // Up to the term before it (the runs above, where none was refused).
    const Outcome a = closed.refused ? RunSequence("", c.closed, first) : closed;
    const Outcome b = recursion.refused ? RunSequence(c.start, c.recursion, first) : recursion;
    ASSERT_FALSE(a.refused);
    ASSERT_FALSE(b.refused);
    ASSERT_EQ(Terms(a.result).size(), first);
    for (int i = 1; i < first; i += (i < 20 || i > first - 20) ? 1 : 97) {
      SCOPED_TRACE(i);
      const QString expected = Expected(c.value(i).convert_to<Q>());
      EXPECT_EQ(Terms(a.result)[i], expected);
      EXPECT_EQ(Terms(b.result)[i], expected);
    }
  }
}

// Over random cases of each road (logistic maps at any rate, chaotic ones
// included; powers and recursions of irrational numbers; Heron steps from
// random starts), every listed term and partial sum shows only digits that
// are certain: read back, it lies within half a unit of its last digit of
// the true value. A run that stops for lack of digits is checked up to
// there.
TEST_F(BoundedSequenceTest, EveryListedDigitIsCertain) {
  std::mt19937 rng(72);
  const auto pick = [&](int lo, int hi) { return lo + static_cast<int>(rng() % static_cast<unsigned>(hi - lo + 1)); };
  const F300 pi = boost::math::constants::pi<F300>(), e = boost::math::constants::e<F300>();
  for (int round = 0; round < 36; ++round) {
    QString start, term;
    std::function<F300(const F300&, int)> next;
    F300 a0 = 0;
    const int n = pick(20, 300);
    switch (round % 3) {
      case 0: {  // a logistic map at a rate from 2,5 to 4
        const int r = pick(250, 400), s = pick(1, 99);
        start = QStringLiteral("0,%1").arg(s, 2, 10, QChar(u'0'));
        term = QStringLiteral("%1*a[i-1]*(1-a[i-1])").arg(QString::number(r / 100.0, 'f', 2).replace(u'.', u','));
        a0 = F300(s) / 100;
        next = [r](const F300& a, int) { return F300(r) / 100 * a * (1 - a); };
        break;
      }
      case 1: {  // c·b^i with b irrational, closed or recursive
        const int k = pick(1, 40), c = pick(1, 9);
        const bool closed = pick(0, 1) == 1, usePi = pick(0, 1) == 1;
        const QString base = usePi ? QStringLiteral("pi") : QStringLiteral("exp(1)");
        const F300 b = usePi ? pi : e;
        const F300 step = boost::multiprecision::pow(b, -k);
        if (closed) {
          term = QStringLiteral("%1*%2^(-%3*i)").arg(c).arg(base).arg(k);
          start.clear();
          next = [c, step](const F300&, int i) { return F300(c) * boost::multiprecision::pow(step, i); };
        } else {
          start = QString::number(c);
          term = QStringLiteral("a[i-1]/%1^%2").arg(base).arg(k);
          next = [step](const F300& a, int) { return a * step; };
        }
        a0 = c;
        break;
      }
      default: {  // Heron's steps towards √q from a random start
        const int q = pick(2, 99), s = pick(1, 50);
        start = QString::number(s);
        term = QStringLiteral("(a[i-1]+%1/a[i-1])/2").arg(q);
        a0 = s;
        next = [q](const F300& a, int) { return (a + F300(q) / a) / 2; };
        break;
      }
    }
    SCOPED_TRACE(term.toStdString() + " from " + start.toStdString());
    Outcome o = RunSequence(start, term, n);
    int count = n;
    if (o.refused) {
      ASSERT_EQ(o.message, msg::NoCertainDigit) << o.subject.toStdString();
      count = o.subject.mid(2, o.subject.size() - 3).toInt();
      o = RunSequence(start, term, count);
      ASSERT_FALSE(o.refused);
    }
    const QStringList terms = Terms(o.result), sums = Sums(o.result);
    F300 a = a0, sum = 0;
    for (int i = 0; i < count; ++i) {
      if (i > 0 || start.isEmpty()) a = next(a, i);
      sum += a;
      ASSERT_TRUE(Certain(terms[i], a)) << "a[" << i << "]";
      ASSERT_TRUE(Certain(sums[i], sum)) << "sum " << i;
    }
  }
}

// Where a term's own operations lose its digits, it is computed again at
// more bits before the run gives up: a term at a pole's edge
// (1/(sin(π·i) + 10^-100), whose divisor holds 0 at 256 bits) shows its
// digits. A recursion whose terms stay the same though each step passes
// through large cancelling values (10^30·a − (10^30 − 1)·a, sin² + cos²
// scaled by 10^20) keeps them to its n: its interval widens by the term's
// slope (1), not by the size of its steps (2^100 and 2^67, which would use
// up 2^16 bits within some 650 and 980 terms). Oracles: the exact values
// (10^100, π, 1/3, −tan(10^-60) to 600 digits), each term and partial sum
// their rounding.
TEST_F(BoundedSequenceTest, TermsThatLoseTheirDigitsTakeMoreBitsBeforeGivingUp) {
  const F600 pi = boost::math::constants::pi<F600>();
  const struct {
    const char *start, *term;
    int n;
    std::function<Q(int)> value;  // the true a[i]
  } cases[] = {
      {"", "1/(sin(pi*i)+10^(0-100))", 12, [](int) { return Q(TenTo(100)); }},
      {"", "1/(cos(pi/2*(2*i+1))+10^-200)", 12, [](int) { return Q(TenTo(200)); }},
      {"", "1/tan(pi/2*(2*i+1)+10^-60)", 12,
       [](int) { return Q(F600(-tan(F600("1e-60"))).convert_to<Q>()); }},
      {"pi", "a[i-1]*10^30-(10^30-1)*a[i-1]", 1000, [&](int) { return pi.convert_to<Q>(); }},
      {"1/3", "sin(a[i-1])^2*10^20+cos(a[i-1])^2*10^20-10^20+a[i-1]", 1000, [](int) { return Q(1, 3); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.term);
    // (A start term is listed as typed.)
    EXPECT_TRUE(ListsTheValues(RunSequence(c.start, c.term, c.n), c.n, c.value, *c.start ? 1 : 0));
  }
}

// A term or partial sum whose enclosure holds 0 is computed at more bits
// until its digits show (sin(π·i)·10^40 + 10^-50 is 10^-50, once listed as
// 0), and is listed as 0 only where the enclosure lies below 2^-65536, the
// least a term shows (sin(π·i), π − π as a partial sum). Where the most
// bits leave it wider, no digit is certain and the run stops there, naming
// the term or sum: (sin(π·i) + 2^-70000)·2^70000 is 1, and sin(π·i)·10^100
// is 0, but 2^16 bits of π leave either wide. Oracle: exact values.
TEST_F(BoundedSequenceTest, AZeroIsListedOnlyBelowWhatATermCanShow) {
  const struct {
    const char *start, *term;
    std::function<Q(int)> value;  // the true a[i]
    const char* stop;             // the term or sum where no digit is certain, or none
  } cases[] = {
      {"", "sin(pi*i)*10^40+10^-50", [](int) { return Q(1) / TenTo(50); }, nullptr},
      {"", "sin(pi*i)*10^100-7^-100", [](int) { return Q(-1) / Q(boost::multiprecision::pow(BigInt(7), 100)); }, nullptr},
      {"", "sin(pi*i)", [](int) { return Q(0); }, nullptr},
      {"", "tan(pi*i)*10^50", [](int) { return Q(0); }, nullptr},
      {"1", "(sin(pi*i)+2^-70000)*2^70000", [](int) { return Q(1); }, "a[1]"},
      {"", "sin(pi*i)*10^100", [](int) { return Q(0); }, "a[1]"},
  };
  const int n = 12;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.term);
    const Outcome o = RunSequence(c.start, c.term, n);
    if (c.stop) {
      ASSERT_TRUE(o.refused);
      EXPECT_EQ(o.message, msg::NoCertainDigit);
      EXPECT_EQ(o.subject, QString::fromUtf8(c.stop));
      continue;
    }
    EXPECT_TRUE(ListsTheValues(o, n, c.value));
  }
  // π − π + π − …: every other partial sum is 0, proved at the most bits.
  const Outcome o = RunSequence(QString(), QStringLiteral("(-1)^i*pi"), n);
  ASSERT_FALSE(o.refused);
  const QString pi = Expected(boost::math::constants::pi<F600>().convert_to<Q>());
  for (int i = 0; i < n; ++i) EXPECT_EQ(Sums(o.result)[i], i % 2 == 1 ? QStringLiteral("0") : pi) << "sum " << i;
}

// A start term is taken where a number field takes its text, by the one
// rule of every number field (ReadNumberTextUnbounded): 1E-20, 1E-5000,
// sin(π) (whose evaluation gives a value below what numbers show), 1E5000
// and 1E-30000 are refused alike (message 22, on the start field). As the
// term for a[i] the same texts are read as terms: exact where they are,
// else bounded, refused out of the range 2^±65536 (1E-30000) or with no
// digit certain at the most bits (1/(π − π)). A start term taken has the
// value its term has: each text runs as the start term of a[i] = a[i−1]
// and as the term for a[i], with the same partial sums, the oracle's
// (F600, exact rationals).
TEST_F(BoundedSequenceTest, StartTermsAreTakenAsNumberFieldsTakeThem) {
  const F600 pi = boost::math::constants::pi<F600>();
  const struct {
    const char* text;
    std::function<Q()> value;
    int message;       // of the term's refusal, or 0
    bool startTaken;   // as a start term
  } cases[] = {
      {"1E-18", [] { return Q(1) / TenTo(18); }, 0, true},
      {"-2/3", [] { return Q(-2, 3); }, 0, true},
      {"1/3+2^-60000", [] { return Q(1, 3) + Q(1) / Q(BigInt(1) << 60000); }, 0, true},
      {"sqrt(2)-1E-30", [] { return Q(F600(sqrt(F600(2)) - F600("1e-30")).convert_to<Q>()); }, 0, true},
      {"sin(pi)", [] { return Q(0); }, 0, true},
      {"1E-20", [] { return Q(1) / TenTo(20); }, 0, false},
      {"-1E-5000", [] { return Q(-1) / TenTo(5000); }, 0, false},
      {"1E5000", [] { return Q(TenTo(5000)); }, 0, false},
      {"2,5E19000", [] { return Q(TenTo(19000) * 5 / 2); }, 0, false},
      {"pi^10000", [&] { return Q(F600(pow(pi, 10000)).convert_to<Q>()); }, 0, false},
      {"1E-30000", [] { return Q(0); }, msg::OutOfRange, false},
      {"7^40000", [] { return Q(0); }, msg::OutOfRange, false},
      {"1/(pi-pi)", [] { return Q(0); }, msg::NoCertainDigit, false},
      {"ln(0)", [] { return Q(0); }, msg::InvalidInput, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The one rule: the start field takes what a number field takes.
    Extended x = 0;
    EXPECT_EQ(ReadNumberTextUnbounded(QString::fromUtf8(c.text).toStdU16String(), x) == NumberText::Number,
              c.startTaken);
    const Outcome asStart = RunSequence(c.text, QStringLiteral("a[i-1]"), 3);
    const Outcome asTerm = RunSequence(QString(), c.text, 3);
    if (!c.startTaken) {
      ASSERT_TRUE(asStart.refused);
      EXPECT_EQ(asStart.message, msg::InvalidInput);
      EXPECT_EQ(asStart.field, SequenceStartKey);
    }
    if (c.message != 0) {
      ASSERT_TRUE(asTerm.refused);
      EXPECT_EQ(asTerm.message, c.message);
      EXPECT_EQ(asTerm.field, SequenceTermKey);
      if (c.message != msg::InvalidInput) {
        EXPECT_EQ(asTerm.subject, QStringLiteral("a[0]"));
      }
      continue;
    }
    ASSERT_FALSE(asTerm.refused) << asTerm.subject.toStdString() << " message " << asTerm.message;
    EXPECT_EQ(Terms(asTerm.result)[0], Expected(c.value()));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Sums(asTerm.result)[i], Expected(Q(c.value() * (i + 1)))) << "sum " << i;
    if (!c.startTaken) continue;
    ASSERT_FALSE(asStart.refused) << asStart.subject.toStdString() << " message " << asStart.message;
    // Listed as typed; a[1] = a[0] as the term lists it.
    EXPECT_EQ(Terms(asStart.result)[0], QString::fromUtf8(c.text));
    EXPECT_EQ(Terms(asStart.result)[1], Expected(c.value()));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Sums(asStart.result)[i], Sums(asTerm.result)[i]) << "sum " << i;
  }
  // Texts that are no number on their own: refused on the start field, as
  // before the run.
  for (const char* text : {"x", "2x", "a[0]", "", "1+"}) {
    SCOPED_TRACE(text);
    const Outcome o = RunSequence(QString::fromUtf8(text) + QStringLiteral(";1"), QStringLiteral("a[i-1]"), 3);
    ASSERT_TRUE(o.refused);
    EXPECT_EQ(o.message, msg::InvalidInput);
    EXPECT_EQ(o.field, SequenceStartKey);
  }
}

}  // namespace
}  // namespace zw
