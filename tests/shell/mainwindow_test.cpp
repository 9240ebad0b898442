// The main window: tile and window geometry, the language switch, the
// catalogue items, the Datei items, the status-line game, the calculator and
// the closing sequence.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <memory>

#include "common/AtomicFile.h"
#include "kernel/KernelState.h"
#include "platform/desktop/Desktop.h"
#include "platform/folders/Folders.h"
#include "platform/ini/IniFile.h"
#include "shell/Metrics.h"
#include "shell/State.h"
#include "tests/shell/mainwindow_mouse.h"
#include "shell/catalogue/PlaceholderTopicWindow.h"
#include "shell/catalogue/TopicRegistry.h"
#include "shell/commands/Commands.h"
#include "shell/mainwindow/MainWindow.h"
#include "shell/mainwindow/WindowLayout.h"
#include "shell/texts/LanguageFiles.h"
#include "shell/texts/Texts.h"

namespace zw {
namespace {

// Tiles are 225 by 250 design pixels scaled to the zoom, three to a row and two rows, with 10
// pixels between them. The first tile's corner is computed as in the formula below. For 800 by 600
// at zoom 100: x0 = (800 - 675 - 30) / 2 = 47 and y0 = (600 - 500 - 10) / 2 = 45.
TEST(MainWindowGeometry, TilesAreCentredInTheClientArea) {
  struct Case { int width, height, zoom, x0, y0, w, h; };
  const Case cases[] = {
      {800, 600, 100, 47, 45, 225, 250},    // (800 - 675 - 30) div 2 = 47
      {1000, 700, 120, 80, 45, 270, 300},
      {1280, 900, 150, 119, 70, 337, 375},  // (1280 - 1011 - 30) div 2 = 119
      {600, 400, 100, -52, -55, 225, 250},  // too small: truncation toward zero
  };
  for (const Case& c : cases) {
    const auto r = tileRects(QSize(c.width, c.height), c.zoom);
    // ScalePixelsAt truncates the scaled value: 225 at zoom 150 is 337.5 and becomes 337, while
    // 250 gives exactly 375.
    const int w = ScalePixelsAt(225, c.zoom), h = ScalePixelsAt(250, c.zoom);
    ASSERT_EQ(w, c.w);
    ASSERT_EQ(h, c.h);
    // Integer division truncates toward zero, so an area too small for the tiles gives negative
    // corners. For 600 by 400: (600 - 675 - 30) / 2 = -105 / 2 = -52, and (400 - 500 - 10) / 2 =
    // -55.
    const int x0 = (c.width - 3 * w - 30) / 2, y0 = (c.height - 2 * h - 10) / 2;
    EXPECT_EQ(x0, c.x0);
    EXPECT_EQ(y0, c.y0);
    for (int i = 0; i < 6; ++i) {
      // Tile i sits in column i % 3 and row i / 3. Tile 4, for example, lies one tile width plus
      // 10 to the right of x0 and one tile height plus 10 below y0.
      EXPECT_EQ(r[i], QRect(x0 + (i % 3) * (w + 10), y0 + (i / 3) * (h + 10), w, h)) << c.width << " tile " << i;
    }
  }
  EXPECT_EQ(tilePictureRect(120), QRect(2, 2, 265, 249));
  // Language buttons step 36 pixels apart, a 34-pixel button and a 2-pixel gap: button 6 starts at
  // 4 + 6 * 36 = 220.
  EXPECT_EQ(languageButtonRect(0, 256), QRect(4, 1, 34, 22));
  EXPECT_EQ(languageButtonRect(6, 256), QRect(220, 1, 34, 22));
}

// In normal state the zoom is capped at trunc(work height / 700 * 90), never below 50, and the
// window is 1000 by 700 scaled by that zoom. With work 1040 the cap is 133, so zoom 150 becomes
// 133, a 1330 by 931 window centred horizontally: (1920 - 1330) / 2 = 295. Zoom 0 comes out as 120
// under that cap. Work 200 gives 25, raised to 50.
TEST(MainWindowGeometry, WindowPlacementAndWorkAreaLimit) {
  struct Case { int zoom; bool max; int work; QSize screen; int zoomOut; QRect bounds; };
  const Case cases[] = {
      {150, false, 1040, {1920, 1080}, 133, {295, 47, 1330, 931}},
      {0, false, 1040, {1920, 1080}, 120, {360, 93, 1200, 840}},
      {0, true, 1040, {1920, 1080}, 120, {}},
      {150, true, 600, {800, 600}, 150, {}},      // maximised: no limit
      {120, false, 600, {800, 600}, 77, {15, 15, 770, 539}},
      {100, false, 200, {800, 240}, 50, {150, 0, 500, 350}},  // the limit never goes below 50
  };
  for (const Case& c : cases) {
    const WindowPlacement p = computeWindowPlacement(c.zoom, c.max, c.work, c.screen);
    EXPECT_EQ(p.maximised, c.max);
    EXPECT_EQ(p.zoom, c.zoomOut) << c.zoom << " " << c.work;
    // Only a window in normal state has bounds to compare; for a maximised one only the zoom and
    // the flag are checked.
    if (!c.max) {
      EXPECT_EQ(p.bounds, c.bounds) << c.zoom << " " << c.work;
    }
  }
}

// Each window that opened before moves the new one by one step on both axes while it still fits.
// Here 600 - 340 = 260 allows 10 * 25 = 250 but not 275, so the eleventh starts again at the
// corner and the twelfth continues at 25.
TEST(MainWindowGeometry, NewWindowsCascadeWithinTheClientArea) {
  struct Case { int before, step; QSize window, client; QPoint expected; };
  const Case cases[] = {
      {0, 25, {600, 340}, {1000, 600}, {0, 0}},
      {1, 25, {600, 340}, {1000, 600}, {25, 25}},
      {10, 25, {600, 340}, {1000, 600}, {250, 250}},  // 600 - 340 = 260 leaves room for ten steps
      {11, 25, {600, 340}, {1000, 600}, {0, 0}},      // the eleventh would leave the area: start again
      {12, 25, {600, 340}, {1000, 600}, {25, 25}},
      {3, 25, {1200, 800}, {1000, 600}, {0, 0}},      // larger than the area: always the corner
      {3, 0, {600, 340}, {1000, 600}, {0, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(cascadePosition(c.before, c.step, c.window, c.client), c.expected) << c.before << " " << c.step;
}

// Each test gets a fresh temporary folder as both application and data folder, cleared shell,
// kernel and language state, zoom 100, and a new main window.
class MainWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // Shell, kernel and language state are shared across tests, so they are reset before the
    // window reads them.
    resetShellState();
    clearLanguageFiles();
    kernelState().reset();
    ShellState& s = shellState();
    s.AppFolder = dir.path() + QLatin1Char('/');
    s.DataFolder = s.AppFolder;
    s.Zoom = 100;
    s.MaxOption = true;  // no work-area limit on the small offscreen screen
    makeWindow();
  }
  void makeWindow() {
    // The quit question answers with answerYes, and information boxes are recorded in messages
    // instead of being shown, so no test blocks on a dialog.
    w = std::make_unique<TFMenu>();
    w->setQuitQuestion([this] { return answerYes; });
    commandUi().information = [this](QWidget*, const QString& m) { messages << m; };
  }
  void TearDown() override {
    // answerYes is set first so the quit question cannot refuse the closing that TearDown needs.
    if (w) {
      answerYes = true;
      w->close();
    }
    w.reset();
    // Windows scheduled for deferred deletion are destroyed while the shared state they may use
    // still holds the test's values; the state is reset only afterwards.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    resetCommandUi();
    clearLanguageFiles();
    resetShellState();
    kernelState().reset();
  }
  // Deferred deletions run first so that closed sub-windows are gone, then pending events such as
  // resizes and layouts are handled.
  void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
  int openCount() const { return static_cast<int>(w->topicWindows().size()); }

  QTemporaryDir dir;
  std::unique_ptr<TFMenu> w;
  bool answerYes = false;
  QStringList messages;
};

TEST_F(MainWindowTest, TilesFollowTheClientSizeAndZoom) {
  w->show();
  w->showNormal();
  for (QSize size : {QSize(1000, 700), QSize(760, 640)}) {
    w->resize(size);
    settle();
    // The expected rectangles come from the MDI viewport, the part the tiles actually share, at
    // the current zoom.
    const auto expected = tileRects(w->mdiArea()->viewport()->size(), shellState().Zoom);
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(w->tile(i)->geometry(), expected[i]) << size.width() << " tile " << i;
      EXPECT_TRUE(w->tile(i)->isVisible());
    }
  }
  // S scales a design pixel at the zoom now in the shell state.
  const auto S = [](int v) { return ScalePixels(v); };
  // Help and hint buttons are anchored to the right edge of the central widget, so their left side
  // moves with its width.
  EXPECT_EQ(w->toolButton("BtnHelp")->geometry().left(), w->centralWidget()->width() - S(50));
  EXPECT_EQ(w->toolButton("BtnHint")->geometry().left(), w->centralWidget()->width() - S(80));
  EXPECT_EQ(w->toolButton("BtnQuit")->geometry(), QRect(S(216), S(2), S(20), S(20)));
  EXPECT_EQ(w->toolButton("BtnQuit")->iconSize(), QSize(S(16), S(16)));
  EXPECT_EQ(w->languageButton(3)->geometry(), languageButtonRect(3, 256));
}

// Row and column metrics scale with the zoom and truncate. At 120, ColLeft[7] is 376 * 1.2 =
// 451.2, giving 451, and HalfRowStep is 12 * 1.2 = 14.4, giving 14.
TEST_F(MainWindowTest, ApplyWindowLayoutSetsZoomAndMetrics) {
  struct Case { int zoom; int rowHeight, row1, row2, row3, colLeft7, half, quarter; };
  const Case cases[] = {
      {100, 20, 16, 40, 64, 376, 12, 6},
      {120, 24, 19, 48, 76, 451, 14, 7},
      {150, 30, 24, 60, 96, 564, 18, 9},
  };
  for (const Case& c : cases) {
    shellState().Zoom = c.zoom;
    shellState().MaxOption = true;
    w->ApplyWindowLayout();
    const LayoutMetrics& m = metrics();
    EXPECT_EQ(shellState().Zoom, c.zoom);
    EXPECT_EQ(m.RowHeight, c.rowHeight);
    EXPECT_EQ(m.RowTop[1], c.row1);
    EXPECT_EQ(m.RowTop[2], c.row2);
    EXPECT_EQ(m.RowTop[3], c.row3);
    EXPECT_EQ(m.ColLeft[7], c.colLeft7);
    EXPECT_EQ(m.HalfRowStep, c.half);
    EXPECT_EQ(m.QuarterRowStep, c.quarter);
  }
  // In normal state the work area of the screen limits the zoom.
  const int workHeight = w->screen()->availableGeometry().height();
  // The same cap as in computeWindowPlacement, worked out from the real available height of the
  // window's screen.
  const int limit = std::max(50, static_cast<int>(std::trunc(workHeight / 700.0 * 90.0)));
  // Asking for 30 above the cap shows that ApplyWindowLayout lowers the zoom in the shell state
  // itself and sizes the window from the lowered value.
  shellState().Zoom = limit + 30;
  shellState().MaxOption = false;
  w->ApplyWindowLayout();
  EXPECT_EQ(shellState().Zoom, limit);
  EXPECT_EQ(metrics().RowHeight, ScalePixelsAt(20, limit));
  EXPECT_EQ(w->size(), QSize(1000 * limit / 100, 700 * limit / 100));
}

// Every caption of the main window in the current language.
void expectCaptionsOfCurrentLanguage(TFMenu& w) {
  // The two geometry columns share one text and differ only by the " &2D" or " &3D" suffix added
  // to it.
  EXPECT_EQ(w.menuColumn(0)->title(), GetText(IDatei, 0));
  EXPECT_EQ(w.menuColumn(1)->title(), GetText(IAlg, 0));
  EXPECT_EQ(w.menuColumn(2)->title(), GetText(IGeo, 0) + QStringLiteral(" &2D"));
  EXPECT_EQ(w.menuColumn(3)->title(), GetText(IGeo, 0) + QStringLiteral(" &3D"));
  EXPECT_EQ(w.menuColumn(4)->title(), GetText(IAna, 0));
  EXPECT_EQ(w.menuColumn(5)->title(), GetText(ISto, 0));
  EXPECT_EQ(w.menuColumn(6)->title(), GetText(ILinAlg, 0));
  EXPECT_EQ(w.menuColumn(7)->title(), GetText(IFenster, 0));
  EXPECT_EQ(w.menuColumn(8)->title(), GetText(IHelp, 0));
  // Each fixed item is found by object name and matched against its page and item number in the
  // text tables.
  struct Fixed { const char* name; TTextIndex page; int item; };
  for (const Fixed& f : {Fixed{"MNew", ITabelle, 4}, Fixed{"MLoad", IDatei, 10}, Fixed{"MSave", IDatei, 20},
                         Fixed{"MClose", IDatei, 30}, Fixed{"MPrint", IPrint, 0}, Fixed{"MSetup", IPrint, 1},
                         Fixed{"MOpt", IOpt, 0}, Fixed{"MQuit", IQuit, 0}, Fixed{"MCascade", IFenster, 1},
                         Fixed{"MTile", IFenster, 2}, Fixed{"MArrange", IFenster, 3},
                         Fixed{"MCloseAll", IFenster, 4}, Fixed{"MIndex", IHelp, 1}, Fixed{"MAbout", IHelp, 3}})
    EXPECT_EQ(w.menuItem(f.name)->text(), GetText(f.page, f.item)) << f.name;
  // The status tip of the load item is item -10 of the IDatei page.
  EXPECT_EQ(w.menuItem("MLoad")->statusTip(), GetText(IDatei, -10));
  // Every catalogue item's caption is item 0 of its own caption page.
  for (const CatalogueItem& item : catalogueItems())
    EXPECT_EQ(w.menuItem(item.name)->text(), GetText(item.captionPage, 0)) << item.name;
  struct Hint { const char* button; TTextIndex page; int item; };
  for (const Hint& h : {Hint{"BtnNew", ITabelle, 4}, Hint{"btnopen", IDatei, 10}, Hint{"BtnSave", IDatei, 20},
                        Hint{"BtnCut", ITool, 1}, Hint{"BtnCopy", ITool, 2}, Hint{"BtnPaste", ITool, 3},
                        Hint{"BtnSnap", ITool, 4}, Hint{"BtnHint", ITool, 5}, Hint{"BtnPrint", IPrint, 0},
                        Hint{"BtnQuit", IQuit, 0}, Hint{"BtnHelp", IHelp, 0}})
    EXPECT_EQ(w.toolButton(h.button)->toolTip(), GetText(h.page, h.item)) << h.button;
  // The six tiles carry the same captions as menu columns 1 to 6, in that order.
  const QString tiles[6] = {GetText(IAlg, 0), GetText(IGeo, 0) + QStringLiteral(" &2D"),
                            GetText(IGeo, 0) + QStringLiteral(" &3D"), GetText(IAna, 0), GetText(ISto, 0),
                            GetText(ILinAlg, 0)};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(w.tile(i)->caption(), tiles[i]);
}

// Button k selects language kind k and with it the kernel's decimal separator: kind 1 uses a
// point, kinds 0 and 2 a comma. The German title from the start is checked against the English
// one.
TEST_F(MainWindowTest, LanguageButtonsSwitchEveryCaption) {
  const QString germanFile = w->menuColumn(0)->title();
  EXPECT_EQ(germanFile, QStringLiteral("&Datei"));
  struct Case { int k; const char16_t* separator; };
  for (const Case& c : {Case{1, u"."}, Case{2, u","}, Case{0, u","}}) {
    testing::click(w->languageButton(c.k), Qt::LeftButton);
    EXPECT_EQ(shellState().LanguageKind, c.k);
    EXPECT_EQ(kernelState().LanguageDecimalSeparator, std::u16string(c.separator));
    expectCaptionsOfCurrentLanguage(*w);
    if (c.k == 1) {
      EXPECT_NE(w->menuColumn(0)->title(), germanFile);
    }
  }
  // After coming back to kind 0, the help file name is the one ending in Zw100d.chm.
  EXPECT_TRUE(shellState().HelpFile.endsWith(QLatin1String("Zw100d.chm")));
}

TEST_F(MainWindowTest, AnExternalRightToLeftLanguageMirrorsTheWindowAndItsTopics) {
  const QString file = dir.path() + QStringLiteral("/mirror.txt");
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The [IPage] entry 0=right makes the language read right to left; [IAlg] 0 gives the Algebra
  // column its own caption.
  f.write("[IPage]\n0=right\n[IAlg]\n0=Algebra-X\n");
  f.close();
  ASSERT_TRUE(setLanguageFile(5, file));
  shellState().LanguageNames[5] = QStringLiteral("mirror");
  // The topic is opened before the switch, which shows that windows already open are mirrored too.
  TopicWindowBase* topic = w->openTopic("MggT");
  testing::click(w->languageButton(5), Qt::LeftButton);
  EXPECT_EQ(shellState().LanguageNumber, 5);
  EXPECT_TRUE(shellState().RightToLeft);
  EXPECT_EQ(w->layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(topic->layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(w->menuColumn(1)->title(), QStringLiteral("Algebra-X"));
  // Read right to left, the suffix comes first: "&2D-" followed by the geometry caption.
  EXPECT_EQ(w->menuColumn(2)->title(), QStringLiteral("&2D-") + GetText(IGeo, 0));
  // The drop-down menus, submenus included, read right to left as well.
  for (QMenu* menu : w->menuBar()->findChildren<QMenu*>())
    EXPECT_EQ(menu->layoutDirection(), Qt::RightToLeft) << menu->objectName().toStdString();
  // So does the toolbar: its buttons stand mirrored, "New" at the right edge.
  const auto S = [](int v) { return ScalePixels(v); };
  const int width = w->toolButton("BtnNew")->parentWidget()->width();
  // Mirrored positions are the left-to-right ones reflected in the toolbar width. "New" at S(10)
  // becomes width - S(10) - S(20), and help at width - S(50) becomes S(50) - S(20).
  EXPECT_EQ(w->toolButton("BtnNew")->geometry(), QRect(width - S(10) - S(20), S(2), S(20), S(20)));
  EXPECT_EQ(w->toolButton("BtnHelp")->geometry().left(), S(50) - S(20));
  // Switching back to kind 0 restores left-to-right everywhere: toolbar, topic and every menu.
  testing::click(w->languageButton(0), Qt::LeftButton);
  EXPECT_EQ(w->toolButton("BtnNew")->geometry(), QRect(S(10), S(2), S(20), S(20)));
  EXPECT_FALSE(shellState().RightToLeft);
  EXPECT_EQ(topic->layoutDirection(), Qt::LeftToRight);
  for (QMenu* menu : w->menuBar()->findChildren<QMenu*>())
    EXPECT_EQ(menu->layoutDirection(), Qt::LeftToRight) << menu->objectName().toStdString();
}

// The menus as a German user sees them: captions in order, "-" for a
// separator, "[...]" around the items of a submenu.
QString menuOutline(const QMenu* menu) {
  // Recursive: a submenu's outline is nested in square brackets after its caption, and all parts
  // are joined with '|'.
  QStringList parts;
  for (const QAction* a : menu->actions()) {
    if (a->isSeparator())
      parts << QStringLiteral("-");
    else if (a->menu())
      parts << a->text() + QStringLiteral("[") + menuOutline(a->menu()) + QStringLiteral("]");
    else
      parts << a->text();
  }
  return parts.join(QLatin1Char('|'));
}

TEST_F(MainWindowTest, TheGermanMenusItemByItem) {
  const char* const expected[9] = {
      "Neu|\u00d6ffnen|Speichern|Schlie\u00dfen|-|Drucken|Drucker einrichten|-|Optionen|-|Beenden",
      "Primzahlen|Primzahltupel|Primfaktorzerlegung|Gr\u00f6\u00dfter gemeinsamer Teiler|-|Prozentrechnen|"
      "Dezimalzahlen -> Br\u00fcche|Br\u00fcche -> Dezimalzahlen|-|Binome|Gleichungen 4. Grades|"
      "Diophantische Gleichungen|Pythagor\u00e4ische Zahlentripel|-|Rechnen in Zahlensystemen|"
      "Rechnen mit Br\u00fcchen|Rechnen mit komplexen Zahlen|Rechnen mit gro\u00dfen Zahlen|-|Rechner aufrufen",
      "Rechtwinklige Dreiecke|Dreiecke aus drei Gr\u00f6\u00dfen|Dreiecke aus drei Punkten|"
      "Besondere Geraden im Dreieck|-|Regelm\u00e4\u00dfige Vielecke|Beliebige Vielecke|Abbilden von Vielecken|"
      "Kreis und Kreisteile|Kreistangenten|-|Schnitt von zwei Geraden (2D)|Schnitt von Kreis und Gerade|"
      "Schnitt von zwei Kreisen",
      "Koordinatensysteme|-|Platonische K\u00f6rper[Das Tetraeder|Das Hexaeder|Das Oktaeder|Das Dodekaeder|"
      "Das Ikosaeder]|-|Das regelm\u00e4\u00dfige Prisma|Der senkrechte Kreiszylinder|Die quadratische Pyramide|"
      "Der senkrechte Kreiskegel|Die Kugel|-|Gerade durch zwei Punkte|Ebene durch drei Punkte|"
      "Kugel durch vier Punkte|-|Schnitt von zwei Geraden (3D)|Schnitt von Ebene und Gerade|"
      "Schnitt von zwei Ebenen|Schnitt von Kugel und Gerade|Schnitt von Kugel und Ebene|Schnitt von zwei Kugeln|-|"
      "Entfernung zwischen 2 Punkten|Abstand zwischen Punkt und Gerade|Abstand zwischen Punkt und Ebene|"
      "Abstand zwischen 2 Geraden|Abstand zwischen Gerade und Ebene|Abstand zwischen zwei Ebenen|-|"
      "Entfernungen auf der Kugel",
      "Folgen und Reihen|-|Polynomdivision|Polynome faktorisieren|Polynome transformieren|Polynom ggT und kgV|-|"
      "Funktionsplotter|Abschnittsweise Funktionen|Parameterkurven|Kurvenscharen|-|"
      "Kurvendiskussion ganzrationaler Funktionen|Kurvendiskussion rationaler Funktionen|"
      "Kurvendiskussion beliebiger Funktionen|-|Newton-Iteration|Reihenentwicklung|Integralrechnung|-|"
      "Fl\u00e4chenfunktionen",
      "Statistik|Regression|Logistische Regression|Kombinatorik|-|Binomialverteilung|"
      "Hypergeometrische Verteilung|Normalverteilung",
      "Lineare Gleichungssysteme|Lineare Optimierung|Linearkombination|Skalarprodukt|Vektorprodukt|Spatprodukt|-|"
      "Matrizeninversion|Pseudoinverse einer Matrix|Matrizenmultiplikation",
      "\u00dcberlappend|Nebeneinander|Symbole anordnen|-|Alles schlie\u00dfen",
      "Inhalt|-|Info",
  };
  // Only the Datei to Lineare Algebra titles carry accelerator ampersands; Fenster and Hilfe have
  // none.
  const char* const titles[9] = {"&Datei", "&Algebra", "Geometrie &2D", "Geometrie &3D", "A&nalysis",
                                 "&Stochastik", "&Lineare Algebra", "Fenster", "Hilfe"};
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(w->menuColumn(i)->title(), QString::fromUtf8(titles[i]));
    EXPECT_EQ(menuOutline(w->menuColumn(i)), QString::fromUtf8(expected[i])) << i;
  }
}

// Only catalogue items of kind Topic open windows. Each trigger adds exactly one window, the last
// in both the topic list and the MDI list, and 86 such items exist.
TEST_F(MainWindowTest, EveryCatalogueItemOpensANewWindowOfItsClass) {
  int expectedCount = 0;
  for (const CatalogueItem& item : catalogueItems()) {
    if (item.kind != CatalogueItem::Kind::Topic) continue;
    w->menuItem(item.name)->trigger();
    ++expectedCount;
    ASSERT_EQ(openCount(), expectedCount) << item.name;
    TopicWindowBase* topic = w->topicWindows().back();
    const TopicClassInfo* info = findTopicClass(item.className);
    EXPECT_EQ(topic->className(), QString::fromLatin1(item.className.data(), item.className.size()));
    EXPECT_EQ(topic->textPage(), info->page);
    EXPECT_EQ(topic->windowTitle(), GetText(info->page, 0)) << item.name;
    EXPECT_EQ(w->mdiArea()->subWindowList().back()->widget(), topic);
  }
  // Two triggers of the same item give two separate windows of the same class.
  EXPECT_EQ(expectedCount, 86);
  // A second click opens a second, independent window.
  TopicWindowBase* a = w->openTopic("MPrim");
  TopicWindowBase* b = w->openTopic("MPrim");
  EXPECT_NE(a, b);
  EXPECT_EQ(a->className(), b->className());
  // closeAllTopicWindows and a settle leave neither topic windows nor MDI sub-windows behind.
  w->closeAllTopicWindows();
  settle();
  EXPECT_EQ(openCount(), 0);
  EXPECT_TRUE(w->mdiArea()->subWindowList().isEmpty());
}

TEST_F(MainWindowTest, NewTopicWindowsOpenInsideTheClientArea) {
  w->show();
  w->showNormal();
  w->resize(1100, 800);
  settle();
  // The viewport in its own coordinates, the frame in which sub-window geometry is given.
  const QRect area(QPoint(0, 0), w->mdiArea()->viewport()->size());
  QPoint previous(-1, -1);
  // Each new frame must fit the area and must not sit exactly on the previous one's corner, which
  // is what cascading guarantees.
  for (const char* item : {"MFplot1", "MBigInt", "MAbbilden", "MPolFkt", "MFolgen"}) {
    w->openTopic(item);
    const QRect frame = w->mdiArea()->subWindowList().back()->geometry();
    EXPECT_TRUE(area.contains(frame)) << item;
    EXPECT_NE(frame.topLeft(), previous) << item;  // not on top of the one before
    previous = frame.topLeft();
  }
}

TEST_F(MainWindowTest, PlaceholderHasTheDefaultSizeAndSaysSo) {
  struct Case { const char* item; QSize size; };
  for (const Case& c : {Case{"MggT", {600, 340}}, Case{"MBigInt", {720, 440}}, Case{"MAbbilden", {720, 480}},
                        Case{"MPlot3d", {600, 520}}, Case{"MStat", {640, 400}}}) {
    // These items open placeholder windows, each with its own default size and a non-empty notice.
    auto* p = dynamic_cast<PlaceholderTopicWindow*>(w->openTopic(c.item));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->size(), c.size) << c.item;
    EXPECT_FALSE(p->noticeText().isEmpty());
  }
}

// The Datei items are enabled, and the tiles hidden, exactly while at least one topic window is
// open; printer setup stays enabled throughout.
TEST_F(MainWindowTest, DateiItemsAndTilesFollowTheTopicWindows) {
  w->show();
  const char* items[] = {"MNew", "MLoad", "MSave", "MClose", "MPrint"};
  auto expectEnabled = [&](bool on) {
    for (const char* name : items) EXPECT_EQ(w->menuItem(name)->isEnabled(), on) << name;
    for (int i = 0; i < 6; ++i) EXPECT_EQ(w->tile(i)->isVisible(), !on) << "tile " << i;
  };
  expectEnabled(false);
  EXPECT_TRUE(w->menuItem("MSetup")->isEnabled());
  w->openTopic("MKreis");
  expectEnabled(true);
  TopicWindowBase* second = w->openTopic("MStat");
  expectEnabled(true);
  // Closing through the window's own frame.
  w->mdiArea()->subWindowList().front()->close();
  settle();
  expectEnabled(true);
  // A destroyed window counts as closed at once.
  delete second->parentWidget();
  expectEnabled(false);
  w->menuItem("MggT")->trigger();
  // MClose closes the active topic window, the only one here, so all items turn off again.
  w->menuItem("MClose")->trigger();
  expectEnabled(false);
}

TEST_F(MainWindowTest, TileOpensItsMenuColumn) {
  w->show();
  settle();
  // Tile 4 belongs to menu column 5, since tiles 0 to 5 stand for columns 1 to 6.
  testing::click(w->tile(4), Qt::LeftButton);
  settle();
  EXPECT_TRUE(w->menuColumn(5)->isVisible());
  // The popup is closed so it cannot outlive the test.
  w->menuColumn(5)->close();
}

TEST_F(MainWindowTest, BothMouseButtonsOnTheStatusLineOpenTheGame) {
  QString opened;
  // A modal game dialog would block inside its own event loop, so a 30 ms timer records the name
  // of whatever modal widget is up and closes it.
  auto closeModal = [&opened] {
    QTimer::singleShot(30, [&opened] {
      if (QWidget* m = QApplication::activeModalWidget()) {
        opened = m->objectName();
        m->close();
      }
    });
  };
  QWidget* status = w->statusLine();
  using testing::sendMouse;
  auto bothButtons = [&] {
    // The left button is pressed first, then the right one while the left is held, and both are
    // released. The button-state arguments follow that order.
    sendMouse(status, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    sendMouse(status, QEvent::MouseButtonPress, Qt::RightButton, Qt::LeftButton | Qt::RightButton);
    sendMouse(status, QEvent::MouseButtonRelease, Qt::RightButton, Qt::LeftButton);
    sendMouse(status, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
  };
  // Left alone, or both with a modifier: no game.
  closeModal();
  // A plain left click, and a right press with Shift held, must not open the game within 60 ms.
  testing::click(status);
  sendMouse(status, QEvent::MouseButtonPress, Qt::RightButton, Qt::LeftButton | Qt::RightButton,
            Qt::ShiftModifier);
  testing::wait(60);
  EXPECT_TRUE(opened.isEmpty());
  // Left and right together.
  closeModal();
  bothButtons();
  EXPECT_EQ(opened, QStringLiteral("TFlipFlop"));
  // Not with the noflop setting.
  opened.clear();
  // With the NoFlop option set, the same two-button gesture opens nothing.
  shellState().NoFlopOption = true;
  closeModal();
  bothButtons();
  testing::wait(60);
  EXPECT_TRUE(opened.isEmpty());
}

TEST_F(MainWindowTest, CalculatorIsTheFirstInstalledOne) {
  RecordingDesktopServices desk;
  ScopedDesktopServices use(desk);
  // The finder reports both galculator and xcalc as installed; the one started must be galculator,
  // the first the window tries among them.
  w->setProgramFinder([](const QString& name) {
    return name == QLatin1String("galculator") || name == QLatin1String("xcalc") ? QStringLiteral("/usr/bin/") + name
                                                                                  : QString();
  });
  w->menuItem("MWinCalc")->trigger();
  ASSERT_EQ(desk.calls.size(), 1u);
  EXPECT_EQ(desk.calls[0].kind, DesktopCall::StartDetached);
  EXPECT_EQ(desk.calls[0].target, QStringLiteral("/usr/bin/galculator"));
  EXPECT_TRUE(messages.isEmpty());

  // When no calculator is found, nothing is started and one information message names
  // gnome-calculator.
  w->setProgramFinder([](const QString&) { return QString(); });
  w->menuItem("MWinCalc")->trigger();
  EXPECT_EQ(desk.calls.size(), 1u);
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].contains(QLatin1String("gnome-calculator")));
}

TEST_F(MainWindowTest, ClosingWritesTheDateAndAsks) {
  // An existing sample worksheet under another case is the same file.
  const QString demo = dir.path() + QStringLiteral("/demo.dat");
  // The sample worksheet exists before closing, with one entry that must survive.
  ASSERT_TRUE(iniWriteString(demo, QStringLiteral("ggt"), QStringLiteral("a"), QStringLiteral("12")));
  const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
  w->show();
  w->openTopic("MggT");
  w->openTopic("MFplot1");

  answerYes = false;
  // Even when the user refuses to quit, the closing date is already written to section acc, key d,
  // as dd.MM.yyyy; window and topics stay.
  EXPECT_FALSE(w->close());
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(openCount(), 2);
  IniFile after(demo);
  EXPECT_EQ(after.readString(QStringLiteral("acc"), QStringLiteral("d")), today);
  EXPECT_EQ(after.readString(QStringLiteral("ggt"), QStringLiteral("a")), QStringLiteral("12"));
  // No second file under the upper-case name.
  EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("demo.dat")}, QDir::Files | QDir::CaseSensitive).size() +
                QDir(dir.path()).entryList({QStringLiteral("DEMO.DAT")}, QDir::Files | QDir::CaseSensitive).size(),
            1);

  answerYes = true;
  // With yes, closing succeeds and every topic window goes with it.
  EXPECT_TRUE(w->close());
  EXPECT_EQ(openCount(), 0);
}

