// Matrices with cells that are not exact (π, √2, a term of them) through
// the real windows: fill the grid, press OK, read the memo. A verdict only
// where every matrix within the cells' accuracy shares it, the digits every
// one of them shares; the expected values come from oracles written here
// (exact rationals, and the true values of the terms to 50 digits).
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QSpinBox>
#include <boost/math/constants/constants.hpp>
#include <boost/multiprecision/cpp_bin_float.hpp>
#include <string>
#include <vector>

#include "shell/texts/Texts.h"
#include "tests/kernel/exact_oracle.h"
#include "tests/topics/TopicTestBase.h"
#include "tests/topics/linalg-stat/ShownNumbers.h"
#include "topics/linalg-stat/LGSWindow.h"
#include "topics/linalg-stat/LinKomWindow.h"
#include "topics/linalg-stat/MatInvWindow.h"
#include "topics/linalg-stat/PseudoWindow.h"
#include "topics/linalg-stat/VecProductWindows.h"

namespace zw {
namespace {
using shown::str;

using oracle::Q;
using oracle::QRows;
using oracle::Z;
using F50 = boost::multiprecision::cpp_bin_float_50;

class BoundedWindows : public TopicTestBase {
protected:
  void SetUp() override {
    TopicTestBase::SetUp();
    kernelState().RegionalDecimalSeparator = u',';
    shellState().MemoryOption = false;
  }
};


template <typename W>
void fillGrid(W& w, const std::vector<QStringList>& rows) {
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (int j = 0; j < rows[i].size(); ++j) w.grid()->setCells(j + 1, static_cast<int>(i) + 1, rows[i][j]);
}

QStringList solve(TFLGS& w, const std::vector<QStringList>& rows) {
  if (w.currentPage() == 1) w.okButton(1)->click();
  FinishRun(w);
  w.orderSpin()->setValue(static_cast<int>(rows.size()));
  fillGrid(w, rows);
  w.okButton(0)->click();
  FinishRun(w);
  return w.memoLines();
}

// Shown digits are true: the text is the true value rounded at its last
// digit (it lies within half a unit of that digit of the true value), and
// shows at most `most` significant digits. "0" only for 0.
::testing::AssertionResult roundsTheTrueValue(const std::u16string& text, const Q& truth, int most) {
  const shown::Number s = shown::Read(text);
  if (s.value == 0) {
    if (truth == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "0 shown for " << truth.str(20);
  }
  if (s.digits > most) return ::testing::AssertionFailure() << "more than " << most << " digits: " << str(text);
  if (shown::RoundsTo(s, truth)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << str(text) << " is not the true value " << truth.str(25) << " rounded";
}

// The entries of "L = { ( a; b; c)}".
std::vector<std::u16string> solutionEntries(const QString& line) {
  std::vector<std::u16string> out;
  const QString body = line.mid(line.indexOf(QStringLiteral("( ")) + 2).chopped(2);
  for (const QString& e : body.split(QStringLiteral("; "))) out.push_back(e.toStdU16String());
  return out;
}

// A cell that is a term (2·√4/2, 1 + 2^-2100) which the reading takes
// exactly, or √2 known to 19 digits: a system with exactly one solution
// says so. In floats the first read "Keine eindeutige Lösung".
TEST_F(BoundedWindows, SystemsWithATermInACellHaveTheirOneSolution) {
  auto w = openTopic<TFLGS>();
  EXPECT_EQ(solve(*w, {{"1", "1", "2*sqrt(4)/2"}, {"1", "1,0001", "2,0001"}}).last(), "L = { ( 1; 1)}");
  EXPECT_EQ(solve(*w, {{"1", "1", "2"}, {"1", "1+1/2^2100", "2+1/2^2100"}}).last(), "L = { ( 1; 1)}");
  // x1 = √2, x2 = 1.
  const QStringList lines = solve(*w, {{"1", "1", "1+sqrt(2)"}, {"1", "1,0001", "1,0001+sqrt(2)"}});
  ASSERT_TRUE(errors_.empty());
  const std::vector<std::u16string> x = solutionEntries(lines.last());
  ASSERT_EQ(x.size(), 2u) << lines.last().toStdString();
  EXPECT_TRUE(roundsTheTrueValue(x[0], Q(boost::multiprecision::sqrt(F50(2))), 15));
  EXPECT_EQ(x[1], u"1");
  EXPECT_GE(x[0].size(), 12u) << "a condition of 4e4 leaves about 14 digits";
}

// Hilbert-type systems in whole numbers, a_ij = L/(i + j − 1), b the row
// sums (x = (1; …; 1)), with the first cell written a·π/π: in floats the
// 10th order read a family of one parameter, the 12th of three.
TEST_F(BoundedWindows, HilbertTypeSystemsWithAPiCell) {
  const struct {
    int n;
    long long multiple;
  } cases[] = {{10, 232792560}, {12, 5354228880LL}};
  auto w = openTopic<TFLGS>();
  for (const auto& c : cases) {
    std::vector<QStringList> rows(static_cast<std::size_t>(c.n));
    for (int i = 1; i <= c.n; ++i) {
      long long sum = 0;
      for (int j = 1; j <= c.n; ++j) {
        const long long a = c.multiple / (i + j - 1);
        sum += a;
        rows[static_cast<std::size_t>(i - 1)] << (i == 1 && j == 1 ? QString::number(a) + QStringLiteral("*pi/pi")
                                                                   : QString::number(a));
      }
      rows[static_cast<std::size_t>(i - 1)] << QString::number(sum);
    }
    const QStringList lines = solve(*w, rows);
    ASSERT_TRUE(errors_.empty());
    QStringList ones;
    for (int i = 0; i < c.n; ++i) ones << QStringLiteral("1");
    EXPECT_EQ(lines.last(), QStringLiteral("L = { ( ") + ones.join(QStringLiteral("; ")) + QStringLiteral(")}"))
        << c.n;
  }
}

// The Hilbert matrix of order 11 in whole numbers (L = lcm(1 … 21)) with
// one cell a·π/π: invertible, rank 11, and the determinant's digits those
// of the exact one (in floats 3,2850125E27 against 3,28501144E27).
TEST_F(BoundedWindows, HilbertInverseWithAPiCellShowsOnlyTrueDigits) {
  const int n = 11;
  const long long multiple = 232792560;
  QRows exact(static_cast<std::size_t>(n), std::vector<Q>(static_cast<std::size_t>(2 * n), Q(0)));
  auto w = openTopic<TFMatInv>();
  w->orderSpin()->setValue(n);
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) {
      const long long a = multiple / (i + j - 1);
      exact[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)] = a;
      w->grid()->setCells(j, i, i == 2 && j == 3 ? QString::number(a) + QStringLiteral("*pi/pi") : QString::number(a));
    }
    exact[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(n + i - 1)] = 1;
  }
  const oracle::Reduced o = oracle::GaussJordan(exact, n);
  w->okButton(0)->click();
  FinishRun(*w);
  ASSERT_TRUE(errors_.empty());
  const QStringList lines = w->memoLines();
  const QString last = lines.last();
  ASSERT_TRUE(last.startsWith(QStringLiteral("Ordnung = 11,  Rang = 11,  Determinante = "))) << last.toStdString();
  const std::u16string det = last.mid(last.lastIndexOf(u' ') + 1).toStdU16String();
  EXPECT_TRUE(roundsTheTrueValue(det, o.det, 8));
  // The inverse: every shown entry the exact inverse's, rounded.
  const int heading = static_cast<int>(lines.indexOf(QStringLiteral("Inverse Matrix: ")));
  ASSERT_GE(heading, 0) << lines.join('\n').toStdString();
  for (int i = 0; i < n; ++i) {
    const QStringList entries = lines[heading + 2 + i].split(u' ', Qt::SkipEmptyParts).mid(1, n);
    ASSERT_EQ(entries.size(), n);
    for (int j = 0; j < n; ++j)
      EXPECT_TRUE(roundsTheTrueValue(entries[j].toStdU16String(), o.m[static_cast<std::size_t>(i)][static_cast<std::size_t>(n + j)], 8))
          << i << "," << j;
  }
}

// Singular within the cells' accuracy: the message says so, in the user's
// language; the ranks of typed matrices stay what they are.
TEST_F(BoundedWindows, RankOpenWithinTheCellsAccuracy) {
  for (const auto& [language, message] :
       std::vector<std::pair<int, QString>>{{0, QStringLiteral("Rang innerhalb der Genauigkeit der Einträge nicht entscheidbar")},
                                            {1, QStringLiteral("Rank not decidable within the accuracy of the entries")},
                                            {2, QStringLiteral("Rang indécidable à la précision des coefficients près")}}) {
    shellState().LanguageKind = language;
    auto w = openTopic<TFLGS>();
    EXPECT_EQ(solve(*w, {{"pi", "2*pi", "1"}, {"1", "2", "3"}}).last(), message);
    auto m = openTopic<TFMatInv>();
    m->orderSpin()->setValue(2);
    fillGrid(*m, {{"pi", "2*pi"}, {"1", "2"}});
    m->okButton(0)->click();
    FinishRun(*m);
    const QStringList lines = m->memoLines();
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[lines.size() - 2], message);
    EXPECT_FALSE(lines.last().contains(u','));  // the order alone
    EXPECT_FALSE(m->resultMenu()->copyAction()->isEnabled());
  }
}

