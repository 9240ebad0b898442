#include "topics/frame/ChartPage.h"

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "charts/ChartDraw.h"
#include "charts/ChartExport.h"
#include "charts/NumLab.h"
#include "shell/Metrics.h"
#include "shell/State.h"
#include "shell/kit/PageLayout.h"
#include "topics/frame/ChartDialog.h"
#include "topics/frame/ChartHelpers.h"
#include "topics/frame/ChartPrinting.h"
#include "topics/frame/LongRun.h"

namespace zw {

QString MergeGraphList(const QString& old, const QString& fromDialog, int minVis, int maxVis) {
  const int n = std::max(CommaListCount(old), maxVis);
  QStringList out;
  for (int i = 1; i <= n; ++i) {
    const bool shown = i >= minVis && i <= maxVis;
    out << ((shown || i > CommaListCount(old)) ? CommaListItem(fromDialog, i) : CommaListItem(old, i));
  }
  return out.join(u',');
}

struct ChartPage::Area {
  std::vector<TVec2> corners;
  int color = 1, width = 0;
  bool edged = false, hatchedInBlackWhite = false;
  bool blackWhite = false;  // the picture being painted is black and white

  void paint(const TVIrada& chart, QPainter& canvas, int top, int left) const {
    if (corners.size() < 3) return;
    QPolygon polygon;
    for (const TVec2& p : corners) {
      int x = 0, y = 0;
      chart.Layers().R2M(1, static_cast<double>(p.x), static_cast<double>(p.y), x, y);
      // The chart's conversion saturates far outside the view; the offset is
      // taken in 64 bits and kept within what the painter draws.
      auto shifted = [](int v, int by) {
        return static_cast<int>(std::clamp<long long>(static_cast<long long>(v) - by, -(1LL << 24), 1LL << 24));
      };
      polygon << QPoint(shifted(x, left), shifted(y, top));
    }
    canvas.save();
    canvas.setPen(width > 0 ? QPen(Qt::black, width) : QPen(Qt::NoPen));
    canvas.setBrush(blackWhite && hatchedInBlackWhite ? QBrush(Qt::black, Qt::BDiagPattern)
                                                      : QBrush(ToQColor(PaletteColor(color))));
    canvas.drawPolygon(polygon);
    if (edged) {
      canvas.setPen(QPen(Qt::black, 1));
      canvas.setBrush(Qt::NoBrush);
      canvas.drawPolygon(polygon);
    }
    canvas.restore();
  }
};

ChartPage::ChartPage(TopicWindow& window, ChartPageOptions options, Topic topic)
    : QObject(&window), window_(window), options_(options), topic_(std::move(topic)),
      area_(std::make_shared<Area>()) {
  area_->edged = options_.areaEdged;
  area_->hatchedInBlackWhite = options_.areaHatchedInBlackWhite;
  QWidget* box = window.contentBox(options_.pageIndex);
  QWidget* legend = window.legendBox(options_.pageIndex);
  chart_ = new TVIrada(box);
  chart_->setObjectName(QStringLiteral("VIrada1"));
  chart_->DisplayList().setAllocSize(1000);
  chart_->setMarginRight(20);
  chart_->setMarginTop(20);
  chart_->setMarginBottom(40);
  chart_->setGridStyle(GridStyleType::gsNone);
  chart_->setGridDx(1.0);
  chart_->setGridDy(1.0);
  chart_->setIsometric(false);
  chart_->setMouseAction(TMouseActMode::maNone);
  chart_->setClassDefault(0);
  QFont scaleFont(QStringLiteral("DejaVu Sans"));
  scaleFont.setPixelSize(11);
  for (auto* s : {static_cast<TScaleProps*>(&chart_->Layers().X(1)), static_cast<TScaleProps*>(&chart_->Layers().Y(1))}) {
    s->setMinTicks(3);
    s->setMinRange(1e-10);
    s->setRangeHigh(1.0);
    s->setDecPlaces(-2);
    s->setLabelType(TFigType::ftNum);
    s->setShortTicks(true);
    s->setFont(scaleFont);
    s->setColorScale(clBlack);
  }
  for (int layer = 2; layer <= 4; ++layer) {
    chart_->Layers().X(layer).setVisible(false);
    chart_->Layers().Y(layer).setVisible(false);
  }
  // The area goes under everything the chart draws, on the screen, the
  // printer and in a snapshot alike.
  chart_->OnBeforeRenderData = [area = area_](TVIrada* sender, QPainter*& canvas, int top, int left) {
    if (sender && canvas) area->paint(*sender, *canvas, top, left);
  };
  chart_->setShadowStyle(TShadowStyle::ssFlying);
  chart_->setShadowColor(clGrayText);
  chart_->setShadowBakColor(clBtnFace);
  chart_->setTextBkStyle(TTextBkg::tbClear);
  // A right-button drag is a zoom gesture, never a context menu.
  chart_->setContextMenuPolicy(Qt::PreventContextMenu);
  chart_->OnMouseUp = [this](TVIrada*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
    // Figures such as lines are computed from the visible range.
    chart_->setMouseAction(TMouseActMode::maPan);
    guarded([this] { drawChart(); });
  };

  // The drag's action is chosen at the press, so that its first step counts:
  // Shift with the left button zooms, and so does a right button pressed
  // while the left one pans (the move handler below keeps the rule while the
  // buttons change; a right press alone is undone by the first move).
  chart_->OnMouseDown = [this](TVIrada*, Qt::MouseButton button, Qt::KeyboardModifiers shift, int, int) {
    if ((button == Qt::LeftButton && (shift & Qt::ShiftModifier)) || button == Qt::RightButton)
      chart_->setMouseAction(TMouseActMode::maZoomDrag);
  };
  chart_->OnDblClick = [this](TVIrada*) { guarded([this] { doubleClicked(); }); };
  chart_->OnMouseEnter = [this](TVIrada*) {
    xRead_->setVisible(true);
    yRead_->setVisible(true);
  };
  chart_->OnMouseLeave = [this](TVIrada*) {
    xRead_->setVisible(false);
    yRead_->setVisible(false);
  };
  chart_->OnMouseMoveInChart = [this](TVIrada*, bool inChart, Qt::KeyboardModifiers shift, Qt::MouseButtons buttons,
                                       double x, double y) {
    // Left with right or Shift drags a zoom rectangle; right alone does nothing.
    const bool left = buttons & Qt::LeftButton, right = buttons & Qt::RightButton;
    const bool withShift = shift & Qt::ShiftModifier;
    if (left && (right || withShift))
      chart_->setMouseAction(TMouseActMode::maZoomDrag);
    else if (right && !left && !withShift)
      chart_->setMouseAction(TMouseActMode::maNone);
    xRead_->setEmpty(!inChart);
    yRead_->setEmpty(!inChart);
    if (inChart) {
      xRead_->setValue(x);
      yRead_->setValue(y);
    }
  };

  auto makeButton = [legend](const char* name, const QString& glyph) {
    auto* b = new QPushButton(glyph, legend);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    // Reached by Tab after OK, ESC and Help; a click leaves the focus where it was.
    b->setFocusPolicy(Qt::TabFocus);
    return b;
  };
  aspect_ = makeButton("btnAspect", QStringLiteral("1:1"));
  center_ = makeButton("btnCenter", QStringLiteral("\u25CE"));
  settings_ = makeButton("btnSettings", QStringLiteral("\u2699"));
  connect(aspect_, &QPushButton::clicked, this, [this] { guarded([this] { aspect11(); }); });
  connect(center_, &QPushButton::clicked, this, [this] { guarded([this] { centre(); }); });
  connect(settings_, &QPushButton::clicked, this, [this] { guarded([this] { openSettings(); }); });
  xRead_ = new TNumLab(legend);
  yRead_ = new TNumLab(legend);
  xRead_->setObjectName(QStringLiteral("NumLab1"));
  yRead_->setObjectName(QStringLiteral("NumLab2"));
  xRead_->setVisible(false);
  yRead_->setVisible(false);
  // The wheel acts wherever the pointer is over the window: the filter sees
  // the event before the chart or the frame's scroll area could take it.
  qApp->installEventFilter(this);
}

ChartPage::~ChartPage() { qApp->removeEventFilter(this); }

void ChartPage::guarded(const std::function<void()>& f) { window_.runGuarded(f); }

QString& ChartPage::colorList() const {
  return options_.colorList ? *options_.colorList : shellState().GraphColorList;
}
QString& ChartPage::widthList() const {
  return options_.widthList ? *options_.widthList : shellState().GraphWidthList;
}
TColor ChartPage::color(int i) const { return GraphColor(colorList(), i); }
int ChartPage::width(int i) const { return GraphLineWidth(widthList(), i); }

GraphPens ChartPage::pens() const {
  GraphPens p;
  for (int i = 1; i <= 12; ++i) p.color[std::size_t(i)] = color(i), p.width[std::size_t(i)] = width(i);
  return p;
}

bool ChartPage::chartShowing() const { return window_.currentPage() == options_.pageIndex; }

void ChartPage::layout() {
  const int size = ScalePixels(28);
  for (QPushButton* b : {aspect_, center_, settings_}) b->resize(size, size);
  const int i = options_.pageIndex;
  LayoutChartPage(window_.page(i)->width(), window_.contentBox(i), window_.legendBox(i), window_.okButton(i),
                  window_.escButton(i), window_.helpButton(i), aspect_, center_, settings_, xRead_, yRead_);
  window_.contentBox(i)->setTitle(QString());
  chart_->setGeometry(window_.contentBox(i)->contentsRect());
  if (!loaded_) {
    loaded_ = true;
    chart_->Loaded();
  }
}

std::array<double, 4> ChartPage::shownView() const {
  const TChartLayers& l = chart_->Layers();
  return {l.X(1).RangeLow(), l.X(1).RangeHigh(), l.Y(1).RangeLow(), l.Y(1).RangeHigh()};
}

void ChartPage::visit() {
  const bool newResults = options_.visit == ChartVisit::FreshForNewResults &&
                          builtStamp_ != window_.resultsStamp() && shownView() == builtView_;
  if (neuzeichnen_ || options_.visit == ChartVisit::FreshEveryVisit || newResults)
    initChart();
  else
    drawChart();
}

void ChartPage::fitScalesToSize() {
  // A chart whose page is not showing gets its resize events only when
  // shown. Drawn before that (for a printout, a snapshot or a window's own
  // filling), its scales must already have the size the page gave it: the
  // range set-up and the arcs' pieces depend on the pixels.
  TChartLayers& layers = chart_->Layers();
  if (chart_->isVisible() || (layers.Width == chart_->width() && layers.Height == chart_->height())) return;
  QResizeEvent resized(chart_->size(), QSize(layers.Width, layers.Height));
  QCoreApplication::sendEvent(chart_, &resized);
}

void ChartPage::fitLeftRim() {
  // The y axis writes its labels left of the plot, 8 pixels from it: a
  // label wider than the layout's rim (" 5.0E+06" in the scales' font)
  // would lose its first characters at the chart's edge, so the rim grows
  // to hold the widest, and the plot gives way.
  constexpr int kLeftRim = 50, kLabelGap = 8 + 2;
  TScaleRenderer& y = chart_->Layers().ScaleY(1);
  const int rim = chart_->Layers().Y(1).Visible() ? std::max(kLeftRim, y.WidestLabel() + kLabelGap) : kLeftRim;
  if (rim != chart_->MarginLeft()) chart_->setMarginLeft(rim);
}

void ChartPage::initChart() {
  fitScalesToSize();
  chart_->ClearGraf();
  SetGridStyle(*chart_);
  const ChartRange r = topic_.range();
  chart_->SetRange(1, double(r.xLo), double(r.yLo), double(r.xHi), double(r.yHi));
  // Equal scales follow from the plot's size, which the labels' room sets.
  fitLeftRim();
  if (options_.equalScalesOnBuild && r.equalScales) {
    if (r.keepFramed)
      WidenToAspect11(*chart_);
    else
      SetAspect11(*chart_);
  }
  // A drag pans a fresh chart, also one whose range stays as given.
  chart_->setMouseAction(TMouseActMode::maPan);
  SetDefaultChartColors(*chart_);
  neuzeichnen_ = false;
  builtView_ = shownView();
  builtStamp_ = window_.resultsStamp();
  drawChart();
}

void ChartPage::setArea(std::vector<TVec2> corners) {
  area_->corners = std::move(corners);
  const ShellState& s = shellState();
  area_->color = options_.areaColor ? *options_.areaColor : s.GraphAreaColor;
  area_->width = options_.areaWidth ? *options_.areaWidth : s.GraphAreaWidth;
}

void ChartPage::withAreaColours(bool blackWhite, const std::function<void()>& f) {
  area_->blackWhite = blackWhite;
  try {
    f();
  } catch (...) {
    area_->blackWhite = false;
    throw;
  }
  area_->blackWhite = false;
}

void ChartPage::drawChart() {
  fitScalesToSize();
  fitLeftRim();
  chart_->ClearGraf();
  area_->corners.clear();
  DrawAxes(*chart_);
  figuresLater_ = false;
  LongRun& run = window_.longRun();
  const unsigned runsBefore = run.starts();
  topic_.draw(*chart_);
  chart_->ShowGraf();
  if (options_.zoomDragAfterDrawing) chart_->setMouseAction(TMouseActMode::maZoomDrag);
  drawnStamp_ = window_.resultsStamp();
  drawnOnce_ = !figuresLater_;
  // Figures drawn on the stepper: a run stopped before its end (ESC, OK,
  // a redraw) leaves a chart that is drawn again before it is printed.
  if (run.running() && run.starts() != runsBefore)
    connect(
        &run, &LongRun::ended, this,
        [this](Stepper::End end) {
          if (end != Stepper::End::Finished) drawnOnce_ = false;
        },
        Qt::SingleShotConnection);
}

bool ChartPage::bringUpToDate() {
  // What shows is what the user sees, zoom and all.
  if (chartShowing()) return true;
  if (!window_.hasResults()) return false;
  // A chart is otherwise drawn only when its page is entered: printing right
  // after OK would give empty axes, or the results before.
  if (!drawnOnce_ || drawnStamp_ != window_.resultsStamp()) visit();
  return true;
}

void ChartPage::wheel(int notches) {
  const int s = notches > 0 ? 1 : (notches < 0 ? -1 : 0);
  const bool suppress = options_.wheelSuppressesPaint;
  const bool wasSuppressed = chart_->SuppressPaint();
  if (suppress) chart_->setSuppressPaint(true);
  for (TScaleProps* p : {static_cast<TScaleProps*>(&chart_->Layers().X(1)), static_cast<TScaleProps*>(&chart_->Layers().Y(1))}) {
    const double d = s * (p->RangeHigh() - p->RangeLow()) / options_.wheelDivisor;
    p->setRangeLow(p->RangeLow() + d);
    p->setRangeHigh(p->RangeHigh() - d);
  }
  if (suppress) chart_->setSuppressPaint(wasSuppressed);
  drawChart();
}

void ChartPage::centre() {
  for (TScaleProps* p : {static_cast<TScaleProps*>(&chart_->Layers().X(1)), static_cast<TScaleProps*>(&chart_->Layers().Y(1))}) {
    const double half = std::fabs(p->RangeHigh() - p->RangeLow()) / 2;
    // Widen first, so the ends never cross on the way.
    p->setRangeLow(-half);
    p->setRangeHigh(half);
  }
  drawChart();
}

void ChartPage::aspect11() {
  SetAspect11(*chart_);
  drawChart();
}

void ChartPage::doubleClicked() { initChart(); }

void ChartPage::openSettings() {
  ShellState& s = shellState();
  ChartGraphRows rows;
  rows.colorList = colorList();
  rows.widthList = widthList();
  rows.minVis = options_.minVis;
  rows.maxVis = options_.maxVis;
  rows.areaVis = options_.areaVis;
  int& areaColor = options_.areaColor ? *options_.areaColor : s.GraphAreaColor;
  int& areaWidth = options_.areaWidth ? *options_.areaWidth : s.GraphAreaWidth;
  if (options_.areaVis) {
    rows.areaColor = areaColor;
    rows.areaWidth = areaWidth;
  }
  if (topic_.hints) topic_.hints(rows.hints);
  QPointer<ChartPage> self(this);
  bool ok = false;
  {
    TFFormChart dlg(&window_);
    if (runDialog) dlg.runModal = runDialog;
    ok = dlg.SetGrid(*chart_, rows);
  }
  if (!self) return;
  if (options_.afterDialog == AfterChartDialog::RedrawTwice) drawChart();
  if (ok) {
    colorList() = MergeGraphList(colorList(), rows.colorList, options_.minVis, options_.maxVis);
    widthList() = MergeGraphList(widthList(), rows.widthList, options_.minVis, options_.maxVis);
    if (options_.areaVis) {
      areaColor = rows.areaColor;
      areaWidth = rows.areaWidth;
    }
  }
  if (options_.afterDialog == AfterChartDialog::Rebuild)
    initChart();
  else
    drawChart();
}

void ChartPage::registerKeys(FieldRegistry& fields) {
  // How the chart looks: stored with the inputs, read by no computation.
  fields.addText(
      QStringLiteral("LineColor"), [this] { return colorList(); }, [this](const QString& v) { colorList() = v; },
      shellState().SettingsLineColor).input = false;
  fields.addText(
      QStringLiteral("LineWidth"), [this] { return widthList(); }, [this](const QString& v) { widthList() = v; },
      shellState().SettingsLineWidth).input = false;
  // A window's own area values: a stored value that is no integer in the
  // palette or the widths loads as the settings' value.
  const ShellState& st = shellState();
  if (options_.areaColor || options_.areaWidth) {
    if (options_.areaColor)
      fields.addInteger(
          QStringLiteral("AreaColor"), [this] { return *options_.areaColor; },
          [this](int v) { *options_.areaColor = v; }, std::clamp(st.SettingsAreaColor, 1, PaletteSize), 1,
          PaletteSize).input = false;
    if (options_.areaWidth)
      fields.addInteger(
          QStringLiteral("AreaRand"), [this] { return *options_.areaWidth; },
          [this](int v) { *options_.areaWidth = v; }, std::clamp(st.SettingsRandWidth, 0, MaxLineWidth), 0,
          MaxLineWidth).input = false;
    return;
  }
  if (!options_.areaVis) return;
  // The area's colour and border: out of range, the settings' values kept
  // within the palette and the widths.
  fields.addInteger(
      QStringLiteral("AreaColor"), [] { return shellState().GraphAreaColor; },
      [](int v) { shellState().GraphAreaColor = v; }, std::clamp(st.SettingsAreaColor, 1, PaletteSize), 1, PaletteSize).input = false;
  fields.addInteger(
      QStringLiteral("AreaRand"), [] { return shellState().GraphAreaWidth; },
      [](int v) { shellState().GraphAreaWidth = v; }, std::clamp(st.SettingsRandWidth, 0, MaxLineWidth), 0,
      MaxLineWidth).input = false;
}

void ChartPage::resetLists() {
  ShellState& s = shellState();
  colorList() = s.SettingsLineColor;
  widthList() = s.SettingsLineWidth;
  if (!options_.colorList) {
    // Kept within the palette and the widths, as the area keys load them.
    s.GraphAreaColor = std::clamp(s.SettingsAreaColor, 1, PaletteSize);
    s.GraphAreaWidth = std::clamp(s.SettingsRandWidth, 0, MaxLineWidth);
  }
  if (options_.areaColor) *options_.areaColor = std::clamp(s.SettingsAreaColor, 1, PaletteSize);
  if (options_.areaWidth) *options_.areaWidth = std::clamp(s.SettingsRandWidth, 0, MaxLineWidth);
}

namespace {

// A chart of more items than this is large: drawn into a snapshot's
// image or a PDF file, it takes longer than a turn of the event loop should
// (some 20,000 lines take about 20 ms to finish in a PDF file, and about as
// long to draw at the largest zoom).
constexpr std::size_t kLargeChart = 20'000;

// A snapshot of a large chart, drawn into its image a part at a time on the
// window's stepper and put on the clipboard after the last; ESC, or closing
// the window, drops it, and the clipboard keeps what it held. `scope` runs
// around each part (the colours of the chart's area).
class SnapshotRun : public Stepper {
public:
  SnapshotRun(TVIrada& chart, bool blackWhite, std::function<void(const std::function<void()>&)> scope)
      : image_(chart, blackWhite), scope_(std::move(scope)) {}
  bool step() override {
    bool more = false;
    scope_([&] { more = image_.DrawSome(kPartBudget); });
    if (!more) QApplication::clipboard()->setImage(image_.Image());
    return more;
  }
  void finish(End, int) override {}

private:
  static constexpr std::chrono::milliseconds kPartBudget{10};
  TChartImageSteps image_;
  std::function<void(const std::function<void()>&)> scope_;
};

}  // namespace

bool ChartPage::copyToClipboard(bool blackWhite) {
  if (!bringUpToDate()) return false;
  switch (options_.snapshot) {
    case SnapshotColours::BlackWhite: blackWhite = true; break;
    case SnapshotColours::FollowSetting: break;
    case SnapshotColours::OppositeOfPrint: blackWhite = !shellState().PrintBlackWhite; break;
  }
  // Drawn at once, the snapshot of a chain of mappings of 115,746 chords at
  // the largest zoom held the window for up to 181 ms on two loaded cores.
  if (chart_->DisplayList().items().size() > kLargeChart && !window_.longRun().running()) {
    window_.longRun().start(std::make_unique<SnapshotRun>(
        *chart_, blackWhite, [this, blackWhite](const std::function<void()>& part) { withAreaColours(blackWhite, part); }));
    return true;
  }
  withAreaColours(blackWhite, [&] { ChartCopyToClipboard(*chart_, blackWhite); });
  return true;
}

void ChartPage::print(QPainter& painter, QPagedPaintDevice& device, PrintCursor& cursor) {
  if (!bringUpToDate()) return;
  // Each part of a chart printed in parts is drawn in the printout's colours.
  const bool blackWhite = shellState().PrintBlackWhite;
  PrintChart(painter, device, cursor, *chart_,
             [this, blackWhite](const std::function<void()>& part) { withAreaColours(blackWhite, part); });
}

bool ChartPage::largeInPrint() const { return chart_->DisplayList().items().size() > kLargeChart; }

bool ChartPage::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Wheel) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || !(w == &window_ || window_.isAncestorOf(w))) return false;
    if (!options_.wheelOnEveryPage && !chartShowing()) return false;
    // A fine wheel or a touch pad sends many small deltas: one step per 120 units.
    wheelAccu_ += static_cast<QWheelEvent*>(event)->angleDelta().y();
    while (std::abs(wheelAccu_) >= 120) {
      const int s = wheelAccu_ > 0 ? 1 : -1;
      wheelAccu_ -= s * 120;
      guarded([this, s] { wheel(s); });
    }
    event->accept();
    return true;
  }
  return false;
}

