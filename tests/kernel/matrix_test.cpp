/*
 * Tests the matrix kernel against hand-worked cases and against Eigen's long double
 * decompositions. The helpers turn 0-based row lists into the kernel's 1-based Matrix and Vektor,
 * copy a leading block back to Eigen, and build random integer matrices of bounded rank. Fixed
 * seeds make every random case reproducible. Besides the values, the tests pin which outputs a
 * routine leaves untouched: entries outside the n-block, and every output when solving fails or
 * the matrix is singular.
 */
#include "kernel/Matrix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <random>
#include <vector>

#include <Eigen/Dense>

#include "kernel/CalcFailure.h"
#include "kernel/PowersOfTen.h"

using namespace zw;

namespace {

using Rows = std::vector<std::vector<long double>>;
using EMat = Eigen::Matrix<long double, Eigen::Dynamic, Eigen::Dynamic>;

// Entries not named by rows stay 0, so a short or ragged row leaves zeros in the rest of the
// matrix.
Matrix mat(const Rows& rows) {
  Matrix m{};
  for (size_t i = 0; i < rows.size(); ++i)
    for (size_t j = 0; j < rows[i].size(); ++j) m[i + 1][j + 1] = rows[i][j];
  return m;
}

// Fills from index 1 in list order; unlisted entries stay 0.
Vektor vec(std::initializer_list<long double> v) {
  Vektor r{};
  int i = 1;
  for (long double x : v) r[i++] = x;
  return r;
}

// Shifts the leading r × c block from 1-based to 0-based indexing.
EMat toEigen(const Matrix& m, int r, int c) {
  EMat e(r, c);
  for (int i = 0; i < r; ++i)
    for (int j = 0; j < c; ++j) e(i, j) = m[i + 1][j + 1];
  return e;
}

// Random integer matrix of the given rank: (n × r)·(r × n) with small entries.
Matrix randomOfRank(std::mt19937& gen, int n, int rank) {
  // Factors with entries in [-4, 4] keep every product a small integer, exactly held in long
  // double, so the rank is decided by the integers and not by rounding.
  std::uniform_int_distribution<int> d(-4, 4);
  EMat a(n, rank), b(rank, n);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < rank; ++j) a(i, j) = d(gen);
  for (int i = 0; i < rank; ++i)
    for (int j = 0; j < n; ++j) b(i, j) = d(gen);
  // The product's rank is at most rank, and can be lower when a random factor happens to be
  // deficient, so tests compare with Eigen's rank and not with the requested one.
  const EMat p = a * b;
  Matrix m{};
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) m[i + 1][j + 1] = p(i, j);
  return m;
}

}  // namespace

// Status 1 means a unique solution, -1 a consistent system with free variables, and 0 a
// contradiction, as the worked rows show: x+y=2, x−y=0 is unique, while x+y=1, 2x+2y=3 has none.
TEST(GaussSolve, StatusFromRanks) {
  struct Case {
    Rows A;
    std::initializer_list<long double> b;
    int status;
  };
  const Case cases[] = {
      {{{1, 1}, {1, -1}}, {2, 0}, 1},
      {{{1, 1}, {2, 2}}, {1, 2}, -1},
      {{{1, 1}, {2, 2}}, {1, 3}, 0},
      {{{0}}, {0}, -1},
      {{{0}}, {1}, 0},
      // y = 1 and 2y = 2 are the same line: a zero pivot column is a free
      // variable, not a contradiction.
      {{{0, 1}, {0, 2}}, {1, 2}, -1},
      {{{0, 1}, {0, 2}}, {1, 3}, 0},
      // zero first column, consistent only when the later rows agree
      {{{0, 1, 1}, {0, 2, 2}, {0, 0, 1}}, {2, 4, 1}, -1},
      {{{0, 1, 1}, {0, 2, 2}, {0, 0, 1}}, {2, 5, 1}, 0},
      {{{1, 2, 3}, {2, 4, 6}, {1, 0, 1}}, {1, 2, 5}, -1},
  };
  for (const Case& c : cases) {
    // Pre-filled with 7s so that any write on a non-unique status is caught.
    Vektor x = vec({7, 7, 7});
    int status = 99;
    GaussSolve(mat(c.A), vec(c.b), static_cast<int>(c.A.size()), x, status);
    EXPECT_EQ(status, c.status) << "rows " << c.A.size() << " b0 " << *c.b.begin();
    if (status != 1) {
      EXPECT_EQ(x, vec({7, 7, 7})) << "x must stay unwritten";
    }
  }
  Vektor x{};
  int status = 0;
  // x+y=2 and x−y=0 give x = y = 1.
  GaussSolve(mat({{1, 1}, {1, -1}}), vec({2, 0}), 2, x, status);
  EXPECT_EQ(x[1], 1);
  EXPECT_EQ(x[2], 1);
}

