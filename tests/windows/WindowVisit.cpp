/*
 * Test helpers for opening topic windows the way the main window does, driving them until their
 * events and long runs have finished, and two gtest fixtures. applyViewSetting writes shared shell
 * and kernel state, and openWindow reads the reading direction from it, so a setting must be
 * applied before the window opens. computeExample loads the demo worksheet, clicks OK and then
 * waits through waitForRun and settle. WindowTestBase resets the shared state and records box
 * texts in boxes_. MainWindowTestBase calls that set-up first, then shows real boxes and closes
 * them with a 10 ms timer.
 */
#include "tests/windows/WindowVisit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "kernel/KernelState.h"
#include "platform/folders/Folders.h"
#include "shell/commands/Commands.h"
#include "shell/Metrics.h"
#include "shell/State.h"
#include "shell/catalogue/TopicRegistry.h"
#include "shell/kit/Grids.h"
#include "shell/mainwindow/MainWindow.h"
#include "topics/frame/LongRun.h"
#include "topics/frame/TopicWindow.h"
#include "tests/common/WaitFor.h"

namespace zw {

std::vector<std::string> registeredTopicWindows() {
  std::vector<std::string> out;
  for (const TopicClassInfo& c : topicClasses())
    if (hasTopicFactory(c.className)) out.emplace_back(c.className);
  return out;
}

std::string ViewSetting::name() const {
  // language indexes this table directly, so it must be 0, 1 or 2; {2, 150, true} gives "fr 150
  // rtl".
  static const char* const kLanguages[3] = {"de", "en", "fr"};
  std::string s = kLanguages[language];
  s += ' ' + std::to_string(zoom);
  if (rightToLeft) s += " rtl";
  return s;
}

void applyViewSetting(const ViewSetting& setting) {
  ShellState& s = shellState();
  s.LanguageKind = s.DisplayedLanguageKind = setting.language;
  s.LanguageNumber = setting.language;
  // Only English (1) takes a decimal point; German and French take a comma.
  kernelState().LanguageDecimalSeparator = setting.language == 1 ? u"." : u",";
  s.RightToLeft = setting.rightToLeft;
  applyZoom(setting.zoom);
}

std::unique_ptr<TopicWindowBase> openWindow(const std::string& className) {
  std::unique_ptr<TopicWindowBase> w(createTopicWindow(className, nullptr));
  if (!w) return w;
  // The caller's unique_ptr owns the window; were it deleted on close as well, the pointer would
  // delete it a second time.
  w->setAttribute(Qt::WA_DeleteOnClose, false);
  // As the main window does for every window it opens.
  w->setLayoutDirection(shellState().RightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
  w->show();
  // Show's queued layout events must run before relayout, and relayout's own events run in the
  // second settle.
  settle();
  w->relayout();
  settle();
  return w;
}

TopicWindow* asTopicWindow(QWidget* window) { return qobject_cast<TopicWindow*>(window); }

void settle() {
  // Three passes, so that events posted while handling an earlier pass also run.
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

void waitForRun(TopicWindow& w) {
  // Both conditions must hold: the run may be over while its output is still waiting to be
  // delivered.
  zw::WaitFor([&w] { return !w.longRun().running() && !w.outputWaiting(); });
  settle();
}

bool activate(QWidget& window) {
  window.activateWindow();
  // Waits at most 1000 ms for the platform, then forces activation; the result reports whether
  // either way worked.
  if (!QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; }, 1000))
    QApplication::setActiveWindow(&window);
  return QApplication::activeWindow() == &window;
}

bool showPage(TopicWindow& w, int page) {
  w.pageControl()->setCurrentIndex(page);
  waitForRun(w);
  // An entry that refuses the inputs switches back to another page, so the index asked for is not
  // taken on trust.
  return w.currentPage() == page;
}

void PrintToPdf(const QString& pdf) {
  QFile::remove(pdf);
  // Stands in for the dialog: every later print goes to the PDF without asking, since returning
  // true accepts it.
  commandUi().printDialog = [pdf](QWidget*, QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    return true;
  };
}

void computeExample(TopicWindowBase* window) {
  TopicWindow* t = asTopicWindow(window);
  if (!t) return;
  deliverCommand(window, WM_LOADWORKSHEET, QStringLiteral(ZW_SOURCE_DIR "/data/DEMO.DAT"));
  t->okButton(0)->click();
  waitForRun(*t);
}

std::unique_ptr<TopicWindowBase> computedExample(const std::string& className) {
  std::unique_ptr<TopicWindowBase> w = openWindow(className);
  computeExample(w.get());
  return w;
}

std::optional<GridCell> ChoosableCellFrom(const StringGrid& g, GridCell from) {
  for (int row = from.row; row < g.RowCount(); ++row)
    for (int col = row == from.row ? from.col : 1; col < g.ColCount(); ++col)
      if (g.columnCanBeChosen(col) && g.colWidth(col) > 0) return GridCell{col, row};
  return std::nullopt;
}

void ClickCell(StringGrid& g, GridCell c) {
  // The model leaves out the fixed row and column, so cell (1,1) is model index (0,0).
  const QModelIndex i = g.model()->index(c.row - 1, c.col - 1);
  g.scrollTo(i);
  QApplication::processEvents();
  const QPoint at = g.visualRect(i).center();
  if (QWidget* under = g.viewport()->childAt(at))
    QTest::mouseClick(under, Qt::LeftButton, Qt::NoModifier, under->mapFrom(g.viewport(), at));
  else
    QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::NoModifier, at);
  settle();
}