// ----- ChartTopicWindow

ChartTopicWindow::ChartTopicWindow(QWidget* owner, std::string_view className, TopicConfig config,
                                   ChartPageOptions options)
    : TopicWindow(owner, className, std::move(config)) {
  chartPage_ = new ChartPage(*this, options,
                             {[this] { return chartRange(); }, [this](TVIrada& c) { drawFigures(c); },
                              [this](std::array<QString, 13>& h) { graphHints(h); }});
}

void ChartTopicWindow::cmdChartSettings() {
  runGuarded([this] { chartPage_->openSettings(); });
}

void ChartTopicWindow::layoutPage(int index) {
  if (index == chartPage_->options().pageIndex)
    chartPage_->layout();
  else
    TopicWindow::layoutPage(index);
}

void ChartTopicWindow::enterChartPage(int index) {
  // The chart shows what the fields hold: read and compute first. A failed
  // check has already brought the input page back, and a chart whose page
  // does not show is not drawn (its drawing may be a long run).
  runComputation();
  if (currentPage() != index) return;
  if (index == chartPage_->options().pageIndex) chartPage_->visit();
}

// ----- SteppedChartWindow

void SteppedChartWindow::drawFigures(TVIrada& chart) {
  // A drawing in progress gives way to this one; another run (a computation
  // of the window) goes on, and the figures wait for the chart's next drawing.
  if (drawing())
    longRun().stop();
  else if (longRun().running() && !makingOutput())
    return chartPage().figuresLater();
  std::vector<std::unique_ptr<Stepper>> runs = curveRuns(chart);
  if (runs.empty()) return;
  auto chain = std::make_unique<StepperChain>(std::move(runs));
  if (makingOutput()) return RunToEnd(*chain);
  if (startLongRun(std::move(chain))) drawingRun_ = longRun().starts();
}

void SteppedChartWindow::buildChartNow() {
  if (!chartPage().rebuildPending()) return;
  runComputation();
  chartPage().initChart();
}

}  // namespace zw