// The closing date is a courtesy: when it cannot be written (a full disk)
// the sample worksheet stays as it was and nobody is asked or told.
TEST_F(MainWindowTest, ADateThatCannotBeWrittenAtCloseIsSilentAndLosesNothing) {
  const QString demo = dir.path() + QStringLiteral("/DEMO.DAT");
  ASSERT_TRUE(iniWriteString(demo, QStringLiteral("ggt"), QStringLiteral("a"), QStringLiteral("12")));
  QFile f(demo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray before = f.readAll();
  f.close();
  QStringList errors;
  commandUi().error = [&errors](QWidget*, const QString& m) { errors << m; };
  w->show();
  answerYes = false;
  {
    // The first write fails with ENOSPC while the fault is in scope; it ends before the file is
    // compared.
    ScopedWriteFault full({WriteStage::Write, 1, ENOSPC});
    EXPECT_FALSE(w->close());
  }
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The failed write leaves the worksheet byte for byte as it was, and neither an error nor a
  // message is shown.
  EXPECT_EQ(f.readAll(), before);
  EXPECT_TRUE(errors.isEmpty());
  EXPECT_TRUE(messages.isEmpty());
}

// A further language whose file is neither read nor there names the missing
// file, and the language in use stays; with its file read it switches.
TEST_F(MainWindowTest, AFurtherLanguageWithoutItsFileNamesTheMissingFile) {
  QStringList errors;
  commandUi().error = [&errors](QWidget*, const QString& m) { errors << m; };
  shellState().LanguageNames[3] = QStringLiteral("italiano");
  testing::click(w->languageButton(1), Qt::LeftButton);
  const QString english = w->menuColumn(0)->title();
  // Language 3 has a name but no file read or present, so the error names dir/italiano.txt and
  // kind 1 stays with its captions.
  testing::click(w->languageButton(3), Qt::LeftButton);
  EXPECT_EQ(errors, QStringList{QStringLiteral("Missing File: ") + QDir(dir.path()).filePath("italiano.txt")});
  EXPECT_EQ(shellState().LanguageKind, 1);
  EXPECT_EQ(w->menuColumn(0)->title(), english);
  // An empty name names the file ".txt" itself.
  shellState().LanguageNames[6].clear();
  // An empty language name still yields a file name, ".txt" in the data folder.
  testing::click(w->languageButton(6), Qt::LeftButton);
  ASSERT_EQ(errors.size(), 2);
  EXPECT_EQ(errors[1], QStringLiteral("Missing File: ") + QDir(dir.path()).filePath(".txt"));
  EXPECT_EQ(shellState().LanguageKind, 1);

  const QString file = QDir(dir.path()).filePath("italiano.txt");
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("[IDatei]\n0=&File-IT\n");
  f.close();
  // A file made known through setLanguageFile lets the switch succeed without a new error, and its
  // IDatei caption shows.
  ASSERT_TRUE(setLanguageFile(3, file));  // as the settings read it at start
  testing::click(w->languageButton(3), Qt::LeftButton);
  EXPECT_EQ(errors.size(), 2);
  EXPECT_EQ(shellState().LanguageKind, 3);
  EXPECT_EQ(w->menuColumn(0)->title(), QStringLiteral("&File-IT"));
  // Read at start and gone since: its texts are held, nothing is missing.
  ASSERT_TRUE(QFile::remove(file));
  testing::click(w->languageButton(0), Qt::LeftButton);
  testing::click(w->languageButton(3), Qt::LeftButton);
  EXPECT_EQ(errors.size(), 2);
  EXPECT_EQ(shellState().LanguageKind, 3);
}

TEST_F(MainWindowTest, ALanguageGlyphFileReplacesTheButtonGlyph) {
  QImage glyph(30, 18, QImage::Format_RGB32);
  glyph.fill(QColor(0x12, 0x34, 0x56));
  // The file name's case differs from the language name "greek"; the glyph is still found.
  ASSERT_TRUE(glyph.save(dir.path() + QStringLiteral("/Greek.BMP"), "BMP"));  // any case
  shellState().LanguageNames[5] = QStringLiteral("greek");
  // The window is rebuilt so its language buttons pick up the glyph at construction.
  makeWindow();
  const QImage shown = w->languageButton(5)->icon().pixmap(30, 18).toImage();
  // The centre pixel of the drawn icon must carry the file's colour, while button 4 keeps its own
  // glyph.
  EXPECT_EQ(shown.pixelColor(15, 9), QColor(0x12, 0x34, 0x56));
  const QImage other = w->languageButton(4)->icon().pixmap(30, 18).toImage();
  EXPECT_NE(other.pixelColor(15, 9), QColor(0x12, 0x34, 0x56));
}

TEST_F(MainWindowTest, SingleWindowModeMaximisesTheTopicWithoutButtons) {
  // With the MDI option off, a topic opens maximised and without minimise or maximise buttons.
  shellState().MdiOption = false;
  w->show();
  w->openTopic("MggT");
  QMdiSubWindow* sub = w->mdiArea()->subWindowList().back();
  EXPECT_TRUE(sub->isMaximized());
  EXPECT_FALSE(sub->windowFlags().testFlag(Qt::WindowMinMaxButtonsHint));
}

TEST_F(MainWindowTest, HelpWithoutACommandModule) {
  RecordingDesktopServices desk;
  ScopedDesktopServices use(desk);
  shellState().WebHelpHost = QStringLiteral("helphost");
  // With no topic open, help opens the German contents page on the web help host.
  testing::click(w->toolButton("BtnHelp"), Qt::LeftButton);
  ASSERT_EQ(desk.calls.size(), 1u);
  EXPECT_TRUE(desk.calls[0].target.endsWith(QLatin1String("/help/de/D000-Content.html")));
  auto* topic = dynamic_cast<PlaceholderTopicWindow*>(w->openTopic("MBruch"));
  // The only sub-window is the fractions topic. Made active, it receives the help command and the
  // page it asks for is opened.
  w->mdiArea()->setActiveSubWindow(w->mdiArea()->subWindowList().front());
  testing::click(w->toolButton("BtnHelp"), Qt::LeftButton);
  EXPECT_EQ(topic->receivedCommands(), std::vector<TopicCommand>{WM_TOPICHELP});
  ASSERT_EQ(desk.calls.size(), 2u);
  EXPECT_TRUE(desk.calls[1].target.endsWith(QLatin1String("/help/de/D122-Calculation_with_Fractions.html")));
}

// A topic window that gives F1 a meaning of its own.
class OwnHelpKeyWindow : public TopicWindowBase {
public:
  // The filter sits on the line edit, so F1 typed there reaches this window first.
  explicit OwnHelpKeyWindow(QWidget* owner) : TopicWindowBase(owner, "TFTang"), edit(new QLineEdit(this)) {
    edit->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* e) override {
    // Accepting the shortcut override for F1 keeps the main window's help shortcut from firing, so
    // the key arrives as a key press.
    if (e->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1) {
      e->accept();
      return true;
    }
    // The press is counted and consumed; all other events go to the base class filter unchanged.
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1) {
      ++ownHelpKeys;
      return true;
    }
    return TopicWindowBase::eventFilter(watched, e);
  }
  QLineEdit* edit;
  int ownHelpKeys = 0;
};

