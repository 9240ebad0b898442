#pragma once
// The chart page of the topic windows that draw a 2D picture: the chart in
// the page's content box, the button bar with aspect, centre and settings
// and the two pointer read-outs; building the chart afresh and redrawing it;
// wheel zoom, centring, pan, drag zoom and the double click that restores the
// topic's range; the chart-settings dialog with its exchange of the graph
// lists; snapshot and printout; the worksheet keys "LineColor"/"LineWidth".
//
// A topic supplies its range for a fresh build, its figures and the hints of
// its graph rows; everything in which the topics differ is a ChartPageOptions
// value. ChartTopicWindow is the base of a topic window with one such page.
#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "charts/VIrada.h"
#include "kernel/Types.h"
#include "shell/Settings.h"
#include "topics/frame/ChartHelpers.h"
#include "topics/frame/LongRun.h"
#include "topics/frame/TopicWindow.h"

class QPushButton;

namespace zw {

class TFFormChart;
class TNumLab;

// When a visit of the chart page builds the chart afresh: while the flag is
// still set (a zoomed range then survives page changes), on every visit, or
// while the flag is set and on a visit after new results unless the user
// changed the view since it was built (zoomed, panned, centred, set it in
// the settings): a window that frames what it computes frames each new
// input, and a view the user chose stays.
enum class ChartVisit { FreshWhileFlagSet, FreshEveryVisit, FreshForNewResults };
// The colours of the snapshot: always black and white, the setting, or black
// and white exactly when the printout is in colour.
enum class SnapshotColours { BlackWhite, FollowSetting, OppositeOfPrint };
// What follows an OK or Cancel of the settings dialog besides taking the
// lists back: a redraw; one redraw before and one after taking them back; or
// a fresh build (the topic's range and colours win over the dialog's).
enum class AfterChartDialog { Redraw, RedrawTwice, Rebuild };

struct ChartPageOptions {
  int pageIndex = 2;  // 1 in windows with input and chart only
  ChartVisit visit = ChartVisit::FreshWhileFlagSet;
  int wheelDivisor = 16;          // a notch changes each span by this fraction
  bool wheelSuppressesPaint = false;
  bool wheelOnEveryPage = false;  // else only while the chart page shows
  SnapshotColours snapshot = SnapshotColours::BlackWhite;
  AfterChartDialog afterDialog = AfterChartDialog::Redraw;
  // The window's own graph lists; null: the program's shared ones.
  QString* colorList = nullptr;
  QString* widthList = nullptr;
  int minVis = 1, maxVis = 2;  // the graph rows the dialog shows
  bool areaVis = false;        // the area row
  // The window's own area colour (palette index) and outline width for the
  // area row; null: the program's shared ones.
  int* areaColor = nullptr;
  int* areaWidth = nullptr;
  // A fresh build makes both scales equal unless the window never wants it
  // (a bar chart) or the topic's range of this build says no (ChartRange).
  bool equalScalesOnBuild = true;
  // Every drawing leaves the chart zooming on a plain drag (the distribution
  // charts), instead of panning after a release.
  bool zoomDragAfterDrawing = false;
  // The area (ChartPage::setArea): its edge also in black at width 1 over
  // the fill, whatever the outline width (the integral); hatched in black
  // instead of filled in a black-and-white picture (linear optimisation).
  bool areaEdged = false;
  bool areaHatchedInBlackWhite = false;
};

struct ChartRange {
  Extended xLo = -1, yLo = -1, xHi = 1, yHi = 1;
  // A fresh build makes both scales equal (geometry); a function plot may
  // keep the range exactly as given.
  bool equalScales = true;
  // The range frames computed points (with the window's margin): equal
  // scales are then reached by widening, so that every one stays in view.
  bool keepFramed = false;
};

// The graph lists after a dialog OK: items minVis ... maxVis from the dialog,
// the others kept, so a dialog with fewer rows never drops another window's
// graphs; a list shorter than maxVis grows.
QString MergeGraphList(const QString& old, const QString& fromDialog, int minVis, int maxVis);

class ChartPage : public QObject, public TopicPicture {
  Q_OBJECT
public:
  struct Topic {
    std::function<ChartRange()> range;                        // the range of a fresh build
    std::function<void(TVIrada&)> draw;                       // the figures (after the axes)
    std::function<void(std::array<QString, 13>&)> hints;      // graph-row hints, set before the dialog
  };
  ChartPage(TopicWindow& window, ChartPageOptions options, Topic topic);
  ~ChartPage() override;

  TVIrada& chart() const { return *chart_; }
  const ChartPageOptions& options() const { return options_; }
  QPushButton* aspectButton() const { return aspect_; }
  QPushButton* centerButton() const { return center_; }
  QPushButton* settingsButton() const { return settings_; }
  TNumLab* xReadout() const { return xRead_; }
  TNumLab* yReadout() const { return yRead_; }

  // Colour and width of graph i from the lists in use.
  TColor color(int i) const;
  int width(int i) const;
  GraphPens pens() const;  // graphs 1..12
  QString& colorList() const;
  QString& widthList() const;

  bool rebuildPending() const { return neuzeichnen_; }
  void setRebuildPending(bool v) { neuzeichnen_ = v; }

