#include "topics/analysis/Family.h"

#include <limits>

#include "kernel/CheckedInput.h"
#include "kernel/ExactNumber.h"
#include "kernel/Format.h"
#include "kernel/TableGrid.h"
#include "kernel/TermVariables.h"

namespace zw {

std::vector<std::u16string> FamilyValues(const FamilyRange& range, const QString& list) {
  std::vector<std::u16string> values;
  if (range.given) {
    const TableNumber step = range.step.value() == 0 ? TableNumber(1) : range.step;
    // The k counted on the values typed (0,1 to 0,7 by 0,1 ends at 0,7,
    // not before a sum of rounded steps that lies above it); downwards as
    // the mirror image. A step too small to move k gives kmin again.
    const int sign = step.value() > 0 ? 1 : -1;
    const auto mirrored = [sign](const TableNumber& v) {
      TableNumber m(Rational(sign * v.value()));
      if (v.typed) m.typed = *v.typed * Rational(sign);
      return m;
    };
    const std::optional<TableGrid> grid = MakeTableGrid(mirrored(range.kmin), mirrored(range.kmax), mirrored(step),
                                                        std::numeric_limits<int>::max() / 2);
    for (int i = 0; i < FamilyRangeMembers && (!grid || i < grid->rows); ++i) {
      if (!grid) {
        values.push_back(FormatGeneral(15, range.kmin.x));
        continue;
      }
      // k itself (k = π/4·i is no decimal): its exact decimal, or its 15 digits.
      const TypedReal k = grid->xAt(i) * Rational(sign);
      const std::optional<Rational> exact = k.rational();
      values.push_back(exact ? FormatGeneral(15, *exact) : FormatGeneral(15, k.nearest()));
    }
  }
  for (std::u16string& item : FamilyListItems(list)) values.push_back(std::move(item));
  return values;
}

std::vector<std::u16string> FamilyListItems(const QString& list) {
  std::vector<std::u16string> values;
  const QString items = list.trimmed();
  if (items.isEmpty()) return values;
  QString t = items;
  t.replace(u';', u' ');
  t.replace(u'\\', u' ');
  for (const QString& item : t.split(u' ')) values.push_back(item.toStdU16String());
  return values;
}

int FirstItemThatIsNoNumber(const QString& list) {
  const std::vector<std::u16string> items = FamilyListItems(list);
  for (std::size_t i = 0; i < items.size(); ++i) {
    Extended x = 0;
    if (ReadNumberTextUnbounded(items[i], x) == NumberText::NotANumber) return static_cast<int>(i);
  }
  return -1;
}

std::u16string FamilyTerm(const QString& term, const std::u16string& value) {
  const std::u16string t = term.trimmed().toStdU16String();
  // Each free k grows the text by one with "()": their count, before the
  // member is built.
  const std::size_t free = SubstituteVariable(t, u'k', u"()").size() - t.size();
  if (t.size() + free * (value.size() + 1) > FamilyMemberMaxLength) return {};
  return SubstituteVariable(t, u'k', u"(" + value + u")");
}

int FamilyEntry(int n, int listLength) {
  const int e = (n - 1) % 24 + 1;
  return listLength > 0 && listLength < e ? (e - 1) % listLength + 1 : e;
}

}  // namespace zw