// A = (π, 0, 0; 0, 1, 0): Aᵀ·A has a zero row of exact cells, singular
// whatever π's last digit; A·Aᵀ = diag(π², 1) is invertible, and the right
// inverse is (1/π, 0; 0, 1; 0, 0) with the digits of 1/π.
TEST_F(BoundedWindows, PseudoInverseWithAPiCell) {
  auto w = openTopic<TFPseudo>();
  w->rowsSpin()->setValue(2);
  w->columnsSpin()->setValue(3);
  fillGrid(*w, {{"pi", "0", "0"}, {"0", "1", "0"}});
  w->okButton(0)->click();
  FinishRun(*w);
  ASSERT_TRUE(errors_.empty());
  const QStringList lines = w->memoLines();
  EXPECT_TRUE(lines.contains(QStringLiteral("A\u1D40\u00B7 A nicht invertierbar"))) << lines.join('\n').toStdString();
  const Q inversePi(1 / boost::math::constants::pi<F50>());
  const QStringList right = lines.mid(lines.size() - 4, 3);
  ASSERT_EQ(right.size(), 3);
  const QStringList first = right[0].split(u' ', Qt::SkipEmptyParts).mid(1, 2);
  ASSERT_EQ(first.size(), 2) << right[0].toStdString();
  EXPECT_TRUE(roundsTheTrueValue(first[0].toStdU16String(), inversePi, 8));
  EXPECT_EQ(first[1], QStringLiteral("0"));
  EXPECT_EQ(right[1].split(u' ', Qt::SkipEmptyParts).mid(1, 2), QStringList({"0", "1"}));
  EXPECT_EQ(right[2].split(u' ', Qt::SkipEmptyParts).mid(1, 2), QStringList({"0", "0"}));
  // The copy: the certain digits at 15.
  w->resultMenu()->copyAction()->trigger();
  const QStringList copied = QApplication::clipboard()->text().split(QStringLiteral("\r\n"));
  ASSERT_GE(copied.size(), 3);
  EXPECT_TRUE(roundsTheTrueValue(copied[0].split(u';')[0].toStdU16String(), inversePi, 15))
      << copied[0].toStdString();
}

