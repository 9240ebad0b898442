#pragma once
// The number-system calculator without its window: whole numbers shown in
// two bases at once. The display takes 17 characters, so every value it can
// show (up to 16^17 - 1 = 2^68 - 1 in base 16) is held exactly in 128 bits;
// a result that does not fit the display, or an intermediate value beyond
// 128 bits, is an overflow, never a value taken modulo a power of two.
#include <cstdint>
#include <string>

#include "topics/algebra/CalcEngine.h"

namespace zw {

using SystemeValue = __int128;

// The digit text for bases up to 36; a character outside it counts as -1.
int CalcDigitValue(char16_t c);
// Text in `base` (2..36) to its value; a leading "-" negates. Exact for any
// text the display holds (17 characters); a longer text is taken modulo 2^128.
SystemeValue BaseToInt(const std::u16string& text, int base);
// The value in `base`; "-" in front of a negative value.
std::u16string IntToBase(SystemeValue v, int base);

class SystemeCalc : public CalcEngine<SystemeValue> {
public:
  static constexpr int DisplayLimit = 17;

  SystemeCalc() = default;

  const std::u16string& display() const { return display_; }
  const std::u16string& secondLine() const { return second_; }
  int base1() const { return base1_; }
  int base2() const { return base2_; }
  // The display shows the last result in the new base.
  void setBase1(int base);
  // The second line shows the display's value in the new base.
  void setBase2(int base);

protected:
  SystemeValue getValue() const override { return BaseToInt(display_, base1_); }
  void setValue(const SystemeValue& v) override;
  void applyOperator(const SystemeValue& xAlt, CalcOp op, SystemeValue& x) override;
  void otherKey(int key) override;
  // Line 2 has no value to show in either state.
  void showStatusText(bool error) override {
    display_ = error ? errorText : overflowText;
    second_.clear();
  }

private:
  void setDisplay(const std::u16string& text);
  void showSecondBase();

  std::u16string display_ = u"0";
  std::u16string second_ = u"0";
  int base1_ = 16;
  int base2_ = 10;
};

}  // namespace zw