TEST_F(MainWindowTest, F1AndContentsOpenTheOverview) {
  RecordingDesktopServices desk;
  ScopedDesktopServices use(desk);
  shellState().WebHelpHost = QStringLiteral("helphost");
  w->show();
  w->activateWindow();
  // The window must be active for the key click to reach the F1 shortcut.
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  const QString overview = QStringLiteral("/help/de/D000-Content.html");

  // F1 and the contents item both open the same overview page.
  QTest::keyClick(w.get(), Qt::Key_F1);
  ASSERT_EQ(desk.calls.size(), 1u);
  EXPECT_TRUE(desk.calls[0].target.endsWith(overview)) << desk.calls[0].target.toStdString();
  w->menuItem("MIndex")->trigger();
  ASSERT_EQ(desk.calls.size(), 2u);
  EXPECT_TRUE(desk.calls[1].target.endsWith(overview));

  // Inside a placeholder topic F1 still means the overview ...
  w->openTopic("MggT");
  // A placeholder topic does not take F1, so it still opens the overview: a third call.
  QTest::keyClick(w->activeTopicWindow(), Qt::Key_F1);
  ASSERT_EQ(desk.calls.size(), 3u);
  EXPECT_TRUE(desk.calls[2].target.endsWith(overview));

  // ... while a topic that takes the key itself gets it alone.
  auto* own = new OwnHelpKeyWindow(w.get());
  // The window is placed in the MDI area like any topic window.
  w->TestMDI(own);
  own->edit->setFocus();
  // Here F1 is counted once by the topic and opens no help page: the call count stays at three.
  QTest::keyClick(own->edit, Qt::Key_F1);
  EXPECT_EQ(own->ownHelpKeys, 1);
  EXPECT_EQ(desk.calls.size(), 3u);
}

}  // namespace
}  // namespace zw
