/*
 * The chart drawing and the window for a chain of polygon mappings. MappingsRun draws, one step at
 * a time, each corner's construction lines for every mapping that has them, then all the polygons;
 * MappingSteps hands it out to be stepped, and DrawMappings runs it to the end at once.
 * MappingEditor holds one radio button and one group box of fields per kind; read turns the shown
 * fields into a Mapping, and show puts a Mapping back into them. TFAbb keeps the chain, the
 * corners read from the grid, their typed readings and the images; the list's caret line picks the
 * slot that cut, copy, replace, insert and the check box act on.
 */
#include "topics/plane/AbbWindow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextEdit>
#include <algorithm>
#include <cmath>

#include "charts/ChartDraw.h"
#include "kernel/CalcFailure.h"
#include "kernel/CheckedInput.h"
#include "kernel/Geometry.h"
#include "shell/Metrics.h"
#include "shell/kit/Grids.h"
#include "shell/kit/Symbols.h"
#include "shell/texts/Texts.h"
#include "topics/frame/InputRejected.h"
#include "topics/plane/PlaneWindowKit.h"

namespace zw {

namespace {

// Used for the axis of a line reflection or a shear.
constexpr TColor kRed = 0x0000FF;  // 0xBBGGRR

TopicConfig Config() {
  TopicConfig c = PlaneChartConfig();
  c.save = SavePolicy::NonEmptyTrimmed;
  c.taskLines = 1;
  c.focus = FocusPolicy::RecomputeOnActivate;
  return c;
}

// Worksheet key of parameter j of slot i, e.g. (3, 5) gives "abb3_param5"; the constructor uses j
// = 0 for the kind, 1 .. 5 for w[0] .. w[4] and 6 for the construction flag.
QString ParamKey(int i, int j) { return QStringLiteral("abb%1_param%2").arg(i).arg(j); }

// Direction of v in degrees, from -180 to 180; e.g. (0|1) gives 90.
Extended PolarAngle(const TVec2& v) { return std::atan2(v.y, v.x) * 180 / M_PI; }

}  // namespace

namespace {

// The construction lines of mapping m at corner c (P before it, Q after):
// the axis of a shear comes before the first corner's lines, that of a
// reflection after the last corner's.
void ConstructionAt(TVIrada& chart, const Mapping& m, std::size_t c, const std::vector<TVec2>& P,
                    const std::vector<TVec2>& Q, const GraphPens& pens, Extended r) {
  const TColor silver = clSilver;
  // Z and axisP are the same point (w1|w2): the centre for point kinds, the axis's first point for
  // line kinds.
  const TVec2 Z{m.w[0], m.w[1]}, axisP{m.w[0], m.w[1]}, axisQ{m.w[2], m.w[3]};
  const bool last = c + 1 == P.size();
  switch (m.kind) {
    case MkTranslation:
    case MkPointReflection:
    case MkLineReflection:
      // For a translation and both reflections, the segment from the corner to its image.
      DrawSegment(chart, P[c], Q[c], silver, 1);
      if (m.kind == MkLineReflection && last) DrawLineThrough(chart, axisP, axisQ, kRed, pens.width[1]);
      break;
    case MkRotation: {
      // An arc of more than a turn shows no more than the full circle, but
      // an angle like 10^9° would cost millions of chords per corner.
      const Extended turn = std::clamp(m.w[2], Extended(-360), Extended(360));
      DrawSegment(chart, Z, P[c], silver, 1);
      DrawSegment(chart, Z, Q[c], silver, 1);
      // The arcs run from the corner's direction seen from Z through the clamped angle; e.g.
      // corner (1|0) about (0|0) by 90° gives an arc from 0° to 90° of radius 1.
      const Extended phi = PolarAngle({P[c].x - Z.x, P[c].y - Z.y});
      DrawArcBetween(chart, Z, silver, VertexDist(Z, P[c]), phi, phi + turn, 1);
      // The second arc marks the angle at a radius that grows with the corner: r·((c+1)/5 + 0.5),
      // so corner 0 gets 0.7·r and corner 1 gets 0.9·r, and they do not overlap.
      DrawArcBetween(chart, Z, silver, r * (Extended(c + 1) / 5 + 0.5L), phi, phi + turn, 1);
      break;
    }
    // With a positive factor the segment runs from the centre to the image; otherwise it runs from
    // the corner to the image, which then lies on the far side of Z or on Z itself.
    case MkDilation: DrawSegment(chart, m.w[2] > 0 ? Z : P[c], Q[c], silver, 1); break;
    case MkShear: {
      // The axis is drawn once, with the first corner.
      if (c == 0) DrawLineThrough(chart, axisP, axisQ, kRed, pens.width[1]);
      TVec2 F;
      // F is the foot of the perpendicular from the corner on the axis; the arc of radius r at F
      // spans from the corner's direction to the image's, marking the shear angle.
      AltitudeFoot(P[c], axisP, axisQ, F);
      DrawSegment(chart, P[c], Q[c], silver, 1);
      DrawSegment(chart, F, Q[c], silver, 1);
      DrawSegment(chart, F, P[c], silver, 1);
      DrawArcBetween(chart, F, silver, r, PolarAngle({P[c].x - F.x, P[c].y - F.y}),
                     PolarAngle({Q[c].x - F.x, Q[c].y - F.y}), 1);
      break;
    }
    default: break;
  }
}

// The chart of a mapping run, a corner's construction lines a step (a
// rotation's arcs take up to some thousand chords each), the polygons last;
// each mapping shown once its lines are drawn.
class MappingsRun : public Stepper {
public:
  // The run holds its own copy of the chain and the images, so edits made to the window's chain
  // while it is stepped do not reach it; the chart is held through a QPointer.
  MappingsRun(TVIrada& chart, const MappingChain& chain, std::vector<std::vector<TVec2>> images, const GraphPens& pens,
              Extended r)
      : chart_(&chart), chain_(chain), images_(std::move(images)), pens_(pens), r_(r) {}

