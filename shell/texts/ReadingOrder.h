#pragma once
// Lines of results (memo, printout) in the reading direction of their words.
//
// A results line mixes words from the text tables with numbers and formulas.
// Laid out as it stands, a line whose words are written from right to left
// (a Hebrew or Arabic language file) breaks apart: the neutral signs between
// a word and a number follow the word, so "Rang = -1" in such letters shows
// its minus sign on the far side of the 1, and its equals sign on the wrong
// side of the number. ReadingOrderLine puts such a line into a right-to-left
// isolate (RLI … PDI) and every number or formula in it into a left-to-right
// one (LRI … PDI), so the words read from the right and each formula keeps
// its own order. A line without right-to-left letters is left as it is: the
// memo shows it from the left in every reading direction.
//
// In a window read from the right (a language file whose pages say so),
// every line is read from the right, also one whose words are written from
// the left (words the language file leaves to the built-in texts): its
// parts (a label, a value, a formula), where blanks, padding or an equals
// sign or colon with a blank part them, each stay in their own order
// (LRI … PDI) and stand from the right in the order they are read (RLI …
// PDI), so that a label stands at the right of its value, read first.
//
// The marks are invisible and take no room; ShownText removes them again
// (and the word joiner that keeps a prime tuple whole) wherever a text
// leaves the program as characters: copied to the clipboard, exported.
#include <QString>
#include <Qt>

namespace zw {

QString ReadingOrderLine(const QString& line, Qt::LayoutDirection direction = Qt::LeftToRight);

// The text without the isolates LRI, RLI, FSI and PDI (U+2066..U+2069) that
// ReadingOrderLine puts in: the line as it was given to it.
QString WithoutIsolates(QString text);

// The text without the program's invisible layout marks: the isolates and
// the word joiner (U+2060).
QString ShownText(QString text);

}  // namespace zw
