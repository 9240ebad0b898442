#pragma once
// Checked reading of the numbers users type into edit fields and grid cells.
// Every field accepts a term (read by the formula evaluator with X = 0); the
// value is then checked against a kind letter. The reaction to a bad field
// (input page to the front, message 22, focus) goes through InputReactions,
// which the windows implement; the kernel itself shows nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "kernel/Types.h"

namespace zw {

struct FormulaTree;

// Kind letters that carry a check: 'B' whole, at most 500; 'M' whole, 2..20;
// 'N' whole, >= 0; 'P' >= 0; 'Z' whole; 'i' rounded half away from zero;
// 'n' whole, > 0; 'p' > 0; 'r' |x| <= 90. Others ('e', 'f', 'c' for the
// cells of a matrix, ...) only the common bound: no |x| > 1e15 is ever
// accepted.
//
// Every kind reads a number by one rule: a term whose value is 0 (sin(pi),
// cos(pi/2)·10^50: exactly, as a + b·π, or beyond every number shown at
// the most bits) reads as 0, whatever its float; a value that is not 0 is
// never read as 0 nor as another value, and is refused where it lies below
// what numbers show (1E-20, 1E-5000, (pi + 1E-1000) - pi) or beyond the
// range (1E4933).
//
// Sets ok to 1 when the text is accepted, else 0. An empty (or blank) text
// reads as 0. Never shows anything, never throws.
void ReadValue(const std::u16string& text, Extended& x, char16_t kind, std::int32_t& ok);
// The kind letter's check alone (after the rounding of 'i').
bool KindAccepts(char16_t kind, Extended x);
// ReadValue that also hands back the tree of the accepted term (an empty
// tree for an empty text), so that an exact reading needs no second parse.
void ReadValueTree(const std::u16string& text, Extended& x, char16_t kind, std::int32_t& ok,
                   FormulaTree& tree);

// What the text of a number field holds, before any kind check or rule that
// counts the fields given.
enum class NumberText {
  Empty,       // nothing but blanks: x = 0
  Number,      // a number or a constant term, x its value
  NotANumber,  // everything else: never 0, never "given"
};
// A text is not a number when, after blanks (space, tab, line ends) are
// trimmed from both ends, it holds a control character, the evaluator
// rejects it, it names a variable (x, y, z or k: "2x" is a term, not the
// number 0), or its value lies beyond what the number texts can show
// (0 < |x| < SmallestShownMagnitude, or |x| > 1e15; also a value below the
// extended range that the evaluation gave as 0, 1E-5000). ReadValue refuses
// exactly these texts and, besides, those its kind check fails.
NumberText ReadNumberText(const std::u16string& text, Extended& x);
// The same without the bound of 1e15, for whole numbers read in the 64-bit
// range (EvalToInt64).
NumberText ReadNumberTextUnbounded(const std::u16string& text, Extended& x);
// Whether a number field takes the value: 0, or a magnitude from
// SmallestShownMagnitude to 1e15. Fields that read numbers with a parser of
// their own (fractions, angles in degrees and minutes) refuse the others too.
bool InFieldRange(Extended x);

// The widest plain number ReadValue accepts for a kind letter, as a user types
// it: 15 digits with the sign and the decimal separator the kind allows
// ("-99999999999999,9"), 10^15 for the whole kinds that refuse a sign, "20"
// for 'M'. Fields are sized for it, and the layout check fills them with it.
// Kind 0 (a text the topic reads itself) gives the empty text: only the topic
// knows its longest input.
std::u16string LongestAcceptedNumber(char16_t kind, char16_t separator);

// What a window does when a field is rejected.
class InputReactions {
public:
  virtual ~InputReactions() = default;
  // Brings page pageIndex of the window's page control to the front.
  virtual void showPage(int pageIndex) = 0;
  // Modal error box (error icon, one OK button) with message number `message`.
  virtual void showError(int message) = 0;
  // Puts the focus on the edit field that was read.
  virtual void focusEdit() = 0;
  // Puts the grid into editor mode on cell (col, row) and focuses it.
  virtual void editGridCell(int col, int row) = 0;
};

// The cells of a string grid with one fixed row and one fixed column.
class GridCells {
public:
  virtual ~GridCells() = default;
  virtual int columnCount() const = 0;
  virtual int rowCount() const = 0;
  virtual std::u16string cell(int col, int row) const = 0;
};

// ReadValue on an edit field's text; on rejection: page pageIndex to the
// front, message 22, focus on the edit, ok := 0. On acceptance ok is left as
// it was, so a caller sets ok = 1 once and reads all its fields.
void ReadEditValue(const std::u16string& text, Extended& x, char16_t kind, InputReactions& ui,
                   int pageIndex, std::int32_t& ok);

// Checks every non-fixed cell with the kind ('f', or 'c' for a matrix),
// column by column; every rejected cell gets the reaction (page, message 22,
// editor on the cell). ok := 1 when all cells pass, else 0.
void ReadGridValues(const GridCells& grid, InputReactions& ui, int pageIndex, std::int32_t& ok,
                    char16_t kind = u'f');

// Reads a whole number in the full 64-bit range (the term evaluated with
// X = 0, rounded half to even). A text that is not a number
// (ReadNumberTextUnbounded), or a value outside the 64-bit range, gives
// n = 0, ok = 0; an empty text gives 0, ok = 1.
void EvalToInt64(const std::u16string& text, std::int64_t& n, std::int32_t& ok);

// The blanks a number field trims around its text: space, tab and line ends.
// Every other control character is part of the text, which it makes no number.
bool IsInputBlank(char16_t c);
// Text with leading and trailing blanks (IsInputBlank) removed.
std::u16string TrimInput(const std::u16string& text);

// A test double that records the reactions in order, as short texts:
// "page 0", "error 22", "focus", "edit 2 1".
class RecordingInputReactions : public InputReactions {
public:
  std::vector<std::string> events;
  void showPage(int pageIndex) override { events.push_back("page " + std::to_string(pageIndex)); }
  void showError(int message) override { events.push_back("error " + std::to_string(message)); }
  void focusEdit() override { events.push_back("focus"); }
  void editGridCell(int col, int row) override {
    events.push_back("edit " + std::to_string(col) + " " + std::to_string(row));
  }
};

}  // namespace zw
