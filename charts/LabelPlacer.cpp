/*
 * Keeps the rectangles of texts already placed. take() accepts a rectangle only if it overlaps
 * none of them, and the place() overloads try shifted copies through placeAt, optionally kept
 * inside a bound.
 */
#include "charts/LabelPlacer.h"

#include <algorithm>

namespace zw {

bool LabelPlacer::take(const QRect& r) {
  if (std::any_of(placed_.begin(), placed_.end(), [&](const QRect& p) { return p.intersects(r); })) return false;
  placed_.push_back(r);
  return true;
}

namespace {
bool placeAt(LabelPlacer& placer, QRect& r, std::initializer_list<QPoint> steps, int tries, const QRect* within) {
  auto fits = [&](const QRect& at) { return !within || within->contains(at); };
  if (fits(r) && placer.take(r)) return true;
  // All directions are tried at distance k before k + 1. With steps (0,-1), (1,0) and tries 2, the
  // order is (0,-1), (1,0), (0,-2), (2,0).
  for (int k = 1; k <= tries; ++k)
    for (const QPoint& step : steps) {
      const QRect at = r.translated(step * k);
      if (fits(at) && placer.take(at)) {
        r = at;
        return true;
      }
    }
  return false;
}
}  // namespace

bool LabelPlacer::place(QRect& r, std::initializer_list<QPoint> steps, int tries) {
  return placeAt(*this, r, steps, tries, nullptr);
}

bool LabelPlacer::place(QRect& r, std::initializer_list<QPoint> steps, int tries, const QRect& within) {
  // Example: within spans x 0..99 and r is 30 wide at left 80, so min(80, 70) moves it to 70. When
  // r is wider than within, max keeps its left edge at within.left().
  r.moveLeft(std::max(within.left(), std::min(r.left(), within.right() + 1 - r.width())));
  r.moveTop(std::max(within.top(), std::min(r.top(), within.bottom() + 1 - r.height())));
  // A text larger than `within` fits nowhere: it stays at the edge, placed
  // only where it covers no other.
  if (r.width() > within.width() || r.height() > within.height()) return placeAt(*this, r, steps, tries, nullptr);
  return placeAt(*this, r, steps, tries, &within);
}

}  // namespace zw
