#pragma once

#include <QTableWidget>

// A one-row table whose current cell moves only as the game's factor table allows, announcing
// each move first through selectCell.
class StringGrid : public QTableWidget
{
    Q_OBJECT

public:
    explicit StringGrid(QWidget *parent = nullptr);

    QString cells(int col, int row) const;
    void setCells(int col, int row, const QString &text);

signals:
    // Raised just before the current cell moves to (aCol, aRow); canSelect arrives true and a
    // receiver may clear it to keep the current cell where it is.
    void selectCell(int aCol, int aRow, bool &canSelect);
};
