#pragma once
// What the cross-window tests share: the registered topic windows (every
// area's, placeholders left out), a window opened the way the main window
// opens one (direction, shown, laid out), and the settings a run chooses
// (language, zoom, direction).
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/TopicWindowBase.h"

class QWidget;

namespace zw {

class StringGrid;
class TFMenu;
class TopicWindow;
struct CatalogueItem;

// The classes with a real window, in registry order.
std::vector<std::string> registeredTopicWindows();

// The language and layout a run looks at.
struct ViewSetting {
  int language = 0;  // 0 German, 1 English, 2 French
  int zoom = 100;
  bool rightToLeft = false;
  // "de 100", "fr 150 rtl": how a fault names its setting.
  std::string name() const;
};

// Applies the setting to the shell state (language, zoom and the fonts that
// follow it, reading direction).
void applyViewSetting(const ViewSetting& setting);

// A new window of the class, owned by the caller, shown offscreen in the
// setting's direction and laid out.
std::unique_ptr<TopicWindowBase> openWindow(const std::string& className);

// The paged topic window behind a window, or null (the calculators).
TopicWindow* asTopicWindow(QWidget* window);

// Lets queued events (layouts, timers due now) run.
void settle();

// Waits until the window's long run is over (at most 20 s), then settles.
void waitForRun(TopicWindow& w);

// Makes the window the active one, as a click on it does (the offscreen
// platform may leave a window of a run inactive), so that keys go to its
// focus widget; false when it never becomes active.
bool activate(QWidget& window);

// The page to the front as a click on its tab brings it (its entry runs, and
// a run it starts ends); false when it does not show then (an entry that
// refused the inputs brought the input page back).
bool showPage(TopicWindow& w, int page);

// The print dialog of the printouts to come prints to the PDF file `pdf`,
// which is removed first.
void PrintToPdf(const QString& pdf);

// Loads the example worksheet (data/DEMO.DAT) into the window and computes
// it by OK on its input page (the calculators, without pages, are left).
void computeExample(TopicWindowBase* window);

// A new window of the class with the example computed.
std::unique_ptr<TopicWindowBase> computedExample(const std::string& className);

// A cell of a grid, fixed row and column at 0.
struct GridCell {
  int col = 0, row = 0;
};
// The first cell from `from` on, row by row, that the cursor can stand on
// and a click can reach (its column shown).
std::optional<GridCell> ChoosableCellFrom(const StringGrid& g, GridCell from);
// The cell scrolled into view and clicked where a mouse sends the click: to
// the cell's open editor, else to the grid's viewport.
void ClickCell(StringGrid& g, GridCell c);

// The set-up of a test over the windows: a fresh shell state with a
// temporary data folder, and the texts of error and information boxes
// recorded in boxes_ instead of shown.
class WindowTestBase : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  QTemporaryDir dir_;
  QStringList boxes_;
};

// The set-up of a test that goes through the main window as a user does:
// the windows opened from its catalogue, its tool buttons clicked, and real
// error and information boxes, each closed once it is the active window as
// a user closes it (Return on its focused button, or a click on it); the
// texts of those that say something (not a question) go to boxes_. The example worksheet lies in the data folder.
class MainWindowTestBase : public WindowTestBase {
protected:
  enum class CloseBox { ByReturn, ByClick };

  MainWindowTestBase();
  ~MainWindowTestBase() override;
  void SetUp() override;
  void TearDown() override;

  // A window manager gives the activation back to the main window when a
  // box closes; the offscreen platform leaves that to the test, after the
  // box's code has run, as a window manager's event arrives after it.
  void backToMainWindow();
  // The window of catalogue item `item`, active in the main window.
  TopicWindow* open(const CatalogueItem& item);
  // Every catalogue item that opens a topic window.
  static std::vector<const CatalogueItem*> topicItems();

  std::unique_ptr<TFMenu> menu_;
  QTimer closer_;
  CloseBox closeBy_ = CloseBox::ByReturn;
};

// The grid whose cell editor (or itself) has the focus, or null.
StringGrid* FocusedGrid();
// A widget's class and object name, for a fault list.
QString NameOf(const QWidget* w);

}  // namespace zw
