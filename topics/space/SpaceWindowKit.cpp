/*
 * Supplies what the analytic-geometry windows share: their frame configuration, graph pens read
 * from the shell's state, and helpers that run an input dialog and write its answer into a line's
 * or a plane's fields. SpaceWindow adds, each at most once, a 3D view with its picture and a point
 * grid. The grid's typed cells feed gridTyped and gridPoints, and readInputs commits an open cell
 * editor before the frame reads. rebuildPicture builds the scene only when the rebuild mode, a
 * changed scene or entering the chart page asks for it.
 */
#include "topics/space/SpaceWindowKit.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <algorithm>

#include "charts/ChartDraw.h"
#include "charts/Rot3D.h"
#include "kernel/CalcFailure.h"
#include "kernel/CheckedInput.h"
#include "shell/Metrics.h"
#include "shell/Settings.h"
#include "shell/State.h"
#include "shell/gridexchange/GridExchange.h"
#include "shell/gridexchange/GridMenu.h"
#include "shell/kit/Grids.h"
#include "shell/kit/InputRows.h"
#include "shell/texts/Texts.h"
#include "topics/frame/InputRejected.h"
#include "topics/frame/TypedFields.h"
#include "topics/frame/View3DPicture.h"
#include "topics/space/Scene3D.h"
#include "topics/space/SpaceDialogs.h"

