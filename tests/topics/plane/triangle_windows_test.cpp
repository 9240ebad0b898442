// The triangle windows on the offscreen platform: reading and counting the
// inputs, the refusals with their focus, the chart's figures and the worksheet.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>

#include "shell/Fonts.h"
#include "shell/commands/Commands.h"
#include "shell/kit/Grids.h"
#include "shell/texts/Texts.h"
#include "tests/topics/ChartFigures.h"
#include "tests/topics/TopicTestBase.h"
#include "topics/plane/Drei1Window.h"
#include "topics/plane/Drei2Window.h"
#include "topics/plane/Drei3Window.h"

namespace zw {
namespace {

class TriangleWindowTest : public TopicTestBase {
protected:
  static figures::Figure graph(ChartTopicWindow& w, int i, figures::Shape s) {
    return {std::move(s), w.chartPage().color(i), w.chartPage().width(i)};
  }
  static testing::AssertionResult chartShows(ChartTopicWindow& w, std::vector<figures::Figure> expected) {
    TVIrada& c = w.chartPage().chart();
    for (const figures::Figure& a : figures::Axes(c)) expected.push_back(a);
    return figures::DrawsExactly(c, expected);
  }
};

TEST_F(TriangleWindowTest, RightTriangleResultsAndFigure) {
  auto w = openTopic<TFDrei1>();
  w->resize(700, 450);
  fill(*w, {{"a", "3"}, {"b", "4"}});
  w->okButton(0)->click();
  ASSERT_EQ(w->currentPage(), 1);
  EXPECT_TRUE(memoHas(*w, "Hypotenuse c = 5"));
  EXPECT_TRUE(memoHas(*w, "Flächeninhalt A = 6"));
  w->pageControl()->setCurrentIndex(2);
  using namespace figures;
  EXPECT_TRUE(chartShows(*w, {graph(*w, 1, Segment{1, 1, 6, 1}), graph(*w, 1, Segment{6, 1, 4.2, 3.4}),
                              graph(*w, 1, Segment{4.2, 3.4, 1, 1}), graph(*w, 2, Segment{4.2, 1, 4.2, 3.4}),
                              graph(*w, 3, Circle{3.5, 1, 2.5}), graph(*w, 4, Circle{4, 2, 1})}));
  EXPECT_TRUE(errors_.empty());
}

TEST_F(TriangleWindowTest, RightTriangleFirstPictureShowsTheWholeCircumcircle) {
  // The sample (c = 5, h = 2.4): its circumcircle about (3.5|1) with r = 2.5,
  // in a wide and in a tall window.
  for (QSize size : {QSize(700, 450), QSize(480, 640)}) {
    SCOPED_TRACE(size.width());
    auto w = openTopic<TFDrei1>();
    w->resize(size);
    fill(*w, {{"c", "5"}, {"h", "2,4"}});
    w->okButton(0)->click();
    ASSERT_EQ(w->currentPage(), 1);
    w->pageControl()->setCurrentIndex(2);
    const TVIrada& chart = w->chartPage().chart();
    EXPECT_TRUE(figures::Draws(chart, graph(*w, 3, figures::Circle{3.5, 1, 2.5})));
    EXPECT_TRUE(figures::InView(chart, figures::Circle{3.5, 1, 2.75}));
  }
}

// The triangles of three sides and of three points, a circumcircle of
// radius 2.5 each: the first picture holds the whole circle in a wide, a
// tall and a square window (a tall one cut the circle and the triangle at
// the left and the right), and the circle fills the chart's shorter side
// with a tenth of its radius to spare (it had shrunk to a quarter of a
// wide or a tall window); the chart lies inside its window.
TEST_F(TriangleWindowTest, FirstPictureShowsTheWholeCircumcircleAtEveryShape) {
  struct Row {
    const char* name;
    std::function<std::unique_ptr<ChartTopicWindow>(TriangleWindowTest&)> open;
    figures::Circle circle;
  } rows[] = {
      {"three sides",
       [](TriangleWindowTest& t) -> std::unique_ptr<ChartTopicWindow> {
         auto w = t.openTopic<TFDrei2>();
         t.fill(*w, {{"a", "3"}, {"b", "4"}, {"c", "5"}});
         return w;
       },
       figures::Circle{3.5, 1, 2.5}},
      {"three points",
       [](TriangleWindowTest&) -> std::unique_ptr<ChartTopicWindow> {
         auto w = openTopic<TFDrei3>();
         const QStringList cells = {"0", "0", "4", "0", "0", "3"};
         for (int i = 0; i < 6; ++i) w->grid()->setCells(1 + i % 2, 1 + i / 2, cells[i]);
         return w;
       },
       figures::Circle{2, 1.5, 2.5}},
  };
  for (const Row& r : rows)
    for (QSize size : {QSize(700, 450), QSize(1100, 450), QSize(480, 640), QSize(420, 760), QSize(600, 600)}) {
      SCOPED_TRACE(std::string(r.name) + " " + std::to_string(size.width()) + "x" + std::to_string(size.height()));
      auto w = r.open(*this);
      w->resize(size);
      QApplication::processEvents();
      w->okButton(0)->click();
      ASSERT_EQ(w->currentPage(), 1);
      w->okButton(1)->click();
      ASSERT_EQ(w->currentPage(), 2);
      const TVIrada& chart = w->chartPage().chart();
      EXPECT_TRUE(figures::Draws(chart, graph(*w, 2, r.circle)));
      EXPECT_TRUE(figures::InView(chart, r.circle));
      const TChartLayers& l = chart.Layers();
      const bool wide = l.xR() - l.xL() >= l.yB() - l.yT();
      const double across = wide ? l.Y(1).RangeHigh() - l.Y(1).RangeLow() : l.X(1).RangeHigh() - l.X(1).RangeLow();
      EXPECT_NEAR(across, 2.2 * r.circle.r, 0.01 * r.circle.r);
      const QPoint corner = chart.mapTo(w.get(), QPoint(chart.width(), chart.height()));
      EXPECT_LE(corner.x(), w->width());
      EXPECT_LE(corner.y(), w->height());
    }
}

// The sketch beside the inputs fills its room, and every letter lies inside
// it, clear of the others, of the triangle's sides and of the altitude, in
// every language at zoom 100 and 150.
TEST_F(TriangleWindowTest, RightTriangleSketchKeepsItsLettersInsideAndApart) {
  auto crosses = [](const QRect& r, QPoint a, QPoint b) {
    const QRectF box(r);
    for (int i = 0; i <= 400; ++i)
      if (box.contains(QPointF(a) + (QPointF(b) - QPointF(a)) * (i / 400.0))) return true;
    return false;
  };
  for (int zoom : {100, 150})
    for (int language : {0, 1, 2}) {
      SCOPED_TRACE(std::to_string(zoom) + " " + std::to_string(language));
      applyZoom(zoom);
      shellState().LanguageKind = shellState().DisplayedLanguageKind = shellState().LanguageNumber = language;
      auto w = openTopic<TFDrei1>();
      QApplication::processEvents();
      const QSize size = w->sketch()->size();
      // Rows 1 to 3 high, beside the fields of a, b and c.
      EXPECT_GE(size.height(), edit(*w, "c")->geometry().bottom() - edit(*w, "a")->geometry().top());
      EXPECT_EQ(w->sketch()->pixmap().size(), size);
      const Drei1SketchLayout k = LayOutDrei1Sketch(size.width(), size.height(), fonts().TextFont.font);
      ASSERT_EQ(k.labels.size(), 9u);
      const std::pair<QPoint, QPoint> lines[] = {{k.A, k.B}, {k.B, k.C}, {k.C, k.A}, {k.D, k.C}};
      for (std::size_t i = 0; i < k.labels.size(); ++i) {
        const Drei1SketchLayout::Label& l = k.labels[i];
        EXPECT_TRUE(QRect(QPoint(0, 0), size).contains(l.rect)) << l.text.toStdString();
        for (std::size_t j = i + 1; j < k.labels.size(); ++j)
          EXPECT_FALSE(l.rect.intersects(k.labels[j].rect)) << l.text.toStdString() << k.labels[j].text.toStdString();
        for (const auto& [a, b] : lines) EXPECT_FALSE(crosses(l.rect, a, b)) << l.text.toStdString();
      }
      // The letters under the hypotenuse keep a gap between them.
      const auto rectOf = [&k](const char* t) {
        for (const Drei1SketchLayout::Label& l : k.labels)
          if (l.text == QLatin1String(t)) return l.rect;
        return QRect();
      };
      EXPECT_GE(rectOf("c").left() - rectOf("q").right() - 1, 2);
      EXPECT_GE(rectOf("p").left() - rectOf("c").right() - 1, 2);
      // The right angle at C.
      const QPoint ca = k.A - k.C, cb = k.B - k.C;
      EXPECT_NEAR(double(ca.x() * cb.x() + ca.y() * cb.y()) / (std::hypot(ca.x(), ca.y()) * std::hypot(cb.x(), cb.y())),
                  0, 0.03);
    }
  applyZoom(100);
}

TEST_F(TriangleWindowTest, RightTriangleRefusals) {
  struct Case {
    std::initializer_list<std::pair<const char*, const char*>> values;
    int message;
    const char* focus;
  };
  const Case cases[] = {
      {{{"a", "3"}}, 3, "a"},
      {{{"a", "3"}, {"b", "4"}, {"F", "6"}}, 4, "a"},
      {{{"alpha", "30"}, {"beta", "60"}}, 6, "a"},
      {{{"c", "5"}, {"h", "3"}}, 5, "a"},
      {{{"a", "5"}, {"c", "3"}}, 5, "a"},
      {{{"b", "4"}, {"alpha", "95"}}, 5, "a"},
      {{{"b", "1#"}, {"q", "-2"}}, 22, "b"},  // the first bad field in reading order
      {{{"h", "2"}, {"p", "x1"}}, 22, "p"},
  };
  for (const Case& c : cases) {
    auto w = openTopic<TFDrei1>();
    fill(*w, c.values);
    errors_.clear();
    w->okButton(0)->click();
    EXPECT_EQ(w->currentPage(), 0) << c.message;
    ASSERT_EQ(errors_.size(), 1u) << c.message;
    EXPECT_EQ(errors_[0], GetMessageText(c.message));
    EXPECT_EQ(w->focusWidget(), static_cast<QWidget*>(edit(*w, c.focus))) << c.message;
  }
  // Empty fields and the chart page chosen: one box.
  auto w = openTopic<TFDrei1>();
  fill(*w, {});
  errors_.clear();
  w->pageControl()->setCurrentIndex(2);
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(errors_[0], GetMessageText(3));
}

TEST_F(TriangleWindowTest, RightTriangleChartKeepsTheLastTriangleAndItsZoom) {
  auto w = openTopic<TFDrei1>();
  w->resize(700, 450);
  fill(*w, {{"c", "5"}, {"h", "2.4"}});
  w->pageControl()->setCurrentIndex(2);
  TVIrada& c = w->chartPage().chart();
  c.SetRange(1, -10, -10, 10, 10);
  w->pageControl()->setCurrentIndex(1);
  w->pageControl()->setCurrentIndex(2);
  EXPECT_NEAR(c.Layers().X(1).RangeLow(), -10, 1e-9);  // zoom kept without a visit of the inputs
  w->pageControl()->setCurrentIndex(0);
  fill(*w, {{"c", "5"}, {"h", "3"}});
  w->pageControl()->setCurrentIndex(2);
  EXPECT_EQ(w->currentPage(), 0);
  EXPECT_NEAR(double(w->triangle().C.x), 4.2, 1e-12);  // the failure leaves the figure
}

TEST_F(TriangleWindowTest, RightTriangleWorksheetWritesOnlyFilledFields) {
  auto w = openTopic<TFDrei1>();
  fill(*w, {{"alpha", " 30 "}, {"F", "2"}});
  w->chartPage().colorList() = "3,4,5,6";
  w->chartPage().widthList() = "1,2,1,2";
  const QString f = file("d1.dat");
  deliverCommand(w.get(), WM_SAVEWORKSHEET, f);
  QFile in(f);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(in.readAll());
  EXPECT_TRUE(text.contains("alpha=30"));
  EXPECT_TRUE(text.contains("F=2"));
  EXPECT_FALSE(text.contains("\na="));
  EXPECT_TRUE(text.contains("LineColor=3,4,5,6"));
  EXPECT_TRUE(text.contains("LineWidth=1,2,1,2"));
  fill(*w, {{"a", "9"}});
  deliverCommand(w.get(), WM_LOADWORKSHEET, f);
  EXPECT_EQ(edit(*w, "a")->text(), "");
  EXPECT_EQ(edit(*w, "alpha")->text(), "30");
  EXPECT_EQ(w->chartPage().colorList(), "3,4,5,6");
}

TEST_F(TriangleWindowTest, RightTriangleSketchIsDrawn) {
  auto w = openTopic<TFDrei1>();
  w->resize(700, 450);
  const QImage img = w->sketch()->pixmap().toImage();
  ASSERT_FALSE(img.isNull());
  int dark = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (qGray(img.pixel(x, y)) < 100) ++dark;
  EXPECT_GT(dark, img.width());  // the triangle and its letters
}

}  // namespace
}  // namespace zw
