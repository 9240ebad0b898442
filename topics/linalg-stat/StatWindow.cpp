#include "topics/linalg-stat/StatWindow.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "kernel/CheckedInput.h"
#include "kernel/ExactNumber.h"
#include "kernel/Format.h"
#include "platform/ini/IniFile.h"
#include "shell/Fonts.h"
#include "shell/Metrics.h"
#include "shell/WorksheetFiles.h"
#include "shell/kit/InputRows.h"
#include "shell/kit/TypedAtOnce.h"
#include "shell/texts/Texts.h"
#include "topics/frame/InputRejected.h"
#include "topics/frame/LongRun.h"
#include "topics/frame/TableRun.h"
#include "topics/linalg-stat/ExactData.h"

namespace zw {

namespace {

TopicConfig StatConfig() {
  TopicConfig c;
  c.pages = {{PageKind::Input, 1}, {PageKind::Results, 2}, {PageKind::Chart, 4}};
  c.tabStyle = TabStyle::Shell;
  c.taskLines = 2;
  // The window writes its memo itself, and only when it changes.
  c.memo = MemoPolicy::RunningRecord;
  return c;
}

// A list of up to this many characters is computed at once: a few hundred
// values at most, read in a few milliseconds. Longer lists go to the stepper
// however few lines they hold (200 lines of 499 characters are 50,000 values).
constexpr qsizetype kListCharactersAtOnce = 1000;

// Set-up positions of the scroll bars.
constexpr int kStatDepth = 10, kStatAngle = 30;

}  // namespace

// ----- the value list

StatValueList::StatValueList(QWidget* parent, std::function<void()> saysCut)
    : QPlainTextEdit(parent), saysCut_(std::move(saysCut)) {
  // Values are parted by blanks or lines; Tab goes on to the next control.
  setTabChangesFocus(true);
  connect(document(), &QTextDocument::contentsChange, this, &StatValueList::keepWithinLimits);
}

void StatValueList::setList(const QString& text, bool& cut) { setPlainText(FitStatList(text, cut)); }

void StatValueList::insertFromMimeData(const QMimeData* source) {
  if (!source || !source->hasText()) return QPlainTextEdit::insertFromMimeData(source);
  const QString added = source->text();
  const QTextCursor at = textCursor();
  const QString selected = at.selectedText();  // line breaks as U+2029
  const qsizetype length = document()->characterCount() - 1 - selected.size() + added.size();
  // A line that could pass its limit goes the long way, which tells.
  const bool shortLines = at.block().length() + added.size() <= StatMaxLineLength;
  if (length <= StatMaxListLength && shortLines &&
      document()->blockCount() - selected.count(QChar::ParagraphSeparator) + added.count(u'\n') <= StatMaxLines)
    return QPlainTextEdit::insertFromMimeData(source);
  // Too much: the list as it would read, cut to the limits, in one piece.
  // What lies past the limit of the added text never goes in: 7 MB typed in
  // one key event are cut before they are copied.
  const QString text = toPlainText();
  const int start = at.selectionStart(), end = at.selectionEnd();
  bool cut = false;
  QString list = text.left(start);
  list.append(QStringView(added).left(StatMaxListLength + 1));
  list.append(QStringView(text).mid(end));
  setList(list, cut);
  QTextCursor caret(document());
  caret.setPosition(int(std::min<qsizetype>(start + added.size(), document()->characterCount() - 1)));
  setTextCursor(caret);
  if (cut && saysCut_) saysCut_();
}

void StatValueList::keyPressEvent(QKeyEvent* event) {
  if (!TypeAsPaste(*event, [this](const QMimeData& text) { insertFromMimeData(&text); }))
    QPlainTextEdit::keyPressEvent(event);
}

void StatValueList::inputMethodEvent(QInputMethodEvent* event) {
  if (const auto composing = TypeAsPaste(*this, *event, [this](const QMimeData& text) { insertFromMimeData(&text); }))
    return QPlainTextEdit::inputMethodEvent(composing.get());
  QPlainTextEdit::inputMethodEvent(event);
}

void StatValueList::keepWithinLimits(int position, int, int added) {
  // Typing at the limit adds nothing, as a full field takes no more.
  if (trimming_ || added <= 0) return;
  // What was added beyond the limits goes: a text set whole (a worksheet, a
  // tool) keeps its start up to them. The change's end may count the
  // document's closing separator.
  QTextDocument& doc = *document();
  const int end = std::min(position + added, doc.characterCount() - 1);
  int keep = std::max(position, end - std::max(0, doc.characterCount() - 1 - StatMaxListLength));
  if (doc.blockCount() > StatMaxLines) {
    const QTextBlock last = doc.findBlockByNumber(StatMaxLines - 1);
    keep = std::max(position, std::min(keep, last.position() + last.length() - 1));
  }
  // A line that passes its limit is cut there, and what was added after it goes.
  for (QTextBlock b = doc.findBlock(position); b.isValid() && b.position() < end; b = b.next())
    if (b.length() - 1 > StatMaxLineLength) {
      keep = std::max(position, std::min(keep, b.position() + StatMaxLineLength));
      break;
    }
  if (keep >= end) return;
  trimming_ = true;
  QTextCursor c(&doc);
  c.setPosition(keep);
  c.setPosition(end, QTextCursor::KeepAnchor);
  c.removeSelectedText();
  trimming_ = false;
}

namespace {

// The class width as typed: a number above 0.
TypedNumber ReadClassWidth(const QString& typed) {
  const QString text = typed.trimmed();
  TypedNumber b;
  std::int32_t ok = 0;
  ReadValueExact(text.toStdU16String(), b, u'e', ok);
  if (!ok || text.isEmpty() || !(ExactOrRead(b) > 0)) throw InputRejected(StatWidthKey);
  return b;
}

}  // namespace

// ----- the window

TFStat::TFStat(QWidget* owner) : BarChartWindow(owner, ClassName, StatConfig(), BarChartOptions(), 100) {
  QWidget* box = inputArea();
  widthBox_ = new QGroupBox(box);
  widthBox_->setObjectName(QStringLiteral("gbKlabreit"));
  width_ = new QLineEdit(widthBox_);
  width_->setObjectName(QStringLiteral("EdKlaBreit"));
  InputField& width = fields().addField(QString::fromLatin1(StatWidthKey), width_, 0, QStringLiteral("1"));
  width.longest = QStringLiteral("0,00001");
  // The width stands above the list: it is refused first, by the frame.
  width.rule = ReadingRule([](const QString& text) { ReadClassWidth(text); });
  hint_ = new QLabel(box);
  hint_->setObjectName(QStringLiteral("panDeliim"));
  colour_ = new QCheckBox(box);
  colour_->setObjectName(QStringLiteral("cbFarbe"));
  colour_->setChecked(true);
  connect(colour_, &QCheckBox::toggled, this, guardedSlot([this] {
            if (computed_) chartPage().drawChart();
          }));
  // A cut paste says so as a refused list does: message 4, the focus on it.
  list_ = new StatValueList(box, [this] { runGuarded([] { throw InputRejected(StatListKey, msg::TooManyData); }); });
  list_->setObjectName(QStringLiteral("mmEingabe"));
  list_->setLineWrapMode(QPlainTextEdit::NoWrap);
  resetBars(kStatDepth, kStatAngle);
  initTopic();
}

void TFStat::layoutInputs() {
  const LayoutMetrics& m = metrics();
  const FontTextMeasurer font(fonts().TextFont.font);
  const int left = ScalePixels(16);
  hint_->setFont(fonts().TextFont.font);
  hint_->setText(GetText(IStat, 2));
  hint_->setGeometry(left, m.RowTop[1], font.width(hint_->text()) + ScalePixels(8), m.RowHeight);
  const QString caption = GetText(IStat, 3);
  widthBox_->setTitle(caption);
  const int boxWidth = std::max({font.width(caption) + ScalePixels(24), ScalePixels(90), EditWidthFor(QStringLiteral("0,00001")) + ScalePixels(16)});
  const int boxLeft = hint_->geometry().right() + ScalePixels(16);
  const int boxHeight = m.RowHeight * 2 + ScalePixels(8);
  widthBox_->setGeometry(boxLeft, m.RowTop[1] - ScalePixels(4), boxWidth, boxHeight);
  width_->setGeometry(ScalePixels(8), boxHeight - m.RowHeight - ScalePixels(6), boxWidth - ScalePixels(16), m.RowHeight);
  colour_->setText(u' ' + GetText(IStat, 4));
  const int cw = colour_->sizeHint().width();
  colour_->setGeometry(boxLeft, widthBox_->geometry().bottom() + ScalePixels(4), cw, m.RowHeight);
  const int top = colour_->geometry().bottom() + ScalePixels(8);
  const int right = std::max(widthBox_->geometry().right(), colour_->geometry().right());
  list_->setFont(fonts().TextFont.font);
  placeStretched(list_, QRect(left, top, right - left, 4 * m.RowHeight), left, ScalePixels(8));
}

std::vector<std::u16string> TFStat::lines() const {
  std::vector<std::u16string> out;
  const QStringList l = list_->toPlainText().split(QLatin1Char('\n'));
  for (const QString& s : l) out.push_back(s.toStdU16String());
  // A trailing line break leaves no line of its own.
  if (!out.empty() && out.back().empty()) out.pop_back();
  return out;
}

// A long list on the stepper: reading 50,000 values and writing a memo
// that repeats 10,000 lines takes longer than the event loop may wait. A
// few hundred characters of the list are read per step (a long line a piece
// at a time), then the results are worked out on a worker (10,000 fractions
// over a common denominator of 2,000 bits are sorted, summed and squared
// in big integers, which took the event loop up to 200 ms at once) and the
// memo is written a batch of lines per step; the result shows once it is
// complete, and ESC leaves the results before (with the memo lines written
// so far).
class TFStat::StatRun : public Stepper {
public:
  // The run computes the inputs as OK found them: a class width typed
  // meanwhile is not read with the list before.
  StatRun(TFStat& window, std::vector<std::u16string> text)
      : window_(window), text_(std::move(text)), widthText_(window.width_->text()), key_(window.inputsKey()) {}
  bool step() override {
    if (memoRun_) return memoRun_->step();
    if (next_ < text_.size()) {
      at_ = AppendStatValues(text_[next_], values_, at_, kCharactersPerStep, start_);
      if (at_ >= text_[next_].size()) start_ += text_[next_++].size() + 1, at_ = 0;
      return true;
    }
    if (!numbers_) {
      if (values_.numbers.empty()) throw InputRejected(StatListKey, msg::TooFewData);
      width_ = readWidth(widthText_);
      numbers_ = RunOnWorker<StatResult>(
          [values = std::move(values_), width = width_, widthText = widthText_.trimmed().toStdU16String()] {
            return ComputeStatistics(values, width, widthText);
          },
          [this](StatResult& r) { result_ = std::move(r); });
    }
    if (numbers_->step()) return true;
    numbers_->finish(End::Finished, 0);
    memoLines_ = StatMemoLines(text_, result_, FontTextMeasurer(window_.memoFont()));
    TableRows rows;
    rows.count = int(memoLines_.size());
    rows.row = [lines = memoLines_](int i) { return lines[i]; };
    window_.shownMemo_.clear();  // until it is written whole
    memoRun_ = std::make_unique<TableRun>(window_.memo(), std::move(rows));
    return true;
  }
  void finish(End end, int message) override {
    if (memoRun_) memoRun_->finish(end, message);
    if (end != End::Finished) return;
    window_.shownMemo_ = memoLines_.join(u'\n');
    window_.shownRevision_ = window_.memo()->document()->revision();
    window_.showResult(result_, memoLines_, width_, window_.inputsKey() == key_);
    window_.rebuildPicture();  // the chart page may be showing
  }

private:
  static constexpr std::size_t kCharactersPerStep = 200;
  TFStat& window_;  // the window owns the run
  std::vector<std::u16string> text_;
  QString widthText_;  // the class width as typed when the run started
  QString key_;        // inputsKey() then
  std::size_t next_ = 0, at_ = 0;  // the line being read, and where in it
  std::size_t start_ = 0;          // where that line starts in the list
  StatValues values_;
  TypedNumber width_;
  std::unique_ptr<Stepper> numbers_;  // the statistics on a worker
  StatResult result_;
  QStringList memoLines_;
  std::unique_ptr<TableRun> memoRun_;
};

TypedNumber TFStat::readWidth(const QString& typed) { return ReadClassWidth(typed); }

QString TFStat::inputsKey() const { return list_->toPlainText() + QChar(0x1) + width_->text(); }

QString TFStat::inputsBesideRegistry() const { return list_->toPlainText(); }

void TFStat::compute() {
  // Every road in keeps to the limits; a list beyond them is refused all the same.
  bool beyond = false;
  FitStatList(list_->toPlainText(), beyond);
  if (beyond) throw InputRejected(StatListKey, msg::TooManyData);
  // The chart page computes again on every visit: inputs unchanged since
  // the last result, with its memo as written, give that result again.
  if (computed_ && inputsKey() == computedKey_ && memo()->document()->revision() == shownRevision_) {
    pictureChanged();
    return;
  }
  std::vector<std::u16string> text = lines();
  if (list_->document()->characterCount() - 1 > kListCharactersAtOnce) {
    startLongRun(std::make_unique<StatRun>(*this, std::move(text)));
    return;
  }
  const StatValues values = ReadStatValues(text);
  const TypedNumber b = readWidth(width_->text());
  const StatResult r = ComputeStatistics(values, b, width_->text().trimmed().toStdU16String());
  showResult(r, StatMemoLines(text, r, FontTextMeasurer(memoFont())), b);
}

void TFStat::showResult(const StatResult& r, const QStringList& memoLines, const TypedNumber& width, bool asTyped) {
  // A memo that would read the same is left as it stands.
  const QString memoText = memoLines.join(u'\n');
  if (memoText != shownMemo_ || memo()->document()->revision() != shownRevision_) {
    setMemoLines(memoLines);
    shownMemo_ = memoText;
    shownRevision_ = memo()->document()->revision();
  }
  picture_ = MakeStatPicture(r);
  computed_ = true;
  pictureChanged();
  // Inputs typed while a run computed stay as typed, and are computed anew.
  if (!asTyped) {
    computedKey_.clear();
    return;
  }
  width_->setText(QString::fromStdU16String(width.exact ? FormatGeneral(15, *width.exact) : FormatGeneral(15, width.x)));
  computedKey_ = inputsKey();
}

ChartRange TFStat::chartRange() {
  // Every set-up of the picture starts from the same view.
  resetBars(kStatDepth, kStatAngle);
  ChartRange r;
  double xLo = -1, yLo = -1, xHi = 1, yHi = 1;
  if (computed_) StatPictureRange(picture_, xLo, yLo, xHi, yHi);
  r.xLo = xLo, r.yLo = yLo, r.xHi = xHi, r.yHi = yHi;
  chartPage().chart().Layers().Y(1).setScaleInscript(QStringLiteral("& %"));
  return r;
}

void TFStat::drawFigures(TVIrada& chart) {
  if (!computed_) return;
  DrawStatPicture(chart, picture_, chartPage().pens(), barDepth(), barAngle(), colour_->isChecked());
}

void TFStat::graphHints(std::array<QString, 13>&) {}

QWidget* TFStat::inputFor(const QString& key) const {
  if (key.compare(QLatin1String(StatListKey), Qt::CaseInsensitive) == 0) return list_;
  return BarChartWindow::inputFor(key);
}

QWidget* TFStat::failureFocus() const { return list_; }

void TFStat::showEvent(QShowEvent* event) {
  BarChartWindow::showEvent(event);
  if (currentPage() == 0) list_->setFocus(Qt::OtherFocusReason);
}

void TFStat::loadInputs(const QString& file) {
  BarChartWindow::loadInputs(file);
  const IniFile ini = OpenWorksheet(file);
  QStringList values;
  static const QRegularExpression lineKey(QStringLiteral("^z[0-9]+$"), QRegularExpression::CaseInsensitiveOption);
  for (const auto& [key, value] : ini.entries(section())) {
    // One line past the limit is enough to know the list is cut.
    if (values.size() > StatMaxLines) break;
    if (lineKey.match(key).hasMatch()) values << value;
  }
  bool cut = false;
  list_->setList(values.join(QLatin1Char('\n')), cut);
  if (cut) throw InputRejected(StatListKey, msg::TooManyData);
}

bool TFStat::saveInputs(const QString& file, QString* error) {
  if (file.isEmpty()) return true;
  IniFile ini = OpenWorksheet(file);
  std::vector<std::pair<QString, QString>> entries{{QString::fromLatin1(StatWidthKey), width_->text()}};
  const std::vector<std::u16string> text = lines();
  for (std::size_t i = 0; i < text.size(); ++i)
    entries.emplace_back(QStringLiteral("z%1").arg(i), QString::fromStdU16String(text[i]));
  ini.writeSection(section(), entries);
  return writeInputs(ini, error);
}

}  // namespace zw
