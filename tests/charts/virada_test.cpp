// The chart widget: adders and drawing state, repaint rule, painting of frame,
// shadow, grid and items, hooks under screen, export and print transforms.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QMimeData>
#include <QTemporaryDir>
#include <QImage>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QTest>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

#include "charts/ChartExport.h"
#include "charts/ChartPrint.h"
#include "charts/VIrada.h"
#include "tests/common/RecordingPaintDevice.h"

namespace zw {
namespace {

// Colours as TColor values. Tests compare pixels against ToQColor of these, so the conversion is
// checked too.
constexpr TColor kRed = 0x0000FF, kGrey = 0x808080;

// A chart that is shown and exposed on screen, so paint events, grabs and render counts act on a
// real window. The default 280×200 is the size the pixel positions in the shadow and frame tests
// assume.
struct Shown {
  TVIrada chart;
  explicit Shown(int w = 280, int h = 200) {
    chart.resize(w, h);
    chart.show();
    // Without an exposed window no paint event arrives, and the repaint-rule test would count no
    // render at all.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&chart));
  }
};

// Each adder stores the colour, width, layer and other drawing state current at the call, and some
// setters and adders limit what they accept.
TEST(VIrada, AddersCopyTheDrawingState) {
  TVIrada c;
  c.setDataColor(kRed);
  c.setLineWidth(3);
  c.Line(0, 0, 1, 1);
  // Item 0 keeps kRed: changing the colour after Line must not reach an item already added.
  c.setDataColor(0);
  EXPECT_EQ(c.DisplayList().GetItemParams(0).Color, kRed);
  EXPECT_EQ(c.DisplayList().GetItemParams(0).LWid, 3);
  c.setClassDefault(4);
  // 255 is refused, and the earlier 4 stays.
  c.setClassDefault(255);
  EXPECT_EQ(c.ClassDefault(), 4);
  c.setGridDx(-3);
  EXPECT_EQ(c.GridDx(), -3);
  // -3.5 leaves the step at -3, as the next check shows.
  c.setGridDx(-3.5);
  EXPECT_EQ(c.GridDx(), -3);
  // The angle argument is limited to 0..180: 200 is stored as 180 and -5 as 0.
  c.Bar3D(0, 0, 1, 1, 5, 200);
  EXPECT_EQ(c.DisplayList().GetItemParams(1).SizeOrAngle, 180);
  c.Bar3D(0, 0, 1, 1, 5, -5);
  EXPECT_EQ(c.DisplayList().GetItemParams(2).SizeOrAngle, 0);
  // Only the first 15 characters of the string are kept: "twenty characte".
  c.Text(0, 0, 10, "twenty characters!!!");
  EXPECT_EQ(c.DisplayList().GetItemParams(3).text(), "twenty characte");
  // A line width of 0 is stored as 1.
  c.RectFrame(0, 0, 1, 1, TFrameStyle::fsRaised, 0, 0);
  EXPECT_EQ(c.DisplayList().GetItemParams(4).LWid, 1);
  c.setActiveLayer(3);
  // 17 is refused, so the next mark lands on layer 3.
  c.setActiveLayer(17);
  c.MarkAt(1, 1, 24);
  EXPECT_EQ(c.DisplayList().GetItemParams(5).Layer, 3);
}

// Setters only mark the chart stale; the render happens once, in the next event processing before
// the paint, while ShowGraf renders at once.
TEST(VIrada, SettersMarkStaleShowGrafRendersAtOnce) {
  Shown s;
  // Lets any render caused by showing happen first, so it is already counted in `before`.
  QApplication::processEvents();
  const int before = s.chart.renderCount();
  s.chart.setChartColor(kGrey);
  s.chart.setGridStyle(GridStyleType::gsLines);
  EXPECT_EQ(s.chart.renderCount(), before);  // nothing rendered yet
  QApplication::processEvents();
  // Two setters, one render: stale marks are joined, not rendered one by one.
  EXPECT_EQ(s.chart.renderCount(), before + 1);  // one render before the paint
  s.chart.Line(0, 0, 1, 1);
  s.chart.ShowGraf();
  EXPECT_EQ(s.chart.renderCount(), before + 2);
}

// The window colour fills the area outside the plot, and the plot inside is white. A black frame
// lies on x 50 and 260 and on y 20 and 160.
TEST(VIrada, FrameBackgroundAndPlotFrame) {
  Shown s;
  TVIrada& c = s.chart;
  c.setWindColor(kGrey);
  const QImage img = c.ChartImage();
  EXPECT_EQ(img.pixelColor(10, 10), ToQColor(kGrey));
  EXPECT_EQ(img.pixelColor(100, 100), QColor(Qt::white));
  // Plot rectangle: x 50..260, y 20..160; its frame on all four edges.
  EXPECT_EQ(img.pixelColor(50, 90), QColor(Qt::black));
  EXPECT_EQ(img.pixelColor(260, 90), QColor(Qt::black));
  EXPECT_EQ(img.pixelColor(150, 20), QColor(Qt::black));
  EXPECT_EQ(img.pixelColor(150, 160), QColor(Qt::black));
  // One row below the frame is window colour again, so the frame is one pixel wide.
  EXPECT_EQ(img.pixelColor(150, 161), ToQColor(kGrey));
}

TEST(VIrada, ShadowStyles) {
  // Each style gets a fresh shown chart with a 5 pixel shadow on the right and bottom.
  for (TShadowStyle style : {TShadowStyle::ssFlying, TShadowStyle::ssBox}) {
    Shown s;
    TVIrada& c = s.chart;
    c.setShadowWidth(5);
    c.setShadowStyle(style);
    c.setShadowColor(kRed);
    c.setShadowBakColor(0x00FF00);
    c.setWindColor(kGrey);
    const QImage img = c.ChartImage();
    const int W = 280, H = 200;
    // The top-right corner beside the shadow shows the shadow back colour, not the shadow colour.
    EXPECT_EQ(img.pixelColor(W - 2, 2), ToQColor(0x00FF00));   // corner beside the shadow
    EXPECT_EQ(img.pixelColor(W - 3, 100), ToQColor(kRed));     // right strip
    EXPECT_EQ(img.pixelColor(100, H - 3), ToQColor(kRed));     // bottom strip
    if (style == TShadowStyle::ssFlying) {
      EXPECT_EQ(img.pixelColor(W - 3, 4), ToQColor(kRed)) << "the flying strip starts 4 pixels down";
      EXPECT_EQ(img.pixelColor(W - 1, 10), ToQColor(kRed));
    } else {
      EXPECT_EQ(img.pixelColor(W - 1, 10), QColor(Qt::black)) << "the box is outlined in black";
    }
    // The control's outline lies just inside the shadow strip, at column W - 5.
    EXPECT_EQ(img.pixelColor(W - 5, 50), QColor(Qt::black));  // control outline
    EXPECT_EQ(c.ShadowWidth(), 5);
  }
  TVIrada c;
  c.setShadowWidth(40);
  // A shadow width of 40 is limited to 32.
  EXPECT_EQ(c.ShadowWidth(), 32);
}

// The pixel columns of the grid lines the chart draws on a logged page at 96 dpi.
std::vector<int> gridXs(TVIrada& c) {
  // At 96 dpi one chart pixel is one device pixel, so recorded x values are chart columns. Only
  // vertical lines in the grid colour are kept, so the grid needs a colour no other vertical line
  // uses.
  test::RecordingPaintDevice dev(c.width(), c.height(), 96);
  QPainter p(&dev);
  c.RenderTo(p, {.Media = TChartMedia::Print});
  std::vector<int> xs;
  for (const auto& call : dev.callsOf(test::PaintCall::Line))
    if (call.pen == ToQColor(c.GridColor()) && call.points[0].x() == call.points[1].x())
      xs.push_back(int(call.points[0].x()));
  return xs;
}

// Maps each value through layer 1's R2M and keeps only the column. The y value 1 is arbitrary.
std::vector<int> columnsOf(TVIrada& c, std::vector<double> values) {
  std::vector<int> xs;
  for (double v : values) {
    int x, y;
    c.Layers().R2M(1, v, 1, x, y);
    xs.push_back(x);
  }
  return xs;
}

// The grid follows the long ticks by default. A positive GridDx is a step in scale units, and a
// negative one on a logarithmic axis picks values inside each decade.
TEST(VIrada, GridWalks) {
  TVIrada c;
  c.resize(400, 300);
  c.Loaded();
  c.setGridColor(0x00FF00);
  c.setGridStyle(GridStyleType::gsVertLines);
  // With short ticks off the grid lines match the long ticks 0, 20, …, 80. None is drawn on the
  // high edge 100.
  c.Layers().X(1).setShortTicks(false);
  // Arguments are layer, x low, y low, x high, y high, as the range tests confirm.
  c.SetRange(1, 0, 0, 100, 1);
  EXPECT_EQ(gridXs(c), columnsOf(c, {0, 20, 40, 60, 80}));  // no line on the high edge
  c.setGridDx(30);
  EXPECT_EQ(gridXs(c), columnsOf(c, {0, 30, 60, 90}));
  c.SetRange(1, 1, 1, 100, 10);
  c.Layers().X(1).setLogarithmic(true);
  // On 1..100, -2 gives lines at 2 and 5 in each decade as well as the decade itself: 2, 5, 10,
  // 20, 50.
  c.setGridDx(-2);
  EXPECT_EQ(gridXs(c), columnsOf(c, {2, 5, 10, 20, 50}));
  c.SetRange(1, 0.5, 1, 1000, 10);
  c.setGridDx(-1);
  // 0.5..1000 with -1 gives only decades. 1000 is the high edge and gets no line.
  EXPECT_EQ(gridXs(c), columnsOf(c, {1, 10, 100}));
  c.Layers().X(1).setLogarithmic(false);
  c.SetRange(1, 0, 0, 1e6, 1);
  c.setGridDx(1);
  // A step of 1 over 0..1e6 would need a million lines; the chart draws 1000.
  EXPECT_EQ(gridXs(c).size(), 1000u);
}

// The hook gets top and left offsets and subtracts them, so one control pixel (100, 60) must land
// on the same spot on screen, in an exported image and, scaled, on a printer page.
TEST(VIrada, HooksSeeTheSameControlPixelEverywhere) {
  Shown s(300, 220);
  TVIrada& c = s.chart;
  // The hook marks control pixel (100, 60), inside the plot, through its offsets.
  c.OnDataRendered = [](TVIrada*, QPainter*& p, int top, int left) {
    p->fillRect(QRect(100 - left, 60 - top, 1, 1), Qt::red);
  };
  c.ShowGraf();
  const QImage screen = c.ChartImage();
  EXPECT_EQ(screen.pixelColor(100, 60), QColor(Qt::red));
  const QImage copy = ChartExportImage(c, false);
  EXPECT_EQ(copy.pixelColor(100, 60), QColor(Qt::red));
  test::RecordingPaintDevice page(5000, 7000, 600);
  QPainter p(&page);
  int x = 200, y = 1000;
  // x and y are passed by reference, and y comes back moved below the chart.
  ChartCopyToOpenPrinter(c, p, x, y, 1.0, false, 600, 600);
  bool found = false;
  for (const auto& call : page.calls())
    if (call.kind == test::PaintCall::Rect && call.brush.color() == QColor(Qt::red)) {
      found = true;
      // At 600 dpi one chart pixel is 6.25 device pixels: 200 + 100 × 6.25 = 825 and 1000 + 60 ×
      // 6.25 = 1375.
      EXPECT_NEAR(call.rect.left(), 200 + 100 * 600 / 96.0, 0.01);
      EXPECT_NEAR(call.rect.top(), 1000 + 60 * 600 / 96.0, 0.01);
    }
  EXPECT_TRUE(found);
  EXPECT_EQ(y, 1000 + 1375);  // 220 / 96 * 600
}

// At scale 0.5 and 600 dpi the printer advances y by round(0.5 × 200 / 96 × 600) = 625 and x by
// round(0.5 × 280 / 96 × 600) = 875.
TEST(VIrada, PrinterAdvanceAtHalfScale) {
  TVIrada c;
  c.resize(280, 200);
  c.Loaded();
  test::RecordingPaintDevice page(5000, 7000, 600);
  QPainter p(&page);
  int x = 200, y = 300;
  ChartCopyToOpenPrinter(c, p, x, y, 0.5, false, 600, 600);
  EXPECT_EQ(y, 300 + int(std::nearbyint(0.5 * 200 / 96.0 * 600)));
  EXPECT_EQ(x, 200 + int(std::nearbyint(0.5 * 280 / 96.0 * 600)));
  // Lines scale with the page: a 1 pixel pen is 3.125 device pixels wide here.
  for (const auto& call : page.callsOf(test::PaintCall::Line)) EXPECT_NEAR(call.penWidth, 3.125, 1e-9);
}

// Chart a shows each new curve with ShowGrafNewOnly, and chart b shows all three at once. Equal
// images mean the incremental path neither loses nor doubles drawing.
TEST(VIrada, IncrementalShowsGiveTheFullPicture) {
  Shown a, b;
  for (TVIrada* c : {&a.chart, &b.chart}) {
    c->setGridStyle(GridStyleType::gsDotLines);
    c->SetRange(1, -1, -1, 1, 1);
  }
  for (int curve = 0; curve < 3; ++curve) {
    for (TVIrada* c : {&a.chart, &b.chart}) {
      c->setDataColor(curve == 1 ? kRed : 0xFF0000);
      c->MoveTo(-1, -0.5 + curve * 0.3);
      for (int i = 1; i <= 300; ++i) c->DrawTo(-1 + i / 150.0, -0.5 + curve * 0.3 + 0.2 * std::sin(i / 20.0));
    }
    a.chart.ShowGrafNewOnly();
  }
  b.chart.ShowGraf();
  EXPECT_EQ(a.chart.ChartImage(), b.chart.ChartImage());
}

// The black-and-white export turns the window colour white and the data line black. The screen
// image and WindColor stay coloured afterwards, so the mode applies to copies only.
TEST(VIrada, BlackAndWhiteCopyLeavesTheScreenInColour) {
  Shown s;
  TVIrada& c = s.chart;
  c.setWindColor(kGrey);
  c.setDataColor(kRed);
  c.setLineWidth(3);
  c.SetRange(1, 0, 0, 1, 1);
  c.Line(0, 0.5, 1, 0.5);
  c.ShowGraf();
  const QImage bw = ChartExportImage(c, true);
  EXPECT_EQ(bw.pixelColor(10, 10), QColor(Qt::white));
  int x, y;
  c.Layers().R2M(1, 0.5, 0.5, x, y);
  EXPECT_EQ(bw.pixelColor(x, y), QColor(Qt::black));
  // The clipboard copy follows the same black-and-white rule as ChartExportImage.
  ChartCopyToClipboard(c, true);
  EXPECT_EQ(QApplication::clipboard()->image().pixelColor(10, 10), QColor(Qt::white));
  EXPECT_EQ(c.ChartImage().pixelColor(10, 10), ToQColor(kGrey));
  EXPECT_EQ(c.ChartImage().pixelColor(x, y), ToQColor(kRed));
  EXPECT_EQ(c.WindColor(), kGrey);
}

// A standard layout sets margins and which axes are visible and where. rcl_X2Both_Y2Both puts X(2)
// on top with sctXB.
TEST(VIrada, StandardLayouts) {
  TVIrada c;
  c.setStandardLayout(TrcLayout::rcl_X1Bottom_Y2Left);
  EXPECT_EQ(c.MarginLeft(), 100);
  EXPECT_TRUE(c.Layers().Y(2).Visible());
  EXPECT_EQ(c.Layers().Y(2).ScalePos(), 50);
  EXPECT_FALSE(c.Layers().Y(3).Visible());
  c.setStandardLayout(TrcLayout::rcl_X2Both_Y2Both);
  EXPECT_EQ(c.Layers().X(2).ScaleType(), TScaleType::sctXB);  // on top
  EXPECT_EQ(c.MarginTop(), 48);
}

}  // namespace
}  // namespace zw

