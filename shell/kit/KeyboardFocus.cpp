/*
 * Free functions with no state of their own that hold the shared keyboard rules. Two of them only
 * test an event, one clicks the focused push button, one moves the focus within a radio group, and
 * one paints a focus frame. The radio helper uses a local lookup. It finds the checked button
 * through the button's QButtonGroup or, when there is no group, among its auto-exclusive siblings.
 */
#include "shell/kit/KeyboardFocus.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>

namespace zw {

bool PressButtonOnEnter(QWidget* focus, const QKeyEvent* event) {
  if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) return false;
  // Shift is let through, so Shift+Enter presses the button too. Any of Ctrl, Alt or Meta leaves
  // the key to others.
  if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  auto* button = qobject_cast<QPushButton*>(focus);
  if (!button || !button->isEnabled()) return false;
  button->click();
  return true;
}

bool SwitchesControl(const QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) return true;
  if (event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<const QKeyEvent*>(event);
  return key->key() == Qt::Key_Space && !key->isAutoRepeat();
}

namespace {

// The chosen button of the exclusive group `radio` belongs to, or null.
QAbstractButton* chosenOf(QRadioButton* radio) {
  if (QButtonGroup* group = radio->group()) return group->exclusive() ? group->checkedButton() : nullptr;
  // Without a group, auto-exclusive radios with the same parent form the group, so only direct
  // siblings that have no group of their own are searched.
  if (!radio->autoExclusive() || !radio->parentWidget()) return nullptr;
  for (QRadioButton* r : radio->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
    if (r->autoExclusive() && !r->group() && r->isChecked()) return r;
  return nullptr;
}

}  // namespace

void EnterRadioGroupAtChoice(QWidget* focus, bool forward) {
  auto* radio = qobject_cast<QRadioButton*>(focus);
  if (!radio || radio->isChecked()) return;
  QAbstractButton* chosen = chosenOf(radio);
  if (chosen && chosen != radio && chosen->isVisible() && chosen->isEnabled())
    chosen->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void DrawFocusFrame(QPainter& painter, const QRect& rect, const QPalette& palette, int width) {
  const qreal w = width;
  QPen pen(palette.color(QPalette::Active, QPalette::Highlight), w);
  pen.setJoinStyle(Qt::MiterJoin);
  painter.save();
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  // The rect is inset by half the pen width so the stroke, which is centred on the path, stays
  // inside rect. With width 2 the path runs 1 pixel in from each edge.
  painter.drawRect(QRectF(rect).adjusted(w / 2.0, w / 2.0, -w / 2.0, -w / 2.0));
  painter.restore();
}

}  // namespace zw
