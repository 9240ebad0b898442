#include "topics/linalg-stat/Stat.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "charts/VIrada.h"
#include "kernel/CalcFailure.h"
#include "kernel/CheckedInput.h"
#include "kernel/Format.h"
#include "kernel/FormulaContext.h"
#include "kernel/FormulaTree.h"
#include "kernel/MatrixBounds.h"
#include "kernel/WideInterval.h"
#include "kernel/WideTerm.h"
#include "numerics/SampleStats.h"
#include "shell/kit/Symbols.h"
#include "shell/texts/Texts.h"
#include "topics/frame/ChartHelpers.h"
#include "topics/frame/InputRejected.h"
#include "topics/linalg-stat/ExactData.h"

namespace zw {

namespace {

constexpr TextItem kStatDe[] = {
    {1, u"Bestimmt werden Mittelwert, Median, Standardabweichung und Varianz einer Liste von Messwerten sowie das "
        u"zugehörige Säulendiagramm."},
    {2, u"Zulässige Trennzeichen sind   ;   \\  und Leerzeichen."},
    {3, u"Klassenbreite"},
    {4, u"Farbe"},
    {20, u"Daten:"},
    {21, u"Anzahl der Daten"},
    {22, u"Maximum"},
    {23, u"Minimum"},
    {24, u"Mittelwert"},
    {25, u"Zentralwert"},
    {26, u"Varianz"},
    {27, u"Standardabweichung"},
};
constexpr TextItem kStatEn[] = {
    {1, u"Mean, median, standard deviation and variance of a sample and the corresponding histogram is calculated."},
    {2, u"Allowed delimiters are   ;   \\  and spaces."},
    {3, u"Class length"},
    {4, u"Color"},
    {20, u"Dates:"},
    {21, u"Number of dates"},
    {22, u"Maximum"},
    {23, u"Minimum"},
    {24, u"Mean"},
    {25, u"Median"},
    {26, u"Variance"},
    {27, u"Standard deviation"},
};
constexpr TextItem kStatFr[] = {
    {1, u"Calcule la moyenne, la médiane, l'écart type et la variance d'une liste de mesures ainsi que "
        u"l'histogramme correspondant."},
    {2, u"Séparateurs admis :   ;   \\  et espaces."},
    {3, u"Largeur de classe"},
    {4, u"Couleur"},
    {20, u"Données :"},
    {21, u"Nombre de données"},
    {22, u"Maximum"},
    {23, u"Minimum"},
    {24, u"Moyenne"},
    {25, u"Médiane"},
    {26, u"Variance"},
    {27, u"Écart type"},
};

bool IsDelimiter(char16_t c) { return c == u' ' || c == u';' || c == u'\\'; }

std::u16string Trimmed(const std::u16string& s) {
  std::size_t a = 0, b = s.size();
  while (a < b && s[a] <= u' ') ++a;
  while (b > a && s[b - 1] <= u' ') --b;
  return s.substr(a, b - a);
}

QString Q(const std::u16string& s) { return QString::fromStdU16String(s); }

// The quartile j (1, 2, 3) of the sorted whole numbers x by the (n + 1)p
// rule, in quarters of their unit.
template <class Int>
Int QuarterQuantile(const std::vector<Int>& x, int j) {
  const std::size_t n = x.size();
  const stats::QuantilePlace place = stats::QuantilePlaceOf(n, double(n + 1) * j / 4);
  Int q = 4 * x[place.k - 1];
  if (const int quarters = int(place.f * 4); quarters != 0) q += quarters * Int(x[place.k] - x[place.k - 1]);
  return q;
}

// [lo, hi] (none where `bounded` is false) narrowed to a term's wide
// enclosure w: both hold the true value, so does their intersection; were
// they apart, the narrower bound would be wrong, and the wide one (every
// end rounded outward by MPFR) stands alone. False where w does not lie
// within the range of bounded numbers (the bound is then unchanged).
bool NarrowedByWide(bool& bounded, Rational& lo, Rational& hi, WideInterval& w) {
  if (!IntoBoundedRange(w)) return false;
  Rational wLo = ExactOfWide(w.lo), wHi = ExactOfWide(w.hi);
  if (bounded && !(lo > wHi || hi < wLo)) {
    if (lo > wLo) wLo = lo;
    if (hi < wHi) wHi = hi;
  }
  bounded = true;
  lo = std::move(wLo);
  hi = std::move(wHi);
  return true;
}

// The form's interval narrowed to the term's enclosure in `bits` bits,
// while the budget of nodes lasts.
void TightenByWideBound(TermForm& form, const FormulaTree& tree, std::size_t& nodesLeft, long bits = StatWideBits) {
  if (tree.root < 0 || tree.nodes.size() > nodesLeft) return;
  nodesLeft -= tree.nodes.size();
  WideTermInput in;
  in.precision = bits;
  in.context = FormulaContext::current();
  BoundFailure failure = BoundFailure::None;
  if (std::optional<WideInterval> wide = EncloseTermWide(tree, in, failure))
    NarrowedByWide(form.bounded, form.lo, form.hi, *wide);
}

// The Log10 of the class-row prefix, with 0 for a value that has none.
double Log10OrZero(double x) { return x > 0 ? std::log10(x) : 0.0; }

}  // namespace

std::u16string StatBoundFormat::text(const Rational& x) const { return FormatReal(digits, x); }

StatBoundFormat StatBoundsFormat(const StatResult& r) {
  // Seven digits as a rule; more where a value would stand outside the
  // interval its class is printed with (−1000000,1 in the class printed
  // "-1000000 ≤ x < -999999,5"), or where the two bounds of a class would
  // read alike (1000000000,1 and 1000000000,2 need eleven). 18 digits are
  // the most a text shows. A bound known within a radius (a minimum typed
  // as π) is written only with digits that every value within it shares.
  const auto certain = [](const Rational& x, const Rational& radius, int digits) {
    if (radius < 0) return false;  // no bound at all
    return radius == 0 || RoundedDecimal(x - radius, digits) == RoundedDecimal(x + radius, digits);
  };
  for (int digits = 7; digits < 18; ++digits) {
    bool inside = true;
    for (std::size_t k = 0; inside && k < r.classes.size(); ++k) {
      const StatClass& c = r.classes[k];
      const Rational lo = RoundedDecimal(c.exactLo, digits), hi = RoundedDecimal(c.exactHi, digits);
      inside = lo < hi && (c.count == 0 || (lo <= c.least && c.greatest < hi)) &&
               certain(c.exactLo, c.loRadius, digits) && certain(c.exactHi, c.hiRadius, digits);
    }
    if (inside) return {digits};
  }
  return {18};
}

QString FitStatList(const QString& text, bool& cut) {
  qsizetype end = 0;
  for (int lines = 1;; ++lines) {
    const qsizetype next = text.indexOf(u'\n', end);
    const qsizetype lineEnd = next < 0 ? text.size() : next;
    if (lineEnd > StatMaxListLength || lineEnd - end > StatMaxLineLength) {
      end = std::min<qsizetype>(StatMaxListLength, end + StatMaxLineLength);
      break;
    }
    end = lineEnd;
    if (next < 0) break;
    if (lines == StatMaxLines) break;
    end = next + 1;
  }
  cut = end < text.size();
  // A list cut after a line ends with that line, not with its line break.
  if (cut && end > 0 && text[end - 1] == u'\n') --end;
  return cut ? text.left(end) : text;
}

std::size_t AppendStatValues(const std::u16string& raw, StatValues& values, std::size_t from, std::size_t budget,
                             std::size_t start) {
  // The line as trimmed: a token ends at a delimiter.
  std::size_t begin = 0, end = raw.size();
  while (begin < end && raw[begin] <= u' ') ++begin;
  while (end > begin && raw[end - 1] <= u' ') --end;
  std::size_t i = std::max(from, begin);
  const std::size_t stop = budget >= end - std::min(i, end) ? end : i + budget;
  while (i < end && i < stop) {
    std::size_t j = i;
    while (j < end && !IsDelimiter(raw[j])) ++j;
    std::u16string token = raw.substr(i, j - i);
    const std::size_t at = start + i;
    i = j + 1;
    if (token.empty()) continue;
    if (const auto dot = token.find(u'.'); dot != std::u16string::npos) token[dot] = u',';
    TypedNumber x;
    std::optional<ExactFraction> exact;
    FormulaTree tree;
    std::int32_t ok = 0;
    ReadValueExact(token, x, exact, u'e', ok, tree);
    if (!ok) throw InputRejected(StatListKey).at(int(at), int(token.size()));
    if (exact) {
      x.exact = RationalOf(*exact);
    } else {
      // A term without an exact value keeps its form, so that its class and
      // its order are decided from what was typed, and its closest bound.
      TermForm form = values.parts.formOf(x, token);
      TightenByWideBound(form, tree, values.wideNodesLeft);
      values.terms.emplace_back(values.numbers.size(), std::move(form));
      values.termTexts.push_back(std::move(token));
    }
    values.numbers.push_back(std::move(x));
  }
  return i < end ? i : raw.size();
}

StatValues ReadStatValues(const std::vector<std::u16string>& lines) {
  StatValues values;
  std::size_t start = 0;
  for (const std::u16string& raw : lines) {
    AppendStatValues(raw, values, 0, std::u16string::npos, start);
    start += raw.size() + 1;
  }
  if (values.numbers.empty()) throw InputRejected(StatListKey, msg::TooFewData);
  return values;
}

bool StatIsOutlier(const StatResult& r, const Rational& v) {
  return v <= r.exact.lowFence || v >= r.exact.highFence;
}

namespace {

BigInteger Big(const BigInteger& n) { return n; }
BigInteger Big(std::int64_t n) { return BigInteger(n); }
BigInteger Big(__int128 n) {
  const bool negative = n < 0;
  const unsigned __int128 a = negative ? -static_cast<unsigned __int128>(n) : static_cast<unsigned __int128>(n);
  BigInteger b = (BigInteger(std::uint64_t(a >> 64)) << 64) + BigInteger(std::uint64_t(a));
  return negative ? BigInteger(-b) : b;
}

// The class bounds of r from its exact minimum and width: `last` + 1
// classes. A width the picture's doubles cannot resolve there is refused.
void MakeClasses(StatResult& r, std::size_t last) {
  if (last >= std::size_t(StatMaxClasses)) throw InputRejected(StatWidthKey);
  r.classes.resize(last + 1);
  for (std::size_t k = 0; k < r.classes.size(); ++k) {
    StatClass& c = r.classes[k];
    c.exactLo = r.exact.min + r.exact.width * int(k);
    c.exactHi = r.exact.min + r.exact.width * int(k + 1);
    c.lo = NearestExtended(c.exactLo);
    c.hi = NearestExtended(c.exactHi);
    if (!(double(c.lo) < double(c.hi))) throw InputRejected(StatWidthKey);
  }
}

// The exact numbers of the values v/d with the class width w/d, all whole
// numbers: in Int, their sums in Wide (64 and 128 bits while they fit, else
// big integers; the same steps either way). With `decided` false the
// classes, outliers and whiskers are left to the typed terms.
template <class Int, class Wide>
void ExactStatistics(StatResult& r, const std::vector<Int>& v, const Int& w, const BigInteger& d, bool decided) {
  const auto exact = [&d](const auto& units, int per = 1) { return Rational(Big(units), d * per); };
  std::vector<Int> sorted = v;
  std::sort(sorted.begin(), sorted.end());
  const Int low = sorted.front(), high = sorted.back();
  StatExact& e = r.exact;
  e.width = exact(w);
  e.min = exact(low);
  e.max = exact(high);

  // The classes from the minimum up to the one holding the maximum.
  if (decided) {
    const Int last = Int(high - low) / w;
    if (last >= StatMaxClasses) throw InputRejected(StatWidthKey);
    MakeClasses(r, std::size_t(last));
  }
  std::vector<const Int*> least(r.classes.size(), nullptr), greatest(r.classes.size(), nullptr);
  Wide sum = 0, squares = 0;
  for (const Int& x : v) {
    if (decided) {
      const std::size_t k = std::size_t(Int(x - low) / w);
      ++r.classes[k].count;
      if (!least[k] || x < *least[k]) least[k] = &x;
      if (!greatest[k] || x > *greatest[k]) greatest[k] = &x;
    }
    sum += Wide(x);
    squares += Wide(x) * Wide(x);
  }
  for (std::size_t k = 0; k < r.classes.size(); ++k)
    if (least[k]) r.classes[k].least = exact(*least[k]), r.classes[k].greatest = exact(*greatest[k]);

  const BigInteger n = r.n, s = Big(sum);
  e.mean = Rational(s, n * d);
  e.variance = r.n >= 2 ? Rational(n * Big(squares) - s * s, n * (n - 1) * d * d) : Rational(0);
  e.deviation = RootForText(e.variance);

  // The quartiles in quarters of 1/d, the fences in eighths.
  const Int q1 = QuarterQuantile(sorted, 1), q2 = QuarterQuantile(sorted, 2), q3 = QuarterQuantile(sorted, 3);
  e.q1 = exact(q1, 4);
  e.q2 = exact(q2, 4);
  e.q3 = exact(q3, 4);
  e.iqr = e.q3 - e.q1;
  const Int lowFence = Int(2 * q1 - 3 * (q3 - q1)), highFence = Int(2 * q3 + 3 * (q3 - q1));
  e.lowFence = exact(lowFence, 8);
  e.highFence = exact(highFence, 8);
  if (!decided) return;
  Int left = 2 * q1, right = 2 * q3;
  for (const Int& x : v) {
    const Int x8 = 8 * x;
    if (x8 < left && x8 > lowFence) left = x8;
    if (x8 > right && x8 < highFence) right = x8;
    if (x8 <= lowFence || x8 >= highFence) r.outliers.push_back(NearestExtended(exact(x)));
  }
  e.leftWhisker = exact(left, 8);
  e.rightWhisker = exact(right, 8);
}

// How far a value typed as a term may lie from the value it was read as.
Rational RadiusOf(const TypedNumber& x) {
  if (x.exact) return 0;
  return std::isfinite(x.radius) ? ExactOf(x.radius) : Rational(-1);
}

// The classes, outliers and whiskers of values of which some (or the
// width) were typed as terms without an exact value: decided from their
// forms, where the value each was read as could stand on the wrong side of
// a bound (π + 0,1 read a little below π + 0,1). The picture's numbers stay
// those of the values as read; the memo's come with their bounds.
// `leftValue` and `rightValue` tell which value each whisker ends at (none:
// at Q1 or Q3).
// The forms of the quartiles in the proven order: where their parts cancel
// (the median of −π and π, the IQR of π, π, π, π) a value the intervals
// alone leave about 0 is exact.
struct QuartileForms {
  TermForm q1, q2, q3;
};

void DecideFromTerms(StatResult& r, const StatValues& list, const TypedNumber& width, const std::u16string& widthText,
                     long widthBits, std::optional<std::size_t>& leftValue, std::optional<std::size_t>& rightValue,
                     QuartileForms& quartiles) {
  const std::vector<TypedNumber>& values = list.numbers;
  const std::size_t n = values.size();
  std::vector<TermForm> form(n);
  for (std::size_t i = 0, t = 0; i < n; ++i) {
    if (t < list.terms.size() && list.terms[t].first == i) form[i] = list.terms[t++].second;
    else form[i] = TermForm::Exact(ExactOrRead(values[i]));
  }
  TermParts parts = list.parts;  // the width may share parts with the values (π/10)
  TermForm w = width.exact ? TermForm::Exact(*width.exact) : parts.formOf(width, widthText);
  if (!width.exact) {
    // A width typed as a term is bounded as closely as the values.
    FormulaTree tree;
    std::size_t nodes = StatWideNodeBudget;
    if (ParseFormulaTree(TrimInput(widthText), tree)) TightenByWideBound(w, tree, nodes, widthBits);
  }
  const auto open = [](const char* key) { return InputRejected(key, StatOpenMessage); };
  if (CompareForms(w, TermForm::Exact(0)) != std::optional<int>(1)) throw open(StatWidthKey);

  // The order, proven: sorted as read, then put right where the forms
  // prove the reading wrong; a pair they leave open leaves it open.
  std::vector<std::size_t> order(n);
  for (std::size_t i = 0; i < n; ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return values[a].x < values[b].x; });
  for (std::size_t i = 1; i < n; ++i)
    for (std::size_t j = i; j > 0; --j) {
      const std::optional<int> c = CompareForms(form[order[j - 1]], form[order[j]]);
      if (!c) throw open(StatListKey);
      if (*c <= 0) break;
      std::swap(order[j - 1], order[j]);
    }
  const TermForm& least = form[order.front()];
  r.exact.min = ExactOrRead(values[order.front()]);
  r.exact.max = ExactOrRead(values[order.back()]);

