/*
 * A Qt chart widget that records drawing commands as items in a display list and renders them into
 * two cached images: ChartBmp holds the frame and scales, and GrafBmp holds the plot area with its
 * background, grid, items and labels. markStale sets stale_ and asks Qt for a paint, and
 * paintEvent (or ChartImage) then calls render to rebuild both images. ShowGrafNewOnly draws only
 * the items added since shownCount_ onto GrafBmp through the kept screen renderer, and sets
 * plotBehind_ so paintEvent lays the newer plot over the older chart image. Several charts can
 * share one list: an owner has up to four users, which all point at its list_, and refreshSharers
 * marks them stale after a show. RenderTo sends printing to RenderPrintedChart and draws every
 * other medium through TChartRenderSteps.
 */
#include "charts/VIrada.h"

#include "charts/ChartDataFile.h"
#include "charts/ChartPrint.h"

#include <QEnterEvent>
#include <QMessageBox>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <vector>

namespace zw {

namespace {

// Runs a clean-up on every way out of a scope.
template <class F>
struct ScopeExit {
  F f;
  // The destructor calls f when the guard leaves scope, whether by a return or by an exception.
  ~ScopeExit() { f(); }
};
// This deduction guide lets a guard be written as ScopeExit x{lambda} without naming the lambda's
// type.
template <class F>
ScopeExit(F) -> ScopeExit<F>;

// An image of this size and pixel ratio, the one held when it fits: its
// pixels are all painted over by the caller.
void reuseImage(QImage& image, QSize size, qreal dpr) {
  // A new image is made only when the size or format differs, and its contents start undefined.
  // For example, a 280x200 chart at ratio 2 keeps a 560x400 image from one render to the next.
  if (image.size() != size || image.format() != QImage::Format_RGB32) image = QImage(size, QImage::Format_RGB32);
  // The ratio is set even on a kept image, so logical coordinates map right when the ratio changes
  // but the pixel size stays the same.
  image.setDevicePixelRatio(dpr);
}

}  // namespace

TVIrada::TVIrada(QWidget* parent) : QWidget(parent) {
  // Mouse tracking delivers move events with no button held. The opaque attribute stops Qt from
  // erasing first, because paintEvent covers the widget with ChartBmp.
  setFocusPolicy(Qt::NoFocus);
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  style_.Font.setFamily(QStringLiteral("Liberation Sans"));
  style_.Font.setPixelSize(11);
  // Changes to layers and to the joint only mark the chart stale, and the real render waits for
  // the next paint.
  layers_.OnRepaint = [this] { markStale(); };
  layers_.Joint().OnChange = [this] { markStale(); };
  // The change callbacks of all 32 axes are detached while their fonts are set, so building the
  // widget fires none of them, and are then put back.
  for (int i = 1; i <= 16; ++i) {
    auto keepX = layers_.X(i).OnChange, keepY = layers_.Y(i).OnChange;
    layers_.X(i).OnChange = nullptr;
    layers_.Y(i).OnChange = nullptr;
    layers_.X(i).setFont(style_.Font);
    layers_.Y(i).setFont(style_.Font);
    layers_.X(i).OnChange = keepX;
    layers_.Y(i).OnChange = keepY;
  }
  // The crosshairs use slots 0..3 for layers 1..4. A change only calls update(), because
  // crosshairs are drawn over the cached images in paintEvent and need no new render.
  for (int n = 1; n <= 4; ++n) {
    TCrossHair& ch = FCrossHair[std::size_t(n - 1)];
    ch.setLayer(n);
    ch.setMode(TCrossHMode::chOff);
    ch.OnChange = [this](TCrossHair*) { update(); };
  }
  FBakGndFile.OnChange = [this] { markStale(); };
  // Every label starts hidden with mode tlOff, which marks it as free for AddTextLabel. A label
  // change marks the chart stale because labels are painted into the plot image.
  for (TTextLabel& l : FTextLabels) {
    l.setPosX(0), l.setPosY(0), l.setAttachToData(TTxtLblAttachMode::tlamBoth);
    l.setAlignment(Qt::AlignHCenter), l.setVerticalAlignment(TVerticalAlignment::vaBottom);
    l.setColorBkg(Qt::white), l.setColorBorder(Qt::black), l.setShadowDx(3), l.setShadowDy(3);
    l.setColorShadow(QColor(0x80, 0x80, 0x80)), l.setTransparent(false), l.setFont(style_.Font);
    l.setVisible(false), l.setMode(TTxtLblMode::tlOff);
    l.OnChange = [this](TCustomTextLabel*) { markStale(); };
  }
  resize(280, 200);
  // layers_ is sized here directly, because a hidden widget gets its resize event only when it is
  // shown.
  layers_.SetSize(280, 200);
  setStandardLayout(TrcLayout::rcl_X1Bottom_Y1Left);
}

TVIrada::~TVIrada() {
  // Users keep a copy of what they showed; the owner forgets this user.
  for (const QPointer<TVIrada>& u : FDataUsers)
    if (u) {
      // This is a deep copy of the items, so the user's list no longer aliases the list this chart
      // owned.
      u->list_ = std::make_shared<TDisplayList>(*list_);
      u->FUseDataOf = nullptr;
    }
  // If this chart was itself a user, it also removes itself from its owner's list.
  leaveOwner();
}

// This is a static hook with a message-box default. Every caller checks it for empty, so it can be
// cleared to silence the messages.
std::function<void(QWidget*, const QString&)> TVIrada::DataShareMessage = [](QWidget* parent, const QString& text) {
  QMessageBox::information(parent, QString(), text);
};

// Only entries whose QPointer is still live are counted. Destroyed users drop out by themselves,
// but their null entries stay in the vector until leaveOwner prunes them.
int TVIrada::DataUsersNum() const {
  int n = 0;
  for (const QPointer<TVIrada>& u : FDataUsers) n += !u.isNull();
  return n;
}

// Removes this chart and any dead entries from the owner's user list. list_ is left alone, and the
// caller decides what this chart keeps.
void TVIrada::leaveOwner() {
  if (!FUseDataOf) return;
  auto& users = FUseDataOf->FDataUsers;
  users.erase(std::remove_if(users.begin(), users.end(),
                             [this](const QPointer<TVIrada>& u) { return u.isNull() || u.data() == this; }),
              users.end());
  FUseDataOf = nullptr;
}

// Sharing is one level deep. A chart that has users cannot become a user, and passing a user
// resolves to that user's owner. For example, if B uses A and C calls setUseDataOf(B), C joins A's
// users and takes A's list_. Passing null detaches the chart with a copy of its current items.
void TVIrada::setUseDataOf(TVIrada* c) {
  if (c == this) {
    if (DataShareMessage) DataShareMessage(this, QStringLiteral("VIrada: Cannot share data with myself"));
    return;
  }
  if (DataUsersNum() > 0) {
    if (DataShareMessage)
      DataShareMessage(this, QStringLiteral("VIrada: Cannot use foreign data. Other VIradas are using my own data."));
    return;
  }
  if (c == FUseDataOf.data()) return;
  if (c) {
    TVIrada* owner = c->FUseDataOf ? c->FUseDataOf.data() : c;
    // c is another user of the same owner, so the sharing is already in place.
    if (owner == FUseDataOf.data()) return;
    // The owner takes at most four live users. The fifth request is refused with a message.
    if (owner->DataUsersNum() >= 4) {
      if (DataShareMessage) DataShareMessage(this, QStringLiteral("VIrada: Max. number of data shares exceeded"));
      return;
    }
    leaveOwner();
    FUseDataOf = owner;
    list_ = owner->list_;
    owner->FDataUsers.emplace_back(this);
  } else {
    if (!FUseDataOf) return;
    leaveOwner();
    // The copy keeps items added later on this chart out of the former owner's list.
    list_ = std::make_shared<TDisplayList>(*list_);
  }
  // A zero count makes the next ShowGrafNewOnly do a full replay, because the images show items of
  // the old list.
  shownCount_ = 0;
  changed();
}

void TVIrada::Loaded() {
  // This acts only while layers_.Loading is set. Clearing the zoom history makes the loaded ranges
  // the starting point.
  if (!layers_.Loading) return;
  layers_.SetSize(width(), height());
  layers_.Loaded();
  layers_.ClearZoomHistory();
  markStale();
}

void TVIrada::setSuppressPaint(bool v) {
  if (v == FSuppressPaint) return;
  FSuppressPaint = v;
  // Turning suppression off marks the chart stale so changes made meanwhile get rendered. While it
  // is on, paintEvent keeps showing the last image.
  if (!v) markStale();
}

void TVIrada::showEvent(QShowEvent*) {
  // Only the first show lifts suppression and finishes loading. Every show marks the chart stale.
  if (!shownOnce_) {
    shownOnce_ = true;
    FSuppressPaint = false;
    Loaded();
  }
  markStale();
}

void TVIrada::resizeEvent(QResizeEvent*) {
  // The images themselves are resized at the next render, through reuseImage.
  layers_.SetSize(width(), height());
  markStale();
}

void TVIrada::markStale() {
  // update() coalesces requests, so many markStale calls before one paint give a single render.
  stale_ = true;
  update();
}

void TVIrada::changed() {
  // Without AutoRedraw a setting waits for a later ShowGraf or an explicit redraw.
  if (AutoRedraw) markStale();
}

// ----- adders ---------------------------------------------------------------

TrcChartItem TVIrada::newItem(TrcItem kind) const {
  // Each item records the current layer, colours, pen, tag and width when it is added, so later
  // setting changes leave it as it was.
  TrcChartItem it;
  it.ItemKind = kind;
  it.Layer = FActiveLayer;
  it.ItemClass = RcClassDefault;
  it.Color = RcDataCol;
  it.PenStyle = RcPenStyle;
  it.Tag = FDataTag;
  it.LWid = RcLineWid;
  return it;
}

// This only appends. Nothing is drawn until a show or a render.
void TVIrada::add(TrcChartItem item) { list_->Add(item); }

void TVIrada::MarkAt(double x, double y, std::uint8_t mk) {
  TrcChartItem it = newItem(TrcItem::tkMarkAt);
  it.x = x, it.y = y, it.MarkOrAlign = mk;
  add(it);
}
// The pen moves: line kinds carry the fill colour as well.
void TVIrada::addPenStep(TrcItem kind, double x, double y) {
  TrcChartItem it = newItem(kind);
  it.x = x, it.y = y;
  if (kind == TrcItem::tkLineto || kind == TrcItem::tkLineRelPix) it.FillColor = RcFillCol;
  add(it);
}
void TVIrada::MoveTo(double x, double y) { addPenStep(TrcItem::tkMoveTo, x, y); }
void TVIrada::DrawTo(double x, double y) { addPenStep(TrcItem::tkLineto, x, y); }
// The integer pixel offsets are stored in x and y, and the item kind tells the renderer to read
// them as pixels.
void TVIrada::MoveToRelPix(int dx, int dy) { addPenStep(TrcItem::tkMoveRelPix, dx, dy); }
void TVIrada::DrawToRelPix(int dx, int dy) { addPenStep(TrcItem::tkLineRelPix, dx, dy); }
void TVIrada::Line(double x1, double y1, double x2, double y2) {
  TrcChartItem it = newItem(TrcItem::tkLine);
  it.x = x1, it.y = y1, it.x2 = x2, it.y2 = y2, it.FillColor = RcFillCol;
  add(it);
}
void TVIrada::Lines(std::span<const double> xs, std::span<const double> ys) {
  // The item built here serves as a template, and the list adds the segments from the two spans.
  TrcChartItem it = newItem(TrcItem::tkLine);
  it.FillColor = RcFillCol;
  list_->AddLines(it, xs, ys);
}
void TVIrada::Rectangle(double x1, double y1, double x2, double y2) {
  TrcChartItem it = newItem(TrcItem::tkRect);
  // Rectangles, ellipses and arrows take FTranspItems, but frames, bars and lines do not.
  it.x = x1, it.y = y1, it.x2 = x2, it.y2 = y2, it.FillColor = RcFillCol, it.Transp = FTranspItems;
  add(it);
}
void TVIrada::RectangleRelPix(double cx, double cy, int dx, int dy) {
  TrcChartItem it = newItem(TrcItem::tkRectRelPix);
  // x and y hold the data point, and x2 and y2 hold the pixel sizes dx and dy.
  it.x = cx, it.y = cy, it.x2 = dx, it.y2 = dy, it.FillColor = RcFillCol, it.Transp = FTranspItems;
  add(it);
}
void TVIrada::RectFrame(double x1, double y1, double x2, double y2, TFrameStyle style, TColor shadow,
                        TColor hilight) {
  TrcChartItem it = newItem(TrcItem::tkRectFrame);
  // A frame's line width is fixed at 1 whatever RcLineWid says.
  it.x = x1, it.y = y1, it.x2 = x2, it.y2 = y2, it.FillColor = RcFillCol, it.LWid = 1;
  it.FrameStyle = style, it.ShadowColor = shadow, it.HiLightColor = hilight;
  add(it);
}
void TVIrada::Bar3D(double llx, double lly, double urx, double ury, int depth, int angle) {
  TrcChartItem it = newItem(TrcItem::tk3DBar);
  it.x = llx, it.y = lly, it.x2 = urx, it.y2 = ury, it.FillColor = RcFillCol;
  // The angle is clamped to 0..180, so -10 becomes 0 and 200 becomes 180.
  it.Depth = depth, it.SizeOrAngle = std::clamp(angle, 0, 180);
  add(it);
}
void TVIrada::Ellipse(double cx, double cy, double hx, double hy) {
  TrcChartItem it = newItem(TrcItem::tkEllipse);
  it.x = cx, it.y = cy, it.x2 = hx, it.y2 = hy, it.FillColor = RcFillCol, it.Transp = FTranspItems;
  add(it);
}
void TVIrada::Arrow(double x1, double y1, double x2, double y2, int headSize) {
  TrcChartItem it = newItem(TrcItem::tkArrow);
  it.x = x1, it.y = y1, it.x2 = x2, it.y2 = y2, it.FillColor = RcFillCol, it.Transp = FTranspItems;
  // SizeOrAngle holds the head size here. The same field holds the angle for bars and the text
  // size for text.
  it.SizeOrAngle = headSize;
  add(it);
}
void TVIrada::Text(double x, double y, int size, const QString& txt) {
  TrcChartItem it = newItem(TrcItem::tkText);
  it.x = x, it.y = y, it.SizeOrAngle = size, it.MarkOrAlign = std::uint8_t(FTextAlignment);
  it.setText(txt, 15);
  add(it);
}
void TVIrada::Text(double x, double y, int size, const QString& txt, int dx, int dy, TAlignment align) {
  TrcChartItem it = newItem(TrcItem::tkTextOfs);
  // Offset text keeps its pixel offsets in x2 and y2 and takes the alignment given per call
  // instead of FTextAlignment.
  it.x = x, it.y = y, it.x2 = dx, it.y2 = dy, it.SizeOrAngle = size, it.MarkOrAlign = std::uint8_t(align);
  it.setText(txt, 15);
  add(it);
}

void TVIrada::ClearGraf() {
  // The list may be shared, so clearing it empties every sharing chart.
  list_->Clear();
  FLastElemOnShow = 0;
  shownCount_ = 0;
  // The plot image is painted over with background at once, but no repaint is requested here.
  if (!GrafBmp.isNull()) {
    QPainter p(&GrafBmp);
    DrawBackground(p, style_, 0, 0, TChartMedia::Screen);
  }
}

bool TVIrada::SaveData(const QString& fileName) const { return SaveChartData(*list_, fileName); }
bool TVIrada::SaveDataASC(const QString& fileName) const { return SaveChartDump(*list_, fileName); }
bool TVIrada::LoadData(const QString& fileName, bool append) {
  // On failure nothing is reset. An append keeps FLastElemOnShow, and either way shownCount_ is
  // reset so the next incremental show replays everything.
  if (!LoadChartData(*list_, fileName, append)) return false;
  if (!append) FLastElemOnShow = 0;
  shownCount_ = 0;
  markStale();
  return true;
}

int TVIrada::FindNearestItemScreen(double mx, double my, TrcItem id, std::uint8_t c, double& dist) const {
  // The mapper converts data points of the active layer to screen pixels, so dist is measured in
  // pixels.
  return list_->FindNearestItemScreen(mx, my, id, c, dist, [this](double x, double y, int& px, int& py) {
    layers_.R2M(FActiveLayer, x, y, px, py);
  });
}

// ----- setters --------------------------------------------------------------

void TVIrada::setActiveLayer(int v) {
  // Only layers 1..16 are accepted, and any other value is ignored.
  if (v < 1 || v > 16) return;
  FActiveLayer = v;
  changed();
}

void TVIrada::setTextAlignment(TAlignment v) {
  FTextAlignment = v;
  changed();
}

void TVIrada::setGridDx(double v) {
  // Values from -3 upward are stored, and anything lower is ignored.
  if (v < -3) return;
  style_.GridDx = v;
  changed();
}

void TVIrada::setGridDy(double v) {
  if (v < -3) return;
  style_.GridDy = v;
  changed();
}

void TVIrada::setTextFontStyle(bool bold, bool italic, bool underline) {
  FBold = bold, FItalic = italic, FUnderline = underline;
  changed();
}

void TVIrada::SetRange(int layer, double xLo, double yLo, double xHi, double yHi) {
  layers_.SetRange(layer, xLo, yLo, xHi, yHi);
  // During loading a range is stored without a redraw, and Loaded marks the chart stale
  // afterwards.
  if (AutoRedraw && !layers_.Loading) markStale();
}

void TVIrada::autoRange(int layer, double margin, double minRange, bool doX, bool doY) {
  // Layer 0 means all 16 layers, 1..16 means just that layer, and anything else is ignored.
  if (layer < 0 || layer > 16) return;
  // When only one axis is fitted, the isometric lock is dropped.
  if (!(doX && doY)) layers_.Isometric = false;
  const bool saved = layers_.SuppressRepaint;
  // Per-layer repaints are held off during the loop, the previous flag is restored, and changed()
  // gives one redraw.
  layers_.SuppressRepaint = true;
  for (int l = layer == 0 ? 1 : layer; l <= (layer == 0 ? 16 : layer); ++l) {
    double xLo, yLo, xHi, yHi;
    list_->LayerDataExtent(l, margin, minRange, layers_.X(l).Logarithmic(), layers_.Y(l).Logarithmic(), xLo, yLo, xHi,
                          yHi);
    // An axis that is not fitted keeps its current range.
    if (!doX) xLo = layers_.X(l).RangeLow(), xHi = layers_.X(l).RangeHigh();
    if (!doY) yLo = layers_.Y(l).RangeLow(), yHi = layers_.Y(l).RangeHigh();
    if (layers_.Isometric) {
      // The y span follows from the x span and is centred on the fitted y midpoint. For example, y
      // 0..10 with an IsoSpan of 20 becomes -5..15.
      const double c = (yLo + yHi) / 2, h = layers_.IsoSpan(xHi - xLo) / 2;
      yLo = c - h, yHi = c + h;
    }
    layers_.ApplyJointRange(l, true, xLo, yLo, xHi, yHi, false);
  }
  layers_.SuppressRepaint = saved;
  changed();
}

void TVIrada::AutoRange(int layer, double margin, double minRange) { autoRange(layer, margin, minRange, true, true); }
void TVIrada::AutoRangeXOnly(int layer, double margin, double minRange) {
  autoRange(layer, margin, minRange, true, false);
}
void TVIrada::AutoRangeYOnly(int layer, double margin, double minRange) {
  autoRange(layer, margin, minRange, false, true);
}

void TVIrada::SetEqualRange(std::uint32_t set) { layers_.SetEqualRange(set, true, true); }
void TVIrada::SetEqualRangeXOnly(std::uint32_t set) { layers_.SetEqualRange(set, true, false); }
void TVIrada::SetEqualRangeYOnly(std::uint32_t set) { layers_.SetEqualRange(set, false, true); }

void TVIrada::ZoomHistory(int index) {
  // The chart is redrawn only when ZoomHistory reports a change.
  if (layers_.ZoomHistory(index)) markStale();
}

void TVIrada::setIsometric(bool v) {
  layers_.SetIsometric(v);
  // Only switching isometric on asks for a redraw.
  if (v) changed();
}

void TVIrada::setMargin(int& field, int v) {
  // field refers to one of the margin members. Recentring, scale properties and transforms are all
  // recomputed so the plot area moves with the new margin.
  field = v;
  if (layers_.Isometric) layers_.RecentreIsometric();
  layers_.ApplyAllScaleProps();
  layers_.CalcTransformParams();
  changed();
}

void TVIrada::setShadowWidth(int v) {
  // The width is clamped to 0..32, so 40 becomes 32.
  layers_.F3DRim = std::clamp(v, 0, 32);
  layers_.ApplyAllScaleProps();
  layers_.CalcTransformParams();
  changed();
}

void TVIrada::setStandardLayout(TrcLayout layout) {
  ApplyStandardLayout(layers_, style_, layout);
  changed();
}

// ----- painting -------------------------------------------------------------

TItemStyle TVIrada::itemStyle(const TChromeStyle& chrome, TChartMedia media) const {
  TItemStyle s;
  s.ChartColor = chrome.ChartColor;
  s.LineWidth = RcLineWid;
  s.TextFont = chrome.Font;
  s.Bold = FBold, s.Italic = FItalic, s.Underline = FUnderline;
  s.TextBkStyle = FTextBkStyle;
  s.TextBkColor = FTextBkColor;
  // The printer flag follows the medium. The other values come from the chrome style and the
  // current font flags.
  s.Printer = media == TChartMedia::Print;
  return s;
}

void TVIrada::runHook(const TRenderEvent& hook, QPainter& p, int top, int left) {
  if (!hook) return;
  QPainter* cp = &p;
  // The painter's state is saved and restored around the hook, so changes the hook makes to pen,
  // brush or transform don't reach later drawing.
  p.save();
  hook(this, cp, top, left);
  p.restore();
}

void TVIrada::DrawChartFrame(QPainter& p, const TChromeStyle& s) {
  chrome_.PaintFrame(p, s);
  // The frame is painted first, and then OnScalesRendered runs at the origin.
  runHook(OnScalesRendered, p, 0, 0);
}

void TVIrada::DrawBackground(QPainter& p, const TChromeStyle& s, int x0, int y0, TChartMedia media) {
  if (chrome_.PaintBackground(p, s, FBakGndFile, x0, y0, media)) return;
  // No usable picture: the name goes, and one repaint follows later (never a
  // repaint from inside this painting).
  QMetaObject::invokeMethod(this, [this] { FBakGndFile.setName(QString()); }, Qt::QueuedConnection);
}

void TVIrada::fillLabel(int idx, double posX, double posY, TColor txtColor, const QString& txt, int tmpl) {
  // idx is 1-based, and callers check that it lies in 1..30.
  TTextLabel& l = FTextLabels[std::size_t(idx - 1)];
  auto keep = l.OnChange;
  // The callback is detached while the many setters run, so only the markStale at the end causes a
  // redraw.
  l.OnChange = nullptr;
  l.setPosX(posX), l.setPosY(posY), l.setLayer(FActiveLayer);
  // A template label 1..30 passes on its style, and a template in mode tlOff yields tlsimple. The
  // mode therefore never ends up tlOff, and a filled slot counts as taken. With no template, the
  // defaults follow the chart and frame colours.
  if (tmpl >= 1 && tmpl <= 30) {
    const TTextLabel& t = FTextLabels[std::size_t(tmpl - 1)];
    l.setAttachToData(t.AttachToData()), l.setAlignment(t.Alignment());
    l.setShadowDx(t.ShadowDx()), l.setShadowDy(t.ShadowDy()), l.setColorShadow(t.ColorShadow());
    l.setColorBkg(t.ColorBkg()), l.setColorBorder(t.ColorBorder()), l.setTransparent(t.Transparent());
    l.setMode(t.Mode() == TTxtLblMode::tlOff ? TTxtLblMode::tlsimple : t.Mode());
  } else {
    l.setAttachToData(TTxtLblAttachMode::tlamBoth), l.setAlignment(Qt::AlignHCenter);
    l.setShadowDx(0), l.setShadowDy(0), l.setColorShadow(QColor(0x80, 0x80, 0x80));
    l.setColorBkg(ToQColor(style_.ChartColor)), l.setColorBorder(ToQColor(style_.FrameColor)), l.setTransparent(false);
    l.setMode(TTxtLblMode::tlsimple);
  }
  l.setCaption(txt);
  // The text colour is kept in a parallel array at the same index.
  FLabelColors[std::size_t(idx - 1)] = txtColor;
  l.setVisible(true);
  l.OnChange = keep;
  markStale();
}

int TVIrada::AddTextLabel(double posX, double posY, TColor txtColor, const QString& txt, int tmpl) {
  // The first slot with mode tlOff is taken. The result is its number 1..30, or 0 when all 30 are
  // in use.
  for (int n = 1; n <= 30; ++n)
    if (FTextLabels[std::size_t(n - 1)].Mode() == TTxtLblMode::tlOff) {
      fillLabel(n, posX, posY, txtColor, txt, tmpl);
      return n;
    }
  return 0;
}

void TVIrada::SetTextLabel(int idx, double posX, double posY, TColor txtColor, const QString& txt, int tmpl) {
  // An index outside 1..30 is ignored.
  if (idx >= 1 && idx <= 30) fillLabel(idx, posX, posY, txtColor, txt, tmpl);
}

void TVIrada::AllTextLabelsOff() {
  // The modes are left as they are, so AddTextLabel still treats these slots as taken.
  for (TTextLabel& l : FTextLabels) l.setVisible(false);
}

void TVIrada::DrawItems(QPainter& p, const TChromeStyle& s, int x0, int y0, const TRenderOptions& options,
                        int firstItem) {
  // Only the screen's replays go on later: every other picture starts afresh.
  TItemRenderer local;
  // The kept screenRenderer_ is used only for colour screen drawing, so an incremental pass can
  // resume its state. A negative firstItem counts as 0.
  const bool screen = options.Media == TChartMedia::Screen && !options.BlackWhite;
  TItemRenderer& r = screen ? screenRenderer_ : local;
  beginItems(p, s, x0, y0, options, firstItem, r);
  list_->items().forEachRun(std::size_t(std::max(firstItem, 0)), [&r](std::span<const TrcChartItem> run) { r.Draw(run); });
  endItems(p, s, x0, y0, r);
}

void TVIrada::beginItems(QPainter& p, const TChromeStyle& s, int x0, int y0, const TRenderOptions& options,
                         int firstItem, TItemRenderer& r) {
  {
    const QColor pen = p.pen().color();
    const QBrush brush = p.brush();
    // The hook gets the plot rim offsets less the drawing origin. Afterwards the pen colour and
    // brush go back to what they were before it ran.
    runHook(OnBeforeRenderData, p, layers_.RcTRim - y0, layers_.RcLRim - x0);
    QPen pp = p.pen();
    pp.setColor(pen);
    p.setPen(pp);
    p.setBrush(brush);
  }
  // The grid is painted only when drawing starts at the first item, so an incremental pass does
  // not paint over existing items.
  if (s.GridStyle != GridStyleType::gsNone && firstItem == 0) chrome_.PaintGrid(p, s, FActiveLayer, x0, y0);
  const bool screen = options.Media == TChartMedia::Screen && !options.BlackWhite;
  const TItemStyle st = itemStyle(s, options.Media);
  // A screen pass that starts past the first item resumes the renderer. Every other pass begins
  // afresh.
  if (screen && firstItem > 0)
    r.Resume(p, layers_, st, x0, y0, options.BlackWhite);
  else
    r.Begin(p, layers_, st, x0, y0, options.BlackWhite);
}

void TVIrada::endItems(QPainter& p, const TChromeStyle& s, int x0, int y0, TItemRenderer& r) {
  // After the renderer ends, labels, then the OnDataRendered hook, then the plot frame are painted
  // on top. This means labels are repainted on every incremental pass.
  r.End();
  chrome_.PaintTextLabels(p, FTextLabels, FLabelColors, x0, y0);
  runHook(OnDataRendered, p, layers_.RcTRim - y0, layers_.RcLRim - x0);
  chrome_.PaintPlotFrame(p, s, x0, y0);
}

void TVIrada::copyPlotIntoChart() {
  plotBehind_ = false;
  QPainter p(&ChartBmp);
  // GrafBmp is placed at the plot rims inside the chart image, and plotBehind_ is cleared because
  // the two now agree.
  p.drawImage(QPoint(layers_.RcLRim, layers_.RcTRim), GrafBmp);
}

void TVIrada::render() {
  ++renderCount_;
  const qreal dpr = devicePixelRatioF();
  // Both sides are at least 1. For example, 280x200 at ratio 1.5 gives a 420x300 chart image.
  const int W = std::max(1, width()), H = std::max(1, height());
  if (layers_.Width != W || layers_.Height != H) layers_.SetSize(W, H);
  // The images are kept while their size stays: every page of fresh memory
  // costs a fault, and at a large zoom a fresh pair of them held the thread
  // longer than the drawing itself.
  reuseImage(ChartBmp, QSize(int(W * dpr), int(H * dpr)), dpr);
  {
    QPainter p(&ChartBmp);
    DrawChartFrame(p, style_);
  }
  // The plot bounds are inclusive, so xL 40 and xR 259 give a plot 220 wide.
  const int gw = std::max(1, layers_.xR() - layers_.xL() + 1), gh = std::max(1, layers_.yB() - layers_.yT() + 1);
  reuseImage(GrafBmp, QSize(int(gw * dpr), int(gh * dpr)), dpr);
  {
    QPainter p(&GrafBmp);
    DrawBackground(p, style_, 0, 0, TChartMedia::Screen);
    DrawItems(p, style_, 0, 0, {.Media = TChartMedia::Screen});
  }
  copyPlotIntoChart();
  // This count is where the next ShowGrafNewOnly starts.
  shownCount_ = list_->NumItems();
  stale_ = false;
}

const QImage& TVIrada::ChartImage() {
  // The image is rendered if stale, and a pending incremental plot is copied in, so the caller
  // always gets the current picture.
  if (stale_ || ChartBmp.isNull()) render();
  if (plotBehind_) {
    copyPlotIntoChart();
    plotBehind_ = false;
  }
  return ChartBmp;
}

void TVIrada::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // While painting is suppressed or loading, the last image is shown without a render, and nothing
  // is drawn if there is no image yet.
  if (FSuppressPaint || layers_.Loading) {
    if (!ChartBmp.isNull()) p.drawImage(0, 0, ChartBmp);
    return;
  }
  if (stale_ || ChartBmp.isNull()) render();
  p.drawImage(0, 0, ChartBmp);
  // Crosshairs and the rubber-band box are drawn only on the widget, never into the cached images.
  if (plotBehind_) p.drawImage(QPoint(layers_.RcLRim, layers_.RcTRim), GrafBmp);
  chrome_.PaintCrossHairs(p, FCrossHair, 0, 0);
  if (const auto box = mouse_.BoxBeingDrawn()) {
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(*box);
  }
}