namespace zw {

TopicConfig SpaceConfig(bool picture) {
  TopicConfig c;
  c.pages = picture ? TopicConfig::inputResultsChart() : TopicConfig::inputAndResults(3);
  c.tabStyle = TabStyle::Shell;
  c.taskLines = 2;
  c.memoFont = SharedFontId::TextFont2;
  return c;
}

ScenePen SettingsPen(int n) {
  const ShellState& s = shellState();
  return {ToQColor(GraphColor(s.SettingsLineColor, n)), GraphLineWidth(s.SettingsLineWidth, n)};
}

ScenePen RunningPen(int n) {
  const ShellState& s = shellState();
  return {ToQColor(GraphColor(s.GraphColorList, n)), GraphLineWidth(s.GraphWidthList, n)};
}

void PlaceTextButton(QPushButton* button, int left, int top, const QString& caption, int minWidth) {
  // The width is the caption's width in the bold font plus 24 scaled pixels of margin, unless
  // minWidth is larger. A 60-pixel caption where ScalePixels(24) is 24 gets 84 pixels, or 100 with
  // a minWidth of 100.
  const int width = std::max(minWidth, FontTextMeasurer(fonts().BoldFont.font).width(caption) + ScalePixels(24));
  SetControlTextBoundsBold(button, left, top, width, metrics().RowHeight, caption);
}

// Counting from 'w', column 1 gives 'x', 2 gives 'y' and 3 gives 'z', and the row number follows:
// column 2 of row 3 is "y3".
QString PointCellKey(int col, int row) { return QChar(char16_t(u'w' + col)) + QString::number(row); }

// ----- the input dialogs ------------------------------------------------------

namespace {

template <std::size_t N>
void SetTexts(const std::array<QLineEdit*, N>& fields, const std::array<std::u16string, N>& texts) {
  for (std::size_t i = 0; i < N; ++i) fields[i]->setText(QString::fromStdU16String(texts[i]));
}

// Turns the dialog's answer into the fields, then the focus goes to `focus`;
// an answer the fields cannot take is refused by the frame, with the focus
// on `focus` and the fields as they were.
template <class Answer, class Convert>
void FillFromAnswer(TopicWindow& window, const std::optional<Answer>& answer, QWidget* focus, Convert convert) {
  // A cancelled dialog skips the conversion but still moves the focus. Convert computes all texts
  // before SetTexts writes any, so a CalcFailure leaves every field unchanged. The failure leaves
  // as InputRejected under the key of focus's field, before the focus is set.
  if (answer) {
    try {
      convert(*answer);
    } catch (const CalcFailure& failure) {
      throw InputRejected(window.fields().keyOf(focus), failure.message());
    }
  }
  if (focus) focus->setFocus(Qt::OtherFocusReason);
}

}  // namespace

void FillLineFromTwoPoints(TopicWindow& window, const std::array<QLineEdit*, 6>& fields, DirectionFrom direction,
                           int undeterminedMessage, QWidget* focus, const std::function<int(TFGetAB3D*)>& run) {
  // The modal dialog runs its own event loop, in which the window may be destroyed. The QPointer
  // then reads null, and the function returns without touching the window or its fields.
  QPointer<TopicWindow> alive(&window);
  const auto answer = AskTwoPoints3D(&window, run);
  if (!alive) return;
  FillFromAnswer(window, answer, focus, [&](const TwoPoints3& a) {
    SetTexts(fields, LineFieldsFromTwoPoints(a.a, a.b, direction, undeterminedMessage, a.typed).texts);
  });
}

void FillPlaneFromThreePoints(TopicWindow& window, const std::array<QLineEdit*, 4>& fields, QWidget* focus,
                              const std::function<int(TFGetABC*)>& run) {
  QPointer<TopicWindow> alive(&window);
  const auto answer = AskThreePoints3D(&window, run);
  if (!alive) return;
  FillFromAnswer(window, answer, focus,
                 [&](const ThreePoints3& a) { SetTexts(fields, PlaneFieldsFromThreePoints(a.a, a.b, a.c, a.typed).texts); });
}

void FillPlaneFromVectorEquation(TopicWindow& window, const std::array<QLineEdit*, 4>& fields, QWidget* focus,
                                 const std::function<int(TFGetVGl*)>& run) {
  QPointer<TopicWindow> alive(&window);
  const auto answer = AskPlaneVectorEquation(&window, run);
  if (!alive) return;
  FillFromAnswer(window, answer, focus,
                 [&](const VectorEquation3& a) { SetTexts(fields, PlaneFieldsFromVectorEquation(a.p, a.u, a.v, a.typed).texts); });
}

// ----- the window -------------------------------------------------------------

SpaceWindow::SpaceWindow(QWidget* owner, std::string_view className, bool picture)
    : TopicWindow(owner, className, SpaceConfig(picture)) {}

SpaceWindow::SpaceWindow(QWidget* owner, std::string_view className, TopicConfig config)
    : TopicWindow(owner, className, std::move(config)) {}

SpaceWindow::~SpaceWindow() = default;

TRot3D* SpaceWindow::addView(SceneRebuild rebuild, bool lowerCaseAxes) {
  const int page = pageOf(PageKind::Chart);
  // Without a chart page this gives null and adds nothing; a second call returns the first view
  // and keeps the first rebuild mode.
  if (page < 0 || view_) return view_;
  rebuild_ = rebuild;
  view_ = new TRot3D(contentBox(page));
  view_->setObjectName(QStringLiteral("Rot3D1"));
  SetUpSpaceView(*view_, lowerCaseAxes);
  picture_ = std::make_unique<View3DPicture>(*this, *view_);
  sceneChanged_ = true;  // the empty cube at the first chance
  return view_;
}

StringGrid* SpaceWindow::addPointGrid(int points) {
  if (grid_) return grid_;
  points_ = points;
  grid_ = new StringGrid(inputArea());
  grid_->setObjectName(QStringLiteral("Punkte"));
  grid_->setColCount(4);
  // Row 0 and column 0 are left for headings, since the points are read from rows 1 to points and
  // columns 1 to 3: four points take five rows.
  grid_->setRowCount(points + 1);
  grid_->setCellsCentred(true);
  GridMenuOptions menu;
  // Of an imported file only these points and their x, y, z are kept.
  menu.afterImport = [rows = points + 1](StringGrid* g) { GridResize(g, rows, 4); };
  AttachGridMenu(grid_, std::move(menu));
  fields().addGrid(grid_, [](int col, int row) { return PointCellKey(col, row); });
  // The editor opens on A's x when the grid takes the focus.
  FocusCell(grid_, 1, 1);
  return grid_;
}

std::vector<TypedNumber> SpaceWindow::gridTyped() const {
  std::vector<TypedNumber> t;
  // The order is A.x, A.y, A.z, B.x and so on: three numbers a point, nine for three points.
  for (int row = 1; row <= points_; ++row)
    for (int col = 1; col <= 3; ++col) t.push_back(TypedCellValue(*grid_, col, row));
  return t;
}

std::vector<TVec3> SpaceWindow::gridPoints() const {
  const std::vector<TypedNumber> t = gridTyped();
  std::vector<TVec3> p;
  // Groups the flat list by three, taking each typed number's value. The test i + 2 < size stops
  // before an incomplete triple, so nine numbers give three points, at i = 0, 3 and 6.
  for (std::size_t i = 0; i + 2 < t.size(); i += 3) p.push_back({t[i].x, t[i + 1].x, t[i + 2].x});
  return p;
}

std::vector<TypedNumber> SpaceWindow::typedValues(std::initializer_list<const char*> keys) const {
  return TypedFieldValues(fields(), keys);
}

void SpaceWindow::failAtFirstCell(const std::function<void()>& compute) {
  try {
    compute();
  } catch (const InputRejected&) {
    throw;
  } catch (const CalcFailure& failure) {
    throw InputRejected(PointCellKey(1, 1).toStdString(), failure.message());
  }
}

void SpaceWindow::layoutInputs() {
  if (!grid_) return;
  SetupCoordGrid(grid_, metrics().ColLeft[1], metrics().RowTop[1]);
  StyleGrid(grid_);
}

void SpaceWindow::layoutPage(int index) {
  TopicWindow::layoutPage(index);
  // The view is sized after the base class has laid the page out, so it takes the content box's
  // final rectangle.
  if (view_ && index == pageOf(PageKind::Chart)) view_->setGeometry(contentBox(index)->contentsRect());
}

// Only marks the entry; the next rebuildPicture builds the scene whatever the rebuild mode.
void SpaceWindow::enterChartPage(int) { enteringPage_ = true; }

bool SpaceWindow::readInputs() {
  // What is typed into an open cell editor counts.
  if (grid_) grid_->commitEditor();
  return TopicWindow::readInputs();
}

TopicPicture* SpaceWindow::picture() { return picture_.get(); }

void SpaceWindow::rebuildPicture() {
  if (!view_) return;
  const bool build = rebuild_ == SceneRebuild::EveryLayout || sceneChanged_ || enteringPage_;
  // Both flags are cleared before the early return, so one computation or one page entry causes
  // one build. With ComputeAndPage and neither flag set, as after a resize, the view keeps what it
  // drew.
  sceneChanged_ = enteringPage_ = false;
  if (!build) return;
  view_->Clear();
  if (const std::optional<SceneFrame> f = buildScene(*view_)) {
    frame_ = *f;
  } else {
    // buildScene had nothing to draw and did not call InitView3D, so the empty box is framed to
    // the view's height and set up here.
    frame_ = SceneFrameFor(view_->height(), SceneBox());
    InitView3D(*view_, frame_);
  }
}

QWidget* SpaceWindow::failureFocus() const { return grid_ ? grid_ : TopicWindow::failureFocus(); }

void SpaceWindow::cmdNew(const QString& file) {
  // The data is forgotten and the scene marked changed before the base's New, so the next rebuild
  // finds nothing to draw and shows the empty cube.
  forgetScene();
  sceneChanged();
  TopicWindow::cmdNew(file);
}

}  // namespace zw
