/*
 * Lays out the shell's pages as a content box beside a legend box that holds OK, Cancel and Help.
 * The legend is 88 pixels wide before zoom and stands at the end of the reading direction. Pure
 * helpers compute rectangles from sizes and a zoom. The Setup and Layout functions apply those
 * rectangles to live widgets, reading the zoom from shell state. Default page sizes come from a
 * table of size classes keyed by page index. The tab bar draws its captions in the shell's fonts
 * in place of the style's label, and an event filter makes Enter press a focused button.
 */
#include "shell/kit/PageLayout.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <algorithm>

#include "charts/NumLab.h"
#include "shell/Fonts.h"
#include "shell/Metrics.h"
#include "shell/State.h"
#include "shell/kit/KeyboardFocus.h"

namespace zw {

namespace {

// One row of the size table: the unscaled width and height shared by every page index listed in
// pages.
struct SizeClass {
  int width, height;
  std::initializer_list<TTextIndex> pages;
};

// Pages not listed (and every page outside the topic range) take 520 x 260.
const SizeClass kSizeClasses[] = {
    {520, 260, {IHuge, ISysteme, IBruch, IComplex, IWinCalc, IGeo, IPlaton, IKoerp, IGetAB, IGetABC, IGetVGl,
                IX2d, IX3d, IAbstand, IAbstGG, IAbstGE, IAbstEE, IAna, ISto, ILinAlg}},
    {600, 340, {IPrim,    IPrimtup, IPrfz,    IggT,    IProz,  IDez2Br, IBr2Dez, IBino,    IGlei4,  IDio,
                IPyth,    IDrei,    IDrei1,   IDrei2,  IDrei3, IPoly1,  IPoly2,  IKreis,   ITang,   IKoSys,
                ITetra,   IHexa,    IOkta,    IDodeka, IIkosa, IPrisma, IZyl,    IPyra,    IKegel,  IKugel1,
                IGerade,  IEbene,   IKugel2,  IXGer2d, IXGerKr, IXKreis, IXGer3d, IXGerEb, IXEbene, IXGerK,
                IXEbKu,   IXKugel,  IAbstPP,  IAbstPG, IAbstPE, IAbstGPS, IIter,  IKombi,   ILGS,    ILinKom,
                ISProd,   IVProd,   ISpat,    IMatInv, IMatMul, IPseudo}},
    {640, 400, {IBesGer, ISchar, IKudis, IReihen, IInteg, IStat, IRegr, IBinVer, IHypVer, INormVer}},
    {720, 440, {IBigInt, IFolgen, IPolDiv, IPolFak, IPolTrans, IPolyggT, IFPlot1, IFPLot2, IFPLot3, IPolFkt, IRatFkt}},
    {720, 480, {IAbb, IVerhulst}},
    {600, 520, {IPlot3d, ILinOpt}},
};

// The parent is taken to be the page, so its height is the page height. A widget with no parent
// falls back to its own height, and null gives 0.
int pageHeightOf(QWidget* w) {
  if (!w) return 0;
  return w->parentWidget() ? w->parentWidget()->height() : w->height();
}

// Only a group box has a title to clear; any other widget is left as it is.
void clearCaption(QWidget* box) {
  if (auto* g = qobject_cast<QGroupBox*>(box)) g->setTitle(QString());
}

// Enter presses the button that has the focus, as Space does, before a
// window or dialog that gives Enter a meaning of its own sees the key.
class EnterPressesButton : public QObject {
public:
  using QObject::QObject;
  // Returns true only when a button was clicked, which swallows that Enter before the button and
  // its window see it. Every other event passes on.
  bool eventFilter(QObject* watched, QEvent* event) override {
    return event->type() == QEvent::KeyPress &&
           PressButtonOnEnter(qobject_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event));
  }
};

void setButton(QAbstractButton* b, const QRect& r, const QString& caption) {
  if (!b) return;
  b->setGeometry(r);
  b->setText(caption);
  b->setFont(fonts().BoldFont.font);
  if (auto* pb = qobject_cast<QPushButton*>(b)) {
    // Enter in a field does not press OK; on the button itself it does.
    pb->setDefault(false);
    pb->setAutoDefault(false);
  }
  // A direct child filter marks a button that is already set up, so calling setButton again
  // installs no second filter. The filter is parented to the button and goes with it.
  if (!b->findChild<EnterPressesButton*>(QString(), Qt::FindDirectChildrenOnly))
    b->installEventFilter(new EnterPressesButton(b));
}

}  // namespace

