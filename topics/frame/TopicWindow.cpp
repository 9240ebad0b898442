#include "topics/frame/TopicWindow.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextOption>
#include <QTimer>
#include <algorithm>
#include <exception>
#include <optional>
#include <utility>
#include <vector>

#include "kernel/BoundedReal.h"
#include "kernel/CalcFailure.h"
#include "kernel/KernelMessages.h"
#include "platform/files/WriteFile.h"
#include "platform/folders/Folders.h"
#include "platform/ini/IniFile.h"
#include "shell/Guard.h"
#include "shell/KernelMessages.h"
#include "shell/Metrics.h"
#include "shell/State.h"
#include "shell/WorksheetFiles.h"
#include "shell/catalogue/TopicRegistry.h"
#include "shell/commands/Commands.h"
#include "shell/gridexchange/GridExchange.h"
#include "shell/help/Help.h"
#include "shell/kit/FieldBudget.h"
#include "shell/kit/Grids.h"
#include "shell/kit/InputRows.h"
#include "shell/kit/PageLayout.h"
#include "shell/texts/ReadingOrder.h"
#include "topics/frame/InputRejected.h"
#include "topics/frame/LongRun.h"
#include "topics/frame/ResultsMemo.h"
#include "topics/frame/TopicPrinting.h"

namespace zw {

namespace {
// The dynamic property holding the place a stretched row needs at least.
constexpr const char* kLeastPlace = "zwLeastPlace";
// Said once per run: closing windows one after another, or opening them,
// must not repeat it.
bool g_toldInputsNotKept = false;
bool g_toldMemoryTooLarge = false;
bool g_toldMemoryGrown = false;
bool g_toldMemoryMixed = false;
// Where the memory file was kept before a window's loading cut from it
// (once per run: it then holds every section as it was).
QString g_memoryKeptAside;

// Inputs that cannot be kept are said once per run.
void tellInputsNotKept(QWidget* parent, const QString& text) {
  if (g_toldInputsNotKept) return;
  g_toldInputsNotKept = true;
  ShowInfoBox(parent, text);
}

QString inputsNotKeptText(const QString& file, const QString& reason) {
  return GetText(IDatei, 26) + QStringLiteral(":\n") + QDir::toNativeSeparators(file) + u'\n' + SystemReasonText(reason);
}

// Why a snapshot copies nothing: no picture drawn yet, or none on the page.
constexpr int kSnapshotNothingDrawn = 59;
constexpr int kSnapshotNoPictureOnPage = 60;
}  // namespace

// ----- configuration --------------------------------------------------------

std::vector<PageSpec> TopicConfig::inputAndResults(int resultsItem) {
  return {{PageKind::Input, 1}, {PageKind::Results, resultsItem}};
}
std::vector<PageSpec> TopicConfig::inputAndChart() { return {{PageKind::Input, 1}, {PageKind::Chart, 4}}; }
std::vector<PageSpec> TopicConfig::inputResultsChart() {
  return {{PageKind::Input, 1}, {PageKind::Results, 3}, {PageKind::Chart, 4}};
}
std::vector<PageSpec> TopicConfig::singlePage() { return {{PageKind::Input, 1}}; }
std::vector<PageSpec> TopicConfig::fourPages() {
  return {{PageKind::Input, 1}, {PageKind::Results, 3}, {PageKind::Chart, 4}, {PageKind::Other, 5}};
}

// ----- widgets ----------------------------------------------------------------

struct TopicWindow::PageWidgets {
  PageSpec spec;
  QWidget* page = nullptr;
  QGroupBox* content = nullptr;
  QGroupBox* legend = nullptr;
  QPushButton* ok = nullptr;
  QPushButton* esc = nullptr;
  QPushButton* help = nullptr;
};

namespace {

// A failure's message, and after it what it is about when it names it.
QString FailureText(int message, const std::u16string& subject) {
  return subject.empty() ? GetMessageText(message) : GetTextColon(IMeldung, message) + QString::fromStdU16String(subject);
}

// The cursor on an input after its box, what was refused selected, so that
// the next key replaces it: a field's text (a line edit, a spin box), or the
// part `span` names (a value in a list); a grid refused as a whole as one of
// its cells (the editor on its current cell, the text selected). A list
// without a span keeps its cursor: the next key must not replace it whole.
void FocusRefused(QWidget* input, const std::optional<TextSpan>& span = {}) {
  if (!input) return;
  if (auto* grid = qobject_cast<StringGrid*>(input)) {
    FocusCell(grid, std::max(1, grid->Col()), std::max(1, grid->Row()));
    return;
  }
  input->setFocus(Qt::OtherFocusReason);
  if (auto* edit = qobject_cast<QLineEdit*>(input)) {
    if (span)
      edit->setSelection(span->from, span->length);
    else
      edit->selectAll();
  } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(input)) {
    spin->selectAll();
  } else if (auto* list = qobject_cast<QPlainTextEdit*>(input); list && span) {
    QTextCursor c(list->document());
    const int end = list->document()->characterCount() - 1;
    c.setPosition(std::clamp(span->from, 0, end));
    c.setPosition(std::clamp(span->from + span->length, 0, end), QTextCursor::KeepAnchor);
    list->setTextCursor(c);
  }
}

}  // namespace

// The window's side of an input check.
class TopicWindow::CheckUi : public InputCheckUi {
public:
  explicit CheckUi(TopicWindow& w) : w_(w) {}
  void showPageOf(QWidget* input) override { w_.showPageHolding(input); }
  bool showError(int message, const std::u16string& subject) override {
    QPointer<TopicWindow> alive(&w_);
    ShowErrorBox(&w_, FailureText(message, subject));
    return !alive.isNull();
  }
  void focusField(QWidget* field) override { FocusRefused(field); }
  void focusCell(StringGrid* grid, int col, int row) override { FocusCell(grid, col, row); }

private:
  TopicWindow& w_;
};

namespace {
// The results memo (topics/frame/ResultsMemo.h). It follows the window's
// direction: right to left its scroll bar stands on the left like the rest
// of the window mirrored, and its lines are read from the right.
ResultsMemo* newMemo(QWidget* parent) {
  auto* memo = new ResultsMemo(parent);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Tab goes on to the page's buttons; it types no tab into the results.
  memo->setTabChangesFocus(true);
  return memo;
}
}  // namespace

TopicWindow::TopicWindow(QWidget* owner, std::string_view className, TopicConfig config)
    : TopicWindowBase(owner, className), config_(std::move(config)) {
  if (config_.pages.empty()) config_.pages = TopicConfig::singlePage();
  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setFocusPolicy(Qt::NoFocus);  // it shows no focus: Tab passes it by
  // The page control fills the window, but never gets smaller than its
  // inputs need while they show (fitPageControl); a smaller window scrolls.
  scroll_->setWidgetResizable(false);
  tabs_ = new PageControl(config_.tabStyle == TabStyle::Shell ? CaptionTabBar::CaptionStyle::Shell
                                                              : CaptionTabBar::CaptionStyle::Topic,
                          scroll_);
  scroll_->setWidget(tabs_);
  buildPages();
  longRun_ = new LongRun(this);
  // A step that fails (or refuses an input) fails like a computation.
  longRun_->setFailureReaction([self = QPointer<TopicWindow>(this)](const CalcFailure& f) {
    if (self) self->failWith(f);
  });
  if (memo_) {
    memo_->startRun = [this](std::unique_ptr<Stepper> run) { return startLongRun(std::move(run)); };
    memo_->tell = [this](int message) { reportFailure(GetMessageText(message)); };
  }
  connect(tabs_, &QTabWidget::currentChanged, this, &TopicWindow::pageChanged);
}

