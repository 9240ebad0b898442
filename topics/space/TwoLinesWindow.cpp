/*
 * Hosts the two-lines topic: twelve edits for p, u, q and v, two buttons that each fill one line's
 * edits from two points, and a 3D view. compute reads the twelve numbers as typed, hands them to
 * ComputeTwoLines, shows the memo and keeps the result. buildScene draws nothing until a result is
 * stored, and forgetScene drops it.
 */
#include "topics/space/TwoLinesWindow.h"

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
// The order is p, u, q, v, three coordinates each, matching the offsets ComputeTwoLines reads.
const char* const kTwoLinesKeys[12] = {"px", "py", "pz", "ux", "uy", "uz", "qx", "qy", "qz", "vx", "vy", "vz"};

TopicConfig TwoLinesConfig() {
  return SpaceConfig(true);
}
}  // namespace

TFXGer3d::TFXGer3d(QWidget* owner) : SpaceWindow(owner, ClassName, TwoLinesConfig()) {
  QWidget* box = inputArea();
  for (QLabel*& p : panels_) p = new QLabel(box);
  for (int i = 0; i < 12; ++i) {
    edits_[i] = new QLineEdit(box);
    fields().addField(QString::fromLatin1(kTwoLinesKeys[i]), edits_[i], u'e');
  }
  for (int k = 0; k < 2; ++k) {
    buttons_[k] = new QPushButton(box);
    connect(buttons_[k], &QPushButton::clicked, this, guardedSlot([this, k] {
              // Button 0 works on edits 0–5 (line g) and button 1 on edits 6–11 (line h).
              const std::size_t o = static_cast<std::size_t>(6 * k);
              const std::array<QLineEdit*, 6> line{edits_[o],     edits_[o + 1], edits_[o + 2],
                                                   edits_[o + 3], edits_[o + 4], edits_[o + 5]};
              FillLineFromTwoPoints(*this, line, DirectionFrom::BToA, k == 0 ? 10 : 11, edits_[0]);
            }));
  }
  addView(SceneRebuild::EveryLayout);
  initTopic();
}

void TFXGer3d::layoutInputs() {
  const FontTextMeasurer canvas(fonts().TextFont.font);
  const LayoutMetrics& m = metrics();
  const int left = m.ColLeft[1];
  const int step = m.RowTop[2] - m.RowTop[1];
  PlaceParamLineInput(panels_[0], panels_[1], panels_[2], edits_[0], edits_[1], edits_[2], edits_[3], edits_[4],
                      edits_[5], canvas, QStringLiteral("g"), QStringLiteral("r"), left, m.RowTop[1]);
  // h's block starts two row steps below the top of g's third edit.
  PlaceParamLineInput(panels_[3], panels_[4], panels_[5], edits_[6], edits_[7], edits_[8], edits_[9], edits_[10],
                      edits_[11], canvas, QStringLiteral("h"), QStringLiteral("s"), left,
                      edits_[2]->geometry().top() + 2 * step);
  for (int k = 0; k < 2; ++k) {
    const QRect u = edits_[static_cast<std::size_t>(6 * k + 3)]->geometry();
    // Each button sits 8 scaled pixels right of its line's first direction edit, captioned with
    // text 2 or 3.
    PlaceTextButton(buttons_[k], u.right() + 1 + ScalePixels(8), u.top(), GetText(IXGer3d, 2 + k));
  }
}

void TFXGer3d::compute() {
  // Must list the keys in kTwoLinesKeys order, since vec and ComputeTwoLines read by position.
  const std::vector<TypedNumber> t =
      typedValues({"px", "py", "pz", "ux", "uy", "uz", "qx", "qy", "qz", "vx", "vy", "vz"});
  const auto vec = [&t](std::size_t i) { return TVec3{t[i].x, t[i + 1].x, t[i + 2].x}; };
  SpaceLinesResult r = ComputeTwoLines(vec(0), vec(3), vec(6), vec(9), t);
  setMemoLines(TwoLinesMemoLines(r, FontTextMeasurer(memoFont())));
  // result_ is filled before sceneChanged, since buildScene reads only result_.
  result_ = std::move(r);
  sceneChanged();
}

std::optional<SceneFrame> TFXGer3d::buildScene(TRot3D& view) {
  if (!result_) return std::nullopt;
  const SpaceLinesResult& r = *result_;
  const SceneFrame f = SceneFrameFor(view.height(), TwoLinesSceneBox(r));
  const ScenePen p1 = SettingsPen(1), p2 = SettingsPen(2), p3 = SettingsPen(3);
  DrawLineInBox3D(view, p1.color, p1.width, r.p, r.u, f);
  DrawLineInBox3D(view, p2.color, p2.width, r.q, r.v, f);
  if (!r.parallel && !r.undecided) {
    // A zero distance, as for meeting lines, marks the single point; otherwise the common
    // perpendicular is drawn between the feet.
    if (r.d == 0) MarkPoint3D(view, p3.color, r.f1, f);
    else DrawSegment3D(view, p3.color, p3.width, r.f1, r.f2, f);
  }
  InitView3D(view, f);
  view.MakeVisible();
  view.SetViewAngles(100, 0, 240);
  return f;
}

void TFXGer3d::forgetScene() { result_.reset(); }

// A failed computation puts the focus on the first edit, px.
QWidget* TFXGer3d::failureFocus() const { return edits_[0]; }

}  // namespace zw
