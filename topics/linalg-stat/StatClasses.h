#pragma once
// The classes of the statistics window at the precision of the typed data.
//
// Values are typed with at most 15 significant digits, and a double carries
// every such text unchanged; arithmetic in binary does not (0.1·3 + 0 lies
// above 0.3, 100000.1 / 0.1 below 1000001). So the classes are laid out in
// exact decimals: the minimum, the width and every value count at 15
// significant digits, class k runs from B(k−1) to B(k) with B(j) = min + j·w
// computed exactly, and a value on a bound belongs to the class that bound
// starts. Per value only doubles are compared: each bound carries the
// smallest double whose 15-digit value reaches it.
//
// Qt-free.
#include <vector>

namespace zw {

class StatClassLayout {
public:
  // The classes from min up to and including the one that holds max.
  // Throws InputRejected on the width's key when that makes more than
  // maxClasses classes, or when two adjacent bounds are one double (a width
  // below what the numbers can resolve there). min ≤ max finite, width > 0.
  StatClassLayout(double min, double max, double width, int maxClasses);

  int classes() const { return int(bounds_.size()) - 1; }
  // Class k (1-based) runs from bound(k − 1) to bound(k), each the double
  // nearest the exact decimal bound.
  double bound(int j) const { return bounds_[std::size_t(j)]; }
  // The class (1 .. classes()) of a value in [min, max].
  int classOf(double v) const;

private:
  std::vector<double> bounds_;
  // reach_[j]: the smallest double whose 15-digit value is at least bound j
  // (j = 1 .. classes() − 1; index 0 unused).
  std::vector<double> reach_;
};

}  // namespace zw