void TVIrada::CrossHairSetup(int n, TColor color, TCrossHMode mode, Qt::PenStyle lineType, int lineWidth) {
  // Crosshairs are numbered 1..4, and repaint() paints at once rather than queueing.
  if (n < 1 || n > 4) return;
  TCrossHair& ch = CrossHair(n);
  ch.setColor(ToQColor(color));
  ch.setMode(mode);
  ch.setLineType(lineType);
  ch.setLineWid(lineWidth);
  repaint();
}

void TVIrada::CrossHairSetPos(int n, double x, double y) {
  if (n < 1 || n > 4) return;
  TCrossHair& ch = CrossHair(n);
  ch.setPosX(x);
  ch.setPosY(y);
  // A move repaints only when the crosshair is shown.
  if (ch.Mode() != TCrossHMode::chOff) repaint();
}

void TVIrada::ShowGraf() {
  showOwn();
  refreshSharers();
}

void TVIrada::refreshSharers() {
  // The charts that show the same items follow.
  TVIrada* owner = FUseDataOf ? FUseDataOf.data() : this;
  std::vector<TVIrada*> others;
  if (owner != this) others.push_back(owner);
  for (const QPointer<TVIrada>& u : owner->FDataUsers)
    if (u && u.data() != this) others.push_back(u.data());
  for (TVIrada* o : others) o->markStale();
}