TEST(GaussSolve, AgreesWithEigenOnRegularSystems) {
  // Random real matrices are almost surely regular; the ASSERT stops the size loop if one is not.
  std::mt19937 gen(11);
  std::uniform_real_distribution<double> d(-10, 10);
  for (int n : {1, 2, 3, 5, 12, 30}) {
    Matrix A{};
    Vektor b{};
    for (int i = 1; i <= n; ++i) {
      b[i] = d(gen);
      for (int j = 1; j <= n; ++j) A[i][j] = d(gen);
    }
    Vektor x{};
    int status = 0;
    GaussSolve(A, b, n, x, status);
    ASSERT_EQ(status, 1) << n;
    Eigen::Matrix<long double, Eigen::Dynamic, 1> eb(n);
    for (int i = 0; i < n; ++i) eb(i) = b[i + 1];
    // Full-pivot LU is the reference; agreement is required to 1e-12 absolute in each component.
    const Eigen::Matrix<long double, Eigen::Dynamic, 1> ex = toEigen(A, n, n).fullPivLu().solve(eb);
    for (int i = 0; i < n; ++i) EXPECT_NEAR(x[i + 1], ex(i), 1e-12) << n;
  }
}

TEST(Determinant, WorkedCasesAndCutOff) {
  Matrix swapped{};
  for (int i = 1; i <= 4; ++i) swapped[i][i] = 1;
  // Swapping two rows of the identity flips the sign, giving exactly −1.
  std::swap(swapped[1], swapped[2]);
  EXPECT_EQ(Determinant(swapped, 4), -1);
  // The zero second column must give exactly 0, whatever the other columns hold.
  Matrix zeroColumn = mat({{1, 0, 2, 3}, {4, 0, 5, 6}, {7, 0, 8, 9}, {1, 0, 1, 1}});
  EXPECT_EQ(Determinant(zeroColumn, 4), 0);
  // Orders 2 and 3 are exact products, no cut-off; order 4 cuts below 1e-12.
  EXPECT_EQ(Determinant(mat({{1e-7L, 0}, {0, 1e-7L}}), 2), 1e-14L);
  EXPECT_EQ(Determinant(mat({{1e-4L, 0, 0}, {0, 1e-4L, 0}, {0, 0, 1e-5L}}), 3), 1e-4L * 1e-4L * 1e-5L);
  // The product 1e-5·1e-4·1e-4·1 = 1e-13 falls below the order-4 cut of 1e-12, so 0 is expected.
  EXPECT_EQ(Determinant(mat({{1e-5L, 0, 0, 0}, {0, 1e-4L, 0, 0}, {0, 0, 1e-4L, 0}, {0, 0, 0, 1}}), 4), 0);
}

TEST(Determinant, AgreesWithEigen) {
  std::mt19937 gen(5);
  std::uniform_real_distribution<double> d(-3, 3);
  for (int n = 2; n <= 9; ++n) {
    Matrix A{};
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j) A[i][j] = d(gen);
    const long double expected = toEigen(A, n, n).determinant();
    // The tolerance is relative to |expected| but never below 1e-14 absolute.
    EXPECT_NEAR(Determinant(A, n), expected, 1e-14L * std::max(1.0L, std::fabs(expected))) << n;
  }
}

