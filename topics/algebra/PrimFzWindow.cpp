/*
 * The prime-factorisation window: three radio buttons choose a mode and show only that mode's
 * group box of fields. Every field is registered with the frame under its worksheet key, with a
 * rule that reads it only while its mode is chosen. compute turns the fields into a PrimFzRequest
 * and starts a PrimFzRun as a long run, which writes through the window itself as its
 * PrimeMemoOutput and shares lastSingle_ with it. When no run is going, Return in the memo
 * factorises the last typed line.
 */
#include "topics/algebra/PrimFzWindow.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <chrono>
#include <memory>
#include <optional>

#include "kernel/CalcFailure.h"
#include "kernel/CheckedInput.h"
#include "shell/Fonts.h"
#include "shell/Metrics.h"
#include "shell/catalogue/TopicRegistry.h"
#include "shell/kit/InputRows.h"
#include "topics/frame/InputRejected.h"
#include "topics/frame/LongRun.h"

namespace zw {

namespace {


TopicConfig primFzConfig() {
  TopicConfig c;
  c.focus = FocusPolicy::None;
  c.size = SizePolicy::KeepDefault;
  c.memo = MemoPolicy::RunningRecord;
  c.taskLines = 2;
  return c;
}

// Steady-clock milliseconds: only differences are used (the run subtracts its start time), so
// changes to the wall clock never distort the stopwatch.
std::int64_t nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The widest whole number the fields read (EvalToInt64 takes the 64-bit range).
const QString kLongestWhole = QStringLiteral("-9223372036854775808");

// A whole number of the 64-bit range; none for a text that is no number.
std::optional<std::int64_t> int64Of(const QString& text) {
  std::int64_t n = 0;
  std::int32_t ok = 0;
  EvalToInt64(text.toStdU16String(), n, ok);
  // EvalToInt64 reports through ok; zero means the text was no whole number of the 64-bit range.
  if (!ok) return std::nullopt;
  return n;
}

}  // namespace

TFPrimFz::TFPrimFz(QWidget* owner) : TopicWindow(owner, ClassName, primFzConfig()) {
  QWidget* box = inputArea();
  modeGroup_ = new QGroupBox(box);
  for (int i = 0; i < 3; ++i) {
    radios_[static_cast<std::size_t>(i)] = new QRadioButton(modeGroup_);
    connect(radios_[static_cast<std::size_t>(i)], &QRadioButton::clicked, this, [this, i] { setMode(i); });
    boxes_[static_cast<std::size_t>(i)] = new QGroupBox(box);
  }
  // edn_[0] goes into the single-number box, edn_[1..3] (start, end, step) into the interval box.
  for (int i = 0; i < 4; ++i) {
    QGroupBox* parent = boxes_[i == 0 ? 0 : 1];
    ednCaptions_[static_cast<std::size_t>(i)] = new QLabel(parent);
    QLineEdit* e = edn_[static_cast<std::size_t>(i)] = new QLineEdit(parent);
    e->setObjectName(QStringLiteral("edn%1").arg(i));
    // Only the three interval fields select their text on focus; eventFilter does it.
    if (i > 0) e->installEventFilter(this);  // selects its text on focus
  }
  intervalCaption_ = new QLabel(boxes_[1]);
  eda0_ = new QLineEdit(boxes_[2]);
  edai_ = new QLineEdit(boxes_[2]);
  ednCount_ = new QLineEdit(boxes_[2]);
  for (auto& c : sequenceCaptions_) c = new QLabel(boxes_[2]);
  stopwatch_ = new QCheckBox(box);
  // The memo's key presses go through eventFilter so that Return can factorise a typed line.
  memo()->installEventFilter(this);

  // Each field as the chosen mode reads it (EvalToInt64, the sequence's
  // terms), so that the frame refuses them in reading order; a field of
  // another mode, which is hidden, is not read.
  const auto inMode = [this](PrimFzMode used, InputRule rule) -> InputRule {
    // While another mode is chosen the rule yields 0, so a hidden field never stops a run.
    return [this, used, rule = std::move(rule)](const QString& text, Extended x) {
      return static_cast<PrimFzMode>(mode()) == used ? rule(text, x) : 0;
    };
  };
  // interval -1 needs only a 64-bit whole number; 0 also needs it within 10^17; 1 also refuses a
  // negative value, so "-3" fails in n3 but passes in n1.
  const auto whole = [](int interval) -> InputRule {  // -1: no interval field, 0: an end, 1: the step
    return [interval](const QString& text, Extended) {
      const auto n = int64Of(text);
      return n && (interval < 0 || IntervalFieldUsable(*n, interval == 1)) ? 0 : msg::InvalidInput;
    };
  };
  const auto number = [&](const char* key, QLineEdit* e, PrimFzMode used, int interval) {
    InputField& f = fields().addField(QString::fromLatin1(key), e, 0);
    // Every number field is given the 64-bit minimum as its longest text, the same string that
    // sizes its edit in layoutInputs.
    f.longest = kLongestWhole;
    f.rule = inMode(used, whole(interval));
  };
  number("n0", edn_[0], PrimFzMode::Single, -1);
  number("n1", edn_[1], PrimFzMode::Interval, 0);
  number("n2", edn_[2], PrimFzMode::Interval, 0);
  number("n3", edn_[3], PrimFzMode::Interval, 1);
  // PrimFzStartTerms throws InputRejected on "a0" for a start term that does not evaluate on its
  // own.
  fields().addField(QString::fromLatin1(PrimFzStartKey), eda0_, 0).rule =
      inMode(PrimFzMode::Sequence, ReadingRule([](const QString& text) { PrimFzStartTerms(text); }));
  InputField& term = fields().addField(QString::fromLatin1(PrimFzTermKey), edai_, 0);
  term.term = true;
  term.rule = inMode(PrimFzMode::Sequence, ReadingRule(&ReadPrimFzTerm));
  number("n", ednCount_, PrimFzMode::Sequence, -1);
  // The mode index goes into the worksheet as "idx", between 0 and 2, read and set through mode()
  // and setMode().
  fields().addInteger(QStringLiteral("idx"), [this] { return mode(); }, [this](int i) { setMode(i); }, 0, 0, 2);
  // A fresh window starts in single-number mode, with only that box visible, before the frame is
  // set up.
  setMode(0);
  initTopic();
}

// The first checked radio button; 0 when none is checked.
int TFPrimFz::mode() const {
  for (int i = 0; i < 3; ++i)
    if (radios_[static_cast<std::size_t>(i)]->isChecked()) return i;
  return 0;
}

// index must be 0 to 2. The radios share one parent, so checking one unchecks the others.
void TFPrimFz::setMode(int index) {
  radios_[static_cast<std::size_t>(index)]->setChecked(true);
  for (int i = 0; i < 3; ++i) boxes_[static_cast<std::size_t>(i)]->setVisible(i == index);
  update();
}

void TFPrimFz::layoutInputs() {
  const LayoutMetrics& m = metrics();
  // row is the spacing between two rows of the shared metrics.
  const int row = m.RowTop[2] - m.RowTop[1];
  const int left = ScalePixels(16);
  const int radioWidth = ScalePixels(230);
  modeGroup_->setTitle(u' ' + GetText(IPrfz, 10) + u' ');
  // Four rows tall: the title and the three radio buttons.
  modeGroup_->setGeometry(left, m.RowTop[1] - ScalePixels(8), radioWidth, row * 4);
  for (int i = 0; i < 3; ++i) {
    radios_[static_cast<std::size_t>(i)]->setText(GetText(IPrfz, 11 + i));
    radios_[static_cast<std::size_t>(i)]->setGeometry(ScalePixels(8), ScalePixels(20) + i * row,
                                                     radioWidth - ScalePixels(16), m.RowHeight);
  }
  stopwatch_->setText(GetText(IPrfz, 15));
  stopwatch_->setGeometry(left + radioWidth + ScalePixels(16), m.RowTop[1], radioWidth, m.RowHeight);

  const FontTextMeasurer canvas(fonts().TextFont.font);
  // The box of the chosen mode stands under the choice.
  const int boxTop = m.RowTop[1] - ScalePixels(8) + row * 4 + ScalePixels(6);
  const int top = ScalePixels(20);
  auto spaced = [](const QString& t) { return QStringLiteral("  ") + t + QStringLiteral("  "); };
  const QString intervalCaptions[3] = {spaced(GetText(ITabelle, 1)), spaced(GetText(ITabelle, 2)),
                                       spaced(GetText(ITabelle, 3))};
  const QString sequenceCaptions[3] = {QStringLiteral("a[0];  a[1];  a[2]  ... = "), QStringLiteral("a[ i ] = "),
                                       QStringLiteral("i = 0 ... n;     n = ")};
  int widest = 0;
  for (const QString& t : intervalCaptions) widest = std::max(widest, canvas.width(t));
  int widestSequence = 0;
  for (const QString& t : sequenceCaptions) widestSequence = std::max(widestSequence, canvas.width(t));
  const int nWidth = canvas.width(QStringLiteral("n = "));
  const int numberWidth = EditWidthFor(kLongestWhole);

  PlaceLabelEditSized(ednCaptions_[0], edn_[0], ScalePixels(8), top, canvas.width(QStringLiteral(" n =  ")),
                      numberWidth, QStringLiteral(" n =  "));
  intervalCaption_->setText(QStringLiteral("n = "));
  intervalCaption_->setGeometry(ScalePixels(8), top, nWidth, m.RowHeight);
  // The interval fields stand right of one shared "n = " caption, one row apart.
  for (int i = 1; i < 4; ++i)
    PlaceLabelEditSized(ednCaptions_[static_cast<std::size_t>(i)], edn_[static_cast<std::size_t>(i)],
                        ScalePixels(8) + nWidth, top + (i - 1) * row, widest, numberWidth, intervalCaptions[i - 1]);
  QLineEdit* sequenceEdits[3] = {eda0_, edai_, ednCount_};
  for (int i = 0; i < 3; ++i)
    PlaceLabelEditSized(sequenceCaptions_[static_cast<std::size_t>(i)], sequenceEdits[i], ScalePixels(8),
                        top + i * row, widestSequence, i == 2 ? numberWidth : m.WideEditWidth, sequenceCaptions[i]);

  // Wide enough for the widest of the interval rows and the two kinds of sequence rows.
  const int boxWidth = ScalePixels(16) + std::max({nWidth + widest + numberWidth, widestSequence + m.WideEditWidth,
                                                   widestSequence + numberWidth});
  for (QGroupBox* b : boxes_) b->setGeometry(left, boxTop, boxWidth, ScalePixels(28) + row * 3);
}

void TFPrimFz::compute() {
  const auto chosen = static_cast<PrimFzMode>(mode());
  // The fields the chosen mode reads passed the frame's reading; one of
  // another mode, which is hidden, counts as 0.
  const auto read = [](QLineEdit* e) { return int64Of(e->text()).value_or(0); };
  // A hidden field that does not read counts as 0.
  std::int64_t n1 = read(edn_[1]), n2 = read(edn_[2]), n3 = read(edn_[3]);
  // Only the interval mode reads the interval: its hidden fields (empty in a
  // fresh window) stop neither a single number nor a sequence.
  if (chosen == PrimFzMode::Interval) {
    // The values as read are kept because CompleteInterval changes them: n1 empty, n2 = 5 and n3
    // empty give 5, 5, 1, while IntervalFaultKey must judge the fields as typed.
    const std::int64_t r1 = n1, r2 = n2, r3 = n3;
    if (!CompleteInterval(n1, n2, n3)) throw InputRejected(IntervalFaultKey(r1, r2, r3));
  }
  PrimFzRequest r;
  r.mode = chosen;
  r.n0 = read(edn_[0]);
  r.n1 = n1;
  r.n2 = n2;
  r.n3 = n3;
  r.startTerms = eda0_->text();
  r.recursion = edai_->text();
  r.termCount = read(ednCount_);
  r.stopwatch = stopwatch_->isChecked();
  // The format measures with the memo's font, so the padded number column lines up in the memo.
  PrimFzFormat format(std::make_shared<FontTextMeasurer>(memoFont()), PrimFzTexts::current());
  PrimeMemoOutput& out = *this;
  // lastSingle_ goes by reference, so a single run skips a number equal to the last one factorised
  // and records the new one.
  startLongRun(std::make_unique<PrimFzRun>(r, std::move(format), out, lastSingle_, nowMs));
}

void TFPrimFz::clear() { memo()->clear(); }

void TFPrimFz::appendLines(const QStringList& lines) { appendMemoLines(lines); }

void TFPrimFz::setLines(const QStringList& lines) { setMemoLines(lines); }

void TFPrimFz::factoriseTypedLine() {
  QStringList lines = memoLines();
  while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) lines.removeLast();
  if (lines.isEmpty()) return;
  const PrimFzFormat format(std::make_shared<FontTextMeasurer>(memoFont()), PrimFzTexts::current());
  // Only a line that is a whole number is rewritten into its factorisation; any other line stays
  // as typed.
  if (const auto line = format.typedLine(lines.last())) lines.last() = *line;
  // The caret goes to a fresh line below for the next number.
  lines << QString();
  setMemoLines(lines);
  memo()->moveCursor(QTextCursor::End);
}

bool TFPrimFz::eventFilter(QObject* watched, QEvent* event) {
  // Return is handled only while no run is going; during a run the key goes on to the base class.
  // Returning true swallows the key, so the memo inserts no line break of its own.
  if (watched == memo() && event->type() == QEvent::KeyPress && !longRun().running()) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      factoriseTypedLine();
      return true;
    }
  }
  if (event->type() == QEvent::FocusIn)
    for (int i = 1; i < 4; ++i)
      if (watched == edn_[static_cast<std::size_t>(i)])
        QTimer::singleShot(0, edn_[static_cast<std::size_t>(i)], &QLineEdit::selectAll);
  return TopicWindow::eventFilter(watched, event);
}

}  // namespace zw
