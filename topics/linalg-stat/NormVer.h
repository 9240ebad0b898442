#pragma once
// The normal distribution, callable without a window: the default table
// range of μ and σ, the value table of φ and Φ, the two curves on a chart
// and the formula pictures of the input page.
#include <QImage>
#include <QStringList>
#include <memory>

#include "common/TextMeasurer.h"
#include "kernel/TableGrid.h"
#include "kernel/TypedReal.h"
#include "kernel/Types.h"

namespace zw {

class TVIrada;
struct GraphPens;

// Worksheet keys: μ, σ; the table fields (not stored) name a refusal.
inline constexpr char NormMuKey[] = "my";
inline constexpr char NormSigmaKey[] = "sigma";
inline constexpr char NormFromKey[] = "ed41";
inline constexpr char NormToKey[] = "ed42";
inline constexpr char NormStepKey[] = "ed43";
// The most rows a value table shows.
inline constexpr long NormMaxRows = 100000;

struct NormalRange {
  TableNumber from = -4, to = 4, step = 0.25L;  // as typed
};
// μ − 4σ .. μ + 4σ in steps of 0.25/σ, at least 0.1. σ ≤ 0 throws
// InputRejected(NormSigmaKey).
NormalRange NormalDefaults(Extended mu, Extended sigma);

// The value table, a few rows at a time (a table may hold NormMaxRows rows,
// too many to write at once): the μ and σ line with the texts as typed and
// the column heads, then a row for x = from, from + step, … while x < to,
// with `digits` digits (3 .. 8). A step ≤ 0, one that does not advance x,
// or more than NormMaxRows rows throws InputRejected(NormStepKey) from the
// constructor.
// μ and σ are the values typed (1/3, pi: points, not the floats next to
// them).
class NormalTableRows {
public:
  NormalTableRows(const QString& muText, const QString& sigmaText, TypedReal mu, TypedReal sigma,
                  const NormalRange& range, int digits, std::shared_ptr<const TextMeasurer> memo);
  // The four lines above the rows.
  const QStringList& head() const { return head_; }
  // Up to `count` more rows appended to `out`; false once the last row is out.
  bool next(QStringList& out, int count);

private:
  std::shared_ptr<const TextMeasurer> memo_;
  TypedReal mu_, sigma_;
  TableGrid grid_;
  int digits_;
  int rows_ = 0;  // the rows out so far
  QString ref_, gap_;
  QStringList head_;
};

// The whole table at once (head and rows).
QStringList NormalTableLines(const QString& muText, const QString& sigmaText, const TypedReal& mu,
                             const TypedReal& sigma, const NormalRange& range, int digits, const TextMeasurer& memo);
// The same of μ and σ as the binary values the extended reals hold.
QStringList NormalTableLines(const QString& muText, const QString& sigmaText, Extended mu, Extended sigma,
                             const NormalRange& range, int digits, const TextMeasurer& memo);

// φ in graph colour 1 and Φ in graph colour 2, one point per pixel column
// of the plot area, from the chart's left rim to its width less the right.
void DrawNormalCurves(TVIrada& chart, Extended mu, Extended sigma, const GraphPens& pens);

// The formula pictures of φ (which = 0) and Φ (which = 1) at a text height
// in pixels, black on transparent.
QImage NormalFormulaPicture(int which, int textHeight);

void RegisterNormVerTexts();

}  // namespace zw