namespace zw {
namespace {

// AutoRange adds the given percentage of the item span on each side. With 10, x spans 2..6, width
// 4, so 0.4 is added; y spans -1..7, width 8, so 0.8 is added.
TEST(VIradaRanges, AutoRangeFromTheItemsAndEqualRanges) {
  TVIrada c;
  c.resize(400, 300);
  c.Loaded();
  c.MarkAt(2, 3, 0);
  c.Line(4, -1, 6, 7);
  c.AutoRange(1, 10);
  EXPECT_DOUBLE_EQ(c.Layers().X(1).RangeLow(), 2 - 0.4);
  EXPECT_DOUBLE_EQ(c.Layers().X(1).RangeHigh(), 6 + 0.4);
  EXPECT_DOUBLE_EQ(c.Layers().Y(1).RangeLow(), -1 - 0.8);
  c.SetRange(1, 0, 0, 1, 1);
  // AutoRangeYOnly with 0 leaves x at 0..1 and sets y to the items' exact -1..7.
  c.AutoRangeYOnly(1, 0);
  EXPECT_EQ(c.Layers().X(1).RangeHigh(), 1);
  EXPECT_EQ(c.Layers().Y(1).RangeHigh(), 7);
  c.SetRange(2, -5, 0, 0, 20);
  // The mask picks layers 1 and 2, and both get the union of their ranges. Union of x 0..1 and
  // -5..0 is -5..1; union of y -1..7 and 0..20 is -1..20.
  c.SetEqualRange((1u << 1) | (1u << 2));
  EXPECT_EQ(c.Layers().X(1).RangeLow(), -5);
  EXPECT_EQ(c.Layers().X(2).RangeHigh(), 1);
  EXPECT_EQ(c.Layers().Y(1).RangeHigh(), 20);
  c.SetRange(3, 100, 100, 200, 200);
  // XOnly joins x alone: -5..200 over layers 1 and 3. Layer 1's y keeps its high of 20.
  c.SetEqualRangeXOnly((1u << 1) | (1u << 3));
  EXPECT_EQ(c.Layers().X(1).RangeHigh(), 200);
  EXPECT_EQ(c.Layers().Y(1).RangeHigh(), 20);
  c.SetEqualRange(0);  // nothing
  // Layer 3's x low is still -5 from the XOnly call, so mask 0 changed nothing.
  EXPECT_EQ(c.Layers().X(3).RangeLow(), -5);
}

}  // namespace
}  // namespace zw

