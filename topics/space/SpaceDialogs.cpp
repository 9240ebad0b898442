/*
 * Provides the modal dialogs that read two or three points in space, or a plane's vector equation
 * from a point p and two directions u and v, and the Ask functions that run them. The two point
 * dialogs are PointGridDialog grids with three coordinates per point, whose pointsRead copies the
 * grid into p1 to p3. TFGetVGl lays out its nine edits itself and, on OK, parses all of them
 * before filling p, u, v and typed. Ask creates a dialog, runs it, copies the answer while the
 * dialog still exists and then deletes it.
 */
#include "topics/space/SpaceDialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "kernel/CheckedInput.h"
#include "shell/Fonts.h"
#include "shell/Guard.h"
#include "shell/Metrics.h"
#include "shell/commands/Commands.h"
#include "shell/kit/InputRows.h"
#include "shell/texts/Texts.h"

namespace zw {

namespace {

// Every grid dialog reads three coordinates for each of `points` points; Escape does not cancel
// it.
PointGridDialogOptions GridDialog(TTextIndex page, int points) {
  PointGridDialogOptions o;
  o.page = page;
  o.coordinates = 3;
  o.points = points;
  o.escapeCancels = false;
  o.toolDialog = true;
  return o;
}

// Shows a new dialog modally through `run` (or exec), takes its answer and
// frees it. None when it was cancelled, or when its owner (and the dialog
// with it) went away meanwhile.
template <class D, class Answer>
std::optional<Answer> Ask(QWidget* owner, const std::function<int(D*)>& run, Answer (*answerOf)(const D&)) {
  // QPointer becomes null if its object is deleted, which lets the code detect that the owner or
  // the dialog was destroyed during the modal run. A non-empty run replaces exec, for example to
  // drive the dialog without a user.
  QPointer<QWidget> alive(owner);
  QPointer<D> dialog(new D(owner));
  const bool ok = (run ? run(dialog.data()) : dialog->exec()) == QDialog::Accepted;
  if (!dialog || (owner && !alive)) return std::nullopt;
  // The answer is copied before the delete; on a cancel it is taken too but then discarded.
  const Answer answer = answerOf(*dialog);
  delete dialog.data();
  if (!ok) return std::nullopt;
  return answer;
}

}  // namespace

TFGetAB3D::TFGetAB3D(QWidget* owner) : PointGridDialog(owner, GridDialog(IGetAB, 2)) {
  setObjectName(QStringLiteral("FGetAB3D"));
}

void TFGetAB3D::pointsRead() {
  // The first index of value picks the coordinate and the second the point, so value(2,1) is the
  // first point's y.
  p1 = {value(1, 1), value(2, 1), value(3, 1)};
  p2 = {value(1, 2), value(2, 2), value(3, 2)};
}

TFGetABC::TFGetABC(QWidget* owner) : PointGridDialog(owner, GridDialog(IGetABC, 3)) {
  setObjectName(QStringLiteral("FGetABC"));
}

void TFGetABC::pointsRead() {
  p1 = {value(1, 1), value(2, 1), value(3, 1)};
  p2 = {value(1, 2), value(2, 2), value(3, 2)};
  p3 = {value(1, 3), value(2, 3), value(3, 3)};
}

TFGetVGl::TFGetVGl(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("FGetVGl"));
  // Customizing the hints with only the title hint gives a title bar without the usual window
  // buttons; the dialog also stays on top.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
  Label1 = new QLabel(this);
  for (auto& c : captions_) c = new QLabel(this);
  static const char* const names[9] = {"Epx", "Epy", "Epz", "Eux", "Euy", "Euz", "Evx", "Evy", "Evz"};
  for (int i = 0; i < 9; ++i) {
    auto* e = edits_[static_cast<std::size_t>(i)] = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(names[i]));
  }
  OkBtn = new QPushButton(QStringLiteral("OK"), this);
  // As the default button, OK is triggered by Enter from any edit.
  OkBtn->setDefault(true);
  ESCBtn = new QPushButton(this);
  connect(OkBtn, &QPushButton::clicked, this, [this] { RunGuarded(this, [this] { okClicked(); }); });
  connect(ESCBtn, &QPushButton::clicked, this, &QDialog::reject);
  layout();
}