TopicWindow::~TopicWindow() {
  // Qt hides the window and deletes the controls only after this part of the
  // window is gone; hiding moves the focus, and a control that computes when
  // it loses the focus must not call into a window half taken down.
  for (QObject* o : findChildren<QObject*>()) o->disconnect(this);
}

void TopicWindow::buildPages() {
  for (const PageSpec& spec : config_.pages) {
    PageWidgets p{spec};
    p.page = new QWidget;
    p.content = new QGroupBox(p.page);
    p.legend = new QGroupBox(p.page);
    p.ok = new QPushButton(p.legend);
    p.esc = new QPushButton(p.legend);
    p.help = new QPushButton(p.legend);
    connect(p.ok, &QPushButton::clicked, this, guardedSlot([this] { okClicked(); }));
    connect(p.esc, &QPushButton::clicked, this, guardedSlot([this] { escClicked(); }));
    connect(p.help, &QPushButton::clicked, this, guardedSlot([this] { helpClicked(); }));
    p.legend->installEventFilter(this);
    p.page->installEventFilter(this);
    if (spec.kind == PageKind::Input && !taskPanel_) {
      taskPanel_ = new QFrame(p.content);
      taskLabel_ = new QLabel(taskPanel_);
      inputArea_ = new QWidget(p.content);
    }
    if (spec.kind == PageKind::Results && !memo_) memo_ = newMemo(p.content);
    tabs_->addTab(p.page, QString());
    pages_.push_back(p);
  }
  // One-page topics show their memo below the inputs; the topic places it.
  if (!memo_ && inputArea_) memo_ = newMemo(inputArea_);
}

QString TopicWindow::section() const {
  return classInfo() ? QString::fromUtf8(classInfo()->section.data(), static_cast<qsizetype>(classInfo()->section.size()))
                     : QString();
}

QString TopicWindow::memoryFile() const {
  const QString& folder = shellState().DataFolder;
  return folder.isEmpty() ? QString() : locateFile(folder, config_.memoryFileName);
}

int TopicWindow::pageCount() const { return static_cast<int>(pages_.size()); }
int TopicWindow::currentPage() const { return tabs_->currentIndex(); }

QWidget* TopicWindow::page(int i) const { return i >= 0 && i < pageCount() ? pages_[i].page : nullptr; }
QGroupBox* TopicWindow::contentBox(int i) const { return i >= 0 && i < pageCount() ? pages_[i].content : nullptr; }
QGroupBox* TopicWindow::legendBox(int i) const { return i >= 0 && i < pageCount() ? pages_[i].legend : nullptr; }
QPushButton* TopicWindow::okButton(int i) const { return i >= 0 && i < pageCount() ? pages_[i].ok : nullptr; }
QPushButton* TopicWindow::escButton(int i) const { return i >= 0 && i < pageCount() ? pages_[i].esc : nullptr; }
QPushButton* TopicWindow::helpButton(int i) const { return i >= 0 && i < pageCount() ? pages_[i].help : nullptr; }

int TopicWindow::pageOf(PageKind kind) const {
  for (int i = 0; i < pageCount(); ++i)
    if (pages_[static_cast<std::size_t>(i)].spec.kind == kind) return i;
  return -1;
}

QPlainTextEdit* TopicWindow::memo() const { return memo_; }

QStringList TopicWindow::memoLines() const {
  return memo_ ? memo_->lines() : QStringList();
}

// Each line in the reading order of the window (ReadingOrder.h).
void TopicWindow::setMemoLines(const QStringList& lines) {
  if (!memo_) return;
  memo_->setLines(lines);
  resultsWritten();
}

void TopicWindow::appendMemoLines(const QStringList& lines) {
  if (!memo_) return;
  memo_->appendLines(lines);
  resultsWritten();
}

void TopicWindow::resultsWritten() {
  // Results written at once are of the inputs as they stand, also where a
  // road that is no computation of the results page writes them (a button
  // of a one-page window). Those a run writes as it ends are of the inputs
  // it started from, which an input typed meanwhile does not change; lines
  // it writes on its way make nothing current.
  if (runEnding_)
    resultsInputs_ = *runEnding_;
  else if (!longRun_ || !longRun_->running())
    resultsInputs_ = inputsDigest();
}

QString TopicWindow::taskText() const { return GetText(textPage(), 1); }

QFont TopicWindow::memoFont() const { return fonts()[config_.memoFont].font; }

// ----- creation, size, layout ---------------------------------------------

void TopicWindow::initTopic() {
  // The window's grids share one text budget, so that nothing they can hold
  // keeps OK, which reads every cell, for long (shell/kit/GridCellStore.h);
  // its fields take from it too, so that no texts they hold keep a layout
  // or a paint of the window for long (shell/kit/FieldBudget.h).
  const auto budget = std::make_shared<GridTextBudget>();
  for (StringGrid* grid : findChildren<StringGrid*>()) grid->shareTextBudget(budget);
  fieldBudget_ = new FieldTextBudget(this, budget);
  // The fields lay out their texts once the first layout has given them
  // their fonts: a field's first font, even the one it showed already, lays
  // out its whole text again.
  FieldLayoutHold hold(fieldBudget_);
  setDefaultSize();
  showPageSilently(0);
  if (memo_) memo_->clear();
  // The pages' font before their fields get their texts: set after, it lays
  // out every text again (a field of 32,767 characters takes milliseconds).
  tabs_->setFont(fonts().TextFont.font);
  // A memory file that fails to load still leaves a usable window.
  // A window without stored inputs opens with the topic's initial values,
  // whether the memory option is on (a memory file without the section) or
  // off (no file at all).
  runGuarded([this] {
    if (shellState().MemoryOption) {
      const QString file = memoryFile();
      setAsideOversizedMemory(file);
      loadInputsTelling(file);
    } else {
      loadInputs(QString());
      noMemoryDefaults();
    }
  });
  created_ = true;
  orderTabChain();
  relayout();
  // The first layout told what the input page needs.
  setDefaultSize();
}

void TopicWindow::orderTabChain() {
  // The buttons are made with the pages, before the topic's controls: Tab
  // past a page's last control goes on to OK, ESC and Help. A one-page
  // topic's memo, made with the frame too, stands below its inputs: Tab
  // reaches it after them.
  for (const PageWidgets& p : pages_) {
    if (memo_ && inputArea_ && p.content->isAncestorOf(inputArea_) && inputArea_->isAncestorOf(memo_))
      PutButtonsLastInTabChain(p.content, {memo_, p.ok, p.esc, p.help});
    else
      PutButtonsLastInTabChain(p.content, {p.ok, p.esc, p.help});
  }
}

QSize TopicWindow::defaultSize() const { return atLeastInputs(DefaultFormSizeAt(textPage(), shellState().Zoom)); }

QSize TopicWindow::atLeastInputs(QSize size) const {
  if (!tabs_ || !scroll_) return size;
  // Never smaller than the input page needs: a window opens without scroll bars.
  const QSize around = scroll_->size() - scroll_->maximumViewportSize();
  return size.expandedTo(inputsNeed_ + around);
}

