/*
 * Draws the 3D view into an off-screen image and exports it: renderGrafBmp paints the screen
 * picture into FGrafBmp, paintEvent only blits that image, and redraw does both in order. Printing
 * scales the picture from 96 ppi to the device and moves the caller's position past it. Clipboard,
 * BMP, SVG and print exports come from Snapshot, paintExport and CopyToOpenPrinter.
 */
#include "charts/View3DBase.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QBuffer>
#include <QMimeData>
#include <QPrinter>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>

#include "platform/files/WriteFile.h"

namespace zw {

namespace {
int viewRoundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }
}  // namespace

TView3DBase::TView3DBase(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);  // the drag anchors come from moves without a button
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TView3DBase::renderGrafBmp() {
  if (paintingSuppressed()) return;
  // The image is rebuilt only when the size changes, and is at least 1x1 so a zero-sized widget
  // still gets a valid image.
  if (FGrafBmp.size() != size()) FGrafBmp = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  QPainter p(&FGrafBmp);
  paintScreenPicture(p);
}

void TView3DBase::redraw() {
  renderGrafBmp();
  update();
}

void TView3DBase::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, FGrafBmp);
}

void TView3DBase::printScaled(QPainter& printer, int& x, int& y, double scaleF,
                              const std::function<void(QPainter&)>& paint) {
  const QPaintDevice* device = printer.device();
  const double ppiX = device ? device->logicalDpiX() : 96, ppiY = device ? device->logicalDpiY() : 96;
  const int W = width(), H = height();
  printer.save();
  struct Restore {
    QPainter& p;
    ~Restore() { p.restore(); }
  } restore{printer};
  // Worked case: scaleF 1, 600 ppi, W 400 clips to round(600*399/96) = 2494 device pixels wide.
  printer.setClipRect(QRect(x, y, viewRoundHalfEven(scaleF * ppiX * (W - 1) / 96.0),
                            viewRoundHalfEven(scaleF * ppiY * (H - 1) / 96.0)),
                      Qt::IntersectClip);
  printer.translate(x, y);
  // One scale for both axes, the smaller of the two rounded ones, keeps the aspect ratio: 600 ppi
  // gives 6.25.
  const double s = std::min(viewRoundHalfEven(scaleF * ppiX), viewRoundHalfEven(scaleF * ppiY)) / 96.0;
  printer.scale(s, s);
  paint(printer);
  // The position moves past the whole picture (W, not W - 1), so the next picture starts after it:
  // 400 px at 600 ppi adds 2500.
  x += viewRoundHalfEven(scaleF * W / 96.0 * ppiX);
  y += viewRoundHalfEven(scaleF * H / 96.0 * ppiY);
}

void TView3DBase::CopyToClipboard(bool includeFrame, bool blkWhite) {
  QGuiApplication::clipboard()->setImage(Snapshot(includeFrame, blkWhite));
}

namespace {
// The folder and name of `fname`, cut at the name's first ".", plus `extension`.
QString exportPath(const QString& fname, const char* extension) {
  const QFileInfo info(fname);
  // "plot.v2.dat" becomes "plot.bmp" in the same folder.
  return QDir(info.path()).filePath(info.fileName().section(u'.', 0, 0) + QLatin1String(extension));
}
}  // namespace

bool TView3DBase::CopyToBMP(const QString& fname, bool includeFrame) {
  return WriteImageAtomic(exportPath(fname, ".bmp"), Snapshot(includeFrame), "BMP");
}

QByteArray TView3DBase::SvgPicture(bool includeFrame) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setResolution(96);
  svg.setSize(QSize(width() + 1, height() + 1));
  svg.setViewBox(QRect(0, 0, width() + 1, height() + 1));
  svg.setTitle(objectName());
  {
    QPainter p(&svg);
    p.setClipRect(QRect(0, 0, width() + 1, height() + 1));
    paintExport(p, includeFrame);
  }
  return buffer.data();
}

void TView3DBase::CopyToClipboardSVG(bool includeFrame) {
  auto* mime = new QMimeData;
  mime->setData(QStringLiteral("image/svg+xml"), SvgPicture(includeFrame));
  // A bitmap goes along with the SVG for paste targets that do not take SVG.
  mime->setImageData(Snapshot(includeFrame));
  QGuiApplication::clipboard()->setMimeData(mime);
}

bool TView3DBase::CopyToSVG(const QString& fname, bool includeFrame) {
  return WriteFileAtomic(exportPath(fname, ".svg"), SvgPicture(includeFrame));
}

bool TView3DBase::PrintIt(QPrinter& printer, double scaleF, bool blkWhite, bool includeFrame) {
  printer.setDocName(objectName());
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const int pictureWidth = viewRoundHalfEven(printer.logicalDpiX() * scaleF * width() / 96.0);
  // Centred across the page but never left of 0; the top sits half an inch down.
  int x = std::max(0, (printer.width() - pictureWidth) / 2);
  int y = printer.logicalDpiY() / 2;
  CopyToOpenPrinter(painter, x, y, scaleF, blkWhite, includeFrame);
  return painter.end();
}

}  // namespace zw
