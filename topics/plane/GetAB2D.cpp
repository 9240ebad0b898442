/*
 * A two-point dialog whose read step stores both points, and a helper that runs it and turns those
 * points into a line.
 */
#include "topics/plane/GetAB2D.h"

#include <QPointer>

#include "topics/plane/PlaneKit.h"

namespace zw {

TFGetAB2D::TFGetAB2D(QWidget* owner) : PointGridDialog(owner, PointGridDialogOptions{IGetAB, 2, 2}) {
  setObjectName(QStringLiteral("FGetAB2D"));
}

void TFGetAB2D::pointsRead() {
  p1 = {value(1, 1), value(2, 1)};
  p2 = {value(1, 2), value(2, 2)};
}

bool AskLineByTwoPoints(QWidget* owner, LineABC& line, const std::function<int(TFGetAB2D*)>& run) {
  // The values are copied before the dialog is deleted. The QPointer lets the helper report
  // failure if the owner was destroyed while the dialog ran.
  QPointer<QWidget> alive(owner);
  auto* dlg = new TFGetAB2D(owner);
  const bool ok = (run ? run(dlg) : dlg->exec()) == QDialog::Accepted;
  const TVec2 a = dlg->p1, b = dlg->p2;
  const std::vector<TypedNumber> typed = dlg->typedValues();
  delete dlg;
  if (!ok || !alive) return false;
  line = LineThroughPoints(a, b, typed);
  return true;
}

}  // namespace zw
