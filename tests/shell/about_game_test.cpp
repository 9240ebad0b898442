// The lights-out game, the about box and the pictures decoded by our own code.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <random>
#include <vector>
#include <zlib.h>

#include "platform/desktop/Desktop.h"
#include "shell/State.h"
#include "tests/shell/mainwindow_mouse.h"
#include "shell/about/AboutBox.h"
#include "shell/about/FlipFlopDialog.h"
#include "shell/about/LightsOut.h"
#include "shell/about/PngImage.h"
#include "shell/mainwindow/JpegImage.h"
#include "shell/texts/LanguageFiles.h"
#include "shell/texts/Texts.h"

namespace zw {
namespace {

using Cell = LightsOutBoard::Cell;

// Lists the white cells row by row, numbering a cell 10 * row + column with rows and columns 1..4.
// The numbers are 11..14, 21..24, 31..34 and 41..44, and they come back in ascending order, so
// each expected list below must also be ascending.
std::vector<int> whiteCells(const LightsOutBoard& b) {
  std::vector<int> out;
  for (int r = 1; r <= 4; ++r)
    for (int c = 1; c <= 4; ++c)
      if (b.cell(10 * r + c) == Cell::White) out.push_back(10 * r + c);
  return out;
}

TEST(LightsOut, APressTogglesTheCellAndItsNeighboursWithoutWrapping) {
  struct Case { int cell; std::vector<int> toggled; };
  // Each case lists the cells a press turns white, in ascending order. Neighbours that fall
  // outside the board are dropped rather than wrapped. For example, 14 keeps only 13 and 24,
  // because 4 is in row 0 and 15 is in column 5.
  const Case cases[] = {
      {11, {11, 12, 21}},               // corner
      {44, {34, 43, 44}},               // corner
      {14, {13, 14, 24}},               // corner: 15 is no cell
      {12, {11, 12, 13, 22}},           // edge
      {31, {21, 31, 32, 41}},           // edge: 30 is no cell
      {23, {13, 22, 23, 24, 33}},       // inner
  };
  for (const Case& c : cases) {
    // A fresh board for each case, which the second check needs to start with no white cell.
    LightsOutBoard b;
    b.press(c.cell);
    EXPECT_EQ(whiteCells(b), c.toggled) << c.cell;
    // A toggle undoes itself, so pressing the same cell twice gives back the starting board.
    b.press(c.cell);
    EXPECT_TRUE(whiteCells(b).empty()) << "a second press restores, cell " << c.cell;
  }
}

TEST(LightsOut, NumbersThatAreNoCellAreIgnored) {
  // Column 0 (10, 20, 50), column 5 (15, 45, 55), row 0 (0, 5), and negative or too-large numbers
  // all fall off the board. Toggling one of them must change nothing.
  for (int n : {0, 10, 15, 20, 45, 50, 55, -11, 5, 100}) {
    EXPECT_FALSE(LightsOutBoard::isCellNumber(n)) << n;
    LightsOutBoard b;
    b.toggleCellAt(n);
    EXPECT_TRUE(whiteCells(b).empty()) << n;
  }
}

TEST(LightsOut, SolvedInEitherColour) {
  LightsOutBoard b;
  EXPECT_TRUE(b.solved());
  b.toggleCellAt(32);
  EXPECT_FALSE(b.solved());
  // Toggling the other 15 cells as well makes the whole board white, which counts as solved just
  // like all black.
  for (int r = 1; r <= 4; ++r)
    for (int c = 1; c <= 4; ++c)
      if (10 * r + c != 32) b.toggleCellAt(10 * r + c);
  EXPECT_TRUE(b.solved());
  EXPECT_EQ(whiteCells(b).size(), 16u);
}

TEST(LightsOut, ADealIsAlwaysSolvable) {
  // Every dealt position is a sum of presses, so pressing the same cells again
  // (the deal's record) solves it; check with a seeded generator.
  std::mt19937 rng(7), replay(7);
  LightsOutBoard b;
  b.deal(rng);
  std::uniform_int_distribution<int> pick(0, 3);
  for (int i = 0; i < 100; ++i) {
    const int a = pick(replay), c = pick(replay);
    // Maps a draw of 0..3 in each coordinate onto a cell number, e.g. a = 2, c = 3 gives 34.
    // Presses commute and undo themselves, so pressing the same cells again clears the board.
    b.press(10 * a + c + 11);
  }
  EXPECT_TRUE(whiteCells(b).empty());
}

class GameWindow : public ::testing::Test {
protected:
  // Clears the shell state and any loaded language files, so the texts test sees only the built-in
  // languages. TearDown resets the state again, because the tests here change settings such as
  // LanguageKind.
  void SetUp() override {
    resetShellState();
    clearLanguageFiles();
  }
  void TearDown() override { resetShellState(); }
};

TEST_F(GameWindow, ClicksPlayAndTheSolvedBoardEnablesNewGame) {
  TFlipFlop game(nullptr);
  game.newGame();
  // After `newGame` the New Game button stays disabled until the board is solved.
  EXPECT_FALSE(game.newGameButton()->isEnabled());
  LightsOutBoard start;
  start.press(22);
  // A board one press away from solved: pressing cell 22 again restores the all-black board.
  game.setBoard(start);
  // A click on a cell widget reaches the board.
  testing::click(game.cellWidget(22), Qt::LeftButton);
  EXPECT_TRUE(game.board().solved());
  EXPECT_TRUE(game.newGameButton()->isEnabled());

  // All white counts as solved too.
  LightsOutBoard white;
  for (int r = 1; r <= 4; ++r)
    for (int c = 1; c <= 4; ++c) white.toggleCellAt(10 * r + c);
  // Starts from an all-white board with one press on 41 applied, so clicking 41 again brings back
  // all 16 white cells.
  white.press(41);
  game.newGame();
  game.setBoard(white);
  game.clickCell(41);
  EXPECT_EQ(whiteCells(game.board()).size(), 16u);
  EXPECT_TRUE(game.newGameButton()->isEnabled());

  // Cells are 40-pixel squares whose grid starts at (56, 72). Cell 34 is row 3, column 4, so it
  // sits at x = 56 + 3 * 40 = 176 and y = 72 + 2 * 40 = 152.
  EXPECT_EQ(game.cellWidget(34)->geometry(), QRect(56 + 40 * 3, 72 + 40 * 2, 40, 40));
  EXPECT_EQ(game.newGameButton()->geometry(), QRect(56, 238, 160, 25));
}

TEST_F(GameWindow, TextsAreSpacedInTheBuiltInLanguagesAndPlainEnglishElsewhere) {
  // Language 0 is built in and gives the padded German text.
  shellState().LanguageKind = 0;
  EXPECT_EQ(TFlipFlop::instructionText(4), QStringLiteral(" Neues Spiel "));
  // SetUp cleared the language files, so slot 4 has no texts, and each item 1..4 falls back to the
  // unpadded English text.
  shellState().LanguageKind = 4;  // an external language (empty slot)
  for (int item = 1; item <= 4; ++item) EXPECT_EQ(TFlipFlop::instructionText(item), EnglishText(IFlipFlop, item));
}

TEST(Pictures, ShippedPicturesDecode) {
  QFile png(QStringLiteral(":/pictures/program.png"));
  ASSERT_TRUE(png.open(QIODevice::ReadOnly));
  // Decodes with the program's own PNG code, so the test checks that decoder on a shipped picture,
  // including its alpha channel.
  const QImage icon = decodePng(png.readAll());
  ASSERT_FALSE(icon.isNull());
  EXPECT_EQ(icon.size(), QSize(128, 128));
  EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);         // transparent corner
  EXPECT_EQ(qAlpha(icon.pixel(64, 12)), 255);     // the opaque badge
  for (const char* name : {"tile_algebra.jpg", "tile_geometry2d.jpg", "tile_geometry3d.jpg", "tile_analysis.jpg",
                           "tile_stochastics.jpg", "tile_linearalgebra.jpg"}) {
    QFile jpg(QStringLiteral(":/pictures/") + QLatin1String(name));
    ASSERT_TRUE(jpg.open(QIODevice::ReadOnly)) << name;
    // Every shipped tile has the same size, 442 by 416 pixels.
    EXPECT_EQ(decodeJpeg(jpg.readAll()).size(), QSize(442, 416)) << name;
  }
}

// Builds a PNG chunk: a big-endian length of the body alone, then the four type bytes and the
// body, then a big-endian CRC-32 computed over type and body but not the length. For example, a
// 13-byte body starts with the bytes 00 00 00 0D.
QByteArray chunk(const char* type, const QByteArray& body) {
  QByteArray out;
  const quint32 n = body.size();
  out.append(char(n >> 24)).append(char(n >> 16)).append(char(n >> 8)).append(char(n));
  QByteArray typed = QByteArray(type, 4) + body;
  out += typed;
  const quint32 crc = crc32(0, reinterpret_cast<const Bytef*>(typed.constData()), typed.size());
  out.append(char(crc >> 24)).append(char(crc >> 16)).append(char(crc >> 8)).append(char(crc));
  return out;
}

// A 2 x 5 RGB picture whose rows use the filters 0..4.
QByteArray filteredPng() {
  QByteArray raw;
  const unsigned char rows[5][7] = {
      {0, 10, 20, 30, 40, 50, 60},   // None
      {1, 5, 5, 5, 10, 10, 10},      // Sub: 5,5,5 then 15,15,15
      {2, 1, 2, 3, 1, 2, 3},         // Up: previous row + 1,2,3
      {3, 100, 100, 100, 0, 0, 0},   // Average
      {4, 1, 1, 1, 1, 1, 1},         // Paeth
  };
  // Each stored row is one filter byte followed by 2 pixels of 3 bytes, 7 bytes in all.
  for (const auto& r : rows) raw.append(reinterpret_cast<const char*>(r), 7);
  QByteArray packed(compressBound(raw.size()), 0);
  uLongf size = packed.size();
  // IDAT holds a zlib stream, which `compress` produces. `size` comes back as the real compressed
  // length, and the buffer is trimmed to it on the next line.
  compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.constData()), raw.size());
  packed.resize(size);
  QByteArray ihdr;
  // The 13-byte IHDR body: width 2, height 5, bit depth 8, colour type 2 (RGB), and zero for
  // compression, filter and interlace.
  ihdr.append(QByteArray::fromHex("00000002000000050802000000"));
  // The fixed 8-byte PNG signature comes first, then the chunks in the order IHDR, IDAT, IEND.
  return QByteArray::fromHex("89504e470d0a1a0a") + chunk("IHDR", ihdr) + chunk("IDAT", packed) +
         chunk("IEND", {});
}