namespace zw {
namespace {

TEST(VIradaExport, FilesClipboardAndBitmap) {
  TVIrada c;
  c.resize(280, 200);
  c.Loaded();
  c.Line(0, 0, 1, 1);
  QTemporaryDir dir;
  // The name's suffixes, here .old.png, are replaced by .bmp, as the next check shows.
  ASSERT_TRUE(ChartCopyToBMP(c, QDir(dir.path()).filePath("chart.old.png"), false));
  EXPECT_TRUE(QFile::exists(QDir(dir.path()).filePath("chart.bmp")));
  // A name without a suffix gets .svg.
  ASSERT_TRUE(ChartCopyToSVG(c, QDir(dir.path()).filePath("pic"), true));
  QFile svg(QDir(dir.path()).filePath("pic.svg"));
  ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
  EXPECT_TRUE(svg.readAll().contains("<svg"));
  ChartCopyToClipboardSVG(c, false);
  const QMimeData* m = QApplication::clipboard()->mimeData();
  // The SVG clipboard copy offers both the SVG format and an image.
  EXPECT_TRUE(m->hasFormat("image/svg+xml"));
  EXPECT_TRUE(m->hasImage());
  ChartCopyToBitmap(c, nullptr, false);  // nothing
  QImage img;
  // The bitmap has the widget's size, 280×200.
  ChartCopyToBitmap(c, &img, false);
  EXPECT_EQ(img.size(), QSize(280, 200));
}

}  // namespace
}  // namespace zw