QSize TopicWindow::sizeHint() const { return defaultSize(); }

void TopicWindow::setDefaultSize() {
  const QSize size = defaultSize();
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    if (sub->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)) return;
    sub->resize(size + (sub->size() - sub->contentsRect().size()));
    return;
  }
  if (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)) return;
  resize(size);
}

void TopicWindow::applySizePolicy() {
  switch (config_.size) {
    case SizePolicy::DefaultOnCreate: break;
    case SizePolicy::KeepDefault: setDefaultSize(); break;
    case SizePolicy::HoldWidth: {
      const int w = config_.heldWidth > 0 ? ScalePixels(config_.heldWidth) : defaultSize().width();
      if (width() == w || (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized))) break;
      if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        if (sub->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)) break;
        sub->resize(w + (sub->width() - sub->contentsRect().width()), sub->height());
      } else
        resize(w, height());
      break;
    }
  }
}

void TopicWindow::relayout() {
  if (inLayout_) return;
  inLayout_ = true;
  guardedLayout([this] {
    applySizePolicy();
    fitPageControl();
    setWindowTitle(GetText(textPage(), 0));
    tabs_->setFont(fonts().TextFont.font);
    for (int i = 0; i < pageCount(); ++i) {
      const PageSpec& s = pages_[static_cast<std::size_t>(i)].spec;
      tabs_->setTabText(i, GetText(s.captionPage, s.captionItem));
    }
    layoutPages();
  });
  inLayout_ = false;
  secondPass_ = false;
  rebuildPictureGuarded();
}

void TopicWindow::rebuildPictureGuarded() {
  if (created_) runGuarded([this] { rebuildPicture(); });
}

void TopicWindow::layoutPage(int index) {
  const PageWidgets& p = pages_[static_cast<std::size_t>(index)];
  LayoutInputPage(p.page->width(), p.content, p.legend, p.ok, p.esc, p.help);
}

void TopicWindow::layoutPages() {
  // The page control sizes only the page showing; the others would keep the
  // size they had when last shown, or none at all. A picture printed or
  // copied from a page not showing is laid out at the size it shows with.
  if (QWidget* shown = tabs_->currentWidget()) {
    const QSize around = (tabs_->size() - shown->size()).expandedTo(QSize(0, 0));
    for (int i = 0; i < pageCount(); ++i) {
      const PageWidgets& p = pages_[static_cast<std::size_t>(i)];
      if (p.page == shown) continue;
      const QRect place(shown->pos(), (pageControlSize(i) - around).expandedTo(QSize(0, 0)));
      if (p.page->geometry() != place) p.page->setGeometry(place);
    }
  }
  for (int i = 0; i < pageCount(); ++i) {
    const PageWidgets& p = pages_[static_cast<std::size_t>(i)];
    if (p.spec.kind == PageKind::Input || p.spec.kind == PageKind::Results)
      LayoutInputPage(p.page->width(), p.content, p.legend, p.ok, p.esc, p.help);
    else
      layoutPage(i);
    if (p.spec.kind == PageKind::Input && taskPanel_ && taskPanel_->parentWidget() == p.content) {
      SetupTextPanelTop(taskLabel_, taskPanel_, fonts().TextFont.font, taskText(), config_.taskLines);
      const QRect client = p.content->contentsRect();
      const int top = taskPanel_->geometry().bottom() + 1;
      inputArea_->setGeometry(client.left(), top, client.width(), std::max(0, client.bottom() + 1 - top));
      // Topics place their rows from the left; a right-to-left window shows
      // them mirrored, captions right of their fields.
      UnmirrorChildren(inputArea_);
      layoutInputs();
      MirrorChildren(inputArea_);
    }
    if (p.spec.kind == PageKind::Results && memo_ && memo_->parentWidget() == p.content) {
      memo_->setGeometry(p.content->contentsRect());
      memo_->setFont(memoFont());
    }
  }
  // A new minimum size resizes the pages: one more pass lays them out at
  // their new size (and only one, should a topic place its rows by the page
  // width).
  if (updateScrollRange() && !secondPass_) {
    secondPass_ = true;
    layoutPages();
    secondPass_ = false;
  }
}

bool TopicWindow::updateScrollRange() {
  // The input page must show its last field and the button bar beside it;
  // a smaller window scrolls.
  const int input = pageOf(PageKind::Input);
  if (input < 0) return false;
  QWidget* pageWidget = page(input);
  QRect used;
  // A control counts with its place in the page; a stretched row with the
  // place it needs at least.
  const auto count = [&](const QWidget* w) {
    // A grid registered on another page (a second matrix) needs no room here.
    if (!pageWidget->isAncestorOf(w)) return;
    const QWidget* parent = w->parentWidget();
    const QVariant least = w->property(kLeastPlace);
    QRect r = w->geometry();
    if (least.isValid()) {
      r = least.toRect();  // placed from the left; the rows stand mirrored right to left
      if (parent->isRightToLeft()) r.moveLeft(parent->width() - r.right() - 1);
    }
    used |= QRect(parent->mapTo(pageWidget, r.topLeft()), r.size());
  };
  // Every control of the input area counts (rows, radio groups, panels,
  // charts), not only the registered fields.
  if (inputArea_ && inputArea_->parentWidget())
    for (const QWidget* c : inputArea_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (!c->isWindow() && !c->isHidden()) count(c);
  for (const InputField& f : fields_.fields())
    if (f.edit) count(f.edit);
  for (const GridBinding& g : fields_.grids())
    if (g.grid) count(g.grid);
  if (used.isNull()) return false;
  // Mirrored, the controls need the room from their leftmost edge to the
  // page's right edge: what they need from the left edge unmirrored.
  if (pageWidget->isRightToLeft()) used.moveLeft(pageWidget->width() - used.right() - 1);
  // What the page control adds around a page (its tab row and frame); before
  // the control is laid out, the height of its tab row.
  const QSize around = tabs_->size() - pageWidget->size();
  const int aroundH = std::max(around.height(), tabs_->tabBar()->sizeHint().height());
  // The frame of the input box beside and below the input area: a control
  // at the area's edge must not end under it.
  QMargins frame;
  if (inputArea_ && inputArea_->parentWidget()) {
    const QWidget* box = inputArea_->parentWidget();
    const QRect area = inputArea_->geometry();
    frame = QMargins(0, 0, std::max(0, box->width() - area.right() - 1), std::max(0, box->height() - area.bottom() - 1));
  }
  // A control at the right edge keeps a gap to the box's frame line, as the
  // rows keep one on the left.
  const int gap = ScalePixels(8);
  const QSize minimum(used.right() + 1 + frame.right() + gap + ScalePixels(88) + std::max(0, around.width()),
                      used.bottom() + 1 + frame.bottom() + aroundH);
  if (minimum == inputsNeed_) return false;
  // A window at its default size keeps it as the need changes.
  const bool atDefault = size() == defaultSize();
  inputsNeed_ = minimum;
  if (atDefault) setDefaultSize();
  fitPageControl();
  return true;
}

void TopicWindow::countAsPlaced(QWidget* w, const QRect& least) { w->setProperty(kLeastPlace, least); }

void TopicWindow::placeStretched(QWidget* w, const QRect least, int right, int bottom) {
  const QSize area = inputArea_->size();
  const int width = std::max(least.width(), area.width() - least.left() - right);
  const int height = bottom < 0 ? least.height() : std::max(least.height(), area.height() - least.top() - bottom);
  w->setGeometry(least.left(), least.top(), width, height);
  countAsPlaced(w, least);
}

bool TopicWindow::followsWindow(int page) const {
  if (page < 0 || page >= pageCount()) return false;
  const PageKind kind = pages_[static_cast<std::size_t>(page)].spec.kind;
  return kind == PageKind::Chart || kind == PageKind::Results;
}

void TopicWindow::fitPageControl() {
  scroll_->setGeometry(rect());
  // Its least size is the inputs' while they show, none while a page that
  // follows the window shows (set after the resize, which it would clamp).
  tabs_->setMinimumSize(0, 0);
  tabs_->resize(pageControlSize(currentPage()));
  // (None known yet before the first layout: an empty size, not an invalid one.)
  tabs_->setMinimumSize(followsWindow(currentPage()) ? QSize(0, 0) : inputsNeed_.expandedTo(QSize(0, 0)));
}

QSize TopicWindow::pageControlSize(int page) const {
  const QSize minimum = followsWindow(page) ? QSize(0, 0) : inputsNeed_;
  QSize room = scroll_->maximumViewportSize();
  const int bar = scroll_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll_);
  bool across = false, down = false;
  for (int pass = 0; pass < 2; ++pass) {  // one scroll bar can make room for the other one too small
    if (!across && minimum.width() > room.width()) {
      across = true;
      room.rheight() -= bar;
    }
    if (!down && minimum.height() > room.height()) {
      down = true;
      room.rwidth() -= bar;
    }
  }
  return room.expandedTo(minimum);
}