  // Each value's class; the classes up to the maximum's.
  std::vector<std::size_t> classOf(n);
  for (std::size_t i = 0; i < n; ++i) {
    const std::optional<BigInteger> k = FloorOfQuotient(form[i], least, w, true);
    if (!k) throw open(StatWidthKey);
    if (*k >= StatMaxClasses) throw InputRejected(StatWidthKey);
    classOf[i] = k->convert_to<std::size_t>();
  }
  MakeClasses(r, classOf[order.back()]);
  const Rational minRadius = RadiusOf(values[order.front()]), widthRadius = RadiusOf(width);
  for (std::size_t k = 0; k < r.classes.size(); ++k) {
    StatClass& c = r.classes[k];
    // Unbounded: no digit of the bound is certain.
    const bool unbounded = minRadius < 0 || widthRadius < 0;
    c.loRadius = unbounded ? Rational(-1) : minRadius + widthRadius * int(k);
    c.hiRadius = unbounded ? Rational(-1) : minRadius + widthRadius * int(k + 1);
  }
  // In proven order: the first value counted in a class is its smallest.
  const auto below = [&](std::size_t i) { return form[i].exact() || !form[i].bounded ? form[i].constant : form[i].lo; };
  const auto above = [&](std::size_t i) { return form[i].exact() || !form[i].bounded ? form[i].constant : form[i].hi; };
  for (std::size_t i : order) {
    StatClass& c = r.classes[classOf[i]];
    if (c.count++ == 0) c.least = below(i);
    c.greatest = above(i);
  }

