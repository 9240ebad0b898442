#pragma once
// Two lines of space g: x = p + r·u and h: x = q + s·v, classified as
// identical, parallel, skew or intersecting, with their distance in root
// form, the feet of the common perpendicular or the intersection point and
// angle, and the distances from the origin. The computation needs no window;
// the memo lines take a measurer.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "kernel/BoundedGeometry.h"
#include "kernel/ExactGeometry.h"
#include "kernel/ExactNumber.h"
#include "kernel/FormatGeometry.h"
#include "kernel/Types.h"
#include "topics/space/Scene3D.h"

namespace zw {

class TextMeasurer;

enum class LinesRelation { Identical, Parallel, Skew, Intersecting };

struct SpaceLinesResult {
  TVec3 p, u, q, v;         // u and v as given
  GivenValues given;        // the twelve numbers as typed (p, u, q, v), for the memo
  TVec3 f1, f2;             // feet of the common perpendicular; f1 is S for intersecting lines
  BoundedVec3 e1, e2;       // the same exactly, for the memo
  // The same from the numbers as typed where some were terms (each within
  // its enclosure), which the memo prints then.
  std::optional<BoundedPoint3> b1, b2;
  Extended r = 0, s = 0;    // their parameters
  Extended d = 0, dq = 0;   // distance of the lines and its square
  Extended angle = 0;       // degrees, 0 to 90
  QString angleText;  // the angle with the digits its bound proves
  Extended d1 = 0, d1q = 0; // distance of g from the origin
  Extended d2 = 0, d2q = 0; // distance of h from the origin
  bool parallel = false;
  LinesRelation relation = LinesRelation::Skew;
  // Of terms: no precision within the budget decides the relation (the
  // memo says so and shows no feet, point or distance of the lines).
  bool undecided = false;
  // The texts of d, d1 and d2: "√xq = x" when x is not whole and 100·xq
  // is, else x alone (8 digits, more where the figure lies far from the
  // origin).
  QString dText, d1Text, d2Text;
  FigureScale scale{7};  // how finely the texts of S, F1 and F2 resolve the figure
};

// A zero direction (or any other failure) throws CalcFailure(21). Lines are
// identical, parallel, skew or meeting as the numbers typed say where every
// one was typed exactly (`typed`: the twelve numbers p, u, q, v); else as
// each term's enclosure proves (else undecided), and then the points, the
// angle and the distances shown come from each term's enclosure. (A term
// without an enclosure leaves the floats' verdict within what reading may
// have rounded.)
SpaceLinesResult ComputeTwoLines(const TVec3& p, const TVec3& u, const TVec3& q, const TVec3& v,
                                 const std::vector<TypedNumber>& typed = {});

QStringList TwoLinesMemoLines(const SpaceLinesResult& r, const TextMeasurer& font);

// What the picture frames: the lines' points P and Q and the feet F1 and F2
// (or S).
SceneBox TwoLinesSceneBox(const SpaceLinesResult& r);

void RegisterTwoLinesTexts();

}  // namespace zw
