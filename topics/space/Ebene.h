#pragma once
// The plane through three points, callable without a window: its directions,
// its coordinate equation, its distance from the origin, the memo text and
// what its picture marks.
#include <QStringList>
#include <optional>
#include <vector>

#include "kernel/BoundedSpace.h"
#include "kernel/ExactGeometry.h"
#include "kernel/Types.h"
#include "topics/space/Scene3D.h"

namespace zw {

class TextMeasurer;

// What the memo shows of a plane through three points some of whose
// numbers were typed as terms, from each term's enclosure (its float is off
// in digits that close points or far traces show): B − A and C − A over
// their largest components, the equation, the distance from the origin and
// the traces on the axes where the enclosures prove that the normal's
// component is not 0 (`traceOpen` where they leave it open).
struct PlaneOfTerms {
  BoundedPoint3 r, s;
  BoundedPlane plane;
  BoundedReal distance;
  std::optional<BoundedReal> traces[3];
  bool traceOpen[3] = {false, false, false};
};

struct PlaneThroughPoints {
  TVec3 a, b, c;      // the points as typed
  TVec3 r, s;         // B - A and C - A, each reduced to small whole numbers where it can be
  TVec4 n;            // n.x·x + n.y·y + n.z·z = n.t, the normal reduced
  QPlane exact;       // the same plane exactly
  Extended d = 0;     // distance of the plane from the origin
  GivenValues given;  // the nine numbers as typed, for the memo
  FigureScale lengths{8};  // the places the points were typed to, for d
  // Where some number was typed as a term: the figure's numbers, the
  // numbers as typed and, where every term has an enclosure, what the memo
  // shows (without, no digit of it is proven).
  FigureValues values;
  std::vector<TypedNumber> typed;
  std::optional<PlaneOfTerms> terms;
  // Points typed as terms that no precision proves on a line or off one:
  // no plane (the memo says so, the picture shows none).
  bool undecided = false;
};

// Collinear or equal points throw CalcFailure(8). `typed`: the nine
// coordinates as typed (A, B, C): decided and computed from them where
// every one was typed exactly, from their enclosures where some were typed
// as terms (`undecided` where no precision decides whether they lie on a
// line).
PlaneThroughPoints PlaneThroughThreePoints(const TVec3& a, const TVec3& b, const TVec3& c,
                                           const std::vector<TypedNumber>& typed = {});
QStringList EbeneMemoLines(const PlaneThroughPoints& e, const TextMeasurer& font);

// The trace points the memo lists (where the plane meets an axis), marked
// in the picture.
std::vector<TVec3> EbeneTraceMarks(const TVec4& n);
// What the picture frames: A, B, C and the trace points.
SceneBox EbeneSceneBox(const PlaneThroughPoints& e);

}  // namespace zw