  // The fences from the quartiles of the proven order; the whiskers end at
  // the last values inside them.
  const auto quartile = [&](int j) {
    const stats::QuantilePlace place = stats::QuantilePlaceOf(n, double(n + 1) * j / 4);
    const TermForm& a = form[order[place.k - 1]];
    if (place.f == 0) return a;
    const Rational f(int(place.f * 4), 4);
    return Combined(1 - f, a, f, form[order[place.k]]);
  };
  const TermForm q1 = quartile(1), q3 = quartile(3);
  quartiles = {q1, quartile(2), q3};
  const TermForm lowFence = Combined(Rational(5, 2), q1, Rational(-3, 2), q3);
  const TermForm highFence = Combined(Rational(5, 2), q3, Rational(-3, 2), q1);
  const auto sign = [&](const TermForm& x, const TermForm& y) {
    const std::optional<int> c = CompareForms(x, y);
    if (!c) throw open(StatListKey);
    return *c;
  };
  std::vector<bool> outlier(n);
  for (std::size_t i = 0; i < n; ++i) {
    outlier[i] = sign(form[i], lowFence) <= 0 || sign(form[i], highFence) >= 0;
    if (outlier[i]) r.outliers.push_back(NearestExtended(ExactOrRead(values[i])));
  }
  r.exact.leftWhisker = r.exact.q1;
  r.exact.rightWhisker = r.exact.q3;
  for (std::size_t i : order)
    if (!outlier[i]) {
      if (sign(form[i], q1) < 0) r.exact.leftWhisker = ExactOrRead(values[i]), leftValue = i;
      break;
    }
  for (auto i = order.rbegin(); i != order.rend(); ++i)
    if (!outlier[*i]) {
      if (sign(form[*i], q3) > 0) r.exact.rightWhisker = ExactOrRead(values[*i]), rightValue = *i;
      break;
    }
}

// Where a number lies: [lo, hi], or anywhere (a term without a bound).
struct Bound {
  Rational lo, hi;
  bool bounded = true;
};

Bound Between(const Bound& a, const Bound& b, const Rational& f) {
  if (f == 0) return a;
  if (!a.bounded || !b.bounded) return {0, 0, false};
  return {a.lo + f * (b.lo - a.lo), a.hi + f * (b.hi - a.hi)};
}

// The text of a number within `b` with the digits every value in it
// shares (eight at most): "0" where it is 0, exactly or beyond anything a
// number shows (below 2^-65536); nothing, with `wanting` set, where the
// bound leaves no digit certain (it may with closer bounds of the values).
std::u16string CertainTextOf(const Bound& b, bool& wanting) {
  if (!b.bounded) {
    wanting = true;
    return {};
  }
  if (b.lo.sign() <= 0 && b.hi.sign() >= 0) {
    const Rational beyond(BigInteger(1), BigInteger(1) << BoundedRangeBits);
    if (b.lo > -beyond && b.hi < beyond) return FormatReal(8, Rational(0));
    wanting = true;
    return {};
  }
  CertainText t = CertainDigitsBetween(b.lo, b.hi, 8, 8, RealFormat);
  if (t.digits == 0) wanting = true;
  return std::move(t.text);
}

// The memo's numbers with their bounds, from each value's: an exact value
// is its own bound, a term's is its form's interval.
// The values' bounds: an exact value its own, a term's its form's interval.
std::vector<Bound> ValueBounds(const StatValues& list) {
  const std::size_t n = list.numbers.size();
  std::vector<Bound> v(n);
  for (std::size_t i = 0; i < n; ++i)
    if (list.numbers[i].exact) v[i] = {*list.numbers[i].exact, *list.numbers[i].exact};
  for (const auto& [i, form] : list.terms) v[i] = form.bounded ? Bound{form.lo, form.hi} : Bound{0, 0, false};
  return v;
}

// Each term of the list enclosed again in `bits` bits and handed to
// narrow(t, enclosure) (t: its index in list.terms). False (nothing handed)
// where the terms' nodes times the bits pass StatCloserBudget, or a term's
// text is missing.
template <class Narrow>
bool EncloseTermsAgain(const StatValues& list, long bits, const Narrow& narrow) {
  if (list.termTexts.size() != list.terms.size()) return false;
  std::vector<FormulaTree> trees(list.terms.size());
  long cost = 0;
  for (std::size_t t = 0; t < trees.size(); ++t) {
    if (!ParseFormulaTree(TrimInput(list.termTexts[t]), trees[t]) || trees[t].root < 0) return false;
    cost += long(trees[t].nodes.size()) * bits;
    if (cost > StatCloserBudget) return false;
  }
  WideTermInput in;
  in.precision = bits;
  in.context = FormulaContext::current();
  for (std::size_t t = 0; t < trees.size(); ++t) {
    BoundFailure failure = BoundFailure::None;
    if (std::optional<WideInterval> w = EncloseTermWide(trees[t], in, failure)) narrow(t, *w);
  }
  return true;
}

// The terms' bounds in v made closer: each term enclosed again in `bits`
// bits and intersected with its bound.
bool CloserBounds(const StatValues& list, std::vector<Bound>& v, long bits) {
  return EncloseTermsAgain(list, bits, [&](std::size_t t, WideInterval& w) {
    Bound& b = v[list.terms[t].first];
    NarrowedByWide(b.bounded, b.lo, b.hi, w);
  });
}

// The same of the terms' forms, which decide the values' order.
bool CloserForms(StatValues& list, long bits) {
  return EncloseTermsAgain(list, bits, [&](std::size_t t, WideInterval& w) {
    TermForm& f = list.terms[t].second;
    NarrowedByWide(f.bounded, f.lo, f.hi, w);
  });
}

// The mean and the variance from the values' forms where their parts
// cancel: exact (the variance of π, π is 0, of π, π + 1E-100 is 5E-201),
// else nothing. Lists whose forms hold many parts are left to the bounds.
void ExactMomentsByForms(const StatValues& list, std::optional<Rational>& mean, std::optional<Rational>& variance) {
  constexpr std::size_t kMostParts = 64;
  const std::size_t n = list.numbers.size();
  std::vector<TermForm> form(n);
  for (std::size_t i = 0, t = 0; i < n; ++i) {
    if (t < list.terms.size() && list.terms[t].first == i) form[i] = list.terms[t++].second;
    else form[i] = TermForm::Exact(ExactOrRead(list.numbers[i]));
  }
  TermForm sum = TermForm::Exact(0);
  for (const TermForm& f : form) {
    sum = Combined(1, sum, 1, f);
    if (sum.parts.size() > kMostParts) return;
  }
  const TermForm average = Combined(Rational(1, int(n)), sum, 0, sum);
  if (average.exact()) mean = average.constant;
  if (n < 2) return;
  Rational squares = 0;
  for (const TermForm& f : form) {
    const TermForm d = Combined(1, f, -1, average);
    if (!d.exact()) return;
    squares += d.constant * d.constant;
  }
  variance = squares / (n - 1);
}

// The memo's numbers from the values' bounds v (an exact value its own, a
// term's within its form's interval); `wanting` tells whether one of them
// has no digit certain.
StatCertainTexts CertainTextsOf(const StatValues& list, const std::vector<Bound>& v,
                                const std::optional<std::size_t>& leftValue,
                                const std::optional<std::size_t>& rightValue, const QuartileForms& forms,
                                bool& wanting) {
  const std::size_t n = v.size();
  bool bounded = true;
  for (const Bound& b : v) bounded = bounded && b.bounded;
  StatCertainTexts t;

  // Each order statistic rises with every value: the k-th smallest lies
  // between the k-th smallest of the lower ends and that of the upper ends,
  // whatever the values' order. So do the quartiles between two of them.
  std::vector<Bound> order(n);
  if (bounded) {
    std::vector<Rational> lows(n), highs(n);
    for (std::size_t i = 0; i < n; ++i) lows[i] = v[i].lo, highs[i] = v[i].hi;
    // By numerators and denominators (> 0): the rationals' own comparison
    // divides their numbers again and again, far dearer for many values.
    const auto less = [](const Rational& a, const Rational& b) {
      return numerator(a) * denominator(b) < numerator(b) * denominator(a);
    };
    std::sort(lows.begin(), lows.end(), less);
    std::sort(highs.begin(), highs.end(), less);
    for (std::size_t i = 0; i < n; ++i) order[i] = {std::move(lows[i]), std::move(highs[i])};
  } else {
    for (Bound& b : order) b.bounded = false;
  }
  const auto quartile = [&](int j) {
    const stats::QuantilePlace place = stats::QuantilePlaceOf(n, double(n + 1) * j / 4);
    const Rational f(int(place.f * 4), 4);
    return Between(order[place.k - 1], f == 0 ? order[place.k - 1] : order[place.k], f);
  };
  const auto exactOr = [](const TermForm& f, Bound b) { return f.exact() ? Bound{f.constant, f.constant} : b; };
  const Bound q1 = exactOr(forms.q1, quartile(1)), q2 = exactOr(forms.q2, quartile(2)),
              q3 = exactOr(forms.q3, quartile(3));

  // The mean and the variance over the values' intervals in binary floats
  // of StatSumBits, every operation rounded outward (sums of thousands of
  // rationals would take seconds): each deviation x_i − mean lies within
  // x_i's interval less the mean's, and its square within that interval's.
  Bound mean{0, 0, bounded}, variance{0, 0, bounded};
  if (bounded) {
    constexpr long bits = StatSumBits;
    const auto count = static_cast<unsigned long>(n);
    std::vector<WideInterval> x;
    x.reserve(n);
    WideReal sumLo(bits), sumHi(bits), t(bits);
    for (const Bound& b : v) {
      // Each end rounded outward: the lower end's lower float, the upper's upper.
      WideInterval w = WideIntervalOf(b.lo, bits);
      w.hi = std::move(WideIntervalOf(b.hi, bits).hi);
      mpfr_add(sumLo.get(), sumLo.get(), w.lo.get(), MPFR_RNDD);
      mpfr_add(sumHi.get(), sumHi.get(), w.hi.get(), MPFR_RNDU);
      x.push_back(std::move(w));
    }
    WideReal meanLo(bits), meanHi(bits);
    mpfr_div_ui(meanLo.get(), sumLo.get(), count, MPFR_RNDD);
    mpfr_div_ui(meanHi.get(), sumHi.get(), count, MPFR_RNDU);
    mean = {ExactOfWide(meanLo), ExactOfWide(meanHi)};
    if (n >= 2) {
      WideReal lo(bits), hi(bits), dLo(bits), dHi(bits), square(bits);
      for (const WideInterval& w : x) {
        mpfr_sub(dLo.get(), w.lo.get(), meanHi.get(), MPFR_RNDD);
        mpfr_sub(dHi.get(), w.hi.get(), meanLo.get(), MPFR_RNDU);
        // |d| between `near` and `far`: 0 where the interval holds 0.
        const bool positive = dLo.sign() > 0, negative = dHi.sign() < 0;
        if (positive || negative) {
          mpfr_sqr(square.get(), positive ? dLo.get() : dHi.get(), MPFR_RNDD);
          mpfr_add(lo.get(), lo.get(), square.get(), MPFR_RNDD);
        }
        mpfr_sqr(square.get(), dLo.get(), MPFR_RNDU);
        mpfr_sqr(t.get(), dHi.get(), MPFR_RNDU);
        mpfr_max(square.get(), square.get(), t.get(), MPFR_RNDU);
        mpfr_add(hi.get(), hi.get(), square.get(), MPFR_RNDU);
      }
      mpfr_div_ui(lo.get(), lo.get(), count - 1, MPFR_RNDD);
      mpfr_div_ui(hi.get(), hi.get(), count - 1, MPFR_RNDU);
      variance = {ExactOfWide(lo), ExactOfWide(hi)};
    }
  }
  std::optional<Rational> exactMean, exactVariance;
  ExactMomentsByForms(list, exactMean, exactVariance);
  if (exactMean) mean = {*exactMean, *exactMean};
  if (exactVariance) variance = {*exactVariance, *exactVariance};
  // √ of the variance's ends: below from the cut root, above from the cut
  // root raised until its square passes the upper end.
  Bound deviation{0, 0, variance.bounded};
  if (variance.bounded) {
    deviation.lo = RootForText(variance.lo);
    deviation.hi = RootForText(variance.hi);
    const Rational step = deviation.hi / Rational(boost::multiprecision::pow(BigInteger(10), 38U));
    while (step > 0 && deviation.hi * deviation.hi < variance.hi) deviation.hi += step;
  }
  const TermForm iqrForm = Combined(1, forms.q3, -1, forms.q1);
  const Bound iqr = iqrForm.exact() ? Bound{iqrForm.constant, iqrForm.constant}
                    : bounded       ? Bound{q3.lo - q1.hi, q3.hi - q1.lo}
                                    : Bound{0, 0, false};
  t.max = CertainTextOf(order.back(), wanting);
  t.min = CertainTextOf(order.front(), wanting);
  t.mean = CertainTextOf(mean, wanting);
  t.q2 = CertainTextOf(q2, wanting);
  t.variance = CertainTextOf(variance, wanting);
  t.deviation = CertainTextOf(deviation, wanting);
  t.q1 = CertainTextOf(q1, wanting);
  t.q3 = CertainTextOf(q3, wanting);
  t.iqr = CertainTextOf(iqr, wanting);
  t.leftWhisker = CertainTextOf(leftValue ? v[*leftValue] : q1, wanting);
  t.rightWhisker = CertainTextOf(rightValue ? v[*rightValue] : q3, wanting);
  return t;
}

}  // namespace