// Finds the last widget inside area, in window focus-chain order, that takes Tab focus and is not
// one of the buttons. The buttons are then chained after it in the order given: with fields A and
// B and buttons OK and Cancel, the order becomes B, OK, Cancel. If no such widget exists, the
// buttons are only chained among themselves.
void PutButtonsLastInTabChain(QWidget* area, std::initializer_list<QWidget*> buttons) {
  if (!area || buttons.size() == 0) return;
  QWidget* window = area->window();
  QWidget* last = nullptr;
  // Walks the chain once around from the window back to itself; a null link also ends the walk.
  for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
    if (area->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) &&
        std::find(buttons.begin(), buttons.end(), w) == buttons.end())
      last = w;
  for (QWidget* b : buttons) {
    if (last) QWidget::setTabOrder(last, b);
    last = b;
  }
}

QSize DefaultFormBaseSize(TTextIndex page) {
  // The index is folded modulo 128 before the lookup, so 130 finds the entry of 2. The first class
  // that lists the index wins.
  const int p = static_cast<int>(page) % 128;
  for (const SizeClass& c : kSizeClasses)
    for (TTextIndex t : c.pages)
      if (static_cast<int>(t) == p) return {c.width, c.height};
  return {520, 260};
}

QSize DefaultFormSizeAt(TTextIndex page, int zoom) {
  const QSize s = DefaultFormBaseSize(page);
  return {ScalePixelsAt(s.width(), zoom), ScalePixelsAt(s.height(), zoom)};
}

void DefaultFormSize(TTextIndex page, QSize& size) { size = DefaultFormSizeAt(page, shellState().Zoom); }

// Before scaling, the buttons are 80 x 20 boxes at x 4 with 4-pixel gaps: OK at y 12, Cancel at
// 12+20+4 = 36 and Help at 60. Each term is scaled on its own, so rounding can differ slightly
// from scaling the sum.
ButtonBarRects buttonBarRects(int zoom) {
  auto s = [zoom](int v) { return ScalePixelsAt(v, zoom); };
  ButtonBarRects r;
  r.legendWidth = s(88);
  r.ok = QRect(s(4), s(12), s(80), s(20));
  r.cancel = QRect(s(4), r.ok.y() + s(20) + s(4), s(80), s(20));
  r.help = QRect(s(4), r.cancel.y() + s(20) + s(4), s(80), s(20));
  return r;
}

PageRects pageRects(QSize page, int zoom, Qt::LayoutDirection direction) {
  const int lw = ScalePixelsAt(88, zoom);
  // Content width never goes below 0 when the page is narrower than the legend.
  const int cw = std::max(0, page.width() - lw);
  // Right to left, the legend starts at x 0 and the content follows it. Left to right, a page 600
  // wide with a legend 88 wide gives content 512 wide at x 0 and the legend at x 512.
  if (direction == Qt::RightToLeft) return {QRect(lw, 0, cw, page.height()), QRect(0, 0, lw, page.height())};
  return {QRect(0, 0, cw, page.height()), QRect(page.width() - lw, 0, lw, page.height())};
}

std::array<QRect, 3> chartToolButtonRects(QSize legendBox, QSize toolButton, const QRect& helpButton) {
  const int x = legendBox.width() / 2 - toolButton.width() / 2;
  // Centres a stack of three buttons vertically, leaving the 2-pixel gaps out of the stack height.
  const int yc = legendBox.height() / 2 - (3 * toolButton.height()) / 2;
  const int ymin = helpButton.top() + helpButton.height() + 2;
  // The stack never starts higher than 2 pixels under Help. With a legend 300 high, buttons 20
  // high and Help at top 60 and height 20: yc = 150 - 30 = 120 and ymin = 82, so y0 = 120.
  const int y0 = std::max(yc, ymin);
  const int step = toolButton.height() + 2;
  return {QRect(QPoint(x, y0), toolButton), QRect(QPoint(x, y0 + step), toolButton),
          QRect(QPoint(x, y0 + 2 * step), toolButton)};
}

std::array<QRect, 2> readoutRects(QSize container) {
  // Two full-width rows 28 high at the bottom: in a container 200 high, row 0 is at y 144 and row
  // 1 at y 172.
  constexpr int h = 28;
  return {QRect(0, container.height() - 2 * h, container.width(), h),
          QRect(0, container.height() - h, container.width(), h)};
}