namespace zw {
namespace {

TEST(VIradaCrossHairs, OverlayOnScreenOnlyAndNotOnTheBorder) {
  Shown s;
  TVIrada& c = s.chart;
  c.SetRange(1, 0, 0, 10, 10);
  // The cross hair is set up on layer 1 with colour 0x0000FF, which the checks below expect as
  // Qt::red, in both directions.
  c.CrossHairSetup(1, 0x0000FF, TCrossHMode::chBoth, Qt::SolidLine, 1);
  c.CrossHairSetPos(1, 5, 5);
  int x, y;
  c.Layers().R2M(1, 5, 5, x, y);
  // grab() shows the overlay on screen; pixels 20 away on both lines are red.
  const QImage shot = c.grab().toImage();
  EXPECT_EQ(shot.pixelColor(x, y - 20), QColor(Qt::red));
  EXPECT_EQ(shot.pixelColor(x + 20, y), QColor(Qt::red));
  // Exported images leave the cross hair out.
  EXPECT_NE(ChartExportImage(c, false).pixelColor(x, y - 20), QColor(Qt::red));  // not in copies
  c.CrossHairSetPos(1, 0, 10);  // on the border: not drawn
  const QImage border = c.grab().toImage();
  int xb, yb;
  c.Layers().R2M(1, 0, 10, xb, yb);
  // At 0,10 the cross hair sits on the plot's border and nothing red is drawn beside it.
  EXPECT_NE(border.pixelColor(xb + 30, yb), QColor(Qt::red));
  c.CrossHairSetup(7, 0, TCrossHMode::chBoth, Qt::SolidLine, 1);  // ignored
}

}  // namespace
}  // namespace zw

