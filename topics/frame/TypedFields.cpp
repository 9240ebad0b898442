/*
 * Reads the texts of registered fields, grid cells and line edits as typed numbers, each text
 * trimmed first and parsed with ReadValueExact or ReadTableNumber. Field reads look the key up in
 * the FieldRegistry and use that field's kind letter. A missing field, a field without an edit, or
 * kind 0 yields a default number. A refused text gives a default number, an empty optional, or an
 * InputRejected naming the key.
 */
#include "topics/frame/TypedFields.h"

#include <QLineEdit>

#include "shell/kit/Grids.h"
#include "topics/frame/FieldRegistry.h"
#include "topics/frame/InputRejected.h"

namespace zw {

namespace {

TypedNumber Read(const QString& text, char16_t kind) {
  TypedNumber n;
  std::int32_t ok = 0;
  ReadValueExact(text.trimmed().toStdU16String(), n, kind, ok);
  // A text ReadValueExact refuses gives the default TypedNumber, whatever n holds after the call.
  if (!ok) n = {};
  return n;
}

}  // namespace

TypedNumber TypedFieldValue(const FieldRegistry& fields, const QString& key) {
  const InputField* f = fields.field(key);
  if (!f || !f->edit || f->kind == 0) return {};
  return Read(f->edit->text(), f->kind);
}

std::vector<TypedNumber> TypedFieldValues(const FieldRegistry& fields, std::initializer_list<const char*> keys) {
  std::vector<TypedNumber> t;
  // Keys are taken as Latin-1. The results keep the order of the keys, and an unknown key gives a
  // default entry.
  for (const char* key : keys) t.push_back(TypedFieldValue(fields, QString::fromLatin1(key)));
  return t;
}

TypedNumber TypedCellValue(const StringGrid& grid, int col, int row) { return Read(grid.Cells(col, row), u'f'); }

std::optional<TypedNumber> TypedTextNumber(const QString& text) {
  TypedNumber n;
  std::int32_t ok = 0;
  ReadValueExact(text.trimmed().toStdU16String(), n, u'e', ok);
  if (!ok) return std::nullopt;
  return n;
}

std::optional<TableNumber> TypedTextValue(const QString& text) {
  return ReadTableNumber(text.trimmed().toStdU16String());
}

TableNumber TypedEditValue(const QLineEdit& edit, const char* key) {
  const std::optional<TableNumber> n = TypedTextValue(edit.text());
  // The key tells the caller which field was refused.
  if (!n) throw InputRejected(key);
  return *n;
}

TableNumber TypedFieldBound(const FieldRegistry& fields, const QString& key) {
  const InputField* f = fields.field(key);
  if (!f || !f->edit || f->kind == 0) return {};
  // An unreadable text gives a default TableNumber, the same as an unknown key.
  return ReadTableNumber(f->edit->text().trimmed().toStdU16String(), f->kind).value_or(TableNumber{});
}

}  // namespace zw
