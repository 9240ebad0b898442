#pragma once
// The files that keep the windows' inputs: worksheets, "memory.dat" and
// "DEMO.DAT", one INI section per window class (platform/ini/IniFile.h).
//
// Their limits come from one place: what one window's section can hold,
// times the windows that share a file. Every window writes its section
// within MaxSectionBytes and MaxSectionLines, so every such file the program
// writes it also reads back whole, however many windows filled it; a larger
// file came from elsewhere and is refused, and left as it is. A test fills
// every registered window to its limits, writes both kinds of file and
// reads every input back (tests/windows/worksheet_round_trip_test.cpp).
#include <QString>

#include "platform/ini/IniFile.h"

namespace zw {

// What one window's section holds at most. A window's inputs are bounded:
// an edit field holds 32,767 characters, the cells of its grids 24 each and
// 32,767 beyond that together (shell/kit/GridCellStore.h), a data list
// 100,000 characters on 10,000 lines, and a character takes at most three
// bytes in UTF-8. The fullest sections are those of twelve fields
// (1,179,682 bytes) and of the statistics' list (10,002 lines): 1.25 MiB
// and 12,288 lines hold either with room to spare (bench/bench_files.cpp
// measures the files at these limits).
inline constexpr qint64 MaxSectionBytes = 5 * 256 * 1024;
inline constexpr qint64 MaxSectionLines = 12 * 1024;

// The windows that keep a section: every topic class that names one.
int WorksheetSectionCount();

// The limits of a worksheet or the memory file: room for the section of
// every window and one more (the sample worksheet's date, or a section a
// later version keeps); and one section holds the room of the windows that
// share it at most, as a window reads its section whole. A file of 105 MB
// is not read whole: its sections are found in one pass through a small
// buffer and a window reads its own (platform/ini/IniFile.h), and a write
// goes to the writer thread. The sections are those of any INI file, some
// fifty times the windows' (MaxIniSections), and one not in UTF-8 is read
// up to MaxConvertedIniFileSize.
IniLimits WorksheetLimits();

// Whether a section is one of the windows' (compared as section names are,
// without case): what a memory file set aside carries over.
bool IsWindowSection(const QString& name);

// A worksheet, "memory.dat" or "DEMO.DAT", opened with those limits.
IniFile OpenWorksheet(const QString& path);

// Moves a file aside, unchanged, to the first free name of "<path>.old",
// "<path>.old2" … "<path>.old99" beside it: a memory file beyond the limits
// (from elsewhere, or from a later version) or one that holds no text is
// kept that way, and the windows keep their inputs in a new one. The new
// name, or empty when there was no free name or the file could not be
// moved.
QString SetFileAside(const QString& path);

// Keeps the file as it is beside it (SetFileAside) and writes what it holds
// anew under its own name, so that every reading still finds it: a memory
// file from which a window took less than it holds (a text cut to a
// field's or the window's limit), whose next write would lose the rest.
// The name it is kept under, or empty (with the reason in *error) when it
// could not be read, moved or written anew; then it stays where it was. A
// write handed to the writer thread tells its outcome through `done`.
QString KeepFileAsideAndAnew(const QString& path, const IniWriteDone& done, QString* error);

}  // namespace zw
