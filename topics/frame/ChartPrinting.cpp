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

void PrintChart(QPainter& painter, QPagedPaintDevice& device, PrintCursor& cursor, TVIrada& chart) {
  const double scale = shellState().PrintScale;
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
  int x = 200;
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