// ----- pages --------------------------------------------------------------

void TopicWindow::showPageSilently(int index) {
  {
    const QSignalBlocker block(tabs_);
    tabs_->setCurrentIndex(index);
  }
  shownPage_ = tabs_->currentIndex();
  fitPageControl();
}

void TopicWindow::pageChanged(int index) {
  // The page shows at its own size before its entry lays out or draws it.
  fitPageControl();
  // A table being written stops for the page clicked; a click on its tab
  // while the cursor stood in the table's fields was lost otherwise.
  if (longRun_->running() && longRun_->givesWayToOtherPages() && index != shownPage_) longRun_->stop();
  if (longRun_->running()) {
    // A tab clicked during a run enters nothing, so it must not show either:
    // its page would stay empty or show old results after the run.
    if (shownPage_ >= 0 && shownPage_ != currentPage()) showPageSilently(shownPage_);
    return;
  }
  if (index < 0 || index >= pageCount()) return;
  // A box of this change (a refused input) may activate the window again:
  // that activation must not start a second reading under the open box.
  if (changingPage_) return;
  shownPage_ = index;
  QPointer<TopicWindow> self(this);
  bool otherFailure = false;
  changingPage_ = true;
  runGuarded([this, index, &otherFailure] {
    try {
      switch (pages_[static_cast<std::size_t>(index)].spec.kind) {
        case PageKind::Input: focusFirstInput(); break;
        case PageKind::Results: computeAndReport(); break;
        case PageKind::Chart:
          enterChartPage(index);
          // Unless entering it failed and brought the inputs back.
          if (currentPage() != index) break;
          rebuildPicture();
          // A window without a results page computes here.
          if (pageOf(PageKind::Results) < 0 && !computationRunning()) resultsInputs_ = inputsDigest();
          break;
        case PageKind::Other: enterOtherPage(index); break;
      }
    } catch (const CalcFailure&) {
      throw;  // failComputation or rejectInput, through the guard
    } catch (...) {
      // Whatever else failed, the inputs come back to the front.
      otherFailure = true;
      showPageSilently(std::max(0, pageOf(PageKind::Input)));
      throw;
    }
  });
  if (!self) return;
  changingPage_ = false;
  if (otherFailure && currentPage() == pageOf(PageKind::Input)) FocusRefused(firstInput());
}

void TopicWindow::guardedLayout(const std::function<void()>& layout) {
  // A layout that fails fails again at every resize: it is shown once, and
  // again only after a layout in between went through.
  if (!layoutFailing_) {
    layoutFailing_ = !runGuarded(layout);
    return;
  }
  try {
    layout();
    layoutFailing_ = false;
  } catch (...) {
    // Already shown.
  }
}

bool TopicWindow::runGuarded(const std::function<void()>& action) {
  QPointer<TopicWindow> self(this);
  return RunGuarded(this, action, [self](const CalcFailure& f) {
    if (self) self->failWith(f);
  });
}

void TopicWindow::computeNow() {
  if (longRun_->running()) return;
  runGuarded([this] { runComputation(); });
}

bool TopicWindow::readInputs() {
  CheckUi ui(*this);
  return CheckInputs(fields_, ui);
}

void TopicWindow::runComputation() {
  // Until this computation has given its results, none are of the inputs
  // as they stand: a refused input or a failure leaves Print nothing to
  // take (it computes first, and says why it prints nothing).
  resultsInputs_.clear();
  if (!readInputs()) return;
  {
    const QScopedValueRollback<bool> computing(computing_, true);
    computeMemo();
  }
  hasResults_ = true;
  // A computation on the stepper makes its results current as it completes.
  if (!computationRunning()) resultsInputs_ = inputsDigest();
  ++resultsStamp_;
  rebuildPicture();
}

bool TopicWindow::computationRunning() const {
  return computationRun_ != 0 && longRun_->running() && longRun_->starts() == computationRun_;
}

QByteArray TopicWindow::inputsDigest() const {
  QCryptographicHash digest(QCryptographicHash::Sha256);
  fields_.addInputsTo(digest);
  AddTextTo(digest, inputsBesideRegistry());
  // The choices among the inputs that no worksheet keeps (a derivative
  // asked for, an angle unit, a count of lines) count as well.
  if (inputArea_) {
    QString choices;
    for (const QAbstractButton* b : inputArea_->findChildren<QAbstractButton*>())
      if (b->isCheckable()) choices += b->isChecked() ? u'1' : u'0';
    for (const QAbstractSpinBox* b : inputArea_->findChildren<QAbstractSpinBox*>()) choices += b->text() + u'\x1f';
    for (const QComboBox* b : inputArea_->findChildren<QComboBox*>()) choices += QString::number(b->currentIndex()) + u'\x1f';
    AddTextTo(digest, choices);
  }
  return digest.result();
}

bool TopicWindow::resultsCurrent() const { return !resultsInputs_.isEmpty() && resultsInputs_ == inputsDigest(); }

void TopicWindow::computeMemo() {
  if (!memo_ || config_.memo != MemoPolicy::ClearPerComputation) return compute();
  // A computation that fails before it writes a line leaves the last results
  // in place; one that fails later leaves what it wrote.
  const ResultsMemo::Content before = memo_->content();
  // A value short of digits is computed again at more bits
  // (ComputeShowingDigits), each time from an empty memo. The kernel's
  // messages of an attempt made again are dropped: the next attempt says
  // what still holds (where they are collected to show after computing).
  std::optional<KernelMessageCollector> messages;
  try {
    ComputeShowingDigits(
        [&] {
          if (KernelMessageCollector::active()) messages.emplace();
          memo_->clear();
          compute();
        },
        [&] {
          if (messages) messages->take();
          messages.reset();
          // A run the attempt started on the stepper goes on as it is.
          return !longRun_->running();
        });
  } catch (...) {
    messages.reset();
    if (memo_->document()->isEmpty()) memo_->setContent(before);
    throw;
  }
}

