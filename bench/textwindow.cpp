// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
// The text floor for start-up and memory: the cheapest window with the game's text. One widget
// paints every caption that the game's window shows at its first frame, each in its component's
// font and place, and the factor table's numbers, so it loads the same font engines, shapes and
// draws the same glyphs, and builds none of the game's widgets. Whatever the game takes beyond
// it is the game's own. The captions, places and fonts are the window resource's (floortext.h,
// written from it at build time); the table's numbers and the four dealt numbers come from the
// rules, dealt as the game deals them at its start.
#include "floortext.h"
#include "gamerules.h"
#include "memorywindow.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QList>
#include <QPainter>
#include <QWidget>

#include <cstddef>
#include <cstdint>
#include <ctime>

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

// The four numbers of the game's first deal, from the range of the resource and a seed from the
// clock, as the game draws them: their digits are drawn at the largest size, glyph by glyph.
Board firstDeal()
{
    MemoryWindow window;
    window.rangeText = QString::fromUtf16(floortext::rangeText).toStdString();
    rules::MersenneRandomSource random;
    rules::GameRules rules(window, random, [] { return std::time(nullptr); });
    rules.SeedRandom();
    rules.DealFirstNumbers();
    return window.cells;
}

// Each text of the resource, a cell's dealt number in place of its caption.
QList<QString> shownTexts()
{
    const Board deal = firstDeal();
    QList<QString> texts;
    for (const floortext::Text &text : floortext::texts) {
        QString shown = QString::fromUtf16(text.text);
        for (const rules::Cell cell : rules::allCells) {
            const std::size_t index = rules::cellIndex(cell);
            if (QStringView(text.name) == QStringLiteral("Button%1").arg(index + 1))
                shown = QString::fromStdString(deal[index]);
        }
        texts.append(shown);
    }
    return texts;
}

class TextWindow : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        qsizetype index = 0;
        for (const floortext::Text &text : floortext::texts) {
            painter.setFont(fontOf(text.place));
            // Unclipped: the game's labels grow to fit their captions.
            const int alignment = text.centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter;
            painter.drawText(rectOf(text.place), Qt::TextDontClip | alignment, m_texts[index++]);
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

private:
    const QList<QString> m_texts = shownTexts();
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    // The game's line edits lay out their empty text in the application's font before they take
    // the window's: the same engine is made here, with nothing drawn in it.
    static_cast<void>(QFontMetrics(QApplication::font()).height());
    TextWindow window;
    window.setWindowTitle(QString::fromUtf16(floortext::title));
    window.resize(floortext::width, floortext::height);
    window.show();
    return QApplication::exec();
}
