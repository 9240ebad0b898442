// The plane windows driven as a user drives them (fields, OK, memo) with
// figures far from the origin, nearly flat triangles, typed lines repeated in
// the memo, figures typed as degenerate, and the segment height of arcs over
// 180°.
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "common/TextMeasurer.h"
#include "kernel/CalcFailure.h"
#include "shell/State.h"
#include "shell/kit/Grids.h"
#include "shell/texts/Texts.h"
#include "tests/topics/PrintedOracle.h"
#include "tests/topics/TopicTestBase.h"
#include "topics/plane/Drei2Window.h"
#include "topics/plane/Drei3Window.h"
#include "topics/plane/KreisWindow.h"
#include "topics/plane/Poly2Window.h"
#include "topics/plane/Tang.h"
#include "topics/plane/XGer2dWindow.h"
#include "topics/plane/XGerKrWindow.h"
#include "topics/plane/XKreisWindow.h"

namespace zw {
namespace {

class FarFlatWindowTest : public TopicTestBase {
protected:
  static QString memo(const TopicWindow& w) { return w.memoLines().join('\n'); }
  // Fills the point grid of a window row by row (x, y), the rest empty.
  template <typename W>
  static void fillGrid(W& w, const std::vector<std::pair<const char*, const char*>>& rows) {
    for (int r = 1; r < w.grid()->RowCount(); ++r) {
      const bool in = r <= int(rows.size());
      w.grid()->setCells(1, r, in ? QString::fromUtf8(rows[std::size_t(r - 1)].first) : QString());
      w.grid()->setCells(2, r, in ? QString::fromUtf8(rows[std::size_t(r - 1)].second) : QString());
    }
  }
};

// A unit square ten million units from the origin has the area and the
// circumcircle of a unit square.
TEST_F(FarFlatWindowTest, PolygonFarFromTheOrigin) {
  auto w = openTopic<TFPoly2>();
  fillGrid(*w, {{"10000000,3", "10000000,3"},
                {"10000001,3", "10000000,3"},
                {"10000001,3", "10000001,3"},
                {"10000000,3", "10000001,3"}});
  w->okButton(0)->click();
  ASSERT_EQ(w->currentPage(), 1) << (errors_.empty() ? "" : errors_[0].toStdString());
  EXPECT_TRUE(memoHas(*w, GetText(IPoly2, 3) + " = 1\n")) << memo(*w).toStdString();
  EXPECT_TRUE(memoHas(*w, "r=0,70710678\n")) << memo(*w).toStdString();
  EXPECT_TRUE(memoHas(*w, "r=0,5")) << memo(*w).toStdString();
  EXPECT_TRUE(memoHas(*w, GetText(IPoly2, 14) + " + " + GetText(IPoly2, 15)));
}

// A corner typed as a term that cancels far out (10^100 + π − 10^100)
// proves no digit at the first precision: the polygon says so and OK
// computes it again at more bits, where its area has its digits; before,
// every failure of the polygon read "Unzulässige Daten".
TEST_F(FarFlatWindowTest, PolygonOfACancellingTermTakesTheBitsItsDigitsNeed) {
  using namespace printed;
  kernelState().RegionalDecimalSeparator = u',';  // as the oracle reads numbers
  auto w = openTopic<TFPoly2>();
  fillGrid(*w, {{"10^100+pi-10^100", "0"}, {"0", "pi"}, {"-pi", "0"}, {"0", "-pi"}});
  w->okButton(0)->click();
  ASSERT_TRUE(errors_.empty()) << errors_[0].toStdString();
  const QString label = GetText(IPoly2, 3) + QStringLiteral(" = ");
  Worst worst;
  ExpectTrue(NumberAfter(LineWith(w->memoLines(), label, true), label), 2 * Pi300() * Pi300(), 6, worst, "area");
}

// Two sides of 1 and an angle just short of 180° between them: the
// circumradius 1 / (2·sin(½·10^-6°)), and a triangle however close to 180°
// the angle is typed.
TEST_F(FarFlatWindowTest, NearlyStraightAngle) {
  struct Case {
    const char* gamma;
    QStringList lines;
  };
  const Case cases[] = {
      // The circumcircle resolves the triangle of sides 1 and 2: its centre
      // and radius to the triangle's own digits (they were 5,73E7 and
      // 5,72958E7, a circle 10^4 off the vertices).
      {"179,999999", {"ru = 57295779,513", "M(2|-57295778,513)"}},
      {"179,9999999999", {"ru = 572957795130,82321", "M(2|-572957795129,823)"}},
      {"179,999999999999", {"ru = 57295779513082,3209"}},
  };
  for (const Case& c : cases) {
    auto w = openTopic<TFDrei2>();
    fill(*w, {{"a", "1"}, {"b", "1"}, {"gamma", c.gamma}});
    errors_.clear();
    w->okButton(0)->click();
    ASSERT_EQ(w->currentPage(), 1) << c.gamma << ": " << (errors_.empty() ? "" : errors_[0].toStdString());
    for (const QString& l : c.lines) EXPECT_TRUE(memoHas(*w, l)) << c.gamma << ": " << l.toStdString() << "\n"
                                                                  << memo(*w).toStdString();
  }
  // A flat triangle is none: typed sides whose sum is the third.
  for (auto sides : {std::array<const char*, 3>{"1", "2", "3"}, std::array<const char*, 3>{"0,1", "0,2", "0,3"}}) {
    auto w = openTopic<TFDrei2>();
    fill(*w, {{"a", sides[0]}, {"b", sides[1]}, {"c", sides[2]}});
    errors_.clear();
    w->okButton(0)->click();
    EXPECT_EQ(w->currentPage(), 0) << sides[1];
    ASSERT_EQ(errors_.size(), 1u) << sides[1];
    EXPECT_EQ(errors_[0], GetMessageText(5));
  }
}

// Sides typed as terms that lie on a line exactly are open, said in the
// window ("Innerhalb der Genauigkeit der Werte nicht entscheidbar"), not
// "Keine Lösung" nor "Keine Ziffer mehr sicher"; a hair more is a triangle
// whatever the floats (those of π) say.
TEST_F(FarFlatWindowTest, SidesOfTermsOnAHairShowWhatTheirEnclosuresProve) {
  struct Case {
    const char* a;
    int message;  // 0: the triangle is shown
  };
  for (const Case& c : {Case{"pi", msg::Undecidable}, Case{"pi+1E-25", 0}, Case{"pi-1E-25", msg::NoSolution}}) {
    auto w = openTopic<TFDrei2>();
    fill(*w, {{"a", c.a}, {"b", "2*pi"}, {"c", "3*pi"}});
    errors_.clear();
    w->okButton(0)->click();
    if (c.message == 0) {
      EXPECT_EQ(w->currentPage(), 1) << c.a << ": " << (errors_.empty() ? "" : errors_[0].toStdString());
      EXPECT_TRUE(errors_.empty()) << c.a;
      continue;
    }
    EXPECT_EQ(w->currentPage(), 0) << c.a;
    ASSERT_EQ(errors_.size(), 1u) << c.a;
    EXPECT_EQ(errors_[0].toStdString(), GetMessageText(c.message).toStdString()) << c.a;
  }
}

// Two sides and an angle opposite the shorter one: both triangles, at any
// size (the second was lost below a hundredth).
TEST_F(FarFlatWindowTest, BothTrianglesAtEverySize) {
  for (auto sides : {std::array<const char*, 2>{"4", "5"}, std::array<const char*, 2>{"0,004", "0,005"}}) {
    auto w = openTopic<TFDrei2>();
    fill(*w, {{"a", sides[0]}, {"b", sides[1]}, {"alpha", "40"}});
    w->okButton(0)->click();
    ASSERT_EQ(w->currentPage(), 1) << sides[0];
    EXPECT_TRUE(w->hasSecondSolution()) << sides[0];
    EXPECT_TRUE(memoHas(*w, GetText(IDrei2, 3))) << sides[0];
  }
}

// Points typed on one line are refused, however their decimals were
// rounded; a flat triangle typed as one is accepted.
TEST_F(FarFlatWindowTest, PointsOnOneLine) {
  struct Case {
    std::vector<std::pair<const char*, const char*>> points;
    bool refused;
  };
  const Case cases[] = {
      {{{"0,1", "0,1"}, {"0,2", "0,2"}, {"0,3", "0,3"}}, true},
      {{{"10000000,3", "1,7"}, {"10000000,4", "1,8"}, {"10000000,5", "1,9"}}, true},
      {{{"0", "0"}, {"1", "1"}, {"2", "2,000001"}}, false},
  };
  for (const Case& c : cases) {
    auto w = openTopic<TFDrei3>();
    fillGrid(*w, c.points);
    errors_.clear();
    w->okButton(0)->click();
    EXPECT_EQ(w->currentPage(), c.refused ? 0 : 1) << c.points[2].second;
    if (c.refused) {
      ASSERT_EQ(errors_.size(), 1u);
      EXPECT_EQ(errors_[0], GetMessageText(8));
    } else {
      EXPECT_TRUE(errors_.empty());
    }
  }
}

// The typed line repeated in the memo states the line typed, not a
// neighbour: y = 0,9999999999 cuts the unit circle twice.
TEST_F(FarFlatWindowTest, TypedLinesRepeatAsTyped) {
  auto w = openTopic<TFXGerKr>();
  fill(*w, {{"a", "0"}, {"b", "1"}, {"c", "0,9999999999"}, {"x", "0"}, {"y", "0"}, {"r", "1"}});
  w->okButton(0)->click();
  ASSERT_EQ(w->currentPage(), 1);
  EXPECT_TRUE(memoHas(*w, "  g : y = 0,9999999999\n")) << memo(*w).toStdString();
  EXPECT_TRUE(memoHas(*w, GetText(IXGerKr, 5)));
  // A short line keeps its normal form; a circle as typed.
  auto v = openTopic<TFXGerKr>();
  fill(*v, {{"a", "2"}, {"b", "4"}, {"c", "6"}, {"x", "1,23456789"}, {"y", "0"}, {"r", "0,123456789"}});
  v->okButton(0)->click();
  ASSERT_EQ(v->currentPage(), 1);
  EXPECT_TRUE(memoHas(*v, "  g : x + 2·y = 3\n")) << memo(*v).toStdString();
  EXPECT_TRUE(memoHas(*v, "M(1,23456789|0)   r = 0,123456789")) << memo(*v).toStdString();

  auto two = openTopic<TFXGer2d>();
  fill(*two, {{"a1", "1"}, {"b1", "1"}, {"c1", "0,1"}, {"a2", "3"}, {"b2", "3"}, {"c2", "0,3"}});
  two->okButton(0)->click();
  ASSERT_EQ(two->currentPage(), 1);
  // One line typed twice, in decimals that reading rounds apart.
  EXPECT_TRUE(memoHas(*two, GetText(IXGer2d, 8))) << memo(*two).toStdString();
  // A whole distance typed in decimals has no root form.
  auto three = openTopic<TFXGer2d>();
  fill(*three, {{"a1", "0,3"}, {"b1", "0"}, {"c1", "0,9"}, {"a2", "0"}, {"b2", "1"}, {"c2", "0,2"}});
  three->okButton(0)->click();
  ASSERT_EQ(three->currentPage(), 1);
  EXPECT_TRUE(memoHas(*three, "  d(O,g) = 3\n")) << memo(*three).toStdString();
  EXPECT_TRUE(memoHas(*three, "  d(O,h) = √0,04 = 0,2")) << memo(*three).toStdString();
}

// Tangents: a point typed on the circle is on it, circles typed as touching
// touch, whatever the decimals rounded to.
TEST(FarFlatTangents, TypedOnTheCircle) {
  resetShellState();
  const FixedWidthMeasurer font(10);
  TangInput on;
  on.task = 2;
  on.m = {0.1L, 0.2L};
  on.r = 0.5L;
  on.q = {0.4L, 0.6L};  // |MP|² = 0,09 + 0,16
  EXPECT_EQ(SolveTangents(on, font).task, 1);
  TangInput touching;  // k2 inside k1, touching it; then outside, touching
  touching.m = {0, 0};
  touching.r = 0.5L;
  touching.q = {0.3L, 0};
  touching.r2 = 0.2L;
  EXPECT_EQ(SolveTangents(touching, font).position, 0);
  touching.q = {0.7L, 0};
  EXPECT_EQ(SolveTangents(touching, font).position, 2);
  touching.q = {1e8L + 0.7L, 1e8L};
  touching.m = {1e8L, 1e8L};
  EXPECT_EQ(SolveTangents(touching, font).position, 2);
}

// Circles typed as touching touch, whatever their decimals rounded to.
TEST_F(FarFlatWindowTest, TypedTouchingCircles) {
  auto w = openTopic<TFXKreis>();
  fill(*w, {{"x1", "0"}, {"y1", "0"}, {"r1", "0,1"}, {"x2", "0,3"}, {"y2", "0"}, {"r2", "0,2"}});
  w->okButton(0)->click();
  ASSERT_EQ(w->currentPage(), 1);
  EXPECT_TRUE(memoHas(*w, GetText(IXKreis, 5))) << memo(*w).toStdString();
  EXPECT_TRUE(memoHas(*w, "B(0,1|0)")) << memo(*w).toStdString();
}

// The height of the segment under the given arc: h = r − r·cos(α/2) for
// every angle, and a height up to the diameter gives the arc over 180°.
TEST_F(FarFlatWindowTest, SegmentHeightOfLargeArcs) {
  struct Case {
    std::initializer_list<std::pair<const char*, const char*>> given;
    QStringList lines;
  };
  const Case cases[] = {
      {{{"r", "1"}, {"alpha", "270"}}, {"Pfeilhöhe h = 1,7071068", "Abstand d = 0,70710678"}},
      {{{"r", "1"}, {"alpha", "90"}}, {"Pfeilhöhe h = 0,29289322"}},
      {{{"r", "1"}, {"h", "1,5"}}, {"Winkel α = 240°", "Abstand d = 0,5"}},
      {{{"r", "1"}, {"h", "2"}}, {"Winkel α = 360°"}},
      {{{"s", "2"}, {"h", "1,5"}}, {"Radius r = 1,0833333"}},
  };
  for (const Case& c : cases) {
    auto w = openTopic<TFKreis>();
    fill(*w, c.given);
    errors_.clear();
    w->okButton(0)->click();
    ASSERT_EQ(w->currentPage(), 1) << c.lines[0].toStdString() << " " << (errors_.empty() ? "" : errors_[0].toStdString());
    for (const QString& l : c.lines) EXPECT_TRUE(memoHas(*w, l)) << l.toStdString() << "\n" << memo(*w).toStdString();
  }
  // Beyond the diameter there is no segment.
  auto w = openTopic<TFKreis>();
  fill(*w, {{"r", "1"}, {"h", "2,5"}});
  errors_.clear();
  w->okButton(0)->click();
  EXPECT_EQ(w->currentPage(), 0);
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(errors_[0], GetMessageText(5));
}

}  // namespace
}  // namespace zw

