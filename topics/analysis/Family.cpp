#include "topics/analysis/Family.h"

#include "kernel/CheckedInput.h"
#include "kernel/Format.h"
#include "kernel/TermVariables.h"

namespace zw {

std::vector<std::u16string> FamilyValues(const FamilyRange& range, const QString& list) {
  std::vector<std::u16string> values;
  if (range.given) {
    const Extended step = range.step == 0 ? 1 : range.step;
    // An integer counter: a step too small to move k cannot loop for ever.
    for (int i = 0; i < FamilyRangeMembers; ++i) {
      const Extended k = range.kmin + i * step;
      if (step > 0 ? k > range.kmax : k < range.kmax) break;
      values.push_back(FormatGeneral(15, k));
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
