#pragma once
// The German labels of the sequences' table and a memo of fixed-width
// characters, for the tests that compute sequences without a window.
#include <QString>
#include <QStringList>

#include "common/TextMeasurer.h"
#include "kernel/ExactNumber.h"
#include "kernel/Format.h"
#include "tests/common/ExactOracle.h"
#include "topics/analysis/Sequences.h"

namespace zw::sequence_texts {

inline const FixedWidthMeasurer kMemo(10);
inline const SequenceLabels kLabels{QStringLiteral("a[ i ] = "), QStringLiteral("Folge"), QStringLiteral("Reihe")};

// x rounded to 15 significant digits and written as the memo writes a
// number of that value (the layout is the formatter's, the digits the oracle's).
inline QString Expected(const exact_oracle::Rational& x) {
  return QString::fromStdU16String(FormatReal(15, exact_oracle::Rational(exact_oracle::RoundedTo(x, 15))));
}

// The partial sums as listed.
inline QStringList Sums(const SequenceResult& r) {
  QString line = r.lines[8];
  line = line.mid(line.indexOf(u'(', 2) + 1);
  line.chop(1);
  return line.split(QStringLiteral("; "));
}

}  // namespace zw::sequence_texts
