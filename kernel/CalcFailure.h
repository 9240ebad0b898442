#pragma once
// The one failure type of computations: thrown at the point of failure with the
// number of the message (page IMeldung) that the window shows for it.
#include <exception>
#include <string>

namespace zw {

namespace msg {
inline constexpr int TooFewData = 3;        // "Zu wenig Eingaben"
inline constexpr int TooManyData = 4;       // "Zu viele Eingaben"
inline constexpr int NoSolution = 5;        // "Keine Lösung"
inline constexpr int NoUniqueSolution = 6;  // "Keine eindeutige Lösung"
inline constexpr int IndeterminatePlane = 18;  // "Ebene E unbestimmt"
inline constexpr int IntegralUndefined = 20;   // "Integral nicht definiert"
inline constexpr int ImproperData = 21;     // "Unzulässige Daten"
inline constexpr int InvalidInput = 22;     // "Unzulässige Eingabe"
inline constexpr int ImproperArgument = 23; // "Unzulässiges Argument"
inline constexpr int DivisionByZero = 24;   // "Division durch Null"
inline constexpr int SyntaxError = 43;      // "Syntaxfehler"
inline constexpr int Overflow = 44;         // "overflow"
inline constexpr int Undecidable = 58;     // "Innerhalb der Genauigkeit der Werte nicht entscheidbar": no precision decides a verdict
inline constexpr int OutOfRange = 61;       // "Außerhalb des Zahlenbereichs", with what left it
inline constexpr int NoCertainDigit = 62;   // "Keine Ziffer mehr sicher", with the value whose digits ran out
}  // namespace msg

class CalcFailure : public std::exception {
public:
  // `subject`: what the message is about, shown after it ("a[9921]" of a
  // sequence whose term leaves the range); empty for most failures.
  explicit CalcFailure(int message = msg::DivisionByZero, std::string detail = {}, std::u16string subject = {})
      : message_(message), detail_(std::move(detail)), subject_(std::move(subject)) {
    what_ = "calculation failed (message " + std::to_string(message_) + ")";
    if (!detail_.empty()) what_ += ": " + detail_;
  }
  int message() const noexcept { return message_; }
  const std::string& detail() const noexcept { return detail_; }
  const std::u16string& subject() const noexcept { return subject_; }
  const char* what() const noexcept override { return what_.c_str(); }

private:
  int message_;
  std::string detail_;
  std::u16string subject_;
  std::string what_;
};

// Whether a failure is a value short of digits or a verdict the bounds
// leave open: a caller that turns failures into its own message passes
// these on.
inline bool ShortOfDigitsOrOpen(const CalcFailure& f) {
  return f.message() == msg::NoCertainDigit || f.message() == msg::Undecidable;
}

}  // namespace zw
