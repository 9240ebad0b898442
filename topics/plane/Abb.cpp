#include "topics/plane/Abb.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "kernel/BasicMath.h"
#include "kernel/BoundedGeometry.h"
#include "kernel/CalcFailure.h"
#include "kernel/CheckedInput.h"
#include "kernel/Format.h"
#include "kernel/FormatGeometry.h"
#include "kernel/MatrixBounds.h"
#include "kernel/Geometry.h"
#include "shell/kit/Symbols.h"
#include "shell/texts/Texts.h"
#include "topics/frame/DecimalText.h"
#include "topics/plane/PlaneKit.h"

namespace zw {

namespace {

// The axis through (w1|w2) and (w3|w4) as y = m·x + n.
void Axis(const Mapping& map, Extended& m, Extended& n) {
  m = map.w[0] != map.w[2] ? (map.w[1] - map.w[3]) / (map.w[0] - map.w[2]) : 1e100L;
  n = map.w[1] - m * map.w[0];
}

// A typed parameter repeated in the memo: with the digits it was typed with.
QString G(int digits, Extended x) { return Q(FormatRealEcho(digits, x)); }

// Parameter i of a mapping repeated in its list and memo, from its value as
// typed: a fraction or decimal exactly (1/3, not the digits of its float),
// a term (π/3, √2·10^12) with the digits its enclosure makes certain. A
// term whose enclosure decides nothing here (it has none, or it holds 0:
// sin π) is repeated as every field repeats a typed number (FormatRealEcho:
// the digits the term proves at a higher precision, 0 where it is 0 beyond
// them, else the term as typed), never from its float, which may be off in
// its first digit (tan next to its pole). A mapping that holds only floats
// repeats them as before.
QString TypedParameter(int digits, const Mapping& m, int i) {
  const std::size_t k = std::size_t(i);
  const TypedNumber& t = m.typed[k];
  if (t.x != m.w[k]) return G(digits, m.w[k]);
  if (t.exact) return Q(FormatRealEcho(digits, *t.exact));
  if (std::isfinite(t.radius)) {
    const BoundedReal b = BoundedReal::Of(t);
    if (ProvenSign(b)) return Q(FormatReal(digits, b));
  }
  return Q(FormatRealEcho(digits, t));
}

// The image of a point bounded: from the parameters and the corners as
// typed, exact where the mapping is rational (translations, reflections,
// dilations) and they were typed exactly, enclosed where it takes a sine or
// tangent or they are terms. The axis through P = (w1|w2) and Q = (w3|w4)
// along d = Q − P; P = Q is the vertical through P, as the floats take it.
// `turn`: the cosine and sine of the rotation's or shear's angle
// (TurnOf), taken once for every corner.
struct Turn {
  BoundedReal cos, sin;
};
Turn TurnOf(const Mapping& map) {
  const int angle = map.kind == MkRotation ? 2 : map.kind == MkShear ? 4 : -1;
  if (angle < 0) return {};
  const BoundedReal a = BoundedReal::Of(MappingParameter(map, angle));
  return {CosTurn(a, 360), SinTurn(a, 360)};
}
BoundedPoint2 ApplyBounded(const Mapping& map, const Turn& turn, const BoundedPoint2& p) {
  using B = BoundedReal;
  const auto w = [&](int i) { return B::Of(MappingParameter(map, i)); };
  const B w0 = w(0), w1 = w(1), w2 = w(2);
  const auto axis = [&] {
    BoundedPoint2 d{w2 - w0, w(3) - w1};
    if (d.x.exact() && d.y.exact() && *d.x.exact() == 0 && *d.y.exact() == 0) d = {0, 1};
    return d;
  };
  const B X = p.x - w0, Y = p.y - w1;
  switch (map.kind) {
    case MkTranslation: return {p.x + w0, p.y + w1};
    case MkLineReflection: {
      // P + 2·(d·(p − P))/|d|²·d − (p − P).
      const BoundedPoint2 d = axis();
      const B k = 2 * (d.x * X + d.y * Y) / (d.x * d.x + d.y * d.y);
      return {w0 + k * d.x - X, w1 + k * d.y - Y};
    }
    case MkPointReflection: return {2 * w0 - p.x, 2 * w1 - p.y};
    case MkRotation: {
      const B &c = turn.cos, &sn = turn.sin;
      return {w0 + X * c - Y * sn, w1 + X * sn + Y * c};
    }
    case MkDilation: return {w0 + X * w2, w1 + Y * w2};
    case MkShear: {
      // p + (d × (p − P))·tan α / |d|²·d, a shift along the axis by tan α
      // times the distance from it.
      const BoundedPoint2 d = axis();
      const B g = (d.y * X - d.x * Y) * turn.sin / turn.cos / (d.x * d.x + d.y * d.y);
      return {p.x + g * d.x, p.y + g * d.y};
    }
    default: return p;
  }
}

// A corner's coordinate as typed, where its reading is the float the run
// started from.
BoundedReal CornerOf(Extended x, const std::vector<TypedNumber>& typed, std::size_t i) {
  if (i < typed.size() && typed[i].x == x) return BoundedReal::Of(typed[i]);
  return ExactOf(x);
}

// The images of the corners through the chain, bounded at the precision in
// force.
std::vector<std::vector<BoundedPoint2>> BoundedImages(const MappingChain& chain, const std::vector<TVec2>& corners,
                                                     const std::vector<TypedNumber>& typed, int last) {
  std::vector<std::vector<BoundedPoint2>> images(1);
  for (std::size_t c = 0; c < corners.size(); ++c)
    images[0].push_back({CornerOf(corners[c].x, typed, 2 * c), CornerOf(corners[c].y, typed, 2 * c + 1)});
  for (int a = 1; a <= last; ++a) {
    std::vector<BoundedPoint2> next;
    const Turn turn = TurnOf(chain.at(a));
    for (const BoundedPoint2& q : images.back()) next.push_back(ApplyBounded(chain.at(a), turn, q));
    images.push_back(std::move(next));
  }
  return images;
}

// Each image's corners as printed (m ≥ 1), nothing for a corner whose bound
// proves no digit. Each image resolves itself (its shortest side, however
// far from the origin the mappings take it), measured on the bounds: the
// floats of a long chain may lie far off.
using CornerTexts = std::vector<std::vector<std::optional<std::u16string>>>;
CornerTexts CornerTextsOf(const std::vector<std::vector<BoundedPoint2>>& images) {
  CornerTexts texts(images.size());
  for (std::size_t m = 1; m < images.size(); ++m) {
    const std::vector<BoundedPoint2>& image = images[m];
    FigureScale scale(5);
    for (std::size_t c = 0; c < image.size(); ++c) {
      const TVec2 p = NearestOf(image[c]), q = NearestOf(image[(c + 1) % image.size()]);
      if (std::isfinite(p.x) && std::isfinite(p.y)) scale.reach(p);
      if (std::isfinite(q.x) && std::isfinite(q.y)) scale.feature(Dist2(p, q));
    }
    for (std::size_t c = 0; c < image.size(); ++c) {
      const bool proven = ShowsProven(scale, image[c].x) && ShowsProven(scale, image[c].y);
      const std::u16string name = (QString(QChar(char16_t(u'A' + c))) + SubScriptDigits(int(m))).toStdU16String();
      texts[m].push_back(proven ? std::optional(FormatBoundedPoint2(scale, name, image[c])) : std::nullopt);
    }
  }
  return texts;
}

// The images' corners printed from their bounds: at 256 bits, and at 1024
// and 2048 where a cancellation left a corner without a proven digit while
// more bits still narrow its bound (the longest chain of the largest polygon
// stays well within the interface's time at 2048). A corner that no precision proves (a term without
// an enclosure, or one wider than the image) stays without its text.
CornerTexts ProvenCornerTexts(const MappingChain& chain, const std::vector<TVec2>& corners,
                              const std::vector<TypedNumber>& typed, int last) {
  CornerTexts texts(std::size_t(last) + 1, std::vector<std::optional<std::u16string>>(corners.size()));
  Extended openRadius = std::numeric_limits<Extended>::infinity();
  for (long bits : {256L, 1024L, 2048L}) {
    BoundedPrecisionScope scope(bits);
    std::vector<std::vector<BoundedPoint2>> images;
    try {
      images = BoundedImages(chain, corners, typed, last);
    } catch (const BoundedUndecided&) {
      continue;  // an axis whose points the bounds leave apart or not
    }
    texts = CornerTextsOf(images);
    Extended widest = 0;
    for (std::size_t m = 1; m < images.size(); ++m)
      for (std::size_t c = 0; c < corners.size(); ++c)
        if (!texts[m][c]) widest = std::max({widest, images[m][c].x.radius(), images[m][c].y.radius()});
    // Done where every corner shows, or the bounds no longer narrow with
    // the bits (they are as wide as the numbers typed).
    if (widest == 0 || !(widest < std::ldexp(openRadius, -64))) break;
    openRadius = widest;
  }
  return texts;
}

}  // namespace

TypedNumber MappingParameter(const Mapping& m, int i) {
  const std::size_t k = std::size_t(i);
  if (m.typed[k].x == m.w[k]) return m.typed[k];
  return {m.w[k], ExactOf(m.w[k]), 0};
}

int ParameterCount(int kind) {
  static constexpr int counts[7] = {0, 2, 4, 2, 3, 3, 5};
  return kind >= 0 && kind <= 6 ? counts[kind] : 0;
}

TVec2 ApplyMapping(const Mapping& map, const TVec2& p) {
  const auto& w = map.w;
  const Extended x = p.x, y = p.y;
  switch (map.kind) {
    case MkTranslation: return {x + w[0], y + w[1]};
    case MkLineReflection: {
      Extended m, n;
      Axis(map, m, n);
      return {2 * ((y - n) * m + x) / (m * m + 1) - x, 2 * ((m * y + x) * m + n) / (m * m + 1) - y};
    }
    case MkPointReflection: return {2 * w[0] - x, 2 * w[1] - y};
    case MkRotation: {
      const Extended c = CosDeg(w[2]), s = SinDeg(w[2]);
      return {w[0] + (x - w[0]) * c - (y - w[1]) * s, w[1] + (x - w[0]) * s + (y - w[1]) * c};
    }
    case MkDilation: return {w[0] + (x - w[0]) * w[2], w[1] + (y - w[1]) * w[2]};
    case MkShear: {
      Extended m, n;
      Axis(map, m, n);
      const Extended g = (m * x - y + n) * TanDeg(w[4]) / (m * m + 1);
      return {x + g, y + m * g};
    }
    default: return p;
  }
}

void MappingChain::remove(int t) {
  if (t < 1 || t > count_) return;
  for (int i = t; i < count_; ++i) map_[std::size_t(i)] = map_[std::size_t(i + 1)];
  map_[std::size_t(count_)] = {};
  --count_;
}

void MappingChain::replace(int t, const Mapping& m) { map_[std::size_t(std::clamp(t > count_ ? count_ : t, 0, MaxMappings))] = m; }

int MappingChain::insert(int t, const Mapping& m) {
  if (count_ >= MaxMappings) throw CalcFailure(msg::TooManyData);
  int slot = count_ + 1;
  if (t >= 1 && t <= count_) {
    for (int i = count_; i >= t; --i) map_[std::size_t(i + 1)] = map_[std::size_t(i)];
    slot = t;
  }
  ++count_;
  map_[std::size_t(slot)] = m;
  return slot;
}

void MappingChain::toggleConstruction(int t) {
  if (t >= 1 && t <= count_) map_[std::size_t(t)].construction = !map_[std::size_t(t)].construction;
}

void MappingChain::setCount(int n) { count_ = std::clamp(n, 0, MaxMappings); }

void MappingChain::clear() { *this = MappingChain(); }

std::vector<std::vector<TVec2>> RunMappings(const MappingChain& chain, const std::vector<TVec2>& corners) {
  std::vector<std::vector<TVec2>> images{corners};
  images.reserve(std::size_t(chain.count()) + 1);
  for (int a = 1; a <= chain.count(); ++a) {
    std::vector<TVec2> next;
    next.reserve(corners.size());
    for (const TVec2& p : images.back()) {
      const TVec2 q = ApplyMapping(chain.at(a), p);
      // A chain of large factors or steep shears outgrows what the chart and
      // the text can hold.
      if (!std::isfinite(double(q.x)) || !std::isfinite(double(q.y))) throw CalcFailure(msg::ImproperData);
      next.push_back(q);
    }
    images.push_back(std::move(next));
  }
  return images;
}

QString MappingText(int i, const Mapping& m) {
  if (m.kind < 1 || m.kind > 6) return QString::number(i) + QStringLiteral(": ") + QString(30, QLatin1Char(' '));
  const auto Par = [&m](int digits, int k) { return TypedParameter(digits, m, k); };
  const QString bar = QString(QChar(0x01C0)), alpha = AlphaSign();
  QString t;
  switch (m.kind) {
    case MkTranslation: t = QStringLiteral("dx=") + Par(5, 0) + QStringLiteral(", dy=") + Par(5, 1); break;
    case MkLineReflection:
      t = QStringLiteral("a=(PQ), P(") + Par(4, 0) + bar + Par(4, 1) + QStringLiteral("), Q(") + Par(4, 2) + bar +
          Par(4, 3) + QStringLiteral(")");
      break;
    case MkPointReflection: t = QStringLiteral("Z(") + Par(5, 0) + QStringLiteral("|") + Par(5, 1) + QStringLiteral(")"); break;
    case MkRotation:
      t = QStringLiteral("Z(") + Par(5, 0) + bar + Par(5, 1) + QStringLiteral("), ") + alpha + QStringLiteral("=") +
          Par(5, 2) + DegreeSign();
      break;
    case MkDilation:
      t = QStringLiteral("Z(") + Par(5, 0) + QStringLiteral("|") + Par(5, 1) + QStringLiteral("), k=") + Par(5, 2);
      break;
    case MkShear:
      t = QStringLiteral("a=(PQ), P(") + Par(4, 0) + bar + Par(4, 1) + QStringLiteral("), Q(") + Par(4, 2) + bar +
          Par(4, 3) + QStringLiteral("), ") + alpha + QStringLiteral("=") + Par(4, 4) + DegreeSign();
      break;
    default: break;
  }
  QString line = Q(FormatReal(2, i)) + QStringLiteral(". ") + GetText(IAbb, 10 * m.kind + 200) + QStringLiteral(": ") + t;
  if (m.construction) line += QStringLiteral("  ") + QString::fromUtf8("\xF0\x9F\x97\xB9");
  return line;
}

QStringList MappingResults(const MappingChain& chain, const std::vector<std::vector<TVec2>>& images,
                           const std::vector<TypedNumber>& typed) {
  QStringList lines;
  // What the points print: bounded, from the corners and the parameters.
  const CornerTexts shown = ProvenCornerTexts(chain, images[0], typed, std::min(chain.count(), int(images.size()) - 1));
  auto corners = [&](int m) {
    QStringList points;
    for (std::size_t c = 0; c < images[0].size(); ++c) {
      // The typed polygon as typed, its images with five digits at their scale.
      if (m == 0) {
        points << Q(FormatPoint2Echo(std::u16string(1, char16_t(u'A' + c)), images[0][c], 15));
      } else if (const std::optional<std::u16string>& text = shown[std::size_t(m)][c]) {
        points << Q(*text);
      } else {
        points << QString(QChar(char16_t(u'A' + c))) + SubScriptDigits(m) + QStringLiteral("(") +
                      GetMessageText(msg::NoCertainDigit) + QStringLiteral(")");
      }
    }
    lines << points.join(QStringLiteral(", ")) << QString();
  };
  lines << GetText(IAbb, 301);
  corners(0);
  for (int a = 1; a <= chain.count() && a < int(images.size()); ++a) {
    lines << MappingText(a, chain.at(a));
    corners(a);
  }
  return lines;
}

Extended ReadMappingValue(const QString& text) { return ReadDecimalText(text).value_or(0.0); }

TypedNumber ReadMappingTyped(const QString& text) {
  TypedNumber t{ReadMappingValue(text), Rational(0), 0};
  if (!ReadDecimalText(text)) return t;
  // The digits as stored ("-1,5E-20"): the reading above is a double.
  std::u16string s = text.trimmed().toUpper().replace(QLatin1Char(','), QLatin1Char('.')).toStdU16String();
  const bool negative = !s.empty() && s[0] == u'-';
  const std::optional<Rational> q = ExactNumberAt(s, !s.empty() && (s[0] == u'-' || s[0] == u'+') ? 1 : 0);
  if (!q) return {t.x, std::nullopt, 0};
  t.exact = negative ? Rational(-*q) : *q;
  t.x = NearestExtended(*t.exact);
  return t;
}

int ReadMappingKind(const QString& text) {
  const Extended v = ReadMappingValue(text);
  return v >= 0 && v <= 6 && v == std::floor(v) ? int(v) : 0;
}

int ReadMappingCount(const QString& text) {
  const Extended v = ReadMappingValue(text);
  if (!(v > 0)) return 0;
  return v >= MaxMappings ? MaxMappings : int(v);
}

QString MappingValueText(Extended x) { return Q(FormatGeneral(15, x)); }

}  // namespace zw
