// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#pragma once

#include <QPersistentModelIndex>
#include <QTableWidget>

// A one-row table whose current cell moves only as the game's factor table allows, announcing
// each move first through selectCell.
//
// The table handles the mouse and the navigation keys itself: Qt's own handling would move the
// current cell on a Shift+click, a drag, a right click, Tab, a typed letter or Ctrl+A, and every
// move of the current cell chooses a factor. A left press (Ctrl counts as none) and Left, Right,
// Home and End move it; Shift+press, a drag and the Shift+keys stretch the highlighted range from
// its anchor. Cells never open an editor.
//
// A sunken WinPanel frame is drawn as two edges of one pixel each that scale with the window,
// where Qt draws hairlines that leave a gap inside the frame at a scale factor above 1.
class StringGrid : public QTableWidget
{
    Q_OBJECT

public:
    explicit StringGrid(QWidget *parent = nullptr);

    QString cells(int col, int row) const;
    // The first cell written into a table without a current cell makes column 0 of row 0 current
    // and highlighted, without selectCell: a freshly filled table starts on its first entry.
    void setCells(int col, int row, const QString &text);

    // Makes (col, row) current, the only highlighted cell and the anchor of the range, without
    // selectCell: for setting the table up, never for a move of the player's.
    void placeCurrentCell(int col, int row);

    // Does nothing: a search would move the current cell without selectCell.
    void keyboardSearch(const QString &search) override;

signals:
    // Raised just before the current cell moves to (aCol, aRow); canSelect arrives true and a
    // receiver may clear it to keep the current cell where it is.
    void selectCell(int aCol, int aRow, bool &canSelect);

protected:
    bool event(QEvent *event) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    bool askToSelect(int col, int row);
    void moveCurrentTo(int col, int row, bool growRange);
    void highlightFromAnchor(const QModelIndex &cell);
    QModelIndex cellAt(int col, int row) const;
    QModelIndex cellNearest(QPoint viewportPos) const;

    // The fixed end of the highlighted range; the other end follows the pointer or the current
    // cell.
    QPersistentModelIndex m_anchor;
    // True from a left press in the table until its release: only then does moving the pointer
    // stretch the range.
    bool m_leftPressed = false;
};
