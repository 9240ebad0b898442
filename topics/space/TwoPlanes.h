#pragma once
// Two planes a·x + b·y + c·z = d: their line of intersection with its point
// as exact fractions, its reduced direction, its distance from the origin and
// the angle between the planes; or, for parallel planes, their signed
// distance. The computation needs no window; the memo lines take a measurer.
#include <QStringList>
#include <array>
#include <string>
#include <vector>

#include "kernel/ExactGeometry.h"
#include "kernel/ExactNumber.h"
#include "kernel/Types.h"
#include "topics/space/Scene3D.h"

namespace zw {

class TextMeasurer;

struct TwoPlanesResult {
  TVec4 typed1, typed2;  // the planes as given
  GivenValues given;     // their eight numbers as typed, for the memo
  TVec4 e1, e2;          // the planes as reduced
  bool parallel = false;
  // Of terms: no precision within the budget decides whether the planes
  // are parallel (the memo says so and shows no line or distance).
  bool undecided = false;
  Extended d = 0;        // parallel: signed distance; otherwise the picture's size value
  TVec3 point;           // a point of the line (the chosen coordinate 0)
  TVec3 direction;       // reduced to small whole numbers where it can be
  std::array<std::u16string, 3> pointLines, directionLines;
  Extended dd = 0;       // squared distance of the line from the origin (kept from before when parallel)
  Extended angle = 0;    // degrees, 0 to 90
  QString angleText;  // the angle with the digits its bound proves
  std::u16string dText;  // the distance (parallel: d, else √dd) from its exact square
};

// A plane with a zero normal and a non-zero constant throws CalcFailure(23);
// parallel normals that the reduction left different (opposite signs)
// CalcFailure(14). `previousDd` is what a parallel pair keeps as dd.
// `typed`: the eight numbers as typed (e1, then e2): the planes are then
// decided and their line computed from the exact values where every one
// was typed exactly; of terms parallel where their enclosures prove it
// (else undecided), and the line from the enclosures.
TwoPlanesResult ComputeTwoPlanes(TVec4 e1, TVec4 e2, Extended previousDd = 0,
                                 const std::vector<TypedNumber>& typed = {});

QStringList TwoPlanesMemoLines(const TwoPlanesResult& r, const TextMeasurer& font);

// What the picture frames: the point of the line of intersection, or for
// parallel planes each plane's point nearest to the origin.
SceneBox TwoPlanesSceneBox(const TwoPlanesResult& r);

// Both planes' outlines (pens 1 and 2) and, unless parallel, the line (pen
// 3) on the emptied view, scaled to its height; ends with InitView3D and
// gives the scene's frame.
SceneFrame BuildTwoPlanesScene(TRot3D& view, const TwoPlanesResult& r, const ScenePen& plane1, const ScenePen& plane2,
                         const ScenePen& line);

void RegisterTwoPlanesTexts();

}  // namespace zw
