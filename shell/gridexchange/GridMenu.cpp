/*
 * Builds a right-click menu for a StringGrid with cut, copy and paste, an optional transpose item,
 * and CSV export and import. Each action carries its item number as data, so retranslate() can set
 * the captions again on every popup. A single event filter on the grid, its viewport and each
 * widget later added to the viewport sends every context-menu event to popup(). Each triggered
 * item runs through RunGuarded, and most actions first commit the open cell editor so that typed
 * text is part of the grid.
 */
#include "shell/gridexchange/GridMenu.h"

#include <QAction>
#include <QChildEvent>
#include <QContextMenuEvent>
#include <QMenu>

#include "shell/Guard.h"
#include "shell/State.h"
#include "shell/commands/Commands.h"
#include "shell/gridexchange/GridExchange.h"
#include "shell/kit/Grids.h"
#include "shell/texts/Texts.h"

namespace zw {

// The menu is a QObject child of the grid, so both are destroyed with it; no caller has to delete
// it.
GridMenu::GridMenu(StringGrid* grid, GridMenuOptions options)
    : QObject(grid), grid_(grid), viewport_(grid->viewport()), options_(std::move(options)), menu_(new QMenu(grid)) {
  menu_->setObjectName(QStringLiteral("GridMenu"));
  add(1, &GridMenu::cut);
  add(2, &GridMenu::copy);
  add(3, &GridMenu::paste);
  menu_->addSeparator();
  if (options_.transpose) {
    // transpose_ stays null when the option is off, and transposeAction() returns null in that
    // case.
    transpose_ = add(4, &GridMenu::transpose);
    menu_->addSeparator();
  }
  add(5, &GridMenu::exportCsv);
  add(6, &GridMenu::importCsv);
  // The texts are empty until this call, because add() creates each action without a caption.
  retranslate();
  // Right clicks on the cells reach the viewport, those on the heads the grid
  // itself; cell editors are watched as they are created.
  grid_->installEventFilter(this);
  viewport_->installEventFilter(this);
}

QAction* GridMenu::add(int item, void (GridMenu::*action)()) {
  QAction* a = menu_->addAction(QString());
  a->setData(item);
  // The lambda captures the member pointer, so one slot shape serves all six items and each goes
  // through run().
  connect(a, &QAction::triggered, this, [this, action] { run(action); });
  return a;
}

void GridMenu::run(void (GridMenu::*action)()) {
  RunGuarded(grid_, [this, action] { (this->*action)(); });
}

void GridMenu::retranslate() {
  // IPopUp numbers import 4 and export 5 (IMat: export 5, import 6).
  for (QAction* a : menu_->actions()) {
    if (a->isSeparator()) continue;
    const int item = a->data().toInt();
    if (options_.dataCaptions)
      a->setText(GetText(IPopUp, item == 5 ? 5 : item == 6 ? 4 : item));
    else
      a->setText(GetText(IMat, item));
  }
}

void GridMenu::popup(const QPoint& globalPos) {
  // Captions are set on every opening, so a language switch shows on the next right click without
  // notifying the menu.
  retranslate();
  menu_->popup(globalPos);
}

bool GridMenu::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ChildAdded:
      // An editor opening on a cell: its right click shows this menu too.
      if (watched == viewport_) {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        // Filtering the editor lets a right click inside it open this menu; returning true below
        // keeps the editor's own text menu from showing.
        if (child->isWidgetType()) child->installEventFilter(this);
      }
      break;
    case QEvent::ContextMenu:
      popup(static_cast<QContextMenuEvent*>(event)->globalPos());
      event->accept();
      return true;
    default: break;
  }
  return QObject::eventFilter(watched, event);
}

void GridMenu::cut() {
  grid_->commitEditor();
  GridCutToClipboard(grid_);
  if (options_.afterCut) options_.afterCut(grid_);
}

void GridMenu::copy() {
  grid_->commitEditor();
  GridCopyToClipboard(grid_);
}

void GridMenu::paste() {
  // The cut count before the paste is passed to TellCellsCut, so it can compare against the count
  // after the paste.
  const int cut = grid_->cellsCut();
  GridPasteFromClipboard(grid_);
  TellCellsCut(grid_, cut);
}

void GridMenu::transpose() {
  grid_->commitEditor();
  GridTranspose(grid_);
}

void GridMenu::exportCsv() {
  grid_->commitEditor();
  const QString file = AskSaveFile(grid_, shellState().DataFolder, CsvFileFilter());
  if (file.isEmpty()) return;
  if (options_.exportFile)
    options_.exportFile(grid_, file);
  else
    GridSaveCsv(grid_, file);
}

void GridMenu::importCsv() {
  const QString file = AskOpenFile(grid_, shellState().DataFolder, CsvFileFilter());
  if (file.isEmpty()) return;
  const int cut = grid_->cellsCut();
  if (options_.importFile) {
    // A custom importer that returns false leaves the grid unchanged, so afterImport and the
    // report are skipped.
    if (!options_.importFile(grid_, file)) return;
  } else {
    int rows = 0, cols = 0;
    // rows and cols are filled by GridLoadCsv, but only its success result is used here.
    if (!GridLoadCsv(grid_, rows, cols, file)) return;
  }
  if (options_.afterImport) options_.afterImport(grid_);
  TellCellsCut(grid_, cut, file);
}

GridMenu* AttachGridMenu(StringGrid* grid, GridMenuOptions options) { return new GridMenu(grid, std::move(options)); }

}  // namespace zw
