#pragma once
// The text of a PDF file written by Qt's PDF engine, for tests that print.
#include <QString>
#include <QStringList>

namespace zw {

// The text shown on the pages, one line per text item drawn, in drawing order.
QString PdfText(const QString& path);

// The same page by page, in the order of the pages (an empty text for a page
// without any): how many pages a printout has, and what each holds.
QStringList PdfPageTexts(const QString& path);

// The same of the glyphs that stand on the paper: a glyph the graphics
// state places outside the page's box (drawn under a transform some
// drawing left behind) is not printed, and is left out.
QStringList PdfPageTextsOnPaper(const QString& path);

// The lines of a text with their blanks simplified and the empty ones left
// out: a printed page and the window's lines compare by it.
QStringList PrintedLines(const QString& text);

// The path operators drawn on the pages ("x y m", "x y l", "x1 y1 x2 y2 x3 y3 c",
// "x y w h re"), one per entry in drawing order: what a chart's curves and
// axes leave in the file, to compare two printouts by.
QStringList PdfPaths(const QString& path);

}  // namespace zw