namespace zw {
namespace {

TEST(VIradaBackground, AreasAndAMissingPicture) {
  Shown s;
  TVIrada& c = s.chart;
  c.SetRange(1, -10, -10, 10, 10);
  c.BackGroundImg().setAreaColor(0x00FF00);
  // The area is -5..5 in x and y.
  c.BackGroundImg().setArea(-5, 5, 5, -5);
  // Vertical stripe mode colours only the x band: 0,0 is green, while 8,0 outside the band stays
  // white.
  c.BackGroundImg().setAreaMode(TBGAreaMode::bamVStripe);
  int x0, y0, x1, y1;
  c.Layers().R2M(1, 0, 0, x0, y0);
  c.Layers().R2M(1, 8, 0, x1, y1);
  QImage img = c.ChartImage();
  EXPECT_EQ(img.pixelColor(x0, y0), QColor(Qt::green));
  EXPECT_EQ(img.pixelColor(x1, y1), QColor(Qt::white));
  c.BackGroundImg().setAreaMode(TBGAreaMode::bamRect);
  c.Layers().R2M(1, 0, 8, x1, y1);
  // Rectangle mode also limits y: 0,8 lies above the area and stays white.
  EXPECT_EQ(c.ChartImage().pixelColor(x1, y1), QColor(Qt::white));
  // A picture that cannot be read: the plot shows the chart colour, the name
  // goes after the painting, and nothing repaints from inside the painting.
  c.BackGroundImg().setIncludePath(true);
  c.BackGroundImg().setName("/no/such/picture.png");
  const int renders = c.renderCount();
  // The unreadable picture leaves the plot white. The paint renders exactly once, so it does not
  // repaint itself from inside.
  EXPECT_EQ(c.ChartImage().pixelColor(x0, y0), QColor(Qt::white));
  EXPECT_EQ(c.renderCount(), renders + 1);
  QApplication::processEvents();
  // The name is cleared only after events run, not during the paint.
  EXPECT_TRUE(c.BackGroundImg().Name().isEmpty());
  c.BackGroundImg().setIncludePath(false);
  c.BackGroundImg().setName("/a/b/pic.png");
  // With IncludePath off only the file name part of the path is kept.
  EXPECT_EQ(c.BackGroundImg().Name(), "pic.png");
}

}  // namespace
}  // namespace zw

