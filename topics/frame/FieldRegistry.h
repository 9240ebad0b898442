#pragma once
// The inputs of a topic window as data: every edit field with its worksheet
// key, kind letter and default text, the cells of its grids, and further
// integer or text keys (spinners, check boxes, choices). Loading, saving and
// New work on the registry alone, so no topic writes them again, and the
// reading strategies (topics/frame/InputCheck.h) check the same list.
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "kernel/Types.h"

class QCryptographicHash;
class QLineEdit;
class QWidget;

namespace zw {

class IniFile;
class StringGrid;

// A rule of an input beyond its kind letter: the message number that refuses
// the text (with its value as the kind letter read it; 0 for kind 0), or 0
// for a text the rule accepts. A rule that is the computation's own reading
// of the text (ReadingRule) refuses by throwing that reading's CalcFailure
// instead: its message and what it names make the box.
using InputRule = std::function<int(const QString& text, Extended value)>;

// The rule of a field that the computation reads by `read` (a term, a list,
// a count): the same reading, so that the frame refuses in reading order
// what the computation would refuse of this text alone.
template <class Read>
InputRule ReadingRule(Read read) {
  return [read = std::move(read)](const QString& text, Extended) {
    read(text);
    return 0;
  };
}

struct InputField {
  QString key;                // worksheet key
  QLineEdit* edit = nullptr;  // the field; its raw text is what is stored
  char16_t kind = 0;          // ReadValue kind letter; 0: a text the topic reads itself
  // A field of kind 0 that holds a term the topic evaluates (in x, k, t, a
  // reference a[i-1]): letters are part of it, and it is not refused as no
  // number. Every other field holds numbers, read by the frame (a kind
  // letter) or by the topic, and refuses a text that is no number.
  bool term = false;
  QString defaultText;        // what a missing key loads as
  // The longest text the field's check accepts, when the kind letter does
  // not tell it (kind 0, or a topic's own narrower check): the layout check
  // fills the field with it and the field must show it whole.
  QString longest;
  // The reading the computation makes of the text beyond the kind letter (an
  // exact fraction, a term in x, a count within its range): the number of
  // the message that refuses the text, or 0. The frame reads it with the
  // kind, so the box names the first refused input in reading order, not
  // one the computation would refuse after a later field was refused.
  InputRule rule;
};

// The longest text a field accepts: its own, else the widest plain number
// of its kind letter (empty for a kind-0 field that names none).
QString LongestAcceptedText(const InputField& field);

// Every non-fixed cell of a grid, each under the key `cellKey` gives it (a
// cell whose key is empty is not stored).
struct GridBinding {
  StringGrid* grid = nullptr;
  std::function<QString(int col, int row)> cellKey;
  QString defaultText;
  // The longest text a cell holds, when it is not a number (a grid whose
  // cells the window sets itself): the layout check fills the cells with it.
  QString longest;
  // The kind letter its cells are checked with (kernel/CheckedInput.h).
  char16_t kind = u'f';
  // Each cell's rule beyond the kind (InputField::rule).
  InputRule cellRule;
};

// A value that is not an edit field's text: a text, or an integer within a
// range.
struct ExtraKey {
  QString key;
  std::function<QString()> get;
  std::function<void(const QString&)> setText;  // text keys
  std::function<void(int)> setInteger;           // integer keys
  QString defaultText;
  int defaultInteger = 0, minInteger = 0, maxInteger = 0;
  // False for a key of how the picture looks (its colours, widths and
  // range): stored with the inputs, but no result depends on it.
  bool input = true;
};

// A stored integer: the trimmed text is an optional sign and decimal digits
// whose value lies in minValue .. maxValue; anything else (missing, empty,
// "2.5", "3x", out of range) gives defaultValue.
int StoredInteger(const QString& text, int defaultValue, int minValue, int maxValue);

// Adds a text to a digest of inputs (FieldRegistry::addInputsTo), so that
// no two lists of texts add the same.
void AddTextTo(QCryptographicHash& digest, const QString& text);

// How a section is written.
enum class SavePolicy {
  RawTexts,         // every field's raw text under its key
  NonEmptyTrimmed,  // the section is erased first; only non-empty texts, trimmed
};

class FieldRegistry {
public:
  // Fields are read, loaded and saved in the order they are added (with the
  // grids, the order in which they are read); the first one is the window's
  // first input.
  InputField& addField(const QString& key, QLineEdit* edit, char16_t kind, const QString& defaultText = {});
  GridBinding& addGrid(StringGrid* grid, std::function<QString(int col, int row)> cellKey,
                       const QString& defaultText = {});
  ExtraKey& addText(const QString& key, std::function<QString()> get, std::function<void(const QString&)> set,
                    const QString& defaultText = {});
  // An integer key (a choice, a count): `set` only ever receives a value in
  // minValue .. maxValue; a stored value that is not a whole number in that
  // range, or none, loads as defaultValue (which lies in the range).
  ExtraKey& addInteger(const QString& key, std::function<int()> get, std::function<void(int)> set, int defaultValue,
                       int minValue, int maxValue);

  const std::vector<InputField>& fields() const { return fields_; }
  const std::vector<GridBinding>& grids() const { return grids_; }
  // The fields and grids in the order they were added (their reading
  // order): an index into fields() or, for a grid, into grids().
  struct InputAt {
    bool grid = false;
    std::size_t index = 0;
  };
  const std::vector<InputAt>& inputOrder() const { return order_; }
  const std::vector<ExtraKey>& extras() const { return extras_; }
  const InputField* field(const QString& key) const;
  int indexOf(const QString& key) const;
  // The key of the field with that edit, as an InputRejected names it (empty
  // for a widget that is no registered field: the window's first input).
  std::string keyOf(const QWidget* edit) const;

  // Puts the section's values (or the defaults) into the controls. Returns
  // how many edit fields were given a text longer than they hold, and so
  // cut it (grids count their own cuts).
  int load(const IniFile& ini, const QString& section) const;
  // Writes the controls' values into the section.
  void save(IniFile& ini, const QString& section, SavePolicy policy) const;
  // Adds the texts of every input (the fields, the grids' stored cells, the
  // integer and text keys but those of the picture's look) to `digest`:
  // two readings that add the same are of the same inputs.
  void addInputsTo(QCryptographicHash& digest) const;

  // The values of the last reading that passed, by field index (0 before).
  const std::vector<Extended>& values() const { return values_; }
  Extended value(int index) const;
  // The value of the field with that key (0 for an unknown key): topics read
  // their fields by key, so adding a field never shifts another one.
  Extended value(const QString& key) const;
  void setValues(std::vector<Extended> values) { values_ = std::move(values); }

private:
  std::vector<InputField> fields_;
  std::vector<GridBinding> grids_;
  std::vector<InputAt> order_;
  std::vector<ExtraKey> extras_;
  std::vector<Extended> values_;
};

}  // namespace zw