  // a_ is the 1-based mapping, images_[a_-1] its preimage, images_[a_] its image, and c_ the next
  // corner; each call draws one corner and returns true, and it returns false once the polygons
  // are drawn.
  bool step() override {
    // The chart was destroyed: the run ends without drawing.
    if (!chart_) return false;
    // The next corner of a mapping with construction lines.
    while (a_ <= chain_.count() && a_ < int(images_.size()) &&
           (!chain_.at(a_).construction || c_ >= images_[std::size_t(a_ - 1)].size())) {
      ++a_;
      c_ = 0;
    }
    // Past the last mapping, or past the images held: the polygons are drawn last, over the
    // construction lines.
    if (a_ > chain_.count() || a_ >= int(images_.size())) {
      polygons();
      chart_->ShowGrafNewOnly();
      return false;
    }
    const std::vector<TVec2>& P = images_[std::size_t(a_ - 1)];
    ConstructionAt(*chart_, chain_.at(a_), c_, P, images_[std::size_t(a_)], pens_, r_);
    // After a mapping's last corner the chart shows what is drawn so far.
    if (++c_ == P.size()) chart_->ShowGrafNewOnly();
    return true;
  }
  void finish(End, int) override {}

private:
  // Each polygon is closed by starting at its last corner. Image m uses pen m % 12 + 1, so the
  // given corners use pen 1, mapping 1 pen 2, and mapping 12 pen 1 again.
  void polygons() {
    for (std::size_t m = 0; m < images_.size(); ++m) {
      const std::vector<TVec2>& p = images_[m];
      if (p.empty()) continue;
      const std::size_t g = m % 12 + 1;
      TVec2 from = p.back();
      for (const TVec2& to : p) {
        DrawSegment(*chart_, from, to, pens_.color[g], pens_.width[g]);
        from = to;
      }
    }
    // The line width is set back to 1 for later drawing.
    chart_->setLineWidth(1);
  }