void TopicWindow::computeAndReport() {
  // What the kernel had to say while computing is shown once the
  // computation is over, in order, before a failure of the computation.
  try {
    runComputation();
  } catch (...) {
    ShowPendingKernelMessages(this);
    throw;
  }
  ShowPendingKernelMessages(this);
}

void TopicWindow::failComputation(int message) { rejectInput(failureFocus(), message); }

void TopicWindow::failWith(const CalcFailure& failure) {
  // A refusal or a failure (of a step too) leaves no results of the inputs
  // as they stand.
  resultsInputs_.clear();
  const QString text = FailureText(failure.message(), failure.subject());
  const auto* refused = dynamic_cast<const InputRejected*>(&failure);
  rejectField(refused ? QString::fromStdString(refused->field()) : QString(), text,
              refused ? refused->span() : std::nullopt);
}

QWidget* TopicWindow::inputFor(const QString& key) const {
  const InputField* f = fields_.field(key);
  return f ? f->edit : nullptr;
}

void TopicWindow::rejectField(const QString& key, const QString& text, const std::optional<TextSpan>& span) {
  if (key.isEmpty()) {
    refuseInput(failureFocus(), text);
    return;
  }
  for (const GridBinding& g : fields_.grids()) {
    if (!g.grid || !g.cellKey) continue;
    for (int row = 1; row < g.grid->RowCount(); ++row)
      for (int col = 1; col < g.grid->ColCount(); ++col)
        if (g.cellKey(col, row).compare(key, Qt::CaseInsensitive) == 0) {
          refuseCell(g.grid, col, row, text);
          return;
        }
  }
  QWidget* field = inputFor(key);
  refuseInput(field ? field : failureFocus(), text, field ? span : std::nullopt);
}

void TopicWindow::showPageHolding(QWidget* input) {
  // The page showing keeps the front when it holds the input (a value
  // table's step, say); else the page that holds it, else the input page.
  const int current = currentPage();
  if (input && current >= 0 && page(current)->isAncestorOf(input)) return;
  int holding = -1;
  for (int i = 0; input && i < pageCount(); ++i)
    if (page(i)->isAncestorOf(input)) holding = i;
  showPageSilently(holding >= 0 ? holding : std::max(0, pageOf(PageKind::Input)));
}

bool TopicWindow::rejectInput(QWidget* field, int message) { return refuseInput(field, GetMessageText(message)); }

bool TopicWindow::refuseInput(QWidget* field, const QString& text, const std::optional<TextSpan>& span) {
  // A box that names no input (too few given, too many) puts the cursor
  // where a failed computation does.
  if (!field) field = failureFocus();
  showPageHolding(field);
  QPointer<TopicWindow> alive(this);
  QPointer<QWidget> bad(field);
  ShowErrorBox(this, text);
  if (alive && bad) FocusRefused(bad, span);
  return false;
}

bool TopicWindow::rejectCell(StringGrid* grid, int col, int row, int message) {
  return refuseCell(grid, col, row, GetMessageText(message));
}

bool TopicWindow::refuseCell(StringGrid* grid, int col, int row, const QString& text) {
  // The box first, then the cell editor.
  showPageHolding(grid);
  QPointer<StringGrid> alive(grid);
  ShowErrorBox(this, text);
  if (alive) FocusCell(alive, col, row);
  return false;
}

bool TopicWindow::checkGridCells(StringGrid* grid, char16_t kind) {
  CheckUi ui(*this);
  return CheckGridCells(*grid, ui, kind);
}

// A run of the window: its stepper, the inputs it started from, and
// whether the computation started it. As it ends, what its stepper writes
// to the memo is of those inputs; a computation that completed makes them
// the results' inputs.
class TopicWindow::WindowRun : public Stepper {
public:
  WindowRun(TopicWindow& window, std::unique_ptr<Stepper> run, QByteArray inputs, bool computation)
      : window_(window), run_(std::move(run)), inputs_(std::move(inputs)), computation_(computation) {}
  bool step() override { return run_->step(); }
  bool givesWayToOtherPages() const override { return run_->givesWayToOtherPages(); }
  void finish(End end, int message) override {
    // A computation stopped or failed gives no results, whatever its end
    // writes (a note that it was stopped).
    const bool results = !computation_ || end == End::Finished;
    const QByteArray none;
    {
      const QScopedValueRollback<const QByteArray*> ending(window_.runEnding_, results ? &inputs_ : &none);
      run_->finish(end, message);
    }
    if (computation_ && end == End::Finished) window_.resultsInputs_ = inputs_;
  }

private:
  TopicWindow& window_;  // the window owns the run (its LongRun)
  std::unique_ptr<Stepper> run_;
  QByteArray inputs_;
  bool computation_;
};

bool TopicWindow::startLongRun(std::unique_ptr<Stepper> stepper) {
  if (!stepper || longRun_->running()) return false;
  QByteArray inputs = inputsDigest();
  if (!longRun_->start(std::make_unique<WindowRun>(*this, std::move(stepper), inputs, computing_))) return false;
  if (computing_) {
    computationRun_ = longRun_->starts();
    computationInputs_ = std::move(inputs);
  }
  return true;
}

void TopicWindow::dropRun() {
  ++drops_;
  if (longRun_->running()) longRun_->stop();
}

void TopicWindow::languageChanging() {
  runGuarded([this] { dropRun(); });
}

QWidget* TopicWindow::firstInput() const {
  for (const InputField& f : fields_.fields())
    if (f.edit) return f.edit;
  for (const GridBinding& g : fields_.grids())
    if (g.grid) return g.grid;
  return nullptr;
}

void TopicWindow::focusFirstControl() {
  QWidget* first = firstInput();
  if (currentPage() == pageOf(PageKind::Input) && first && first->isVisible() && first->isEnabled())
    return focusFirstInput();
  TopicWindowBase::focusFirstControl();
}

void TopicWindow::focusFirstInput() {
  if (QWidget* w = firstInput()) w->setFocus(Qt::OtherFocusReason);
}

void TopicWindow::okClicked() {
  const int n = pageCount();
  const int i = currentPage();
  if (longRun_->running()) {
    // A run that writes the page showing (a results memo, the list of a
    // one-page window) goes on: OK would only start it again. Any other (a
    // chart being drawn) gives way to what OK asks for.
    if (n == 1 || i < 0 || pages_[static_cast<std::size_t>(i)].spec.kind == PageKind::Results) return;
    longRun_->stop();
  }
  // A one-page window computes in place.
  if (n == 1) return computeNow();
  const int next = n == 2 ? 1 - i : (n > 0 ? (i + 1) % n : 0);
  showPageSilently(next);
  pageChanged(next);
}

void TopicWindow::escClicked() {
  if (longRun_->running()) {
    longRun_->stop();
    return;
  }
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
    sub->close();
  else
    close();
}

void TopicWindow::legendClicked(int) { setDefaultSize(); }

