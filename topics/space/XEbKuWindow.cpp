/*
 * Builds the input page for a plane and a sphere, reads the eight fields into a PlaneAndSphere,
 * runs IntersectPlaneSphere and keeps the input and the result together in scene_. compute stores
 * scene_ before it calls sceneChanged, so buildScene draws from the new result. The memo is built
 * from the same pair. buildScene returns no frame until a first compute has stored a scene. Each
 * button rewrites the four plane fields through its plane dialog.
 */
#include "topics/space/XEbKuWindow.h"

#include <QLabel>
#include <algorithm>
#include <QLineEdit>
#include <QPushButton>

#include "charts/Rot3D.h"
#include "shell/Fonts.h"
#include "shell/Metrics.h"
#include "shell/kit/InputRows.h"
#include "shell/texts/Texts.h"

namespace zw {

namespace {
// The plane's four fields first: they take the focus.
const char* const kXEbKuKeys[8] = {"a", "b", "c", "d", "x", "y", "z", "r"};
// Entry i of this array and entry i of kXEbKuKeys name the same field, so the constructor's loop
// needs both arrays in the same order.
const char* const kXEbKuNames[8] = {"Edit11", "Edit12", "Edit13", "Edit14", "Edit21", "Edit22", "Edit23", "Edit24"};
}  // namespace

TFXEbKu::TFXEbKu(QWidget* owner) : SpaceWindow(owner, ClassName, true) {
  for (int i = 0; i < 8; ++i) {
    auto* e = edits_[std::size_t(i)] = new QLineEdit(inputArea());
    e->setObjectName(QString::fromLatin1(kXEbKuNames[i]));
    fields().addField(QString::fromLatin1(kXEbKuKeys[i]), e, u'e');
  }
  for (auto& p : panels_) p = new QLabel(inputArea());
  btn1_ = new QPushButton(inputArea());
  btn1_->setObjectName(QStringLiteral("Btn1"));
  btn2_ = new QPushButton(inputArea());
  btn2_->setObjectName(QStringLiteral("Btn2"));
  connect(btn1_, &QPushButton::clicked, this, guardedSlot([this] {
            FillPlaneFromThreePoints(*this, planeEdits(), edits_[0], runThreePointDialog);
          }));
  connect(btn2_, &QPushButton::clicked, this, guardedSlot([this] {
            FillPlaneFromVectorEquation(*this, planeEdits(), edits_[0], runVectorDialog);
          }));
  addView(SceneRebuild::EveryLayout);
  initTopic();
}

void TFXEbKu::layoutInputs() {
  const FontTextMeasurer canvas(fonts().TextFont.font);
  const LayoutMetrics& m = metrics();
  PlaceTwoValueInput(panels_[0], panels_[1], edits_[4], edits_[5], edits_[6], edits_[7], canvas,
                     QStringLiteral("K :  M ( "), QStringLiteral(" )    r =  "), m.ColLeft[1], m.RowTop[1]);
  PlacePlaneInput(panels_[2], panels_[3], panels_[4], panels_[5], edits_[0], edits_[1], edits_[2], edits_[3], canvas,
                  QStringLiteral("E : "), m.ColLeft[1], m.RowTop[3]);
  PlaceTextButton(btn1_, edits_[0]->x(), m.RowTop[4], QStringLiteral("E ") + GetText(IXEbKu, 11));
  // Takes the larger of the second plane field's x and a point eight scaled pixels past btn1's
  // right edge, so a long first caption pushes btn2 right instead of overlapping it. For example,
  // with btn1 ending at 200, ScalePixels(8) giving 8 and edits_[1] at 180, btn2 starts at 208.
  PlaceTextButton(btn2_, std::max(edits_[1]->x(), btn1_->geometry().right() + ScalePixels(8)), m.RowTop[4],
                  QStringLiteral("E ") + GetText(IXEbKu, 12));
}

void TFXEbKu::compute() {
  // Read in constructor order, so t[0..3] are a, b, c, d, t[4..6] are the centre and t[7] is the
  // radius; the whole list also goes in as the typed numbers.
  const std::vector<TypedNumber> t = typedValues({"a", "b", "c", "d", "x", "y", "z", "r"});
  Scene s;
  s.in = {{t[0].x, t[1].x, t[2].x, t[3].x}, {t[4].x, t[5].x, t[6].x}, t[7].x, t};
  s.res = IntersectPlaneSphere(s.in);
  // Assigned only after IntersectPlaneSphere returns, so a throw leaves scene_ as it was.
  scene_ = s;
  sceneChanged();
  setMemoLines(XEbKuMemoLines(s.in, s.res, FontTextMeasurer(memoFont())));
}

std::optional<SceneFrame> TFXEbKu::buildScene(TRot3D& view) {
  if (!scene_) return std::nullopt;
  const PlaneAndSphere& in = scene_->in;
  const PlaneAndSphereResult& res = scene_->res;
  // The sphere and the circle's centre (or the touching point) in the plane.
  SceneBox box;
  box.addSphere(in.m, in.r);
  box.add(res.m);
  const SceneFrame f = SceneFrameFor(view.height(), box);
  DrawSphere3D(view, in.m, SettingsPen(1).color, in.r, f, 1);
  const ScenePen plane = SettingsPen(2), cut = SettingsPen(3);
  DrawPlaneInBox3D(view, in.e, plane.color, f, plane.width);
  if (res.undecided) {
    // Nothing to mark where the terms leave open whether the plane meets
    // the sphere.
  } else if (res.r == 0) {
    MarkPoint3D(view, cut.color, res.m, f);
  } else {
    DrawCircle3D(view, cut.color, cut.width, res.m, res.r, {in.e.x, in.e.y, in.e.z}, f);
  }
  InitView3D(view, f);
  return f;
}

}  // namespace zw