void DrawTabCaption(QPainter& canvas, const QRect& rect, const QString& caption) {
  const QFont& f = fonts().BoldFont.font;
  canvas.save();
  canvas.setFont(f);
  canvas.setPen(fonts().BoldFont.color);
  // The caption is offset 2 and 4 scaled pixels from the tab's corner. Adding the ascent turns
  // that top edge into the baseline that drawText expects.
  const QPoint topLeft(rect.left() + ScalePixels(2), rect.top() + ScalePixels(4));
  // A space on each side, the same padding that tabSizeHint measures for the Shell style.
  canvas.drawText(topLeft.x(), topLeft.y() + QFontMetrics(f).ascent(), u' ' + caption + u' ');
  canvas.restore();
}

namespace {
QFont topicTabFont() {
  QFont f = fonts().TextFont.font;
  // Nine tenths of the text font's pixel size, but never less than 1 pixel.
  f.setPixelSize(std::max(1, f.pixelSize() * 9 / 10));
  f.setBold(true);
  return f;
}
}  // namespace

void DrawTopicTabCaption(QPainter& canvas, const QRect& rect, const QString& caption) {
  const QFont f = topicTabFont();
  canvas.save();
  canvas.setFont(f);
  canvas.setPen(fonts().TextFont.color);
  // Unscaled offset of 4 and a leading space only, matching what tabSizeHint measures for this
  // style.
  canvas.drawText(rect.left() + 4, rect.top() + 4 + QFontMetrics(f).ascent(), u' ' + caption);
  canvas.restore();
}

CaptionTabBar::CaptionTabBar(CaptionStyle style, QWidget* parent) : QTabBar(parent), style_(style) {}

// A change of style changes tab sizes, so geometry is recomputed as well as repainted.
void CaptionTabBar::setCaptionStyle(CaptionStyle style) {
  style_ = style;
  updateGeometry();
  update();
}

// Keeps the style's own hint and grows it only where the caption, with its offset on both sides,
// would not fit. For example, a caption 60 wide at offset 4 needs 68.
QSize CaptionTabBar::tabSizeHint(int index) const {
  QSize base = QTabBar::tabSizeHint(index);
  const QString t = tabText(index);
  int textW, textH, offX, offY;
  if (style_ == CaptionStyle::Shell) {
    QFontMetrics fm(fonts().BoldFont.font);
    textW = fm.horizontalAdvance(u' ' + t + u' ');
    textH = fm.height();
    offX = ScalePixels(2);
    offY = ScalePixels(4);
  } else {
    QFontMetrics fm(topicTabFont());
    textW = fm.horizontalAdvance(u' ' + t);
    textH = fm.height();
    offX = offY = 4;
  }
  // Room for the caption at its offset and the same margin on the far side.
  return {std::max(base.width(), textW + 2 * offX), std::max(base.height(), textH + 2 * offY)};
}

void CaptionTabBar::paintEvent(QPaintEvent*) {
  QStylePainter p(this);
  for (int i = 0; i < count(); ++i) {
    QStyleOptionTab opt;
    initStyleOption(&opt, i);
    // Clearing the text makes the style draw only the tab shape; the caption is drawn afterwards
    // in the shell's font.
    opt.text.clear();
    p.drawControl(QStyle::CE_TabBarTabShape, opt);
    if (style_ == CaptionStyle::Shell)
      DrawTabCaption(p, tabRect(i), tabText(i));
    else
      DrawTopicTabCaption(p, tabRect(i), tabText(i));
    // The captions are ours, so the style's label, which would carry the
    // focus mark of the current tab, is not drawn: a bar that Tab has
    // reached frames the current tab's caption in the colour that marks a
    // focused text box (and a grid).
    if (opt.state & QStyle::State_HasFocus) {
      // The frame sits one pixel more than the style's default frame width inside the tab.
      const int inset = 1 + style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, this);
      const QRect r = opt.rect.adjusted(inset, inset, -inset - 1, -inset - 1);
      p.save();
      p.setPen(QPen(palette().color(QPalette::Active, QPalette::Highlight), 1));
      p.setBrush(Qt::NoBrush);
      p.drawRect(r);
      p.restore();
    }
  }
}

PageControl::PageControl(CaptionTabBar::CaptionStyle style, QWidget* parent)
    : QTabWidget(parent), bar_(new CaptionTabBar(style)) {
  // setTabBar takes over the unparented bar; bar_ keeps a pointer to it.
  setTabBar(bar_);
}