void TopicWindow::helpClicked() { ShowCompiledHelp(HelpContextOf(textPage())); }

// ----- worksheets -----------------------------------------------------------

void TopicWindow::loadInputs(const QString& file) {
  // Nothing computed from the inputs before lands after them.
  dropRun();
  // The results of the inputs before are gone (a topic whose loading
  // computes gives new ones).
  hasResults_ = false;
  resultsInputs_.clear();
  ++resultsStamp_;
  showPageSilently(std::max(0, pageOf(PageKind::Input)));
  const IniFile ini = OpenWorksheet(file);  // no file (an empty name) reads as empty: the defaults
  fieldsCut_ += fields_.load(ini, section());
  // What the file held beyond the budget is cut before anything reads it.
  if (fieldBudget_) budgetCuts_ += fieldBudget_->cutToRoom();
  if (!ini.hasSection(section())) initialValues();
  afterLoad();
}

void TopicWindow::loadInputsTelling(const QString& file) {
  struct Count {
    QPointer<StringGrid> grid;
    int cut;
  };
  std::vector<Count> before;
  for (StringGrid* g : findChildren<StringGrid*>()) before.push_back({g, g->cellsCut()});
  fieldsCut_ = 0;
  budgetCuts_ = 0;
  // Nothing computed from the inputs before lands after them, also where a
  // topic loads its inputs by its own rules.
  dropRun();
  // The results are of the inputs before, also where a topic loads its
  // inputs by its own rules (a loading that computes gives new ones).
  hasResults_ = false;
  resultsInputs_.clear();
  QPointer<TopicWindow> alive(this);
  // The memory file is written back when the window closes: what a loading
  // cut from it would be lost for good, so the file as it was is kept
  // beside it first (once per run).
  const bool memory = !file.isEmpty() && file == memoryFile() && !readsAsCsv(file);
  const auto keepUncut = [this, &file](QStringList& said) {
    if (g_memoryKeptAside.isEmpty()) {
      QString error;
      g_memoryKeptAside = KeepFileAsideAndAnew(file, failureTold(file), &error);
      if (g_memoryKeptAside.isEmpty()) return void(said << FileNotWrittenText(file, error));
    }
    said << GetTextColon(IDatei, 35) + QDir::toNativeSeparators(g_memoryKeptAside);
  };
  {
    // The texts go in without a layout; each field lays out what it keeps
    // of them once, when the hold ends.
    FieldLayoutHold hold(fieldBudget_);
    try {
      loadInputs(file);
    } catch (const InputRejected& refused) {
      // A list the window takes only up to its limit (cut, and said so).
      if (alive && memory && refused.message() == msg::TooManyData) {
        QStringList said;
        keepUncut(said);
        ShowInfoBox(this, QDir::toNativeSeparators(file) + u'\n' + said.join(u'\n'));
      }
      throw;
    }
    if (!alive) return;
    // Fields a topic loads with its own code, cut as the registered ones are.
    if (fieldBudget_) budgetCuts_ += fieldBudget_->cutToRoom();
    // No open cell editor keeps what was typed or its cursor from before the
    // load: the next key replaces the loaded text.
    for (StringGrid* g : findChildren<StringGrid*>()) g->renewEditor();
  }
  bool cells = false, budget = false;
  for (const Count& c : before) {
    if (!c.grid || c.grid->cellsCut() == c.cut) continue;
    (c.grid->lastBudgetCut() > c.cut ? budget : cells) = true;
  }
  // Said once for the whole file, whatever and however much it cut.
  QStringList said;
  if (fieldsCut_ > 0) said << GetText(IDatei, 31);
  if (budget || budgetCuts_ > 0)
    said << BudgetCutText();
  else if (cells)
    said << CellsCutText();
  const bool cut = !said.isEmpty();
  // Lines another program wrote in another encoding into a file in UTF-8;
  // of the memory file, which every window reads, once per run.
  if (!file.isEmpty() && !readsAsCsv(file) && OpenWorksheet(file).mixedEncoding() &&
      !(memory && std::exchange(g_toldMemoryMixed, true)))
    said << GetText(IDatei, 36);
  if (said.isEmpty()) return;
  QStringList after;
  if (cut && memory) keepUncut(after);
  ShowInfoBox(this, (said + QStringList{QDir::toNativeSeparators(file)} + after).join(u'\n'));
}

bool TopicWindow::readsAsCsv(const QString& file) const {
  const TopicClassInfo* c = classInfo();
  return c && (c->csvWorksheet || (c->csvByName && file.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)));
}

void TopicWindow::setAsideOversizedMemory(const QString& file) {
  if (file.isEmpty() || readsAsCsv(file)) return;
  QString reason;
  {
    const IniFile memory = OpenWorksheet(file);
    // One that could not be read is left where it is: it may read again.
    const IniFile::ReadProblem problem = memory.readProblem();
    if (problem == IniFile::ReadProblem::None || problem == IniFile::ReadProblem::Unreadable) return;
    reason = memory.readProblemReason();
  }
  // Holding more than any the program writes, or no text, it came from
  // elsewhere (or a later version): it stays as it is under another name,
  // and the inputs of every window are kept in a new one. Said once per
  // run, with what is wrong with it.
  const QString aside = SetFileAside(file);
  if (g_toldMemoryTooLarge) return;
  g_toldMemoryTooLarge = true;
  if (aside.isEmpty())
    reportFailure(FileNotReadText(file, reason));
  else
    ShowInfoBox(this, FileNotReadText(file, reason) + u'\n' + GetTextColon(IDatei, 35) + QDir::toNativeSeparators(aside));
}

bool TopicWindow::saveInputs(const QString& file, QString* error) {
  if (file.isEmpty()) return true;
  IniFile ini = OpenWorksheet(file);
  fields_.save(ini, section(), config_.save);
  return writeInputs(ini, error);
}

bool TopicWindow::writeInputs(IniFile& ini, QString* error) {
  if (!writing_) return ini.save(error);
  QString reason;
  if (ini.saveInBackground(&reason, writing_->done)) return true;
  if (writing_->memory && reason == FileReasonCode(FileReason::WouldBeTooLarge)) {
    // The memory file just under its limit (sections of windows this
    // version does not know, say) and a section grown: the old file is set
    // aside unchanged, and the new one keeps the sections of every window,
    // those not opened in this run too; only the others stay behind, in
    // the old file. What is kept depends on the names alone, never on
    // which window wrote last. Should the windows' sections alone be too
    // many (written by hand), the new one keeps what this run saved.
    const QString file = ini.path();
    const auto aside = [file] { return SetFileAside(file); };
    ini.keepSections(IsWindowSection);
    if (ini.saveInBackground(&reason, writing_->done, aside)) return true;
    if (reason == FileReasonCode(FileReason::WouldBeTooLarge)) {
      ini.keepChangedOnly();
      if (ini.saveInBackground(&reason, writing_->done, aside)) return true;
    }
  }
  if (error) *error = reason;
  return false;
}

IniWriteDone TopicWindow::failureTold(const QString& file) {
  return [alive = QPointer<TopicWindow>(this), file](const IniWriteOutcome& outcome) {
    if (outcome.written) return;
    const QString text = FileNotWrittenText(file, outcome.reason);
    if (alive)
      alive->reportFailure(text);
    else
      ShowErrorBox(nullptr, text);
  };
}