template <typename W>
QStringList computeVectors(W& w, const QStringList& texts) {
  if (w.currentPage() == 1) w.okButton(1)->click();
  FinishRun(w);
  for (int i = 0; i < texts.size(); ++i) w.edit(i)->setText(texts[i]);
  w.okButton(0)->click();
  FinishRun(w);
  return w.memoLines();
}

// Cells such as sin(pi) and cos(pi/2) are numbers whose enclosure holds 0:
// the grids and the vectors' fields take them (no box), the verdicts rest
// on the true 0 where it is provable, and the rank is open only where a
// change of the cell within its accuracy could change it.
TEST_F(BoundedWindows, CellsWhoseTermIsZeroAreTaken) {
  auto m = openTopic<TFMatInv>();
  m->orderSpin()->setValue(2);
  fillGrid(*m, {{"sin(pi)", "1"}, {"1", "cos(pi/2)"}});
  m->okButton(0)->click();
  FinishRun(*m);
  ASSERT_TRUE(errors_.empty());
  EXPECT_EQ(m->memoLines().last(), QStringLiteral("Ordnung = 2,  Rang = 2,  Determinante = -1"));
  // Their multiples too, whose float value was far from 0 (about -5E80):
  // their bound lies below what numbers show at more bits.
  m->okButton(1)->click();
  FinishRun(*m);
  fillGrid(*m, {{"sin(pi)*10^100", "1"}, {"1", "cos(pi/2)*10^50"}});
  m->okButton(0)->click();
  FinishRun(*m);
  ASSERT_TRUE(errors_.empty()) << errors_[0].toStdString();
  EXPECT_EQ(m->memoLines().last(), QStringLiteral("Ordnung = 2,  Rang = 2,  Determinante = -1"));
  m->resultMenu()->copyAction()->trigger();
  EXPECT_EQ(QApplication::clipboard()->text().split(QStringLiteral("\r\n")).mid(0, 2), QStringList({"0;1", "1;0"}));
  // Where the zero decides the rank, it stays open.
  m->okButton(1)->click();
  FinishRun(*m);
  fillGrid(*m, {{"1", "2"}, {"2", "4+sin(pi)"}});
  m->okButton(0)->click();
  FinishRun(*m);
  ASSERT_TRUE(errors_.empty());
  EXPECT_EQ(m->memoLines()[m->memoLines().size() - 2],
            QStringLiteral("Rang innerhalb der Genauigkeit der Einträge nicht entscheidbar"));
  auto w = openTopic<TFLGS>();
  EXPECT_EQ(solve(*w, {{"1", "tan(pi)", "2"}, {"cos(3*pi/2)", "1", "3"}}).last(), QStringLiteral("L = { ( 2; 3)}"));
  ASSERT_TRUE(errors_.empty());
  // A multiple whose bound still holds 0 far above what numbers show at
  // the most bits a cell's reading takes: no number, as in every field
  // (never its float, nor a verdict such as singular from it). (sin(pi)
  // times any power is 0 exactly, and read as 0.)
  w->okButton(1)->click();
  FinishRun(*w);
  fillGrid(*w, {{"(sqrt(2)^2-2)*10^1000", "1", "2"}, {"1", "1", "3"}});
  w->okButton(0)->click();
  FinishRun(*w);
  ASSERT_FALSE(errors_.empty());
  for (const QString& e : errors_) EXPECT_EQ(e, GetMessageText(22));
  EXPECT_EQ(w->currentPage(), 0);
  errors_.clear();
  auto v = openTopic<TFLinKom>();
  EXPECT_EQ(computeVectors(*v, {"pi", "sin(pi)", "0", "0", "1", "0", "0", "0", "1", "pi", "2", "3"}).last(),
            QStringLiteral("  a = 1  b = 2  c = 3"));
  ASSERT_TRUE(errors_.empty());
}