void TVIrada::showOwn() {
  // This is the slow path, taken when the existing images can't be drawn on. If the chart can
  // paint now, it renders fully. Otherwise it only marks stale, so a later paint renders.
  if (!isVisible() || FSuppressPaint || layers_.Loading || ChartBmp.isNull() || stale_ || !AutoRedraw) {
    // This holds the index of the last item, or 0 for an empty list.
    FLastElemOnShow = std::max(0, list_->NumItems() - 1);
    if (isVisible() && !FSuppressPaint && !layers_.Loading) {
      render();
      repaint();
    } else {
      stale_ = true;
    }
    return;
  }
  FLastElemOnShow = std::max(0, list_->NumItems() - 1);
  // This is the fast path: only the plot image is redrawn, and the frame in ChartBmp is kept.
  ++renderCount_;
  {
    QPainter p(&GrafBmp);
    DrawBackground(p, style_, 0, 0, TChartMedia::Screen);
    DrawItems(p, style_, 0, 0, {.Media = TChartMedia::Screen});
  }
  shownCount_ = list_->NumItems();
  copyPlotIntoChart();
  repaint();
}

void TVIrada::ShowGrafNewOnly() {
  // A fresh picture, or a hook that draws under the items, needs the full replay.
  if (shownCount_ == 0 || shownCount_ > list_->NumItems() || stale_ || ChartBmp.isNull() || OnBeforeRenderData || !isVisible() || FSuppressPaint ||
      layers_.Loading) {
    ShowGraf();
    return;
  }
  // For example, with 100 shown and 130 items, items 100..129 are drawn over the plot. With no new
  // items nothing is drawn, but the repaint still happens.
  if (shownCount_ < list_->NumItems()) {
    ++renderCount_;
    QPainter p(&GrafBmp);
    DrawItems(p, style_, 0, 0, {.Media = TChartMedia::Screen}, shownCount_);
  }
  shownCount_ = list_->NumItems();
  FLastElemOnShow = std::max(0, list_->NumItems() - 1);
  plotBehind_ = true;  // the chart image holds an older plot: paint puts the new one on top
  // Only the plot rectangle is repainted.
  repaint(QRect(layers_.RcLRim, layers_.RcTRim, GrafBmp.width(), GrafBmp.height()));
  refreshSharers();
}

