// The program's style: marks of radio buttons and check boxes grow with the
// zoom, menu items read from the right in a right-to-left language, and a
// scroll bar that has the focus shows it.
#include "shell/ZoomStyle.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QStyleFactory>
#include <functional>
#include <memory>

#include "shell/Metrics.h"
#include "shell/State.h"

namespace zw {
namespace {

TEST(ZoomStyle, MarksScaleWithTheZoom) {
  resetShellState();
  ZoomStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
  std::unique_ptr<QStyle> plain(QStyleFactory::create(QStringLiteral("Fusion")));
  for (int zoom : {100, 120, 150, 160}) {
    applyZoom(zoom);
    for (auto metric : {QStyle::PM_ExclusiveIndicatorWidth, QStyle::PM_IndicatorHeight})
      EXPECT_EQ(style.pixelMetric(metric), ScalePixelsAt(plain->pixelMetric(metric), zoom)) << zoom;
    EXPECT_EQ(style.pixelMetric(QStyle::PM_ScrollBarExtent), plain->pixelMetric(QStyle::PM_ScrollBarExtent));
  }
  shellState().Zoom = 0;  // "auto" before the first layout: the plain size
  EXPECT_EQ(style.pixelMetric(QStyle::PM_ExclusiveIndicatorWidth),
            plain->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth));
  applyZoom(100);
}

// The columns of a menu image that hold dark (text) pixels: first and last.
std::pair<int, int> inkColumns(const QImage& image) {
  int first = image.width(), last = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 100) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
  return {first, last};
}

TEST(ZoomStyle, MenuItemsReadFromTheRightInARightToLeftLanguage) {
  ZoomStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
  QMenu menu;
  menu.setStyle(&style);
  menu.addAction(QStringLiteral("Short"));
  menu.addAction(QStringLiteral("A much longer caption of an item"));
  for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
    menu.setLayoutDirection(direction);
    menu.ensurePolished();
    menu.resize(menu.sizeHint());
    const QImage image = menu.grab().toImage();
    // The short caption's row: its text at the reading start of the row.
    const QImage row = image.copy(0, 0, image.width(), menu.actionGeometry(menu.actions()[0]).bottom());
    const auto [first, last] = inkColumns(row);
    ASSERT_LE(first, last);
    if (direction == Qt::LeftToRight)
      EXPECT_LT(last, image.width() / 2);
    else
      EXPECT_GT(first, image.width() / 2);
  }
}

// Controls for which the platform style shows no focus, a scroll bar and a
// flat push button, are framed in the highlight colour on all four sides
// while they have the focus; without it, none of their edge is.
TEST(ZoomStyle, FocusedControlsWithoutAMarkOfTheirOwnAreFramed) {
  ZoomStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
  QScrollBar bar(Qt::Vertical);
  QPushButton flat(QStringLiteral("t1"));
  flat.setFlat(true);
  struct Case {
    const char* name;
    QSize size;
    std::function<void(QStyle::State, QPainter&)> draw;
  };
  const Case cases[] = {
      {"scroll bar", {17, 200},
       [&](QStyle::State state, QPainter& p) {
         QStyleOptionSlider option;
         option.initFrom(&bar);
         option.rect = QRect(0, 0, 17, 200);
         option.orientation = Qt::Vertical;
         option.maximum = 100;
         option.pageStep = 10;
         option.subControls = QStyle::SC_All;
         option.state |= state;
         style.drawComplexControl(QStyle::CC_ScrollBar, &option, &p, nullptr);
       }},
      {"flat push button", {40, 22},
       [&](QStyle::State state, QPainter& p) {
         QStyleOptionButton option;
         option.initFrom(&flat);
         option.rect = QRect(0, 0, 40, 22);
         option.text = flat.text();
         option.features = QStyleOptionButton::Flat;
         option.state |= state;
         style.drawControl(QStyle::CE_PushButton, &option, &p, nullptr);
       }},
  };
  const QRgb mark = QApplication::palette().color(QPalette::Active, QPalette::Highlight).rgb() & 0xFFFFFF;
  for (const Case& c : cases)
    for (bool focused : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (focused ? " with the focus" : " without the focus"));
      QImage image(c.size, QImage::Format_RGB32);
      image.fill(Qt::white);
      QPainter painter(&image);
      c.draw(QStyle::State_Active | QStyle::State_Enabled | (focused ? QStyle::State_HasFocus : QStyle::State_None),
             painter);
      painter.end();
      const auto marked = [&](int x, int y) { return (image.pixel(x, y) & 0xFFFFFF) == mark; };
      int edge = 0;
      for (int y = 0; y < image.height(); ++y) edge += marked(0, y) + marked(image.width() - 1, y);
      for (int x = 0; x < image.width(); ++x) edge += marked(x, 0) + marked(x, image.height() - 1);
      EXPECT_EQ(edge, focused ? 2 * (image.width() + image.height()) : 0);
    }
}

}  // namespace
}  // namespace zw