bool TopicWindow::saveInputsFor(const QString& file, const Writing& writing, QString* error) {
  writing_ = &writing;
  const bool ok = saveInputs(file, error);
  writing_ = nullptr;
  return ok;
}

void TopicWindow::cmdLoad(const QString& file) {
  // A worksheet that cannot be read, or holds more than any the program
  // writes, changes nothing: the inputs stay, and the reason is said.
  if (!readsAsCsv(file)) {
    const IniFile sheet = OpenWorksheet(file);
    if (sheet.readProblem() != IniFile::ReadProblem::None) {
      reportFailure(FileNotReadText(file, sheet.readProblemReason()));
      return;
    }
  }
  loadInputsTelling(file);
  rebuildPicture();
}

void TopicWindow::cmdSave(const QString& file) {
  QString error;
  if (!saveInputsFor(file, {failureTold(file), false}, &error)) reportFailure(FileNotWrittenText(file, error));
}

bool TopicWindow::reportFailure(const QString& text) {
  QPointer<TopicWindow> alive(this);
  ShowErrorBox(this, text);
  return !alive.isNull();
}

void TopicWindow::cmdNew(const QString& file) {
  dropRun();
  if (!file.isEmpty()) {
    // Only this window's section goes; a file without it stays as it is.
    IniFile ini = OpenWorksheet(file);
    if (ini.hasSection(section())) {
      ini.eraseSection(section());
      QString error;
      if (!ini.saveInBackground(&error, failureTold(file)) && !reportFailure(FileNotWrittenText(file, error))) return;
    }
  }
  // A new worksheet: no result of the inputs before stays in the memo; the
  // initial values come back (a topic whose loading computes writes anew).
  if (memo_) memo_->clear();
  loadInputsTelling(file);
  // Every grid starts over at its first cell, as a window just opened.
  for (StringGrid* grid : findChildren<StringGrid*>()) grid->setCurrentGridCell(1, 1);
  rebuildPicture();
}

// ----- printing, help, snapshot --------------------------------------------

namespace {

// Ends a printout; one not complete is dropped: a file begun is removed, a
// print job aborted.
void EndPrintout(QPrinter& printer, QPainter& painter, bool complete) {
  const QString file = printer.outputFileName();
  if (!complete && file.isEmpty()) printer.abort();
  painter.end();
  if (!complete && !file.isEmpty()) QFile::remove(file);
}

// The rest of a printout, drawn on the window's stepper; ESC (or a failure)
// drops it.
class PrintRun : public Stepper {
public:
  // `making` is the window's flag that an output is being made.
  PrintRun(QPrinter& printer, std::unique_ptr<QPainter> painter, std::unique_ptr<PrintQueue> queue,
           const PrintCursor& cursor, bool& making)
      : printer_(printer), painter_(std::move(painter)), queue_(std::move(queue)), cursor_(cursor), making_(making) {
    cursor_.later = queue_.get();
  }
  // Dropped with its window: the printout is not complete.
  ~PrintRun() override {
    queue_.reset();  // a chart half drawn gives the painter's state back first
    if (painter_->isActive()) EndPrintout(printer_, *painter_, false);
  }
  // The file is finished in a step after the last drawing, so that a long
  // drawing and the finishing are two turns of the event loop.
  bool step() override {
    if (drawn_) return false;
    const QScopedValueRollback<bool> now(making_, true);
    drawn_ = !queue_->drawSome(*painter_, printer_, cursor_);
    return true;
  }
  void finish(End end, int) override {
    queue_.reset();
    EndPrintout(printer_, *painter_, end == End::Finished);
  }

private:
  QPrinter& printer_;
  std::unique_ptr<QPainter> painter_;
  std::unique_ptr<PrintQueue> queue_;
  PrintCursor cursor_;
  bool& making_;
  bool drawn_ = false;
};

}  // namespace

bool TopicWindow::preparePicture(bool) {
  if (TopicPicture* p = picture()) p->prepare();
  return true;
}

void TopicWindow::whenPictureReady(bool forPrint, const std::function<void()>& output) {
  const auto make = [this, &output] {
    const QScopedValueRollback<bool> now(makingOutput_, true);
    output();
  };
  // Without a picture nothing needs drawing: the output as it always was.
  if (!picture()) return make();
  // A run in progress (a drawing, a computation the picture shows) ends
  // first; then the picture is brought up to date, a long drawing on the
  // stepper, and the output is made once that has ended. Drawn at once, a
  // chart of a long term held the window for seconds, without ESC.
  if (!longRun_->running()) {
    if (!preparePicture(forPrint)) return;
    if (!longRun_->running()) return make();
  }
  // The picture is checked again once the run has ended.
  afterRun([this, forPrint, output] { whenPictureReady(forPrint, output); });
}

void TopicWindow::afterRun(const std::function<void()>& next) {
  outputWaiting_ = true;
  connect(
      longRun_, &LongRun::ended, this,
      [this, next](Stepper::End end) {
        // ESC (or closing, or a failure) stopped what the output waited
        // for: the output is dropped, as ESC drops a long printout.
        if (end != Stepper::End::Finished) {
          outputWaiting_ = false;
          return;
        }
        // In a turn of its own, after whatever the run's end starts (a
        // discussion's end draws its chart); a Load, New or another
        // language before that turn drops it as it drops the run.
        QTimer::singleShot(0, this, guardedSlot([this, next, drops = drops_] {
          outputWaiting_ = false;
          if (drops == drops_) next();
        }));
      },
      Qt::SingleShotConnection);
}

void TopicWindow::computeAsOk() {
  int target = pageOf(PageKind::Results);
  if (target < 0) target = pageOf(PageKind::Chart);
  if (pageCount() == 1 || target < 0) return computeNow();
  showPageSilently(target);
  pageChanged(target);
}

void TopicWindow::whenResultsCurrent(const std::function<void()>& then) {
  if (resultsCurrent()) return then();
  // Refused or failed (its box said why), stopped, or the inputs changed
  // meanwhile: nothing is printed.
  const auto ifCurrent = [this, then] {
    if (resultsCurrent()) then();
  };
  // OK, then Print at once: the computation of the inputs as they stand
  // is waited for.
  if (computationRunning() && computationInputs_ == inputsDigest()) return afterRun(ifCurrent);
  // The results shown are of inputs before (a Load, a Demo, New, an input
  // changed since, a refusal): printed, they would stand beside a picture
  // or a table of the inputs as they stand. A run of the inputs before
  // gives way.
  if (longRun_->running()) longRun_->stop();
  QPointer<TopicWindow> alive(this);
  computeAsOk();
  if (!alive) return;
  if (longRun_->running()) return afterRun(ifCurrent);
  ifCurrent();
}

void TopicWindow::cmdPrint() {
  // One printout or snapshot at a time: another waits for its picture.
  if (outputWaiting_) return;
  // A printout is one whole: its results, picture and table belong to the
  // inputs as they stand.
  whenResultsCurrent([this] {
    QPointer<TopicWindow> alive(this);
    const int pages = std::max(1, config_.printPages);
    PrintPages chosen{1, pages};
    if (!RunPrintDialog(this, pages, &chosen) || !alive) return;
    whenPictureReady(true, [this, chosen] { printNow(chosen); });
  });
}

