/*
 * Adjusts the platform style through a QProxyStyle subclass that intercepts three hooks and
 * forwards everything else unchanged. pixelMetric multiplies the sizes of radio and check marks
 * and their label gaps by the shell's zoom. drawControl adds a focus frame to flat push buttons
 * and repaints right-to-left menu captions right-aligned. drawComplexControl frames focused scroll
 * bars. InstallZoomStyle makes the style the application's own.
 */
#include "shell/ZoomStyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionMenuItem>
#include <algorithm>

#include "shell/Metrics.h"
#include "shell/State.h"
#include "shell/kit/KeyboardFocus.h"

namespace zw {

// Only the listed metrics are scaled; every other metric keeps the base style's value, so layouts
// that depend on them are unaffected by the zoom.
int ZoomStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
  const int base = QProxyStyle::pixelMetric(metric, option, widget);
  switch (metric) {
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_RadioButtonLabelSpacing:
    case PM_CheckBoxLabelSpacing:
      // Before the first layout the zoom may still be "auto" (0).
      return shellState().Zoom > 0 ? ScalePixelsAt(base, shellState().Zoom) : base;
    default:
      return base;
  }
}

void ZoomStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const {
  // The cast yields null for options that are not button options, so the flag tests below only run
  // on real push-button options.
  const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
  if (element == CE_PushButton && button && (button->features & QStyleOptionButton::Flat) &&
      (option->state & State_HasFocus)) {
    // The base drawing comes first so the focus frame lands on top of the button face.
    QProxyStyle::drawControl(element, option, painter, widget);
    DrawFocusFrame(*painter, option->rect, option->palette);
    return;
  }
  const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
  // Every case but a right-to-left menu item with a caption goes to the base style unchanged;
  // separators and empty captions have nothing to realign.
  if (element != CE_MenuItem || !item || option->direction != Qt::RightToLeft ||
      item->menuItemType == QStyleOptionMenuItem::Separator || item->text.isEmpty())
    return QProxyStyle::drawControl(element, option, painter, widget);
  // The item without its caption (background, mark, shortcut, submenu
  // arrow), then the caption aligned to the right, beside the mark column.
  const qsizetype tab = item->text.indexOf(u'\t');
  // Text after a tab is the shortcut. For "Open\tCtrl+O", caption is "Open" and rest keeps
  // "\tCtrl+O", so the base style still draws the shortcut while the caption is left blank for it.
  const QString caption = tab < 0 ? item->text : item->text.left(tab);
  QStyleOptionMenuItem rest(*item);
  rest.text = tab < 0 ? QString() : item->text.mid(tab);
  QProxyStyle::drawControl(element, &rest, painter, widget);
  // With maxIconWidth 16, the mark column is max(16, 20) + 6 = 26 px, trimmed from both ends of
  // the item rect so the caption clears the mark on either side.
  const int markColumn = std::max(item->maxIconWidth, 20) + 6;
  const QRect textRect = item->rect.adjusted(markColumn, 0, -markColumn, 0);
  // Highlighted text is used only when the item is both selected and enabled; a selected disabled
  // item keeps the normal text role.
  const bool selected = (item->state & State_Selected) && (item->state & State_Enabled);
  // Saving and restoring keeps the item font from leaking into later painting on the same painter.
  painter->save();
  painter->setFont(item->font);
  // Drawing through proxy() lets any style layered above this one take part in the text drawing.
  proxy()->drawItemText(painter, textRect, Qt::AlignRight | Qt::AlignVCenter | Qt::TextShowMnemonic,
                        item->palette, (item->state & State_Enabled) != 0, caption,
                        selected ? QPalette::HighlightedText : QPalette::Text);
  painter->restore();
}

void ZoomStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                   const QWidget* widget) const {
  // The frame is drawn after the base scroll bar so nothing of the bar covers it.
  QProxyStyle::drawComplexControl(control, option, painter, widget);
  if (control == CC_ScrollBar && (option->state & State_HasFocus))
    DrawFocusFrame(*painter, option->rect, option->palette);
}

// QApplication takes ownership of the style it is given, so the new object is not deleted here.
void InstallZoomStyle() { QApplication::setStyle(new ZoomStyle); }

}  // namespace zw
