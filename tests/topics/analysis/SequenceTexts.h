#pragma once
// The German labels of the sequences' table and a memo of fixed-width
// characters, for the tests that compute sequences without a window.
#include <QString>

#include "common/TextMeasurer.h"
#include "topics/analysis/Sequences.h"

namespace zw::sequence_texts {

inline const FixedWidthMeasurer kMemo(10);
inline const SequenceLabels kLabels{QStringLiteral("a[ i ] = "), QStringLiteral("Folge"), QStringLiteral("Reihe")};

}  // namespace zw::sequence_texts
