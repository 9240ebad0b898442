#pragma once
// The plane through three points, callable without a window: its directions,
// its coordinate equation, its distance from the origin, the memo text and
// what its picture marks.
#include <QStringList>
#include <vector>

#include "kernel/ExactGeometry.h"
#include "kernel/Types.h"
#include "topics/space/Scene3D.h"

namespace zw {

class TextMeasurer;

struct PlaneThroughPoints {
  TVec3 a, b, c;      // the points as typed
  TVec3 r, s;         // B - A and C - A, each reduced to small whole numbers where it can be
  TVec4 n;            // n.x·x + n.y·y + n.z·z = n.t, the normal reduced
  QPlane exact;       // the same plane exactly
  Extended d = 0;     // distance of the plane from the origin
  GivenValues given;  // the nine numbers as typed, for the memo
  FigureScale lengths{8};  // the places the points were typed to, for d
  // Where some number was typed as a term: the figure's numbers and the
  // numbers as typed, from which the memo computes what it shows (each term
  // within its enclosure).
  FigureValues values;
  std::vector<TypedNumber> typed;
};

// Collinear or equal points throw CalcFailure(8). `typed`: the nine
// coordinates as typed (A, B, C): decided and computed from them where
// every one was typed exactly.
PlaneThroughPoints PlaneThroughThreePoints(const TVec3& a, const TVec3& b, const TVec3& c,
                                           const std::vector<TypedNumber>& typed = {});
QStringList EbeneMemoLines(const PlaneThroughPoints& e, const TextMeasurer& font);

// The trace points the memo lists (where the plane meets an axis), marked
// in the picture.
std::vector<TVec3> EbeneTraceMarks(const TVec4& n);
// What the picture frames: A, B, C and the trace points.
SceneBox EbeneSceneBox(const PlaneThroughPoints& e);

}  // namespace zw
