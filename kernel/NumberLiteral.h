#pragma once
// The commonest number in a term is a short whole one (the 2 of x^2, the
// 4096 of x/4096). Its exact reading goes through a rational, which costs
// more than the interval arithmetic around it: a bounded evaluation of a
// long term spent half its time there. Such a literal is read here at once.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace zw {

// The value of the number literal starting at `from` in a normalised term
// where it is a whole number of digits only (no decimal point, no power of
// ten) that an extended real holds exactly; nullopt for every other literal
// (ExactNumberAt reads those).
std::optional<std::uint64_t> SmallWholeNumberAt(const std::u16string& text, std::size_t from);

}  // namespace zw
