// The display list: storage, edits, classes, rescaling and the queries.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <span>
#include <tuple>
#include <vector>

#include "charts/ChunkedItems.h"
#include "charts/DisplayList.h"

namespace zw {
namespace {

// Builds an item with the given kind and points on layer 1 by default; every other field keeps
// TrcChartItem's default, which later tests rely on (Color 0, for one).
TrcChartItem item(TrcItem kind, double x, double y, double x2 = 0, double y2 = 0, int layer = 1, int cls = 0) {
  TrcChartItem it;
  it.ItemKind = kind;
  it.x = x, it.y = y, it.x2 = x2, it.y2 = y2;
  it.Layer = layer;
  it.ItemClass = std::uint8_t(cls);
  return it;
}

TEST(DisplayList, NewListAndGrowth) {
  TDisplayList l;
  EXPECT_EQ(l.NumItems(), 0);
  EXPECT_EQ(l.TypeOfFirstItem(), TrcItem::tkNone);
  EXPECT_EQ(l.TypeOfLastItem(), TrcItem::tkNone);
  // With blocks of three, three adds fill one block and the fourth add allocates a second, so
  // NumAllocated goes from 3 to 6.
  l.setAllocSize(3);
  for (int i = 0; i < 3; ++i) l.Add(item(TrcItem::tkLine, i, 0));
  EXPECT_EQ(l.NumAllocated(), 3);
  l.Add(item(TrcItem::tkMoveTo, 9, 9));
  EXPECT_EQ(l.NumAllocated(), 6);
  EXPECT_EQ(l.TypeOfLastItem(), TrcItem::tkMoveTo);
  // Neither 0 nor 2000000 is accepted as a block size: the test expects AllocSize to stay at 3
  // after both calls.
  l.setAllocSize(0);
  l.setAllocSize(2000000);
  EXPECT_EQ(l.AllocSize(), 3);
}

// A run of lines appended at once is what Add gives line by line: the same
// items, the same allocation count, also over many short runs and runs of
// fewer than two points.
TEST(DisplayList, LinesAtOnceAreLinesOneByOne) {
  TDisplayList one, all;
  one.setAllocSize(7);
  all.setAllocSize(7);
  TrcChartItem proto = item(TrcItem::tkLine, 0, 0);
  proto.Color = 0x123456, proto.FillColor = 0x654321, proto.LWid = 3, proto.Tag = 9;
  std::vector<double> xs, ys;
  for (int run = 0; run < 40; ++run) {
    xs.clear(), ys.clear();
    // Each run has run % 5 points, so the runs cycle through 0 to 4 points. A run of n points
    // gives n - 1 lines, and runs of 0 or 1 point add nothing.
    for (int k = 0; k < run % 5; ++k) xs.push_back(run + k * 0.5), ys.push_back(std::sin(run + k));
    all.AddLines(proto, xs, ys);
    for (std::size_t k = 0; k + 1 < xs.size(); ++k) {
      TrcChartItem it = proto;
      it.x = xs[k], it.y = ys[k], it.x2 = xs[k + 1], it.y2 = ys[k + 1];
      one.Add(it);
    }
    ASSERT_EQ(all.NumItems(), one.NumItems()) << run;
    // Checked after every run, so AddLines must grow the storage in the same block steps as the
    // same lines added one by one with Add.
    EXPECT_EQ(all.NumAllocated(), one.NumAllocated()) << run;
  }
  // Compares every field, the text included, so AddLines may not drop or reset any field of the
  // prototype.
  const auto fields = [](const TrcChartItem& it) {
    return std::tuple(it.x, it.y, it.x2, it.y2, it.Color, it.FillColor, it.ShadowColor, it.HiLightColor,
                      it.PenStyle, it.Tag, it.LWid, it.ItemClass, it.ItemKind, it.Layer, it.Transp, it.FrameStyle,
                      it.text(), it.SizeOrAngle, it.Depth, it.MarkOrAlign);
  };
  for (int i = 0; i < one.NumItems(); ++i) EXPECT_TRUE(fields(all[i]) == fields(one[i])) << i;
}

TEST(DisplayList, RemovingKeepsOrder) {
  TDisplayList l;
  // The classes alternate 0, 1, 0, 1, 0.
  for (int i = 0; i < 5; ++i) l.Add(item(TrcItem::tkLine, i, 0, 0, 0, 1, i % 2));
  // Indexes -1 and 5 lie outside the five items, and both removals are expected to do nothing.
  l.RemoveItem(-1);
  l.RemoveItem(5);
  EXPECT_EQ(l.NumItems(), 5);
  // Removing index 1 shifts the later items down, so the x values become 0, 2, 3, 4.
  l.RemoveItem(1);
  EXPECT_EQ(l[1].x, 2);
  EXPECT_EQ(l.RemoveItemsByClass(7), 0);
  EXPECT_EQ(l.RemoveItemsByClass(0), 3);  // items 0, 2, 4
  ASSERT_EQ(l.NumItems(), 1);
  EXPECT_EQ(l[0].x, 3);
  l.RemoveLastItem();
  EXPECT_EQ(l.NumItems(), 0);
  // Removing the last item also frees the storage, and the next add allocates a block of 1000,
  // which is the size a new list uses.
  EXPECT_EQ(l.NumAllocated(), 0);
  l.Add(item(TrcItem::tkLine, 0, 0));
  EXPECT_EQ(l.NumAllocated(), 1000);
}

TEST(DisplayList, BadIndexesAndSelectors) {
  TDisplayList l;
  l.Add(item(TrcItem::tkLine, 1, 1));
  // Any out-of-range index, too high or negative, gives back an item of kind tkNone.
  EXPECT_EQ(l.GetItemParams(7).ItemKind, TrcItem::tkNone);
  EXPECT_EQ(l.GetItemParams(-1).ItemKind, TrcItem::tkNone);
  // tkEverything is refused as the kind of a stored item, and so is an index past the end.
  EXPECT_FALSE(l.SetItemParams(0, item(TrcItem::tkEverything, 5, 5)));
  EXPECT_FALSE(l.SetItemParams(3, item(TrcItem::tkLine, 5, 5)));
  EXPECT_TRUE(l.SetItemParams(0, item(TrcItem::tkMarkAt, 5, 5)));
  EXPECT_EQ(l[0].ItemKind, TrcItem::tkMarkAt);
  l.ScaleItem(9, 2, 0, 2, 0);  // ignored
  EXPECT_EQ(l[0].x, 5);
}

TEST(DisplayList, MarkingByKindAndWindow) {
  TDisplayList l;
  l.Add(item(TrcItem::tkMoveTo, 1, 1));
  l.Add(item(TrcItem::tkLineto, 5, 5));
  l.Add(item(TrcItem::tkLine, 3, 0.5));
  l.Add(item(TrcItem::tkMarkAt, 1, 5));
  // tkNotMoveTo selects every kind except tkMoveTo, so items 1 to 3 join class 2 and item 0 keeps
  // class 0.
  l.MarkAllItems(TrcItem::tkNotMoveTo, 2);
  EXPECT_EQ(l[0].ItemClass, 0);
  EXPECT_EQ(l[1].ItemClass, 2);
  l.MarkAllItems(TrcItem::tkEverything, 255);  // no change
  EXPECT_EQ(l[0].ItemClass, 0);
  // Corners in any order; borders included.
  EXPECT_EQ(l.MarkItemsInWindow(5, 5, 1, 1, TrcItem::tkEverything, 3), 3);
  EXPECT_EQ(l[2].ItemClass, 2);
  EXPECT_EQ(l.MarkItemsInWindow(5, 5, 1, 1, TrcItem::tkEverything, 255), 0);
  // Only items of class 3 are recoloured; item 2 is in class 2 and keeps the default colour 0.
  l.NewColorOfClassItems(0x123456, 3);
  EXPECT_EQ(l[0].Color, 0x123456u);
  EXPECT_EQ(l[2].Color, 0u);
}

TEST(DisplayList, RescalingKeepsLengthsAndPixelOffsets) {
  TDisplayList l;
  l.Add(item(TrcItem::tkEllipse, 1, 0, 1, 1));
  l.Add(item(TrcItem::tkLine, 1, 1, 2, 2));
  l.Add(item(TrcItem::tkMoveRelPix, 5, 5));
  l.Add(item(TrcItem::tkTextOfs, 1, 1, 4, 4));
  // Taking the x factor as 2 with offset 1 and y unchanged: the ellipse centre goes 1 → 3 and its
  // half-axis 1 → 2 without the offset. The line end goes 2 → 5. The pixel offsets of tkMoveRelPix
  // (5) and of tkTextOfs's x2 (4) stay as they are.
  l.ScaleAllItems(2, 1, 1, 0);
  EXPECT_EQ(l[0].x, 3);
  EXPECT_EQ(l[0].x2, 2);
  EXPECT_EQ(l[0].y2, 1);
  EXPECT_EQ(l[1].x2, 5);
  EXPECT_EQ(l[2].x, 5);
  EXPECT_EQ(l[3].x, 3);
  EXPECT_EQ(l[3].x2, 4);
  l.ScaleAllItems(-1, 0, 1, 0);
  EXPECT_EQ(l[0].x2, 2);  // a half-axis stays positive
}

TEST(DisplayList, QueriesOverTheItems) {
  TDisplayList l;
  double d;
  EXPECT_EQ(l.FindNearestItemReal(0, 0, TrcItem::tkEverything, 255, d), -1);
  // An empty list reports -1 and leaves the distance at the square root of 1.7e308.
  EXPECT_NEAR(d, std::sqrt(1.7e308), 1e145);
  l.Add(item(TrcItem::tkLine, 1, 0, 4, 4, 1));
  l.Add(item(TrcItem::tkMarkAt, -1, 0, 0, 0, 1));
  l.Add(item(TrcItem::tkMarkAt, 2, 2, 0, 0, 3));
  // The line from (1,0) to (4,4) is nearest the origin at its start, distance 1, and the mark at
  // (-1,0) is also at distance 1.
  EXPECT_EQ(l.FindNearestItemReal(0, 0, TrcItem::tkEverything, 255, d), 0);  // tie: the earlier
  EXPECT_EQ(l.FindNearestItemReal(0, 0, TrcItem::tkMarkAt, 255, d), 1);
  EXPECT_EQ(l.FindNearestItemReal(0, 0, TrcItem::tkNone, 255, d), -1);
  // One bit per layer in use: bits 1 and 3.
  EXPECT_EQ(l.FindUsedLayers(), (1u << 1) | (1u << 3));
  double minX, minY, maxX, maxY;
  l.FindMinMax(1, -1, -1, 4, 5, minX, minY, maxX, maxY);  // -1 and 4 lie on the border
  // Leaving out border points keeps only the line's start (1,0) in layer 1, so min and max x are
  // both 1 and max y is 0.
  EXPECT_EQ(minX, 1);
  EXPECT_EQ(maxX, 1);
  EXPECT_EQ(maxY, 0);
}

TEST(DisplayList, ExtentRule) {
  struct Case { std::vector<std::pair<double, double>> pts; double margin, minRange; bool logX; double lo, hi; };
  // Each case gives the points, the margin, the minimum range, whether x is logarithmic, and the
  // expected x extent.
  const Case cases[] = {
      {{}, 10, 0, false, -1, 1},
      {{{2, 3}}, 10, 0, false, 1, 3},
      {{{10, 0}, {20, 0}}, 0, 100, false, -5, 35},
      // The minimum span uses the magnitude of a negative midpoint too.
      {{{-20, 0}, {-10, 0}}, 0, 100, false, -35, 5},
      // Non-positive points do not count on a logarithmic axis.
      {{{-3, 1}, {1, 1}, {100, 1}}, 0, 0, true, 1, 100},
      {{{1, 1}, {100, 1}}, 50, 0, true, 0.1, 1000},
  };
  for (const Case& c : cases) {
    TDisplayList l;
    for (auto [x, y] : c.pts) l.Add(item(TrcItem::tkMarkAt, x, y));
    double xLo, yLo, xHi, yHi;
    // In the last case, log10 of 1..100 spans 2 decades; half of that, one decade on each side,
    // gives 0.1..1000.
    l.LayerDataExtent(1, c.margin, c.minRange, c.logX, false, xLo, yLo, xHi, yHi);
    EXPECT_NEAR(xLo, c.lo, 1e-9);
    EXPECT_NEAR(xHi, c.hi, 1e-9);
  }
  TDisplayList l;
  l.Add(item(TrcItem::tkMarkAt, 2, 3));
  double xLo, yLo, xHi, yHi;
  l.LayerDataExtent(1, 10, 0, false, false, xLo, yLo, xHi, yHi);
  // A single point is widened by 1 on each side in y as well, so 3 gives 2..4, just as x = 2 gave
  // 1..3.
  EXPECT_EQ(yLo, 2);
  EXPECT_EQ(yHi, 4);
}

TEST(DisplayList, TextsInTheCodePage) {
  TrcChartItem it;
  // The text is limited to 15 characters and stored one byte per character. ö and ß fit, € becomes
  // byte 0x80 at index 6, and ∑ has no byte, so it reads back as '?'.
  it.setText(QStringLiteral("Größe €uro ∑ twenty chars"), 15);
  EXPECT_EQ(it.TextLen, 15);
  EXPECT_EQ(it.text(), QStringLiteral("Größe €uro ? tw"));
  EXPECT_EQ(static_cast<unsigned char>(it.Text[6]), 0x80);
}

// The storage behind the list, with chunks of four so that every edit
// crosses chunk boundaries: an add never moves an item of a full chunk,
// removals keep the order, and the runs in memory cover the items in order.
TEST(DisplayList, ChunkedStorageKeepsOrderAcrossChunks) {
  using Items = ChunkedItems<int, 4>;
  auto contents = [](const Items& items) { return std::vector<int>(items.begin(), items.end()); };
  auto filled = [](int n) {
    Items items;
    for (int i = 0; i < n; ++i) items.push_back(i);
    return items;
  };
  Items items = filled(6);
  // With four items per chunk, index 4 is the first item of the second chunk; its address must
  // survive the 94 adds that follow.
  const int* kept = &items[4];  // in the second chunk
  for (int i = 6; i < 100; ++i) items.push_back(i);
  EXPECT_EQ(kept, &items[4]) << "an add moved an item";

  struct Case {
    const char* what;
    int n;
    std::function<void(Items&)> edit;
    std::vector<int> after;
  } cases[] = {
      {"erase at a chunk's end", 9, [](Items& l) { l.erase(3); }, {0, 1, 2, 4, 5, 6, 7, 8}},
      {"erase the last, a chunk emptied", 5, [](Items& l) { l.erase(4); }, {0, 1, 2, 3}},
      {"erase the only", 1, [](Items& l) { l.erase(0); }, {}},
      {"erase_if", 10, [](Items& l) { EXPECT_EQ(l.erase_if([](int v) { return v % 3 == 0; }), 4u); },
       {1, 2, 4, 5, 7, 8}},
      {"erase_if all", 8, [](Items& l) { EXPECT_EQ(l.erase_if([](int) { return true; }), 8u); }, {}},
      {"truncate to a chunk's end", 10, [](Items& l) { l.truncate(8); }, {0, 1, 2, 3, 4, 5, 6, 7}},
      {"truncate inside a chunk", 10, [](Items& l) { l.truncate(5); }, {0, 1, 2, 3, 4}},
      {"pop, then add", 5, [](Items& l) { l.pop_back(); l.pop_back(); l.push_back(9); }, {0, 1, 2, 9}},
      {"clear, then add", 7, [](Items& l) { l.clear(); l.push_back(5); }, {5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Items l = filled(c.n);
    c.edit(l);
    EXPECT_EQ(contents(l), c.after);
    ASSERT_EQ(l.size(), c.after.size());
    if (!l.empty()) {
      EXPECT_EQ(l.back(), c.after.back());
    }
    // Every start is tried, including size(), which must give no runs at all. The runs joined in
    // order must equal the tail of the expected contents from that start.
    for (std::size_t from = 0; from <= l.size(); ++from) {
      std::vector<int> runs;
      l.forEachRun(from, [&](std::span<const int> run) { runs.insert(runs.end(), run.begin(), run.end()); });
      EXPECT_EQ(runs, std::vector<int>(c.after.begin() + std::ptrdiff_t(from), c.after.end())) << "from " << from;
    }
  }
}

}  // namespace
}  // namespace zw
