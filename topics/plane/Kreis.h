#pragma once
// Circle and circle parts, callable without a window: from any two of radius,
// central angle, arc, chord, sector area, chord distance and segment height
// (or the radius alone) all the others, the segment area, the circle's area
// and circumference, and the memo text.
#include <QStringList>
#include <vector>
#include <functional>

#include "kernel/BoundedReal.h"
#include "kernel/ExactNumber.h"
#include "kernel/MonotoneRoot.h"
#include "kernel/Types.h"

namespace zw {

class TextMeasurer;

// The mask bits of the given quantities.
enum KreisBit { KR = 1, KAlpha = 2, KB = 4, KS = 8, KA1 = 16, KD = 32, KH = 64 };

struct CircleParts {
  Extended r = 0, alpha = 0, b = 0, s = 0, A1 = 0, d = 0, h = 0;  // alpha in degrees
  Extended x = 0;   // central angle in radians
  Extended A2 = 0;  // segment area
};

// The parts as bounded reals (BoundedReal.h): every one an enclosure of the
// true value for the numbers typed (exact where it is rational), so that a
// memo line shows only digits its bound proves. alpha in degrees, x in
// radians; the circle's area and circumference too.
struct BoundedCircleParts {
  BoundedReal r, alpha, b, s, A1, d, h, x, A2, area, circumference;
};

// The 21 pairs and the radius alone. A pair without a solution throws
// CalcFailure(5); a mask that is neither 1 nor a pair CalcFailure(32).
// `given` holds the given quantities of the mask (the others are not read).
BoundedCircleParts SolveCirclePartsBounded(int mask, const BoundedCircleParts& given);
// The same of floats: the bounded parts rounded once.
CircleParts SolveCircleParts(int mask, CircleParts given);
CircleParts NearestOf(const BoundedCircleParts& p);

// The inverse functions of the pairs without a closed form, each on the
// branch from 0 where g is monotone (the small angle where two share v).
BoundedReal SolveSinOverT(const BoundedReal& v);    // sin t / t on (0, π)
BoundedReal SolveCosOverT(const BoundedReal& v);    // cos t / t on (0, π/2)
BoundedReal SolveSin2OverT(const BoundedReal& v);   // sin² t / t on (0, 1,16556…), its maximum
BoundedReal SolveCos2OverT(const BoundedReal& v);   // cos² t / t on (0, π/2)
BoundedReal SolveVers2OverT(const BoundedReal& v);  // (1 − cos t)² / t on (0, 2,78649…), its maximum
// The central angle for arc b and height h: the root of x / (1 - cos(x/2)) = b/h
// in (0, 2π] nearest 2π (two arcs over 180° share b and h for b/h between
// 2,7601… and π; the larger is taken); below 2,7601… there is none
// (CalcFailure(5)).
BoundedReal ArcHeightAngle(const BoundedReal& b, const BoundedReal& h);

// `typed`: the given quantities as typed, indexed by their item (1 r, 2 α,
// 3 b, 4 s, 5 A1, 9 d, 10 h; 11 entries); empty: the floats of p.
QStringList KreisMemoLines(int mask, const CircleParts& p, const TextMeasurer& font,
                           const std::vector<TypedNumber>& typed = {});
// The same of bounded parts: what the window prints.
QStringList KreisMemoLines(int mask, const BoundedCircleParts& p, const TextMeasurer& font,
                           const std::vector<TypedNumber>& typed);

// The first chart range about the centre (1, 1).
void KreisRange(const CircleParts& p, Extended& xLo, Extended& yLo, Extended& xHi, Extended& yHi);

}  // namespace zw