// Products of vectors with roots: what is 0 in truth reads 0 (the terms'
// rounding left 2,1684043E-19), lengths and angles show true digits.
TEST_F(BoundedWindows, VectorProductsWithRoots) {
  auto s = openTopic<TFSProd>();
  // (√2, 1, 0)·(√2, −2, 0) = 2 − 2.
  const QStringList lines = computeVectors(*s, {"sqrt(2)", "1", "0", "sqrt(2)", "-2", "0"});
  ASSERT_TRUE(errors_.empty());
  EXPECT_TRUE(lines[5].endsWith(QStringLiteral(" = 0"))) << lines[5].toStdString();
  EXPECT_TRUE(lines[7].endsWith(QStringLiteral(" = 1,7320508"))) << lines[7].toStdString();
  EXPECT_TRUE(lines.last().endsWith(QStringLiteral(" = 90°"))) << lines.last().toStdString();
  // (π, 0, 0) × (0, π, 0) = (0, 0, π²); (a × b)·c of three coplanar ones 0.
  auto v = openTopic<TFVProd>();
  const QStringList cross = computeVectors(*v, {"pi", "0", "0", "0", "pi", "0"});
  EXPECT_TRUE(cross[7].contains(QStringLiteral("9,86960440109"))) << cross[7].toStdString();
  EXPECT_TRUE(cross[5].contains(QStringLiteral(" 0 "))) << cross[5].toStdString();
  auto t = openTopic<TFSpat>();
  EXPECT_EQ(computeVectors(*t, {"sqrt(2)", "1", "0", "sqrt(3)", "2", "0", "1", "sqrt(5)", "0"}).last(),
            QStringLiteral("  ( a x b ) · c = 0"));
}

// The linear combination: coefficients with their true digits; vectors
// dependent whatever π is (a row of exact zeros) said so; others left open.
TEST_F(BoundedWindows, LinearCombinationWithPi) {
  auto w = openTopic<TFLinKom>();
  // d = u + 2·v + 3·w with u = (π, 0, 0).
  EXPECT_EQ(computeVectors(*w, {"pi", "0", "0", "0", "1", "0", "0", "0", "1", "pi", "2", "3"}).last(),
            QStringLiteral("  a = 1  b = 2  c = 3"));
  EXPECT_EQ(computeVectors(*w, {"pi", "0", "0", "2*pi", "0", "0", "0", "0", "1", "1", "2", "3"}).last(),
            QStringLiteral("Die Vektoren sind linear abhängig"));
  EXPECT_EQ(computeVectors(*w, {"pi", "1", "0", "2*pi", "2", "0", "0", "0", "1", "1", "2", "3"}).last(),
            QStringLiteral("Rang innerhalb der Genauigkeit der Einträge nicht entscheidbar"));
}

}  // namespace
}  // namespace zw
