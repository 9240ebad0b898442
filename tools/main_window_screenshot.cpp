// Saves a picture of the main window as the program shows it: start-up with
// the given program folder, the zoom forced, optionally one topic opened and
// a language chosen (0 German, 1 English, 2 French, or the path of a language
// file, which takes the first external slot). Built and run by
// tools/main_window_screenshot.sh.
//
//   main_window_screenshot <program folder> <out.png> [zoom] [catalogue item | about | game | options | -] [language]
//
// A topic can be shown with data: ZW_SHOT_SHEET names a worksheet it loads
// ("demo" for the sample worksheet, a bare name for a sample file such as
// "DEMO.csv"), ZW_SHOT_CLICK the buttons it clicks
// (object names, or "ok0", "ok1", ... for a page's OK; comma separated) and ZW_SHOT_PAGE the page it shows then
// (or the pages it goes through, "1,2").
// On the chart then showing, as a user's hand would, in this order:
//   ZW_SHOT_SLIDER=name=v,...  scroll bars or sliders (object names) moved to v
//   ZW_SHOT_WHEEL=n        n wheel notches (negative: towards the user)
//   ZW_SHOT_PAN=dx,dy      a left-button drag by dx, dy pixels
//   ZW_SHOT_SETTINGS=...   the settings button, then in the dialog, comma
//                          separated: grid=0..3 (grid style), colorR=S
//                          (row R gets swatch S), widthR=W, tab=T (the
//                          page shown), cancel (else OK)
//   ZW_SHOT_DIALOG=out.png a picture of the dialog before it closes
// ZW_SHOT_TABS=n presses Tab n times where the focus is (to see where Tab
// goes and how the focus shows); a negative n presses Shift+Tab.
// ZW_SHOT_SIZE=WxH gives the topic's window that outer size first.
#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QButtonGroup>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QWheelEvent>
#include <cstdio>
#include <cstdlib>
#include <QFileInfo>
#include <QImage>
#include <QTabWidget>
#include <QPixmap>
#include <QTimer>

#include "platform/files/WriteFile.h"
#include "shell/Startup.h"
#include "shell/State.h"
#include "shell/ZoomStyle.h"
#include "shell/about/AboutBox.h"
#include "shell/about/FlipFlopDialog.h"
#include "shell/mainwindow/MainWindow.h"
#include "shell/options/OptionsDialog.h"
#include "shell/texts/LanguageFiles.h"
#include "charts/VIrada.h"
#include "shell/kit/PageLayout.h"
#include "topics/frame/ChartDialog.h"
#include "platform/folders/Folders.h"
#include "topics/AllTopics.h"
#include "topics/frame/LongRun.h"
#include "topics/frame/TopicWindow.h"

