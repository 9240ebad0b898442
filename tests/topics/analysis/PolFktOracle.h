#pragma once
// The zeros, extrema and inflection points of a polynomial discussion's memo
// checked against the test-side oracle (tests/kernel/poly_oracle.h): every
// point listed (the count is a verdict), each of the right kind, every shown
// digit of x, y and the slope the oracle's value rounded half up.
#include <QString>
#include <QStringList>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "tests/kernel/poly_oracle.h"

namespace zw::polfkt_oracle {

using namespace zw::poly_oracle;

struct PointLine {
  std::string name, x, y, m;
};

// "N₂( 5E-7 | 0 )      m =  0" → {"N₂", " 5E-7", " 0", " 0"}.
inline std::optional<PointLine> ParsePoint(const QString& line) {
  const qsizetype open = line.indexOf(u'('), bar = line.indexOf(u'|'), close = line.indexOf(u')'),
                  m = line.indexOf(QStringLiteral("m = "));
  if (open < 0 || bar < open || close < bar || m < close) return std::nullopt;
  return PointLine{line.left(open).trimmed().toStdString(), line.mid(open + 1, bar - open - 1).toStdString(),
                   line.mid(bar + 1, close - bar - 1).toStdString(), line.mid(m + 4).toStdString()};
}

// The point lines of a section (after its heading and underline).
inline std::vector<PointLine> Points(const QStringList& lines, const QString& heading) {
  std::vector<PointLine> out;
  const qsizetype at = lines.indexOf(heading);
  if (at < 0) return out;
  for (qsizetype i = at + 2; i < lines.size() && !lines[i].isEmpty(); ++i)
    if (auto p = ParsePoint(lines[i])) out.push_back(*p);
  return out;
}

// The first derivative of p of order ≥ from that is not 0 at z: its order
// and sign (0, 0 when none).
inline std::pair<int, int> FirstNonZero(const QPoly& p, int from, const Zero& z) {
  QPoly d = p;
  for (int j = 0; j < from; ++j) d = Derivative(d);
  for (int order = from; !d.empty(); ++order, d = Derivative(d)) {
    const Value v = ValueAt(d, z);
    if (v.exact && *v.exact == 0) continue;
    return {order, v.x > 0 ? 1 : -1};
  }
  return {0, 0};
}

// A shown coordinate: the exact value of a rational point as its fraction,
// else the value rounded at six significant digits.
inline std::string CheckCoordinate(const std::string& text, const Value& v) {
  const auto shown = Shown(text);
  if (shown && v.exact && *shown == *v.exact) return {};
  // A fraction the oracle did not know to be rational: its 50 digits agree.
  if (shown && text.find('/') != std::string::npos && !v.exact &&
      abs(Float50(*shown) - v.x) <= abs(v.x) * Float50("1e-30"))
    return {};
  return CheckShown(text, v, 6);
}

struct Report {
  std::vector<std::string> faults;
  int points = 0;
};

inline void CheckSection(Report& report, const std::string& what, std::vector<PointLine> lines,
                         const std::vector<Zero>& points, const std::vector<char>& kinds, const QPoly& f,
                         const QPoly& slopeOf, bool zeroY, bool zeroSlope) {
  if (lines.size() != points.size()) {
    report.faults.push_back(what + ": " + std::to_string(lines.size()) + " listed, the oracle has " +
                            std::to_string(points.size()));
    return;
  }
  std::sort(lines.begin(), lines.end(), [](const PointLine& a, const PointLine& b) {
    return Shown(a.x).value_or(0) < Shown(b.x).value_or(0);
  });
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const PointLine& l = lines[i];
    const Zero& z = points[i];
    auto fault = [&](const std::string& part, const std::string& msg) {
      if (!msg.empty()) report.faults.push_back(what + " " + l.name + " " + part + ": " + msg);
    };
    ++report.points;
    if (kinds[i] != 0 && (l.name.empty() || l.name[0] != kinds[i]))
      fault("kind", "named " + l.name + ", the oracle has " + std::string(1, kinds[i]));
    const Value x{z.x, z.exact};
    fault("x", CheckCoordinate(l.x, x));
    if (zeroY) fault("y", Shown(l.y) == Q(0) ? std::string() : "'" + l.y + "' is not 0");
    else fault("y", CheckCoordinate(l.y, ValueAt(f, z)));
    if (zeroSlope) fault("m", Shown(l.m) == Q(0) ? std::string() : "'" + l.m + "' is not 0");
    else fault("m", CheckShown(l.m, ValueAt(slopeOf, z), 6));
  }
}

// Checks the zeros, extrema and inflection points of a discussion's memo
// against the oracle for ƒ; `rationalZeros`: the rational zeros of ƒ, ƒ', ƒ''
// that are known (kept exact by the oracle). Sections are found by their
// German headings.
inline Report CheckDiscussion(const QStringList& lines, const QPoly& f, const std::vector<Q>& rationalZeros = {}) {
  Report report;
  const QPoly d1 = Derivative(f), d2 = Derivative(d1);
  // Zeros.
  {
    const std::vector<Zero> zeros = Degree(f) >= 1 ? RealZeros(f, rationalZeros) : std::vector<Zero>{};
    CheckSection(report, "zero", Points(lines, QStringLiteral("Nullstellen")), zeros,
                 std::vector<char>(zeros.size(), 0), f, d1, true, false);
  }
  // Extrema: zeros of ƒ' where the first derivative of ƒ'' on that is not 0
  // has an even order; a minimum where it is positive.
  {
    std::vector<Zero> extrema;
    std::vector<char> kinds;
    if (Degree(d1) >= 1)
      for (const Zero& z : RealZeros(d1, rationalZeros)) {
        const auto [order, sign] = FirstNonZero(f, 2, z);
        if (order % 2 == 0 && order > 0) extrema.push_back(z), kinds.push_back(sign > 0 ? 'T' : 'H');
      }
    CheckSection(report, "extremum", Points(lines, QStringLiteral("Extrema")), extrema, kinds, f, d1, false, true);
  }
  // Inflection points: zeros of ƒ'' where ƒ'' changes its sign.
  {
    std::vector<Zero> inflections;
    if (Degree(d2) >= 1)
      for (const Zero& z : RealZeros(d2, rationalZeros))
        if (FirstNonZero(f, 3, z).first % 2 == 1) inflections.push_back(z);
    CheckSection(report, "inflection point", Points(lines, QStringLiteral("Wendepunkte")), inflections,
                 std::vector<char>(inflections.size(), 'W'), f, d1, false, false);
  }
  return report;
}

}  // namespace zw::polfkt_oracle