void TVIrada::inRendering(bool blackWhite, const std::function<void()>& f) {
  // A copy lays the chart out at the control's size even when it was never
  // shown, and no paint of the widget comes in between.
  if (layers_.Width != width() || layers_.Height != height()) layers_.SetSize(std::max(1, width()), std::max(1, height()));
  // f runs with painting suppressed. The guard restores the flag and the axis settings even if f
  // throws.
  const bool savedSuppress = FSuppressPaint;
  FSuppressPaint = true;
  // Black and white: the axes' renderers are recoloured only for this
  // rendering and take their settings back on every way out.
  ScopeExit restore{[&, this] {
    if (blackWhite) layers_.ApplyAllScaleProps();  // only black and white touched the axes
    FSuppressPaint = savedSuppress;
  }};
  if (blackWhite) {
    for (int i = 1; i <= 16; ++i) {
      // Scale lines and scale text on all 16 layers are made black.
      layers_.ScaleX(i).ColorScale = layers_.ScaleX(i).FontColor = clBlack;
      layers_.ScaleY(i).ColorScale = layers_.ScaleY(i).FontColor = clBlack;
    }
  }
  f();
}

TChromeStyle TVIrada::renderStyle(const TRenderOptions& options) const {
  // Black and white takes the style's black-and-white variant, and WhiteWindow also makes the
  // window colour white.
  TChromeStyle s = options.BlackWhite ? style_.BlackWhite() : style_;
  if (options.WhiteWindow) s.WindColor = clWhite;
  return s;
}

