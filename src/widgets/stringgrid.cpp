// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#include "stringgrid.h"

#include <QHeaderView>
#include <QInputMethodEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

StringGrid::StringGrid(QWidget *parent)
    : QTableWidget(parent)
{
    // The factor table's settings, also where no form sets them; the handlers below keep editors
    // and Tab navigation between cells out even if a form turns these back on. Without input
    // methods no composed text can start a keyboard search.
    setEditTriggers(NoEditTriggers);
    setTabKeyNavigation(false);
    setSelectionMode(ContiguousSelection);
    setSelectionBehavior(SelectItems);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // No fixed row or column. Hidden before a form sets the size, the headers also never measure
    // their default numbers in a bold font that nothing shows (a font engine more to load).
    horizontalHeader()->hide();
    verticalHeader()->hide();
}

QString StringGrid::cells(int col, int row) const
{
    const QTableWidgetItem *cell = item(row, col);
    return cell ? cell->text() : QString();
}

void StringGrid::setCells(int col, int row, const QString &text)
{
    auto *cell = new QTableWidgetItem(text);
    cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    setItem(row, col, cell);
    // The headers are hidden, yet a screen reader would announce their default numbers.
    if (!horizontalHeaderItem(col))
        setHorizontalHeaderItem(col, new QTableWidgetItem);
    if (!verticalHeaderItem(row))
        setVerticalHeaderItem(row, new QTableWidgetItem);
    if (!currentIndex().isValid())
        placeCurrentCell(0, 0);
}

void StringGrid::placeCurrentCell(int col, int row)
{
    const QModelIndex cell = cellAt(col, row);
    if (!cell.isValid())
        return;
    selectionModel()->setCurrentIndex(cell, QItemSelectionModel::NoUpdate);
    m_anchor = cell;
    highlightFromAnchor(cell);
}

bool StringGrid::event(QEvent *event)
{
    // The table's own paint event draws only its frame; the cells are the viewport's.
    if (event->type() != QEvent::Paint || frameShape() != WinPanel || frameShadow() != Sunken)
        return QTableWidget::event(event);
    QPainter painter(this);
    const auto edge = [&painter](QRect rect, const QColor &topLeft, const QColor &bottomRight) {
        painter.fillRect(QRect(rect.left(), rect.top(), rect.width() - 1, 1), topLeft);
        painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height() - 1), topLeft);
        painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), bottomRight);
        painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), bottomRight);
    };
    // The colours of Qt's own sunken WinPanel.
    const QPalette &colours = palette();
    edge(frameRect(), colours.dark().color(), colours.light().color());
    edge(frameRect().adjusted(1, 1, -1, -1), colours.shadow().color(), colours.midlight().color());
    return true;
}

void StringGrid::keyboardSearch(const QString &) { }

bool StringGrid::edit(const QModelIndex &, EditTrigger, QEvent *)
{
    return false;
}

void StringGrid::inputMethodEvent(QInputMethodEvent *event)
{
    event->ignore();
}

void StringGrid::keyPressEvent(QKeyEvent *event)
{
    // Arrow keys of the number pad carry the keypad flag and move like the others.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers & (Qt::AltModifier | Qt::MetaModifier)) {
        event->ignore();
        return;
    }
    const QModelIndex current = currentIndex();
    const bool control = modifiers & Qt::ControlModifier;
    const int lastCol = columnCount() - 1;
    int target = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        target = control ? 0 : current.column() - 1;
        break;
    case Qt::Key_Right:
        target = control ? lastCol : current.column() + 1;
        break;
    case Qt::Key_Home:
        target = 0;
        break;
    case Qt::Key_End:
        target = lastCol;
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // There is one row, so these lead nowhere; taking them keeps them from anyone else.
        event->accept();
        return;
    default:
        // Tab goes on to the focus chain (the item view asks here first even with its own Tab
        // navigation on), everything else to the parent; nothing starts a search or an editor.
        event->ignore();
        return;
    }
    event->accept();
    if (!current.isValid() || target < 0 || target > lastCol || target == current.column())
        return;
    moveCurrentTo(target, current.row(), modifiers & Qt::ShiftModifier);
}

void StringGrid::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    m_leftPressed = true;
    setFocus(Qt::MouseFocusReason);
    const QModelIndex cell = indexAt(event->position().toPoint());
    if (!cell.isValid())
        return;
    if (event->modifiers() & Qt::ShiftModifier)
        highlightFromAnchor(cell);
    else
        moveCurrentTo(cell.column(), cell.row(), false);
}

void StringGrid::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (m_leftPressed && (event->buttons() & Qt::LeftButton))
        highlightFromAnchor(cellNearest(event->position().toPoint()));
}

void StringGrid::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() == Qt::LeftButton)
        m_leftPressed = false;
}

void StringGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Stands for the second press of a double click, which chooses nothing; the button is down
    // again, though, so a drag may follow.
    event->accept();
    if (event->button() == Qt::LeftButton)
        m_leftPressed = true;
}

void StringGrid::wheelEvent(QWheelEvent *event)
{
    event->accept();
}

bool StringGrid::askToSelect(int col, int row)
{
    bool canSelect = true;
    emit selectCell(col, row, canSelect);
    return canSelect;
}

void StringGrid::moveCurrentTo(int col, int row, bool growRange)
{
    if (!askToSelect(col, row))
        return;
    // Looked up only now: a receiver of selectCell may have changed the table.
    const QModelIndex cell = cellAt(col, row);
    if (!cell.isValid())
        return;
    selectionModel()->setCurrentIndex(cell, QItemSelectionModel::NoUpdate);
    if (!growRange || !m_anchor.isValid())
        m_anchor = cell;
    highlightFromAnchor(cell);
}

void StringGrid::highlightFromAnchor(const QModelIndex &cell)
{
    if (!cell.isValid())
        return;
    if (!m_anchor.isValid())
        m_anchor = currentIndex().isValid() ? currentIndex() : cell;
    const QModelIndex topLeft =
        cellAt(std::min(m_anchor.column(), cell.column()), std::min(m_anchor.row(), cell.row()));
    const QModelIndex bottomRight =
        cellAt(std::max(m_anchor.column(), cell.column()), std::max(m_anchor.row(), cell.row()));
    selectionModel()->select(
        QItemSelection(topLeft, bottomRight), QItemSelectionModel::ClearAndSelect);
}

QModelIndex StringGrid::cellAt(int col, int row) const
{
    return model()->index(row, col, rootIndex());
}

QModelIndex StringGrid::cellNearest(QPoint viewportPos) const
{
    // A drag past the edge of the table stretches the range to the outermost cell.
    const QRect area = viewport()->rect();
    const int x = std::clamp(viewportPos.x(), area.left(), area.right());
    const int y = std::clamp(viewportPos.y(), area.top(), area.bottom());
    int col = columnAt(x);
    int row = rowAt(y);
    if (col < 0)
        col = columnCount() - 1;
    if (row < 0)
        row = rowCount() - 1;
    return cellAt(col, row);
}
