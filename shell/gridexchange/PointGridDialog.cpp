/*
 * Shows a modal dialog with a prompt, a grid of points by coordinates with heads in row 0 and
 * column 0, and OK and Cancel buttons. The constructor builds the widgets and attaches a GridMenu
 * whose import trims the grid back to its shape. layout() places everything in pixel terms and
 * fixes the size; resize events call it again. On OK, okClicked() parses every cell into values_,
 * which value() and typedValues() read. Subclasses hook in through pointsRead() before the dialog
 * accepts.
 */
#include "shell/gridexchange/PointGridDialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "kernel/CheckedInput.h"
#include "shell/Fonts.h"
#include "shell/Guard.h"
#include "shell/Metrics.h"
#include "shell/commands/Commands.h"
#include "shell/gridexchange/GridExchange.h"
#include "shell/gridexchange/GridMenu.h"
#include "shell/kit/Grids.h"
#include "shell/kit/InputRows.h"

namespace zw {

PointGridDialog::PointGridDialog(QWidget* owner, PointGridDialogOptions options)
    : QDialog(owner), options_(options) {
  if (options_.toolDialog)
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
  Label1 = new QLabel(this);
  Punkte = new StringGrid(this);
  Punkte->setObjectName(QStringLiteral("Punkte"));
  // The extra column and row hold the heads, so 2 coordinates and 2 points give a 3 by 3 grid.
  Punkte->setColCount(options_.coordinates + 1);
  Punkte->setRowCount(options_.points + 1);
  Punkte->setCellsCentred(true);
  Punkte->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Punkte->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setDefault(true);
  ESCBtn = new QPushButton(this);
  GridMenuOptions menu;
  // Of an imported file only the dialog's points and coordinates are kept.
  menu.afterImport = [rows = options_.points + 1, cols = options_.coordinates + 1](StringGrid* g) {
    GridResize(g, rows, cols);
  };
  gridMenu_ = AttachGridMenu(Punkte, std::move(menu));
  connect(OKBtn, &QPushButton::clicked, this, [this] { RunGuarded(this, [this] { okClicked(); }); });
  connect(ESCBtn, &QPushButton::clicked, this, &QDialog::reject);
  layout();
}

void PointGridDialog::layout() {
  // setFixedSize below fires resizeEvent, which calls layout() again; this flag ends that
  // re-entry.
  if (inLayout_) return;
  inLayout_ = true;
  const int m = metrics().ColLeft[1];
  setWindowTitle(GetText(options_.page, 0));
  // Placed from the left; a right-to-left dialog shows them mirrored.
  UnmirrorChildren(this);
  const int gridTop = m + metrics().RowHeight + ScalePixels(4);
  SetupCoordGrid(Punkte, m, gridTop);
  // The width follows the grid, so SetupCoordGrid must size Punkte before this line.
  const int w = 2 * m + Punkte->width() + 5;
  SetWrappedLabel(Label1, m, m, w - m, metrics().RowHeight, GetText(options_.page, 1), fonts().TextFont);
  const int bw = ScalePixels(80), bh = ScalePixels(24);
  const int top = Punkte->geometry().bottom() + 1 + ScalePixels(8);
  SetControlTextBoundsBold(OKBtn, m, top, bw, bh, QStringLiteral("OK"));
  // Cancel sits at the right edge, but never closer than 4 pixels to OK when the grid is narrow.
  SetControlTextBoundsBold(ESCBtn, std::max(m + bw + 4, w - m - bw), top, bw, bh, GetText(IQuit, 3));
  const int width = std::max({w, ESCBtn->geometry().right() + 1 + m, Label1->geometry().right() + 1 + m});
  // The buttons end the dialog, with the same margin below them as beside.
  setFixedSize(width, top + bh + m);
  MirrorChildren(this);
  inLayout_ = false;
}

void PointGridDialog::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  layout();
}

void PointGridDialog::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Centres on the screen only after the base show, so rect() already holds the fixed size.
  if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
  FocusGridCell(Punkte, 1, 1);
}

void PointGridDialog::keyPressEvent(QKeyEvent* e) {
  // Swallowing Escape here stops QDialog from rejecting; an open cell editor has already taken the
  // key.
  if (e->key() == Qt::Key_Escape && !options_.escapeCancels) {
    e->accept();
    return;
  }
  QDialog::keyPressEvent(e);
}

Extended PointGridDialog::value(int coordinate, int point) const {
  // Values run point by point: with 3 coordinates, z of point B (3, 2) is index 1*3+2 = 5.
  const std::size_t i = static_cast<std::size_t>((point - 1) * options_.coordinates + coordinate - 1);
  // Out-of-range or never-read requests give 0 instead of failing.
  return coordinate >= 1 && point >= 1 && i < values_.size() ? values_[i].x : 0;
}

void PointGridDialog::okClicked() {
  Punkte->commitEditor();
  const int n = options_.coordinates * options_.points;
  // Every read resets all values, so nothing is kept from an earlier failed attempt.
  values_.assign(static_cast<std::size_t>(n), TypedNumber{});
  int firstBad = -1;
  for (int i = 0; i < n; ++i) {
    std::int32_t ok = 0;
    const int col = 1 + i % options_.coordinates, row = 1 + i / options_.coordinates;
    ReadValueExact(Punkte->Cells(col, row).trimmed().toStdU16String(), values_[static_cast<std::size_t>(i)], u'f', ok);
    // The loop continues after a bad cell so that values_ is filled for every cell; only the first
    // bad index is kept.
    if (ok == 0 && firstBad < 0) firstBad = i;
  }
  if (firstBad < 0) {
    pointsRead();
    accept();
    return;
  }
  // The QPointer detects whether the dialog was destroyed while the error box was open, before its
  // grid is touched.
  QPointer<PointGridDialog> self(this);
  ShowErrorBox(this, GetMessageText(22));
  // Index 3 with 2 coordinates maps back to column 2, row 2, which is y of point B.
  if (self) FocusGridCell(Punkte, 1 + firstBad % options_.coordinates, 1 + firstBad / options_.coordinates);
}

}  // namespace zw