StatResult ComputeStatistics(const StatValues& list, const TypedNumber& width, const std::u16string& widthText) {
  const std::vector<TypedNumber>& values = list.numbers;
  StatResult r;
  r.n = int(values.size());
  if (!(ExactOrRead(width) > 0)) throw InputRejected(StatWidthKey);
  // Every value and the width as whole numbers over one denominator: sums,
  // squares, comparisons and the class of a value are exact integer work.
  CommonDenominator common = CommonOfTyped(values, kCommonBits, &width);
  const BigInteger w = common.numerators.back();
  common.numerators.pop_back();
  // Values typed as terms without an exact value are placed from their terms.
  const bool decided = list.terms.empty() && width.exact;
  // Typed data are mostly below 2^40 in units of their last decimal: then in
  // 64 bits, with the sums of up to 2^20 squares in 128.
  bool small = values.size() < (1U << 20) && BitsOf(w) < 40;
  for (std::size_t i = 0; small && i < common.numerators.size(); ++i) small = BitsOf(common.numerators[i]) < 40;
  if (small) {
    std::vector<std::int64_t> v;
    v.reserve(common.numerators.size());
    for (const BigInteger& x : common.numerators) v.push_back(x.convert_to<std::int64_t>());
    ExactStatistics<std::int64_t, __int128>(r, v, w.convert_to<std::int64_t>(), common.denominator, decided);
  } else {
    ExactStatistics<BigInteger, BigInteger>(r, common.numerators, w, common.denominator, decided);
  }
  if (!decided) {
    std::optional<std::size_t> leftValue, rightValue;
    QuartileForms forms;
    // What the terms' bounds in StatWideBits leave open (values apart by
    // less than 2^-256 of their size) is decided from closer bounds, up to
    // the bits and the budget the memo's numbers are given, before the list
    // is refused with StatOpenMessage.
    StatValues closer;
    const StatValues* terms = &list;
    long bits = StatWideBits;
    for (;; bits *= 4) {
      try {
        StatResult decision = r;
        leftValue.reset();
        rightValue.reset();
        DecideFromTerms(decision, *terms, width, widthText, bits, leftValue, rightValue, forms);
        r = std::move(decision);
        break;
      } catch (const InputRejected& open) {
        if (open.message() != StatOpenMessage || 4 * bits > StatCloserMostBits) throw;
        if (terms == &list) {
          closer = list;
          terms = &closer;
        }
        if (!CloserForms(closer, 4 * bits)) throw;
      }
    }
    const StatValues& closest = *terms;
    if (!closest.terms.empty()) {
      std::vector<Bound> v = ValueBounds(closest);
      bool wanting = false;
      StatCertainTexts t = CertainTextsOf(closest, v, leftValue, rightValue, forms, wanting);
      // Closer bounds of the terms where a number has no digit yet.
      for (bits *= 4; wanting && bits <= StatCloserMostBits && CloserBounds(closest, v, bits); bits *= 4) {
        wanting = false;
        t = CertainTextsOf(closest, v, leftValue, rightValue, forms, wanting);
      }
      // In the memo's order: a refusal names the first number without a digit.
      const std::pair<const std::u16string*, const char16_t*> named[] = {
          {&t.max, u"max"},        {&t.min, u"min"},      {&t.mean, u"x\u0305"}, {&t.q2, u"c"},
          {&t.variance, u"s\u00B2"}, {&t.deviation, u"s"}, {&t.q1, u"Q\u2081"},   {&t.q3, u"Q\u2083"},
          {&t.iqr, u"IQR"},        {&t.leftWhisker, u"Left whisker"}, {&t.rightWhisker, u"Right whisker"}};
      for (const auto& [text, symbol] : named)
        if (text->empty()) throw InputRejected(StatListKey, msg::NoCertainDigit, symbol);
      r.certain = std::move(t);
    }
  }
  const StatExact& e = r.exact;
  r.width = NearestExtended(e.width);
  r.min = NearestExtended(e.min);
  r.max = NearestExtended(e.max);
  r.mean = NearestExtended(e.mean);
  r.s = NearestExtended(e.deviation);
  r.q1 = NearestExtended(e.q1);
  r.q2 = NearestExtended(e.q2);
  r.q3 = NearestExtended(e.q3);
  r.iqr = NearestExtended(e.iqr);
  r.leftWhisker = NearestExtended(e.leftWhisker);
  r.rightWhisker = NearestExtended(e.rightWhisker);
  return r;
}

