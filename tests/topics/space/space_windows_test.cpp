// The six analytic-geometry windows of points, lines, planes and spheres
// offscreen: fill, OK and the memo; failed computations with their message
// and focus; the pictures; worksheets (every key, New, the example
// worksheet); printing; bad text in every field and cell.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "charts/Rot3D.h"
#include "kernel/KernelState.h"
#include "platform/ini/IniFile.h"
#include "shell/State.h"
#include "shell/catalogue/TopicRegistry.h"
#include "shell/commands/Commands.h"
#include "shell/kit/Grids.h"
#include "shell/texts/Texts.h"
#include "tests/topics/PdfText.h"
#include "tests/topics/SpaceFigures.h"
#include "tests/topics/TopicRules.h"
#include "tests/topics/TopicTestBase.h"
#include "tests/topics/space/SceneInView.h"
#include "topics/space/EbeneWindow.h"
#include "topics/space/SpaceDialogs.h"
#include "topics/space/SpaceWindowKit.h"
#include "topics/space/XEbKuWindow.h"
#include "topics/space/XGerKWindow.h"
#include "topics/space/XKugelWindow.h"

namespace zw {
namespace {

struct Topic {
  const char* className;
  const char* section;
};

const Topic kTopics[] = {{"TFEbene", "ebene"}, {"TFGerade", "gerade"}, {"TFKugel2", "kugel2"},
                         {"TFXKugel", "xkugel"}, {"TFXEbKu", "xebku"}, {"TFXGerK", "XGerK"}};

const QString kDemo = QStringLiteral(ZW_SOURCE_DIR "/data/DEMO.DAT");

using namespace figures3d;

// A figure in graph n's pen of the settings (its width too, unless `anyWidth`).
Figure3 InPen(Shape3 shape, int n, bool anyWidth = false) {
  const ScenePen p = SettingsPen(n);
  return {shape, p.color, anyWidth ? std::nullopt : std::optional<int>(p.width)};
}

// The window's picture is these figures (in model units), the coordinate
// axes and nothing else.
testing::AssertionResult ShowsExactly(const SpaceWindow& w, const std::vector<Figure3>& figures) {
  std::vector<Figure3> shown = InView(w.sceneFrame(), figures);
  for (const Figure3& axis : SceneAxes(*w.view(), w.sceneFrame())) shown.push_back(axis);
  return DrawsExactly(*w.view(), shown);
}

class SpaceWindowsTest : public TopicTestBase {
protected:
  void SetUp() override {
    TopicTestBase::SetUp();
    shellState().MemoryOption = false;
    kernelState().RegionalDecimalSeparator = u'.';
  }
  static std::unique_ptr<SpaceWindow> open(const char* className) {
    std::unique_ptr<TopicWindowBase> base(createTopicWindow(className, nullptr));
    auto* w = dynamic_cast<SpaceWindow*>(base.get());
    if (!w) return nullptr;
    base.release();
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->resize(720, 480);
    w->show();
    return std::unique_ptr<SpaceWindow>(w);
  }
  template <typename W>
  static std::unique_ptr<W> openAs(const char* className) {
    auto w = open(className);
    return std::unique_ptr<W>(dynamic_cast<W*>(w.release()));
  }
  // Fields in registration order, then the point grid's cells row by row.
  static void fill(SpaceWindow& w, const QStringList& texts) {
    int i = 0;
    for (const InputField& f : w.fields().fields()) f.edit->setText(i < texts.size() ? texts[i++] : QString());
    if (StringGrid* g = w.pointGrid())
      for (int r = 1; r <= w.pointCount(); ++r)
        for (int c = 1; c <= 3; ++c) g->setCells(c, r, i < texts.size() ? texts[i++] : QString());
  }
  static bool memoHas(const SpaceWindow& w, const QString& text) {
    return w.memoLines().join(u'\n').contains(text);
  }
  struct Refusal {
    QStringList fields;
    int message;
    const char* focus;  // the field that takes the focus
  };
  // Each case refused with its message on the input page, the focus on its
  // field, the memo as it was.
  void expectRefusals(SpaceWindow& w, std::initializer_list<Refusal> cases) {
    const QStringList before = w.memoLines();
    for (const Refusal& c : cases) {
      errors_.clear();
      w.pageControl()->setCurrentIndex(0);
      fill(w, c.fields);
      w.okButton(0)->click();
      EXPECT_EQ(errors_, std::vector<QString>{GetMessageText(c.message)}) << c.message;
      EXPECT_EQ(w.currentPage(), 0) << c.message;
      ASSERT_TRUE(w.focusWidget());
      EXPECT_EQ(w.focusWidget()->objectName(), c.focus) << c.message;
      EXPECT_EQ(w.memoLines(), before) << c.message;
    }
  }
  // The point grid is on the input page with its current cell at A's x.
  static bool gridAtFirstCell(const SpaceWindow& w) {
    return w.currentPage() == 0 && w.pointGrid()->Col() == 1 && w.pointGrid()->Row() == 1;
  }
};

TEST_F(SpaceWindowsTest, TheExampleWorksheetComputesInEveryWindow) {
  for (const Topic& t : kTopics) {
    auto w = open(t.className);
    ASSERT_TRUE(w) << t.className;
    ASSERT_TRUE(deliverCommand(w.get(), WM_LOADWORKSHEET, kDemo)) << t.className;
    w->okButton(0)->click();
    EXPECT_EQ(w->currentPage(), 1) << t.className;
    EXPECT_TRUE(errors_.empty()) << t.className << " " << (errors_.empty() ? "" : errors_[0].toStdString());
    EXPECT_GT(w->memoLines().size(), 8) << t.className;
    if (w->view()) {
      EXPECT_GT(w->view()->NumItems(), 0) << t.className;
    }
  }
}

TEST_F(SpaceWindowsTest, PlaneThroughThreePointsMemoPictureAndPrintout) {
  auto w = open("TFEbene");
  fill(*w, {"1", "0", "0", "0", "1", "0", "0", "0", "1"});
  w->okButton(0)->click();
  ASSERT_EQ(w->currentPage(), 1);
  EXPECT_TRUE(memoHas(*w, "x + y + z = 1"));
  EXPECT_TRUE(memoHas(*w, "d = 0.57735027"));
  // Built after the computation, before the picture page was opened: the
  // hexagon of the plane's section with the cube and the three trace points,
  // in the cube about the origin that holds them.
  EXPECT_TRUE(w->sceneFrame().atOrigin());
  const ScenePen plane = RunningPen(1), marks = RunningPen(2);
  const std::vector<Figure3> picture = {{PlaneSection3{{1, 1, 1}, 1}, plane.color, plane.width},
                                        {Mark3{{1, 0, 0}, 10}, marks.color},
                                        {Mark3{{0, 1, 0}, 10}, marks.color},
                                        {Mark3{{0, 0, 1}, 10}, marks.color}};
  EXPECT_TRUE(ShowsExactly(*w, picture));
  const QString pdf = printToPdf("ebene.pdf");
  w->cmdPrint();
  const QString text = PdfText(pdf);
  EXPECT_TRUE(text.contains(GetText(IEbene, 0)));
  EXPECT_TRUE(text.contains("x + y + z = 1"));
  // Collinear points: message 8, the grid's first cell, the memo and the
  // picture as they were.
  const QStringList before = w->memoLines();
  w->okButton(1)->click();
  w->okButton(2)->click();
  fill(*w, {"1", "1", "1", "2", "2", "2", "3", "3", "3"});
  w->okButton(0)->click();
  EXPECT_EQ(errors_, std::vector<QString>{GetMessageText(8)});
  EXPECT_TRUE(gridAtFirstCell(*w));
  EXPECT_EQ(w->memoLines(), before);
  EXPECT_TRUE(ShowsExactly(*w, picture));
}

TEST_F(SpaceWindowsTest, GridWindowsRefuseDegeneratePointsWithTheirMessage) {
  const struct {
    const char* topic;
    QStringList cells;
    int message;
  } cases[] = {
      {"TFGerade", {"1", "2", "3", "1", "2", "3"}, 21},
      {"TFGerade", {}, 21},
      {"TFKugel2", {"1", "0", "0", "0", "1", "0", "-1", "0", "0", "0", "-1", "0"}, 9},
      {"TFKugel2", {}, 9},
      {"TFEbene", {}, 8},
  };
  for (const auto& c : cases) {
    errors_.clear();
    auto w = open(c.topic);
    fill(*w, c.cells);
    w->okButton(0)->click();
    EXPECT_EQ(errors_, std::vector<QString>{GetMessageText(c.message)}) << c.topic;
    EXPECT_TRUE(gridAtFirstCell(*w)) << c.topic;
    EXPECT_TRUE(w->memoLines().isEmpty()) << c.topic;
  }
}

TEST_F(SpaceWindowsTest, LineAndSphereThroughPointsShowTheirMemo) {
  auto g = open("TFGerade");
  fill(*g, {"1", "2", "3", "1", "2", "7"});
  g->okButton(0)->click();
  EXPECT_TRUE(memoHas(*g, "S1(1|2|0)"));
  EXPECT_TRUE(memoHas(*g, GetMessageText(5)));
  auto k = open("TFKugel2");
  fill(*k, {"3", "2", "1", "1", "2", "1", "2", "3", "1", "2", "2", "2"});
  k->okButton(0)->click();
  EXPECT_TRUE(memoHas(*k, "M(2|2|1)"));
  EXPECT_TRUE(memoHas(*k, "r = 1"));
}

// The sphere's equation writes its centre as a column in big brackets, a
// piece of each bracket on each of three lines: drawn, the pieces of a
// bracket join into one stroke, without a gap between the lines.
TEST_F(SpaceWindowsTest, SphereEquationBracketsJoinWithoutGaps) {
  auto k = open("TFKugel2");
  fill(*k, {"3", "2", "1", "1", "2", "1", "2", "3", "1", "2", "2", "2"});
  k->okButton(0)->click();
  ASSERT_EQ(k->currentPage(), 1);
  QApplication::processEvents();
  QPlainTextEdit* memo = k->memo();
  const QImage shown = memo->viewport()->grab().toImage();
  for (const char16_t middle : {u'\u239C', u'\u239F'}) {  // the middle pieces of the left and the right bracket
    const QTextCursor found = memo->document()->find(QString(QChar(middle)));
    ASSERT_FALSE(found.isNull()) << int(middle);
    QTextCursor at(memo->document());
    at.setPosition(found.selectionStart());
    const QRect before = memo->cursorRect(at);
    at.setPosition(found.selectionEnd());
    const QRect after = memo->cursorRect(at);
    // The longest unbroken dark stroke in the piece's columns, over its line
    // and the lines above and below.
    const int line = before.height();
    int longest = 0;
    for (int x = std::max(0, before.left()); x <= after.left() && x < shown.width(); ++x) {
      int run = 0;
      for (int y = std::max(0, before.top() - 2 * line); y <= before.bottom() + 2 * line && y < shown.height(); ++y) {
        run = qGray(shown.pixel(x, y)) < 128 ? run + 1 : 0;
        longest = std::max(longest, run);
      }
    }
    EXPECT_GE(longest, 2 * line) << "piece " << int(middle) << ", line height " << line;
  }
}

// Points 10^8 from the origin span the sphere they span near it; spheres,
// a plane and a line typed as touching touch, whatever their decimals
// rounded to; the given points show as typed.
TEST_F(SpaceWindowsTest, FarFromTheOriginAndTypedAsTouching) {
  auto k = open("TFKugel2");
  fill(*k, {"100000001", "100000000", "100000000", "99999999", "100000000", "100000000", "100000000", "100000001",
            "100000000", "100000000", "100000000", "100000001"});
  k->okButton(0)->click();
  ASSERT_EQ(k->currentPage(), 1);
  EXPECT_TRUE(memoHas(*k, "A(100000001|1E8|1E8), B(99999999|1E8|1E8)")) << k->memoLines().join('\n').toStdString();
  EXPECT_EQ(k->memoLines().last(), "  r = 1");
  auto s = open("TFXKugel");
  fill(*s, {"0", "0", "0", "0.1", "0.3", "0", "0", "0.2"});
  s->okButton(0)->click();
  ASSERT_EQ(s->currentPage(), 1) << (errors_.empty() ? "" : errors_[0].toStdString());
  EXPECT_TRUE(memoHas(*s, "M(0.1|0|0) ,  r = 0\n")) << s->memoLines().join('\n').toStdString();
  auto g = open("TFXGerK");
  fill(*g, {"100000000", "100000000", "100000000", "1", "100000000", "100000000", "100000001", "1", "0", "0"});
  g->okButton(0)->click();
  ASSERT_EQ(g->currentPage(), 1) << (errors_.empty() ? "" : errors_[0].toStdString());
  EXPECT_TRUE(memoHas(*g, GetText(IXGerK, 7))) << g->memoLines().join('\n').toStdString();
}

// Two bad cells: one box for both.
TEST_F(SpaceWindowsTest, BadCellsAreRefusedWithOneBox) {
  auto w = open("TFKugel2");
  fill(*w, {"1", "1#", "0", "0", "1", "0", "0", "0", "1", "2", "2", "1e99999"});
  w->okButton(0)->click();
  EXPECT_EQ(errors_.size(), 1u);
  EXPECT_EQ(w->currentPage(), 0);
  EXPECT_TRUE(w->memoLines().isEmpty());
}

// The first picture of every 3D window frames what the window lists, far
// from the origin and tiny alike: every listed point inside the cube, and
// the scene's own size (a radius, a distance) at least a quarter of the
// cube's half edge, drawn where it belongs (so not a dot at the cube's
// corner, nor nothing).
TEST_F(SpaceWindowsTest, FirstPictureFramesTheListedPointsFarAndTiny) {
  struct Case {
    const char* className;
    const char* what;
    QStringList inputs;
    std::vector<TVec3> listed;
    Extended sceneSize;  // a length of the scene that must show (0: none)
    Figure3 drawn;       // in model units
  };
  const Extended G = 1e9L;
  const Case cases[] = {
      {"TFXKugel", "two spheres at 10^9", {"1000000000", "1000000000", "1000000000", "0.003", "1000000000.004",
        "1000000000", "1000000000", "0.002"}, {{G, G, G}, {G + 0.004L, G, G}}, 0.002L,
       InPen(Sphere3{{1e9, 1e9, 1e9}, 0.003}, 1, true)},
      {"TFXKugel", "two tiny spheres", {"0", "0", "0", "0.000003", "0.000004", "0", "0", "0.000002"},
       {{0, 0, 0}, {4e-6L, 0, 0}}, 2e-6L, InPen(Sphere3{{0, 0, 0}, 3e-6}, 1, true)},
      {"TFXEbKu", "plane and sphere at 10^9", {"1", "0", "0", "1000000000", "1000000000.001", "1000000000", "1000000000",
        "0.002"}, {{G + 0.001L, G, G}, {G, G, G}}, 0.002L, InPen(Sphere3{{1e9 + 0.001, 1e9, 1e9}, 0.002}, 1, true)},
      {"TFXEbKu", "tiny plane and sphere", {"0", "0", "1", "0", "0", "0", "0.000001", "0.000002"},
       {{0, 0, 1e-6L}, {0, 0, 0}}, 2e-6L, InPen(Sphere3{{0, 0, 1e-6}, 2e-6}, 1, true)},
      {"TFXGerK", "line and sphere at 10^9", {"1000000000", "1000000000", "1000000000", "0.002", "1000000000",
        "1000000000", "1000000000", "1", "0", "0"}, {{G, G, G}, {G + 0.002L, G, G}, {G - 0.002L, G, G}}, 0.002L,
       InPen(Sphere3{{1e9, 1e9, 1e9}, 0.002}, 1, true)},
      {"TFXGerK", "tiny line and sphere", {"0", "0", "0", "0.000002", "0", "0", "0", "0", "1", "0"},
       {{0, 0, 0}, {0, 2e-6L, 0}, {0, -2e-6L, 0}}, 2e-6L, InPen(Sphere3{{0, 0, 0}, 2e-6}, 1, true)},
      {"TFXGer3d", "skew lines at 10^9", {"1000000000", "1000000000", "1000000000", "1", "0", "0", "1000000000",
        "1000000000.001", "1000000000", "0", "0", "1"}, {{G, G, G}, {G, G + 0.001L, G}}, 0.001L,
       InPen(Segment3{{1e9, 1e9, 1e9}, {1e9, 1e9 + 0.001, 1e9}}, 3)},
      {"TFXGer3d", "tiny skew lines", {"0", "0", "0", "1", "0", "0", "0", "0.000001", "0", "0", "0", "1"},
       {{0, 0, 0}, {0, 1e-6L, 0}}, 1e-6L, InPen(Segment3{{0, 0, 0}, {0, 1e-6, 0}}, 3)},
      {"TFXGerEb", "line and plane at 10^9", {"0", "0", "1", "1000000000", "1000000000", "1000000000",
        "1000000000.001", "1", "0", "1"}, {{G, G, G + 0.001L}, {G - 0.001L, G, G}}, 0.001L,
       InPen(Mark3{{1e9 - 0.001, 1e9, 1e9}, 10}, 3)},
      {"TFXGerEb", "tiny line and plane", {"0", "0", "1", "0", "0", "0", "0.000001", "1", "0", "1"},
       {{0, 0, 1e-6L}, {-1e-6L, 0, 0}}, 1e-6L, InPen(Mark3{{-1e-6, 0, 0}, 10}, 3)},
      {"TFXEbene", "parallel planes at 10^9", {"0", "0", "1", "1000000000", "0", "0", "1", "1000000000.001"},
       {{0, 0, G}, {0, 0, G + 0.001L}}, 0.001L, InPen(PlaneSection3{{0, 0, 1}, 1e9 + 0.001}, 2)},
      {"TFXEbene", "tiny parallel planes", {"0", "0", "1", "0.000001", "0", "0", "1", "0.000002"},
       {{0, 0, 1e-6L}, {0, 0, 2e-6L}}, 1e-6L, InPen(PlaneSection3{{0, 0, 1}, 2e-6}, 2)},
      {"TFEbene", "tiny plane through three points", {"0.000001", "0", "0", "0", "0.000001", "0", "0", "0", "0.000001"},
       {{1e-6L, 0, 0}, {0, 1e-6L, 0}, {0, 0, 1e-6L}}, 1e-6L,
       {Mark3{{1e-6, 0, 0}, 10}, RunningPen(2).color}},
      {"TFEbene", "plane through three points at 10^9", {"1000000000", "1000000000", "1000000000",
        "1000000000.001", "1000000000", "1000000000", "1000000000", "1000000000.001", "1000000000"},
       {{G, G, G}, {G + 0.001L, G, G}, {G, G + 0.001L, G}, {0, 0, G}}, 0, {Mark3{{0, 0, 1e9}, 10}, RunningPen(2).color}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto w = open(c.className);
    ASSERT_TRUE(w);
    fill(*w, c.inputs);
    errors_.clear();
    w->okButton(0)->click();
    ASSERT_EQ(w->currentPage(), 1) << (errors_.empty() ? "" : errors_[0].toStdString());
    const SceneFrame& f = w->sceneFrame();
    ASSERT_EQ(w->view()->AxSize(), int(2 * f.size));
    for (const TVec3& p : c.listed) {
      const ViewPoint v = f.toView(p);
      EXPECT_LE(std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}), double(f.size))
          << double(p.x) << " " << double(p.y) << " " << double(p.z);
    }
    if (c.sceneSize > 0) {
      EXPECT_GE(double(f.scale * c.sceneSize), double(f.size) / 4);
    }
    // Within what 10^9 holds in the view's doubles after the subtraction: far
    // below a thousandth of the cube.
    EXPECT_TRUE(Draws(*w->view(), InView(f, c.drawn), 1e-3 * double(f.size)));
  }
}

TEST_F(SpaceWindowsTest, TwoSpheresPictureAndMessages) {
  auto w = open("TFXKugel");
  fill(*w, {"0", "0", "0", "5", "8", "0", "0", "5"});
  w->okButton(0)->click();
  ASSERT_EQ(w->currentPage(), 1);
  EXPECT_TRUE(memoHas(*w, "E : x = 4"));
  // The spheres and the circle they meet in, about (4|0|0) with radius 3 in
  // the plane x = 4, on every build at the view's size. Of equal spheres the
  // second counts as the larger one, sphere 1, and takes graph 1's pen.
  const std::vector<Figure3> picture = {InPen(Sphere3{{8, 0, 0}, 5}, 1, true), InPen(Sphere3{{0, 0, 0}, 5}, 2, true),
                                        InPen(Circle3{{4, 0, 0}, 3, {1, 0, 0}}, 3)};
  EXPECT_TRUE(ShowsExactly(*w, picture));
  w->okButton(1)->click();
  EXPECT_TRUE(ShowsExactly(*w, picture));
  expectRefusals(*w, {
                         {{"1", "2", "3", "4", "1", "2", "3", "4"}, 36, "Edit11"},
                         {{"0", "0", "0", "5", "1", "0", "0", "1"}, 15, "Edit11"},
                         {{"0", "0", "0", "3", "0", "0", "0", "2"}, 15, "Edit11"},
                         {{"0", "0", "0", "0", "1", "0", "0", "1"}, 22, "Edit14"},
                         {{"0", "0", "0", "5", "1", "0", "0", "-1"}, 22, "Edit24"},
                     });
  EXPECT_TRUE(ShowsExactly(*w, picture));
}

TEST_F(SpaceWindowsTest, PlaneAndSphereFromTheDialogsAndTheTouchingPoint) {
  auto w = openAs<TFXEbKu>("TFXEbKu");
  fill(*w, {"", "", "", "", "0", "0", "0", "5"});
  w->runThreePointDialog = [](TFGetABC* d) {
    const char* cells[9] = {"0", "0", "5", "1", "0", "5", "0", "1", "5"};
    for (int i = 0; i < 9; ++i) d->grid()->setCells(1 + i % 3, 1 + i / 3, cells[i]);
    d->okClicked();
    return d->result();
  };
  w->threePointButton()->click();
  EXPECT_EQ(w->fields().fields()[2].edit->text(), "1");
  EXPECT_EQ(w->fields().fields()[3].edit->text(), "5");
  w->okButton(0)->click();
  ASSERT_EQ(w->currentPage(), 1);
  EXPECT_TRUE(memoHas(*w, "M(0|0|5)"));
  EXPECT_TRUE(memoHas(*w, "r = 0"));
  // The touching point (0|0|5) is marked instead of a circle, on the plane
  // z = 5 that touches the sphere.
  EXPECT_TRUE(ShowsExactly(*w, {InPen(Sphere3{{0, 0, 0}, 5}, 1, true), InPen(PlaneSection3{{0, 0, 1}, 5}, 2),
                                InPen(Mark3{{0, 0, 5}, 10}, 3, true)}));
  w->pageControl()->setCurrentIndex(0);
  // Collinear points: message 8, the fields stay.
  w->runThreePointDialog = [](TFGetABC* d) {
    for (int i = 0; i < 9; ++i) d->grid()->setCells(1 + i % 3, 1 + i / 3, QString::number(i / 3));
    d->okClicked();
    return d->result();
  };
  w->threePointButton()->click();
  EXPECT_EQ(errors_, std::vector<QString>{GetMessageText(8)});
  EXPECT_EQ(w->fields().fields()[3].edit->text(), "5");
  // The vector equation: z = 0 through the origin, the great circle.
  errors_.clear();
  w->runVectorDialog = [](TFGetVGl* d) {
    const char* texts[9] = {"0", "0", "0", "1", "0", "0", "0", "1", "0"};
    for (int i = 0; i < 9; ++i) d->edit(i)->setText(texts[i]);
    d->okClicked();
    return d->result();
  };
  w->vectorButton()->click();
  EXPECT_TRUE(errors_.empty());
  w->okButton(0)->click();
  EXPECT_TRUE(memoHas(*w, "r = 5"));
  EXPECT_TRUE(ShowsExactly(*w, {InPen(Sphere3{{0, 0, 0}, 5}, 1, true), InPen(PlaneSection3{{0, 0, 1}, 0}, 2),
                                InPen(Circle3{{0, 0, 0}, 5, {0, 0, 1}}, 3)}));
  // A zero normal, and a plane beyond the sphere.
  for (const auto& [plane, message] : {std::pair{QStringList{"0", "0", "0", "1"}, 22},
                                       std::pair{QStringList{"0", "0", "1", "6"}, 16}}) {
    errors_.clear();
    w->pageControl()->setCurrentIndex(0);
    fill(*w, plane + QStringList{"0", "0", "0", "-5"});
    w->okButton(0)->click();
    EXPECT_EQ(errors_, std::vector<QString>{GetMessageText(message)});
    EXPECT_TRUE(memoHas(*w, "r = 5"));
  }
}

TEST_F(SpaceWindowsTest, LineAndSphereTangentChordAndMessages) {
  auto w = openAs<TFXGerK>("TFXGerK");
  fill(*w, {"0", "0", "0", "5"});
  w->runTwoPointDialog = [](TFGetAB3D* d) {
    const char* cells[6] = {"0", "5", "0", "2", "5", "0"};
    for (int i = 0; i < 6; ++i) d->grid()->setCells(1 + i % 3, 1 + i / 3, cells[i]);
    d->okClicked();
    return d->result();
  };
  w->twoPointButton()->click();
  EXPECT_EQ(w->fields().fields()[7].edit->text(), "2");
  w->okButton(0)->click();
  ASSERT_EQ(w->currentPage(), 1);
  EXPECT_TRUE(memoHas(*w, GetText(IXGerK, 7)));
  EXPECT_TRUE(memoHas(*w, "S1(0|5|0)"));
  w->okButton(1)->click();
  // The sphere, the tangent's chord of the cube and the one point it touches.
  EXPECT_TRUE(ShowsExactly(*w, {InPen(Sphere3{{0, 0, 0}, 5}, 1, true), InPen(Line3{{0, 5, 0}, {1, 0, 0}}, 2),
                                InPen(Mark3{{0, 5, 0}, 10}, 3, true)}));
  w->pageControl()->setCurrentIndex(0);
  fill(*w, {"0", "0", "0", "5", "0", "0", "0", "2", "4", "6"});
  w->okButton(0)->click();
  EXPECT_TRUE(memoHas(*w, "s = 10"));
  w->okButton(1)->click();
  // Through the centre: the chord's ends ±5·(1, 2, 3)/√14 are marked.
  const double k = 5 / std::sqrt(14.0);
  const std::vector<Figure3> secant = {InPen(Sphere3{{0, 0, 0}, 5}, 1, true), InPen(Line3{{0, 0, 0}, {2, 4, 6}}, 2),
                                       InPen(Mark3{{k, 2 * k, 3 * k}, 10}, 3, true),
                                       InPen(Mark3{{-k, -2 * k, -3 * k}, 10}, 3, true)};
  EXPECT_TRUE(ShowsExactly(*w, secant));
  expectRefusals(*w, {
                         {{"0", "0", "0", "5", "0", "6", "0", "1", "0", "0"}, 19, "EDitpx"},
                         {{"0", "0", "0", "5", "0", "0", "0", "0", "0", "0"}, 10, "EDitpx"},
                         {{"0", "0", "0", "0", "0", "0", "0", "1", "0", "0"}, 22, "Edit24"},
                     });
  EXPECT_TRUE(memoHas(*w, "s = 10"));
}

// The dialogs' lines and planes through points typed far from the origin
// take the fields exactly (15 digits cut 1000000000.1234567 to
// 1000000000.12346, and a plane's constant of 22 digits to 15): a sphere
// about A meets the plane through A, B and C in the circle about A, and the
// line through A and B in points as far from A as its radius.
TEST_F(SpaceWindowsTest, DialogsTakePointsFarFromTheOriginExactly) {
  auto w = openAs<TFXEbKu>("TFXEbKu");
  fill(*w, {"", "", "", "", "1000000000.2501", "1000000000.5", "1000000000.125", "5"});
  w->runThreePointDialog = [](TFGetABC* d) {
    const char* cells[9] = {"1000000000.2501", "1000000000.5",   "1000000000.125", "1000000006.75", "1000000001.5003",
                            "1000000002",      "1000000003",     "1000000005.1",   "1000000001.7007"};
    for (int i = 0; i < 9; ++i) d->grid()->setCells(1 + i % 3, 1 + i / 3, cells[i]);
    d->okClicked();
    return d->result();
  };
  w->threePointButton()->click();
  QStringList plane;
  for (int i = 0; i < 4; ++i) plane << w->fields().fields()[std::size_t(i)].edit->text();
  // The whole normal (704882729, 508582993, -2714881503) would take the
  // constant -1501415780908777520.8521, beyond what a field holds: the
  // equation over its largest coefficient, exactly.
  EXPECT_EQ(plane, QStringList({"704882729/2714881503", "508582993/2714881503", "-1",
                                "-5004719269695925069507/9049605010000"}));
  w->okButton(0)->click();
  ASSERT_EQ(w->currentPage(), 1) << (errors_.empty() ? "" : errors_[0].toStdString());
  EXPECT_TRUE(memoHas(*w, "M(1000000000.2501|1000000000.5|1000000000.125)")) << w->memoLines().join('\n').toStdString();
  EXPECT_TRUE(memoHas(*w, "r = 5"));

  auto g = openAs<TFXGerK>("TFXGerK");
  fill(*g, {"1000000000.1234567", "1000000000.5", "1000000000.125", "5"});
  g->runTwoPointDialog = [](TFGetAB3D* d) {
    const char* cells[6] = {"1000000000.1234567", "1000000000.5", "1000000000.125", "1000000003.1234567", "1000000004.5",
                            "1000000000.125"};
    for (int i = 0; i < 6; ++i) d->grid()->setCells(1 + i % 3, 1 + i / 3, cells[i]);
    d->okClicked();
    return d->result();
  };
  g->twoPointButton()->click();
  QStringList line;
  for (int i = 4; i < 10; ++i) line << g->fields().fields()[std::size_t(i)].edit->text();
  EXPECT_EQ(line, QStringList({"1000000000.1234567", "1000000000.5", "1000000000.125", "3", "4", "0"}));
  g->okButton(0)->click();
  ASSERT_EQ(g->currentPage(), 1);
  // A ± 5·(3, 4, 0)/5, to seven digits of the radius (A.x cut to
  // 1000000000.12346 gave 1000000003.12346).
  EXPECT_TRUE(memoHas(*g, "S1(999999997.123457|999999996.5|1000000000.125)")) << g->memoLines().join('\n').toStdString();
  EXPECT_TRUE(memoHas(*g, "S2(1000000003.123457|1000000004.5|1000000000.125)")) << g->memoLines().join('\n').toStdString();
}

// A degenerate answer of an input dialog goes through the frame's refusal,
// from whatever page the button was pressed on: its message once, the input
// page, the focus on the field the button names, the fields as they were.
TEST_F(SpaceWindowsTest, DegenerateDialogAnswersAreRefusedByTheFrame) {
  auto k = openAs<TFXEbKu>("TFXEbKu");
  auto g = openAs<TFXGerK>("TFXGerK");
  k->runThreePointDialog = [](TFGetABC* d) {  // collinear points
    for (int i = 0; i < 9; ++i) d->grid()->setCells(1 + i % 3, 1 + i / 3, QString::number(i / 3));
    d->okClicked();
    return d->result();
  };
  k->runVectorDialog = [](TFGetVGl* d) {  // u parallel to v
    const char* texts[9] = {"0", "0", "0", "1", "2", "3", "2", "4", "6"};
    for (int i = 0; i < 9; ++i) d->edit(i)->setText(texts[i]);
    d->okClicked();
    return d->result();
  };
  g->runTwoPointDialog = [](TFGetAB3D* d) {  // A = B
    for (int i = 0; i < 6; ++i) d->grid()->setCells(1 + i % 3, 1 + i / 3, QString::number(i % 3));
    d->okClicked();
    return d->result();
  };
  const struct {
    SpaceWindow* window;
    QPushButton* button;
    int message;
    const char* focus;
  } cases[] = {
      {k.get(), k->threePointButton(), 8, "Edit11"},
      {k.get(), k->vectorButton(), 22, "Edit11"},
      {g.get(), g->twoPointButton(), 10, "EDitpx"},
  };
  for (const auto& c : cases) {
    fill(*c.window, {"7", "7", "7", "7", "7", "7", "7", "7", "7", "7"});
    c.window->showPageSilently(2);
    errors_.clear();
    c.button->click();
    EXPECT_EQ(errors_, std::vector<QString>{GetMessageText(c.message)}) << c.focus;
    EXPECT_EQ(c.window->currentPage(), 0) << c.focus;
    ASSERT_TRUE(c.window->focusWidget()) << c.focus;
    EXPECT_EQ(c.window->focusWidget()->objectName(), c.focus) << c.message;
    for (const InputField& f : c.window->fields().fields()) EXPECT_EQ(f.edit->text(), "7") << c.message;
  }
}

TEST_F(SpaceWindowsTest, EveryKeyRoundTripsAndNewEmptiesTheSection) {
  const QString sheet = file("sheet.dat");
  for (const Topic& t : kTopics) {
    auto w = open(t.className);
    QStringList texts;
    for (int i = 0; i < 20; ++i) texts << QStringLiteral("%1/7").arg(i + 1);
    fill(*w, texts);
    ASSERT_TRUE(deliverCommand(w.get(), WM_SAVEWORKSHEET, sheet));
    auto v = open(t.className);
    ASSERT_TRUE(deliverCommand(v.get(), WM_LOADWORKSHEET, sheet));
    int i = 0;
    for (const InputField& f : v->fields().fields()) EXPECT_EQ(f.edit->text(), texts[i++]) << t.className;
    if (StringGrid* g = v->pointGrid()) {
      const IniFile ini(sheet);
      for (int r = 1; r <= v->pointCount(); ++r)
        for (int c = 1; c <= 3; ++c) {
          EXPECT_EQ(g->Cells(c, r), texts[i]) << t.className;
          EXPECT_EQ(ini.readString(t.section, PointCellKey(c, r), "?"), texts[i++]) << t.className;
        }
    }
    ASSERT_TRUE(deliverCommand(v.get(), WM_NEWWORKSHEET, sheet));
    EXPECT_FALSE(IniFile(sheet).hasSection(t.section)) << t.className;
    for (const InputField& f : v->fields().fields()) EXPECT_TRUE(f.edit->text().isEmpty()) << t.className;
    if (StringGrid* g = v->pointGrid()) {
      EXPECT_TRUE(g->Cells(1, 1).isEmpty()) << t.className;
    }
  }
  EXPECT_TRUE(errors_.empty());
}

TEST_F(SpaceWindowsTest, BadTextInEveryFieldAndCellIsAnswered) {
  const QString bad[] = {QStringLiteral("abc"), QStringLiteral("1e99999"), QString(10000, u'9'),
                         QStringLiteral("1\x01\x02") + QChar(0x7F), QString()};
  for (const Topic& t : kTopics) {
    auto w = open(t.className);
    const int fields = int(w->fields().fields().size());
    const int cells = 3 * w->pointCount();
    for (int i = 0; i < fields + cells; ++i)
      for (const QString& text : bad) {
        // A computation that would go through, with the bad text in one place.
        QStringList texts;
        const char* good[] = {"1", "2", "3", "4", "5", "6", "7", "9", "8", "3", "1", "1"};
        for (int j = 0; j < fields + cells; ++j) texts << good[j % 12];
        texts[i] = text;
        fill(*w, texts);
        errors_.clear();
        w->pageControl()->setCurrentIndex(0);
        w->okButton(0)->click();
        if (text.isEmpty() && w->currentPage() != 0) continue;  // an empty field reads as 0
        EXPECT_EQ(w->currentPage(), 0) << t.className << " " << i;
        EXPECT_FALSE(errors_.empty()) << t.className << " " << i;
      }
  }
}

TEST_F(SpaceWindowsTest, NewForgetsTheResultsAndInitialValuesComeBack) {
  EXPECT_EQ(WindowsKeepingResultsAfterNew(kDemo).join(u'\n').toStdString(), "");
  EXPECT_EQ(WindowsWithoutTheirInitialValues(kDemo).join(u'\n').toStdString(), "");
}

TEST_F(SpaceWindowsTest, NoWindowScrollsSideways) {
  EXPECT_EQ(windowsScrollingSideways().join(u' ').toStdString(), "");
}

}  // namespace
}  // namespace zw
