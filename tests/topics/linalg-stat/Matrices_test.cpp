// The matrix topics without their windows: inversion, multiplication and
// pseudo-inverses, against Eigen in extended precision.
#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <cmath>
#include <random>

#include "common/TextMeasurer.h"
#include "kernel/ExactTerm.h"
#include "kernel/PowersOfTen.h"
#include "tests/topics/linalg-stat/LinalgTestBase.h"
#include "topics/linalg-stat/MatInv.h"
#include "topics/linalg-stat/MatMul.h"
#include "topics/linalg-stat/Pseudo.h"

namespace zw {
namespace {

using EMat = Eigen::Matrix<long double, Eigen::Dynamic, Eigen::Dynamic>;
using Rows = MatrixRows;
using Matrices = LinalgCompute;

// Rows are 0-based lists; the resulting Matrix is indexed from 1, as the helpers below read it.
Matrix mat(const Rows& rows) { return MatrixOf(rows); }

// Matrix is 1-based while Eigen is 0-based, so entry (i, j) of Eigen comes from m[i+1][j+1]; only
// the top-left r×c block is copied.
EMat toEigen(const Matrix& m, int r, int c) {
  EMat e(r, c);
  for (int i = 0; i < r; ++i)
    for (int j = 0; j < c; ++j) e(i, j) = m[i + 1][j + 1];
  return e;
}

// Matrix{} is value-initialised, so entries outside r×c stay zero; the others are uniform in [-5,
// 5).
Matrix randomMatrix(std::mt19937& gen, int r, int c) {
  std::uniform_real_distribution<double> d(-5, 5);
  Matrix m{};
  for (int i = 1; i <= r; ++i)
    for (int j = 1; j <= c; ++j) m[i][j] = d(gen);
  return m;
}

// The bound mixes absolute and relative error: with tolerance 1e-13, want 100 allows 1.01e-11 and
// want 0 allows 1e-13; only want's rows and columns are compared.
void expectNear(const Matrix& got, const EMat& want, long double tolerance, const std::string& what) {
  for (int i = 0; i < want.rows(); ++i)
    for (int j = 0; j < want.cols(); ++j)
      EXPECT_NEAR(got[i + 1][j + 1], want(i, j), tolerance * (1 + std::fabs(want(i, j)))) << what << " " << i << "," << j;
}

TEST_F(Matrices, InversionMemo) {
  const Matrix a = mat({{2, 1}, {1, 1}});
  const MatInvResult r = ComputeMatInv(a, 2);
  // det = 2·1 − 1·1 = 1, so the inverse is the adjugate [[1, −1], [−1, 2]] itself.
  EXPECT_EQ(MatInvMemoLines(a, 2, r),
            QStringList({"", "Matrix: ", "", "  ⎛  2  1  ⎞", "  ⎝  1  1  ⎠", "", "Inverse Matrix: ", "",
                         "  ⎛  1 -1  ⎞", "  ⎝ -1  2  ⎠", "", "Ordnung = 2,  Rang = 2,  Determinante = 1"}));
  const Matrix s = mat({{1, 2}, {2, 4}});
  // mid(5) drops the heading and matrix lines; the second row is twice the first, hence rank 1 and
  // determinant 0.
  EXPECT_EQ(MatInvMemoLines(s, 2, ComputeMatInv(s, 2)).mid(5),
            QStringList({"", "Matrix nicht invertierbar", "Ordnung = 2,  Rang = 1,  Determinante = 0"}));
}

TEST_F(Matrices, InversionDecidesOnceFromTheRank) {
  struct Case {
    Rows rows;
    int rank;
  };
  // The decimal matrix's third row is twice the second minus the first, so rank 2 despite inexact
  // stored tenths; the 1e-7 diagonal has determinant 1e-28, tiny but nonzero, so it counts as full
  // rank.
  const Case cases[] = {
      {{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, 0},
      // Singular in decimals: no inverse with entries near 1e16, and the
      // determinant agrees with the rank.
      {{{0.1L, 0.2L, 0.3L}, {0.4L, 0.5L, 0.6L}, {0.7L, 0.8L, 0.9L}}, 2},
      {{{1e-7L, 0, 0, 0}, {0, 1e-7L, 0, 0}, {0, 0, 1e-7L, 0}, {0, 0, 0, 1e-7L}}, 4},
  };
  for (const Case& c : cases) {
    const int n = static_cast<int>(c.rows.size());
    const MatInvResult r = ComputeMatInv(mat(c.rows), n);
    EXPECT_EQ(r.rank, c.rank) << n;
    EXPECT_EQ(r.invertible, c.rank == n) << n;
    // The determinant is compared with zero exactly, so a singular matrix must report exactly 0,
    // not a rounding residue.
    EXPECT_EQ(r.det == 0, c.rank < n) << n;
  }
  std::mt19937 gen(21);
  // Random matrices up to 30×30 are checked against Eigen: inverse entries with relative tolerance
  // 1e-13, determinant with 1e-14.
  for (int n : {2, 3, 10, 25, 30}) {
    const Matrix a = randomMatrix(gen, n, n);
    const MatInvResult r = ComputeMatInv(a, n);
    ASSERT_TRUE(r.invertible) << n;
    const EMat e = toEigen(a, n, n);
    expectNear(r.inverse, e.inverse(), 1e-13L, "inverse " + std::to_string(n));
    EXPECT_NEAR(r.det, e.determinant(), 1e-14L * std::fabs(e.determinant())) << n;
  }
}

// The verdict and the inverse follow the matrix through every power of ten
// the fields take, of the whole matrix or of single rows; Eigen's inverse of
// the same matrix is the oracle.
TEST_F(Matrices, InversionAtEveryScale) {
  struct Case {
    Rows rows;
    int rank;
  };
  const Case cases[] = {
      {{{2, 1}, {1, 1}}, 2},
      {{{1, 2}, {2, 4}}, 1},
      {{{0.1L, 0.2L, 0.3L}, {0.4L, 0.5L, 0.6L}, {0.7L, 0.8L, 0.9L}}, 2},
      {{{1, 1, 1}, {1, -1, 2}, {2, 1, -1}}, 3},
  };
  for (const Case& c : cases)
    for (int k : {-15, -14, 0, 14}) {
      const int n = static_cast<int>(c.rows.size());
      // As typed: the decimal of each entry times 10^k.
      Matrix a = mat(c.rows);
      for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
          a[i][j] = NearestExtended(ShortestDecimal(a[i][j]) * (k >= 0 ? Rational(boost::multiprecision::pow(BigInteger(10), static_cast<unsigned>(k)))
                                                                        : Rational(BigInteger(1), boost::multiprecision::pow(BigInteger(10), static_cast<unsigned>(-k)))));
      const MatInvResult r = ComputeMatInv(a, n);
      const std::string what = std::to_string(n) + " at 1e" + std::to_string(k);
      // The rank must not change with the scale; only invertible cases go on to compare entries.
      EXPECT_EQ(r.rank, c.rank) << what;
      if (!r.invertible) continue;
      const EMat inverse = toEigen(a, n, n).fullPivLu().inverse();
      // The tolerance is 1e-16 times the largest entry of the inverse, one absolute bound for all
      // entries, so small entries of a large inverse are not judged on their own.
      const long double largest = inverse.cwiseAbs().maxCoeff();
      for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) EXPECT_NEAR(r.inverse[i + 1][j + 1], inverse(i, j), 1e-16L * largest) << what;
    }
  // Rows of very different sizes: each judged by its own scale. The exact
  // inverse (adjugate / 5) is the oracle; Eigen's pivoting is no judge of
  // rows 30 powers of ten apart.
  const Matrix mixed = mat({{1e-15L, 2e-15L, 0}, {0, 1e15L, 1e15L}, {1, 0, 3}});
  // det = 1e-15·(1e15·3) − 2e-15·(0·3 − 1e15·1) = 3 + 2 = 5.
  const MatInvResult r = ComputeMatInv(mixed, 3);
  ASSERT_TRUE(r.invertible);
  const Rows exact = {{6e14L, -1.2e-15L, 0.4L}, {2e14L, 6e-16L, -0.2L}, {-2e14L, 4e-16L, 0.2L}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(r.inverse[i + 1][j + 1], exact[i][j], 1e-17L * std::fabs(exact[i][j]));
  // The second row is 3e30 times the first, so the rank is 1 although the rows differ widely in
  // size.
  EXPECT_EQ(ComputeMatInv(mat({{1e-15L, 2e-15L}, {3e15L, 6e15L}}), 2).rank, 1);
  // The pseudo-inverse of rows 1e-15 and 1e15 times the unit vectors.
  const PseudoResult p = ComputePseudo(mat({{1e-15L, 0, 0}, {0, 1e15L, 0}}), 2, 3);
  EXPECT_FALSE(p.leftExists);
  ASSERT_TRUE(p.rightExists);
  EXPECT_NEAR(p.right[1][1], 1e15L, 1e-3L);
  EXPECT_NEAR(p.right[2][2], 1e-15L, 1e-33L);
  EXPECT_EQ(p.right[3][1], 0);
  for (int k : {-15, 0, 15}) {
    const long double s = NearestPowerOfTen(k);
    const PseudoResult q = ComputePseudo(mat({{s, 0, 0}, {0, s, 0}}), 2, 3);
    ASSERT_TRUE(q.rightExists) << k;
    EXPECT_NEAR(q.right[1][1], 1 / s, 1e-18L / s) << k;
    EXPECT_NEAR(q.right[2][2], 1 / s, 1e-18L / s) << k;
  }
}

TEST_F(Matrices, Multiplication) {
  const Matrix c = ComputeMatMul(mat({{1, 2}, {3, 4}}), mat({{5, 6}, {7, 8}}), 2, 2, 2);
  // Each entry is a row-by-column sum, e.g. 1·5 + 2·7 = 19.
  EXPECT_EQ(c, mat({{19, 22}, {43, 50}}));
  const Matrix a = mat({{1, 2, 3}, {4, 5, 6}});
  // b is the 3×3 identity plus a column of ones, so the product repeats a and appends its row sums
  // 6 and 15.
  const Matrix b = mat({{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}});
  const QStringList lines = MatMulMemoLines(a, b, ComputeMatMul(a, b, 2, 3, 4), 2, 3, 4);
  EXPECT_EQ(lines, QStringList({"", "1. Matrix", "", "  ⎛  1  2  3  ⎞", "  ⎝  4  5  6  ⎠", "", "2. Matrix", "",
                                "  ⎛  1  0  0  1  ⎞", "  ⎜  0  1  0  1  ⎟", "  ⎝  0  0  1  1  ⎠", "",
                                "Produktmatrix", "", "  ⎛  1  2  3   6  ⎞", "  ⎝  4  5  6  15  ⎠"}));
  std::mt19937 gen(4);
  for (int n : {10, 25}) {
    // The inner dimension n−3 differs from both outer ones, so a swapped index bound would fail.
    const Matrix x = randomMatrix(gen, n, n - 3), y = randomMatrix(gen, n - 3, n - 1);
    expectNear(ComputeMatMul(x, y, n, n - 3, n - 1), toEigen(x, n, n - 3) * toEigen(y, n - 3, n - 1), 1e-16L,
               "product " + std::to_string(n));
  }
}

TEST_F(Matrices, PseudoInversesOfWideTallAndSquareMatrices) {
  const Matrix wide = mat({{1, 0, 0}, {0, 1, 0}});
  const PseudoResult w = ComputePseudo(wide, 2, 3);
  EXPECT_FALSE(w.leftExists);
  ASSERT_TRUE(w.rightExists);
  EXPECT_EQ(w.right, mat({{1, 0}, {0, 1}, {0, 0}}));
  // copied() points at whichever inverse exists, and is null when neither does.
  EXPECT_EQ(w.copied(), &w.right);

  const Matrix tall = mat({{1, 0}, {0, 1}, {0, 0}});
  const PseudoResult t = ComputePseudo(tall, 3, 2);
  ASSERT_TRUE(t.leftExists);
  EXPECT_FALSE(t.rightExists);
  EXPECT_EQ(t.left, mat({{1, 0, 0}, {0, 1, 0}}));
  EXPECT_EQ(t.copied(), &t.left);

  // For the zero matrix neither AᵀA nor AAᵀ is invertible, so no inverse is reported.
  const PseudoResult z = ComputePseudo(Matrix{}, 3, 3);
  EXPECT_FALSE(z.leftExists || z.rightExists);
  EXPECT_EQ(z.copied(), nullptr);

  std::mt19937 gen(8);
  // {25, 30 − 5} is square. A left inverse must exist exactly when n ≥ m, a right one when n ≤ m;
  // square matrices get both.
  for (auto [n, m] : {std::pair{3, 3}, {7, 4}, {4, 7}, {30, 25}, {25, 30 - 5}}) {
    const Matrix a = randomMatrix(gen, n, m);
    const PseudoResult r = ComputePseudo(a, n, m);
    // The oracle is Eigen's pseudo-inverse from a complete orthogonal decomposition, compared with
    // relative tolerance 1e-12.
    const EMat pinv = toEigen(a, n, m).completeOrthogonalDecomposition().pseudoInverse();
    const std::string what = std::to_string(n) + "x" + std::to_string(m);
    EXPECT_EQ(r.leftExists, n >= m) << what;
    EXPECT_EQ(r.rightExists, n <= m) << what;
    if (r.leftExists) expectNear(r.left, pinv, 1e-12L, "left " + what);
    if (r.rightExists) expectNear(r.right, pinv, 1e-12L, "right " + what);
  }
}

TEST_F(Matrices, PseudoMemo) {
  const FixedWidthMeasurer font(10);
  const QStringList lines = PseudoMemoLines(mat({{1, 0, 0}, {0, 1, 0}}), 2, 3,
                                            ComputePseudo(mat({{1, 0, 0}, {0, 1, 0}}), 2, 3), font);
  // The memo opens with an empty line, the heading and a rule of eight U+00AF characters beneath
  // it.
  EXPECT_EQ(lines.mid(0, 3), QStringList({"", "Matrix A", QString(8, QChar(0x00AF))}));
  EXPECT_TRUE(lines.contains(QStringLiteral("A\u1D40\u00B7 A nicht invertierbar")));
  EXPECT_TRUE(lines.contains(QStringLiteral("( A \u00B7 A\u1D40 )\u1428\u00B9")));
  EXPECT_TRUE(lines.contains(QStringLiteral("Rechtsinverse:  A\u1D40 \u00B7 ( A \u00B7 A\u1D40 )\u1428\u00B9")));
  // For this wide matrix AᵀA is singular, so no left inverse may appear anywhere in the memo.
  EXPECT_FALSE(lines.join(' ').contains(QStringLiteral("Linksinverse")));
  // The right inverse (3 × 2) closes the memo.
  EXPECT_EQ(lines.mid(lines.size() - 4),
            QStringList({"  ⎛  1  0  ⎞", "  ⎜  0  1  ⎟", "  ⎝  0  0  ⎠", ""}));
}

}  // namespace
}  // namespace zw