TEST(MatrixRank, EchelonForm) {
  struct Case {
    Rows A;
    int rank;
  };
  // The second matrix has row 3 = row 1 + row 2, so rank 2; {{0,0},{1,0}} needs a row exchange
  // past a zero first pivot.
  const Case cases[] = {
      {{{2, 1, 0}, {1, 3, 1}, {0, 1, 4}}, 3},
      {{{1, 2, 3}, {4, 5, 6}, {5, 7, 9}}, 2},
      {{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, 0},
      {{{0, 0}, {1, 0}}, 1},
      {{{1, 0, 0}, {0, 0, 0}, {0, 1, 0}}, 2},
      {{{0, 1}, {0, 0}}, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MatrixRank(mat(c.A), static_cast<int>(c.A.size())), c.rank) << c.A.size() << " " << c.rank;
}

TEST(MatrixRank, AgreesWithEigenOnLowRankMatrices) {
  std::mt19937 gen(3);
  for (int n : {4, 6, 9, 15, 30})
    for (int r = 0; r <= n; r += std::max(1, n / 4)) {
      const Matrix A = randomOfRank(gen, n, r);
      Eigen::FullPivLU<EMat> lu(toEigen(A, n, n));
      EXPECT_EQ(MatrixRank(A, n), lu.rank()) << n << " " << r;
    }
}

TEST(MatrixInverse, WorkedCasesAndEigen) {
  Matrix B{};
  // The inverse of diag(2, 4) is diag(0.5, 0.25), exact in binary, so EXPECT_EQ can compare it.
  MatrixInverse(mat({{2, 0}, {0, 4}}), 2, B);
  EXPECT_EQ(B[1][1], 0.5);
  EXPECT_EQ(B[2][2], 0.25);
  EXPECT_EQ(B[1][2], 0);
  // A permutation matrix is its own inverse.
  MatrixInverse(mat({{0, 1}, {1, 0}}), 2, B);
  EXPECT_EQ(B[1][2], 1);
  EXPECT_EQ(B[2][1], 1);
  EXPECT_EQ(B[1][1], 0);

  std::mt19937 gen(9);
  std::uniform_real_distribution<double> d(-5, 5);
  for (int n : {3, 7, 30}) {
    Matrix A{};
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j) A[i][j] = d(gen);
    Matrix inv{};
    inv[30][30] = 42;  // outside the block of n < 30: kept
    MatrixInverse(A, n, inv);
    const EMat expected = toEigen(A, n, n).inverse();
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) EXPECT_NEAR(inv[i + 1][j + 1], expected(i, j), 1e-12) << n;
    // For n = 30 the sentinel lies inside the block and is overwritten, hence the guard.
    if (n < 30) {
      EXPECT_EQ(inv[30][30], 42);
    }
  }
}