namespace {

// The chart of the page showing (the chart pages name theirs "VIrada1").
zw::TVIrada* shownChart(QWidget* topic) {
  for (auto* c : topic->findChildren<zw::TVIrada*>())
    if (c->isVisible()) return c;
  return nullptr;
}

void sendMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
  QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                buttons, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

// The visible range on the error stream, so a step's effect can be read.
void tellRange(zw::TVIrada* chart, const char* after) {
  const auto& l = chart->Layers();
  std::fprintf(stderr, "range after %s: x %g .. %g, y %g .. %g\n", after, l.X(1).RangeLow(), l.X(1).RangeHigh(),
               l.Y(1).RangeLow(), l.Y(1).RangeHigh());
}

void wheelAndPan(QWidget* topic) {
  for (const QString& item : qEnvironmentVariable("ZW_SHOT_SLIDER").split(u',', Qt::SkipEmptyParts))
    if (auto* slider = topic->findChild<QAbstractSlider*>(item.section(u'=', 0, 0)))
      slider->setValue(item.section(u'=', 1).toInt());
  zw::TVIrada* chart = shownChart(topic);
  if (!chart) return;
  tellRange(chart, "the page");
  const QPoint mid = chart->rect().center();
  const int notches = qEnvironmentVariable("ZW_SHOT_WHEEL").toInt();
  for (int i = 0; i < std::abs(notches); ++i) {
    QWheelEvent e(QPointF(mid), QPointF(chart->mapToGlobal(mid)), QPoint(), QPoint(0, notches > 0 ? 120 : -120),
                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(chart, &e);
  }
  if (notches) tellRange(chart, "the wheel");
  const QStringList pan = qEnvironmentVariable("ZW_SHOT_PAN").split(u',');
  if (pan.size() == 2) {
    const QPoint by(pan[0].toInt(), pan[1].toInt());
    sendMouse(chart, QEvent::MouseButtonPress, mid, Qt::LeftButton);
    for (int step = 1; step <= 8; ++step) sendMouse(chart, QEvent::MouseMove, mid + by * step / 8, Qt::LeftButton);
    sendMouse(chart, QEvent::MouseButtonRelease, mid + by, Qt::NoButton);
    tellRange(chart, "the pan");
  }
}

// Changes the open settings dialog as asked, takes its picture and closes it.
void answerSettings(zw::TFFormChart* dlg) {
  bool cancel = false;
  for (const QString& item : qEnvironmentVariable("ZW_SHOT_SETTINGS").split(u',', Qt::SkipEmptyParts)) {
    const QString key = item.section(u'=', 0, 0), value = item.section(u'=', 1);
    const int n = value.toInt();
    if (key == QLatin1String("cancel")) cancel = true;
    else if (key == QLatin1String("tab")) dlg->tabs->setCurrentIndex(n);
    else if (key == QLatin1String("grid")) {
      if (auto* b = dlg->gridStyleGroup->button(n)) b->click();
    } else if (key.startsWith(QLatin1String("color"))) {
      const int row = key.mid(5).toInt();
      if (row < 0 || row > 12 || n < 0 || n >= int(dlg->swatches.size())) continue;
      dlg->rowColorButtons[std::size_t(row)]->click();
      dlg->swatches[std::size_t(n)]->click();
    } else if (key.startsWith(QLatin1String("width"))) {
      const int row = key.mid(5).toInt();
      if (row < 0 || row > 12) continue;
      dlg->rowWidthEdits[std::size_t(row)]->setText(value);
      emit dlg->rowWidthEdits[std::size_t(row)]->editingFinished();
    }
  }
  const QString picture = qEnvironmentVariable("ZW_SHOT_DIALOG");
  if (!picture.isEmpty()) zw::WriteImageAtomic(picture, dlg->grab().toImage(), "PNG");
  const int tab = std::max(0, dlg->tabs->currentIndex());
  (cancel ? dlg->cancelButtons : dlg->okButtons)[std::size_t(tab)]->click();
}

void openSettings(QWidget* topic) {
  if (!qEnvironmentVariableIsSet("ZW_SHOT_SETTINGS")) return;
  auto* button = topic->findChild<QPushButton*>(QStringLiteral("btnSettings"));
  if (!button || !button->isVisible()) return;
  // The dialog runs its own loop; the answer comes from within it.
  QTimer::singleShot(300, [] {
    if (auto* dlg = qobject_cast<zw::TFFormChart*>(QApplication::activeModalWidget())) answerSettings(dlg);
  });
  button->click();
  if (auto* chart = shownChart(topic)) tellRange(chart, "the settings");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  QApplication app(argc, argv);
  zw::RegisterAllTopics();
  zw::StartUp(QString::fromLocal8Bit(argv[1]));
  zw::InstallZoomStyle();  // as the program's run does
  zw::shellState().Zoom = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 100;
  zw::shellState().MaxOption = false;
  zw::TFMenu window;
  window.setQuitQuestion([] { return true; });
  window.show();
  // The virtual screen has no window manager to make the window active:
  // without it nothing has the keyboard's focus, and no focus shows.
  window.activateWindow();
  const QString item = argc > 4 ? QString::fromLocal8Bit(argv[4]) : QString();
  QWidget* shown = &window;
  zw::TFInfo about(&window);
  zw::TFlipFlop game(&window);
  zw::TFOpt options(&window);
  if (item == QLatin1String("about")) shown = &about;
  else if (item == QLatin1String("game")) shown = &game;
  else if (item == QLatin1String("options")) shown = &options;
  else if (!item.isEmpty() && item != QLatin1String("-")) window.openTopic(item.toStdString());
  if (argc > 5) {
    const QString language = QString::fromLocal8Bit(argv[5]);
    bool number = false;
    int kind = language.toInt(&number);
    if (!number) {
      kind = 3;
      if (!zw::setLanguageFile(kind, language)) return 3;
      zw::shellState().LanguageNames[kind] = QFileInfo(language).baseName();
      zw::shellState().LanguageNumber = kind;
    }
    zw::shellState().LanguageKind = kind;
    window.SetLanguage(kind);
  }
  if (shown != &window) shown->show();
  if (auto* topic = dynamic_cast<zw::TopicWindow*>(window.activeTopicWindow())) {
    const QStringList size = qEnvironmentVariable("ZW_SHOT_SIZE").split(u'x');
    if (size.size() == 2) {
      QWidget* frame = topic->parentWidget() ? topic->parentWidget() : topic;
      frame->resize(size[0].toInt(), size[1].toInt());
      QApplication::processEvents();
    }
    QString sheet = qEnvironmentVariable("ZW_SHOT_SHEET");
    if (sheet == QLatin1String("demo")) sheet = QStringLiteral("DEMO.DAT");
    // A bare name is one of the sample files in the program folder ("DEMO.csv").
    if (!sheet.isEmpty() && !sheet.contains(u'/')) sheet = zw::joinPath(zw::shellState().DataFolder, sheet);
    if (!sheet.isEmpty()) topic->cmdLoad(sheet);
    for (const QString& name : qEnvironmentVariable("ZW_SHOT_CLICK").split(u',', Qt::SkipEmptyParts)) {
      // "ok0", "ok1", ...: the OK button of that page.
      bool number = false;
      const int page = name.startsWith(QLatin1String("ok")) ? name.mid(2).toInt(&number) : -1;
      QAbstractButton* b = number ? topic->okButton(page) : topic->findChild<QAbstractButton*>(name);
      if (b) b->click();
      QElapsedTimer waited;
      waited.start();
      while (topic->longRun().running() && waited.elapsed() < 20000) QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // Pages in turn ("1,2"), as a user reaches a chart behind the results.
    for (const QString& page : qEnvironmentVariable("ZW_SHOT_PAGE").split(u',', Qt::SkipEmptyParts)) {
      bool number = false;
      const int index = page.toInt(&number);
      if (!number) continue;
      topic->pageControl()->setCurrentIndex(index);
      // A page that computes in a long run is done before the next one.
      QElapsedTimer waited;
      waited.start();
      while (topic->longRun().running() && waited.elapsed() < 20000) QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
  }
  // The hand's steps once the window shows at its size.
  QTimer::singleShot(300, [&] {
    if (auto* topic = dynamic_cast<zw::TopicWindow*>(window.activeTopicWindow())) {
      wheelAndPan(topic);
      openSettings(topic);
    }
    const int tabs = qEnvironmentVariableIntValue("ZW_SHOT_TABS");
    const Qt::Key key = tabs < 0 ? Qt::Key_Backtab : Qt::Key_Tab;
    const Qt::KeyboardModifiers shift = tabs < 0 ? Qt::ShiftModifier : Qt::NoModifier;
    for (int i = std::abs(tabs); i > 0; --i)
      if (QWidget* focus = QApplication::focusWidget()) {
        QKeyEvent press(QEvent::KeyPress, key, shift);
        QKeyEvent release(QEvent::KeyRelease, key, shift);
        QApplication::sendEvent(focus, &press);
        if (QWidget* now = QApplication::focusWidget()) QApplication::sendEvent(now, &release);
        QApplication::processEvents();
      }
    if (QWidget* focus = QApplication::focusWidget(); focus && tabs != 0)
      std::fprintf(stderr, "focus on %s %s\n", focus->metaObject()->className(), qPrintable(focus->objectName()));
  });
  bool saved = false;
  QTimer::singleShot(1200, [&] {
    const QString out = QString::fromLocal8Bit(argv[2]);
    const QByteArray format = QFileInfo(out).suffix().toUpper().toLatin1();
    saved = zw::WriteImageAtomic(out, shown->grab().toImage(), format.isEmpty() ? "PNG" : format.constData());
    app.quit();
  });
  app.exec();
  return saved ? 0 : 1;
}