QStringList StatMemoLines(const std::vector<std::u16string>& lines, const StatResult& r, const TextMeasurer& font) {
  QStringList out;
  out << GetText(IStat, 20);
  for (const std::u16string& l : lines) {
    QString t = Q(Trimmed(l));
    if (t.isEmpty()) continue;
    out << t.replace(QLatin1Char('.'), QLatin1Char(','));
  }
  QString widest;
  int widestWidth = -1;
  for (int item = 21; item <= 27; ++item) {
    const QString t = GetText(IStat, item);
    const int w = font.textWidth(t.toStdU16String());
    if (w > widestWidth) widestWidth = w, widest = t;
  }
  const QString column = BlankWidthOf(font, widest) + QStringLiteral(" ") + QStringLiteral("     ");
  auto row = [&](int item, const QString& symbol, const QString& value) {
    return PadBetweenToWidth(font, column, GetText(IStat, item), symbol) + QStringLiteral(" = ") + value;
  };
  auto f8 = [](const Rational& x) { return Q(FormatReal(8, x)); };
  const StatExact& e = r.exact;
  // Eight digits of an exact number; those certain of a list with terms.
  const auto shown = [&](const Rational& x, std::u16string StatCertainTexts::*text) {
    return r.certain ? Q((*r.certain).*text) : f8(x);
  };
  out << QString();
  out << row(21, QStringLiteral("n"), QString::number(r.n));
  out << row(22, QStringLiteral("max"), shown(e.max, &StatCertainTexts::max));
  out << row(23, QStringLiteral("min"), shown(e.min, &StatCertainTexts::min));
  out << row(24, QStringLiteral("x\u0305"), shown(e.mean, &StatCertainTexts::mean));
  out << row(25, QStringLiteral("c"), shown(e.q2, &StatCertainTexts::q2));
  out << row(26, QStringLiteral("s\u00B2"), shown(e.variance, &StatCertainTexts::variance));
  out << row(27, QStringLiteral("s"), shown(e.deviation, &StatCertainTexts::deviation));
  out << QStringLiteral(" ");
  const QString d10 = EmDash().repeated(10), d4 = EmDash().repeated(4), d6 = EmDash().repeated(6);
  out << PadCenterToWidth(font, d10, QStringLiteral("x")) + QStringLiteral("   ") +
             PadCenterToWidth(font, d4, QStringLiteral("H")) + QStringLiteral("   ") +
             PadCenterToWidth(font, d6, QStringLiteral("h"));
  out << d10 + QStringLiteral("   ") + d4 + QStringLiteral("   ") + d6;
  const StatBoundFormat bounds = StatBoundsFormat(r);
  for (const StatClass& c : r.classes) {
    const QString prefix = Log10OrZero(double(c.hi)) > Log10OrZero(double(c.lo)) ? QStringLiteral("  ") : QString();
    const QString range = prefix + Q(bounds.text(c.exactLo)) + QStringLiteral(" ") + LessEqualSign() +
                          QStringLiteral(" x < ") + Q(bounds.text(c.exactHi));
    out << PadCenterToWidth(font, d10, range) + QStringLiteral("    ") +
               PadCenterToWidth(font, d4, Q(FormatReal(6, c.count))) + QStringLiteral("    ") +
               PadRightToWidth(font, d6, Q(FormatReal(6, Rational(c.count, r.n))));
  }
  out << QString() << QStringLiteral("Boxplot:");
  const auto q = [](int j) { return QStringLiteral("Q") + SubScriptDigits(j) + QStringLiteral("="); };
  out << q(1) + shown(e.q1, &StatCertainTexts::q1) + QStringLiteral(";   ") + q(2) + shown(e.q2, &StatCertainTexts::q2) +
             QStringLiteral(";   ") + q(3) + shown(e.q3, &StatCertainTexts::q3) + QStringLiteral(";   IQR=") +
             shown(e.iqr, &StatCertainTexts::iqr);
  out << QStringLiteral("Left whisker=") + shown(e.leftWhisker, &StatCertainTexts::leftWhisker) +
             QStringLiteral(";   Right whisker=") + shown(e.rightWhisker, &StatCertainTexts::rightWhisker);
  return out;
}