void TFGetVGl::layout() {
  // setFixedSize below can deliver a resize event that calls layout again; the flag stops that
  // nested call.
  if (inLayout_) return;
  inLayout_ = true;
  const int m = metrics().ColLeft[1];
  setWindowTitle(GetText(IGetVGl, 0));
  // Children are placed in unmirrored coordinates and mirrored back at the end.
  UnmirrorChildren(this);
  const int top = m + metrics().RowHeight + ScalePixels(4);
  PlacePlaneVectorInput(captions_[0], captions_[1], captions_[2], captions_[3], edits_[0], edits_[1], edits_[2],
                        edits_[3], edits_[4], edits_[5], edits_[6], edits_[7], edits_[8], QStringLiteral("E"),
                        QStringLiteral("r"), QStringLiteral("s"), m, top);
  const int right = edits_[6]->geometry().right() + 1;
  const int w = right + m;
  SetWrappedLabel(Label1, m, m, w - 2 * m, metrics().RowHeight, GetText(IGetVGl, 1), fonts().TextFont);
  const int bw = ScalePixels(80), bh = ScalePixels(24);
  const int buttons = edits_[8]->geometry().bottom() + 1 + ScalePixels(8);
  SetControlTextBoundsBold(OkBtn, m, buttons, bw, bh, QStringLiteral("OK"));
  // Escape sits at the right margin but never closer than 4 pixels past OK. Example: m 8, bw 80
  // and w 300 put it at max(92, 212) = 212.
  SetControlTextBoundsBold(ESCBtn, std::max(m + bw + 4, w - m - bw), buttons, bw, bh, GetText(IQuit, 3));
  const int width = std::max({w, ESCBtn->geometry().right() + 1 + m, Label1->geometry().right() + 1 + m});
  // The buttons end the dialog, with the same margin below them as beside.
  setFixedSize(width, buttons + bh + m);
  MirrorChildren(this);
  inLayout_ = false;
}

void TFGetVGl::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  layout();
}

void TFGetVGl::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // The dialog is centred on its screen's available area each time it is shown.
  if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
  edits_[0]->setFocus(Qt::OtherFocusReason);
}

void TFGetVGl::okClicked() {
  std::vector<TypedNumber> x(9);
  int firstBad = -1;
  // All nine edits are parsed, and only the first one that fails is remembered for the focus.
  for (int i = 0; i < 9; ++i) {
    std::int32_t ok = 0;
    ReadValueExact(edits_[static_cast<std::size_t>(i)]->text().trimmed().toStdU16String(),
                   x[static_cast<std::size_t>(i)], u'e', ok);
    if (ok == 0 && firstBad < 0) firstBad = i;
  }
  // p, u, v and typed are filled only when every value parsed, and before accept, so Ask always
  // reads a complete answer.
  if (firstBad < 0) {
    p = {x[0].x, x[1].x, x[2].x};
    u = {x[3].x, x[4].x, x[5].x};
    v = {x[6].x, x[7].x, x[8].x};
    typed = std::move(x);
    accept();
    return;
  }
  // The error box runs while the dialog is alive; if the dialog is deleted meanwhile, the pointer
  // turns null and nothing more is touched.
  QPointer<TFGetVGl> self(this);
  ShowErrorBox(this, GetMessageText(22));
  if (!self) return;
  QLineEdit* bad = edits_[static_cast<std::size_t>(firstBad)];
  bad->setFocus(Qt::OtherFocusReason);
  bad->selectAll();
}

std::optional<TwoPoints3> AskTwoPoints3D(QWidget* owner, const std::function<int(TFGetAB3D*)>& run) {
  return Ask<TFGetAB3D, TwoPoints3>(owner, run, [](const TFGetAB3D& d) { return TwoPoints3{d.p1, d.p2, d.typedValues()}; });
}

std::optional<ThreePoints3> AskThreePoints3D(QWidget* owner, const std::function<int(TFGetABC*)>& run) {
  return Ask<TFGetABC, ThreePoints3>(owner, run,
                                     [](const TFGetABC& d) { return ThreePoints3{d.p1, d.p2, d.p3, d.typedValues()}; });
}

std::optional<VectorEquation3> AskPlaneVectorEquation(QWidget* owner, const std::function<int(TFGetVGl*)>& run) {
  return Ask<TFGetVGl, VectorEquation3>(owner, run,
                                        [](const TFGetVGl& d) { return VectorEquation3{d.p, d.u, d.v, d.typed}; });
}

}  // namespace zw
