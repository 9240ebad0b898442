#pragma once
// The complex-number calculator without its window: real and imaginary part
// in two entry fields, the operations with powers, function keys that act at
// once, and the polar form as a second line. It sets the program's angle
// mode to radians when it opens and before every binary operation.
//
// Every value stands for the shortest decimal that reads as it: what was
// typed or shown, or a result with the digits an extended real holds. The
// four operations, x², 1/x and whole powers work on those decimals exactly
// ((1 + i)^100 = −2^50 + 0·i), and their parts are rounded once for the
// display. The other functions and powers work in floating point (ln and
// arctan near |z| = 1 in their accurate forms); a part of such a result
// that lies below the shown digits of the other part is rounding noise and
// shows as 0 (e^(iπ) = −1 + 0·i).
#include <optional>
#include <string>

#include "kernel/Types.h"
#include "topics/algebra/TwoFieldCalc.h"

namespace zw {

class ComplexCalc : public TwoFieldCalc<TComplex> {
public:
  ComplexCalc();

  const std::u16string& realPart() const { return first_; }
  const std::u16string& imagPart() const { return second_; }
  const std::u16string& rhoText() const { return rho_; }
  const std::u16string& phiText() const { return phi_; }

  // The polar line from the entry fields, in the program's angle mode.
  void showSecondLine() override;
  // A click on the angle: degrees and radians swap (gon stays).
  void toggleAngleMode();

protected:
  TComplex getValue() const override;
  void setValue(const TComplex& v) override;
  void applyOperator(const TComplex& xAlt, CalcOp op, TComplex& x) override;
  void otherKey(int key) override;
  void showStatusText(bool error) override { second_ = error ? errorText : overflowText; }
  int mapKey(int key) const override;
  bool hasPower() const override { return true; }
  bool guardsKeys() const override { return true; }

public:
  // The display texts of a value just computed, used when that value is
  // shown next: a result's parts rounded once from its exact value, or with
  // its noise suppressed.
  struct Computed {
    TComplex value;
    std::u16string re, im;
  };

private:
  void showComputed(const Computed& c);

  std::u16string rho_, phi_;
  std::optional<Computed> computed_;
};

}  // namespace zw