void TopicWindow::printNow(const PrintPages& chosen) {
  QPrinter& printer = ShellPrinter();
  auto painter = std::make_unique<QPainter>();
  if (!painter->begin(&printer)) return;
  auto queue = std::make_unique<PrintQueue>();
  PrintCursor cursor;
  cursor.later = queue.get();
  if (longRun_->sliceMs() == 0) cursor.partBudget = std::chrono::nanoseconds(0);
  try {
    printContent(*painter, printer, cursor, chosen.first, chosen.last);
    // A long memo prints on the stepper, and a run in progress (a list being
    // written, a drawing) gives way to it, as to OK on another page: drawn
    // at once, a long printout would hold the window for seconds. The file
    // of a large picture (a chart of many thousand lines) is finished in a
    // turn of its own too: compressing and writing it takes as long as
    // drawing it.
    const TopicPicture* shown = picture();
    if (!queue->empty() || (shown && shown->largeInPrint())) {
      if (longRun_->running()) longRun_->stop();
      // Refused only when the stopped run started another as it ended: the
      // printout is then dropped, its file removed.
      startLongRun(std::make_unique<PrintRun>(printer, std::move(painter), std::move(queue), cursor, makingOutput_));
      return;
    }
    while (queue->drawSome(*painter, printer, cursor)) {
    }
  } catch (...) {
    queue.reset();
    EndPrintout(printer, *painter, false);
    throw;
  }
  EndPrintout(printer, *painter, true);
}

void TopicWindow::printContent(QPainter& painter, QPagedPaintDevice& device, PrintCursor& cursor, int first,
                               int last) {
  // The memo's lines read as the window reads them.
  cursor.direction = layoutDirection();
  if (config_.printPages > 1) return printPageRange(painter, device, cursor, first, last);
  PrintPageHeader(painter, cursor, GetText(textPage(), 0));
  printBody(painter, device, cursor);
}

void TopicWindow::printMemo(QPainter& painter, QPagedPaintDevice& device, PrintCursor& cursor) {
  if (memo_) PrintResultsMemo(painter, device, memoFont(), memo_, cursor);
}

void TopicWindow::printBody(QPainter& painter, QPagedPaintDevice& device, PrintCursor& cursor) {
  printMemo(painter, device, cursor);
  // After a long memo's last line.
  PrintInOrder(painter, device, cursor, [this](QPainter& pa, QPagedPaintDevice& d, PrintCursor& c) {
    if (TopicPicture* p = picture()) p->print(pa, d, c);
  });
}

void TopicWindow::cmdHelp() { ShowWebHelp(HelpContextOf(textPage())); }

void TopicWindow::cmdSnapshot() {
  if (outputWaiting_) return;
  if (!picture()) {
    reportFailure(GetMessageText(kSnapshotNoPictureOnPage));
    return;
  }
  whenPictureReady(false, [this] {
    TopicPicture* p = picture();
    if (!p) return void(reportFailure(GetMessageText(kSnapshotNoPictureOnPage)));
    if (!p->copyToClipboard(shellState().ClipboardBlackWhite)) reportFailure(GetMessageText(kSnapshotNothingDrawn));
  });
}

// ----- events -------------------------------------------------------------

void TopicWindow::resizeEvent(QResizeEvent* event) {
  TopicWindowBase::resizeEvent(event);
  relayout();
}

void TopicWindow::showEvent(QShowEvent* event) {
  TopicWindowBase::showEvent(event);
  relayout();
  runGuarded([this] {
    if ((config_.focus == FocusPolicy::OnShow || config_.focus == FocusPolicy::OnShowAndActivate) &&
        currentPage() == pageOf(PageKind::Input))
      focusFirstInput();
  });
}

bool TopicWindow::event(QEvent* event) {
  const bool handled = TopicWindowBase::event(event);
  // Inside the MDI area a window is activated when its subwindow becomes the
  // active one. The WindowActivate that Qt passes down to every child when
  // the main window regains the activation (after any message box, too)
  // does not count: it reaches inactive windows as well, and would pull the
  // focus off a bad field the moment its error box closed.
  if (event->type() == QEvent::ParentChange)
    watchSubWindow();
  else if (event->type() == QEvent::WindowActivate && isWindow())
    activated();
  return handled;
}

void TopicWindow::watchSubWindow() {
  auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
  if (!sub || sub == watchedSubWindow_) return;
  watchedSubWindow_ = sub;
  connect(sub, &QMdiSubWindow::windowStateChanged, this, [this, sub](Qt::WindowStates before, Qt::WindowStates now) {
    if (sub == parentWidget() && !(before & Qt::WindowActive) && (now & Qt::WindowActive)) activated();
  });
}

void TopicWindow::activated() {
  if (config_.focus == FocusPolicy::OnShowAndActivate && currentPage() == pageOf(PageKind::Input))
    runGuarded([this] { focusFirstInput(); });
  else if (config_.focus == FocusPolicy::RecomputeOnActivate)
    pageChanged(currentPage());
}

void TopicWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && longRun_->running()) {
    runGuarded([this] { longRun_->stop(); });
    return;
  }
  TopicWindowBase::keyPressEvent(event);
}

void resetInputsNotKeptNotice() {
  g_toldInputsNotKept = false;
  g_toldMemoryTooLarge = false;
  g_toldMemoryGrown = false;
  g_toldMemoryMixed = false;
  g_memoryKeptAside.clear();
}

void TopicWindow::closeEvent(QCloseEvent* event) {
  runGuarded([this] {
    dropRun();
    if (!created_ || !shellState().MemoryOption) return;
    // Inputs that cannot be kept (no data folder, or a memory file that
    // cannot be written: a folder, read-only, a full disk) are said once per
    // run instead of being found gone at the next start; the window closes
    // either way, and a large memory file is written after it has closed.
    const QString folder = shellState().DataFolder;
    if (!folder.isEmpty() && !QDir().mkpath(folder)) {
      tellInputsNotKept(this, GetText(IDatei, 23) + QStringLiteral(":\n") + QDir::toNativeSeparators(folder));
      return;
    }
    const QString file = memoryFile();
    const auto written = [file](const IniWriteOutcome& outcome) {
      if (!outcome.aside.isEmpty() && !g_toldMemoryGrown) {
        g_toldMemoryGrown = true;
        ShowInfoBox(nullptr, GetTextColon(IDatei, 33) + QDir::toNativeSeparators(outcome.aside));
      }
      if (!outcome.written) tellInputsNotKept(nullptr, inputsNotKeptText(file, outcome.reason));
    };
    QString error;
    if (!saveInputsFor(file, {written, true}, &error)) tellInputsNotKept(this, inputsNotKeptText(file, error));
  });
  event->accept();
}

bool TopicWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    for (int i = 0; i < pageCount(); ++i)
      if (watched == pages_[static_cast<std::size_t>(i)].legend) runGuarded([this, i] { legendClicked(i); });
  } else if (event->type() == QEvent::Resize && !inLayout_) {
    for (const PageWidgets& p : pages_)
      if (watched == p.page) {
        inLayout_ = true;
        guardedLayout([this] { layoutPages(); });
        inLayout_ = false;
        secondPass_ = false;
        if (p.spec.kind == PageKind::Chart) rebuildPictureGuarded();  // the picture fits its view again
        break;
      }
  }
  return TopicWindowBase::eventFilter(watched, event);
}

}  // namespace zw
