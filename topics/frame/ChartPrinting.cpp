#include "topics/frame/ChartPrinting.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <cmath>

#include "charts/ChartExport.h"
#include "charts/VIrada.h"
#include "shell/State.h"
#include "shell/kit/Symbols.h"

namespace zw {

double PrintedPictureScale(const QPaintDevice& page, int x, QSize control) {
  // The room from x to the right margin, and from a page's first line to its
  // bottom edge: a picture larger than the print scale allows for is made
  // smaller as a whole (a picture is never cut).
  const double perPixelX = page.logicalDpiX() / 96.0, perPixelY = page.logicalDpiY() / 96.0;
  const double room = std::max(1, page.width() - PrintRightMargin - x);
  const double tall = std::max(1, page.height() - 300);
  double scale = shellState().PrintScale;
  if (control.width() > 0) scale = std::min(scale, room / (control.width() * perPixelX));
  if (control.height() > 0) scale = std::min(scale, tall / (control.height() * perPixelY));
  return scale;
}

void PrintChart(QPainter& painter, QPagedPaintDevice& device, PrintCursor& cursor, TVIrada& chart) {
  const double scale = PrintedPictureScale(*painter.device(), PrintedChartLeft, chart.size());
  const bool blackWhite = shellState().PrintBlackWhite;
  const int dpiX = painter.device()->logicalDpiX(), dpiY = painter.device()->logicalDpiY();
  const int height = int(std::nearbyint(scale * chart.height() / 96.0 * dpiY));
  if (cursor.y + height > painter.device()->height() && cursor.y > 300) {
    device.newPage();
    cursor.y = 300;
  }
  const TColor wind = chart.WindColor();
  struct Restore {
    TVIrada& c;
    TColor w;
    ~Restore() {
      c.setWindColor(w);
      c.ShowGraf();
    }
  } restore{chart, wind};
  chart.setWindColor(clWhite);
  int x = PrintedChartLeft;
  ChartCopyToOpenPrinter(chart, painter, x, cursor.y, scale, blackWhite, dpiX, dpiY);
  cursor.y += 2 * cursor.lineStep;
}

void PrintCurveLegend(QPainter& painter, int y, const std::vector<LegendEntry>& entries, const QString& stepText,
                      std::optional<int> firstX) {
  const QString dashes = EmDash().repeated(3);
  const int step = QFontMetrics(painter.font(), painter.device()).horizontalAdvance(dashes + stepText);
  int x = firstX.value_or(200 + step);
  painter.save();
  for (const LegendEntry& e : entries) {
    painter.setPen(ToQColor(e.color));
    painter.drawText(x, y, dashes + e.text);
    x += step;
  }
  painter.restore();
}

}  // namespace zw
