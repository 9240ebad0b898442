/*
 * Copies and prints a 3D view for a topic window. When built with Click::Recentre, it also watches
 * the view's mouse releases to move the projection centre back to the middle.
 */
#include "topics/frame/View3DPicture.h"

#include <QMouseEvent>

#include "charts/Plot3D.h"
#include "charts/Rot3D.h"
#include "topics/frame/PrintRot3D.h"
#include "topics/frame/TopicPrinting.h"

namespace zw {

View3DPicture::View3DPicture(TopicWindow& window, TView3DBase& view, Click click)
    : window_(window), view_(view), click_(click) {
  // With Click::Ignore no filter is installed, so eventFilter never sees the view's events.
  if (click_ == Click::Recentre) view_.installEventFilter(this);
}

View3DPicture::~View3DPicture() = default;

bool View3DPicture::copyToClipboard(bool blackWhite) {
  view_.CopyToClipboard(false, blackWhite);
  return true;
}

void View3DPicture::print(QPainter& painter, QPagedPaintDevice& device, PrintCursor& cursor) {
  PrintRot3D(painter, device, cursor.y, view_);
}

void View3DPicture::Recentre(TView3DBase& view) {
  // Only a TRot3D or a TPlot3D is recentred; any other view is left as it is. For a 400 by 300
  // view the centre becomes 200, 150.
  if (auto* rot = qobject_cast<TRot3D*>(&view)) {
    rot->setCentX(rot->width() / 2);
    rot->setCentY(rot->height() / 2);
  } else if (auto* plot = qobject_cast<TPlot3D*>(&view)) {
    plot->setCentX(plot->width() / 2);
    plot->setCentY(plot->height() / 2);
  }
}

bool View3DPicture::eventFilter(QObject* watched, QEvent* event) {
  // A click: the left button released over the view (as after a drag, which
  // turns or zooms the view and leaves its centre alone).
  if (watched == &view_ && event->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton && view_.rect().contains(mouse->position().toPoint()))
      window_.runGuarded([this] { Recentre(view_); });
  }
  // The base filter's result passes the event on, so the view still handles the release itself.
  return QObject::eventFilter(watched, event);
}

}  // namespace zw
