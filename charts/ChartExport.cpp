/*
 * Renders a chart afresh for every export target through TVIrada::RenderTo or TChartRenderSteps.
 * The media option picks the path: Bitmap draws into an RGB32 image of the control's size, and
 * Print draws straight onto an SVG generator or printer painter. File exports build their target
 * name with exportName and write it atomically. Printing converts 96-ppi screen pixels to device
 * pixels using scaleF and the printer's dpi.
 */
#include "charts/ChartExport.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>
#include <limits>

#include "charts/ChartPrint.h"
#include "charts/VIrada.h"
#include "platform/files/WriteFile.h"

namespace zw {

namespace {

// The control's size as the chart lays itself out (never empty).
QSize controlSize(const TVIrada& chart) { return {std::max(1, chart.width()), std::max(1, chart.height())}; }

// Folder of fileName + its name cut before the first "." + ext.
QString exportName(const QString& fileName, const QString& ext) {
  // For example, "/data/run.old.csv" with ".bmp" gives "/data/run.bmp", and "plot" with no dot
  // gives "plot.bmp".
  const QFileInfo fi(fileName);
  QString base = fi.fileName();
  const int dot = int(base.indexOf(u'.'));
  if (dot >= 0) base.truncate(dot);
  return QDir(fi.path()).filePath(base + ext);
}

}  // namespace

QImage ChartExportImage(TVIrada& chart, bool blackWhite) {
  QImage img(controlSize(chart), QImage::Format_RGB32);
  QPainter p(&img);
  chart.RenderTo(p, {.Media = TChartMedia::Bitmap, .BlackWhite = blackWhite});
  return img;
}

TChartImageSteps::TChartImageSteps(TVIrada& chart, bool blackWhite)
    : image_(controlSize(chart), QImage::Format_RGB32),
      painter_(&image_),
      steps_(chart, painter_, {.Media = TChartMedia::Bitmap, .BlackWhite = blackWhite}) {}

bool TChartImageSteps::DrawSome(std::chrono::nanoseconds budget) {
  // The count limit is set to the maximum, so only the time budget stops a step. Once nothing is
  // left, ending the painter finishes the image.
  if (steps_.DrawSome(std::numeric_limits<std::size_t>::max(), budget)) return true;
  if (painter_.isActive()) painter_.end();
  return false;
}

void ChartCopyToClipboard(TVIrada& chart, bool blackWhite) {
  QApplication::clipboard()->setImage(ChartExportImage(chart, blackWhite));
}

void ChartCopyToBitmap(TVIrada& chart, QImage* image, bool blackWhite) {
  if (image) *image = ChartExportImage(chart, blackWhite);
}

bool ChartCopyToBMP(TVIrada& chart, const QString& fileName, bool blackWhite) {
  return WriteImageAtomic(exportName(fileName, QStringLiteral(".bmp")), ChartExportImage(chart, blackWhite), "BMP");
}

QByteArray ChartExportSvg(TVIrada& chart, bool blackWhite) {
  const QSize size = controlSize(chart);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setResolution(96);
  svg.setSize(size);
  svg.setViewBox(QRect(QPoint(0, 0), size));
  {
    QPainter p(&svg);
    chart.RenderTo(p, {.Media = TChartMedia::Print, .BlackWhite = blackWhite});
  }
  return bytes;
}

void ChartCopyToClipboardSVG(TVIrada& chart, bool blackWhite) {
  auto* data = new QMimeData;
  data->setData(QStringLiteral("image/svg+xml"), ChartExportSvg(chart, blackWhite));
  data->setImageData(ChartExportImage(chart, blackWhite));
  QApplication::clipboard()->setMimeData(data);
}

bool ChartCopyToSVG(TVIrada& chart, const QString& fileName, bool blackWhite) {
  return WriteFileAtomic(exportName(fileName, QStringLiteral(".svg")), ChartExportSvg(chart, blackWhite));
}

void ChartCopyToOpenPrinter(TVIrada& chart, QPainter& p, int& x, int& y, double scaleF, bool blackWhite, int dpiX,
                            int dpiY) {
  const QSize size = controlSize(chart);
  TChartRenderSteps steps(chart, p, {.Media = TChartMedia::Print, .BlackWhite = blackWhite}, QPointF(x, y),
                          scaleF * dpiX / 96.0, scaleF * dpiY / 96.0);
  // With neither a count limit nor a time limit, this loop draws everything.
  while (steps.DrawSome(std::numeric_limits<std::size_t>::max(), std::chrono::nanoseconds::max())) {
  }
  // Advances past the chart in device pixels. For example, scaleF 1, width 400 and 600 dpi give
  // 400 / 96 * 600 = 2500.
  x += int(std::nearbyint(scaleF * size.width() / 96.0 * dpiX));
  y += int(std::nearbyint(scaleF * size.height() / 96.0 * dpiY));
}

bool ChartPrintIt(TVIrada& chart, QPrinter& printer, double scaleF, bool blackWhite) {
  printer.setDocName(chart.Caption().isEmpty() ? chart.objectName() : chart.Caption());
  QPainter p;
  if (!p.begin(&printer)) return false;
  const int px = printer.logicalDpiX(), py = printer.logicalDpiY();
  // Centres the scaled chart horizontally on the page. The offset is clamped to 0 when the chart
  // is wider than the page.
  int h = std::max(0, (printer.width() - int(std::nearbyint(px * scaleF * chart.width() / 96.0))) / 2);
  // Half an inch down, at the printer's logical dpi.
  int v = py / 2;
  ChartCopyToOpenPrinter(chart, p, h, v, scaleF, blackWhite, px, py);
  return p.end();
}

}  // namespace zw