TEST(MatrixInverse, SingularMatrixRaisesAndKeepsOutput) {
  // Proportional rows, row 3 = 2·row 2 − row 1, and the zero matrix.
  for (const Rows& rows : {Rows{{1, 2}, {2, 4}}, Rows{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, Rows{{0, 0}, {0, 0}}}) {
    Matrix B{};
    B[1][1] = 3;
    // The failure is a thrown CalcFailure, and the check below requires B to keep its earlier
    // entry.
    EXPECT_THROW(MatrixInverse(mat(rows), static_cast<int>(rows.size()), B), CalcFailure);
    EXPECT_EQ(B[1][1], 3);
  }
}

TEST(MatrixRankDet, DecidesSingularityFromThePivots) {
  struct Case {
    Rows A;
    int rank;
    long double det;
  };
  // Rank and determinant come from one elimination: det is expected to be exactly 0 whenever rank
  // < n. As a worked row, {{1e15,1},{1e-15,2e-15}} gives 1e15·2e-15 − 1·1e-15 = 2 − 1e-15.
  const Case cases[] = {
      {{{2, 1}, {1, 1}}, 2, 1},
      {{{1, 2}, {2, 4}}, 1, 0},
      {{{0, 0}, {0, 0}}, 0, 0},
      {{{0, 1}, {1, 0}}, 2, -1},
      {{{1, 2, 3}, {4, 5, 6}, {7, 8, 10}}, 3, -3},
      // Singular in decimals, not quite in binary: the 3 × 3 product formula
      // leaves noise that would "invert" to entries near 1e16.
      {{{0.1L, 0.2L, 0.3L}, {0.4L, 0.5L, 0.6L}, {0.7L, 0.8L, 0.9L}}, 2, 0},
      {{{1.1L, 2.2L}, {3.3L, 6.6L}}, 1, 0},
      // Small but genuine pivots count, whatever an absolute cut would say.
      {{{1, 0}, {0, 1e-10L}}, 2, 1e-10L},
      {{{1e-7L, 0, 0, 0}, {0, 1e-7L, 0, 0}, {0, 0, 1e-7L, 0}, {0, 0, 0, 1e-7L}}, 4, 1e-28L},
      {{{1e-300L, 0}, {0, 1e-300L}}, 2, 1e-600L},
      // Rows of very different sizes: each is judged by its own scale.
      {{{1e-15L, 0}, {0, 1e15L}}, 2, 1},
      {{{1e15L, 1}, {1e-15L, 2e-15L}}, 2, 2 - 1e-15L},
      {{{1e15L, 2e15L}, {3e-15L, 6e-15L}}, 1, 0},
      {{{0.1e-15L, 0.2e-15L, 0.3e-15L}, {0.4L, 0.5L, 0.6L}, {0.7e15L, 0.8e15L, 0.9e15L}}, 2, 0},
  };
  for (const Case& c : cases) {
    const int n = static_cast<int>(c.A.size());
    int rank = -1;
    // Sentinels −1 and 99 show that both outputs are written on every path.
    long double det = 99;
    MatrixRankDet(mat(c.A), n, rank, det);
    EXPECT_EQ(rank, c.rank) << n << " " << c.A[0][0];
    // A zero determinant must be exactly 0; otherwise a relative error of 1e-17 is allowed.
    if (c.det == 0) {
      EXPECT_EQ(det, 0) << n << " " << c.A[0][0];
    } else {
      EXPECT_NEAR(det, c.det, 1e-17L * std::fabs(c.det)) << n << " " << c.A[0][0];
    }
  }
}

TEST(MatrixRankDet, AgreesWithEigenAndWithTheInverse) {
  std::mt19937 gen(17);
  // Integer matrices of every rank, and decimal ones (entries with one
  // decimal, which binary cannot hold) of forced low rank.
  for (int n : {2, 3, 5, 10, 25, 30})
    for (int r = 0; r <= n; r += std::max(1, n / 5)) {
      for (bool decimal : {false, true}) {
        Matrix A = randomOfRank(gen, n, r);
        // Dividing by 10 yields entries binary cannot hold, so low-rank matrices are singular only
        // in decimal.
        if (decimal)
          for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j) A[i][j] /= 10;
        const EMat e = toEigen(A, n, n);
        int rank = -1;
        long double det = 99;
        MatrixRankDet(A, n, rank, det);
        EXPECT_EQ(rank, Eigen::FullPivLU<EMat>(e).rank()) << n << " " << r << " " << decimal;
        if (rank == n) {
          // Partial-pivot LU supplies the determinant only when the rank is full.
          const long double expected = Eigen::PartialPivLU<EMat>(e).determinant();
          EXPECT_NEAR(det, expected, 1e-13L * std::fabs(expected)) << n << " " << r;
        } else {
          EXPECT_EQ(det, 0);
        }
        Matrix B{};
        bool inverted = true;
        try {
          MatrixInverse(A, n, B);
        } catch (const CalcFailure&) {
          inverted = false;
        }
        // MatrixInverse must succeed exactly when MatrixRankDet reports full rank.
        EXPECT_EQ(inverted, rank == n) << n << " " << r << " " << decimal;
      }
    }
}

