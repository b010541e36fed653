/*
 * Maps column-first cell coordinates to QTableWidget's row-first items; a cell without an item
 * reads as empty text.
 */
#include "stringgrid.h"

StringGrid::StringGrid(QWidget *parent) : QTableWidget(parent) { }

QString StringGrid::cells(int col, int row) const
{
    const QTableWidgetItem *cell = item(row, col);
    return cell ? cell->text() : QString();
}

void StringGrid::setCells(int col, int row, const QString &text)
{
    auto *cell = new QTableWidgetItem(text);
    // Leaves out Qt::ItemIsEditable, so the player cannot type into the cell.
    cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    setItem(row, col, cell);
}
