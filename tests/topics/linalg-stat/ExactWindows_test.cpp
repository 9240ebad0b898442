// Systems and inverses typed exactly, through the real windows: fill the
// grid, press OK, read the memo. The expected texts are the exact values of
// an oracle written here (tests/kernel/exact_oracle.h), rounded
// half up by integer division.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QSpinBox>
#include <random>
#include <string>
#include <vector>

#include "tests/topics/TopicTestBase.h"
#include "tests/kernel/exact_oracle.h"
#include "topics/linalg-stat/LGSWindow.h"
#include "topics/linalg-stat/MatInvWindow.h"

namespace zw {
namespace {

using oracle::Q;
using oracle::QRows;
using oracle::Z;

class ExactWindows : public TopicTestBase {
protected:
  void SetUp() override {
    TopicTestBase::SetUp();
    kernelState().RegionalDecimalSeparator = u',';
    shellState().MemoryOption = false;
  }
  static QString text(const Z& v) { return QString::fromStdString(v.str()); }
  static QString text(const std::u16string& s) { return QString::fromStdU16String(s); }
};

// An integer system whose row i is typed times 10^exponents[i] ("37E-12").
QString scaledCell(const Z& v, int exponent) {
  if (v == 0) return QStringLiteral("0");
  return QString::fromStdString(v.str()) + (exponent != 0 ? QStringLiteral("E%1").arg(exponent) : QString());
}

// "L = { ( x1; …; xn)}" of the exact solution, 15 digits half up.
QString uniqueText(const std::vector<Q>& x) {
  std::u16string t = u"L = { ( ";
  for (std::size_t k = 0; k < x.size(); ++k) t += oracle::General(x[k], 15) + (k + 1 < x.size() ? u"; " : u"");
  return QString::fromStdU16String(t + u")}");
}

// Hilbert-type systems in whole numbers: a_ij = L/(i + j − 1) with L a
// common multiple of 1 … 2n − 1, b_i the row sums, so x = (1; …; 1). In
// floats the 8th order read (0,8000000002; 2,07; 0; …), the 10th and 12th a
// family, the 4th 0,999999999999948.
TEST_F(ExactWindows, HilbertTypeSystemsInWholeNumbers) {
  const struct {
    int n;
    long long multiple;
  } cases[] = {{4, 360360}, {8, 360360}, {10, 232792560}, {12, 5354228880LL}};
  auto w = openTopic<TFLGS>();
  for (const auto& c : cases) {
    if (w->currentPage() == 1) w->okButton(1)->click();
    FinishRun(*w);
    w->orderSpin()->setValue(c.n);
    for (int i = 1; i <= c.n; ++i) {
      long long sum = 0;
      for (int j = 1; j <= c.n; ++j) {
        const long long a = c.multiple / (i + j - 1);
        ASSERT_EQ(a * (i + j - 1), c.multiple);
        sum += a;
        w->grid()->setCells(j, i, QString::number(a));
      }
      w->grid()->setCells(c.n + 1, i, QString::number(sum));
    }
    w->okButton(0)->click();
    FinishRun(*w);
    ASSERT_TRUE(errors_.empty());
    EXPECT_EQ(w->memoLines().last().toStdString(),
              uniqueText(std::vector<Q>(static_cast<std::size_t>(c.n), Q(1))).toStdString())
        << c.n;
  }
}

// Random integer systems of order 7 to 20, each row typed times its own
// power of ten: the solution of the unscaled system, every digit. In floats
// about one in four was off by more than 1e-6, single values shown as 0.
TEST_F(ExactWindows, RowsInTheirOwnPowersOfTenKeepTheSolution) {
  std::mt19937 gen(1907);
  std::uniform_int_distribution<int> entry(-99, 99);
  auto w = openTopic<TFLGS>();
  for (int n : {7, 9, 12, 16, 20}) {
    QRows rows(static_cast<std::size_t>(n), std::vector<Q>(static_cast<std::size_t>(n) + 1));
    std::vector<std::vector<Z>> ints(static_cast<std::size_t>(n), std::vector<Z>(static_cast<std::size_t>(n) + 1));
    for (int i = 0; i < n; ++i)
      for (int j = 0; j <= n; ++j) rows[i][j] = ints[i][j] = entry(gen);
    const oracle::Reduced r = oracle::GaussJordan(rows, n);
    ASSERT_EQ(r.rank, n) << "the generator gives regular systems";
    std::vector<Q> x(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) x[i] = r.m[i][n];

    if (w->currentPage() == 1) w->okButton(1)->click();
    FinishRun(*w);
    w->orderSpin()->setValue(n);
    std::uniform_int_distribution<int> exponent(-15, 12);
    for (int i = 0; i < n; ++i) {
      const int e = exponent(gen);
      for (int j = 0; j <= n; ++j) w->grid()->setCells(j + 1, i + 1, scaledCell(ints[i][j], e));
    }
    w->okButton(0)->click();
    FinishRun(*w);
    ASSERT_TRUE(errors_.empty());
    EXPECT_EQ(w->memoLines().last().toStdString(), uniqueText(x).toStdString()) << n;
  }
}

// The inverse's exact zeros read 0, not -5,0821977E-21; the copy holds
// every entry at 15 digits of the exact value.
TEST_F(ExactWindows, InverseWithExactZeros) {
  const int a[4][4] = {{8, -4, 0, 0}, {2, -7, -2, 2}, {7, -3, 3, -3}, {7, 4, -3, 7}};
  QRows rows(4, std::vector<Q>(8, Q(0)));
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) rows[i][j] = a[i][j];
    rows[i][4 + i] = 1;
  }
  const oracle::Reduced r = oracle::GaussJordan(rows, 4);
  ASSERT_EQ(r.rank, 4);
  EXPECT_EQ(r.m[0][7], 0);
  EXPECT_EQ(r.m[1][7], 0);
  EXPECT_EQ(r.m[2][7], Q(1, 4));
  EXPECT_EQ(r.m[3][7], Q(1, 4));

  auto w = openTopic<TFMatInv>();
  w->orderSpin()->setValue(4);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) w->grid()->setCells(j + 1, i + 1, QString::number(a[i][j]));
  w->okButton(0)->click();
  FinishRun(*w);
  ASSERT_TRUE(errors_.empty());
  const QStringList lines = w->memoLines();
  const int heading = static_cast<int>(lines.indexOf(QStringLiteral("Inverse Matrix: ")));
  ASSERT_GE(heading, 0);
  for (int i = 0; i < 4; ++i) {
    // "  ⎛  a  b  c  d  ⎞": the entries between the brackets.
    QStringList entries = lines[heading + 2 + i].split(u' ', Qt::SkipEmptyParts);
    entries = entries.mid(1, 4);
    ASSERT_EQ(entries.size(), 4) << lines[heading + 2 + i].toStdString();
    EXPECT_EQ(entries[3].toStdString(), text(oracle::General(r.m[i][7], 8)).toStdString()) << i;
  }
  w->resultMenu()->copyAction()->trigger();
  QString expected;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) expected += (j ? QStringLiteral(";") : QString()) + text(oracle::General(r.m[i][4 + j], 15));
    expected += QStringLiteral("\r\n");
  }
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), expected.toStdString());
  EXPECT_TRUE(lines.last().endsWith(QStringLiteral("Determinante = ") + text(oracle::General(r.det, 8))))
      << lines.last().toStdString();
}

}  // namespace
}  // namespace zw
