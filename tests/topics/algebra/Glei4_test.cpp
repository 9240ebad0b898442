// Equations up to degree four: the solve from cell texts to memo lines.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "kernel/CalcFailure.h"
#include "kernel/KernelState.h"
#include "topics/algebra/Glei4.h"
#include "tests/kernel/poly_oracle.h"
#include "topics/frame/InputRejected.h"

namespace zw {
namespace {

class Glei4Test : public ::testing::Test {
protected:
  void SetUp() override { kernelState().reset(); }
  QStringList solve(const Glei4Cells& cells) { return Glei4Lines(cells, QStringLiteral("allgemeingültig")); }
  // The solution set line of a solve.
  QString set(const Glei4Cells& cells) { return solve(cells).value(1); }
};

TEST_F(Glei4Test, AllCellsEmptyIsTheIdentity) {
  EXPECT_EQ(solve({}), (QStringList{QStringLiteral("0 = 0  allgemeingültig"), QString()}));
}

TEST_F(Glei4Test, FactorisedFormAndOrderedSolutionSet) {
  const QStringList lines = solve({u"", u"", u"1", u"", u"-1"});
  ASSERT_EQ(lines.size(), 4);
  EXPECT_TRUE(lines[0].contains(QStringLiteral("   <=>   "))) << lines[0].toStdString();
  EXPECT_TRUE(lines[0].endsWith(QStringLiteral(" = 0")));
  EXPECT_EQ(lines[1], QStringLiteral("L = {-1;  1}"));
  EXPECT_EQ(lines[2], QString());
  EXPECT_EQ(lines[3], QString());
}

TEST_F(Glei4Test, SolutionSets) {
  struct Case {
    Glei4Cells cells;
    QString set;
  };
  const Case cases[] = {
      {{u"", u"", u"1", u"-2", u"1"}, QStringLiteral("L = {1}")},                // double root once
      {{u"", u"1", u"-3", u"3", u"-1"}, QStringLiteral("L = {1}")},              // triple root
      {{u"1", u"", u"", u"", u"1"}, QStringLiteral("L = {}")},                   // no real root
      {{u"", u"", u"1", u"", u"-2"}, QStringLiteral("L = {-1,41421;  1,41421}")},  // irrational
      {{u"", u"", u"2", u"-1", u""}, QStringLiteral("L = {0;  0,5}")},
      // the same with a fraction, a decimal comma and a mixed number
      {{u"", u"", u"1", u"-1/2", u""}, QStringLiteral("L = {0;  0,5}")},
      {{u"", u"", u"1", u"-0,5", u""}, QStringLiteral("L = {0;  0,5}")},
      {{u"", u"", u"", u"1", u"-1 1/2"}, QStringLiteral("L = {1,5}")},
      // rational roots with large divisors: (9973x - 1)(x - 7919)
      {{u"", u"", u"9973", u"-78976188", u"7919"}, QStringLiteral("L = {0,000100271;  7919}")},
      {{u"1", u"-10", u"35", u"-50", u"24"}, QStringLiteral("L = {1;  2;  3;  4}")},
      {{u"1", u"", u"-2", u"", u"1"}, QStringLiteral("L = {-1;  1}")},  // two double roots
      {{u"", u"", u"", u"3", u""}, QStringLiteral("L = {0}")},
      {{u"", u"", u"", u"", u"5"}, QStringLiteral("L = {}")},
      // Distinct roots are never merged; where six digits would show them
      // alike, both get the digits that tell them apart.
      {{u"", u"", u"1", u"-2,000001", u"1,000001"}, QStringLiteral("L = {1;  1,000001}")},
      {{u"", u"", u"1000000", u"-2000001", u"1000001"}, QStringLiteral("L = {1;  1,000001}")},
      // (x − 1)(x − 1,0000001)(x² − 2): seven and eight digits for the pair only.
      {{u"1", u"-20000001/10000000", u"-9999999/10000000", u"40000002/10000000", u"-20000002/10000000"},
       QStringLiteral("L = {-1,41421;  1;  1,0000001;  1,41421}")},
      // 1 ± 1/√2147483647: irrational, 2,16·10⁻⁵ apart.
      {{u"", u"", u"1", u"-2", u"2147483646/2147483647"}, QStringLiteral("L = {0,999978;  1,00002}")},
  };
  for (const auto& c : cases) EXPECT_EQ(set(c.cells), c.set) << c.set.toStdString();
}

TEST_F(Glei4Test, CellsThatAreNoFractionTextNameTheCell) {
  const std::pair<Glei4Cells, const char*> cases[] = {
      {{u"", u"2*3", u"", u"", u""}, "b"},
      {{u"", u"", u"", u"", u"0.5"}, "e"},  // "," is the only decimal mark
      {{u"9999999999", u"", u"", u"", u""}, "a"},
      {{u"", u"", u"1/0", u"", u""}, "c"},  // a zero denominator is no number
  };
  for (const auto& [cells, cell] : cases) {
    try {
      solve(cells);
      ADD_FAILURE() << "accepted cell " << cell;
    } catch (const InputRejected& e) {
      EXPECT_EQ(e.field(), cell);
      EXPECT_EQ(e.message(), msg::InvalidInput);
    }
  }
}

TEST_F(Glei4Test, ArithmeticBeyond32BitsIsExact) {
  // Whole coefficients of about 150 bits: the equation is still solved.
  const QStringList lines =
      solve({u"1/2147483647", u"1/2147483646", u"1/2147483645", u"1/2147483643", u"1/2147483629"});
  EXPECT_EQ(lines.value(1), QStringLiteral("L = {}"));
}

// Equations built from factors with known roots: linear factors, pairs of
// rational roots 10⁻³ … 10⁻⁷ apart, pairs of irrational roots c ± 1/√m that
// close, ±√q, double roots and quadratics without real roots, up to degree
// four, typed as fraction cells. The solution set against the oracle (Sturm
// isolation, 50-digit Newton): as many roots as distinct real zeros, in
// ascending order, each text the root rounded half up at the digits it
// shows (six, or up to 18 where two neighbours need them), no two alike.
TEST_F(Glei4Test, PropertyCloseRootsAgainstTheOracle) {
  namespace po = poly_oracle;
  std::mt19937_64 rng(20250611);
  auto uniform = [&](long long lo, long long hi) { return std::uniform_int_distribution<long long>(lo, hi)(rng); };
  auto ten = [](int k) -> po::Big { return boost::multiprecision::pow(po::Big(10), static_cast<unsigned>(k)); };
  int tested = 0, roots = 0, moreDigits = 0;
  double worst = 0;
  for (int attempt = 0; tested < 300 && attempt < 20000; ++attempt) {
    po::QPoly p{1};
    std::vector<po::Q> rational;
    while (po::Degree(p) < int(uniform(1, 4))) {
      const int room = 4 - po::Degree(p);
      const int kind = int(uniform(0, room >= 2 ? 5 : 0));
      const po::Q r(uniform(-999, 999), uniform(1, 99));
      switch (kind) {
        case 0:  // d·x − n
          p = po::Times(p, {-r, 1});
          rational.push_back(r);
          break;
        case 1: {  // r and r + 10⁻ᵏ
          const po::Q s = r + po::Q(po::Big(1), ten(int(uniform(3, 7))));
          p = po::Times(po::Times(p, {-r, 1}), {-s, 1});
          rational.push_back(r), rational.push_back(s);
          break;
        }
        case 2: {  // c ± 1/√m
          const po::Q m(uniform(1000, 2147483647));
          p = po::Times(p, {r * r - 1 / m, -2 * r, 1});
          break;
        }
        case 3:  // ±√q
          p = po::Times(p, {-po::Q(uniform(1, 999), uniform(1, 99)), 0, 1});
          break;
        case 4:  // a double root
          p = po::Times(po::Times(p, {-r, 1}), {-r, 1});
          rational.push_back(r);
          break;
        default:  // none real: (x − r)² + q
          p = po::Times(p, {r * r + po::Q(uniform(1, 99), uniform(1, 99)), -2 * r, 1});
      }
    }
    // The cells, a (x⁴) … e: each a fraction with 31-bit parts, or skipped.
    Glei4Cells cells;
    bool fits = true;
    for (int i = 0; i < 5 && fits; ++i) {
      const po::Q c = 4 - i < int(p.size()) ? p[std::size_t(4 - i)] : po::Q(0);
      fits = abs(numerator(c)) < 2147483647 && denominator(c) < 2147483647;
      const std::string t = numerator(c).str() + "/" + denominator(c).str();
      cells[std::size_t(i)] = std::u16string(t.begin(), t.end());
    }
    if (!fits) continue;
    const std::vector<po::Zero> zeros = po::RealZeros(p, rational);
    const QString set = solve(cells).value(1);
    ASSERT_TRUE(set.startsWith(QStringLiteral("L = {")) && set.endsWith(u'}')) << set.toStdString();
    const QString inner = set.mid(5, set.size() - 6);
    const QStringList items = inner.isEmpty() ? QStringList() : inner.split(QStringLiteral(";  "));
    ASSERT_EQ(items.size(), qsizetype(zeros.size())) << "attempt " << attempt << ": " << set.toStdString();
    for (qsizetype i = 0; i < items.size(); ++i) {
      const std::string text = items[i].toStdString();
      const auto shown = po::Shown(text);
      ASSERT_TRUE(shown) << text;
      const po::Zero& z = zeros[std::size_t(i)];
      bool rounded = false;
      for (int d = 6; d <= 18 && !rounded; ++d) {
        const po::Q expected = z.exact ? po::RoundSignificant(*z.exact, d) : po::RoundSignificant(z.x, d);
        rounded = *shown == expected;
        moreDigits += rounded && d > 6;
      }
      EXPECT_TRUE(rounded) << "attempt " << attempt << ": " << text << " for " << z.x.str(20);
      if (i > 0) {
        EXPECT_NE(items[i], items[i - 1]) << set.toStdString();
      }
      if (z.x != 0) worst = std::max(worst, double(abs((po::Float50(*shown) - z.x) / z.x)));
      ++roots;
    }
    ++tested;
  }
  std::printf("[ property ] %d equations, %d roots (%d with more than six digits); worst relative error of a shown "
              "root %.3g\n", tested, roots, moreDigits, worst);
  EXPECT_EQ(tested, 300);
}

}  // namespace
}  // namespace zw