// Each row multiplied by its own power of ten (the numbers staying between
// 1e-15 and 1e15) keeps the rank, and the inverse is Eigen's inverse of the
// integer matrix with column j divided by row j's factor: (D·A)⁻¹ = A⁻¹·D⁻¹.
TEST(MatrixRankDet, RowScalesKeepTheVerdictAndTheInverse) {
  std::mt19937 gen(41);
  long double worst = 0;
  int trials = 0;
  for (int n : {2, 3, 5, 8, 12})
    for (int r = 0; r <= n; ++r)
      for (int repeat = 0; repeat < 4; ++repeat, ++trials) {
        Matrix A = randomOfRank(gen, n, r);
        const Eigen::FullPivLU<EMat> lu(toEigen(A, n, n));
        // Indexed 1..n like the rows; slot 0 is unused.
        std::vector<long double> factor(static_cast<std::size_t>(n) + 1);
        for (int i = 1; i <= n; ++i) {
          long double largest = 1;
          for (int j = 1; j <= n; ++j) largest = std::max(largest, std::fabs(A[i][j]));
          // top keeps the row's largest entry at or below 1e15 after scaling: a largest entry of
          // 40 gives floor(15 − 1.60) = 13. largest starts at 1, so a zero row gets top 15.
          const int top = static_cast<int>(std::floor(15 - std::log10(largest)));
          // The exponent is drawn uniformly from −15 to top, and the row's factor is taken from
          // NearestPowerOfTen of it.
          factor[i] = NearestPowerOfTen(std::uniform_int_distribution<int>(-15, top)(gen));
          for (int j = 1; j <= n; ++j) A[i][j] *= factor[i];
        }
        int got = -1;
        long double det = 0;
        MatrixRankDet(A, n, got, det);
        EXPECT_EQ(got, lu.rank()) << n << " " << r;
        // Inverses are compared only for full-rank matrices.
        if (got < n) continue;
        Matrix inv{};
        MatrixInverse(A, n, inv);
        const EMat expected = lu.inverse();
        // Multiplying column j of the computed inverse by row j's factor undoes D⁻¹; each error is
        // divided by the column's largest entry, so small entries are judged against their
        // column's scale.
        for (int j = 0; j < n; ++j) {
          const long double column = expected.col(j).cwiseAbs().maxCoeff();
          for (int i = 0; i < n; ++i)
            worst = std::max(worst, std::fabs(inv[i + 1][j + 1] * factor[j + 1] - expected(i, j)) / column);
        }
      }
  std::printf("%d row-scaled matrices: worst inverse entry error %.3Lg of its column\n", trials, worst);
  EXPECT_LE(worst, 1e-14L);
}

TEST(MatrixMultiply, BlockProductAndTranspose) {
  Matrix T{};
  T[5][5] = 9;
  // The 2 × 3 input comes out transposed as 3 × 2, and the whole-matrix comparison also requires
  // the entry at [5][5] to be cleared.
  MatrixClearCopy(mat({{1, 2, 3}, {4, 5, 6}}), 2, 3, T);
  EXPECT_EQ(T, mat({{1, 4}, {2, 5}, {3, 6}}));

  Matrix C{};
  C[3][3] = 8;  // outside the m × p block: kept
  // A·Aᵀ for rows (1,2,3) and (4,5,6): 1+4+9 = 14, 4+10+18 = 32, 16+25+36 = 77.
  MatrixMultiply(mat({{1, 2, 3}, {4, 5, 6}}), mat({{1, 4}, {2, 5}, {3, 6}}), 2, 3, 2, C);
  EXPECT_EQ(C[1][1], 14);
  EXPECT_EQ(C[1][2], 32);
  EXPECT_EQ(C[2][1], 32);
  EXPECT_EQ(C[2][2], 77);
  EXPECT_EQ(C[3][3], 8);
  // Output may be an input.
  Matrix A = mat({{1, 1}, {0, 1}});
  // With every operand aliased to the output, [[1,1],[0,1]] squared must still come out as
  // [[1,2],[0,1]].
  MatrixMultiply(A, A, 2, 2, 2, A);
  EXPECT_EQ(A, mat({{1, 2}, {0, 1}}));
}
