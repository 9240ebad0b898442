/*
 * Parses angles given in decimal degrees or in degrees, minutes and seconds into exact rationals.
 * It places two points on a sphere from radius, latitude and longitude, finds their central angle
 * and distance with bounded arithmetic, and writes the memo. ParseNumber rebuilds each piece's
 * exact value from its typed digits, using from_chars only as a check, and ParseAngleExact splits
 * the text at °, ' and ". ComputeSphereDistance fills the result inside ComputeBounded, and
 * SphereDistanceMemoLines lays it out under the IAbstGPS headings registered at the end.
 */
#include "topics/space/SphereDistance.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "kernel/Angle.h"
#include "kernel/BasicMath.h"
#include "kernel/CheckedInput.h"
#include "kernel/Format.h"
#include "kernel/FormatGeometry.h"
#include "shell/texts/Texts.h"
#include "topics/space/SpaceText.h"

namespace zw {

namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// A decimal number with "," or "." as separator, blanks around it allowed:
// its exact value.
std::optional<Rational> ParseNumber(std::u16string_view part) {
  while (!part.empty() && IsBlank(part.front())) part.remove_prefix(1);
  while (!part.empty() && IsBlank(part.back())) part.remove_suffix(1);
  // Commas become points so that from_chars reads both separators; any character beyond ASCII
  // makes the text invalid.
  std::string s;
  for (char16_t c : part) {
    if (c == u',') c = u'.';
    if (c > 127) return std::nullopt;
    s += static_cast<char>(c);
  }
  // from_chars reads no leading '+', so it is skipped. A '-' right after it would then be read as
  // the sign, hence "+-5" is refused. A lone "+" or an empty text leaves nothing to read.
  std::size_t start = (!s.empty() && s[0] == '+') ? 1 : 0;
  if (start < s.size() && s[start] == '-' && start == 1) return std::nullopt;  // "+-"
  if (start == s.size()) return std::nullopt;
  long double v = 0;
  const char* first = s.data() + start;
  const char* last = s.data() + s.size();
  // from_chars only checks that the whole text is one finite number in the field's range; its long
  // double value is not what is returned.
  const auto [end, ec] = std::from_chars(first, last, v, std::chars_format::general);
  // Beyond what a number field takes the number is refused as every other field refuses it.
  if (ec != std::errc() || end != last || !InFieldRange(v) || !std::isfinite(v)) return std::nullopt;
  // The digits as typed: mantissa digits, the places after the point, the
  // exponent (within the field's range, so a few hundred at most).
  std::string digits;
  int places = 0;
  long exponent = 0;
  bool afterPoint = false, negative = false;
  // Rebuilds the exact value from the digits. "-12,5e2" gives the digits 125, one place after the
  // point and exponent 2, so a shift of 1 and the value -1250.
  for (const char* c = first; c != last; ++c) {
    if (*c == '-') negative = true;
    else if (*c == '.') afterPoint = true;
    else if (*c == 'e' || *c == 'E') {
      exponent = std::strtol(c + 1, nullptr, 10);
      break;
    } else if (*c >= '0' && *c <= '9') {
      digits += *c;
      if (afterPoint) ++places;
    }
  }
  const long shift = exponent - places;
  // A text with no digits is refused, and |shift| stays at most 4000, so the power of ten below
  // stays bounded.
  if (digits.empty() || shift > 4000 || shift < -4000) return std::nullopt;
  // No leading zeros: a text of digits with one would read as octal.
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
  const BigInteger ten = boost::multiprecision::pow(BigInteger(10), static_cast<unsigned>(shift < 0 ? -shift : shift));
  // A negative shift divides by the power of ten and a positive one multiplies; the sign is
  // applied afterwards because the digits carry none.
  Rational q = shift < 0 ? Rational(BigInteger(digits), ten) : Rational(BigInteger(digits) * ten);
  if (negative) q = -q;
  return q;
}

// FormatReal with a decimal point whatever the separator.
QString Dec(const BoundedReal& x) { return Q(FormatReal(8, x)).replace(QLatin1Char(','), QLatin1Char('.')); }

// Degrees, minutes and seconds of an exact angle, the seconds rounded once.
QString Dms(const Rational& x, const QString& positive, const QString& negative) {
  // Works on |x| and shows the sign by the suffix. 12.5125 gives 12 degrees, then 0.5125·60 =
  // 30.75 gives 30 minutes, and 0.75·60 = 45 seconds; only the seconds are formatted, while
  // degrees and minutes are exact integers.
  const Rational a = abs(x);
  const BigInteger d = numerator(a) / denominator(a);
  const Rational minutes = (a - Rational(d)) * 60;
  const BigInteger m = numerator(minutes) / denominator(minutes);
  const Rational seconds = (minutes - Rational(m)) * 60;
  return QString::fromStdString(d.str()) + QString::fromUtf16(u"°") + QString::fromStdString(m.str()) + "'" +
         Dec(BoundedReal(seconds)) + "\"" + (x >= 0 ? positive : negative);
}

}  // namespace

