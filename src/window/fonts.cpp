// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#include "fonts.h"

#include <QCoreApplication>
#include <QDynamicPropertyChangeEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

namespace {

const char pixelSizeProperty[] = "fontPixelSize";

void applyPixelSize(QWidget &widget)
{
    const QVariant pixels = widget.property(pixelSizeProperty);
    // A widget without the property keeps the font it has or inherits.
    if (!pixels.isValid())
        return;
    QFont font = widget.font();
    font.setPixelSize(pixels.toInt());
    widget.setFont(font);
}

// The width left for the caption, in pixels: the contents less margin and frame on both sides.
// With a contents width of 100, a margin of 6 and a frame of 2 it is 100 - 2 * (6 + 2) = 84. A
// very narrow button can give zero or less, which fitFontToText checks for.
int textRoom(const QPushButton &button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    const QStyle *style = button.style();
    const int margins = 2
        * (style->pixelMetric(QStyle::PM_ButtonMargin, &option, &button)
            + style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &button));
    return button.contentsRect().width() - margins;
}

} // namespace

void applyPixelFontSizes(QWidget &root)
{
    applyPixelSize(root);
    const QList<QWidget *> children = root.findChildren<QWidget *>();
    for (QWidget *child : children)
        applyPixelSize(*child);
}

PixelFontSizesAsSet::PixelFontSizesAsSet()
{
    // Installed on the application, the filter sees events before the widgets do, so a
    // QCoreApplication must exist for this object's whole life.
    QCoreApplication::instance()->installEventFilter(this);
}

PixelFontSizesAsSet::~PixelFontSizesAsSet()
{
    // Must come before the loop: with the filter still installed, the events sent below would be
    // held back again.
    QCoreApplication::instance()->removeEventFilter(this);
    // The change they missed, now with the font that they keep.
    for (const QPointer<QWidget> &edit : std::as_const(m_lineEditsToRefont)) {
        // The edit was destroyed in the meantime, which cleared its QPointer.
        if (!edit)
            continue;
        QEvent fontChange(QEvent::FontChange);
        QCoreApplication::sendEvent(edit, &fontChange);
    }
}

bool PixelFontSizesAsSet::eventFilter(QObject *watched, QEvent *event)
{
    // The event arrives after the property has its new value, so it can be read at once. Applying
    // it calls setFont, whose FontChange comes back through this filter and, for a line edit, is
    // held back below.
    if (event->type() == QEvent::DynamicPropertyChange && watched->isWidgetType()
        && static_cast<QDynamicPropertyChangeEvent *>(event)->propertyName() == pixelSizeProperty)
        applyPixelSize(*static_cast<QWidget *>(watched));
    if (event->type() == QEvent::FontChange && qobject_cast<QLineEdit *>(watched)) {
        // Listed once however often its font changes, so the destructor sends it a single event.
        if (!m_lineEditsToRefont.contains(watched))
            m_lineEditsToRefont.append(static_cast<QWidget *>(watched));
        // Stops only the notification: the widget has already stored its new font.
        return true;
    }
    return false;
}

void fitFontToText(QPushButton &button)
{
    const QVariant pixels = button.property(pixelSizeProperty);
    if (!pixels.isValid())
        return;
    // Measuring starts from the resource height, not the current size, so a button shrunk for a
    // long caption grows back for a short one.
    QFont font = button.font();
    const int room = textRoom(button);
    int size = pixels.toInt();
    font.setPixelSize(size);
    const int advance = QFontMetrics(font).horizontalAdvance(button.text());
    // For a height of 40, an advance of 130 and a room of 90, the first guess is 40 * 90 / 130 =
    // 27, rounded down. The loop then goes down pixel by pixel while the caption is still too
    // wide, but not below 1. Without any room the resource height stays.
    if (advance > room && room > 0) {
        // Widths grow about linearly with the size: start there and step down the rest.
        size = std::max(1, size * room / advance);
        font.setPixelSize(size);
        while (size > 1 && QFontMetrics(font).horizontalAdvance(button.text()) > room) {
            --size;
            font.setPixelSize(size);
        }
    }
    // Skips setFont, and the font change it would send, when the size is already right.
    if (font != button.font())
        button.setFont(font);
}