namespace zw {
namespace {

TEST(VIradaExport, PrintItWritesOneJob) {
  TVIrada c;
  c.resize(280, 200);
  c.Loaded();
  c.setCaption("Demo");
  QTemporaryDir dir;
  QPrinter printer(QPrinter::HighResolution);
  printer.setResolution(600);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QDir(dir.path()).filePath("job.pdf"));
  // One PDF job. The printer's document name comes from the caption, and the file must hold more
  // than a trivial size.
  ASSERT_TRUE(ChartPrintIt(c, printer, 1.0, true));
  EXPECT_EQ(printer.docName(), "Demo");
  EXPECT_GT(QFileInfo(QDir(dir.path()).filePath("job.pdf")).size(), 500);
}

}  // namespace
}  // namespace zw

namespace zw {
namespace {

TEST(VIradaLabels, PlacesAndTheirLimit) {
  TVIrada c;
  c.resize(300, 220);
  c.Loaded();
  c.SetRange(1, 0, 0, 10, 10);
  // Label numbers start at 1. Text with a newline is drawn as two lines.
  const int n = c.AddTextLabel(5, 5, 0x0000FF, "one\ntwo", 0);
  EXPECT_EQ(n, 1);
  c.TextLabel(1).setVerticalAlignment(TVerticalAlignment::vaBottom);
  test::RecordingPaintDevice dev(300, 220, 96);
  {
    QPainter p(&dev);
    c.RenderTo(p, {.Media = TChartMedia::Print});
  }
  const auto texts = dev.callsOf(test::PaintCall::Text);
  const QFontMetrics fm(c.TextLabel(1).Font());
  int ax, ay;
  c.Layers().R2M(1, 5, 5, ax, ay);
  int found = 0;
  for (const auto& t : texts) {
    if (t.text == "one") {
      ++found;
      // With bottom alignment the two-line block ends on the anchor, so line one's baseline is ay
      // - 2 × height + ascent.
      EXPECT_EQ(t.points[0].y(), ay - 2 * fm.height() + fm.ascent());  // block's lower edge on the anchor
      // 0x0000FF is kRed's value; its pen comes out as Qt::red, as elsewhere.
      EXPECT_EQ(t.pen, QColor(Qt::red));
    }
    if (t.text == "two") {
      ++found;
      EXPECT_EQ(t.points[0].y(), ay - fm.height() + fm.ascent());
    }
  }
  EXPECT_EQ(found, 2);
  // Slots run up to 30, so the next request returns 0.
  for (int i = 2; i <= 30; ++i) EXPECT_EQ(c.AddTextLabel(0, 0, 0, "x", 1), i);
  EXPECT_EQ(c.AddTextLabel(0, 0, 0, "x", 0), 0);
  c.AllTextLabelsOff();
  // Turning all labels off keeps their slots taken, so adding still fails.
  EXPECT_EQ(c.AddTextLabel(0, 0, 0, "x", 0), 0);  // off but still taken
}

}  // namespace
}  // namespace zw

