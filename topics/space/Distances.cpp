#include "topics/space/Distances.h"

#include <cmath>

#include "kernel/BoundedGeometry.h"
#include "kernel/BoundedSpace.h"
#include "kernel/CalcFailure.h"
#include "kernel/ExactGeometry.h"
#include "kernel/Format.h"
#include "kernel/FormatGeometry.h"
#include "kernel/Geometry.h"
#include "shell/texts/Texts.h"
#include "topics/space/SpaceText.h"

namespace zw {

namespace {
constexpr int kGiven = 26;
constexpr int kLineUndetermined = 10;

QString PointText(const QString& name, const PointTexts& t) {
  return " " + name + "(" + t[0] + "|" + t[1] + "|" + t[2] + ")";
}
// Three of a figure's numbers as a point; where some number was typed as a
// term the distances come from each term's enclosure (its float is off in
// digits that close or far points show).
BoundedPoint3 PointOfDistanceInputs(const std::vector<BoundedReal>& b, std::size_t i) { return {b[i], b[i + 1], b[i + 2]}; }
}  // namespace

QStringList PointPointMemoLines(const PointTexts& aText, const PointTexts& bText, const TVec3& a,
                                const TVec3& b, const TextMeasurer& font, const std::vector<TypedNumber>& typed) {
  QStringList lines;
  lines << GetMessageText(kGiven) + PointText("A", aText) + "," + PointText("B", bText) << QString();
  AppendHeading(lines, font, GetText(IAbstPP, 2));
  // The square exactly, shown with every digit it has (its root is the
  // distance shown: a square of 2E-30 no longer reads √0), and the distance
  // to the places the points were typed to.
  const FigureValues x = FigureValuesOf(typed, {a.x, a.y, a.z, b.x, b.y, b.z});
  FigureScale scale(8);
  for (std::size_t i = 0; i < 6; ++i) scale.resolve(TypedPlace(x, i));
  std::u16string d = FormatLength(scale, DistSqr3(x.vec3(0), x.vec3(3)), true);
  if (x.typed == Exactness::Rounded && !typed.empty())
    d = FormatReal(scale, ComputeFromTyped(x, typed, [](const std::vector<BoundedReal>& b) {
      return Hypot(b[3] - b[0], b[4] - b[1], b[5] - b[2]);
    }));
  lines << QStringLiteral("  d(A,B) = ") + Q(d);
  return lines;
}

QStringList PointLineMemoLines(const PointTexts& pText, const TVec3& p, const TVec3& q, const TVec3& v,
                               const TextMeasurer& font, const std::vector<TypedNumber>& typed) {
  if (v.x == 0 && v.y == 0 && v.z == 0) throw CalcFailure(kLineUndetermined);
  const std::initializer_list<Extended> floats = {p.x, p.y, p.z, q.x, q.y, q.z, v.x, v.y, v.z};
  const FigureValues x = FigureValuesOf(typed, floats);
  const GivenValues given = GivenValuesOf(typed, floats);
  // The distance from its exact square, to the places P and the line's
  // point were typed to.
  FigureScale scale(8);
  for (std::size_t i = 0; i < 6; ++i) scale.resolve(TypedPlace(x, i));
  std::u16string d = FormatRootOf(scale, DistSqrPointLine3(x.vec3(3), x.vec3(6), x.vec3(0)));
  if (x.typed == Exactness::Rounded && !typed.empty())
    d = FormatReal(scale, ComputeFromTyped(x, typed, [](const std::vector<BoundedReal>& b) {
      return DistancePointLineBounded(PointOfDistanceInputs(b, 3), PointOfDistanceInputs(b, 6), PointOfDistanceInputs(b, 0));
    }));
  QStringList lines;
  lines << GetMessageText(kGiven) + PointText("P", pText) << QString();
  // The given line as typed.
  const ColumnLines qc = ColumnOfTyped(given.vec3(3)), vc = ColumnOfTyped(given.vec3(6));
  lines << "    ->  " + qc.top + "     " + vc.top
        << "g : x = " + qc.middle + QString::fromUtf16(u" + s·") + vc.middle
        << "        " + qc.bottom + "     " + vc.bottom << QString();
  AppendHeading(lines, font, GetText(IAbstPG, 2));
  lines << "  d(P,g) = " + Q(d);
  return lines;
}

QStringList PointPlaneMemoLines(const PointTexts& pText, const TVec3& p, const TVec4& plane,
                                const TextMeasurer& font, const std::vector<TypedNumber>& typed) {
  if (plane.x == 0 && plane.y == 0 && plane.z == 0) throw CalcFailure(msg::IndeterminatePlane);
  const std::initializer_list<Extended> floats = {p.x, p.y, p.z, plane.x, plane.y, plane.z, plane.t};
  const FigureValues x = FigureValuesOf(typed, floats);
  const GivenValues given = GivenValuesOf(typed, floats);
  const QPlane e{x[3], x[4], x[5], x[6]};
  const PointPlaneDistance d = DistPointPlane(x.vec3(0), e, x.typed);
  // The distance to the places P and the plane's constant (over the
  // normal's length) were typed to.
  FigureScale scale(8);
  for (std::size_t i = 0; i < 3; ++i) scale.resolve(TypedPlace(x, i));
  scale.resolve(TypedPlace(x, 6, std::sqrt(NearestExtended(d.normalSquare))));
  QStringList lines;
  lines << GetMessageText(kGiven) + PointText("P", pText) << QString();
  lines << "E : " + Q(FormatPlaneEquationEcho(given[3], given[4], given[5], given[6])) << QString();
  AppendHeading(lines, font, GetText(IAbstPE, 2));
  // Every number of the formula shows with all its digits (none that is
  // not 0 reads 0), or the formula is left out.
  std::u16string text = FormatPointPlaneDistance(scale, d);
  if (x.typed == Exactness::Rounded && !typed.empty())
    text = FormatReal(scale, ComputeFromTyped(x, typed, [](const std::vector<BoundedReal>& b) {
      return DistancePointPlaneBounded(PointOfDistanceInputs(b, 0), PointOfDistanceInputs(b, 3), b[6]);
    }));
  lines << "  d(P,E) = " + Q(text);
  return lines;
}

namespace {
constexpr TextItem kPPDe[] = {{1, u"Berechnet wird die Entfernung zwischen zwei Punkten  A  und  B."},
                              {2, u"Entfernung zwischen A und B :"}};
constexpr TextItem kPPEn[] = {{1, u"The program calculates the distance between two points A and B"},
                              {2, u"Distance between A and B :"}};
constexpr TextItem kPPFr[] = {{1, u"Le programme calcule la distance entre deux points  A  et  B."},
                              {2, u"Distance entre A et B :"}};
constexpr TextItem kPGDe[] = {{1, u"Berechnet wird der Abstand zwischen einem Punkt und einer Geraden"},
                              {2, u"Abstand zwischen P und g :"}, {3, u"g durch 2 Pkte"}};
constexpr TextItem kPGEn[] = {{1, u"The program calculates the distance between a point and a line"},
                              {2, u"Distance between P and g :"}, {3, u"g bye 2 pts"}};
constexpr TextItem kPGFr[] = {{1, u"Le programme calcule la distance entre un point et une droite"},
                              {2, u"Distance entre P et g :"}, {3, u"g par 2 points"}};
constexpr TextItem kPEDe[] = {{1, u"Berechnet wird der Abstand zwischen einem Punkt und einer Ebene"},
                              {2, u"Abstand zwischen P und E :"}};
constexpr TextItem kPEEn[] = {{1, u"The program calculates the distance between a point and a plane"},
                              {2, u"Distance between P and E :"}};
constexpr TextItem kPEFr[] = {{1, u"Le programme calcule la distance entre un point et un plan"},
                              {2, u"Distance entre P et E :"}};
}  // namespace

void RegisterDistanceTexts() {
  static const TextPageRegistration regs[] = {
      {IAbstPP, TextLanguage::German, kPPDe}, {IAbstPP, TextLanguage::English, kPPEn},
      {IAbstPP, TextLanguage::French, kPPFr}, {IAbstPG, TextLanguage::German, kPGDe},
      {IAbstPG, TextLanguage::English, kPGEn}, {IAbstPG, TextLanguage::French, kPGFr},
      {IAbstPE, TextLanguage::German, kPEDe}, {IAbstPE, TextLanguage::English, kPEEn},
      {IAbstPE, TextLanguage::French, kPEFr}};
  (void)regs;
}

}  // namespace zw