// The exact angle rounded to the nearest Extended; a text that ParseAngleExact refuses gives none.
std::optional<Extended> ParseAngle(const std::u16string& input) {
  const std::optional<Rational> v = ParseAngleExact(input);
  if (!v) return std::nullopt;
  return NearestExtended(*v);
}

std::optional<Rational> ParseAngleExact(const std::u16string& input) {
  std::u16string_view text(input);
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  // A trailing S or W makes the angle negative. No part reads the letter itself, so it parses only
  // after a marker, as in 12°30'45"W; "12W" alone is refused.
  const int sign = (!text.empty() && (text.back() == u'S' || text.back() == u'W')) ? -1 : 1;
  const std::size_t npos = std::u16string_view::npos;
  const std::size_t a = text.find(u'°'), b = text.find(u'\''), c = text.find(u'"');
  Rational parts[3] = {Rational(0), Rational(0), Rational(0)};
  const auto take = [&](int k, std::size_t from, std::size_t to) {
    if (to < from) return false;
    const auto v = ParseNumber(text.substr(from, to - from));
    if (!v) return false;
    parts[k] = *v;
    return true;
  };
  if (a == npos && b == npos && c == npos) {
    if (!take(0, 0, text.size())) return std::nullopt;
  }
  if (a != npos && !take(0, 0, a)) return std::nullopt;
  // Each part lies between the marker before it and its own marker. An empty part, as the degrees
  // of °30', is refused because ParseNumber finds nothing to read.
  if (b != npos && !take(1, a == npos ? 0 : a + 1, b)) return std::nullopt;
  if (c != npos) {
    std::size_t m = 0;
    if (a != npos) m = a + 1;
    if (b != npos) m = std::max(m, b + 1);
    if (!take(2, m, c)) return std::nullopt;
  }
  // For 12°30'45"W this is (12 + 30/60 + 45/3600)·(-1) = -12.5125, exact because every part stays
  // rational.
  const Rational value = (parts[0] + parts[1] / 60 + parts[2] / 3600) * sign;
  if (!std::isfinite(NearestExtended(value))) return std::nullopt;
  return value;
}

namespace {

BoundedPoint3 SpherePosition(const BoundedReal& r, const SpherePoint& p) {
  const BoundedReal f = BoundedReal(p.latitude), l = BoundedReal(p.longitude);
  // With latitude f from the equator and longitude l: x = r·cos f·cos l, y = r·cos f·sin l and z =
  // r·sin f. All of it is in bounded arithmetic with angles in degrees, 360 to the turn.
  const BoundedReal cf = CosTurn(f, 360);
  return {r * cf * CosTurn(l, 360), r * cf * SinTurn(l, 360), r * SinTurn(f, 360)};
}

BoundedReal SquaredSin(const BoundedReal& degrees) {
  const BoundedReal s = SinTurn(degrees, 360);
  return s * s;
}
BoundedReal SquaredCos(const BoundedReal& degrees) {
  const BoundedReal c = CosTurn(degrees, 360);
  return c * c;
}

}  // namespace