  // A filled polygon under the grid and the figures, in world units of
  // layer 1: the area colour (palette index) and outline width of the page
  // (ChartPageOptions::areaColor and areaWidth, else the program's), no
  // outline for width 0. The topic sets it while drawing its figures; every
  // drawing starts without one. The page paints it itself: no topic
  // installs a paint hook on the chart.
  void setArea(std::vector<TVec2> corners);

  void layout();      // from the window's layoutPage
  void visit();       // the chart page was entered (after the computation)
  void initChart();   // the topic's range, grid and colours, then drawChart
  void drawChart();   // axes and figures in the current range
  // The chart of the window's current results for a printout or snapshot
  // while its page is not showing: drawn as a visit would draw it, unless
  // it already shows them whole. False when there is nothing to show (no
  // results and the page not showing).
  bool bringUpToDate();
  // The topic draws its figures later (after a computation in progress):
  // until a drawing has drawn them, the chart does not show its results for
  // a printout or snapshot. Called from the topic's drawing.
  void figuresLater() { figuresLater_ = true; }
  void wheel(int notches);  // one step of sign Sgn(notches)
  void centre();
  void aspect11();
  void openSettings();
  void doubleClicked();

  // "LineColor" and "LineWidth" (defaults: the settings' lists).
  void registerKeys(FieldRegistry& fields);
  // Creation with the memory option off: the settings' lists (and area values
  // when the page uses the shared lists).
  void resetLists();

  // TopicPicture
  void prepare() override { bringUpToDate(); }
  // Nothing to copy before the first computation unless the page shows.
  bool copyToClipboard(bool blackWhite) override;
  void print(QPainter& painter, QPagedPaintDevice& device, PrintCursor& cursor) override;
  bool largeInPrint() const override;

  // Runs the settings dialog modally (default: exec); tests answer through it.
  std::function<int(TFFormChart*)> runDialog;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void guarded(const std::function<void()>& f);
  bool chartShowing() const;
  void fitScalesToSize();
  // The chart's left rim as wide as the y axis's labels need.
  void fitLeftRim();
  // Draws `f` with the area painted in black and white or in colour.
  void withAreaColours(bool blackWhite, const std::function<void()>& f);

  TopicWindow& window_;
  ChartPageOptions options_;
  Topic topic_;
  TVIrada* chart_ = nullptr;
  QPushButton *aspect_ = nullptr, *center_ = nullptr, *settings_ = nullptr;
  TNumLab *xRead_ = nullptr, *yRead_ = nullptr;
  bool neuzeichnen_ = true;
  bool loaded_ = false;
  int wheelAccu_ = 0;
  unsigned drawnStamp_ = 0;  // the window's results stamp at the last drawing
  // The range of layer 1 as the last fresh build set it, and the window's
  // results stamp then.
  std::array<double, 4> builtView_{};
  unsigned builtStamp_ = 0;
  std::array<double, 4> shownView() const;
  // A drawing showed the results of that stamp whole, or is drawing them on
  // the window's stepper (a drawing stopped before its end clears it).
  bool drawnOnce_ = false;
  bool figuresLater_ = false;
  // What the chart's paint hook draws; shared with the hook, so that a paint
  // while the window goes reads nothing of the window's.
  struct Area;
  std::shared_ptr<Area> area_;
};

// A topic window with a chart page: the frame's hooks wired to the page.
class ChartTopicWindow : public TopicWindow {
  Q_OBJECT
public:
  ChartTopicWindow(QWidget* owner, std::string_view className, TopicConfig config, ChartPageOptions options);
  ChartPage& chartPage() { return *chartPage_; }
  void cmdChartSettings() override;

protected:
  // The topic's side of the page.
  virtual ChartRange chartRange() = 0;
  virtual void drawFigures(TVIrada& chart) = 0;
  virtual void graphHints(std::array<QString, 13>& hints) = 0;
  // Registers the chart keys: call after the topic's own fields, before initTopic().
  void addChartKeys() { chartPage_->registerKeys(fields()); }

  void layoutPage(int index) override;
  void enterChartPage(int index) override;
  void noMemoryDefaults() override { chartPage_->resetLists(); }
  TopicPicture* picture() override { return chartPage_; }

private:
  ChartPage* chartPage_ = nullptr;
};

// A chart window whose figures take long to draw (long terms, families of
// curves, chains of mappings with their construction lines): the figures are
// steppers run one after the other as a long run, each shown as it grows.
// ESC stops the run and keeps what is drawn; a redraw stops it first, and
// Load, Demo, New, another language and closing drop it
// (TopicWindow::dropRun). A drawing asked while another run of the window
// goes on (a computation) leaves the figures for the chart's next drawing. A printout
// and a snapshot wait for the drawing to end (TopicWindow::preparePicture);
// what they still find to draw, they draw whole at once.
class SteppedChartWindow : public ChartTopicWindow {
  Q_OBJECT
public:
  using ChartTopicWindow::ChartTopicWindow;

  // Whether the window's run is a drawing of the figures.
  bool drawing() const { return longRun().running() && longRun().starts() == drawingRun_; }

protected:
  // The figures of a drawing, in order; each stepper draws into `chart`.
  virtual std::vector<std::unique_ptr<Stepper>> curveRuns(TVIrada& chart) = 0;
  void drawFigures(TVIrada& chart) override;
  // For a printout of a chart whose page was never opened: the inputs read
  // and the chart built (its figures on the stepper, whole inside a printout).
  void buildChartNow();

private:
  unsigned drawingRun_ = 0;  // LongRun::starts() of the last drawing started
};

}  // namespace zw
