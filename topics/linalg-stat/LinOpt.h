#pragma once
// Linear optimisation in two variables, callable without a window: maximise
// or minimise a·x + b·y under up to six linear constraints and x ≥ 0,
// y ≥ 0 by the corner points of the feasible region; the memo lines and the
// points of the region's polygon for the chart.
//
// The coefficients are taken as typed (TypedReal: 0,1 is a tenth, π/4 is
// π/4), and every decision (whether two lines meet, which side of a line a
// vertex lies on, whether two vertices are one, which value is best, a tie)
// is the sign of a polynomial in them: exact where every coefficient is
// rational, else from enclosures at growing precision, a value within
// them of 0 beyond every number the program shows counting as 0. A
// decision no precision settles fails with msg::NoCertainDigit. The
// printed coordinates and the value are the exact ones rounded once, or
// the digits their enclosures make certain.
#include <QStringList>
#include <string>
#include <utility>
#include <vector>

#include "kernel/GrowingEnclosure.h"
#include "kernel/TypedReal.h"
#include "kernel/Types.h"

namespace zw {

inline constexpr int LinOptConstraintRows = 6;

// 0, made out of line: GCC 12 at -O2 takes the big-number limbs of a zero
// built inline in every default constructor for uninitialised.
TypedReal LinOptZero();

// A boundary a·x + b·y ≥ c.
struct LinOptLine {
  TypedReal a = LinOptZero(), b = LinOptZero(), c = LinOptZero();
};

struct LinOptProblem {
  TypedReal zx = LinOptZero(), zy = LinOptZero();  // the objective zx·x + zy·y
  bool maximise = true;
  // The constraints in the stored ≥ form, in grid order: a row entered as
  // a·x + b·y ≤ c while maximising is stored as (−a, −b, −c).
  std::vector<LinOptLine> constraints;
  // The most bits a decision's enclosures take: the enclosures of long
  // terms at the most precision take seconds, so that the window lowers it
  // for them (a tie they leave open is then refused).
  long mostBits = GrowingMostBits;
};

// The stored form of a row as the user typed it.
LinOptLine StoredConstraint(const TypedReal& a, const TypedReal& b, const TypedReal& c, bool maximise);

struct LinOptResult {
  enum class Outcome {
    Point,       // one optimal vertex
    Edge,        // two vertices with the optimal value: the edge between them
    Unbounded,   // the objective improves without end: no optimal solution
    Infeasible,  // no feasible vertex
  };
  Outcome outcome = Outcome::Infeasible;
  // The extended reals nearest to the optimal vertex (the first end of an
  // edge), the other end of an edge and the optimal value: for the chart.
  TVec2 optimum;
  TVec2 second;
  Extended value = 0;
  // The two boundary lines (indices of LinOptBoundaries) that meet in each
  // vertex, in the order of points; the memo prints from them.
  std::vector<std::pair<int, int>> corners;
  int optimumIndex = -1, secondIndex = -1;  // of the vertices
  // The distinct feasible vertices in the order found, then (minimising)
  // the far points that close the open region beyond the chart.
  std::vector<TVec2> points;
  int vertexCount = 0;  // how many of points are vertices
  Extended xsmax = 0, ysmax = 0;  // the largest x and y of the vertices
  std::vector<TVec2> polygon;  // points in hull order
};

// The boundary lines: x ≥ 0, y ≥ 0, then the constraints.
std::vector<LinOptLine> LinOptBoundaries(const LinOptProblem& problem);
// Throws CalcFailure(msg::NoCertainDigit) where a decision stays open at
// the most precision (or a term has no enclosure).
LinOptResult SolveLinOpt(const LinOptProblem& problem);

// A stored line with a non-negative right side: "2·x + y ≥ 8", a maximise row
// (−1, −2, −10) as "x + 2·y ≤ 10".
std::u16string FormatConstraintText(const LinOptLine& line);

// The numbers of the memo as text: the objective's coefficients, each
// constraint (FormatConstraintText), the optimal vertex or the edge's two
// ends ("x" and "y" of each) and the optimal value. Making them takes the
// long part of the printing (exact values of thousands of bits, enclosures
// at growing precision); it reads no window text, so a worker makes them.
// Throws CalcFailure(msg::NoCertainDigit) where not one digit of a number
// is certain.
struct LinOptTexts {
  std::u16string zx, zy;
  std::vector<std::u16string> constraints;
  std::vector<std::u16string> vertex;  // x, y of the optimum (and of the edge's other end)
  std::u16string value;
};
LinOptTexts LinOptResultTexts(const LinOptProblem& problem, const LinOptResult& result);

// The memo lines of a solved problem (not Infeasible), from its texts.
QStringList LinOptMemoLines(const LinOptProblem& problem, const LinOptResult& result, const LinOptTexts& texts);
// The same, making the texts first.
QStringList LinOptMemoLines(const LinOptProblem& problem, const LinOptResult& result);

void RegisterLinOptTexts();

}  // namespace zw
