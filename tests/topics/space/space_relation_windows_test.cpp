// The two-planes, line-and-plane, two-lines, distance, sphere-distance and
// coordinate-system windows offscreen: the example worksheet computed, New,
// every key round-tripped, bad text in every field answered with its
// message and focus, the failed computations, the pictures, the shared
// "abstandPG" section, the angle mode of the coordinate systems, printing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

#include "charts/Rot3D.h"
#include "kernel/KernelState.h"
#include "platform/ini/IniFile.h"
#include "shell/catalogue/TopicRegistry.h"
#include "shell/commands/Commands.h"
#include "kernel/CalcFailure.h"
#include "shell/texts/Texts.h"
#include "tests/topics/PdfText.h"
#include "tests/topics/PrintedOracle.h"
#include "tests/topics/SpaceFigures.h"
#include "tests/topics/TopicRules.h"
#include "tests/topics/TopicTestBase.h"
#include "tests/topics/space/SceneInView.h"
#include "topics/space/CoordSystemsWindow.h"
#include "topics/space/DistanceWindows.h"
#include "topics/space/LinePlaneWindow.h"
#include "topics/space/SpaceWindowKit.h"
#include "topics/space/SphereDistanceWindow.h"
#include "topics/space/TwoLinesWindow.h"
#include "topics/space/TwoPlanesWindow.h"

