/*
 * Builds the input page for two spheres, reads them into TwoSpheres and runs IntersectSpheres. The
 * result is kept in result_ for the memo and for BuildTwoSpheresScene, and its k holds the spheres
 * in the order IntersectSpheres gives them.
 */
#include "topics/space/XKugelWindow.h"

#include <QLabel>
#include <QLineEdit>

#include "charts/Rot3D.h"
#include "shell/Fonts.h"
#include "shell/Metrics.h"
#include "shell/kit/InputRows.h"

namespace zw {

namespace {
const char* const kXKugelKeys[8] = {"x1", "y1", "z1", "r1", "x2", "y2", "z2", "r2"};
}

TFXKugel::TFXKugel(QWidget* owner) : SpaceWindow(owner, ClassName, true) {
  for (int i = 0; i < 8; ++i) {
    auto* e = edits_[std::size_t(i)] = new QLineEdit(inputArea());
    // Index i = 4·sphere + slot gives the names Edit11…Edit14 and Edit21…Edit24; for example, i =
    // 5 gives Edit22.
    e->setObjectName(QStringLiteral("Edit%1%2").arg(i / 4 + 1).arg(i % 4 + 1));
    fields().addField(QString::fromLatin1(kXKugelKeys[i]), e, i % 4 == 3 ? u'p' : u'e');
  }
  for (auto& p : panels_) p = new QLabel(inputArea());
  addView(SceneRebuild::EveryLayout);
  initTopic();
}

void TFXKugel::layoutInputs() {
  const FontTextMeasurer canvas(fonts().TextFont.font);
  for (int k = 0; k < 2; ++k) {
    const std::size_t i = std::size_t(4 * k);
    PlaceTwoValueInput(panels_[std::size_t(2 * k)], panels_[std::size_t(2 * k + 1)], edits_[i], edits_[i + 1],
                       edits_[i + 2], edits_[i + 3], canvas, QStringLiteral("K%1 :  M%1 ( ").arg(k + 1),
                       QStringLiteral(" )    r%1 =  ").arg(k + 1), metrics().ColLeft[1],
                       metrics().RowTop[std::size_t(1 + k)]);
  }
}

void TFXKugel::compute() {
  // Read as both centres, then both radii, to match TwoSpheres' members. IntersectSpheres relies
  // on this layout when it swaps entries 0–2 with 3–5 and entry 6 with entry 7.
  const std::vector<TypedNumber> t = typedValues({"x1", "y1", "z1", "x2", "y2", "z2", "r1", "r2"});
  const TwoSpheres k{{t[0].x, t[1].x, t[2].x}, {t[3].x, t[4].x, t[5].x}, t[6].x, t[7].x, t};
  result_ = IntersectSpheres(k);
  sceneChanged();
  setMemoLines(XKugelMemoLines(*result_, FontTextMeasurer(memoFont())));
}

SceneFrame BuildTwoSpheresScene(TRot3D& view, const TwoSpheresResult& res, const ScenePen& sphere1,
                          const ScenePen& sphere2, const ScenePen& circle) {
  const TwoSpheres& k = res.k;
  SceneBox box;
  box.addSphere(k.m1, k.r1);
  box.addSphere(k.m2, k.r2);
  box.add(res.m);
  const SceneFrame f = SceneFrameFor(view.height(), box);
  DrawSphere3D(view, k.m1, sphere1.color, k.r1, f, 1);
  DrawSphere3D(view, k.m2, sphere2.color, k.r2, f, 1);
  if (!res.undecided) DrawCircle3D(view, circle.color, circle.width, res.m, res.r, {res.n.x, res.n.y, res.n.z}, f);
  InitView3D(view, f);
  return f;
}

std::optional<SceneFrame> TFXKugel::buildScene(TRot3D& view) {
  if (!result_) return std::nullopt;
  // IntersectSpheres puts the larger sphere first and also swaps equal radii, so graph 1's pen
  // need not draw the first sphere as typed.
  return BuildTwoSpheresScene(view, *result_, SettingsPen(1), SettingsPen(2), SettingsPen(3));
}

}  // namespace zw
