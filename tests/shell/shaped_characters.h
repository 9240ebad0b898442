#pragma once
// The characters the text shaper (HarfBuzz) has shaped in this process: every
// layout of a text and every measure of one passes there, so a step's cost
// in text layout is counted, not timed.
#include <QtGlobal>

namespace zw::test {

// Characters shaped so far; -1 where the shaper's calls cannot be counted
// (Qt built with a shaper of its own): a test then has nothing to judge by.
qint64 ShapedCharacters();

}  // namespace zw::test