void TVIrada::RenderTo(QPainter& p, const TRenderOptions& options) {
  // Printing is handled by RenderPrintedChart.
  if (options.Media == TChartMedia::Print) return RenderPrintedChart(*this, p, options);
  // The plot goes through an image of its own, kept between exports of the
  // same size (the background covers all of it every time).
  TRenderOptions bitmap = options;
  // Every medium other than print is drawn as a bitmap, including a screen request.
  bitmap.Media = TChartMedia::Bitmap;
  TChartRenderSteps steps(*this, p, bitmap, {}, 1, 1, &exportPlot_);
  // The step count and time budgets are set to their maxima, and the loop runs until DrawSome
  // reports nothing left to draw.
  while (steps.DrawSome(std::numeric_limits<std::size_t>::max(), std::chrono::nanoseconds::max())) {
  }
}

// ----- mouse ----------------------------------------------------------------

void TVIrada::mousePressEvent(QMouseEvent* e) { mouse_.Press(e); }
void TVIrada::mouseMoveEvent(QMouseEvent* e) { mouse_.Move(e); }
void TVIrada::mouseReleaseEvent(QMouseEvent* e) { mouse_.Release(e); }
void TVIrada::mouseDoubleClickEvent(QMouseEvent*) { mouse_.DoubleClick(); }

void TVIrada::enterEvent(QEnterEvent*) {
  // The enter and leave hooks are called only when they are set.
  if (OnMouseEnter) OnMouseEnter(this);
}

void TVIrada::leaveEvent(QEvent*) {
  if (OnMouseLeave) OnMouseLeave(this);
}

void TVIrada::wheelEvent(QWheelEvent* e) {
  // The chart does not zoom by the wheel itself: the window decides.
  e->ignore();
}

}  // namespace zw
