/*
 * A window for one point, with three edits whose meaning follows the chosen system, radio groups
 * for system and angle unit, and a memo of blocks. A click on either group first reads the edits
 * in the old setting into a bounded cartesian point, then switches and writes that point back as
 * texts of the new setting; a refused read puts the radio choice back. The angle unit is the
 * kernel's shared AngleMode, so a choice here changes it for the whole program. compute reads the
 * point again and appends its block only when system, unit or point differ from the last block
 * written.
 */
#include "topics/space/CoordSystemsWindow.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <algorithm>

#include "kernel/BoundedReal.h"
#include "kernel/CheckedInput.h"
#include "kernel/ExactNumber.h"
#include "kernel/Format.h"
#include "kernel/KernelState.h"
#include "shell/Fonts.h"
#include "shell/Metrics.h"
#include "shell/kit/InputRows.h"
#include "shell/texts/Texts.h"
#include "topics/space/SpaceText.h"

namespace zw {

namespace {
TopicConfig CoordSystemsConfig() {
  TopicConfig c = SpaceConfig(false);
  c.memo = MemoPolicy::RunningRecord;
  return c;
}
}  // namespace

TFKoSys::TFKoSys(QWidget* owner) : SpaceWindow(owner, ClassName, CoordSystemsConfig()) {
  QWidget* box = inputArea();
  const char* const keys[3] = {"a", "b", "c"};
  for (int i = 0; i < 3; ++i) {
    panels_[i] = new QLabel(box);
    edits_[i] = new QLineEdit(box);
    // The keys a, b, c name the edits whatever system they currently hold, so a stored worksheet
    // keeps three values without their system.
    fields().addField(QString::fromLatin1(keys[i]), edits_[i], u'e');
  }
  systemBox_ = new QGroupBox(box);
  unitBox_ = new QGroupBox(box);
  systemGroup_ = new QButtonGroup(this);
  unitGroup_ = new QButtonGroup(this);
  for (int i = 0; i < 3; ++i) {
    systems_[i] = new QRadioButton(systemBox_);
    units_[i] = new QRadioButton(unitBox_);
    systemGroup_->addButton(systems_[i], i);
    unitGroup_->addButton(units_[i], i);
  }
  connect(systemGroup_, &QButtonGroup::idClicked, this,
          [this](int id) { runGuarded([this, id] { systemClicked(id); }); });
  connect(unitGroup_, &QButtonGroup::idClicked, this, [this](int id) { runGuarded([this, id] { unitClicked(id); }); });
  // Loading a stored system or unit goes through setSystem and setUnit; the range 0..2 keeps the
  // index into the radio arrays valid.
  fields().addInteger(QStringLiteral("system"), [this] { return system_; }, [this](int v) { setSystem(v); }, 0, 0, 2);
  // The stored unit is read straight from the kernel's AngleMode, not from a field of the window.
  fields().addInteger(QStringLiteral("winkel"), [] { return kernelState().AngleMode; }, [this](int v) { setUnit(v); },
                      0, 0, 2);
  // The window works in radians from its creation on.
  setSystem(0);
  setUnit(1);
  initTopic();
}

// Resetting the inputs sets the program's angle mode back to radians as well.
void TFKoSys::initialValues() { setUnit(1); }

void TFKoSys::setSystem(int id) {
  system_ = id;
  // The blocker keeps the group silent while the check is set, so a programmatic change does not
  // run as a click.
  const QSignalBlocker block(systemGroup_);
  systems_[id]->setChecked(true);
}

void TFKoSys::setUnit(int id) {
  kernelState().AngleMode = id;
  const QSignalBlocker block(unitGroup_);
  units_[id]->setChecked(true);
}

void TFKoSys::layoutInputs() {
  const LayoutMetrics& m = metrics();
  const FontTextMeasurer canvas(fonts().TextFont.font);
  // These ASCII captions serve layout only; showInSystem later writes the Greek captions of
  // SystemCaptions into the same labels.
  const QString captions[3][3] = {{"x = ", "y = ", "z = "}, {"r = ", "phi = ", "Theta = "}, {"rho = ", "phi = ", "z = "}};
  const int captionWidth = canvas.width(" Theta = ") + ScalePixels(4);
  for (int i = 0; i < 3; ++i)
    PlaceLabelEdit(panels_[i], edits_[i], m.ColLeft[1], m.RowTop[1 + i], captionWidth, captions[system_][i]);
  const QRect first = edits_[0]->geometry(), last = edits_[2]->geometry();
  // The group boxes start 0.4 row heights above the first edit and end with the last one.
  const int top = first.top() - static_cast<int>(0.4 * m.RowHeight);
  const int height = last.bottom() + 1 - top;
  const FontTextMeasurer bold(fonts().BoldFont.font);
  // The radio groups: 1.4 times as wide as high, the units half as wide;
  // never narrower than their captions and items need.
  const auto needed = [&](QGroupBox* g, const std::array<QRadioButton*, 3>& items, const QString& title,
                          const QStringList& texts) {
    int w = bold.width(title) + ScalePixels(24);
    for (int i = 0; i < 3; ++i) {
      items[i]->setText(texts[i]);
      items[i]->setFont(fonts().TextFont.font);
      w = std::max(w, canvas.width(texts[i]) + ScalePixels(40));
    }
    g->setTitle(title);
    g->setFont(fonts().BoldFont.font);
    return w;
  };
  // E.g. edits spanning 100 pixels give a system box at least 140 wide and a unit box at least 70.
  const int systemWidth = std::max(static_cast<int>(1.4 * height),
                                   needed(systemBox_, systems_, GetText(IKoSys, 2),
                                          {GetText(IKoSys, 3), GetText(IKoSys, 4), GetText(IKoSys, 5)}));
  const int unitWidth =
      std::max(static_cast<int>(0.7 * height), needed(unitBox_, units_, GetText(IRange, 19), {" DEG", " RAD", " GON"}));
  const int left = first.right() + 1 + m.ColLeft[1];
  systemBox_->setGeometry(left, top, systemWidth, height);
  unitBox_->setGeometry(left + systemWidth + m.ColLeft[1], top, unitWidth, height);
  const int itemTop = QFontMetrics(fonts().BoldFont.font).height() + ScalePixels(2);
  // At least 1, so a very low box still gives its buttons a positive height.
  const int itemStep = std::max(1, (height - itemTop - ScalePixels(4)) / 3);
  for (int i = 0; i < 3; ++i) {
    systems_[i]->setGeometry(ScalePixels(8), itemTop + i * itemStep, systemWidth - ScalePixels(12), itemStep);
    units_[i]->setGeometry(ScalePixels(8), itemTop + i * itemStep, unitWidth - ScalePixels(12), itemStep);
  }
}

bool TFKoSys::readPoint() {
  // The frame's reading: one box, for the first refused field.
  if (!readInputs()) return false;
  takePoint();
  return true;
}

void TFKoSys::takePoint() {
  const std::vector<TypedNumber> t = typedValues({"a", "b", "c"});
  setPoint({t[0], t[1], t[2]});
}

void TFKoSys::setPoint(const std::array<TypedNumber, 3>& t) {
  const CoordSystem s = static_cast<CoordSystem>(system_);
  bounded_ = ToCartesianBounded(s, {BoundedReal::Of(t[0]), BoundedReal::Of(t[1]), BoundedReal::Of(t[2])},
                                PerTurnOfAngleMode(kernelState().AngleMode));
  point_ = NearestOf(bounded_);
  pointScale_ = CoordScale(8, s, t);
}

void TFKoSys::showInSystem() {
  // The fields keep the point to the places it was typed to.
  const CoordSystem s = static_cast<CoordSystem>(system_);
  const auto values = BoundedCoordTexts(s, bounded_, pointScale_);
  const auto captions = SystemCaptions(s);
  for (int i = 0; i < 3; ++i) {
    panels_[i]->setText(" " + captions[i]);
    edits_[i]->setText(values[i]);
  }
}

void TFKoSys::systemClicked(int id) {
  if (id == system_) return;
  // The edits are read in the old system first; a refused read puts the old radio button back.
  if (!readPoint()) return setSystem(system_);
  // Set only after reading, since setPoint interprets the edits in the current system.
  system_ = id;
  showInSystem();
}

void TFKoSys::unitClicked(int id) {
  if (id == kernelState().AngleMode) return;
  // Clamping keeps the index into units_ within 0..2 whatever AngleMode holds.
  if (!readPoint()) return setUnit(std::clamp(kernelState().AngleMode, 0, 2));
  // Switched after the read so the typed angles are taken in the old unit and shown in the new
  // one.
  kernelState().AngleMode = id;
  showInSystem();
}

void TFKoSys::compute() {
  // The point and its block, at the bits their digits need: the record
  // (the memo, the last point) changes only once the block is whole, so a
  // failure leaves none of it behind and the next OK computes again.
  QStringList block;
  ComputeShowingDigits(
      [&] {
        takePoint();
        block = BoundedCoordBlockLines(bounded_, FontTextMeasurer(memoFont()), pointScale_.at(6));
      },
      [] { return true; });
  const int unit = kernelState().AngleMode;
  // An OK with the same setting and the same float point appends nothing, so repeated computations
  // do not repeat the block.
  const bool same = system_ == lastSystem_ && unit == lastUnit_ && point_.x == lastPoint_.x &&
                    point_.y == lastPoint_.y && point_.z == lastPoint_.z;
  if (same) return;
  lastSystem_ = system_;
  lastUnit_ = unit;
  lastPoint_ = point_;
  appendMemoLines(block);
}

}  // namespace zw
