/*
 * Implements the display list's operations over a ChunkedItems store. These cover appending single
 * items or runs of line segments, removal, editing by index, recolouring and re-classing, affine
 * rescaling, and extent and nearest-item queries. numAllocated_ is only a count shown to callers,
 * raised in AllocSize steps and reset by Clear. The storage itself never moves. Class 255 means
 * "every class" for recolouring and nearest-item searches, but is refused as a target class when
 * marking items.
 */
#include "charts/DisplayList.h"

#include <algorithm>
#include <cmath>

#include "common/Cp1252.h"

namespace zw {

Qt::PenStyle ToQtPenStyle(TPenStyle s) {
  switch (s) {
    case TPenStyle::psDash: return Qt::DashLine;
    case TPenStyle::psDot: return Qt::DotLine;
    case TPenStyle::psDashDot: return Qt::DashDotLine;
    case TPenStyle::psDashDotDot: return Qt::DashDotDotLine;
    case TPenStyle::psClear: return Qt::NoPen;
    // psSolid, psInsideFrame and any other value draw solid.
    default: return Qt::SolidLine;
  }
}

QString TrcChartItem::text() const {
  // The length byte is capped at 17 so decoding never reads past Text.
  const std::u16string u = cp1252::Decode(std::string_view(Text, std::min<std::size_t>(TextLen, 17)));
  return QString::fromStdU16String(u);
}

void TrcChartItem::setText(const QString& s, int maxLen) {
  // maxLen counts UTF-16 units and is clamped to 0..17, so maxLen 30 keeps at most 17.
  const std::string b = cp1252::Encode(s.left(std::clamp(maxLen, 0, 17)).toStdU16String());
  TextLen = std::uint8_t(b.size());
  // Zero-filling first leaves no bytes of an earlier, longer text behind TextLen.
  std::fill(std::begin(Text), std::end(Text), '\0');
  std::copy(b.begin(), b.end(), Text);
}

bool TDisplayList::Selects(TrcItem id, TrcItem kind) {
  // tkNone matches nothing, tkEverything matches every kind, tkNotMoveTo matches all but tkMoveTo,
  // and any other id matches only its own kind.
  if (id == TrcItem::tkNone) return false;
  if (id == TrcItem::tkEverything) return true;
  if (id == TrcItem::tkNotMoveTo) return kind != TrcItem::tkMoveTo;
  return id == kind;
}

bool TDisplayList::HasSecondPoint(TrcItem k) {
  return k == TrcItem::tkLine || k == TrcItem::tkRect || k == TrcItem::tkRectFrame || k == TrcItem::tk3DBar ||
         k == TrcItem::tkArrow;
}

void TDisplayList::Add(const TrcChartItem& item) {
  // The allocation counts in steps of AllocSize as callers see it; the
  // storage grows a chunk at a time and never moves (ChunkedItems.h).
  if (NumItems() >= numAllocated_) numAllocated_ += allocSize_;
  items_.push_back(item);
}

void TDisplayList::AddLines(const TrcChartItem& line, std::span<const double> xs, std::span<const double> ys) {
  const std::size_t n = std::min(xs.size(), ys.size());
  // n points make n - 1 segments; values beyond the shorter span are ignored.
  if (n < 2) return;
  const std::size_t count = items_.size() + n - 1;
  while (std::size_t(numAllocated_) < count) numAllocated_ += allocSize_;
  items_.append(n - 1, line, [&](TrcChartItem& it, std::size_t k) {
    it.x = xs[k], it.y = ys[k], it.x2 = xs[k + 1], it.y2 = ys[k + 1];
  });
}

void TDisplayList::Clear() {
  items_.clear();
  // The chunks keep their memory (ChunkedItems::clear); only the visible allocation count goes
  // back to 0.
  numAllocated_ = 0;
}

void TDisplayList::RemoveItem(int index) {
  if (index < 0 || index >= NumItems()) return;
  if (NumItems() == 1) {
    // Removing the only item goes through Clear so the allocation count is reset too.
    Clear();
    return;
  }
  // Every later item moves down one place, keeping drawing order.
  items_.erase(std::size_t(index));
}

void TDisplayList::RemoveLastItem() {
  if (items_.empty()) return;
  items_.pop_back();
  // Popping the last item resets the allocation count as well.
  if (items_.empty()) Clear();
}

int TDisplayList::RemoveItemsByClass(std::uint8_t c) {
  // Kept items keep their order; the return value is how many were removed.
  const auto n = items_.erase_if([c](const TrcChartItem& it) { return it.ItemClass == c; });
  return int(n);
}

TrcChartItem TDisplayList::GetItemParams(int index) const {
  if (index < 0 || index >= NumItems()) return {};
  return items_[std::size_t(index)];
}

bool TDisplayList::SetItemParams(int index, const TrcChartItem& item) {
  // The kind is checked before the index, so these two records are refused at any index.
  if (item.ItemKind == TrcItem::tkNone || item.ItemKind == TrcItem::tkEverything) return false;
  if (index < 0 || index >= NumItems()) return false;
  items_[std::size_t(index)] = item;
  return true;
}

void TDisplayList::NewColorOfClassItems(TColor color, std::uint8_t c) {
  for (TrcChartItem& it : items_)
    if (c == 255 || it.ItemClass == c) it.Color = color;
}

void TDisplayList::MarkAllItems(TrcItem id, std::uint8_t c) {
  // 255 is refused as a class to mark with, and tkNone selects nothing.
  if (c == 255 || id == TrcItem::tkNone) return;
  for (TrcChartItem& it : items_)
    if (Selects(id, it.ItemKind)) it.ItemClass = c;
}

int TDisplayList::MarkItemsInWindow(double xLo, double yLo, double xHi, double yHi, TrcItem id, std::uint8_t c) {
  if (c == 255) return 0;
  // The corners may come in either order; the bounds are inclusive, and only an item's first point
  // is tested.
  if (xLo > xHi) std::swap(xLo, xHi);
  if (yLo > yHi) std::swap(yLo, yHi);
  if (id == TrcItem::tkNone) return 0;
  int n = 0;
  for (TrcChartItem& it : items_)
    if (Selects(id, it.ItemKind) && xLo <= it.x && it.x <= xHi && yLo <= it.y && it.y <= yHi) {
      it.ItemClass = c;
      ++n;
    }
  return n;
}

namespace {
// Each coordinate becomes k * v + d; kx = 2 and dx = 10 move x = 3 to 16.
void scaleOne(TrcChartItem& it, double kx, double dx, double ky, double dy) {
  // Pixel offsets are no world coordinates: they stay.
  if (it.ItemKind != TrcItem::tkMoveRelPix && it.ItemKind != TrcItem::tkLineRelPix) {
    it.x = kx * it.x + dx;
    it.y = ky * it.y + dy;
  }
  if (TDisplayList::HasSecondPoint(it.ItemKind)) {
    it.x2 = kx * it.x2 + dx;
    it.y2 = ky * it.y2 + dy;
  } else if (it.ItemKind == TrcItem::tkEllipse) {
    // Half-axes are lengths: they scale, they do not shift.
    it.x2 = std::fabs(kx) * it.x2;
    it.y2 = std::fabs(ky) * it.y2;
  }
}
}  // namespace

void TDisplayList::ScaleItem(int index, double kx, double dx, double ky, double dy) {
  if (index < 0 || index >= NumItems()) return;
  scaleOne(items_[std::size_t(index)], kx, dx, ky, dy);
}

void TDisplayList::ScaleAllItems(double kx, double dx, double ky, double dy) {
  for (TrcChartItem& it : items_) scaleOne(it, kx, dx, ky, dy);
}

void TDisplayList::ScaleSelectedItems(double kx, double dx, double ky, double dy, std::uint8_t c) {
  for (TrcChartItem& it : items_)
    if (it.ItemClass == c) scaleOne(it, kx, dx, ky, dy);
}

namespace {
bool isRelPix(TrcItem k) {
  return k == TrcItem::tkMoveRelPix || k == TrcItem::tkLineRelPix || k == TrcItem::tkRectRelPix;
}
}  // namespace

void TDisplayList::FindMinMax(int layer, double loX, double loY, double hiX, double hiY, double& minX,
                              double& minY, double& maxX, double& maxY) const {
  // If no point qualifies, min stays above max, which tells the caller nothing was found.
  minX = minY = 1.7e308;
  maxX = maxY = -1.7e308;
  auto take = [&](double x, double y) {
    // Strict bounds: points on the window's edge are left out.
    if (loX < x && x < hiX && loY < y && y < hiY) {
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
  };
  for (const TrcChartItem& it : items_) {
    // Layer 0 means all layers; pixel-offset items carry no world coordinates and are skipped.
    if ((layer != 0 && it.Layer != layer) || isRelPix(it.ItemKind)) continue;
    take(it.x, it.y);
    if (HasSecondPoint(it.ItemKind)) take(it.x2, it.y2);
  }
}

std::uint32_t TDisplayList::FindUsedLayers() const {
  std::uint32_t set = 0;
  for (const TrcChartItem& it : items_)
    if (it.Layer >= 1 && it.Layer <= 16) set |= 1u << it.Layer;
  return set;
}

int TDisplayList::FindNearestItemReal(double mx, double my, TrcItem id, std::uint8_t c, double& dist) const {
  int result = -1;
  double best = 1.7e308;
  // With tkNone or no match the result is -1 and dist is sqrt(1.7e308).
  if (id != TrcItem::tkNone)
    for (int i = 0; i < NumItems(); ++i) {
      const TrcChartItem& it = items_[std::size_t(i)];
      if (!Selects(id, it.ItemKind) || (c != 255 && it.ItemClass != c)) continue;
      // Squared distances are compared and the root is taken once at the end; the strict < keeps
      // the earlier index on a tie.
      const double d = (it.x - mx) * (it.x - mx) + (it.y - my) * (it.y - my);
      if (d < best) {
        best = d;
        result = i;
      }
    }
  dist = std::sqrt(best);
  return result;
}

int TDisplayList::FindNearestItemScreen(double mx, double my, TrcItem id, std::uint8_t c, double& dist,
                                        const ToPixel& toPixel) const {
  int result = -1;
  double best = 1.7e308;
  int pmx = 0, pmy = 0;
  // Both the mouse point and the items are compared in whole pixels, as toPixel gives them.
  toPixel(mx, my, pmx, pmy);
  if (id != TrcItem::tkNone)
    for (int i = 0; i < NumItems(); ++i) {
      const TrcChartItem& it = items_[std::size_t(i)];
      if (!Selects(id, it.ItemKind) || (c != 255 && it.ItemClass != c)) continue;
      int px = 0, py = 0;
      toPixel(it.x, it.y, px, py);
      // One factor of each product is a double, so large pixel differences are multiplied in
      // double, not int.
      const double d = double(px - pmx) * (px - pmx) + double(py - pmy) * (py - pmy);
      if (d < best) {
        best = d;
        result = i;
      }
    }
  dist = std::sqrt(best);
  return result;
}

void TDisplayList::LayerDataExtent(int layer, double margin, double minRange, bool logX, bool logY, double& xLo,
                                   double& yLo, double& xHi, double& yHi) const {
  xLo = yLo = 1.7e308;
  xHi = yHi = -1.7e308;
  // `any` counts every item on the layer, pixel-offset ones too; a layer holding only those still
  // gets an empty extent that finish turns into 0..0.
  bool any = false;
  auto take = [&](double x, double y) {
    if (!(logX && x <= 0)) {
      xLo = std::min(xLo, x);
      xHi = std::max(xHi, x);
    }
    if (!(logY && y <= 0)) {
      yLo = std::min(yLo, y);
      yHi = std::max(yHi, y);
    }
  };
  for (const TrcChartItem& it : items_) {
    if (it.Layer != layer) continue;
    any = true;
    if (isRelPix(it.ItemKind)) continue;
    take(it.x, it.y);
    if (HasSecondPoint(it.ItemKind)) take(it.x2, it.y2);
    if (it.ItemKind == TrcItem::tkEllipse) {
      // An ellipse adds its bounding corners, centre minus and plus the half-axes.
      take(it.x - it.x2, it.y - it.y2);
      take(it.x + it.x2, it.y + it.y2);
    }
  }
  if (!any) {
    // An empty layer gives 0..0 on both axes, which finish widens to -1..1.
    xLo = yLo = xHi = yHi = 0;
  }
  auto finish = [&](double& lo, double& hi, bool log) {
    if (lo > hi) lo = hi = 0;  // nothing usable on this axis
    const double m = margin / 100;
    // On a log axis the margin is applied in log space: lo 1, hi 100 and margin 10 give about
    // 0.631..158.5.
    if (log && lo > 0) {
      const double r = std::log(hi / lo), lo0 = lo;
      hi = lo0 * std::exp((1 + m) * r);
      lo = lo0 * std::exp(-m * r);
    } else {
      // On a linear axis: lo 0, hi 10 and margin 5 give -0.5..10.5.
      const double d = m * (hi - lo);
      lo -= d;
      hi += d;
    }
    // minRange is a percentage of the midpoint's size: 100..100 with minRange 10 becomes 90..110.
    const double c = minRange * std::fabs((lo + hi) / 2) / 100;
    if (c > std::fabs(hi - lo)) {
      lo -= c;
      hi += c;
    }
    // A last guard against a zero-width range, for example 0..0 becoming -1..1.
    if (lo == hi) {
      lo -= 1;
      hi += 1;
    }
  };
  finish(xLo, xHi, logX);
  finish(yLo, yHi, logY);
}

}  // namespace zw