TEST(Pictures, PngRowFilters) {
  const QImage img = decodePng(filteredPng());
  ASSERT_EQ(img.size(), QSize(2, 5));
  EXPECT_EQ(img.pixel(0, 0), qRgb(10, 20, 30));
  EXPECT_EQ(img.pixel(1, 0), qRgb(40, 50, 60));
  EXPECT_EQ(img.pixel(1, 1), qRgb(15, 15, 15));
  // Up adds the row above, pixel by pixel: (5,5,5) + (1,2,3) gives (6,7,8), and (15,15,15) +
  // (1,2,3) gives (16,17,18).
  EXPECT_EQ(img.pixel(0, 2), qRgb(6, 7, 8));
  EXPECT_EQ(img.pixel(1, 2), qRgb(16, 17, 18));
  EXPECT_EQ(img.pixel(0, 3), qRgb(100 + 3, 100 + 3, 100 + 4));   // (0 + up) / 2
  // Average uses the left neighbour just decoded (103, 103, 104) and the pixel above (16, 17, 18).
  // The results are 59, 60 and 61.
  EXPECT_EQ(img.pixel(1, 3), qRgb((103 + 16) / 2, (103 + 17) / 2, (104 + 18) / 2));
  // Paeth picks "up" in both pixels of the last row.
  EXPECT_EQ(img.pixel(0, 4), qRgb(104, 104, 105));
  // Tracing the first channel of the second pixel: left a = 104, up b = 59, upper-left c = 103, so
  // p = 60. The distances are |p-a| = 44, |p-b| = 1 and |p-c| = 43, so "up" wins and 59 + 1 gives
  // 60.
  EXPECT_EQ(img.pixel(1, 4), qRgb(60, 61, 62));
}

