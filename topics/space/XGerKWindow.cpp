/*
 * Builds the input page for a sphere and a line x = p + t·u, reads the ten fields into a
 * LineAndSphere and runs IntersectLineSphere. The input and the result are kept in scene_ for both
 * the memo and the picture. The button rewrites the six line fields from the two-point dialog.
 * buildScene returns no frame until compute has stored a scene.
 */
#include "topics/space/XGerKWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "charts/Rot3D.h"
#include "shell/Fonts.h"
#include "shell/Metrics.h"
#include "shell/kit/InputRows.h"
#include "shell/texts/Texts.h"

namespace zw {

namespace {
const char* const kXGerKKeys[10] = {"x", "y", "z", "r", "px", "py", "pz", "ux", "uy", "uz"};
const char* const kXGerKNames[10] = {"Edit21", "Edit22", "Edit23", "Edit24", "EDitpx",
                                "Editpy", "Editpz", "Editux", "Edituy", "Edituz"};
}  // namespace

TFXGerK::TFXGerK(QWidget* owner) : SpaceWindow(owner, ClassName, true) {
  for (int i = 0; i < 10; ++i) {
    auto* e = edits_[std::size_t(i)] = new QLineEdit(inputArea());
    e->setObjectName(QString::fromLatin1(kXGerKNames[i]));
    fields().addField(QString::fromLatin1(kXGerKKeys[i]), e, i == 3 ? u'p' : u'e');
  }
  for (auto& p : panels_) p = new QLabel(inputArea());
  btnGetAB_ = new QPushButton(inputArea());
  btnGetAB_->setObjectName(QStringLiteral("BtnGetAB"));
  connect(btnGetAB_, &QPushButton::clicked, this, guardedSlot([this] {
            FillLineFromTwoPoints(*this, lineEdits(), DirectionFrom::AToB, 10, edits_[4], runTwoPointDialog);
          }));
  addView(SceneRebuild::ComputeAndPage);
  initTopic();
}

// Point fields first, then direction fields, matching the px…uz keys.
std::array<QLineEdit*, 6> TFXGerK::lineEdits() const {
  return {edits_[4], edits_[5], edits_[6], edits_[7], edits_[8], edits_[9]};
}

QWidget* TFXGerK::failureFocus() const { return edits_[4]; }

void TFXGerK::layoutInputs() {
  const FontTextMeasurer canvas(fonts().TextFont.font);
  const LayoutMetrics& m = metrics();
  PlaceTwoValueInput(panels_[0], panels_[1], edits_[0], edits_[1], edits_[2], edits_[3], canvas,
                     QStringLiteral("K : M( "), QStringLiteral(" )       r = "), m.ColLeft[1], m.RowTop[1]);
  PlaceParamLineInput(panels_[2], panels_[3], panels_[4], edits_[4], edits_[5], edits_[6], edits_[7], edits_[8],
                      edits_[9], canvas, QStringLiteral("g"), QStringLiteral("t"), m.ColLeft[1], m.RowTop[3]);
  // In the radius's column, beside the line's middle row (never over the line).
  const int left = std::max(edits_[3]->x(), edits_[8]->geometry().right() + ScalePixels(16));
  PlaceTextButton(btnGetAB_, left, edits_[8]->y(), QStringLiteral("g ") + GetText(IXGerK, 2));
}

void TFXGerK::compute() {
  // The same order as LineAndSphere's members m, r, p, u, which IntersectLineSphere relies on when
  // it reads in.typed.
  const std::vector<TypedNumber> t = typedValues({"x", "y", "z", "r", "px", "py", "pz", "ux", "uy", "uz"});
  Scene s;
  s.in = {{t[0].x, t[1].x, t[2].x}, t[3].x, {t[4].x, t[5].x, t[6].x}, {t[7].x, t[8].x, t[9].x}, t};
  s.res = IntersectLineSphere(s.in);
  scene_ = s;
  sceneChanged();
  setMemoLines(XGerKMemoLines(s.in, s.res, FontTextMeasurer(memoFont())));
}

std::optional<SceneFrame> TFXGerK::buildScene(TRot3D& view) {
  if (!scene_) return std::nullopt;
  const LineAndSphere& in = scene_->in;
  const LineAndSphereResult& res = scene_->res;
  // The sphere, the line's point as typed and the points where they meet.
  SceneBox box;
  box.addSphere(in.m, in.r);
  // The typed point joins the box so it stays in the picture even when it is far from the sphere;
  // an undecided result sets s1 and s2 to this point.
  box.add(in.p);
  box.add(res.s1);
  box.add(res.s2);
  const SceneFrame f = SceneFrameFor(view.height(), box);
  DrawSphere3D(view, in.m, SettingsPen(1).color, in.r, f, 1);
  const ScenePen line = SettingsPen(2), marks = SettingsPen(3);
  DrawLineInBox3D(view, line.color, line.width, in.p, in.u, f);
  // An undecided result has no meeting point to mark. s2 is marked only when d is positive,
  // because for a tangent it equals s1, and an undecided result keeps d at 0.
  if (!res.undecided) MarkPoint3D(view, marks.color, res.s1, f);
  if (res.d > 0) MarkPoint3D(view, marks.color, res.s2, f);
  InitView3D(view, f);
  return f;
}

}  // namespace zw
