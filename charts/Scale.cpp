/*
 * Draws one chart axis by mapping FRangeLow..FRangeHigh onto pixels through k and d, which every
 * setter rebuilds with CalcTransformation. Render clears the recorded ticks and paints the
 * background. Then ticksAndLabels picks calendar, time, logarithmic or linear ticks; each path
 * draws with tick and label, records values for TickPosition and reports ticks through fireTick.
 * WidestLabel runs the same path with widest_ set, so label only measures and nothing is drawn.
 * TScale wraps one renderer in a widget.
 */
#include "charts/Scale.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "charts/Ticks.h"

namespace zw {

namespace {
constexpr double kScaleTolerance = kTickTolerance;

// NaN, the only value unequal to itself, becomes 0; anything else, infinities included, is clamped
// to the int range before rounding, so the conversion cannot overflow.
int scaleClampRound(double v) {
  if (!(v == v)) return 0;
  v = std::clamp(v, -2147483647.0, 2147483647.0);
  return int(std::nearbyint(v));
}
}  // namespace

// Defaults give a horizontal transform at once: 400 wide, margins 20, range 0..100, so n = 359, k
// = 3.59, d = 20.
TScaleRenderer::TScaleRenderer() {
  Font.setFamily(QStringLiteral("Liberation Sans"));
  Font.setPixelSize(11);
  CalcTransformation();
}

TDTLabel AxisDateFormat() {
  TDTLabel f;
  f.setTimeFormat(TTimeFormat::tfHHMMSS);
  f.setDateSeparator(u'-');
  f.setTimeSeparator(u':');
  f.setYearLength(TYearLength::ylYYYY);
  f.setMonthName(true);
  f.setDateForTime(TDateForTime::dtOnePerDay);
  f.setDateOrder(TDateOrder::doDDMMYY);
  return f;
}

void TScaleRenderer::SetBounds(int width, int height) {
  FWidth = std::max(0, width);
  FHeight = std::max(0, height);
  CalcTransformation();
}

// Equal ends would divide by zero in CalcTransformation, so setRange(5, 5) gives 5..6.
void TScaleRenderer::setRange(double low, double high) {
  FRangeLow = low;
  FRangeHigh = high;
  if (low == high) FRangeHigh = FRangeLow + 1;
  CalcTransformation();
}

void TScaleRenderer::setRangeLow(double v) {
  FRangeLow = v;
  if (v == FRangeHigh) FRangeHigh = v + 1;
  CalcTransformation();
}

// Here Low moves instead: setRangeHigh(10) with Low 10 leaves a reversed range 11..10.
void TScaleRenderer::setRangeHigh(double v) {
  FRangeHigh = v;
  if (v == FRangeLow) FRangeLow = v + 1;
  CalcTransformation();
}

// Example: a request for true on 0..100 after loading keeps the current flag, since 0 is below
// 1e-100.
bool AcceptLogarithmic(bool request, bool current, bool loading, double low, double high, TFigType labels) {
  if (!request || loading) return request;
  if (low >= 1e-100 && high >= 1e-100 && labels != TFigType::ftDateTime) return true;
  return current;
}

// Only the present range is checked; a later non-positive range leaves FAxLog on, and
// CalcTransformation then keeps the previous transform.
void TScaleRenderer::setLogarithmic(bool v) {
  FAxLog = AcceptLogarithmic(v, FAxLog, FNotYetLoaded, FRangeLow, FRangeHigh, FLabelType);
  CalcTransformation();
}

void TScaleRenderer::setScaleType(TScaleType t) {
  FScaleType = t;
  CalcTransformation();
}

void TScaleRenderer::setMargins(int left, int top, int right, int bottom) {
  FMarginLeft = std::max(0, left);
  FMarginTop = std::max(0, top);
  FMarginRight = std::max(0, right);
  FMarginBottom = std::max(0, bottom);
  CalcTransformation();
}
void TScaleRenderer::setMarginLeft(int v) { setMargins(v, FMarginTop, FMarginRight, FMarginBottom); }
void TScaleRenderer::setMarginTop(int v) { setMargins(FMarginLeft, v, FMarginRight, FMarginBottom); }
void TScaleRenderer::setMarginRight(int v) { setMargins(FMarginLeft, FMarginTop, v, FMarginBottom); }
void TScaleRenderer::setMarginBottom(int v) { setMargins(FMarginLeft, FMarginTop, FMarginRight, v); }

void TScaleRenderer::setDecPlaces(int v) {
  FDecPlaces = std::clamp(v, -3, 12);
  CalcTransformation();
}

// 0 is kept; any other count is forced into 2..10, so 1 becomes 2 and 50 becomes 10. No transform
// depends on it.
void TScaleRenderer::setMinTicks(int v) { FNumTicks = v == 0 ? 0 : std::clamp(v, 2, 10); }

void TScaleRenderer::setLabelType(TFigType t) {
  FLabelType = t;
  if (t == TFigType::ftDateTime) {
    FAxLog = false;
    CalcTransformation();
  }
  if (t == TFigType::ftTime) FDecPlaces = 4;
}

void TScaleRenderer::setLoaded() {
  FNotYetLoaded = false;
  CalcTransformation();
}

// Pixel = k * value + d, or k * log(value) + d in log mode. A vertical axis gets a negative k:
// with height 400, margins 20 and 0..100, k = -3.59 and d = 379, so 0 maps to 379 and 100 to 20.
void TScaleRenderer::CalcTransformation() {
  // Equal ends are still possible when v + 1 rounds back to v for very large values; the old
  // transform is kept then.
  if (FRangeHigh == FRangeLow) return;
  const bool logOk = FRangeLow > 0 && FRangeHigh > 0;
  if (horizontal()) {
    const int n = FWidth - FMarginLeft - FMarginRight - 1;
    // With no pixel between the margins, every value goes to the middle, and k = 0 tells
    // ConvertPixelToScale so.
    if (n <= 0) {
      FTransf_k = 0;
      FTransf_d = FWidth / 2;
    } else if (!FAxLog) {
      FTransf_k = n / (FRangeHigh - FRangeLow);
      FTransf_d = FMarginLeft - FRangeLow * FTransf_k;
    } else if (logOk) {
      FTransf_k = n / (std::log(FRangeHigh) - std::log(FRangeLow));
      FTransf_d = FMarginLeft - std::log(FRangeLow) * FTransf_k;
    }
  } else {
    const int n = FHeight - FMarginTop - FMarginBottom - 1;
    if (n <= 0) {
      FTransf_k = 0;
      FTransf_d = FHeight / 2;
    } else if (!FAxLog) {
      FTransf_k = n / (FRangeLow - FRangeHigh);
      FTransf_d = FMarginTop - FRangeHigh * FTransf_k;
    } else if (logOk) {
      FTransf_k = n / (std::log(FRangeLow) - std::log(FRangeHigh));
      FTransf_d = FMarginTop - std::log(FRangeHigh) * FTransf_k;
    }
  }
}

// Values at or below 1e-100 have no logarithm: they go to 0 for an ascending range, else to
// FWidth, whatever the orientation.
int TScaleRenderer::ConvertToPixelCoords(double v) const {
  if (FAxLog) {
    if (v > 1e-100) return scaleClampRound(FTransf_k * std::log(v) + FTransf_d);
    return FRangeHigh >= FRangeLow ? 0 : FWidth;
  }
  return scaleClampRound(FTransf_k * v + FTransf_d);
}

double TScaleRenderer::ConvertPixelToScale(int p) const {
  // A scale without extent maps every pixel to its centre.
  if (FTransf_k == 0) return Center();
  // Inverse of ConvertToPixelCoords: on the default axis (k 3.59, d 20), pixel 379 gives (379 -
  // 20) / 3.59 = 100.
  const double u = (p - FTransf_d) / FTransf_k;
  return FAxLog ? std::exp(u) : u;
}

double TScaleRenderer::TickPosition(int index) const {
  if (index < 1 || index > NumTicks()) return 0;
  return FScaleTickPos[index - 1];
}

// The row of an X axis or the column of a Y axis, moved by the offset; sctXB in a 400-high area
// with bottom margin 20 gives row 379.
int TScaleRenderer::axisPos(QPoint off) const {
  switch (FScaleType) {
    case TScaleType::sctXB: return off.y() + FHeight - FMarginBottom - 1;
    case TScaleType::sctXT: return off.y() + FMarginTop;
    case TScaleType::sctYL: return off.x() + FMarginLeft;
    case TScaleType::sctYR: return off.x() + FWidth - FMarginRight - 1;
  }
  return 0;
}

// At most 250 values are kept; later ticks are still drawn but TickPosition cannot return them.
void TScaleRenderer::record(double v) {
  if (FScaleTickPos.size() < 250) FScaleTickPos.push_back(v);
}

// The handler gets the tick's foot as (x, y): the value's pixel is x on horizontal axes and y on
// vertical ones.
void TScaleRenderer::fireTick(QPainter& p, QPoint off, double v) {
  if (!OnScaleTickDrawn || widest_) return;
  const int a = axisPos(off), pv = ConvertToPixelCoords(v);
  if (horizontal())
    OnScaleTickDrawn(this, p, FScaleType, v, pv, a);
  else
    OnScaleTickDrawn(this, p, FScaleType, v, a, pv);
}

// The counter rises before the measuring test, so the tick loops also stop at kMaxTicks inside
// WidestLabel. Ticks point inwards from the axis line: long ones 7 px on X axes and 6 on Y axes,
// short ones 4.
void TScaleRenderer::tick(QPainter& p, QPoint off, double v, bool isLong) {
  ++drawnTicks_;
  if (widest_) return;
  const int a = axisPos(off), pv = ConvertToPixelCoords(v);
  const int len = horizontal() ? (isLong ? 7 : 4) : (isLong ? 6 : 4);
  p.setPen(ChartPen(ToQColor(ColorScale), 1));
  switch (FScaleType) {
    case TScaleType::sctYL: draw::Line(p, a, pv, a + len, pv); break;
    case TScaleType::sctYR: draw::Line(p, a, pv, a - len, pv); break;
    case TScaleType::sctXB: draw::Line(p, pv, a, pv, a - len); break;
    case TScaleType::sctXT: draw::Line(p, pv, a, pv, a + len); break;
  }
}

// X labels sit 7 px from the axis, with a date line one height further out. Y labels start 8 px
// beside it, right-aligned on a right axis, and are centred on the tick by Render's label height.
void TScaleRenderer::label(QPainter& p, QPoint off, double v, const QString& text, const QString& timeText) {
  const bool dateLine = !timeText.isEmpty();
  if (text.isEmpty()) return;
  const QFontMetrics fm(p.font());
  if (widest_) {
    *widest_ = std::max(*widest_, fm.horizontalAdvance(text));
    return;
  }
  const int a = axisPos(off), pv = ConvertToPixelCoords(v);
  const int w = fm.horizontalAdvance(text), hh = fm.height();
  int x, y;
  if (horizontal()) {
    x = horizontalLabelLeft(pv, w);
    y = FScaleType == TScaleType::sctXT ? a + 7 : a - hh - 7;
    if (dateLine) y += FScaleType == TScaleType::sctXT ? hh : -hh;
  } else if (dateLine) {
    // Above the time it belongs to, starting where the time starts.
    x = FScaleType == TScaleType::sctYR ? a - fm.horizontalAdvance(timeText) - 8 : a + 8;
    // Three half-heights up: with height 14 the date starts 21 px above the tick and ends where
    // the time label, centred at 7 px up, begins.
    y = pv - 3 * (hh / 2);
  } else {
    x = FScaleType == TScaleType::sctYR ? a - w - 8 : a + 8;
    y = pv - labelHeight_ / 2;
  }
  p.setPen(ChartPen(ToQColor(FontColor), 1));
  draw::TextTopLeft(p, x, y, text);
}

// Centred on pv but kept 2 px inside both edges. With width 400 and w 40, pv 10 gives 2, pv 200
// gives 180 and pv 390 gives 358.
int TScaleRenderer::horizontalLabelLeft(int pv, int w) const {
  const int hw = w / 2;
  return pv + hw < FWidth - 2 ? pv - std::min(pv - 2, hw) : FWidth - 2 * hw - 2;
}

// Lays out every labelled long tick as linearTicks would and reports a clash when two neighbours
// overlap or come within a space width. Labels that numberLabel leaves empty are skipped.
bool TScaleRenderer::labelsCollide(const QFontMetrics& fm, long double first, long double step, int dec,
                                   int every) const {
  const double sign = FRangeHigh > FRangeLow ? 1 : -1;
  const int gap = fm.horizontalAdvance(u' ');
  bool any = false;
  int lastLeft = 0, lastRight = 0;
  for (int i = 0; i < kMaxTicks; ++i) {
    const double v = double(first + i * step);
    if (i % every == 0) {
      const QString text = numberLabel(v, dec, i + 1);
      if (!text.isEmpty()) {
        const int w = fm.horizontalAdvance(text), left = horizontalLabelLeft(ConvertToPixelCoords(v), w);
        // Pixels grow with the value or against it: compare in drawing order.
        if (any && std::max(left, lastLeft) < std::min(left + w, lastRight) + gap) return true;
        any = true;
        lastLeft = left, lastRight = left + w;
      }
    }
    const long double next = first + (i + 1) * step;
    // Stops once the next tick is past High by more than a thousandth of a step; sign turns the
    // test round for reversed ranges.
    if (sign * (next - FRangeHigh) > 0.001L * std::fabs(step)) break;
  }
  return false;
}

// A value below 1e-14 of the span is taken as zero, so rounding noise prints as 0. Over a span
// above 100000 that zero is the literal 0.0 or 0. With FDecPlaces 0, a non-whole value gets no
// label; user-text axes take item index whatever the number.
QString TScaleRenderer::numberLabel(double v, int dec, int index) const {
  QString s;
  const double span = FRangeHigh - FRangeLow;
  if (std::fabs(v / span) < 1e-14) {
    v = 0;
    s = std::fabs(span) <= 100000 ? FormatTickNumber(dec, 0) : (dec != 0 ? QStringLiteral("0.0") : QStringLiteral("0"));
  } else {
    s = FormatTickNumber(dec, v);
  }
  s = s.left(14);
  if (FDecPlaces == 0 && std::fabs(v - std::nearbyint(v)) > 1e-6) s.clear();
  if (FLabelType == TFigType::ftUserText) return UserTickItem(UserTickText, index);
  return JoinInscript(s, ScaleInscript);
}

void TScaleRenderer::linearTicks(QPainter& p, QPoint off) {
  long double first, step;
  std::uint16_t subDiv;
  // A zero step from NiceTickStep leaves the axis without ticks.
  NiceTickStep(FNumTicks, FRangeLow, FRangeHigh, first, step, subDiv);
  if (step == 0) return;
  const int dec = DecimalPlacesFor(FDecPlaces, FRangeHigh, FRangeLow);
  // The labels under or over the axis never run into one another: where
  // they are too wide for the step (long numbers, a narrow chart) there are
  // fewer long ticks, and where even the fewest are too close, only every
  // second (fourth, ...) tick has its label.
  int every = 1;
  // (A list of the user's texts keeps its ticks: its items belong to them.)
  if (horizontal() && FLabelType == TFigType::ftNum) {
    const QFontMetrics fm(p.font());
    // Each clash asks for one tick fewer, down to 2; whatever still clashes is thinned by doubling
    // every (1, 2, 4, ...).
    for (int count = FNumTicks; count > 1 && labelsCollide(fm, first, step, dec, 1);) {
      NiceTickStep(--count, FRangeLow, FRangeHigh, first, step, subDiv);
      if (step == 0) return;
    }
    while (every < kMaxTicks && labelsCollide(fm, first, step, dec, every)) every *= 2;
  }
  const double sign = FRangeHigh > FRangeLow ? 1 : -1;
  const long double sub = step / subDiv;
  // Short ticks start one step before the first long tick, skipping any below Low, so the partial
  // interval below it is filled. They share drawnTicks_ with the long ticks, so both stay within
  // kMaxTicks.
  if (ShortTicks) {
    const long double s0 = first - step;
    for (int j = 0; drawnTicks_ < kMaxTicks; ++j) {
      const double v = double(s0 + j * sub);
      if (sign * v >= sign * FRangeLow) {
        record(v);
        tick(p, off, v, false);
        fireTick(p, off, v);
      }
      const long double next = s0 + (j + 1) * sub;
      if (sign * (next - FRangeHigh) > 0.001L * std::fabs(sub)) break;
    }
  }
  for (int i = 0; drawnTicks_ < kMaxTicks; ++i) {
    const double v = double(first + i * step);
    // With short ticks on a horizontal axis, the long positions were already recorded among the
    // short ones.
    if (!horizontal() || !ShortTicks) record(v);
    tick(p, off, v, true);
    if (!horizontal()) fireTick(p, off, v);
    if (FLabelType != TFigType::ftNoFigs && i % every == 0) label(p, off, v, numberLabel(v, dec, i + 1));
    if (horizontal()) fireTick(p, off, v);
    const long double next = first + (i + 1) * step;
    if (sign * (next - FRangeHigh) > 0.001L * std::fabs(step)) break;
  }
}

void TScaleRenderer::logTicks(QPainter& p, QPoint off) {
  // Under one decade, linear tick values are placed on the still logarithmic transform.
  const double decades = std::fabs(std::log10(FRangeHigh / FRangeLow));
  if (decades < 1) {
    linearTicks(p, off);
    return;
  }
  const double hi = std::max(FRangeHigh, FRangeLow), lo = std::min(FRangeHigh, FRangeLow);
  const int dec = LogDecimalPlacesFor(FDecPlaces, hi, lo);
  // Example for lo 3 and hi 5000, tolerance aside: base 1, and decades start at 1, 10, 100 and
  // 1000.
  const double base = std::pow(10.0, std::floor(std::log10(lo * kScaleTolerance)));
  // many: more ticks asked for than there are decades, so 2 and 5 are labelled too and the other
  // multiples become unlabelled ticks. 3 ticks over 3.22 decades is not many.
  const bool many = FNumTicks > decades + 0.5;
  int labelIndex = 0;
  for (double f = 1; hi >= kScaleTolerance * base * f && drawnTicks_ < kMaxTicks; f *= 10) {
    for (int m = 1; m <= 9; ++m) {
      const bool labelled = m == 1 || (many && (m == 2 || m == 5));
      if (!labelled && !many) continue;
      const double v = m * base * f;
      if (!(lo < v / kScaleTolerance && hi > v * kScaleTolerance)) continue;
      // Horizontal axes draw unlabelled multiples as short ticks when ShortTicks is set; vertical
      // ones draw them long, or skip them without ShortTicks.
      if (horizontal()) {
        if (labelled || ShortTicks) {
          record(v);
          tick(p, off, v, labelled);
        }
      } else {
        if (!labelled && !ShortTicks) continue;
        record(v);
        tick(p, off, v, true);
      }
      if (labelled && FLabelType != TFigType::ftNoFigs) {
        ++labelIndex;
        QString s;
        // dec -3 writes only the exponent at powers of ten (1000 reads 3), leaving 2 and 5 blank.
        if (dec == -3)
          s = m == 1 ? FormatTickNumber(0, std::nearbyint(std::log10(base * f))) : QString();
        else
          s = FormatTickNumber(dec, v);
        s = s.left(14);
        // -2 trims a plain decimal: 20.500 becomes 20.5 and 3.000 becomes 3; exponent forms stay.
        if (FDecPlaces == -2 && s.contains(u'.') && !s.contains(u'e') && !s.contains(u'E')) {
          while (s.endsWith(u'0')) s.chop(1);
          if (s.endsWith(u'.')) s.chop(1);
        }
        if (FLabelType == TFigType::ftUserText)
          s = UserTickItem(UserTickText, labelIndex);
        else
          s = JoinInscript(s, ScaleInscript);
        label(p, off, v, s);
      }
      fireTick(p, off, v);
    }
  }
}

// A long tick is labelled with its fixed text or its pattern applied to the formatter value. A
// date pattern adds a second label passing the time text, a space when blank, so label still
// treats it as a date line.
void TScaleRenderer::drawPlanned(QPainter& p, QPoint off, const std::vector<AxisTick>& ticks) {
  for (const AxisTick& t : ticks) {
    record(t.value);
    tick(p, off, t.value, t.isLong);
    if (t.isLong && FLabelType != TFigType::ftNoFigs) {
      const double shown = CalendarToFormatter(t.value);
      const QString text = t.pattern.empty() ? QString::fromStdU16String(t.text)
                                             : FormatDateTimePattern(QString::fromStdU16String(t.pattern), shown, MonthNames);
      label(p, off, t.value, text);
      if (!t.datePattern.empty())
        label(p, off, t.value, FormatDateTimePattern(QString::fromStdU16String(t.datePattern), shown, MonthNames),
              text.isEmpty() ? QStringLiteral(" ") : text);
    }
    fireTick(p, off, t.value);
  }
}

// false when no time step fits, and ticksAndLabels then shows numbers.
bool TScaleRenderer::timeTicks(QPainter& p, QPoint off) {
  std::vector<AxisTick> ticks;
  if (!PlanTimeTicks(FRangeLow, FRangeHigh, FNumTicks, !horizontal(), ShortTicks, ticks)) return false;
  drawPlanned(p, off, ticks);
  return true;
}

void TScaleRenderer::calendarTicks(QPainter& p, QPoint off) {
  std::vector<AxisTick> ticks;
  switch (PlanCalendarTicks(FRangeLow, FRangeHigh, FNumTicks, !horizontal(), ShortTicks, DateFormat.Style(), ticks)) {
    case CalendarNote::None: drawPlanned(p, off, ticks); break;
    case CalendarNote::Invalid:
      writeNote(p, off, QStringLiteral("invalid DateTime scale"),
                {QStringLiteral("invalid"), QStringLiteral("DateTime"), QStringLiteral("scale")});
      break;
    case CalendarNote::BelowSecond:
      writeNote(p, off, QStringLiteral("DateTime range is below 1 second"),
                {QStringLiteral("DateTime"), QStringLiteral("range is"), QStringLiteral("below 1"),
                 QStringLiteral("second")});
      break;
  }
}

// A calendar axis that cannot be labelled says so at the middle of its range:
// in one line along a horizontal axis, line by line beside a vertical one
// (the first line one text height above the middle).
void TScaleRenderer::writeNote(QPainter& p, QPoint off, const QString& oneLine, const QStringList& lines) {
  if (widest_) return;  // no label
  const QFontMetrics fm(p.font());
  const int a = axisPos(off), mid = ConvertToPixelCoords((FRangeLow + FRangeHigh) / 2), h = fm.height();
  p.setPen(ChartPen(ToQColor(FontColor), 1));
  if (horizontal()) {
    draw::TextTopLeft(p, mid - fm.horizontalAdvance(oneLine) / 2, a + 7, oneLine);
    return;
  }
  for (int i = 0; i < lines.size(); ++i) {
    const int x = FScaleType == TScaleType::sctYR ? a - 2 - fm.horizontalAdvance(lines[i]) : a + 2;
    draw::TextTopLeft(p, x, mid + (i - 1) * h, lines[i]);
  }
}

// CaptionPosX and CaptionPosY are offsets from an anchor: on the axis line across it, and at the
// start, middle or end of the span between margins along it. Horizontal, width 400, margins 20,
// centre anchor: x = 4 + 20 + 180 = 204, less w/2 when centred.
void TScaleRenderer::caption(QPainter& p, QPoint off) {
  if (Caption.isEmpty()) return;
  const QFontMetrics fm(p.font());
  const int w = fm.horizontalAdvance(Caption);
  int x = CaptionPosX, y = CaptionPosY;
  const int a = axisPos(off);
  if (!horizontal()) {
    x += a;
    switch (CaptionAnchor) {
      case TScaleUnitAnchor::uaSclTopLft: y += FMarginTop; break;
      case TScaleUnitAnchor::uaSclCenter: y += FMarginTop + (FHeight - FMarginTop - FMarginBottom) / 2; break;
      case TScaleUnitAnchor::uaSclBotRgt: y += FHeight - FMarginBottom; break;
    }
  } else {
    y += a;
    switch (CaptionAnchor) {
      case TScaleUnitAnchor::uaSclTopLft: x += FMarginLeft; break;
      case TScaleUnitAnchor::uaSclCenter: x += FMarginLeft + (FWidth - FMarginLeft - FMarginRight) / 2; break;
      case TScaleUnitAnchor::uaSclBotRgt: x += FWidth - FMarginRight; break;
    }
  }
  if (CaptionAlignment & Qt::AlignRight)
    x -= w;
  else if (CaptionAlignment & Qt::AlignHCenter)
    x -= w / 2;
  p.setPen(ChartPen(ToQColor(FontColor), 1));
  draw::TextTopLeft(p, x, y, Caption);
}

void TScaleRenderer::ticksAndLabels(QPainter& p, QPoint off) {
  if (FLabelType == TFigType::ftDateTime)
    calendarTicks(p, off);
  else if (FLabelType == TFigType::ftTime && timeTicks(p, off))
    ;  // a time range that fits no time step shows numbers instead
  else if (FAxLog && FRangeLow > 0 && FRangeHigh > 0)
    logTicks(p, off);
  else
    linearTicks(p, off);
}

int TScaleRenderer::WidestLabel() {
  // The labels Render writes, measured on a painter of the screen's
  // resolution instead of drawn; the ticks it recorded stay as they were.
  QImage probe(1, 1, QImage::Format_ARGB32);
  QPainter p(&probe);
  p.setFont(Font);
  // Saved here and restored below, so measuring leaves TickPosition and later loops as they were.
  const std::vector<double> ticks = FScaleTickPos;
  const int drawn = drawnTicks_, numTicks = FNumTicks;
  int widest = 0;
  widest_ = &widest;
  FScaleTickPos.clear();
  drawnTicks_ = 0;
  // The same clamp Render applies, so the measured labels are the drawn ones.
  if (horizontal() && FNumTicks != 0) FNumTicks = std::clamp(FNumTicks, 2, 20);
  // widest_ points at a local, so it is cleared before any exception passes on.
  try {
    ticksAndLabels(p, {});
  } catch (...) {
    widest_ = nullptr;
    throw;
  }
  widest_ = nullptr;
  FScaleTickPos = ticks;
  drawnTicks_ = drawn;
  FNumTicks = numTicks;
  return widest;
}

void TScaleRenderer::Render(QPainter& p, QPoint off) {
  FScaleTickPos.clear();
  drawnTicks_ = 0;
  if (horizontal() && FNumTicks != 0) FNumTicks = std::clamp(FNumTicks, 2, 20);
  // Font, pen and brush changes are undone by restore, so the caller's painter is left as it was.
  p.save();
  p.setFont(Font);
  p.setBrush(Qt::NoBrush);
  if (!Transparent) {
    p.setPen(ChartPen(ToQColor(ColorBackGnd), 1));
    p.setBrush(ToQColor(ColorBackGnd));
    draw::Rect(p, off.x(), off.y(), off.x() + FWidth, off.y() + FHeight);
    p.setBrush(Qt::NoBrush);
  }
  labelHeight_ = QFontMetrics(p.font()).height();
  ticksAndLabels(p, off);
  if (ShowBaseLine) {
    p.setPen(ChartPen(ToQColor(ColorScale), 1));
    const int a = axisPos(off);
    if (horizontal())
      draw::Line(p, FMarginLeft, a, FWidth - FMarginRight - 1, a);
    else
      draw::Line(p, a, FMarginTop, a, FHeight - FMarginBottom - 1);
  }
  caption(p, off);
  p.restore();
}

// The widget paints its own background and is loaded at once, so log requests are checked against
// the range from the start.
TScale::TScale(QWidget* parent) : QWidget(parent) {
  resize(400, 400);
  r_.Transparent = false;
  r_.setLoaded();
}

void TScale::resizeEvent(QResizeEvent*) { r_.SetBounds(width(), height()); }

// The font follows the widget on every paint; the sunken frame is drawn over the axis.
void TScale::paintEvent(QPaintEvent*) {
  QPainter p(this);
  r_.Font = font();
  r_.Render(p);
  DrawFrame3D(p, TFrameStyle::fsLowered, 0, 0, width() - 1, height() - 1, Qt::white, QColor(0xC0, 0xC0, 0xC0),
              QColor(0x80, 0x80, 0x80), Qt::black, Qt::black);
}

}  // namespace zw