TEST(Pictures, DamagedDataGivesANullImage) {
  QByteArray png = filteredPng();
  QByteArray badCrc = png;
  // The signature and the IHDR chunk take bytes 0..28, and IHDR's CRC takes bytes 29..32. Flipping
  // a bit at byte 30 damages only that CRC, so the null result shows the decoder checks it.
  badCrc[30] = char(badCrc[30] ^ 0x40);
  // An empty array, text, and the first 40 bytes (which end inside the IDAT chunk's type field)
  // must all give a null image.
  for (const QByteArray& bad : {QByteArray(), QByteArray("not a picture"), png.left(40), badCrc})
    EXPECT_TRUE(decodePng(bad).isNull());

  QFile jpg(QStringLiteral(":/pictures/tile_analysis.jpg"));
  ASSERT_TRUE(jpg.open(QIODevice::ReadOnly));
  const QByteArray data = jpg.readAll();
  EXPECT_TRUE(decodeJpeg(QByteArray("\xff\xd8garbage", 9)).isNull());
  EXPECT_TRUE(decodeJpeg(QByteArray()).isNull());
  // Only the return matters here: the truncated JPEG must not hang or crash, and its picture is
  // not checked.
  decodeJpeg(data.left(data.size() / 3));  // truncated: whatever it gives, it returns
}

