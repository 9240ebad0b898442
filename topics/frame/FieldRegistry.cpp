/*
 * Binds a topic's inputs to keys of an ini section: line edits, cells of string grids whose
 * cell-key function gives them a key, and extra keys read and written through text or integer
 * accessors. Each add call appends to its own list; fields and grids also record their place in
 * order_. load fills every bound input from the section, falling back to each entry's default
 * text, and save writes them back under a SavePolicy. addInputsTo feeds the current input texts
 * into a hash in a fixed order, so equal inputs give equal digests.
 */
#include "topics/frame/FieldRegistry.h"

#include <QCryptographicHash>
#include <QLineEdit>

#include "kernel/CheckedInput.h"
#include "kernel/KernelState.h"
#include "platform/ini/IniFile.h"
#include "shell/kit/Grids.h"

namespace zw {

// The field's own longest text wins; otherwise the longest number of its kind, written with the
// language's decimal separator, or a comma when none is set.
QString LongestAcceptedText(const InputField& field) {
  if (!field.longest.isEmpty()) return field.longest;
  const std::u16string& separator = kernelState().LanguageDecimalSeparator;
  return QString::fromStdU16String(LongestAcceptedNumber(field.kind, separator.empty() ? u',' : separator[0]));
}

InputField& FieldRegistry::addField(const QString& key, QLineEdit* edit, char16_t kind,
                                    const QString& defaultText) {
  fields_.push_back({key, edit, kind, false, defaultText, {}, {}});
  order_.push_back({false, fields_.size() - 1});
  return fields_.back();
}

GridBinding& FieldRegistry::addGrid(StringGrid* grid, std::function<QString(int, int)> cellKey,
                                    const QString& defaultText) {
  grids_.push_back({grid, std::move(cellKey), defaultText, {}, u'f', {}});
  order_.push_back({true, grids_.size() - 1});
  return grids_.back();
}

ExtraKey& FieldRegistry::addText(const QString& key, std::function<QString()> get,
                                 std::function<void(const QString&)> set, const QString& defaultText) {
  extras_.push_back({key, std::move(get), std::move(set), {}, defaultText, 0, 0, 0, true});
  return extras_.back();
}

// Worked cases: " -12 " gives -12 when the range admits it; "+" alone, "1 2" and "1.5" give the
// default.
int StoredInteger(const QString& text, int defaultValue, int minValue, int maxValue) {
  const QString t = text.trimmed();
  // QString::toInt would also take blanks inside and a "+" after trimming;
  // only plain digits after an optional sign count.
  qsizetype i = t.startsWith(u'-') || t.startsWith(u'+') ? 1 : 0;
  // A lone sign, or an empty text, has no digits.
  if (i >= t.size()) return defaultValue;
  for (qsizetype k = i; k < t.size(); ++k)
    if (t[k] < u'0' || t[k] > u'9') return defaultValue;
  bool ok = false;
  const int v = t.toInt(&ok);
  // A value outside minValue..maxValue, or one too large for int (toInt fails), also yields the
  // default.
  return ok && v >= minValue && v <= maxValue ? v : defaultValue;
}

ExtraKey& FieldRegistry::addInteger(const QString& key, std::function<int()> get, std::function<void(int)> set,
                                    int defaultValue, int minValue, int maxValue) {
  // The default is what any bad stored text turns into, so it must itself lie in the range.
  Q_ASSERT(minValue <= defaultValue && defaultValue <= maxValue);
  // The getter is wrapped to produce text, so save and hashing treat integers like texts; the
  // setter goes into the integer slot, which load prefers.
  extras_.push_back({key, [get = std::move(get)] { return QString::number(get()); }, {}, std::move(set),
                     QString::number(defaultValue), defaultValue, minValue, maxValue, true});
  return extras_.back();
}

// Lookup ignores letter case; an unknown key gives null.
const InputField* FieldRegistry::field(const QString& key) const {
  const int i = indexOf(key);
  return i < 0 ? nullptr : &fields_[static_cast<std::size_t>(i)];
}

// A null widget or one that is not registered gives an empty key.
std::string FieldRegistry::keyOf(const QWidget* edit) const {
  for (const InputField& f : fields_)
    if (edit && f.edit == edit) return f.key.toStdString();
  return {};
}

int FieldRegistry::indexOf(const QString& key) const {
  for (std::size_t i = 0; i < fields_.size(); ++i)
    if (fields_[i].key.compare(key, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
  return -1;
}

// Any index outside the stored values, including -1 for an unknown key, gives 0.
Extended FieldRegistry::value(int index) const {
  return index >= 0 && index < static_cast<int>(values_.size()) ? values_[static_cast<std::size_t>(index)] : 0;
}

Extended FieldRegistry::value(const QString& key) const { return value(indexOf(key)); }

namespace {
template <typename F>
void forEachCell(const GridBinding& g, F f) {
  // Row 0 and column 0 are skipped, as the loops below start at 1.
  if (!g.grid || !g.cellKey) return;
  // A cell without a key (a label column) is neither loaded nor saved.
  for (int row = 1; row < g.grid->RowCount(); ++row)
    for (int col = 1; col < g.grid->ColCount(); ++col)
      if (const QString key = g.cellKey(col, row); !key.isEmpty()) f(col, row, key);
}
}  // namespace

// Returns how many loaded texts exceed their edit's maxLength, since QLineEdit truncates such
// texts on setText.
int FieldRegistry::load(const IniFile& ini, const QString& section) const {
  int cut = 0;
  for (const InputField& f : fields_) {
    if (!f.edit) continue;
    const QString text = ini.readString(section, f.key, f.defaultText);
    if (text.size() > f.edit->maxLength()) ++cut;
    f.edit->setText(text);
  }
  // Every stored cell is emptied before any is filled, so that what the
  // grids held takes no room in their text budget from what is loaded.
  for (const GridBinding& g : grids_)
    forEachCell(g, [&](int col, int row, const QString&) { g.grid->setCells(col, row, QString()); });
  for (const GridBinding& g : grids_)
    forEachCell(g, [&](int col, int row, const QString& key) {
      g.grid->setCells(col, row, ini.readString(section, key, g.defaultText));
    });
  // A stored integer goes through StoredInteger, so text that is missing, malformed or out of
  // range sets defaultInteger.
  for (const ExtraKey& e : extras_) {
    if (e.setInteger)
      e.setInteger(StoredInteger(ini.readString(section, e.key, e.defaultText), e.defaultInteger, e.minInteger,
                                 e.maxInteger));
    else if (e.setText)
      e.setText(ini.readString(section, e.key, e.defaultText));
  }
  return cut;
}

void FieldRegistry::save(IniFile& ini, const QString& section, SavePolicy policy) const {
  // Erasing first lets keys whose inputs are now blank disappear; without it they would keep their
  // old values.
  if (policy == SavePolicy::NonEmptyTrimmed) ini.eraseSection(section);
  auto put = [&](const QString& key, const QString& text) {
    // RawTexts writes every text as it is, blanks included; any other policy writes only non-blank
    // texts, trimmed.
    if (policy == SavePolicy::RawTexts)
      ini.writeString(section, key, text);
    else if (!text.trimmed().isEmpty())
      ini.writeString(section, key, text.trimmed());
  };
  for (const InputField& f : fields_)
    if (f.edit) put(f.key, f.edit->text());
  for (const GridBinding& g : grids_)
    forEachCell(g, [&](int col, int row, const QString& key) { put(key, g.grid->Cells(col, row)); });
  for (const ExtraKey& e : extras_)
    if (e.get) put(e.key, e.get());
}

// With the length prefix, "ab","c" and "a","bc" hash differently; the length goes in as 8 bytes in
// host byte order, followed by the UTF-16 units.
void AddTextTo(QCryptographicHash& digest, const QString& text) {
  // Its length first, so that no two lists of texts add the same bytes.
  const qint64 units = text.size();
  digest.addData(QByteArrayView(reinterpret_cast<const char*>(&units), sizeof units));
  digest.addData(QByteArrayView(reinterpret_cast<const char*>(text.utf16()), text.size() * qsizetype(sizeof(char16_t))));
}

void FieldRegistry::addInputsTo(QCryptographicHash& digest) const {
  for (const InputField& f : fields_)
    if (f.edit) AddTextTo(digest, f.edit->text());
  // What an open cell editor holds counts.
  for (const GridBinding& g : grids_)
    forEachCell(g, [&](int col, int row, const QString&) { AddTextTo(digest, g.grid->shownCell(col, row)); });
  // Only extras marked as input count, and only those that have a getter.
  for (const ExtraKey& e : extras_)
    if (e.input && e.get) AddTextTo(digest, e.get());
}

}  // namespace zw
