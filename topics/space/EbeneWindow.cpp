/*
 * Window for the plane through three points. compute reads the three grid points and their numbers
 * as typed into plane_, then signals a scene change and writes the memo. buildScene draws from
 * plane_.
 */
#include "topics/space/EbeneWindow.h"

#include "charts/Rot3D.h"
#include "shell/Fonts.h"

namespace zw {

TFEbene::TFEbene(QWidget* owner) : SpaceWindow(owner, ClassName, true) {
  addPointGrid(3);
  addView(SceneRebuild::EveryLayout, true);
  initTopic();
}

void TFEbene::compute() {
  failAtFirstCell([this] {
    const std::vector<TVec3> p = gridPoints();
    plane_ = PlaneThroughThreePoints(p[0], p[1], p[2], gridTyped());
  });
  sceneChanged();
  setMemoLines(EbeneMemoLines(*plane_, FontTextMeasurer(memoFont())));
}

std::optional<SceneFrame> TFEbene::buildScene(TRot3D& view) {
  // No plane where the points' terms leave open whether they lie on a line.
  if (!plane_ || plane_->undecided) return std::nullopt;
  // The frame comes from the view's height and the box around A, B, C and the trace points, so all
  // of them fit the picture.
  const SceneFrame f = SceneFrameFor(view.height(), EbeneSceneBox(*plane_));
  const ScenePen plane = RunningPen(1), marks = RunningPen(2);
  for (const TVec3& p : EbeneTraceMarks(plane_->n)) MarkPoint3D(view, marks.color, p, f);
  DrawPlaneInBox3D(view, plane_->n, plane.color, f, plane.width);
  InitView3D(view, f);
  return f;
}

}  // namespace zw
