// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
// The text floor for start-up and memory: the cheapest window with the game's text. One widget
// paints every caption that the game's window shows at its first frame, each in its component's
// font and place, and the factor table's numbers, so it loads the same font engines, shapes and
// draws the same glyphs, and builds none of the game's widgets. Whatever the game takes beyond
// it is the game's own. The captions, places and fonts are the window resource's (floortext.h,
// written from it at build time), the table's numbers the rules'. The four numbers are the
// resource's captions, where the game deals random ones in their place.
#include "floortext.h"
#include "gamerules.h"

#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QWidget>

#include <cstdint>

namespace {

QFont fontOf(const floortext::Place &place)
{
    QFont font(QString::fromUtf16(place.family));
    font.setBold(place.bold);
    font.setPixelSize(place.pixelSize);
    return font;
}

QRect rectOf(const floortext::Place &place)
{
    return QRect(place.x, place.y, place.width, place.height);
}

class TextWindow : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // Unclipped: the game's labels grow to fit their captions.
        for (const floortext::Text &text : floortext::texts) {
            painter.setFont(fontOf(text.place));
            const int alignment =
                text.centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter;
            painter.drawText(rectOf(text.place), Qt::TextDontClip | alignment,
                QString::fromUtf16(text.text));
        }
        const floortext::Table &table = floortext::table;
        painter.setFont(fontOf(table.place));
        painter.setClipRect(rectOf(table.place));
        QRect cell(table.place.x, table.place.y, table.cellWidth, table.place.height);
        for (const std::int32_t factor : rules::factorTable) {
            painter.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter, QString::number(factor));
            cell.translate(table.cellWidth, 0);
        }
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    TextWindow window;
    window.setWindowTitle(QString::fromUtf16(floortext::title));
    window.resize(floortext::width, floortext::height);
    window.show();
    return QApplication::exec();
}