void SetupButtonBar(QWidget* legendBox, QAbstractButton* okButton, QAbstractButton* cancelButton,
                    QAbstractButton* helpButton) {
  const int zoom = shellState().Zoom;
  const ButtonBarRects r = buttonBarRects(zoom);
  if (legendBox) {
    clearCaption(legendBox);
    const QWidget* page = legendBox->parentWidget();
    // With no parent, the page is taken to end at the legend's right edge.
    const int pw = page ? page->width() : legendBox->x() + legendBox->width();
    legendBox->setGeometry(
        pageRects(QSize(pw, pageHeightOf(legendBox)), zoom, legendBox->layoutDirection()).legend);
    legendBox->setFont(fonts().BoldFont.font);
  }
  setButton(okButton, r.ok, QStringLiteral("OK"));
  // Cancel and Help take their captions from the text table; OK is a literal.
  setButton(cancelButton, r.cancel, GetText(IQuit, 3));
  setButton(helpButton, r.help, GetText(IHelp, 0));
}

namespace {
void placeContentBox(int pageWidth, QWidget* box, QWidget* legendBox) {
  if (!box) return;
  clearCaption(box);
  box->setFont(fonts().TextFont.font);
  // Height comes from the legend's page when there is a legend, otherwise from the box's own page,
  // so both boxes share one height.
  const int h = pageHeightOf(legendBox ? legendBox : box);
  // In a right-to-left window the button bar stands on the left.
  box->setGeometry(pageRects(QSize(pageWidth, h), shellState().Zoom, box->layoutDirection()).content);
}
}  // namespace

void LayoutInputPage(int pageWidth, QWidget* inputBox, QWidget* legendBox, QAbstractButton* okButton,
                     QAbstractButton* cancelButton, QAbstractButton* helpButton) {
  SetupButtonBar(legendBox, okButton, cancelButton, helpButton);
  placeContentBox(pageWidth, inputBox, legendBox);
}

void LayoutChartPage(int pageWidth, QWidget* chartBox, QWidget* legendBox, QAbstractButton* okButton,
                     QAbstractButton* cancelButton, QAbstractButton* helpButton, QAbstractButton* aspectButton,
                     QAbstractButton* centerButton, QAbstractButton* settingsButton, TNumLab* xReadout,
                     TNumLab* yReadout) {
  SetupButtonBar(legendBox, okButton, cancelButton, helpButton);
  placeContentBox(pageWidth, chartBox, legendBox);
  if (aspectButton) aspectButton->setToolTip(GetText(IRange, 4) + QStringLiteral("  1 : 1"));
  if (settingsButton) settingsButton->setToolTip(GetText(IRange, 5));
  if (centerButton) centerButton->setToolTip(GetText(IRange, 6));
  // The tool buttons are placed only when the legend, the aspect button (whose current size is
  // used for all three) and Help exist. Help has its geometry by now from SetupButtonBar above.
  if (legendBox && aspectButton && helpButton) {
    const auto r = chartToolButtonRects(legendBox->size(), aspectButton->size(), helpButton->geometry());
    aspectButton->setGeometry(r[0]);
    if (centerButton) centerButton->setGeometry(r[1]);
    if (settingsButton) settingsButton->setGeometry(r[2]);
  }
  // Index 0 is y and 1 is x, so y takes the upper readout row and x the lower, each with its
  // matching left text.
  TNumLab* readouts[2] = {yReadout, xReadout};
  const char16_t* leftTexts[2] = {u"y=", u"x="};
  for (int i = 0; i < 2; ++i) {
    TNumLab* lab = readouts[i];
    if (!lab) continue;
    // Rows are measured against the readout's parent, or against its own size when it has none.
    const QSize container = lab->parentWidget() ? lab->parentWidget()->size() : lab->size();
    lab->setGeometry(readoutRects(container)[i]);
    QFont f = lab->font();
    // A plain 10-point font, whatever weight or style the label had before.
    f.setPointSize(10);
    f.setBold(false);
    f.setItalic(false);
    f.setUnderline(false);
    f.setStrikeOut(false);
    lab->setFont(f);
    lab->setAlignment(Qt::AlignLeft);
    lab->setFrameStyle(TFrameStyle::fsNone);
    lab->setLabelWidth(100);
    lab->setLeftSpace(20);
    lab->setLeftText(QString::fromUtf16(leftTexts[i]));
    lab->setTransparent(true);
  }
}

}  // namespace zw
