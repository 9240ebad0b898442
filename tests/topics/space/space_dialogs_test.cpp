// The line and plane dialogs (reading, one message for bad cells, Esc, the
// grid's pop-up menu with real CSV files and the clipboard) and what their
// answers become in a window's fields.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "kernel/CalcFailure.h"
#include "kernel/ExactNumber.h"
#include "shell/gridexchange/GridExchange.h"
#include "shell/gridexchange/GridMenu.h"
#include "shell/kit/Grids.h"
#include "shell/texts/Texts.h"
#include "tests/topics/TopicTestBase.h"
#include "topics/space/DialogInputs.h"
#include "topics/space/SpaceDialogs.h"

namespace zw {
namespace {

// Every test here reads and formats with a point as the decimal separator. Bad input is checked
// through errors_, which collects the messages the dialogs report.
class SpaceDialogsTest : public TopicTestBase {
protected:
  void SetUp() override {
    TopicTestBase::SetUp();
    // Set after the base SetUp so the reset done there cannot undo it. Expected texts such as
    // "0.5", "-0.25" and "1E-20" depend on this separator.
    kernelState().RegionalDecimalSeparator = u'.';
  }
  // On an open failure, ASSERT_TRUE returns only from this helper, so the calling test goes on and
  // fails later on the file's contents.
  void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
};

// Turns each UTF-16 field text into a UTF-8 std::string, so EXPECT_EQ can compare it with literal
// vectors and print both sides when they differ.
template <std::size_t N>
std::vector<std::string> Utf8(const std::array<std::u16string, N>& texts) {
  std::vector<std::string> out;
  for (const auto& t : texts) out.push_back(QString::fromStdU16String(t).toStdString());
  return out;
}

// Texts are point a, then the direction. For AToB the direction is b − a, so (4,6,3) − (1,2,3)
// gives (3,4,0); BToA negates it. Equal points throw a CalcFailure carrying the message number
// passed as undetermined (10 or 11).
TEST_F(SpaceDialogsTest, LineFieldsFromTwoPoints) {
  struct Case {
    TVec3 a, b;
    DirectionFrom direction;
    int undetermined;
    int message;  // 0: fields
    std::vector<std::string> texts;
  } cases[] = {
      {{1, 2, 3}, {4, 6, 3}, DirectionFrom::AToB, 10, 0, {"1", "2", "3", "3", "4", "0"}},
      {{1, 2, 3}, {4, 6, 3}, DirectionFrom::BToA, 10, 0, {"1", "2", "3", "-3", "-4", "0"}},
      {{0.5L, 0, 0}, {0, 0, 0}, DirectionFrom::AToB, 10, 0, {"0.5", "0", "0", "-0.5", "0", "0"}},
      {{1, 1, 1}, {1, 1, 1}, DirectionFrom::AToB, 10, 10, {}},
      {{0, 0, 0}, {0, 0, 0}, DirectionFrom::BToA, 11, 11, {}},
  };
  // A case that expects a message but returns fields fails on message == 0; one that expects
  // fields but throws fails on the message compare.
  for (const Case& c : cases) {
    try {
      const LineFields f = LineFieldsFromTwoPoints(c.a, c.b, c.direction, c.undetermined);
      EXPECT_EQ(c.message, 0);
      EXPECT_EQ(Utf8(f.texts), c.texts);
    } catch (const CalcFailure& e) {
      EXPECT_EQ(e.message(), c.message);
    }
  }
}

// Texts are a, b, c, d of ax + by + cz = d. For the vector equation p = (1,2,3), u × v = (0,0,1)
// and d = n·p = 3, giving z = 3. Collinear or equal points give 8; parallel or zero directions
// give 22.
TEST_F(SpaceDialogsTest, PlaneFieldsFromPointsOrVectorEquation) {
  struct Case {
    const char* what;
    std::function<PlaneFields()> convert;
    int message;
    std::vector<std::string> texts;
  } cases[] = {
      {"three points", [] { return PlaneFieldsFromThreePoints({0, 0, 0}, {1, 0, 0}, {0, 1, 0}); }, 0,
       {"0", "0", "1", "0"}},
      {"x + y + z = 1", [] { return PlaneFieldsFromThreePoints({1, 0, 0}, {0, 1, 0}, {0, 0, 1}); }, 0,
       {"1", "1", "1", "1"}},
      {"collinear", [] { return PlaneFieldsFromThreePoints({0, 0, 0}, {1, 1, 1}, {2, 2, 2}); }, 8, {}},
      {"equal points", [] { return PlaneFieldsFromThreePoints({1, 2, 3}, {1, 2, 3}, {1, 2, 3}); }, 8, {}},
      {"vector equation", [] { return PlaneFieldsFromVectorEquation({1, 2, 3}, {1, 0, 0}, {0, 1, 0}); }, 0,
       {"0", "0", "1", "3"}},
      {"parallel u and v", [] { return PlaneFieldsFromVectorEquation({1, 2, 3}, {1, 2, 3}, {2, 4, 6}); }, 22, {}},
      {"u = 0", [] { return PlaneFieldsFromVectorEquation({1, 2, 3}, {0, 0, 0}, {0, 1, 0}); }, 22, {}},
  };
  for (const Case& c : cases) {
    try {
      const PlaneFields f = c.convert();
      EXPECT_EQ(c.message, 0) << c.what;
      EXPECT_EQ(Utf8(f.texts), c.texts) << c.what;
    } catch (const CalcFailure& e) {
      EXPECT_EQ(e.message(), c.message) << c.what;
    }
  }
}

// A dialog's answer of terms: coinciding points, points on a line and
// parallel directions where the terms' enclosures prove them (the floats
// took points or directions 1E-20 apart as equal), "Innerhalb der
// Genauigkeit der Werte nicht entscheidbar" (58) where no enclosure does.
TEST_F(SpaceDialogsTest, FieldsFromTermsDecideOnTheirBounds) {
  // Reads each text exactly into its own TypedNumber, filled in place through t.back(); the ok
  // flag is not checked.
  const auto terms = [](std::initializer_list<const char*> texts) {
    std::vector<TypedNumber> t;
    for (const char* text : texts) {
      t.push_back(TypedNumber{});
      std::int32_t ok = 0;
      ReadValueExact(QString::fromUtf8(text).toStdU16String(), t.back(), u'e', ok);
    }
    return t;
  };
  // Gathers the float parts of three consecutive typed numbers into one vector; the converters get
  // these floats and the terms t alongside.
  const auto at = [](const std::vector<TypedNumber>& t, std::size_t i) { return TVec3{t[i].x, t[i + 1].x, t[i + 2].x}; };
  struct Case {
    const char* what;
    std::vector<TypedNumber> typed;
    int kind;  // 0 line from two points, 1 plane from three points, 2 plane from a vector equation
    int message;  // 0: fields
    std::vector<std::string> texts;  // of the direction or the plane
  };
  // In "a direction 1E-20 long", B.y − A.y = 1.00000000000000000001 − 1 = 1E-20. The floats could
  // not tell these values apart; the exact terms can.
  const std::vector<Case> cases = {
      {"the same point typed twice", terms({"pi", "0", "0", "pi", "0", "0"}), 0, 58, {}},
      {"a direction 1E-20 long", terms({"pi", "1", "0", "pi", "1.00000000000000000001", "0"}), 0, 0,
       {"0", "1E-20", "0"}},
      {"points on a line typed as different terms",
       terms({"0", "0", "0", "pi", "1", "0", "2*pi", "2", "0"}), 1, 58, {}},
      {"a point 1E-20 off a line, far out",
       terms({"0", "1000000000000", "1000000000000", "1", "1000000000000", "1000000000000", "pi", "1000000000000",
              "1000000000000.00000001"}),
       1, 0, {"0", "1", "0", "1000000000000"}},
      {"parallel directions typed as different terms",
       terms({"1", "2", "3", "sqrt(2)", "1", "0", "sqrt(8)", "2", "0"}), 2, 58, {}},
      {"directions 1E-20 from parallel",
       terms({"pi", "0", "0", "1", "1", "0", "1", "1.00000000000000000001", "0"}), 2, 0, {"0", "0", "1", "0"}},
  };
  for (const Case& c : cases) {
    const std::vector<TypedNumber>& t = c.typed;
    try {
      std::vector<std::string> texts;
      if (c.kind == 0) {
        // Line texts hold the point's three fields before the direction's, so only the last three
        // are compared.
        const std::vector<std::string> all = Utf8(LineFieldsFromTwoPoints(at(t, 0), at(t, 3), DirectionFrom::AToB, 10, t).texts);
        texts.assign(all.begin() + 3, all.end());
      } else if (c.kind == 1) {
        texts = Utf8(PlaneFieldsFromThreePoints(at(t, 0), at(t, 3), at(t, 6), t).texts);
      } else {
        texts = Utf8(PlaneFieldsFromVectorEquation(at(t, 0), at(t, 3), at(t, 6), t).texts);
      }
      EXPECT_EQ(c.message, 0) << c.what;
      EXPECT_EQ(texts, c.texts) << c.what;
    } catch (const CalcFailure& e) {
      EXPECT_EQ(e.message(), c.message) << c.what;
    }
  }
}

// Cells are addressed as (column, row): columns 1 to 3 hold A and B, rows 1 to 3 hold x, y and z.
// Two bad cells give one message 22. The grid's current cell then stands on B.x, and the dialog is
// not accepted.
TEST_F(SpaceDialogsTest, GridDialogsReadEveryCellAndReportBadOnesOnce) {
  TFGetAB3D d;
  EXPECT_EQ(d.windowTitle(), GetText(IGetAB, 0));
  EXPECT_EQ(d.grid()->RowCount(), 3);
  EXPECT_EQ(d.grid()->ColCount(), 4);
  d.grid()->setCells(1, 1, "2*3");
  d.grid()->setCells(2, 1, "abc");  // A.y
  d.grid()->setCells(1, 2, "1e999");  // B.x
  d.okClicked();
  ASSERT_EQ(errors_, std::vector<QString>{GetMessageText(22)});
  EXPECT_NE(d.result(), QDialog::Accepted);
  EXPECT_EQ(d.grid()->Col(), 2);
  EXPECT_EQ(d.grid()->Row(), 1);
  // Clearing A.y and fixing B.x is enough to accept. "2*3" reads as 6, and the empty cell reads as
  // 0.
  d.grid()->setCells(2, 1, "");
  d.grid()->setCells(1, 2, "-1/4");
  d.okClicked();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(d.p1.x, 6);
  EXPECT_EQ(d.p1.y, 0);  // an empty cell reads as 0
  EXPECT_EQ(d.p2.x, -0.25L);

  // Three points: the answer through the Ask function, answered in code.
  const auto answer = AskThreePoints3D(nullptr, [](TFGetABC* c) {
    EXPECT_EQ(c->grid()->RowCount(), 4);
    // Cell i goes to column 1 + i/3 and row 1 + i%3. So i = 8 puts 9 into C.z, and i = 3 puts 4
    // into B.x.
    for (int i = 0; i < 9; ++i) c->grid()->setCells(1 + i % 3, 1 + i / 3, QString::number(i + 1));
    c->okClicked();
    return c->result();
  });
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->c.z, 9);
  EXPECT_EQ(answer->b.x, 4);
  // Cancel answers nothing.
  EXPECT_FALSE(AskTwoPoints3D(nullptr, [](TFGetAB3D* c) {
    c->escButton()->click();
    return c->result();
  }));
}

// Edits 0 to 2 hold p, 3 to 5 hold u and 6 to 8 hold v. Edit 4 ("1#") and edit 7 (ten thousand
// nines) are both bad, yet there is one message, and focus goes to edit 4.
TEST_F(SpaceDialogsTest, VectorEquationDialogReadsItsNineFields) {
  TFGetVGl d;
  const char* texts[9] = {"1", "2", "3", "1", "", "0", "0", "1", "0"};
  for (int i = 0; i < 9; ++i) d.edit(i)->setText(texts[i]);
  d.edit(4)->setText("1#");
  d.edit(7)->setText(QString(10000, u'9'));
  // Shown so that isVisible and focusWidget say whether a bad field keeps the dialog open and
  // where the focus lands.
  d.show();
  d.okClicked();
  ASSERT_EQ(errors_, std::vector<QString>{GetMessageText(22)});
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(d.focusWidget(), d.edit(4)) << d.focusWidget()->objectName().toStdString();
  d.edit(4)->setText("");
  d.edit(7)->setText("1");
  // Edit 4 is now empty and reads as 0, so u = (1,0,0), v = (0,1,0) and p = (1,2,3). The plane
  // comes out as z = 3.
  d.okClicked();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(d.p.z, 3);
  EXPECT_EQ(d.u.x, 1);
  EXPECT_EQ(d.v.y, 1);
  const PlaneFields f = PlaneFieldsFromVectorEquation(d.p, d.u, d.v);
  EXPECT_EQ(Utf8(f.texts), (std::vector<std::string>{"0", "0", "1", "3"}));
}

// The Escape key rejects and hides TFGetVGl. TFGetABC stays open on Escape and closes only through
// its Esc button.
TEST_F(SpaceDialogsTest, EscClosesOnlyTheVectorEquationDialog) {
  TFGetVGl vgl;
  vgl.show();
  QTest::keyClick(&vgl, Qt::Key_Escape);
  EXPECT_FALSE(vgl.isVisible());
  EXPECT_EQ(vgl.result(), QDialog::Rejected);

  TFGetABC abc;
  abc.show();
  QTest::keyClick(&abc, Qt::Key_Escape);
  EXPECT_TRUE(abc.isVisible());
  abc.escButton()->click();
  EXPECT_FALSE(abc.isVisible());
  EXPECT_EQ(abc.result(), QDialog::Rejected);
}

// Clipboard text splits into rows at CRLF and into cells at ';'. Pasting at (1,1) fills columns 1
// to 3 from row 1 down, so (3,1) gets 9 and (1,2) gets 4.
TEST_F(SpaceDialogsTest, GridMenuWithTheClipboardAndCsvFiles) {
  TFGetABC d;
  StringGrid* g = d.grid();
  // Copy and paste through the real clipboard.
  g->setCells(1, 1, "1");
  g->setCells(3, 3, "9");
  d.gridMenu()->copy();
  EXPECT_TRUE(QApplication::clipboard()->text().contains("9"));
  QApplication::clipboard()->setText("7;8;9\r\n4;5;6");
  g->setCurrentGridCell(1, 1);
  d.gridMenu()->paste();
  EXPECT_EQ(g->Cells(3, 1), "9");
  EXPECT_EQ(g->Cells(1, 2), "4");

  // Export to a real file.
  commandUi().saveFile = [&](QWidget*, const QString&, const QString&) { return file("abc.csv"); };
  d.gridMenu()->exportCsv();
  QFile out(file("abc.csv"));
  ASSERT_TRUE(out.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(out.readAll()).contains("4;5;6"));

  // Five lines of four values: only A, B, C with x, y, z stay.
  writeFile(file("big.csv"), "1;2;3;4\n5;6;7;8\n9;10;11;12\n13;14;15;16\n17;18;19;20\n");
  commandUi().openFile = [&](QWidget*, const QString&, const QString&) { return file("big.csv"); };
  d.gridMenu()->importCsv();
  EXPECT_EQ(g->RowCount(), 4);
  EXPECT_EQ(g->ColCount(), 4);
  EXPECT_EQ(g->Cells(1, 1), "1");
  EXPECT_EQ(g->Cells(3, 3), "11");
  // A file that cannot be read is reported, and the grid stays as it was.
  errors_.clear();
  commandUi().openFile = [&](QWidget*, const QString&, const QString&) { return file("missing.csv"); };
  d.gridMenu()->importCsv();
  EXPECT_EQ(errors_.size(), 1u);
  EXPECT_EQ(g->RowCount(), 4);
  EXPECT_EQ(g->Cells(3, 3), "11");
  // Four raw bytes 0 to 3 are reported as unreadable, and the cells keep their earlier values.
  writeFile(file("binary.csv"), QByteArray("\x00\x01\x02\x03", 4));
  commandUi().openFile = [&](QWidget*, const QString&, const QString&) { return file("binary.csv"); };
  d.gridMenu()->importCsv();
  EXPECT_EQ(errors_.size(), 2u);
  EXPECT_EQ(g->Cells(1, 1), "1");
}

}  // namespace
}  // namespace zw
