/*
 * Builds the three distance windows on one base class. Each key given to the base constructor
 * becomes a line edit registered as a field, so edits_, fields() and typedAll() share one reading
 * order, and point(i) reads the three numbers that start at field i. Each subclass places its
 * labels and edits in layoutInputs. In compute, it passes those numbers and the raw texts to the
 * memo-line functions of Distances.h. New erases only the window's own keys from the worksheet
 * section and then reloads.
 */
#include "topics/space/DistanceWindows.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/ini/IniFile.h"
#include "shell/Fonts.h"
#include "shell/Metrics.h"
#include "shell/WorksheetFiles.h"
#include "shell/commands/Commands.h"
#include "shell/kit/InputRows.h"
#include "shell/texts/Texts.h"
#include "topics/frame/TypedFields.h"
#include "topics/space/Distances.h"

namespace zw {

namespace {
TopicConfig DistanceConfig() {
  TopicConfig c = SpaceConfig(false);
  c.pages = TopicConfig::inputAndResults(2);
  return c;
}
}  // namespace

DistanceWindow::DistanceWindow(QWidget* owner, std::string_view className, std::initializer_list<const char*> keys,
                               int panels)
    : SpaceWindow(owner, className, DistanceConfig()) {
  QWidget* box = inputArea();
  // The labels are only created here; layoutInputs in each subclass indexes them, so panels must
  // cover its highest index (4, 5 or 6 labels).
  for (int i = 0; i < panels; ++i) panels_.push_back(new QLabel(box));
  for (const char* key : keys) {
    edits_.push_back(new QLineEdit(box));
    // Registering the fields in key order keeps fields() aligned with edits_: entry i of
    // typedAll() is the value of edits_[i].
    fields().addField(QString::fromLatin1(key), edits_.back(), u'f');
  }
}

// Each call reads every field again. first + 2 must be below the number of fields.
TVec3 DistanceWindow::point(int first) const {
  const std::vector<TypedNumber> t = typedAll();
  const auto value = [&t](int i) { return t[static_cast<std::size_t>(i)].x; };
  return {value(first), value(first + 1), value(first + 2)};
}

std::vector<TypedNumber> DistanceWindow::typedAll() const {
  std::vector<TypedNumber> t;
  for (const InputField& f : fields().fields()) t.push_back(TypedFieldValue(fields(), f.key));
  return t;
}

std::array<QString, 3> DistanceWindow::texts(int first) const {
  return {edits_[first]->text(), edits_[first + 1]->text(), edits_[first + 2]->text()};
}

void DistanceWindow::cmdNew(const QString& file) {
  dropRun();
  // The section may hold another window's keys as well: only ours go.
  if (!file.isEmpty()) {
    IniFile ini = OpenWorksheet(file);
    bool changed = false;
    for (const InputField& f : fields().fields()) {
      if (!ini.hasKey(section(), f.key)) continue;
      ini.eraseKey(section(), f.key);
      changed = true;
    }
    QString error;
    // If the erased keys cannot be saved and reportFailure returns false, New stops here, and the
    // memo and inputs stay as they were.
    if (changed && !ini.saveInBackground(&error, failureTold(file)) && !reportFailure(FileNotWrittenText(file, error)))
      return;
  }
  // An empty file name skips the worksheet step but still clears the memo and loads the inputs.
  memo()->clear();
  loadInputs(file);
}

// ----- two points -------------------------------------------------------------

TFAbstPP::TFAbstPP(QWidget* owner) : DistanceWindow(owner, ClassName, {"x1", "y1", "z1", "x2", "y2", "z2"}, 4) {
  initTopic();
}

void TFAbstPP::layoutInputs() {
  const FontTextMeasurer canvas(fonts().TextFont.font);
  const LayoutMetrics& m = metrics();
  PlacePointInput(panels_[0], panels_[1], edits_[0], edits_[1], edits_[2], canvas, QStringLiteral("A"),
                  m.ColLeft[1], m.RowTop[1]);
  PlacePointInput(panels_[2], panels_[3], edits_[3], edits_[4], edits_[5], canvas, QStringLiteral("B"),
                  m.ColLeft[1], m.RowTop[2]);
}

void TFAbstPP::compute() {
  setMemoLines(
      PointPointMemoLines(texts(0), texts(3), point(0), point(3), FontTextMeasurer(memoFont()), typedAll()));
}

// ----- point and line ---------------------------------------------------------

TFAbstPG::TFAbstPG(QWidget* owner)
    : DistanceWindow(owner, ClassName, {"x1", "y1", "z1", "x2", "y2", "z2", "x3", "y3", "z3"}, 5) {
  button_ = new QPushButton(inputArea());
  connect(button_, &QPushButton::clicked, this, guardedSlot([this] {
            // The line's point is in edits 3 to 5 and its direction in 6 to 8. BToA and message 10
            // match the header's "10 for g" for the point-and-line window.
            const std::array<QLineEdit*, 6> line{edits_[3], edits_[4], edits_[5], edits_[6], edits_[7], edits_[8]};
            FillLineFromTwoPoints(*this, line, DirectionFrom::BToA, 10, edits_[3]);
          }));
  initTopic();
}

void TFAbstPG::layoutInputs() {
  const FontTextMeasurer canvas(fonts().TextFont.font);
  const LayoutMetrics& m = metrics();
  PlacePointInput(panels_[0], panels_[1], edits_[0], edits_[1], edits_[2], canvas, QStringLiteral("P"),
                  m.ColLeft[1], m.RowTop[1]);
  PlaceParamLineInput(panels_[2], panels_[3], panels_[4], edits_[3], edits_[4], edits_[5], edits_[6], edits_[7],
                      edits_[8], canvas, QStringLiteral("g"), QStringLiteral("t"), m.ColLeft[1], m.RowTop[2]);
  // The button goes 8 scaled pixels to the right of the direction's first field. This must come
  // after PlaceParamLineInput, which sets that field's geometry.
  const QRect v = edits_[6]->geometry();
  PlaceTextButton(button_, v.right() + 1 + ScalePixels(8), v.top(), GetText(IAbstPG, 3));
}

void TFAbstPG::compute() {
  // Fields 3 to 5 are the line's point and 6 to 8 its direction. A zero direction throws
  // CalcFailure(10) before setMemoLines runs.
  setMemoLines(
      PointLineMemoLines(texts(0), point(0), point(3), point(6), FontTextMeasurer(memoFont()), typedAll()));
}

// ----- point and plane --------------------------------------------------------

TFAbstPE::TFAbstPE(QWidget* owner)
    : DistanceWindow(owner, ClassName, {"x", "y", "z", "ex", "ey", "ez", "et"}, 6) {
  initTopic();
}

void TFAbstPE::layoutInputs() {
  const FontTextMeasurer canvas(fonts().TextFont.font);
  const LayoutMetrics& m = metrics();
  PlacePointInput(panels_[0], panels_[1], edits_[0], edits_[1], edits_[2], canvas, QStringLiteral("P"),
                  m.ColLeft[1], m.RowTop[1]);
  PlacePlaneInput(panels_[2], panels_[3], panels_[4], panels_[5], edits_[3], edits_[4], edits_[5], edits_[6],
                  canvas, QStringLiteral("E : "), m.ColLeft[1], m.RowTop[2]);
}

void TFAbstPE::compute() {
  // A single read gives both the plane and the typed list. The list follows the order that
  // PointPlaneMemoLines expects: P, then the normal, then the constant.
  const std::vector<TypedNumber> t = typedAll();
  const TVec4 plane{t[3].x, t[4].x, t[5].x, t[6].x};
  setMemoLines(PointPlaneMemoLines(texts(0), point(0), plane, FontTextMeasurer(memoFont()), t));
}

}  // namespace zw
