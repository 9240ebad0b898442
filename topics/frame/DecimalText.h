#pragma once
// A short setting typed or stored as a plain decimal number (a chart's range
// end, a factor, a mapping's value): "," and "." both count as the decimal
// sign, surrounding blanks are ignored. No terms: what needs a term reads it
// with the evaluator.
#include <QString>
#include <optional>

namespace zw {

// The value of "-1,5", " 2.25 ", "1E3"; none for an empty text, a term, or a
// value that is not finite.
std::optional<double> ReadDecimalText(const QString& text);

}  // namespace zw
