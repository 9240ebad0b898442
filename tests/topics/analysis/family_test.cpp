// The members of a family of curves: k values, member terms and graph entries.
#include <gtest/gtest.h>

#include "topics/analysis/Family.h"

namespace zw {
namespace {

// A value typed exactly (ReadValueExact gives such one).
TableNumber Exact(BigInteger p, BigInteger q) { return TableNumber(Rational(p, q)); }

// Reads the list as UTF-8 and turns each UTF-16 value into std::string, so that rows can compare
// against plain literals.
std::vector<std::string> Values(FamilyRange r, const char* list) {
  std::vector<std::string> out;
  for (const std::u16string& v : FamilyValues(r, QString::fromUtf8(list))) out.push_back(QString::fromStdU16String(v).toStdString());
  return out;
}

TEST(FamilyTest, Values) {
  using V = std::vector<std::string>;
  // The range is given in the field order of FamilyRange's aggregate: a flag, the first and last
  // k, and the step. The row with false shows that the list alone is used when the flag is off.
  struct Row {
    const char* what;
    FamilyRange range;
    const char* list;
    V values;
  } rows[] = {
      {"range -2 … 2", {true, -2, 2, 1}, "", {"-2", "-1", "0", "1", "2"}},
      {"step 0 counts as 1", {true, 0, 2, 0}, "", {"0", "1", "2"}},
      {"fractional step", {true, 0, 1, 0.5L}, "", {"0", "0,5", "1"}},
      {"the last of decimal steps is kmax itself", {true, 0.1L, 0.7L, 0.1L}, "",
       {"0,1", "0,2", "0,3", "0,4", "0,5", "0,6", "0,7"}},
      {"and so downwards", {true, 1.3L, 0.7L, -0.1L}, "", {"1,3", "1,2", "1,1", "1", "0,9", "0,8", "0,7"}},
      // As typed: from 1,00000000000000000001 (its extended real is 1, which
      // would end at 2) by a third.
      {"typed values, exactly",
       {true, Exact(BigInteger("100000000000000000001"), BigInteger("100000000000000000000")), 2, Exact(1, 3)},
       "",
       {"1", "1,33333333333333", "1,66666666666667"}},
      {"at most 29 members", {true, 1, 100, 1}, "", {}},
      {"a negative step counts down to the last value", {true, 3, 1, -1}, "", {"3", "2", "1"}},
      {"a negative step away from the last value draws nothing", {true, 1, 3, -1}, "", {}},
      {"no range without both ends", {false, 1, 3, 1}, "5", {"5"}},
      {"list with ';' and blanks, a doubled separator an empty item", {}, " 1; 2 3 ", {"1", "", "2", "3"}},
      {"range then list", {true, 0, 1, 1}, "2,5", {"0", "1", "2,5"}},
      {"a step too small to move k ends after 29", {true, 1, 2, 1e-30L}, "", {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const V got = Values(r.range, r.list);
    // These two rows are checked by size alone, and their empty value lists are never compared.
    // From 1 to 100 by 1 the values stop after 29 members, the last being "29". A step of 1e-30
    // also stops after 29 members.
    if (std::string(r.what) == "at most 29 members") {
      ASSERT_EQ(got.size(), 29u);
      EXPECT_EQ(got.back(), "29");
    } else if (std::string(r.what).starts_with("a step too small")) {
      EXPECT_EQ(got.size(), 29u);
    } else {
      EXPECT_EQ(got, r.values);
    }
  }
}

TEST(FamilyTest, MemberTerms) {
  struct Row {
    const char* term;
    const char16_t* value;
    const char16_t* expected;
  } rows[] = {
      {"k*x^2", u"-2", u"(-2)*x^2"},
      {"fak(k)+x", u"3", u"fak((3))+x"},
      {"K*x", u"2", u"(2)*x"},
      {"sin(k*x)/k", u"", u"sin(()*x)/()"},
  };
  // Each k or K becomes its value in parentheses, and the k inside "fak" is left alone. An empty
  // value still leaves "()".
  for (const Row& r : rows) EXPECT_EQ(FamilyTerm(QString::fromUtf8(r.term), r.value), r.expected) << r.term;
  // A member longer than the bound is empty; one at the bound is built.
  const QString term = QStringLiteral("k+").repeated(1000) + QStringLiteral("fak(1)");
  // Each of the 1000 k's grows by the value's length plus one, since "(" and ")" replace one
  // character. So the member is term.size() + 1000·(fits + 1) long. Taking fits as the floor of
  // (max − size)/1000, minus one, makes that the longest member that still fits. One more digit
  // goes past the bound.
  const std::size_t fits = (FamilyMemberMaxLength - std::size_t(term.size())) / 1000 - 1;
  EXPECT_EQ(FamilyTerm(term, std::u16string(fits, u'1')).size(), term.size() + 1000 * (fits + 1));
  EXPECT_TRUE(FamilyTerm(term, std::u16string(fits + 1, u'1')).empty());
}

TEST(FamilyTest, EntriesCycleThroughTwentyFourAndFoldIntoShorterLists) {
  struct Row {
    int n, length, entry;
  } rows[] = {{1, 12, 1}, {12, 12, 12}, {13, 12, 1}, {24, 12, 12}, {25, 12, 1}, {13, 24, 13}, {25, 24, 1}, {5, 3, 2}};
  // The rows fit ((n − 1) mod 24) mod length + 1. For example, 5 of 3 gives 4 mod 3 = 1, so entry
  // 2.
  for (const Row& r : rows) EXPECT_EQ(FamilyEntry(r.n, r.length), r.entry) << r.n << " of " << r.length;
}

}  // namespace
}  // namespace zw
