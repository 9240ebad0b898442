#pragma once
// A line x = p + t·u and a plane a·x + b·y + c·z = d: the intersection point
// and the angle between them, or the signed distance of a parallel line, or
// that the line lies in the plane. The computation needs no window; the memo
// lines take a measurer.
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

struct LinePlaneResult {
  TVec4 plane;
  TVec3 p, u;
  GivenValues given;   // the ten numbers as typed (plane, p, u), for the memo
  bool parallel = false;
  bool inPlane = false;  // parallel and in the plane
  // Of terms: no precision within the budget decides whether the line
  // meets the plane (the memo says so and shows no point, angle or
  // distance).
  bool undecided = false;
  TVec3 point;         // the intersection point S
  BoundedVec3 exact;   // the same exactly, for the memo
  // The same from the numbers as typed where some were terms (each within
  // its enclosure), which the memo prints then.
  std::optional<BoundedPoint3> bounded;
  Extended angle = 0;  // degrees, 0 to 90
  QString angleText;  // the angle with the digits its bound proves
  Extended d = 0;      // parallel: signed distance of the line from the plane; else |S|
  std::u16string dText;  // parallel: that distance from its exact square
  Extended d1 = 0;     // what sizes the picture
  FigureScale scale{7};  // how finely the texts resolve the figure
};

// A zero normal throws CalcFailure(18) whatever the constant, then a zero
// direction CalcFailure(10); any other failure CalcFailure(17). `typed`:
// the ten numbers as typed (plane, p, u): decided and computed from the
// exact values where every one was typed exactly; of terms parallel or in
// the plane where their enclosures prove it (else undecided), and the
// point, angle and distance from the enclosures.
LinePlaneResult ComputeLinePlane(const TVec4& plane, const TVec3& p, const TVec3& u,
                                 const std::vector<TypedNumber>& typed = {});

QStringList LinePlaneMemoLines(const LinePlaneResult& r, const TextMeasurer& font);

// What the picture frames: the line's point P and the intersection point S,
// or for a parallel line P and the plane's point nearest to it.
SceneBox LinePlaneSceneBox(const LinePlaneResult& r);

void RegisterLinePlaneTexts();

}  // namespace zw