SphereDistanceResult ComputeSphereDistance(const TypedNumber& radius, const SpherePoint& p1, const SpherePoint& p2) {
  return ComputeBounded([&] {
    SphereDistanceResult res;
    const BoundedReal r = BoundedReal::Of(radius);
    res.a = SpherePosition(r, p1);
    res.b = SpherePosition(r, p2);
    // The central angle ω from the typed angles in degrees (their sines
    // exact at the multiples of 30°): sin²(ω/2) = P and cos²(ω/2) = Q, each
    // a sum of squares,
    //   P = sin²(Δφ/2)·cos²(Δλ/2) + cos²(Σφ/2)·sin²(Δλ/2),
    //   Q = cos²(Δφ/2)·cos²(Δλ/2) + sin²(Σφ/2)·sin²(Δλ/2),
    // so ω = 2·atan2(√P, √Q) keeps its digits for near points and for
    // nearly antipodal ones; equal points give exactly 0, antipodal ones
    // exactly half a turn. Longitudes need no reduction: Δλ/2 enters
    // squared, a full turn apart is the same.
    const BoundedReal df = BoundedReal(Rational((p2.latitude - p1.latitude) / 2));
    // The half sums and differences are formed exactly in rationals before they become bounded
    // reals, so only the sines and cosines round.
    const BoundedReal sf = BoundedReal(Rational((p2.latitude + p1.latitude) / 2));
    const BoundedReal dl = BoundedReal(Rational((p2.longitude - p1.longitude) / 2));
    const BoundedReal sinDl = SquaredSin(dl), cosDl = SquaredCos(dl);
    // For example, (0°, 0°) and (0°, 90°) give Δφ/2 = Σφ/2 = 0 and Δλ/2 = 45°. Then P = 0·½ + 1·½
    // = ½ and Q = 1·½ + 0·½ = ½, so ω = 2·atan2(√½, √½) = 90°.
    const BoundedReal P = SquaredSin(df) * cosDl + SquaredCos(sf) * sinDl;
    const BoundedReal Q = SquaredCos(df) * cosDl + SquaredSin(sf) * sinDl;
    const BoundedReal sp = Sqrt(P), sq = Sqrt(Q);
    // The same angle twice: once as the memo's radians, once with 360 to the turn as its degrees.
    // The distance uses the radians.
    res.angle = Atan2(sp, sq, 0) * 2;
    res.angleDegrees = Atan2(sp, sq, 360) * 2;
    res.distance = r * res.angle;
    return res;
  });
}