namespace zw {
namespace {

TEST(VIradaSharing, UsersOwnersAndCopies) {
  std::vector<QString> messages;
  // The program-wide handler comes back on every way out of the test, so it
  // never points at this test's dead vector.
  struct Restore {
    // Saves the program-wide handler, and the destructor puts it back on every way out, including
    // a failed ASSERT.
    decltype(TVIrada::DataShareMessage) keep = TVIrada::DataShareMessage;
    ~Restore() { TVIrada::DataShareMessage = keep; }
  } restore;
  TVIrada::DataShareMessage = [&](QWidget*, const QString& t) { messages.push_back(t); };
  auto a = std::make_unique<TVIrada>();
  TVIrada b, c;
  a->setUseDataOf(a.get());
  // A chart cannot share its own data.
  EXPECT_EQ(messages.back(), "VIrada: Cannot share data with myself");
  b.setUseDataOf(a.get());
  // Sharing goes one level deep: pointing c at user b makes c a user of b's owner a.
  c.setUseDataOf(&b);  // b uses a: c becomes a user of a
  EXPECT_EQ(c.UseDataOf(), a.get());
  c.Line(0, 0, 1, 1);  // a user adds: the owner and the other user see it
  EXPECT_EQ(a->DisplayList().NumItems(), 1);
  EXPECT_EQ(b.DisplayList().NumItems(), 1);
  // An owner with users cannot itself become a user.
  a->setUseDataOf(&c);
  EXPECT_EQ(messages.back(), "VIrada: Cannot use foreign data. Other VIradas are using my own data.");
  TVIrada d, e, f;
  d.setUseDataOf(a.get());
  e.setUseDataOf(a.get());
  // Four users (b, c, d and e) are the limit; the fifth is refused and stays unshared.
  f.setUseDataOf(a.get());  // the fifth
  EXPECT_EQ(messages.back(), "VIrada: Max. number of data shares exceeded");
  EXPECT_EQ(f.UseDataOf(), nullptr);
  // Ending a share keeps a copy; later changes stay apart.
  d.setUseDataOf(nullptr);
  // After leaving, d holds a copy of a's item plus its own line, and a still has one.
  d.Line(2, 2, 3, 3);
  EXPECT_EQ(d.DisplayList().NumItems(), 2);
  EXPECT_EQ(a->DisplayList().NumItems(), 1);
  // A destroyed owner leaves its users their items.
  a.reset();
  // Destroying the owner leaves b its items and no owner.
  EXPECT_EQ(b.DisplayList().NumItems(), 1);
  EXPECT_EQ(b.UseDataOf(), nullptr);
  b.Line(0, 0, 2, 2);
  // c keeps 1 item: after the owner is gone, b's new line does not reach c.
  EXPECT_EQ(c.DisplayList().NumItems(), 1);
}

}  // namespace
}  // namespace zw