class AboutBox : public ::testing::Test {
protected:
  void SetUp() override {
    resetShellState();
    // Zoom is fixed at 100 before each box is built, which the size and geometry checks below
    // expect.
    shellState().Zoom = 100;
  }
  void TearDown() override { resetShellState(); }
  RecordingDesktopServices desk;
  // Declared after `desk`, so the recorder is built before it is installed and is still alive when
  // it is uninstalled.
  ScopedDesktopServices use{desk};
};

// The contact lines are the settings' (section "about"); a web line without a
// scheme opens over https.
TEST_F(AboutBox, LinesAndLinksFromTheSettings) {
  ShellState& s = shellState();
  s.ContactLines = {QStringLiteral("Gymnasium am Berg"), QStringLiteral("Bergstra\u00dfe 1"), QStringLiteral("12345 Talheim")};
  s.ContactMail = QStringLiteral("mathe@gymnasium-am-berg");
  s.ContactWeb = QStringLiteral("gymnasium-am-berg/mathe");
  s.WebHelpHost = QStringLiteral("helphost");
  TFInfo box(nullptr);
  EXPECT_EQ(box.size(), QSize(360, 360));
  EXPECT_EQ(box.versionLabel()->text(), GetText(IHelp, 7) + QStringLiteral("  10.0"));
  // The third contact line fills the label named "Autor_Ort".
  EXPECT_EQ(box.findChild<QLabel*>(QStringLiteral("Autor_Ort"))->text(), QStringLiteral("12345 Talheim"));
  EXPECT_EQ(box.mailLabel()->text(), GetText(IHelp, 6) + QStringLiteral(": ") + s.ContactMail);
  EXPECT_EQ(box.webLabel()->text(), s.ContactWeb);
  EXPECT_EQ(box.okButton()->geometry(), QRect(140, 290, 80, 30));

  testing::click(box.mailLabel(), Qt::LeftButton);
  testing::click(box.webLabel(), Qt::LeftButton);
  box.cmdHelp();
  ASSERT_EQ(desk.calls.size(), 3u);
  EXPECT_EQ(desk.calls[0].kind, DesktopCall::OpenMail);
  EXPECT_EQ(desk.calls[0].target, mailLink(s.ContactMail, QStringLiteral("Zahlwerk")));
  EXPECT_EQ(desk.calls[1].target, QStringLiteral("https://gymnasium-am-berg/mathe"));
  EXPECT_EQ(desk.calls[2].target, QStringLiteral("https://helphost/help/de/D000-Content.html"));
}

// Without settings the box names no maker and no address, and its lines and
// its help open nothing.
TEST_F(AboutBox, WithoutSettingsNoContactLines) {
  // After `resetShellState` there are no contact lines and no help host, so all five labels are
  // empty.
  TFInfo box(nullptr);
  for (const char* name : {"autor_name", "Autor_Strasse", "Autor_Ort", "Autor_eMail", "website"})
    EXPECT_TRUE(box.findChild<QLabel*>(QLatin1String(name))->text().isEmpty()) << name;
  testing::click(box.mailLabel(), Qt::LeftButton);
  testing::click(box.webLabel(), Qt::LeftButton);
  box.cmdHelp();
  // Neither the clicks nor help reach the desktop when the settings are empty.
  EXPECT_TRUE(desk.calls.empty());
}

}  // namespace
}  // namespace zw
