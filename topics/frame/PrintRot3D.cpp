/*
 * Prints a 3D view on an open print job, moving it to a new page when it would run past the end of
 * this one.
 */
#include "topics/frame/PrintRot3D.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <cmath>

#include "charts/View3DBase.h"
#include "shell/State.h"
#include "topics/frame/ChartPrinting.h"

namespace zw {

void PrintRot3D(QPainter& painter, QPagedPaintDevice& device, int y, TView3DBase& view) {
  const ShellState& s = shellState();
  const double ppiY = device.logicalDpiY();
  int x = 100;
  const double scale = PrintedPictureScale(device, x, view.size());
  // Screen pixels at 96 per inch become printer pixels: 480 high at scale 1 and 600 dpi gives
  // 3000.
  const int pictureHeight = static_cast<int>(std::nearbyint(scale * view.height() / 96.0 * ppiY));
  if (y > 300 && y + pictureHeight > device.height()) {
    device.newPage();
    y = 300;
  }
  view.CopyToOpenPrinter(painter, x, y, scale, s.PrintBlackWhite, false);
}

}  // namespace zw
