/*
 * Builds the sphere-distance window from seven line edits in worksheet order: a radius, then for
 * each of two points a name, a latitude and a longitude. The radius and the four angles are
 * registered as checked fields, and the two names as plain texts. The frame's own reading checks
 * every field first. readInputs then reads the radius and the angles again exactly into radius_
 * and angles_, and compute turns those stored values and the current names into two points for
 * ComputeSphereDistance and the memo, so compute relies on the last successful readInputs.
 */
#include "topics/space/SphereDistanceWindow.h"

#include <QLabel>
#include <QLineEdit>

#include "kernel/CalcFailure.h"
#include "kernel/CheckedInput.h"
#include "shell/Fonts.h"
#include "shell/Metrics.h"
#include "shell/kit/InputRows.h"
#include "shell/texts/Texts.h"

namespace zw {

namespace {
// The edits in worksheet order; the names are texts, the angles read by ParseAngle.
const char* const kSphereDistanceKeys[7] = {"Radius", "Punkt1", "Latitude1", "Longitude1", "Punkt2", "Latitude2", "Longitude2"};
constexpr int kSphereDistanceRadius = 0, kSphereDistanceName1 = 1, kSphereDistanceName2 = 4;
// The angle edits in the order latitude 1, longitude 1, latitude 2, longitude 2, which is also the
// order of angles_ and of the SpherePoint fields that compute fills.
constexpr int kSphereDistanceAngleEdits[4] = {2, 3, 5, 6};

TopicConfig SphereDistanceConfig() {
  TopicConfig c = SpaceConfig(false);
  c.pages = TopicConfig::inputAndResults(2);
  return c;
}
}  // namespace

TFAbstGPS::TFAbstGPS(QWidget* owner) : SpaceWindow(owner, ClassName, SphereDistanceConfig()) {
  QWidget* box = inputArea();
  for (QLabel*& p : panels_) p = new QLabel(box);
  for (int i = 0; i < 7; ++i) edits_[i] = new QLineEdit(box);
  fields().addField(QString::fromLatin1(kSphereDistanceKeys[kSphereDistanceRadius]), edits_[kSphereDistanceRadius], u'p');
  for (int i : kSphereDistanceAngleEdits) {
    InputField& f = fields().addField(QString::fromLatin1(kSphereDistanceKeys[i]), edits_[i], 0);
    // The widest angle text expected; layoutInputs sizes every column of the grid to fit it.
    f.longest = QString::fromUtf16(u"-179°59'59.99999\"W");
    // Only checks that the text parses, and the Extended argument is ignored; readInputs parses
    // the same text again exactly.
    f.rule = [](const QString& text, Extended) { return ParseAngle(text.toStdU16String()) ? 0 : msg::InvalidInput; };
  }
  for (int i : {kSphereDistanceName1, kSphereDistanceName2}) {
    QLineEdit* e = edits_[i];
    fields().addText(QString::fromLatin1(kSphereDistanceKeys[i]), [e] { return e->text(); }, [e](const QString& t) { e->setText(t); });
  }
  initTopic();
}

void TFAbstGPS::initialValues() {
  edits_[kSphereDistanceName1]->setText(GetText(IAbstGPS, 5) + " : ");
  edits_[kSphereDistanceName2]->setText(GetText(IAbstGPS, 6) + " : ");
}

QWidget* TFAbstGPS::inputFor(const QString& key) const {
  for (int i = 0; i < 7; ++i)
    if (key.compare(QString::fromLatin1(kSphereDistanceKeys[i]), Qt::CaseInsensitive) == 0) return edits_[i];
  return SpaceWindow::inputFor(key);
}

void TFAbstGPS::layoutInputs() {
  const LayoutMetrics& m = metrics();
  const FontTextMeasurer canvas(fonts().TextFont.font);
  const QString radius = GetText(IAbstGPS, 2) + " : ";
  PlaceLabelEdit(panels_[0], edits_[kSphereDistanceRadius], m.ColLeft[1], m.RowTop[1], canvas.width(" " + radius) + ScalePixels(4),
                 radius);
  // Three columns of one width from the left margin: names, latitudes, longitudes.
  int width = NumberEditWidth();
  // The width is the larger of a number edit's width and what any angle field's longest text
  // needs, so the name column gets it too.
  for (int i : kSphereDistanceAngleEdits) width = std::max(width, EditWidthFor(fields().field(QString::fromLatin1(kSphereDistanceKeys[i]))->longest));
  const int gap = ScalePixels(4);
  const int top = m.RowTop[3];
  PlaceLabel(panels_[1], m.ColLeft[1] + width + gap, top, width, m.RowHeight, GetText(IAbstGPS, 4), fonts().TextFont);
  PlaceLabel(panels_[2], m.ColLeft[1] + 2 * (width + gap), top, width, m.RowHeight, GetText(IAbstGPS, 3),
             fonts().TextFont);
  const int rowStep = m.RowHeight + ScalePixels(4);
  // edits_[1 + 3·row + col] walks names, latitudes and longitudes: row 0 takes edits 1, 2, 3 and
  // row 1 takes 4, 5, 6, each row one rowStep lower, starting one step below the header row at
  // top.
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 3; ++col)
      edits_[1 + 3 * row + col]->setGeometry(m.ColLeft[1] + col * (width + gap), top + (row + 1) * rowStep, width,
                                             m.RowHeight);
}

bool TFAbstGPS::readInputs() {
  // The frame's reading: the first refused field in reading order has the
  // box. Then the values as typed, exactly (a term within its bound).
  if (!SpaceWindow::readInputs()) return false;
  std::int32_t ok = 0;
  ReadValueExact(edits_[kSphereDistanceRadius]->text().trimmed().toStdU16String(), radius_, u'p', ok);
  // A zero ok after ReadValueExact means the radius was refused, so the box goes to the radius
  // edit.
  if (!ok) return rejectInput(edits_[kSphereDistanceRadius]);
  for (int k = 0; k < 4; ++k) {
    QLineEdit* e = edits_[kSphereDistanceAngleEdits[k]];
    const auto v = ParseAngleExact(e->text().toStdU16String());
    if (!v) return rejectInput(e);
    angles_[k] = *v;
  }
  return true;
}

void TFAbstGPS::compute() {
  const SpherePoint p1{edits_[kSphereDistanceName1]->text(), angles_[0], angles_[1]};
  const SpherePoint p2{edits_[kSphereDistanceName2]->text(), angles_[2], angles_[3]};
  const SphereDistanceResult r = ComputeSphereDistance(radius_, p1, p2);
  setMemoLines(SphereDistanceMemoLines(radius_, p1, p2, r, FontTextMeasurer(memoFont())));
}

}  // namespace zw
