/*
 * Runs a 128-bit integer calculator in two number bases: display_ shows the value in base 1, and
 * second_ shows the same value in base 2. BaseToInt and IntToBase convert between text and value.
 * The key and base handlers recompute second_ from display_ whenever the calculator is not in an
 * error state.
 */
#include "topics/algebra/SystemeCalc.h"

#include <algorithm>
#include <cstdint>

namespace zw {

namespace {
constexpr std::u16string_view kSystemeDigits = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
using Unsigned = unsigned __int128;
constexpr SystemeValue kMin = static_cast<SystemeValue>(Unsigned(1) << 127);
}  // namespace

int CalcDigitValue(char16_t c) {
  const auto pos = kSystemeDigits.find(c);
  return pos == std::u16string_view::npos ? -1 : static_cast<int>(pos);
}

// Example: "-1F" in base 16 accumulates 31 and returns -31; the accumulation wraps modulo 2^128.
SystemeValue BaseToInt(const std::u16string& text, int base) {
  std::u16string_view t = text;
  bool negative = false;
  if (!t.empty() && t.front() == u'-') {
    negative = true;
    t.remove_prefix(1);
  }
  // Unsigned arithmetic, so that no text whatever is undefined behaviour.
  Unsigned v = 0;
  for (char16_t c : t)
    v = v * static_cast<Unsigned>(base) + static_cast<Unsigned>(static_cast<SystemeValue>(CalcDigitValue(c)));
  return static_cast<SystemeValue>(negative ? Unsigned(0) - v : v);
}

std::u16string IntToBase(SystemeValue v, int base) {
  const bool negative = v < 0;
  // Unsigned negation gives the magnitude even of the most negative value, and the do-while writes
  // "0" for zero. For 31 in base 16 the loop writes F, then 1, and the reversal gives "1F".
  Unsigned m = negative ? Unsigned(0) - static_cast<Unsigned>(v) : static_cast<Unsigned>(v);
  std::u16string s;
  do {
    s.push_back(kSystemeDigits[static_cast<std::size_t>(m % static_cast<Unsigned>(base))]);
    m /= static_cast<Unsigned>(base);
  } while (m != 0);
  if (negative) s.push_back(u'-');
  std::reverse(s.begin(), s.end());
  return s;
}

void SystemeCalc::setBase1(int base) {
  base1_ = std::clamp(base, 2, 16);
  if (!inErrorState()) setValue(result_);
}

void SystemeCalc::setBase2(int base) {
  base2_ = std::clamp(base, 2, 16);
  if (!inErrorState()) showSecondBase();
}

void SystemeCalc::setDisplay(const std::u16string& text) {
  // An over-long text sets Overflow and clears second_, but leaves display_ unchanged.
  if (text.size() > static_cast<std::size_t>(DisplayLimit)) {
    setStatus(CalcStatus::Overflow);
    second_.clear();
    return;
  }
  display_ = text;
}

void SystemeCalc::showSecondBase() { second_ = IntToBase(BaseToInt(display_, base1_), base2_); }

void SystemeCalc::setValue(const SystemeValue& v) {
  result_ = v;
  setDisplay(IntToBase(v, base1_));
  if (!inErrorState()) showSecondBase();
}

// Stores xAlt op x in x. On overflow, division by zero or an unknown operator, x keeps its old
// value.
void SystemeCalc::applyOperator(const SystemeValue& xAlt, CalcOp op, SystemeValue& x) {
  SystemeValue r = 0;
  bool overflow = false;
  switch (op) {
    case CalcOp::Plus: overflow = __builtin_add_overflow(xAlt, x, &r); break;
    case CalcOp::Minus: overflow = __builtin_sub_overflow(xAlt, x, &r); break;
    case CalcOp::Mal: overflow = __builtin_mul_overflow(xAlt, x, &r); break;
    case CalcOp::Durch:
      if (x == 0) {
        setStatus(CalcStatus::Error);
        return;
      }
      // The one quotient beyond 128 bits: the most negative value div -1.
      overflow = x == -1 && xAlt == kMin;
      if (!overflow) r = xAlt / x;  // truncates toward zero
      break;
    default: return;
  }
  if (overflow) {
    setStatus(CalcStatus::Overflow);
    return;
  }
  x = r;
}

void SystemeCalc::otherKey(int key) {
  if (key >= 0 && key < 0x10000) {
    // Only uppercase A–F count as letter digits, and a digit not below base 1 is ignored, such as
    // 8 in base 8.
    const int digit = (key >= '0' && key <= '9') || (key >= 'A' && key <= 'F') ? CalcDigitValue(static_cast<char16_t>(key)) : -1;
    if (digit >= 0) {
      if (digit >= base1_) return;  // not a digit of base 1
      std::u16string text = (status_ == CalcStatus::First || display_ == u"0") ? std::u16string() : display_;
      status_ = CalcStatus::Valid;
      text.push_back(static_cast<char16_t>(key));
      setDisplay(text);
      if (!inErrorState()) showSecondBase();
      return;
    }
  }
  if (key == KeyBackspace) {
    if (!display_.empty()) display_.pop_back();
    // Removing the last digit, or leaving only a minus sign, shows 0 rather than an empty display.
    if (display_.empty() || display_ == u"-") display_.assign(1, u'0');
    status_ = CalcStatus::Valid;
    showSecondBase();
  } else if (key == '#') {
    setValue(-getValue());  // 17 characters are far from the most negative 128-bit value
  }
}

}  // namespace zw