QStringList SphereDistanceMemoLines(const TypedNumber& radius, const SpherePoint& p1, const SpherePoint& p2,
                                    const SphereDistanceResult& r, const TextMeasurer& font) {
  const QString radiusText = Q(FormatReal(8, BoundedReal::Of(radius)));
  // Names are right-justified to the longer one so the coordinates after them begin in one column:
  // "A" beside "Paris" becomes four blanks and A.
  const int w = static_cast<int>(std::max(p1.name.size(), p2.name.size()));
  const QString n1 = p1.name.rightJustified(w), n2 = p2.name.rightJustified(w);
  QStringList lines;
  AppendHeading(lines, font, GetText(IAbstGPS, 2));
  lines << "   r = " + radiusText << QString();
  AppendHeading(lines, font, GetText(IAbstGPS, 7));
  lines << n1 + Dec(p1.latitude) + ", " + Dec(p1.longitude) << n2 + Dec(p2.latitude) + ", " + Dec(p2.longitude)
        << QString();
  AppendHeading(lines, font, GetText(IAbstGPS, 8));
  lines << n1 + Dms(p1.latitude, "N", "S") + ", " + Dms(p1.longitude, "E", "W")
        << n2 + Dms(p2.latitude, "N", "S") + ", " + Dms(p2.longitude, "E", "W") << QString();
  AppendHeading(lines, font, GetText(IAbstGPS, 9));
  const auto polar = [&radiusText](const SpherePoint& p) {
    // The polar coordinates come in the order radius, longitude, latitude.
    return "(" + radiusText + "|" + Q(FormatReal(8, p.longitude)) + QString::fromUtf16(u"°|") +
           Q(FormatReal(8, p.latitude)) + QString::fromUtf16(u"°)");
  };
  lines << n1 + polar(p1) << n2 + polar(p2) << QString();
  AppendHeading(lines, font, GetText(IAbstGPS, 10));
  const auto cart = [](const BoundedPoint3& v) {
    return "(" + Q(FormatReal(8, v.x)) + "|" + Q(FormatReal(8, v.y)) + "|" + Q(FormatReal(8, v.z)) + ")";
  };
  lines << n1 + cart(r.a) << n2 + cart(r.b) << QString();
  AppendHeading(lines, font, GetText(IAbstGPS, 11));
  // Each point's column uses 12 digits of a figure scale, and the two columns stand side by side,
  // a beside b, over three lines.
  const auto column = [](const BoundedPoint3& v) {
    const FigureScale scale(12);
    std::u16string top, middle, bottom;
    FormatColumnOfTexts(top, middle, bottom, FormatReal(scale, v.x), FormatReal(scale, v.y), FormatReal(scale, v.z));
    return ColumnLines{Q(top), Q(middle), Q(bottom)};
  };
  const ColumnLines a = column(r.a), b = column(r.b);
  lines << "   ->  " + a.top + "   ->  " + b.top << "   a = " + a.middle + "   b = " + b.middle
        << "       " + a.bottom + "       " + b.bottom << QString();
  AppendHeading(lines, font, GetText(IAbstGPS, 13));
  lines << "               ->  ->" << QString::fromUtf16(u"   α = arccos( a · b / r² ) ")
        << "     = " + Q(FormatReal(8, r.angle)) + " [rad] = " + Q(FormatReal(8, r.angleDegrees)) +
               QString::fromUtf16(u"°")
        << QString();
  AppendHeading(lines, font, GetText(IAbstGPS, 12));
  lines << QString::fromUtf16(u"   d = r · α [rad] = ") + Q(FormatReal(8, r.distance));
  return lines;
}

namespace {
constexpr TextItem kSphereDistanceDe[] = {
    {1, u"Berechnet wird die Entfernung zwischen zwei Punkten auf einer Kugel"},
    {2, u"Radius der Kugel"}, {3, u"Longitude"}, {4, u"Latitude"}, {5, u"1. Punkt"}, {6, u"2. Punkt"},
    {7, u"GPS dezimal"}, {8, u"GPS dms"}, {9, u"Polarkoordinaten"}, {10, u"Kartesische Koordinaten"},
    {11, u"Ortsvektoren"}, {12, u"Entfernung"}, {13, u"Zentriwinkel"},
};
constexpr TextItem kSphereDistanceEn[] = {
    {1, u"The distance between two points on a sphere is calculated"},
    {2, u"Radius of the sphere"}, {3, u"Longitude"}, {4, u"Latitude"}, {5, u"1. Point"}, {6, u"2. Point"},
    {7, u"GPS decimal"}, {8, u"GPS dms"}, {9, u"Polar coordinates"}, {10, u"Cartesian coordinates"},
    {11, u"Position vectors"}, {12, u"Distance"}, {13, u"Central angle"},
};
constexpr TextItem kSphereDistanceFr[] = {
    {1, u"Le programme calcule la distance entre deux points d'une sphère"},
    {2, u"Rayon de la sphère"}, {3, u"Longitude"}, {4, u"Latitude"}, {5, u"1er point"}, {6, u"2e point"},
    {7, u"GPS décimal"}, {8, u"GPS dms"}, {9, u"Coordonnées polaires"}, {10, u"Coordonnées cartésiennes"},
    {11, u"Vecteurs position"}, {12, u"Distance"}, {13, u"Angle au centre"},
};
}  // namespace

void RegisterSphereDistanceTexts() {
  // As for the other pages, a static array built on the first call only: one page in three
  // languages.
  static const TextPageRegistration regs[] = {
      {IAbstGPS, TextLanguage::German, kSphereDistanceDe}, {IAbstGPS, TextLanguage::English, kSphereDistanceEn},
      {IAbstGPS, TextLanguage::French, kSphereDistanceFr}};
  (void)regs;
}

}  // namespace zw