StatPicture MakeStatPicture(const StatResult& r) {
  StatPicture p;
  p.width = r.width;
  p.n = r.n;
  p.mean = r.mean;
  p.q1 = r.q1;
  p.q2 = r.q2;
  p.q3 = r.q3;
  p.leftWhisker = r.leftWhisker;
  p.rightWhisker = r.rightWhisker;
  p.outliers = r.outliers;
  // The bars are the classes of the table, counted once.
  p.classes = r.classes;
  for (const StatClass& c : p.classes) p.maxCount = std::max(p.maxCount, c.count);
  return p;
}

void StatPictureRange(const StatPicture& p, double& xLo, double& yLo, double& xHi, double& yHi) {
  const Extended lo = p.classes.empty() ? 0 : p.classes.front().lo, hi = p.classes.empty() ? 1 : p.classes.back().hi;
  xLo = double(lo - 2 * p.width);
  xHi = double(hi + 2 * p.width);
  yHi = p.n > 0 ? p.maxCount * 125.0 / p.n : 1.0;
  if (!(yHi > 0)) yHi = 1;
  yLo = yHi / -3;
}

void DrawStatPicture(TVIrada& chart, const StatPicture& p, const GraphPens& pens, int depth, int angle,
                     bool coloured) {
  const int m = int(p.classes.size());
  const double width = double(p.width);
  auto bar = [&](int k) {
    const int count = p.classes[std::size_t(k - 1)].count;
    chart.setFillColor(coloured ? pens.color[std::size_t(k % 12 + 1)] : TColor(0xFFFFFF));
    if (count == 0) return;
    const double l = double(p.classes[std::size_t(k - 1)].lo);
    chart.Bar3D(l - 0.4 * width, 0, l + 0.4 * width, count * 100.0 / p.n, depth, angle);
  };
  chart.setDataColor(TColor(0));
  if (angle < 90)
    for (int k = 1; k <= m; ++k) bar(k);
  else
    for (int k = m; k >= 1; --k) bar(k);
  const double R = chart.Layers().Y(1).RangeLow();
  const double y1 = R / 3, y2 = R * 3 / 4, e = (y1 + y2) / 2, g = std::fabs(y1 - y2) / 8;
  const double q1 = double(p.q1), q2 = double(p.q2), q3 = double(p.q3), mean = double(p.mean);
  chart.MoveTo(q1, y1);
  chart.DrawTo(q3, y1);
  chart.DrawTo(q3, y2);
  chart.DrawTo(q1, y2);
  chart.DrawTo(q1, y1);
  chart.Line(q2, y1, q2, y2);
  chart.Line(mean, e - g, mean, e + g);
  chart.Text(mean, e, 8, QStringLiteral("+"));
  for (Extended v : p.outliers) chart.Text(double(v), e, 8, QStringLiteral("o"));
  const double lif = double(p.leftWhisker), rif = double(p.rightWhisker);
  chart.Line(lif, e, q1, e);
  chart.Line(rif, e, q3, e);
  chart.Line(lif, (y1 + e) / 2, lif, (y2 + e) / 2);
  chart.Line(rif, (y1 + e) / 2, rif, (y2 + e) / 2);
}

void RegisterStatTexts() {
  static const TextPageRegistration de{IStat, TextLanguage::German, kStatDe};
  static const TextPageRegistration en{IStat, TextLanguage::English, kStatEn};
  static const TextPageRegistration fr{IStat, TextLanguage::French, kStatFr};
}

}  // namespace zw