void WindowTestBase::SetUp() {
  // A quit an earlier test asked for (the roads of the program's end) and
  // left queued would close the first window this test shows.
  QCoreApplication::removePostedEvents(nullptr, QEvent::Quit);
  // Both states are process-wide and carry over from earlier tests unless reset here.
  resetShellState();
  kernelState().reset();
  // The program's start-up setting (German, zoom 100, left to right): a
  // reset state has zoom 0, which would lay every control out at no size.
  applyViewSetting({});
  shellState().DataFolder = withSeparator(dir_.path());
  resetCommandUi();
  commandUi().error = [this](QWidget*, const QString& text) { boxes_ << text; };
  commandUi().information = [this](QWidget*, const QString& text) { boxes_ << text; };
}

void WindowTestBase::TearDown() {
  resetCommandUi();
  resetShellState();
}

MainWindowTestBase::MainWindowTestBase() = default;
MainWindowTestBase::~MainWindowTestBase() = default;

void MainWindowTestBase::SetUp() {
  WindowTestBase::SetUp();
  // Cleared so that real boxes appear, and closer_ then closes them.
  commandUi().error = {};
  commandUi().information = {};
  for (const char* name : {"DEMO.DAT", "DEMO.csv"})
    QFile::copy(QStringLiteral(ZW_SOURCE_DIR "/data/") + QString::fromLatin1(name),
                dir_.filePath(QString::fromLatin1(name)));
  closer_.setInterval(10);
  QObject::connect(&closer_, &QTimer::timeout, [this] {
    QWidget* box = QApplication::activeModalWidget();
    // Skips a box until it is the active window, as a user only closes what has focus.
    if (!box || QApplication::activeWindow() != box) return;
    auto* m = qobject_cast<QMessageBox*>(box);
    // Questions have no Ok button, so they are recorded nowhere and are answered by Return.
    QAbstractButton* button = m ? m->button(QMessageBox::Ok) : nullptr;
    // A box that says something (not a question: go on with a long run?).
    if (button) boxes_ << m->text();
    if (closeBy_ == CloseBox::ByClick && button)
      QTest::mouseClick(button, Qt::LeftButton);
    else
      QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
  });
  closer_.start();
  menu_ = std::make_unique<TFMenu>();
  // Always agrees to quit, so no question blocks closing the main window.
  menu_->setQuitQuestion([] { return true; });
  InstallCommandHandlers(*menu_);
  menu_->show();
  backToMainWindow();
}

void MainWindowTestBase::TearDown() {
  // Topic windows are closed while the menu still exists; closer_ runs until then, in case closing
  // raises a box.
  menu_->closeAllTopicWindows();
  settle();
  menu_.reset();
  closer_.stop();
  WindowTestBase::TearDown();
}

void MainWindowTestBase::backToMainWindow() {
  settle();
  if (QApplication::activeWindow() == menu_.get()) return;
  menu_->activateWindow();
  if (!QTest::qWaitFor([this] { return QApplication::activeWindow() == menu_.get(); }, 1000))
    QApplication::setActiveWindow(menu_.get());
  settle();
}

TopicWindow* MainWindowTestBase::open(const CatalogueItem& item) {
  // Null when the item opens a window that is not a TopicWindow.
  auto* w = qobject_cast<TopicWindow*>(menu_->openTopic(item.name));
  backToMainWindow();
  return w;
}

std::vector<const CatalogueItem*> MainWindowTestBase::topicItems() {
  std::vector<const CatalogueItem*> out;
  for (const CatalogueItem& item : catalogueItems())
    if (item.kind == CatalogueItem::Kind::Topic && hasTopicFactory(item.className)) out.push_back(&item);
  return out;
}

StringGrid* FocusedGrid() {
  // Walks up the parents, since the focus is usually on the grid's cell editor rather than the
  // grid itself.
  for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
    if (auto* g = qobject_cast<StringGrid*>(w)) return g;
  return nullptr;
}

QString NameOf(const QWidget* w) {
  if (!w) return QStringLiteral("nothing");
  return QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName();
}

}  // namespace zw