namespace zw {
namespace {

const char* const kClasses[] = {"TFXEbene", "TFXGerEb", "TFXGer3d", "TFAbstPP",
                                "TFAbstPG", "TFAbstPE", "TFAbstGPS", "TFKoSys"};
const QString kDemoSheet = QStringLiteral(ZW_SOURCE_DIR "/data/DEMO.DAT");

class SpaceRelationWindowsTest : public TopicTestBase {
protected:
  void SetUp() override {
    TopicTestBase::SetUp();
    shellState().MemoryOption = false;
    kernelState().RegionalDecimalSeparator = u'.';
  }
  static std::unique_ptr<TopicWindow> open(const char* className) {
    std::unique_ptr<TopicWindowBase> base(createTopicWindow(className, nullptr));
    auto* w = dynamic_cast<TopicWindow*>(base.get());
    if (!w) return nullptr;
    base.release();
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    return std::unique_ptr<TopicWindow>(w);
  }
  template <class W>
  static std::unique_ptr<W> openAs() {
    auto w = open(W::ClassName.data());
    return std::unique_ptr<W>(dynamic_cast<W*>(w.release()));
  }
  static void fill(TopicWindow& w, const std::vector<const char*>& texts) {
    const auto& f = w.fields().fields();
    for (std::size_t i = 0; i < f.size(); ++i) f[i].edit->setText(i < texts.size() ? QString::fromUtf8(texts[i]) : QString());
  }
  static QString memo(const TopicWindow& w) { return w.memoLines().join('\n'); }
};

TEST_F(SpaceRelationWindowsTest, ExampleWorksheetComputesAndNewClears) {
  for (const char* c : kClasses) {
    errors_.clear();
    auto w = open(c);
    ASSERT_TRUE(w) << c;
    ASSERT_TRUE(deliverCommand(w.get(), WM_LOADWORKSHEET, kDemoSheet)) << c;
    for (const InputField& f : w->fields().fields()) EXPECT_FALSE(f.edit->text().isEmpty()) << c << " " << f.key.toStdString();
    w->okButton(0)->click();
    EXPECT_TRUE(errors_.empty()) << c << " " << (errors_.empty() ? "" : errors_[0].toStdString());
    EXPECT_EQ(w->currentPage(), 1) << c;
    EXPECT_GT(w->memoLines().size(), 3) << c;
    ASSERT_TRUE(deliverCommand(w.get(), WM_NEWWORKSHEET, file("new.dat"))) << c;
    EXPECT_TRUE(memo(*w).isEmpty()) << c;
  }
  EXPECT_EQ(WindowsKeepingResultsAfterNew(kDemoSheet).join(u'\n').toStdString(), "");
  EXPECT_EQ(WindowsWithoutTheirInitialValues(kDemoSheet).join(u'\n').toStdString(), "");
}

TEST_F(SpaceRelationWindowsTest, ExampleResults) {
  struct Case {
    const char* topic;
    std::vector<const char*> lines;  // lines the memo holds
  } cases[] = {
      {"TFXEbene", {"E1 : x + y + z = 1", "  α = 90°"}},
      {"TFAbstPP", {"Gegeben A(1|-2|3), B(4|2|3)", "  d(A,B) = √25 = 5"}},
      {"TFAbstPG", {"Gegeben P(1|1|1)"}},
      {"TFAbstPE", {"Gegeben P(3|1|2)", "  d(P,E) = 6 / √9 = 2"}},
      {"TFAbstGPS", {"Berlin :52.52, 13.405", "Berlin :52°31'12\"N, 13°24'18\"E"}},
  };
  for (const Case& c : cases) {
    auto w = open(c.topic);
    ASSERT_TRUE(deliverCommand(w.get(), WM_LOADWORKSHEET, kDemoSheet));
    w->okButton(0)->click();
    const QStringList lines = w->memoLines();
    for (const char* l : c.lines) EXPECT_TRUE(lines.contains(QString::fromUtf8(l))) << c.topic << ": " << l << "\n" << lines.join('\n').toStdString();
  }
}

// The south pole: a radius of 1, not −1, and three quarters of a turn.
TEST_F(SpaceRelationWindowsTest, SouthPoleInSphericalCoordinates) {
  auto w = openAs<TFKoSys>();
  w->systemButton(0)->click();
  w->unitButton(0)->click();
  fill(*w, {"0", "0", "-1"});
  w->okButton(0)->click();
  ASSERT_EQ(w->currentPage(), 1);
  const QString lines = w->memoLines().join('\n');
  EXPECT_TRUE(lines.simplified().contains("x = 0 r = 1 ρ = 0")) << lines.toStdString();
  EXPECT_TRUE(lines.simplified().contains("z = -1 θ = 270° z = -1")) << lines.toStdString();
}

// A point far out on the x axis's side: its small polar angle keeps its
// digits (taken modulo a full turn it showed 1,30928E-15 for 1,3093468E-15).
TEST_F(SpaceRelationWindowsTest, SmallPolarAngleKeepsItsDigits) {
  auto w = openAs<TFKoSys>();
  w->systemButton(0)->click();
  w->unitButton(1)->click();
  fill(*w, {"661398484473257,39", "0,866", "0,6"});
  w->okButton(0)->click();
  ASSERT_EQ(w->currentPage(), 1);
  const QString lines = w->memoLines().join('\n').simplified();
  EXPECT_TRUE(lines.contains(QString::fromUtf8("φ = 1,30935E-15rad")) || lines.contains(QString::fromUtf8("φ = 1.30935E-15rad")))
      << lines.toStdString();
}

TEST_F(SpaceRelationWindowsTest, EveryKeyRoundTrips) {
  const QString sheet = file("sheet.dat");
  for (const char* c : kClasses) {
    auto w = open(c);
    const TopicClassInfo* info = findTopicClass(c);
    ASSERT_TRUE(info);
    if (auto* k = dynamic_cast<TFKoSys*>(w.get())) {
      k->systemButton(2)->click();
      k->unitButton(2)->click();
    }
    int i = 0;
    for (const InputField& f : w->fields().fields()) f.edit->setText(QString("%1+%2").arg(f.key).arg(++i));
    if (auto* g = dynamic_cast<TFAbstGPS*>(w.get())) {
      g->edit(1)->setText("Nord");
      g->edit(4)->setText("Sued");
    }
    ASSERT_TRUE(deliverCommand(w.get(), WM_SAVEWORKSHEET, sheet)) << c;
    auto v = open(c);
    ASSERT_TRUE(deliverCommand(v.get(), WM_LOADWORKSHEET, sheet)) << c;
    for (std::size_t k = 0; k < w->fields().fields().size(); ++k)
      EXPECT_EQ(v->fields().fields()[k].edit->text(), w->fields().fields()[k].edit->text()) << c << " " << k;
    if (auto* k = dynamic_cast<TFKoSys*>(v.get())) {
      EXPECT_TRUE(k->systemButton(2)->isChecked());
      EXPECT_TRUE(k->unitButton(2)->isChecked());
      EXPECT_EQ(kernelState().AngleMode, 2);
    }
    if (auto* g = dynamic_cast<TFAbstGPS*>(v.get())) {
      EXPECT_EQ(g->edit(1)->text(), "Nord");
      EXPECT_EQ(g->edit(4)->text(), "Sued");
    }
  }
}

TEST_F(SpaceRelationWindowsTest, EveryFieldAnswersBadText) {
  for (const char* c : kClasses) {
    auto w = open(c);
    const bool gps = std::string_view(c) == "TFAbstGPS";
    const auto& fields = w->fields().fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
      QStringList bad = {"abc", "1e999", QString(10000, u'9'), QString("1\x01\x02") + QChar(0x7F)};
      if (gps) bad << "" << (i == 0 ? "0" : "12.5S") << (i == 0 ? "-3" : QString::fromUtf16(u"°"));
      for (const QString& text : bad) {
        errors_.clear();
        ASSERT_TRUE(deliverCommand(w.get(), WM_LOADWORKSHEET, kDemoSheet));
        fields[i].edit->setText(text);
        w->okButton(0)->click();
        ASSERT_EQ(errors_.size(), 1u) << c << " " << fields[i].key.toStdString() << " " << text.left(8).toStdString();
        EXPECT_EQ(errors_[0], "Unzulässige Eingabe") << c;
        EXPECT_EQ(w->currentPage(), 0) << c;
        EXPECT_EQ(w->focusWidget(), fields[i].edit) << c << " " << fields[i].key.toStdString();
        EXPECT_EQ(fields[i].edit->text(), text) << c;  // nothing typed is lost
      }
    }
  }
  // "system" 7 and a word as "winkel" load as 0.
  const QString sheet = file("kosys.dat");
  {
    IniFile ini(sheet);
    ini.writeString("kosys", "system", "7");
    ini.writeString("kosys", "winkel", "rad");
    ASSERT_TRUE(ini.save());
  }
  auto k = openAs<TFKoSys>();
  ASSERT_TRUE(deliverCommand(k.get(), WM_LOADWORKSHEET, sheet));
  EXPECT_TRUE(k->systemButton(0)->isChecked());
  EXPECT_TRUE(k->unitButton(0)->isChecked());
  EXPECT_EQ(kernelState().AngleMode, 0);
}

TEST_F(SpaceRelationWindowsTest, FailedComputationsKeepTheMemoAndFocusTheirField) {
  struct Case {
    const char* topic;
    std::vector<const char*> texts;
    const char* message;
    int focus;  // field index
  } cases[] = {
      {"TFXEbene", {"1", "-1", "0", "0", "-1", "1", "0", "5"}, "Die beiden Ebenen sind parallel", 0},
      {"TFXEbene", {"0", "0", "0", "5", "1"}, "Unzulässiges Argument", 0},
      {"TFXGerEb", {"0", "0", "0", "5", "1", "2", "3", "1", "0", "0"}, "Ebene E unbestimmt", 4},
      {"TFXGerEb", {"1", "0", "0", "5", "1", "2", "3"}, "Gerade g unbestimmt", 4},
      {"TFXGer3d", {"1", "2", "3", "0", "0", "0", "1", "1", "1", "1"}, "Unzulässige Daten", 0},
      {"TFXGer3d", {"1", "2", "3", "1", "0", "0", "1", "1", "1"}, "Unzulässige Daten", 0},
      {"TFAbstPG", {"1", "1", "1", "0", "0", "0"}, "Gerade g unbestimmt", 0},
      {"TFAbstPE", {"1", "1", "1", "0", "0", "0", "4"}, "Ebene E unbestimmt", 0},
  };
  for (const Case& c : cases) {
    errors_.clear();
    auto w = open(c.topic);
    ASSERT_TRUE(deliverCommand(w.get(), WM_LOADWORKSHEET, kDemoSheet));
    w->okButton(0)->click();
    ASSERT_TRUE(errors_.empty()) << c.topic;
    const QStringList before = w->memoLines();
    w->showPageSilently(0);
    fill(*w, c.texts);
    w->fields().fields().back().edit->setFocus();
    w->okButton(0)->click();
    ASSERT_EQ(errors_.size(), 1u) << c.topic << " " << c.message;
    EXPECT_EQ(errors_[0], QString::fromUtf8(c.message)) << c.topic;
    EXPECT_EQ(w->currentPage(), 0) << c.topic;
    EXPECT_EQ(w->memoLines(), before) << c.topic << " " << c.message;
    EXPECT_EQ(w->focusWidget(), w->fields().fields()[c.focus].edit) << c.topic << " " << c.message;
  }
}

// A coordinate typed as a term that cancels far out (10^100 + π − 10^100):
// at the first precision its enclosure is wider than its value, so the
// distance proves no digit there; OK computes it again at more bits (at
// 10^400 the most the roads take) and prints its digits. Where no
// precision proves one (the sign of an enclosure about 0), the message
// stands and the memo keeps the last results.
TEST_F(SpaceRelationWindowsTest, DistancesOfCancellingTermsTakeTheBitsTheirDigitsNeed) {
  using namespace printed;
  kernelState().RegionalDecimalSeparator = u',';  // as the oracle reads numbers
  const Huge pi = Pi300();
  struct Case {
    const char* topic;
    std::vector<const char*> texts;
    const char* label;
    std::optional<Huge> truth;  // none: no digit at any precision
  };
  const Case cases[] = {
      {"TFAbstPP", {"10^100+pi-10^100", "0", "0", "0", "1", "0"}, "d(A,B) = ", sqrt(pi * pi + 1)},
      {"TFAbstPG", {"10^400+pi-10^400", "0", "0", "0", "0", "0", "0", "1", "1"}, "d(P,g) = ", pi},
      {"TFAbstPE", {"10^100+pi-10^100", "2", "0", "1", "0", "0", "0"}, "d(P,E) = ", pi},
      {"TFAbstPP", {"sgn(pi-pi)+2", "0", "0", "0", "1", "0"}, "d(A,B) = ", std::nullopt},
  };
  Worst worst;
  for (const Case& c : cases) {
    errors_.clear();
    auto w = open(c.topic);
    ASSERT_TRUE(w) << c.topic;
    fill(*w, {"0", "0", "0", "1", "2", "2", "0", "0", "1"});
    w->okButton(0)->click();
    ASSERT_TRUE(errors_.empty()) << c.topic;
    const QStringList before = w->memoLines();
    w->showPageSilently(0);
    fill(*w, c.texts);
    w->okButton(0)->click();
    const std::string where = std::string(c.topic) + " " + c.texts[0];
    if (c.truth) {
      EXPECT_TRUE(errors_.empty()) << where << ": " << (errors_.empty() ? "" : errors_[0].toStdString());
      const QString text = NumberAfter(LineWith(w->memoLines(), QString::fromUtf8(c.label), true), QString::fromUtf8(c.label));
      ExpectTrue(text, *c.truth, 8, worst, where);
    } else {
      EXPECT_EQ(errors_, std::vector<QString>{GetMessageText(msg::NoCertainDigit)}) << where;
      EXPECT_EQ(w->memoLines(), before) << where;
    }
  }
}

// The coordinate systems keep a record: a point whose texts need more bits
// is recorded with its digits; one whose texts no precision proves is
// refused at every OK, and leaves no line of it in the record.
TEST_F(SpaceRelationWindowsTest, CoordinateSystemsTakeTheBitsTheirDigitsNeed) {
  using namespace printed;
  kernelState().RegionalDecimalSeparator = u',';  // as the oracle reads numbers
  auto w = openAs<TFKoSys>();
  fill(*w, {"10^100+pi-10^100", "0", "1"});
  w->okButton(0)->click();
  ASSERT_TRUE(errors_.empty()) << errors_[0].toStdString();
  const Huge pi = Pi300();
  Worst worst;
  ExpectTrue(NumberAfter(LineWith(w->memoLines(), "x = ", true), "x = "), pi, 6, worst, "x");
  ExpectTrue(NumberAfter(LineWith(w->memoLines(), "r = ", true), "r = "), sqrt(pi * pi + 1), 6, worst, "r");
  const QStringList record = w->memoLines();
  for (int ok = 0; ok < 2; ++ok) {
    errors_.clear();
    w->showPageSilently(0);
    fill(*w, {"sgn(pi-pi)+2", "0", "1"});
    w->okButton(0)->click();
    EXPECT_EQ(errors_, std::vector<QString>{GetMessageText(msg::NoCertainDigit)}) << ok;
    EXPECT_EQ(w->memoLines(), record) << ok;
  }
}

// Tiny plane coefficients show in the plane and in the formula; a typed
// coefficient below the smallest number the results can show is refused.
TEST_F(SpaceRelationWindowsTest, PointPlaneShowsEveryCoefficientThatIsThere) {
  auto w = open("TFAbstPE");
  fill(*w, {"1", "0", "0", "1e-12", "0", "0", "0"});
  w->okButton(0)->click();
  ASSERT_TRUE(errors_.empty());
  EXPECT_TRUE(w->memoLines().contains("E : 1E-12·x = 0")) << memo(*w).toStdString();
  EXPECT_TRUE(w->memoLines().contains("  d(P,E) = 1E-12 / √1E-24 = 1")) << memo(*w).toStdString();
  w->showPageSilently(0);
  fill(*w, {"1", "0", "0", "1e-300", "0", "0", "0"});
  w->okButton(0)->click();
  EXPECT_EQ(errors_, std::vector<QString>{"Unzulässige Eingabe"});
  EXPECT_EQ(w->focusWidget(), w->fields().fields()[3].edit);
}

// Two equal points are 0 apart, to the last digit shown.
TEST_F(SpaceRelationWindowsTest, EqualPointsOnTheSphereAreNoDistanceApart) {
  auto w = openAs<TFAbstGPS>();
  const TopicWindow& frame = *w;
  for (const char* key : {"Radius", "Latitude1", "Longitude1", "Latitude2", "Longitude2"}) {
    auto* edit = qobject_cast<QLineEdit*>(frame.inputFor(QString::fromLatin1(key)));
    edit->setText(std::string_view(key) == "Radius" ? "6371" : "10");
  }
  w->okButton(0)->click();
  ASSERT_TRUE(errors_.empty());
  EXPECT_TRUE(w->memoLines().contains(QString::fromUtf8("     = 0 [rad] = 0°"))) << memo(*w).toStdString();
  EXPECT_TRUE(w->memoLines().contains(QString::fromUtf8("   d = r · α [rad] = 0"))) << memo(*w).toStdString();
}

using namespace figures3d;

// A figure in graph n's pen of the settings (a mark has no width).
Figure3 InGraphPen(Shape3 shape, int n) {
  const ScenePen p = SettingsPen(n);
  return {shape, p.color, std::holds_alternative<Mark3>(shape) ? std::nullopt : std::optional<int>(p.width)};
}


// The half edge of the view's cube: the scene's size in view units.
double HalfEdge(const TRot3D& view) { return view.AxSize() / 2.0; }

TEST_F(SpaceRelationWindowsTest, PicturesAfterComputingAndResizing) {
  const auto compute = [](TopicWindow& w, const std::vector<const char*>& texts) {
    w.showPageSilently(0);
    fill(w, texts);
    w.okButton(0)->click();
  };
  {
    auto w = openAs<TFXEbene>();
    // Before any computation: the cube and axes, no outline and no line.
    EXPECT_TRUE(ShowsExactly(*w, {}));
    // x = 0 and y = 0: their outlines and the z axis as their line, at
    // whatever size the view has.
    compute(*w, {"1", "0", "0", "0", "0", "1", "0", "0"});
    const std::vector<Figure3> zAxis = {InGraphPen(PlaneSection3{{1, 0, 0}, 0}, 1), InGraphPen(PlaneSection3{{0, 1, 0}, 0}, 2),
                                        InGraphPen(Line3{{0, 0, 0}, {0, 0, 1}}, 3)};
    EXPECT_TRUE(ShowsExactly(*w, zAxis));
    const double before = HalfEdge(*w->view());
    w->resize(w->size() + QSize(120, 80));
    QApplication::processEvents();
    EXPECT_NE(HalfEdge(*w->view()), before);
    EXPECT_TRUE(ShowsExactly(*w, zAxis));
    // Parallel planes z = 0 and z = 3: the outlines only.
    compute(*w, {"0", "0", "1", "0", "0", "0", "1", "3"});
    EXPECT_TRUE(ShowsExactly(*w, {InGraphPen(PlaneSection3{{0, 0, 1}, 0}, 1), InGraphPen(PlaneSection3{{0, 0, 1}, 3}, 2)}));
  }
  {
    auto w = openAs<TFXGerEb>();
    // Before any computation the origin is marked.
    EXPECT_TRUE(ShowsExactly(*w, {InGraphPen(Mark3{{0, 0, 0}, 10}, 3)}));
    // z = 0 and the line through (0|0|1) along (1|0|1) meet in S = (-1|0|0).
    compute(*w, {"0", "0", "1", "0", "0", "0", "1", "1", "0", "1"});
    EXPECT_TRUE(ShowsExactly(*w, {InGraphPen(PlaneSection3{{0, 0, 1}, 0}, 1), InGraphPen(Line3{{0, 0, 1}, {1, 0, 1}}, 2),
                                  InGraphPen(Mark3{{-1, 0, 0}, 10}, 3)}));
  }
  {
    auto w = openAs<TFXGer3d>();
    EXPECT_TRUE(ShowsExactly(*w, {}));
    // Two lines meeting at the origin: drawn without a division by zero, the
    // point marked.
    compute(*w, {"0", "0", "0", "1", "0", "0", "0", "0", "0", "0", "1", "0"});
    EXPECT_TRUE(errors_.empty());
    const std::vector<Figure3> meeting = {InGraphPen(Line3{{0, 0, 0}, {1, 0, 0}}, 1), InGraphPen(Line3{{0, 0, 0}, {0, 1, 0}}, 2),
                                          InGraphPen(Mark3{{0, 0, 0}, 10}, 3)};
    EXPECT_TRUE(ShowsExactly(*w, meeting));
    w->resize(w->size() + QSize(50, 50));
    QApplication::processEvents();
    EXPECT_TRUE(ShowsExactly(*w, meeting));
    // Lines meeting in S = (1|1|0) away from the origin.
    compute(*w, {"1", "0", "0", "0", "1", "0", "0", "1", "0", "1", "0", "0"});
    EXPECT_TRUE(ShowsExactly(*w, {InGraphPen(Line3{{1, 0, 0}, {0, 1, 0}}, 1), InGraphPen(Line3{{0, 1, 0}, {1, 0, 0}}, 2),
                                  InGraphPen(Mark3{{1, 1, 0}, 10}, 3)}));
    // Skew lines: the common perpendicular from (0|0|0) on g to (0|1|0) on h.
    compute(*w, {"0", "0", "0", "1", "0", "0", "0", "1", "0", "0", "0", "1"});
    EXPECT_TRUE(ShowsExactly(*w, {InGraphPen(Line3{{0, 0, 0}, {1, 0, 0}}, 1), InGraphPen(Line3{{0, 1, 0}, {0, 0, 1}}, 2),
                                  InGraphPen(Segment3{{0, 0, 0}, {0, 1, 0}}, 3)}));
    // Parallel lines at distance 1: no segment, no point.
    compute(*w, {"0", "0", "0", "1", "1", "0", "0", "0", "1", "2", "2", "0"});
    EXPECT_TRUE(ShowsExactly(*w, {InGraphPen(Line3{{0, 0, 0}, {1, 1, 0}}, 1), InGraphPen(Line3{{0, 0, 1}, {2, 2, 0}}, 2)}));
  }
}

TEST_F(SpaceRelationWindowsTest, PointLineAndPointPlaneShareTheirSection) {
  const QString sheet = file("shared.dat");
  auto pg = openAs<TFAbstPG>();
  auto pe = openAs<TFAbstPE>();
  fill(*pg, {"1", "2", "3", "4", "5", "6", "7", "8", "9"});
  fill(*pe, {"-1", "-2", "-3", "-4", "-5", "-6", "-7"});
  ASSERT_TRUE(deliverCommand(pg.get(), WM_SAVEWORKSHEET, sheet));
  ASSERT_TRUE(deliverCommand(pe.get(), WM_SAVEWORKSHEET, sheet));
  {
    const IniFile ini(sheet);
    EXPECT_EQ(ini.readString("abstandPG", "x1"), "1");
    EXPECT_EQ(ini.readString("abstandPG", "z3"), "9");
    EXPECT_EQ(ini.readString("abstandPG", "x"), "-1");
    EXPECT_EQ(ini.readString("abstandPG", "et"), "-7");
  }
  fill(*pg, {});
  fill(*pe, {});
  ASSERT_TRUE(deliverCommand(pg.get(), WM_LOADWORKSHEET, sheet));
  ASSERT_TRUE(deliverCommand(pe.get(), WM_LOADWORKSHEET, sheet));
  EXPECT_EQ(pg->edit(8)->text(), "9");
  EXPECT_EQ(pe->edit(6)->text(), "-7");
  // New in the point-line window erases only its own keys.
  ASSERT_TRUE(deliverCommand(pg.get(), WM_NEWWORKSHEET, sheet));
  EXPECT_TRUE(pg->edit(0)->text().isEmpty());
  const IniFile ini(sheet);
  EXPECT_FALSE(ini.hasKey("abstandPG", "x1"));
  EXPECT_EQ(ini.readString("abstandPG", "x"), "-1");
  EXPECT_EQ(ini.readString("abstandPG", "et"), "-7");
}

TEST_F(SpaceRelationWindowsTest, CoordinateSystemsSwitchAndKeepAHistory) {
  kernelState().AngleMode = 0;
  auto w = openAs<TFKoSys>();
  EXPECT_EQ(kernelState().AngleMode, 1);  // creation works in radians
  EXPECT_TRUE(w->unitButton(1)->isChecked());
  w->unitButton(0)->click();
  EXPECT_EQ(kernelState().AngleMode, 0);
  fill(*w, {"1", "1", "0"});
  w->systemButton(1)->click();
  EXPECT_EQ(w->edit(0)->text(), "1.4142136");
  EXPECT_EQ(w->edit(1)->text(), "45");
  EXPECT_EQ(w->edit(2)->text(), "0");
  EXPECT_EQ(w->caption(1)->text(), QString::fromUtf16(u" φ = "));
  w->unitButton(1)->click();
  EXPECT_EQ(w->edit(0)->text(), "1.4142136");
  EXPECT_EQ(w->edit(1)->text(), "0.78539816");
  w->systemButton(0)->click();
  EXPECT_EQ(w->edit(0)->text(), "1");
  EXPECT_EQ(w->edit(1)->text(), "1");
  // OK twice without a change: one block; a changed point: one more.
  w->okButton(0)->click();
  const int lines = w->memoLines().size();
  QStringList last;
  for (const QString& l : w->memoLines().mid(lines - 3)) last << l.simplified();
  EXPECT_EQ(last, (QStringList{"x = 1 r = 1.41421 ρ = 1.41421", "y = 1 φ = 0.785398rad φ = 0.785398rad",
                               "z = 0 θ = 0rad z = 0"}));
  w->showPageSilently(0);
  w->okButton(0)->click();
  EXPECT_EQ(w->memoLines().size(), lines);
  w->showPageSilently(0);
  w->edit(2)->setText("2");
  w->okButton(0)->click();
  EXPECT_EQ(w->memoLines().size(), lines + 5);
  // A bad edit, then a click on a system: the choice goes back, the edits stay.
  w->showPageSilently(0);
  w->edit(2)->setText("0");
  errors_.clear();
  w->edit(1)->setText("abc");
  w->systemButton(2)->click();
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(errors_[0], "Unzulässige Eingabe");
  EXPECT_TRUE(w->systemButton(0)->isChecked());
  EXPECT_EQ(w->edit(1)->text(), "abc");
  EXPECT_EQ(w->focusWidget(), w->edit(1));
  errors_.clear();
  w->unitButton(2)->click();
  EXPECT_EQ(errors_.size(), 1u);
  EXPECT_TRUE(w->unitButton(1)->isChecked());
  EXPECT_EQ(kernelState().AngleMode, 1);
  // The unit stays the program's after the window closes.
  w->edit(1)->setText("1");
  w->unitButton(0)->click();
  EXPECT_EQ(kernelState().AngleMode, 0);
  w.reset();
  EXPECT_EQ(kernelState().AngleMode, 0);
}

TEST_F(SpaceRelationWindowsTest, AngleModeOfTheCoordinateSystemsReachesOtherWindows) {
  auto k = openAs<TFKoSys>();
  k->unitButton(0)->click();
  k.reset();
  auto w = openAs<TFAbstPP>();
  fill(*w, {"0", "0", "0", "2*sin(30)", "0", "0"});
  w->okButton(0)->click();
  // sin(30) in degrees: the distance 1 from the term's enclosure (a term's
  // square has no exact value to show as a root form).
  EXPECT_TRUE(w->memoLines().contains("  d(A,B) = 1")) << memo(*w).toStdString();
}

TEST_F(SpaceRelationWindowsTest, PrintsMemoAndPicture) {
  auto w = openAs<TFXEbene>();
  ASSERT_TRUE(deliverCommand(w.get(), WM_LOADWORKSHEET, kDemoSheet));
  w->okButton(0)->click();
  const QString pdf = printToPdf("xebene.pdf");
  w->cmdPrint();
  const QString text = PdfText(pdf);
  EXPECT_TRUE(text.contains("Schnittgerade der Ebenen")) << text.toStdString();
  auto g = openAs<TFAbstGPS>();
  ASSERT_TRUE(deliverCommand(g.get(), WM_LOADWORKSHEET, kDemoSheet));
  g->okButton(0)->click();
  const QString pdf2 = printToPdf("gps.pdf");
  g->cmdPrint();
  EXPECT_TRUE(PdfText(pdf2).contains("Zentriwinkel"));
}

}  // namespace
}  // namespace zw