namespace zw {
namespace {

// Everything a recorded call says about the page, for comparing two logs.
QString CallText(const test::PaintCall& c) {
  // Joins every recorded field, clip included, into one string. Two logs compare equal only if
  // every call matches in order.
  QString s = QStringLiteral("%1 p%2 pen %3 %4 %5 brush %6 %7 fill %8 clip %9 ")
                  .arg(int(c.kind))
                  .arg(c.page)
                  .arg(c.pen.name(QColor::HexArgb))
                  .arg(c.penWidth)
                  .arg(int(c.penStyle))
                  .arg(c.brush.color().name(QColor::HexArgb))
                  .arg(int(c.brush.style()))
                  .arg(int(c.fill))
                  .arg(c.clipped);
  if (c.clipped) s += QStringLiteral("%1,%2,%3,%4 ").arg(c.clip.x()).arg(c.clip.y()).arg(c.clip.width()).arg(c.clip.height());
  for (const QPointF& pt : c.points) s += QStringLiteral("(%1,%2)").arg(pt.x()).arg(pt.y());
  s += QStringLiteral(" rect %1,%2,%3,%4 ").arg(c.rect.x()).arg(c.rect.y()).arg(c.rect.width()).arg(c.rect.height());
  return s + c.text + u' ' + c.font.toString();
}

std::vector<QString> Log(test::RecordingPaintDevice& page) {
  std::vector<QString> log;
  for (const auto& call : page.calls()) log.push_back(CallText(call));
  return log;
}

// A chart of every kind of item in runs that cross any step boundary: a
// long path of changing widths and pen styles, marks, filled shapes, texts
// and a label, over a grid, with both hooks drawing.
void FillVaried(TVIrada& c) {
  // Width changes at i = 0, 97, 194, 291 and 388 give widths 1 to 5. Style switches at 0, 131, 262
  // and 393 alternate between solid and dash, and colour changes every 50 points.
  c.resize(300, 220);
  c.Loaded();
  c.SetRange(1, -1, -1, 1, 1);
  c.setGridStyle(GridStyleType::gsDotLines);
  c.OnBeforeRenderData = [](TVIrada*, QPainter*& p, int top, int left) { p->fillRect(QRect(90 - left, 50 - top, 7, 5), Qt::green); };
  c.OnDataRendered = [](TVIrada*, QPainter*& p, int top, int left) { p->drawLine(20 - left, 30 - top, 120 - left, 90 - top); };
  c.MoveTo(-1, 0);
  for (int i = 0; i <= 400; ++i) {
    if (i % 97 == 0) c.setLineWidth(1 + i / 97);
    if (i % 131 == 0) c.setPenStyle(i % 2 ? TPenStyle::psDash : TPenStyle::psSolid);
    c.setDataColor(TColor(0x10 * (i / 50)));
    c.DrawTo(-1 + i / 200.0, std::sin(i / 17.0));
  }
  for (int i = 0; i < 40; ++i) c.MarkAt(-0.9 + i / 25.0, 0.5, std::uint8_t(i % 8));
  c.setFillColor(0x00FF00);
  c.Rectangle(-0.5, -0.5, 0.2, -0.2);
  c.Ellipse(0.3, 0.3, 0.2, 0.1);
  c.Bar3D(0.1, -0.9, 0.3, -0.6, 5, 30);
  c.Arrow(-0.8, -0.8, 0.5, 0.7, 8);
  c.Text(0, 0.8, 10, "stepped");
  c.AddTextLabel(0.5, -0.5, 0x0000FF, "label", 0);
}

// For each per-step count and both colour modes, stepped drawing must log exactly the calls of one
// ChartCopyToOpenPrinter pass.
TEST(VIradaPrintSteps, StepsDrawWhatOneRenderingDraws) {
  TVIrada c;
  FillVaried(c);
  for (const bool blackWhite : {false, true}) {
    test::RecordingPaintDevice once(5000, 7000, 600);
    {
      QPainter p(&once);
      int x = 200, y = 300;
      ChartCopyToOpenPrinter(c, p, x, y, 0.8, blackWhite, 600, 600);
    }
    ASSERT_GT(once.calls().size(), 50u);
    // One item a step, a few, a run, and more than the chart holds.
    for (const std::size_t perStep : {std::size_t(1), std::size_t(7), std::size_t(64), std::size_t(100000)}) {
      SCOPED_TRACE(testing::Message() << "black and white " << blackWhite << ", " << perStep << " items a step");
      test::RecordingPaintDevice stepped(5000, 7000, 600);
      int steps = 0;
      {
        QPainter p(&stepped);
        // 0.8 × 600 / 96 = 5.0, the scale ChartCopyToOpenPrinter uses at 0.8 with origin 200, 300.
        const double f = 0.8 * 600 / 96.0;
        TChartRenderSteps draw(c, p, {.Media = TChartMedia::Print, .BlackWhite = blackWhite}, QPointF(200, 300), f, f);
        while (draw.DrawSome(perStep, std::chrono::hours(1))) ++steps;
        EXPECT_TRUE(p.worldTransform().isIdentity());
        EXPECT_FALSE(p.hasClipping());
      }
      // Smaller steps must really split the work: at least items / perStep - 1 steps.
      EXPECT_GE(steps, int(c.DisplayList().items().size() / perStep) - 1);
      EXPECT_EQ(Log(stepped), Log(once));
    }
  }
}

// Destroying the steps object midway restores the painter's transform, clip and pen.
TEST(VIradaPrintSteps, DroppedHalfwayGivesThePainterBack) {
  TVIrada c;
  FillVaried(c);
  test::RecordingPaintDevice page(5000, 7000, 600);
  QPainter p(&page);
  p.setPen(Qt::magenta);
  {
    TChartRenderSteps draw(c, p, {.Media = TChartMedia::Print}, QPointF(200, 300), 4, 4);
    ASSERT_TRUE(draw.DrawSome(10, std::chrono::hours(1)));
    EXPECT_FALSE(p.worldTransform().isIdentity());
  }
  EXPECT_TRUE(p.worldTransform().isIdentity());
  EXPECT_FALSE(p.hasClipping());
  EXPECT_EQ(p.pen().color(), QColor(Qt::magenta));
  // A budget spent ends a step after a run of items; the next step goes on.
  TChartRenderSteps draw(c, p, {.Media = TChartMedia::Print});
  // With a zero time budget each call still draws one run before stopping, so every call makes
  // progress and the loop ends.
  EXPECT_TRUE(draw.DrawSome(std::numeric_limits<std::size_t>::max(), std::chrono::nanoseconds(0)));
  int steps = 1;
  while (draw.DrawSome(std::numeric_limits<std::size_t>::max(), std::chrono::nanoseconds(0))) ++steps;
  EXPECT_GT(steps, 4);
}

// A snapshot's image drawn a budget at a time is the image drawn at once,
// pixel for pixel, in colour and in black and white.
TEST(VIradaPrintSteps, SnapshotInStepsIsTheSnapshotAtOnce) {
  TVIrada c;
  c.resize(420, 300);
  FillVaried(c);
  for (const bool blackWhite : {false, true}) {
    SCOPED_TRACE(testing::Message() << "black and white " << blackWhite);
    // Drawing the image in zero-budget steps must give the same pixels as ChartExportImage at
    // once.
    const QImage once = ChartExportImage(c, blackWhite);
    TChartImageSteps stepped(c, blackWhite);
    int steps = 1;
    while (stepped.DrawSome(std::chrono::nanoseconds(0))) ++steps;
    EXPECT_GT(steps, 4);
    EXPECT_EQ(stepped.Image(), once);
  }
}

}  // namespace
}  // namespace zw
