#pragma once
// The settings file "ZW100.INI", the 48-colour palette and the comma lists
// through which every chart topic gets the colour and line width of its n-th
// graph. The program reads the settings files and never writes them (the
// SaveOptions program does).
//
// Values read from files are untrusted: a colour or width item that is missing
// or unusable falls back along given list -> settings list -> default list, so
// drawing code never fails on a bad file.
#include <QString>
#include <array>
#include <functional>

#include "platform/folders/Folders.h"
#include "shell/State.h"
#include "shell/texts/LanguageFiles.h"

namespace zw {

inline constexpr int PaletteSize = 48;
inline constexpr int GraphCount = 12;
inline constexpr const char* DefaultLineColor = "5,19,13,3,14,4,6,20,21,10,11,24";
inline constexpr const char* DefaultLineWidth = "2,2,2,2,2,2,2,2,2,2,2,2";
inline constexpr int DefaultAreaColor = 28;
inline constexpr int DefaultRandWidth = 1;
inline constexpr int DefaultZoom = 120;
// The zooms a settings file may give (0 stands for "auto"); outside them it
// counts as DefaultZoom. The largest is the largest the options dialog
// offers: a chart window draws, copies and prints its picture in one piece,
// and the work grows with the picture's pixels (the square of the zoom), so
// that beyond about twice the normal size a snapshot or printout of a chart
// held the window longer than a user's action may take.
inline constexpr int MinZoom = 50;
inline constexpr int MaxZoom = 150;
inline constexpr int MaxLineWidth = 255;  // the chart keeps line widths in one byte

inline constexpr const char* SettingsFileName = kSettingsFileName;
inline constexpr const char* MemoryFileName = "memory.dat";
inline constexpr const char* DemoFileName = "DEMO.DAT";
// The sample files every data folder receives, in the order they are copied.
inline constexpr std::array<const char*, 4> SampleFileNames{"DEMO.DAT", "DEMO.csv", "Hopfenwachstum.csv",
                                                            "JHU_DE_Mrz-Mai.csv"};

// Palette text of index 1..48 ("$RRGGBB"); empty outside.
QString PaletteText(int index);
// The palette colour of index 1..48 as 0xBBGGRR; black outside 1..48.
ColorValue PaletteColor(int index);

// The text as a whole decimal integer (sign allowed, blanks around ignored),
// else `def`.
int StrToIntDefault(const QString& text, int def);

// Comma lists: split strictly at commas, items trimmed; an empty list has no items.
QString CommaListItem(const QString& list, int n);  // 1-based; empty past the end
int CommaListCount(const QString& list);
int CommaListInt(const QString& list, int n);       // -1 past the end, 1 when not a number

// The palette index of graph n: item n of `list` when it is a number in 1..48,
// else that of SettingsLineColor, else that of the default list. A graph number
// outside 1..12 takes default item ((n - 1) mod 12) + 1 at the end of the chain.
int GraphColorIndex(const QString& list, int n);
ColorValue GraphColor(const QString& list, int n);
// The same chain for line widths (a width is a number in 0..255).
QString GraphWidthText(const QString& list, int n);
int GraphLineWidth(const QString& list, int n);

// 0 and 2..6 map to themselves; every other value, 1 included, to 1 (English).
int LanguageNumberToKind(int n);

// The file name of external language slot 3..6: LanguageNames[slot] up to its
// first ":" (what follows names an encoding and is ignored; the cut name is
// stored back) + ".txt", in AppFolder, found without regard to case.
QString LanguageFileName(int slot);

// Reads the settings into the shared state: each key from the user's file
// (SettingsPath) when it is there, else from the program folder's file
// (ProgramSettingsPath), else its default. Portable comes from the program
// folder's file alone, as it decided where the user's file lies. With reset
// the graph colour and width lists take their defaults whatever the files hold.
void ReadSettings(bool reset);

// What the user is told when a language file was not read: what is wrong,
// in the program language, and the file.
QString LanguageFileMessage(LanguageFileProblem problem, const QString& path);
// "Missing File: " and the path: a language chosen whose file is not there.
QString MissingFileMessage(const QString& path);

// Erases the section from "memory.dat" in DataFolder. False when the file
// could not be written (a missing file has nothing to erase: true).
bool EraseMemorySection(const QString& section);

}  // namespace zw