  QPointer<TVIrada> chart_;
  MappingChain chain_;
  std::vector<std::vector<TVec2>> images_;
  GraphPens pens_;
  Extended r_;
  int a_ = 1;
  std::size_t c_ = 0;
};

}  // namespace

// The caller steps the returned run; DrawMappings below steps the same run to its end at once.
std::unique_ptr<Stepper> MappingSteps(TVIrada& chart, const MappingChain& chain,
                                      const std::vector<std::vector<TVec2>>& images, const GraphPens& pens, Extended r) {
  return std::make_unique<MappingsRun>(chart, chain, images, pens, r);
}

void DrawMappings(TVIrada& chart, const MappingChain& chain, const std::vector<std::vector<TVec2>>& images,
                  const GraphPens& pens, Extended r) {
  MappingsRun run(chart, chain, images, pens, r);
  RunToEnd(run);
}

// ----- the editor ---------------------------------------------------------------

MappingEditor::MappingEditor(QWidget* parent) : QObject(parent) {
  // The radio button ids 1 .. 6 equal the MappingKind values, so checkedId gives the kind;
  // groups[k] is the editor of kind k+1.
  kindBox = new QGroupBox(parent);
  kindBox->setObjectName(QStringLiteral("rgAbbildungen"));
  kinds = new QButtonGroup(this);
  for (int k = 0; k < 6; ++k) {
    auto* b = kindButtons[std::size_t(k)] = new QRadioButton(kindBox);
    kinds->addButton(b, k + 1);
    auto* g = groups[std::size_t(k)] = new QGroupBox(parent);
    g->setObjectName(QStringLiteral("gbKind%1").arg(k + 1));
  }
  auto edit = [](QWidget* owner, const char* name) {
    auto* e = new QLineEdit(owner);
    e->setObjectName(QString::fromLatin1(name));
    return e;
  };
  auto grid = [](QWidget* owner, const char* name) {
    auto* g = new StringGrid(owner);
    g->setObjectName(QString::fromLatin1(name));
    return g;
  };
  dx = edit(groups[0], "edtVerschiebung_dx");
  dy = edit(groups[0], "edtVerschiebung_dy");
  axis = grid(groups[1], "stgSpiegelung_Achse");
  reflectCentre = grid(groups[2], "stgSpiegelung_Zentrum");
  rotateCentre = grid(groups[3], "stgDrehung_Zentrum");
  angle = edit(groups[3], "edtDrehung_Winkel");
  dilateCentre = grid(groups[4], "stgStreckung_Zentrum");
  factor = edit(groups[4], "edtStreckung_Faktor");
  shearAxis = grid(groups[5], "stgScherung_Achse");
  shearAngle = edit(groups[5], "edtScherung_Winkel");
  // layoutInputs finds these labels again by these object names.
  for (auto [g, name] : {std::pair{0, "capDx"}, {0, "capDy"}, {3, "capAngle"}, {4, "capFactor"}, {5, "capShear"}}) {
    auto* l = new QLabel(groups[std::size_t(g)]);
    l->setObjectName(QString::fromLatin1(name));
  }
  auto button = [parent](const char* name) {
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
  };
  cut = button("BtnCut");
  copy = button("BtnCopy");
  paste = button("BtnPaste");
  insert = button("BtnInsert");
  construction = new QCheckBox(parent);
  construction->setObjectName(QStringLiteral("cbxLine"));
  list = new QPlainTextEdit(parent);
  list->setObjectName(QStringLiteral("mmAbbildungen"));
  // The list is read-only; showList writes it, one line per mapping and an empty line last.
  list->setReadOnly(true);
  list->setLineWrapMode(QPlainTextEdit::NoWrap);
  list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The list's background takes the button colour.
  QPalette pal = list->palette();
  pal.setColor(QPalette::Base, pal.color(QPalette::Button));
  list->setPalette(pal);
  // The editor starts on translation.
  selectKind(1);
}

// checkedId is -1 when no button is checked, which reads as translation.
int MappingEditor::kind() const { return std::max(1, kinds->checkedId()); }

void MappingEditor::selectKind(int k) {
  // Out-of-range kinds are clamped; only the chosen kind's group stays visible.
  k = std::clamp(k, 1, 6);
  kindButtons[std::size_t(k - 1)]->setChecked(true);
  for (int i = 0; i < 6; ++i) groups[std::size_t(i)]->setVisible(i == k - 1);
}

// Fields are read in order into w[n] and typed[n]: grids row by row, column 1 before 2. A line
// axis thus gives w[0] .. w[3], and the shear angle comes after it as w[4]; a centre gives w[0],
// w[1] and an angle or factor w[2]. Returns false with bad set to the first refused widget.
bool MappingEditor::read(Mapping& out, QWidget*& bad) const {
  Mapping m;
  m.kind = kind();
  int n = 0;
  StringGrid* badGrid = nullptr;
  int badCol = 0, badRow = 0;
  auto field = [&](const QString& text, QWidget* w) {
    TypedNumber v;
    std::int32_t ok = 0;
    ReadValueExact(text.toStdU16String(), v, u'f', ok);
    // An empty text, or one that ReadValueExact does not report as ok == 1, is refused.
    if (ok != 1 || text.trimmed().isEmpty()) {
      if (!bad) bad = w;
      return false;
    }
    m.w[std::size_t(n)] = v.x;
    m.typed[std::size_t(n++)] = v;
    return true;
  };
  auto cells = [&](StringGrid* g, int rows) {
    for (int r = 1; r <= rows; ++r)
      for (int c = 1; c <= 2; ++c)
        if (!field(g->Cells(c, r), g) && bad == g && !badGrid) badGrid = g, badCol = c, badRow = r;
  };
  // bad is reset here, before any field is read.
  bad = nullptr;
  switch (m.kind) {
    case MkTranslation: field(dx->text(), dx), field(dy->text(), dy); break;
    case MkLineReflection: cells(axis, 2); break;
    case MkPointReflection: cells(reflectCentre, 1); break;
    case MkRotation: cells(rotateCentre, 1), field(angle->text(), angle); break;
    case MkDilation: cells(dilateCentre, 1), field(factor->text(), factor); break;
    case MkShear: cells(shearAxis, 2), field(shearAngle->text(), shearAngle); break;
    default: break;
  }
  // An axis needs two different points.
  if (!bad && (m.kind == MkLineReflection || m.kind == MkShear) && m.w[0] == m.w[2] && m.w[1] == m.w[3])
    bad = m.kind == MkShear ? shearAxis : axis;
  // The first refused cell becomes the grid's current one: the box puts the
  // cursor in it.
  if (badGrid) badGrid->setCurrentGridCell(badCol, badRow);
  if (bad) return false;
  // The construction flag comes from the check box, not from the list.
  m.construction = construction->isChecked();
  out = m;
  return true;
}

// An empty slot (kind 0) or a kind above 6 leaves the editor as it is. The floats are shown, not
// the typed texts; cell (c, r) shows w[2(r-1)+c-1], e.g. row 2, column 1 shows w[2].
void MappingEditor::show(const Mapping& m) {
  if (m.kind < 1 || m.kind > 6) return;
  selectKind(m.kind);
  auto t = [&](int i) { return MappingValueText(m.w[std::size_t(i)]); };
  auto cells = [&](StringGrid* g, int rows) {
    for (int r = 1; r <= rows; ++r)
      for (int c = 1; c <= 2; ++c) g->setCells(c, r, t(2 * (r - 1) + c - 1));
  };
  switch (m.kind) {
    case MkTranslation: dx->setText(t(0)), dy->setText(t(1)); break;
    case MkLineReflection: cells(axis, 2); break;
    case MkPointReflection: cells(reflectCentre, 1); break;
    case MkRotation: cells(rotateCentre, 1), angle->setText(t(2)); break;
    case MkDilation: cells(dilateCentre, 1), factor->setText(t(2)); break;
    case MkShear: cells(shearAxis, 2), shearAngle->setText(t(4)); break;
    default: break;
  }
  construction->setChecked(m.construction);
}

void MappingEditor::retranslate() {
  // The button captions are texts 210, 220, … 260.
  for (int k = 0; k < 6; ++k) kindButtons[std::size_t(k)]->setText(GetText(IAbb, 10 * (k + 1) + 200));
  static const int captions[6] = {211, 221, 231, 241, 251, 261};
  for (int k = 0; k < 6; ++k) groups[std::size_t(k)]->setTitle(GetText(IAbb, captions[k]));
  cut->setText(GetText(IAbb, 203));
  copy->setText(GetText(IAbb, 202));
  paste->setText(GetText(IAbb, 201));
  construction->setText(GetText(IAbb, 206));
}

// ----- the window ---------------------------------------------------------------

TFAbb::TFAbb(QWidget* owner)
    : SteppedChartWindow(owner, ClassName, Config(), [] {
        // The chart is built afresh on every visit, with pens 1 .. 12 visible.
        ChartPageOptions o;
        o.visit = ChartVisit::FreshEveryVisit;
        o.snapshot = SnapshotColours::FollowSetting;
        o.minVis = 1;
        o.maxVis = 12;
        return o;
      }()) {
  // The corner grid has MaxPolygonCorners rows.
  grid_ = AddPointGrid(*this, MaxPolygonCorners);
  grid_->setObjectName(QStringLiteral("sgPunkte"));
  editor_ = new MappingEditor(inputArea());
  // AbbZahl stores the count; a loaded value goes through ReadMappingCount and setCount, both
  // clamping to 0 .. 36.
  fields().addText(
      QStringLiteral("AbbZahl"), [this] { return QString::number(chain_.count()); },
      [this](const QString& v) { chain_.setCount(ReadMappingCount(v)); }, QStringLiteral("0"));
  // Seven keys for each of the 37 slots, slot 0 included.
  for (int i = 0; i <= MaxMappings; ++i)
    for (int j = 0; j <= 6; ++j)
      fields().addText(
          ParamKey(i, j),
          [this, i, j] {
            const Mapping& m = chain_.at(i);
            const Extended v = j == 0 ? Extended(m.kind) : j == 6 ? Extended(m.construction ? 1 : 0) : m.w[std::size_t(j - 1)];
            // A zero, whether kind, flag or parameter, is written as an empty text.
            return v == 0 ? QString() : MappingValueText(v);
          },
          [this, i, j](const QString& v) {
            Mapping& m = chain_.at(i);
            if (j == 0)
              m.kind = ReadMappingKind(v);
            else if (j == 6)
              m.construction = ReadMappingValue(v) != 0;
            else {
              // The typed reading is stored first and its float copied into w, so both agree and
              // MappingParameter returns the typed reading.
              m.typed[std::size_t(j - 1)] = ReadMappingTyped(v);
              m.w[std::size_t(j - 1)] = m.typed[std::size_t(j - 1)].x;
            }
          },
          QStringLiteral("0"));
  // Clicking a kind shows that kind's group.
  connect(editor_->kinds, &QButtonGroup::idClicked, this, guardedSlot([this] { editor_->selectKind(editor_->kind()); }));
  connect(editor_->copy, &QPushButton::clicked, this, guardedSlot([this] { copyMapping(); }));
  connect(editor_->cut, &QPushButton::clicked, this, guardedSlot([this] { cutMapping(); }));
  connect(editor_->paste, &QPushButton::clicked, this, guardedSlot([this] { replaceMapping(); }));
  connect(editor_->insert, &QPushButton::clicked, this, guardedSlot([this] { insertMapping(); }));
  // The caret's block number (0-based) becomes lineNr_; the buttons act on slot lineNr_ + 1.
  connect(editor_->list, &QPlainTextEdit::cursorPositionChanged, this,
          guardedSlot([this] { setListLine(editor_->list->textCursor().blockNumber()); }));
  // The filter sees key releases on the check box; see eventFilter.
  editor_->construction->installEventFilter(this);
  // Enter walks from the corners into the chosen kind's editor, through its
  // fields, and on to "Ersetzen", which Enter then presses. A field reached
  // so is entered as by Tab, its text selected.
  connect(grid_, &StringGrid::enterPressed, this, guardedSlot([this] { focusKindEditor(); }));
  // Enter in a centre or axis grid moves on to the kind's angle or factor field, or straight to
  // the replace button for the two reflections.
  const std::pair<StringGrid*, QWidget*> enterSteps[] = {
      {editor_->rotateCentre, editor_->angle},  {editor_->dilateCentre, editor_->factor},
      {editor_->shearAxis, editor_->shearAngle}, {editor_->axis, editor_->paste},
      {editor_->reflectCentre, editor_->paste}};
  for (const auto& step : enterSteps) {
    QWidget* to = step.second;
    connect(step.first, &StringGrid::enterPressed, to, guardedSlot([to] { to->setFocus(Qt::TabFocusReason); }));
  }
  // The caret line of the list is the place the buttons act on: a click, or
  // pointing at the list, gives it the focus, and the arrow keys move the caret.
  editor_->list->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  editor_->list->setFocusPolicy(Qt::StrongFocus);
  editor_->list->installEventFilter(this);
  // Coming back to the first page resets the kind to translation and rewrites the list.
  connect(pageControl(), &QTabWidget::currentChanged, this, guardedSlot([this] {
            if (currentPage() == 0) {
              editor_->selectKind(1);
              showList();
            }
          }));
  addChartKeys();
  initTopic();
  lineNr_ = chain_.count() + 1;  // past the end: insert appends
  showList();
}

// The filters are removed while the editor's widgets still exist.
TFAbb::~TFAbb() {
  editor_->construction->removeEventFilter(this);
  editor_->list->removeEventFilter(this);
}

// The grids receive the focus in their first cell.
void TFAbb::focusKindEditor() {
  switch (editor_->kind()) {
    case MkTranslation: editor_->dx->setFocus(Qt::TabFocusReason); break;  // as Tab: text selected
    case MkLineReflection: FocusFirstCell(editor_->axis); break;
    case MkPointReflection: FocusFirstCell(editor_->reflectCentre); break;
    case MkRotation: FocusFirstCell(editor_->rotateCentre); break;
    case MkDilation: FocusFirstCell(editor_->dilateCentre); break;
    case MkShear: FocusFirstCell(editor_->shearAxis); break;
    default: break;
  }
}

// Empties the chain, the corners, their typed readings and the images.
void TFAbb::initialValues() {
  chain_.clear();
  corners_.clear();
  typedCorners_.clear();
  images_.clear();
}

void TFAbb::afterLoad() {
  lineNr_ = chain_.count() + 1;  // past the end: insert appends
  showList();
}

void TFAbb::setListLine(int line) {
  lineNr_ = std::max(0, line);
  editor_->insert->setText(GetText(IAbb, lineNr_ < chain_.count() ? 205 : 204));
  // The whole line the buttons act on is marked (without moving the caret,
  // which would come back here).
  QList<QTextEdit::ExtraSelection> marks;
  // Only a mapping's line is marked; the empty last line is not.
  if (lineNr_ < chain_.count()) {
    QTextEdit::ExtraSelection mark;
    mark.cursor = QTextCursor(editor_->list->document()->findBlockByNumber(lineNr_));
    mark.format.setBackground(editor_->list->palette().color(QPalette::Highlight));
    mark.format.setForeground(editor_->list->palette().color(QPalette::HighlightedText));
    mark.format.setProperty(QTextFormat::FullWidthSelection, true);
    marks << mark;
  }
  editor_->list->setExtraSelections(marks);
}

void TFAbb::showList() {
  QStringList lines;
  for (int i = 1; i <= chain_.count(); ++i) lines << MappingText(i, chain_.at(i));
  // An empty line after the last mapping: the caret there appends.
  lines << QString();
  // Without the blocker, setPlainText would move the caret and fire cursorPositionChanged, which
  // would overwrite lineNr_.
  const QSignalBlocker block(editor_->list);
  editor_->list->setPlainText(lines.join(QLatin1Char('\n')));
  // The caret goes to lineNr_, but never past count, which is the index of the empty last line.
  QTextCursor c(editor_->list->document()->findBlockByNumber(std::min(lineNr_, chain_.count())));
  editor_->list->setTextCursor(c);
  setListLine(lineNr_);
}

void TFAbb::copyMapping() {
  // On the empty line the last mapping is shown: with 3 mappings and lineNr_ 3, editorSlot(4)
  // gives 3.
  if (chain_.count() > 0) editor_->show(chain_.at(chain_.editorSlot(lineNr_ + 1)));
}

void TFAbb::cutMapping() {
  if (chain_.count() == 0) return;
  // On the empty line the last mapping is cut; the editor keeps it, so replace or insert can put
  // it back.
  const int t = chain_.editorSlot(lineNr_ + 1);
  editor_->show(chain_.at(t));
  chain_.remove(t);
  showList();
}

void TFAbb::replaceMapping() {
  Mapping m;
  QWidget* bad = nullptr;
  if (!editor_->read(m, bad)) {
    rejectInput(bad, msg::InvalidInput);
    return;
  }
  // Past the end this replaces the last mapping, or slot 0 of an empty chain.
  chain_.replace(lineNr_ + 1, m);
  showList();
}

void TFAbb::insertMapping() {
  // A full chain is refused before the editor is read.
  if (chain_.count() >= MaxMappings) {
    rejectInput(editor_->insert, msg::TooManyData);
    return;
  }
  // The slot is made first: a mapping the editor cannot give leaves it empty
  // (an identity the user can replace), and the box says why.
  Mapping m;
  QWidget* bad = nullptr;
  const bool ok = editor_->read(m, bad);
  // Taken before the insert, which raises the count.
  const bool appending = lineNr_ >= chain_.count();
  chain_.insert(lineNr_ + 1, ok ? m : Mapping{});
  // lineNr_ becomes the new count, which is the empty last line again.
  if (appending) lineNr_ = chain_.count();  // the next one is appended as well
  showList();
  if (!ok) rejectInput(bad, msg::InvalidInput);
}

bool TFAbb::eventFilter(QObject* watched, QEvent* event) {
  // Pointing at the list focuses it only while the window is active.
  if (watched == editor_->list && event->type() == QEvent::Enter && isActiveWindow()) editor_->list->setFocus();
  // A key released on "Konstruktion" switches the construction lines of the
  // mapping on the list's caret line.
  if (watched == editor_->construction && event->type() == QEvent::KeyRelease &&
      !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
    runGuarded([this] {
      chain_.toggleConstruction(lineNr_ + 1);
      showList();
    });
  }
  return SteppedChartWindow::eventFilter(watched, event);
}

void TFAbb::layoutInputs() {
  const LayoutMetrics& m = metrics();
  const int top = m.RowTop[1];
  // The corner grid is at least four rows high.
  const int h = std::max(4 * m.RowHeight, inputArea()->height() - top - m.RowHeight / 2);
  SetupPointListGrid(grid_, m.ColLeft[1], top, h, MaxPolygonCorners);
  // The cells show the longest number a corner takes whole.
  const int cellW =
      std::max(m.EditWidth, GridCellWidthFor(QString::fromStdU16String(LongestAcceptedNumber(u'f', u','))));
  grid_->setDefaultColWidth(cellW);
  // The grid grows by the extra width of both of its columns.
  grid_->resize(grid_->width() + 2 * (cellW - m.EditWidth), grid_->height());
  countAsPlaced(grid_, QRect(m.ColLeft[1], top, grid_->width(), 4 * m.RowHeight));
  editor_->retranslate();
  showList();  // the mappings in the language now chosen
  const int left = grid_->geometry().right() + 1 + ScalePixels(12);
  // The kinds in a column, their editor beside them.
  const int rowH = m.RowHeight;
  // The radio buttons are stacked downward from 20 scaled pixels, each row at least RowHeight
  // high.
  int y = ScalePixels(20);
  for (QRadioButton* b : editor_->kindButtons) {
    b->adjustSize();
    b->move(ScalePixels(8), y);
    y += std::max(rowH, b->height());
  }
  int kindW = 0;
  for (QRadioButton* b : editor_->kindButtons) kindW = std::max(kindW, b->width());
  // The kind box is as wide as its widest button plus a margin.
  editor_->kindBox->setGeometry(left, top, kindW + ScalePixels(16), y + ScalePixels(6));
  const int gx = editor_->kindBox->geometry().right() + 1 + ScalePixels(8);
  // Grid columns in the kind editors are two thirds of an edit's width.
  const int colW = m.EditWidth * 2 / 3;
  const FontTextMeasurer text(fonts().TextFont.font);
  int groupW = 0, groupH = 0;
  // Places the label at the left and the edit just right of it, and returns the edit's right edge
  // plus a margin as a width the group needs.
  auto labelled = [&](QWidget* group, QLabel* label, QLineEdit* e, int gy, const QString& caption) {
    Q_UNUSED(group);
    label->setText(caption);
    label->adjustSize();
    label->move(ScalePixels(8), gy);
    e->setGeometry(label->geometry().right() + 1, gy, m.EditWidth, rowH);
    return e->geometry().right() + ScalePixels(8);
  };
  QLabel* capAngle = editor_->groups[3]->findChild<QLabel*>(QStringLiteral("capAngle"));
  const int gy0 = ScalePixels(22);
  int w0 = labelled(editor_->groups[0], editor_->groups[0]->findChild<QLabel*>(QStringLiteral("capDx")), editor_->dx, gy0,
                    QStringLiteral("dx = "));
  w0 = std::max(w0, labelled(editor_->groups[0], editor_->groups[0]->findChild<QLabel*>(QStringLiteral("capDy")),
                             editor_->dy, gy0 + rowH + ScalePixels(4), QStringLiteral("dy = ")));
  groupW = std::max(groupW, w0);
  SetupTwoPointGrid(editor_->axis, ScalePixels(8), gy0, colW);
  SetupOnePointGrid(editor_->reflectCentre, ScalePixels(8), gy0, colW);
  SetupOnePointGrid(editor_->rotateCentre, ScalePixels(8), gy0, colW);
  SetupOnePointGrid(editor_->dilateCentre, ScalePixels(8), gy0, colW);
  SetupTwoPointGrid(editor_->shearAxis, ScalePixels(8), gy0, colW);
  const QString alpha = QStringLiteral("  ") + AlphaSign() + QStringLiteral(" = ");
  auto below = [&](QWidget* g) { return g->geometry().bottom() + ScalePixels(6); };
  groupW = std::max(groupW, labelled(editor_->groups[3], capAngle, editor_->angle, below(editor_->rotateCentre),
                                     GetText(IAbb, 242) + alpha));
  groupW = std::max(groupW, labelled(editor_->groups[4], editor_->groups[4]->findChild<QLabel*>(QStringLiteral("capFactor")),
                                     editor_->factor, below(editor_->dilateCentre),
                                     GetText(IAbb, 252) + QStringLiteral("  k = ")));
  groupW = std::max(groupW, labelled(editor_->groups[5], editor_->groups[5]->findChild<QLabel*>(QStringLiteral("capShear")),
                                     editor_->shearAngle, below(editor_->shearAxis), GetText(IAbb, 262) + alpha));
  for (StringGrid* g : {editor_->axis, editor_->shearAxis}) groupW = std::max(groupW, g->geometry().right() + ScalePixels(8));
  // Each group is also wide enough for its title.
  for (QGroupBox* g : editor_->groups) groupW = std::max(groupW, text.width(g->title()) + ScalePixels(24));
  // All six groups share one height, that of the shear editor or the kind box, whichever is
  // larger, and are placed at the same spot; only one is visible at a time.
  groupH = std::max({below(editor_->shearAngle) + ScalePixels(4), editor_->kindBox->height()});
  for (QGroupBox* g : editor_->groups) g->setGeometry(gx, top, groupW, groupH);
  // The buttons and the check box under the kinds and their editor.
  int bx = left;
  const int by = top + groupH + ScalePixels(8);
  for (QPushButton* b : editor_->buttons()) {
    b->setFont(fonts().BoldFont.font);
    // Each button is at least as wide as text 204, whatever it currently shows.
    const int w = std::max(QFontMetrics(b->font()).horizontalAdvance(GetText(IAbb, 204)),
                           QFontMetrics(b->font()).horizontalAdvance(b->text())) +
                  ScalePixels(16);
    b->setGeometry(bx, by, w, rowH + ScalePixels(4));
    bx += w + ScalePixels(4);
  }
  editor_->construction->adjustSize();
  editor_->construction->move(bx + ScalePixels(8), by + ScalePixels(2));
  // The list goes below the buttons.
  const int listTop = by + rowH + ScalePixels(12);
  const int right = std::max(gx + groupW, editor_->construction->geometry().right() + 1);
  const int listW = right - left;
  editor_->list->setFont(memoFont());
  // As wide as the window, with the margin of the rows on the left.
  placeStretched(editor_->list, QRect(left, listTop, listW, 3 * rowH), left, 0);
}

bool TFAbb::readInputs() {
  std::vector<TypedNumber> t;
  // last is the number of corner rows read; t holds each row's x and y in turn, e.g. 3 rows give 6
  // entries once t is cut down below.
  const int last = ReadCornerRows(grid_, MaxPolygonCorners, t);
  corners_.clear();
  for (int row = 0; row < last; ++row) corners_.push_back({t[std::size_t(2 * row)].x, t[std::size_t(2 * row + 1)].x});
  t.resize(std::size_t(2 * last));
  typedCorners_ = std::move(t);
  // The kind editor is reset to translation.
  editor_->selectKind(1);
  return true;
}

void TFAbb::runChain() {
  try {
    // The images are recomputed from the whole chain on every call.
    images_ = RunMappings(chain_, corners_);
  } catch (const CalcFailure& f) {
    // A value short of digits, or a verdict the bounds leave open, says so
    // (and OK computes the first again at more bits); anything else makes
    // the corners improper.
    throw InputRejected(PlaneCellKey(1, 1).toStdString(), ShortOfDigitsOrOpen(f) ? f.message() : msg::ImproperData);
  }
}

void TFAbb::compute() {
  runChain();
  // Results are printed from the typed corners and the typed parameters.
  setMemoLines(MappingResults(chain_, images_, typedCorners_));
}

void TFAbb::enterChartPage(int index) {
  // The chart maps the corners read at the last visit of the results.
  runChain();
  // Only the chart page is visited.
  if (index == chartPage().options().pageIndex) chartPage().visit();
}

ChartRange TFAbb::chartRange() {
  bool any = false;
  ChartRange r;
  auto add = [&](const TVec2& p) {
    if (!any) r = {p.x, p.y, p.x, p.y}, any = true;
    r.xLo = std::min(r.xLo, p.x), r.xHi = std::max(r.xHi, p.x);
    r.yLo = std::min(r.yLo, p.y), r.yHi = std::max(r.yHi, p.y);
  };
  for (const auto& image : images_)
    for (const TVec2& p : image) add(p);
  for (int a = 1; a <= chain_.count(); ++a) {
    const Mapping& m = chain_.at(a);
    if (m.kind == MkPointReflection || m.kind == MkRotation || m.kind == MkDilation) add({m.w[0], m.w[1]});
  }
  if (!any) return {};
  const Extended dx = r.xHi > r.xLo ? (r.xHi - r.xLo) / 10 : 1, dy = r.yHi > r.yLo ? (r.yHi - r.yLo) / 10 : 1;
  ChartRange framed{r.xLo - dx, r.yLo - dy, r.xHi + dx, r.yHi + dy};
  framed.keepFramed = true;
  return framed;
}

std::vector<std::unique_ptr<Stepper>> TFAbb::curveRuns(TVIrada& chart) {
  const TScaleProps& y = chart.Layers().Y(1);
  std::vector<std::unique_ptr<Stepper>> runs;
  // A twentieth of the y range becomes the radius r of the construction arcs.
  runs.push_back(MappingSteps(chart, chain_, images_, chartPage().pens(), Extended(y.RangeHigh() - y.RangeLow()) / 20));
  return runs;
}

// hints[1] is text 301; hints[2] .. hints[12] show mappings 1 .. 11, whose images are drawn with
// pens 2 .. 12, or stay empty for missing or empty slots.
void TFAbb::graphHints(std::array<QString, 13>& hints) {
  hints[1] = GetText(IAbb, 301);
  for (int i = 1; i <= 11; ++i)
    hints[std::size_t(i + 1)] = i <= chain_.count() && chain_.at(i).kind > 0 ? MappingText(i, chain_.at(i)) : QString();
}

}  // namespace zw
