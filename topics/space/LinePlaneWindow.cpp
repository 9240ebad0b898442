/*
 * Lets the user enter a plane by four coefficients a to d and a line by a point p and a direction
 * u, computes how the two meet, and draws them. The constructor creates ten edits registered under
 * the keys in kKeys, plus three buttons that fill the plane edits or the line edits from dialogs.
 * compute reads the same keys in the same order, writes the memo and keeps the result in result_.
 * buildScene draws from that stored result, and forgetScene drops it so the next picture falls
 * back to a default-constructed result.
 */
#include "topics/space/LinePlaneWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "charts/Rot3D.h"
#include "shell/Fonts.h"
#include "shell/Metrics.h"
#include "shell/kit/InputRows.h"
#include "shell/texts/Texts.h"

namespace zw {

namespace {
// Field keys in edit order: indices 0 to 3 are the plane's coefficients, 4 to 6 the line's point
// and 7 to 9 its direction. compute indexes its typed values t[0] to t[9] by this position, so
// both lists must keep the same order.
const char* const kKeys[10] = {"a", "b", "c", "d", "px", "py", "pz", "ux", "uy", "uz"};
// The view cube's half edge is fixed here.
constexpr int kCubeHeight = 400;

TopicConfig LinePlaneConfig() {
  return SpaceConfig(true);
}
}  // namespace

TFXGerEb::TFXGerEb(QWidget* owner) : SpaceWindow(owner, ClassName, LinePlaneConfig()) {
  QWidget* box = inputArea();
  for (QLabel*& p : panels_) p = new QLabel(box);
  for (int i = 0; i < 10; ++i) {
    edits_[i] = new QLineEdit(box);
    fields().addField(QString::fromLatin1(kKeys[i]), edits_[i], u'e');
  }
  for (QPushButton*& b : buttons_) b = new QPushButton(box);
  // The lambdas capture these arrays by value, so the two plane buttons write only into the four
  // plane edits and the line button only into the six line edits.
  const std::array<QLineEdit*, 4> plane{edits_[0], edits_[1], edits_[2], edits_[3]};
  const std::array<QLineEdit*, 6> line{edits_[4], edits_[5], edits_[6], edits_[7], edits_[8], edits_[9]};
  connect(buttons_[0], &QPushButton::clicked, this,
          guardedSlot([this, plane] { FillPlaneFromVectorEquation(*this, plane, edits_[0]); }));
  connect(buttons_[1], &QPushButton::clicked, this,
          guardedSlot([this, plane] { FillPlaneFromThreePoints(*this, plane, edits_[0]); }));
  connect(buttons_[2], &QPushButton::clicked, this, guardedSlot([this, line] {
            FillLineFromTwoPoints(*this, line, DirectionFrom::AToB, 10, edits_[0]);
          }));
  addView(SceneRebuild::EveryLayout);
  initTopic();
}

void TFXGerEb::layoutInputs() {
  const FontTextMeasurer canvas(fonts().TextFont.font);
  const LayoutMetrics& m = metrics();
  const int left = m.ColLeft[1];
  const int step = m.RowTop[2] - m.RowTop[1];
  PlacePlaneInput(panels_[0], panels_[1], panels_[2], panels_[3], edits_[0], edits_[1], edits_[2], edits_[3],
                  canvas, QStringLiteral("E : "), left, m.RowTop[1]);
  PlaceParamLineInput(panels_[4], panels_[5], panels_[6], edits_[4], edits_[5], edits_[6], edits_[7], edits_[8],
                      edits_[9], canvas, QStringLiteral("g"), QStringLiteral("t"), left, m.RowTop[1] + 2 * step);
  // Three buttons side by side, together as wide as the plane row at least.
  const int rowWidth = edits_[3]->geometry().right() - panels_[0]->geometry().left();
  const FontTextMeasurer bold(fonts().BoldFont.font);
  // Example: a 300-pixel plane row gives each button 100 pixels, unless a caption plus 12 scaled
  // pixels needs more. All three then take the widest width and are drawn 2 scaled pixels
  // narrower, which leaves a gap between them.
  int width = rowWidth / 3;
  for (int i = 0; i < 3; ++i) width = std::max(width, bold.width(GetText(IXGerEb, 2 + i)) + ScalePixels(12));
  // The buttons sit two row steps below the top of the line row's edits.
  const int top = edits_[6]->geometry().top() + 2 * step;
  for (int i = 0; i < 3; ++i)
    SetControlTextBoundsBold(buttons_[i], left + i * width, top, width - ScalePixels(2), m.RowHeight,
                             GetText(IXGerEb, 2 + i));
}

void TFXGerEb::compute() {
  const std::vector<TypedNumber> t = typedValues({"a", "b", "c", "d", "px", "py", "pz", "ux", "uy", "uz"});
  LinePlaneResult r = ComputeLinePlane({t[0].x, t[1].x, t[2].x, t[3].x}, {t[4].x, t[5].x, t[6].x},
                                       {t[7].x, t[8].x, t[9].x}, t);
  // The memo is built from r before r is moved into result_. sceneChanged comes last, so the
  // rebuilt picture already sees the new result.
  setMemoLines(LinePlaneMemoLines(r, FontTextMeasurer(memoFont())));
  result_ = std::move(r);
  sceneChanged();
}

std::optional<SceneFrame> TFXGerEb::buildScene(TRot3D& view) {
  // Before any computation every value is 0: the origin is marked.
  const LinePlaneResult r = result_.value_or(LinePlaneResult{});
  // The frame comes from a box around the result's objects, so the plane, the line and the point
  // share one cube and one scale.
  const SceneFrame f = SceneFrameFor(kCubeHeight, LinePlaneSceneBox(r));
  const ScenePen p1 = SettingsPen(1), p2 = SettingsPen(2), p3 = SettingsPen(3);
  DrawPlaneInBox3D(view, r.plane, p1.color, f, p1.width);
  DrawLineInBox3D(view, p2.color, p2.width, r.p, r.u, f);
  // The intersection is marked only when the result is neither parallel nor undecided.
  if (!r.parallel && !r.undecided) MarkPoint3D(view, p3.color, r.point, f);
  // InitView3D goes last, after every item is added, as the picture set-up requires.
  InitView3D(view, f);
  return f;
}

void TFXGerEb::forgetScene() { result_.reset(); }

QWidget* TFXGerEb::failureFocus() const { return edits_[4]; }

}  // namespace zw
