// The ten solid windows offscreen: fill, OK and the memo; bad fields and
// failed computations; worksheets (every key, only the window's section,
// New, the example worksheet, the memory option off); the sketch that
// follows the typing; the picture page; printing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <memory>

#include "charts/Rot3D.h"
#include "kernel/KernelState.h"
#include "platform/ini/IniFile.h"
#include "shell/catalogue/TopicRegistry.h"
#include "shell/commands/Commands.h"
#include "shell/texts/Texts.h"
#include "tests/topics/PdfText.h"
#include "tests/topics/TopicTestBase.h"
#include "topics/solids/PlatonicWindows.h"
#include "topics/solids/SphereWindow.h"
#include "topics/solids/TwoQuantityWindows.h"

namespace zw {
namespace {

// One solid window as the tests drive it: the class name passed to createTopicWindow, the
// worksheet section its inputs are saved under, and the keys in the order of its fields, so that
// keys[i] belongs to edit(i) in the worksheet test.
struct Topic {
  const char* className;
  const char* section;
  std::vector<const char*> keys;
  // Two-quantity windows set 2; the garbage test fills this many other fields so that only the bad
  // text can stop the computation, and the tiny-solid test fills one or two fields by it.
  int given = 1;  // how many quantities a computation takes
};

const Topic kTopics[] = {
    {"TFTetra", "Tetra", {"a", "h1", "h2", "ru", "ri", "V", "O"}},
    {"TFHexa", "hexa", {"a", "d1", "d2", "ru", "ri", "V", "O"}},
    {"TFOkta", "Okta", {"a", "h1", "h2", "ru", "ri", "V", "O"}},
    {"TFDodeka", "dodeka", {"a", "d", "h", "ru", "ri", "V", "O"}},
    {"TFIkosa", "ikosa", {"a", "h1", "h2", "ru", "ri", "V", "O"}},
    {"TFKugel1", "kugel1", {"r", "d", "u", "O", "V", "alpha"}},
    {"TFKegel", "kegel", {"r", "h", "s", "V", "M", "G", "O"}, 2},
    {"TFZyl", "zyl", {"r", "h", "u", "V", "G", "M", "O"}, 2},
    {"TFPyra", "pyra", {"a", "s", "h1", "h2", "V", "O", "F"}, 2},
    {"TFPrisma", "prisma", {"a", "h", "ru", "ri", "V", "G", "O"}, 2},
};

// Each test gets windows that start empty and write numbers with a point, so memo texts can be
// compared digit for digit.
class SolidWindowsTest : public TopicTestBase {
protected:
  void SetUp() override {
    TopicTestBase::SetUp();
    // With the option on, a window brings back the inputs of the last one closed (the memory test
    // turns it on to show this), which would leak inputs from one case into the next.
    shellState().MemoryOption = false;
    kernelState().RegionalDecimalSeparator = u'.';
  }
  // The window stays owned by the first unique_ptr until the cast succeeds, so a class that is no
  // SolidWindow is deleted and nullptr comes back. Delete-on-close is switched off because the
  // returned unique_ptr owns the window and a close() must not free it too. The window is shown so
  // that focusWidget() reports the focus in the focus checks.
  static std::unique_ptr<SolidWindow> open(const char* className) {
    std::unique_ptr<TopicWindowBase> base(createTopicWindow(className, nullptr));
    auto* w = dynamic_cast<SolidWindow*>(base.get());
    if (!w) return nullptr;
    base.release();
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    return std::unique_ptr<SolidWindow>(w);
  }
  // Every field is cleared first, since a text left from an earlier fill would count as a given
  // quantity; the pairs are field index and text.
  static void fill(SolidWindow& w, std::initializer_list<std::pair<int, const char*>> texts) {
    for (int i = 0; i < w.rowCount(); ++i) w.edit(i)->clear();
    for (auto [i, t] : texts) w.edit(i)->setText(QString::fromUtf8(t));
  }
  // A line matches only as "name = value" after trimming, e.g. "Oberfläche O = 1.7320508", so the
  // value must match the memo's formatting exactly.
  static bool memoHas(const SolidWindow& w, const QString& name, const QString& value) {
    for (const QString& l : w.memoLines())
      if (l.trimmed() == name + " = " + value) return true;
    return false;
  }
};

// Worked values: a tetrahedron of edge 1 has O = √3; a cube of V = 8 has a = 2; a cone with r = 3,
// h = 4 has s = 5; a cylinder with r = 3, h = 4 has O = 2π·3·7 = 42π ≈ 131.94689; a triangular
// prism of edge 2 has ru = 2/√3; a sphere of r = 1 at latitude 60° has u' = 2π·cos 60° = π.
TEST_F(SolidWindowsTest, FillOkAndReadTheMemo) {
  struct Case {
    const char* topic;
    std::vector<std::pair<int, const char*>> texts;
    const char* name;
    const char* value;
  } cases[] = {
      {"TFTetra", {{0, "1"}}, "Oberfläche O", "1.7320508"},
      {"TFHexa", {{5, "8"}}, "Kante a", "2"},
      {"TFOkta", {{0, "1"}}, "Volumen V", "0.47140452"},
      {"TFDodeka", {{0, "1"}}, "Volumen V", "7.663119"},
      {"TFIkosa", {{0, "1"}}, "Raumhöhe h2", "1.902113"},
      {"TFKugel1", {{0, "1"}, {5, "60"}}, "Umfang u'", "3.1415927"},
      {"TFKegel", {{0, "3"}, {1, "4"}}, "Mantellinie s", "5"},
      {"TFZyl", {{0, "3"}, {1, "4"}}, "Oberfläche O", "131.94689"},
      {"TFPyra", {{0, "6"}, {2, "4"}}, "Seitenfläche A", "15"},
      {"TFPrisma", {{0, "2"}, {1, "5"}}, "Umkreisradius ru", "1.1547005"},  // n = 3
  };
  for (const Case& c : cases) {
    auto w = open(c.topic);
    ASSERT_TRUE(w) << c.topic;
    for (int i = 0; i < w->rowCount(); ++i) w->edit(i)->clear();
    for (auto [i, t] : c.texts) w->edit(i)->setText(t);
    // Button 0 computes; success leaves no message in errors_ and moves the window to page 1,
    // where the memo is.
    w->okButton(0)->click();
    EXPECT_TRUE(errors_.empty()) << c.topic;
    EXPECT_EQ(w->currentPage(), 1) << c.topic;
    EXPECT_TRUE(memoHas(*w, c.name, c.value)) << c.topic << "\n" << w->memoLines().join('\n').toStdString();
  }
}

// Tiny and large solids keep the significant digits of every result, and
// none that is not 0 reads as 0: the cube's results are a·√2, a·√3, a·√3/2,
// a/2, a³ and 6a², written here from their exact values.
TEST_F(SolidWindowsTest, TinyAndLargeSolidsKeepTheirDigits) {
  struct Case {
    const char* edge;
    std::vector<std::pair<const char*, const char*>> results;
  } cases[] = {
      {"1E-10",
       {{"Flächendiagonale d1", "1.4142136E-10"},
        {"Raumdiagonale d2", "1.7320508E-10"},
        {"Umkugelradius ru", "8.660254E-11"},
        {"Inkugelradius ri", "5E-11"},
        {"Volumen V", "1E-30"},
        {"Oberfläche O", "6E-20"}}},
      {"0,00002",
       {{"Flächendiagonale d1", "2.8284271E-5"},
        {"Inkugelradius ri", "0.00001000"},
        {"Volumen V", "8E-15"},
        {"Oberfläche O", "2.4E-9"}}},
      {"100000",
       {{"Flächendiagonale d1", "141421.36"}, {"Volumen V", "1E15"}, {"Oberfläche O", "6E10"}}},
  };
  // A fresh window per edge; "0,00002" has a comma yet must give the results of 0.00002, so input
  // may use a comma even with the point set as separator.
  for (const Case& c : cases) {
    auto w = open("TFHexa");
    ASSERT_TRUE(w);
    fill(*w, {{0, c.edge}});
    w->okButton(0)->click();
    ASSERT_TRUE(errors_.empty()) << c.edge;
    for (const auto& [name, value] : c.results)
      EXPECT_TRUE(memoHas(*w, QString::fromUtf8(name), value))
          << c.edge << ": " << name << "\n" << w->memoLines().join('\n').toStdString();
  }
  // In every solid window, no result of a tiny solid reads as 0.
  for (const Topic& t : kTopics) {
    auto s = open(t.className);
    ASSERT_TRUE(s) << t.className;
    // The two-quantity windows get a second tiny value in field 1, the others one value in field
    // 0.
    if (t.given == 2)
      fill(*s, {{0, "1E-10"}, {1, "2E-10"}});
    else
      fill(*s, {{0, "1E-10"}});
    s->okButton(0)->click();
    // Some tiny pairs may give no solid; such a window shows a message and is skipped, clearing
    // errors_ so the next window starts clean.
    if (!errors_.empty()) {
      errors_.clear();
      continue;  // a pair that gives no solid
    }
    for (const QString& l : s->memoLines())
      EXPECT_FALSE(l.trimmed().endsWith(QStringLiteral(" = 0"))) << t.className << ": " << l.toStdString();
  }
}

// Traced cases: a cone with r = 3 and G = 9π gives no unique solid, since G = πr² fixes only r; s
// = 2 < r = 3 gives none; a cylinder of r = 3 has O at least 2π·9 ≈ 56.5, so O = 30 gives none; a
// triangular prism with ru = 1 and ri = 0.5 has ri = ru/2, which holds for every edge, so it is
// not unique. A 0 counts as not given, and a bad text is reported at its field before inputs are
// counted.
TEST_F(SolidWindowsTest, BadFieldsGiveTheirMessageAndFocus) {
  struct Case {
    const char* topic;
    std::vector<std::pair<int, const char*>> texts;
    const char* message;
    // Field index that must hold the focus after the message.
    int focus;  // the field with the focus afterwards, -1: the focus stays where it was
  } cases[] = {
      {"TFTetra", {}, "Zu wenig Eingaben", 0},
      {"TFTetra", {{0, "-2"}}, "Zu wenig Eingaben", 0},
      {"TFTetra", {{0, "1"}, {6, "1"}}, "Zu viele Eingaben", 0},
      {"TFTetra", {{1, "-2"}, {3, "3"}}, "Unzulässige Eingabe", 1},
      {"TFKugel1", {{0, "1"}, {5, "91"}}, "Unzulässige Eingabe", 5},
      {"TFKugel1", {{0, "-1"}}, "Unzulässige Eingabe", 0},
      {"TFKugel1", {{5, "30"}}, "Zu wenig Eingaben", 0},
      {"TFKugel1", {{1, "1"}, {2, "1"}}, "Zu viele Eingaben", 0},
      {"TFKegel", {{0, "3"}}, "Zu wenig Eingaben", 0},
      {"TFKegel", {{0, "0"}, {1, "4"}}, "Zu wenig Eingaben", 0},  // 0 is not given
      {"TFKegel", {{0, "3"}, {1, "4"}, {2, "5"}}, "Zu viele Eingaben", 0},
      {"TFKegel", {{0, "3"}, {1, "4"}, {4, "-2"}}, "Unzulässige Eingabe", 4},
      // A text that is no number is refused before anything is counted.
      {"TFKegel", {{0, "3"}, {1, "4"}, {4, "abc"}}, "Unzulässige Eingabe", 4},
      {"TFKegel", {{0, "3"}, {4, "2x"}}, "Unzulässige Eingabe", 4},
      {"TFTetra", {{3, "\x01"}}, "Unzulässige Eingabe", 3},
      {"TFKugel1", {{1, "1e-999"}}, "Unzulässige Eingabe", 1},
      {"TFTetra", {{0, "1e-999"}}, "Unzulässige Eingabe", 0},
      // Failed computations: the frame's focus on the first field.
      {"TFKegel", {{0, "3"}, {5, "9*pi"}}, "Keine eindeutige Lösung", 0},
      {"TFKegel", {{0, "3"}, {2, "2"}}, "Keine Lösung", 0},
      {"TFZyl", {{0, "3"}, {6, "30"}}, "Keine Lösung", 0},
      {"TFPrisma", {{2, "1"}, {3, "0.5"}}, "Keine eindeutige Lösung", 0},
  };
  for (const Case& c : cases) {
    errors_.clear();
    auto w = open(c.topic);
    // The memo keeps the last results when the next computation fails.
    fill(*w, {{0, "1"}, {1, "1"}});
    if (std::string_view(c.topic) == "TFKugel1" || std::string_view(c.topic) == "TFTetra") fill(*w, {{0, "1"}});
    w->okButton(0)->click();
    ASSERT_TRUE(errors_.empty()) << c.topic;
    const QStringList before = w->memoLines();
    // From the memo page back to the input page: in a three-page window button 1 leads to the
    // picture page and button 2 from there back to page 0.
    w->okButton(1)->click();
    if (w->pageCount() == 3) w->okButton(2)->click();
    fill(*w, {});
    for (auto [i, t] : c.texts) w->edit(i)->setText(t);
    // The focus is put on field 2 beforehand, so a focus that is moved can be told from one that
    // stays.
    w->edit(2)->setFocus();
    w->okButton(0)->click();
    ASSERT_EQ(errors_.size(), 1u) << c.topic << " " << c.message;
    EXPECT_EQ(errors_[0], QString::fromUtf8(c.message)) << c.topic;
    EXPECT_EQ(w->currentPage(), 0) << c.topic << " " << c.message;
    EXPECT_EQ(w->memoLines(), before) << c.topic << " " << c.message;
    EXPECT_EQ(w->focusWidget(), w->edit(c.focus >= 0 ? c.focus : 2)) << c.topic << " " << c.message;
  }
}

// For every field of every window, five texts must be refused with exactly one message while the
// window stays on page 0: letters, a number beyond the double range written in two ways, control
// characters, and an out-of-range value.
TEST_F(SolidWindowsTest, EveryFieldAnswersGarbage) {
  for (const Topic& t : kTopics) {
    auto w = open(t.className);
    const bool sphere = std::string_view(t.className) == "TFKugel1";
    for (int i = 0; i < w->rowCount(); ++i) {
      // Out of range: a negative quantity, or the sphere's latitude beyond 90°.
      const QString outOfRange = sphere && i == 5 ? "91" : "-1";
      const QString garbage[] = {"abc", "1e999", QString(10000, u'9'), QString("1\x01\x02") + QChar(0x7F), outOfRange};
      for (const QString& g : garbage) {
        errors_.clear();
        fill(*w, {});
        // Other fields that make a computation, then the bad text.
        int put = 0;
        // Fills t.given other fields with 3, then 4, leaving out the bad field and the sphere's
        // latitude field 5, which does not count as a quantity.
        for (int j = 0; j < w->rowCount() && put < t.given; ++j)
          if (j != i && !(sphere && j == 5)) w->edit(j)->setText(++put == 1 ? "3" : "4");
        w->edit(i)->setText(g);
        w->okButton(0)->click();
        EXPECT_EQ(errors_.size(), 1u) << t.className << " field " << i << " " << g.left(12).toStdString();
        EXPECT_EQ(w->currentPage(), 0) << t.className << " field " << i;
      }
    }
    // Every field empty: the message that there is too little, no crash.
    errors_.clear();
    // With all fields empty the only message is the one for too few inputs.
    fill(*w, {});
    w->okButton(0)->click();
    EXPECT_EQ(errors_, std::vector<QString>{"Zu wenig Eingaben"}) << t.className;
  }
}

TEST_F(SolidWindowsTest, EveryKeyRoundTripsAndOnlyTheSectionIsTouched) {
  // A section of another topic is written first; every save and New below must leave it as it is.
  const QString sheet = file("sheet.dat");
  {
    IniFile other(sheet);
    other.writeString("ggt", "a", "84");
    ASSERT_TRUE(other.save());
  }
  for (const Topic& t : kTopics) {
    auto w = open(t.className);
    // Texts such as "a+0" are no numbers, so the round trip shows the worksheet stores the typed
    // text, not a computed value.
    for (int i = 0; i < w->rowCount(); ++i) w->edit(i)->setText(QString("%1+%2").arg(t.keys[i]).arg(i));
    auto* prism = dynamic_cast<TFPrisma*>(w.get());
    if (prism) prism->spinner()->setValue(17);
    ASSERT_TRUE(deliverCommand(w.get(), WM_SAVEWORKSHEET, sheet));
    {
      const IniFile ini(sheet);
      for (std::size_t i = 0; i < t.keys.size(); ++i)
        EXPECT_EQ(ini.readString(t.section, t.keys[i], "?"), QString("%1+%2").arg(t.keys[i]).arg(i)) << t.className;
      if (prism) {
        EXPECT_EQ(ini.readString(t.section, "n", "?"), "17");
      }
      EXPECT_EQ(ini.readString("ggt", "a", "?"), "84");
    }
    // A second window of the same class loads the sheet and must show the same texts and vertex
    // count.
    auto v = open(t.className);
    ASSERT_TRUE(deliverCommand(v.get(), WM_LOADWORKSHEET, sheet));
    for (int i = 0; i < v->rowCount(); ++i) EXPECT_EQ(v->edit(i)->text(), w->edit(i)->text()) << t.className;
    if (prism) {
      EXPECT_EQ(dynamic_cast<TFPrisma*>(v.get())->spinner()->value(), 17);
    }
    // New erases the section and nothing else.
    ASSERT_TRUE(deliverCommand(v.get(), WM_NEWWORKSHEET, sheet));
    for (int i = 0; i < v->rowCount(); ++i) EXPECT_TRUE(v->edit(i)->text().isEmpty()) << t.className;
    if (prism) {
      EXPECT_EQ(dynamic_cast<TFPrisma*>(v.get())->spinner()->value(), 3);
    }
    const IniFile after(sheet);
    EXPECT_FALSE(after.hasSection(t.section)) << t.className;
    EXPECT_EQ(after.readString("ggt", "a", "?"), "84");
  }
}

// Loading puts the vertex count into the range 3 to 99: 150 becomes 99, 1 becomes 3, an unreadable
// text gives 3, 12 stays.
TEST_F(SolidWindowsTest, VertexCountIsClampedWhenLoaded) {
  const QString sheet = file("n.dat");
  auto w = open("TFPrisma");
  auto& prism = dynamic_cast<TFPrisma&>(*w);
  for (auto [text, n] : {std::pair{"150", 99}, {"1", 3}, {"abc", 3}, {"12", 12}}) {
    IniFile ini(sheet);
    ini.writeString("prisma", "n", text);
    ASSERT_TRUE(ini.save());
    deliverCommand(w.get(), WM_LOADWORKSHEET, sheet);
    EXPECT_EQ(prism.spinner()->value(), n) << text;
  }
}

// The example worksheet in the source tree's data folder must hold inputs that compute in each of
// the ten windows and give at least eight memo lines.
TEST_F(SolidWindowsTest, TheExampleWorksheetComputesInEveryWindow) {
  for (const Topic& t : kTopics) {
    errors_.clear();
    auto w = open(t.className);
    ASSERT_TRUE(deliverCommand(w.get(), WM_LOADWORKSHEET, QStringLiteral(ZW_SOURCE_DIR "/data/DEMO.DAT")));
    w->okButton(0)->click();
    EXPECT_TRUE(errors_.empty()) << t.className;
    EXPECT_GE(w->memoLines().size(), 8) << t.className;
  }
}

TEST_F(SolidWindowsTest, WithTheMemoryOptionOffNothingIsKept) {
  const QString memory = file("memory.dat");
  for (const Topic& t : kTopics) {
    {
      auto w = open(t.className);
      w->edit(0)->setText("5");
      // Closing is the moment inputs would be kept; the window object lives on until the
      // unique_ptr leaves the block.
      w->close();
    }
    EXPECT_FALSE(QFile::exists(memory)) << t.className;
    auto again = open(t.className);
    EXPECT_TRUE(again->edit(0)->text().isEmpty()) << t.className;
  }
  // With the option on the inputs come back.
  shellState().MemoryOption = true;
  {
    auto w = open("TFKegel");
    w->edit(0)->setText("5");
    w->close();
  }
  auto again = open("TFKegel");
  EXPECT_EQ(again->edit(0)->text(), "5");
}

// The sketch is redrawn when a new pixmap is set, which changes its cacheKey; e.g. the cone's r
// (0) and s (2) redraw it, its V (3) does not.
TEST_F(SolidWindowsTest, TheSketchFollowsTheFieldsItIsBoundTo) {
  struct Case { const char* topic; int field; bool follows; } cases[] = {
      {"TFKegel", 0, true}, {"TFKegel", 2, true},  {"TFKegel", 3, false}, {"TFZyl", 0, true},
      {"TFZyl", 1, false},  {"TFTetra", 3, true},  {"TFTetra", 4, false}, {"TFPyra", 3, true},
      {"TFPrisma", 3, true}, {"TFKugel1", 0, false},
  };
  for (const Case& c : cases) {
    auto w = open(c.topic);
    const qint64 before = w->sketch()->pixmap().cacheKey();
    ASSERT_FALSE(w->sketch()->pixmap().isNull());
    w->edit(c.field)->setText("7");
    EXPECT_EQ(w->sketch()->pixmap().cacheKey() != before, c.follows) << c.topic << " field " << c.field;
  }
  // The prism's spinner redraws the sketch at once; the results change at the next computation.
  auto w = open("TFPrisma");
  auto& prism = dynamic_cast<TFPrisma&>(*w);
  fill(*w, {{0, "2"}, {1, "5"}});
  w->okButton(0)->click();
  const QStringList memo = w->memoLines();
  const qint64 before = w->sketch()->pixmap().cacheKey();
  // The spinner redraws the sketch at once but leaves the memo; the new n shows only after going
  // back to page 0 and computing again.
  prism.spinner()->setValue(6);
  EXPECT_NE(w->sketch()->pixmap().cacheKey(), before);
  EXPECT_EQ(w->memoLines(), memo);
  w->okButton(1)->click();
  w->okButton(2)->click();
  w->okButton(0)->click();
  EXPECT_TRUE(memoHas(*w, "Eckenzahl  n", "6"));
}

TEST_F(SolidWindowsTest, PicturePageShowsTheSolidAndPrintsItWithTheMemo) {
  auto w = open("TFKegel");
  // V = 12π and O = 24π fit r = 3, h = 4, s = 5 and also a second cone, so the view holds two
  // solids of 90 + 40 + 2 lines each, and the printout has a second solution.
  fill(*w, {{3, "12*pi"}, {6, "24*pi"}});
  w->okButton(0)->click();
  // Built after the computation, before the picture page was ever opened.
  TRot3D& view = *w->view();
  EXPECT_EQ(view.NumItems(), 2 * (90 + 40 + 2));
  const QString pdf = printToPdf("kegel.pdf");
  w->cmdPrint();
  const QString text = PdfText(pdf);
  EXPECT_TRUE(text.contains("Zahlwerk 10.0: Der senkrechte Kreiskegel"));
  EXPECT_TRUE(text.contains("2. Lösung"));
  w->okButton(1)->click();
  EXPECT_EQ(w->currentPage(), 2);
  EXPECT_EQ(view.NumItems(), 2 * (90 + 40 + 2));
  EXPECT_DOUBLE_EQ(view.ViewAngleX(), 82.5);
  // The user's angles stay when a Platonic wire frame is built again.
  auto tetra = open("TFTetra");
  fill(*tetra, {{0, "1"}});
  tetra->okButton(0)->click();
  tetra->okButton(1)->click();
  tetra->view()->SetViewAngles(10, 20, 30);
  tetra->okButton(2)->click();
  tetra->okButton(0)->click();
  tetra->okButton(1)->click();
  EXPECT_DOUBLE_EQ(tetra->view()->ViewAngleZ(), 30);
  EXPECT_EQ(tetra->view()->NumItems(), 6);
  // The snapshot command does nothing in a solid window.
  EXPECT_FALSE(deliverCommand(tetra.get(), WM_SNAPSHOT, QString()));
}

// After New each window must look like one just opened: the view, where there is one, holds as
// many items, and the printed PDF has the same paths, also after the picture page is opened again.
TEST_F(SolidWindowsTest, AfterNewThePrintoutShowsNoSolidOfTheResultsBefore) {
  for (const Topic& t : kTopics) {
    auto w = open(t.className);
    ASSERT_TRUE(deliverCommand(w.get(), WM_LOADWORKSHEET, QStringLiteral(ZW_SOURCE_DIR "/data/DEMO.DAT")));
    w->okButton(0)->click();
    ASSERT_TRUE(w->hasResults()) << t.className;
    ASSERT_TRUE(deliverCommand(w.get(), WM_NEWWORKSHEET, QString()));
    // As in a window just opened: the Platonic wire frames, which hold no
    // value, stay; the other solids are gone from the view and the printout.
    auto fresh = open(t.className);
    if (w->view()) {
      EXPECT_EQ(w->view()->NumItems(), fresh->view()->NumItems()) << t.className;
    }
    const QString afterNew = printToPdf("new.pdf");
    w->cmdPrint();
    const QStringList printedAfterNew = PdfPaths(afterNew);
    const QString opened = printToPdf("fresh.pdf");
    fresh->cmdPrint();
    EXPECT_TRUE(printedAfterNew == PdfPaths(opened)) << t.className;
    // Opening the picture page again does not bring the solid back.
    if (w->view()) {
      w->okButton(1)->click();
      EXPECT_EQ(w->view()->NumItems(), fresh->view()->NumItems()) << t.className;
    }
  }
}

// Each text page has the same item count in German, English and French (the sphere 11, the prism
// 10, the others 9), and the registered texts have no conflicts.
TEST_F(SolidWindowsTest, TextPagesHoldTheirItemsInEveryBuiltInLanguage) {
  const std::pair<TTextIndex, int> pages[] = {{ITetra, 9},  {IHexa, 9}, {IOkta, 9}, {IDodeka, 9}, {IIkosa, 9},
                                              {IKugel1, 11}, {IKegel, 9}, {IZyl, 9}, {IPyra, 9},   {IPrisma, 10}};
  for (const auto& [page, count] : pages)
    for (TextLanguage l : {TextLanguage::German, TextLanguage::English, TextLanguage::French})
      EXPECT_EQ(BuiltInTextCount(l, page), count) << int(page) << " " << int(l);
  for (int item : {2, 3})
    EXPECT_FALSE(BuiltInText(TextLanguage::French, IDrei2, item).isEmpty());
  EXPECT_TRUE(RegisteredTextConflicts().isEmpty()) << RegisteredTextConflicts().join('\n').toStdString();
}

}  // namespace
}  // namespace zw
