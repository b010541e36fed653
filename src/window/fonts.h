// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;
class QPushButton;

// Window resources give font heights in pixels through the dynamic property "fontPixelSize",
// since a .ui font holds only whole points. Applies it to the widget and all its children.
void applyPixelFontSizes(QWidget &root);

// While it lives, gives each widget its "fontPixelSize" the moment the property is set, and
// holds the font changes of line edits back until it ends, when each takes its final font once.
// A line edit lays out its text at once on every font change, so a form being built from its
// resource would otherwise load font engines for fonts it then drops (its family at the form's
// size, before its own size is set), each before the window can show.
class PixelFontSizesAsSet : public QObject
{
public:
    PixelFontSizesAsSet();
    ~PixelFontSizesAsSet() override;
    PixelFontSizesAsSet(const PixelFontSizesAsSet &) = delete;
    PixelFontSizesAsSet &operator=(const PixelFontSizesAsSet &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QPointer<QWidget>> m_lineEditsToRefont;
};

// Shrinks the button's font below its resource height just enough for its whole caption to
// fit, and restores the resource height when the caption fits at it.
void fitFontToText(QPushButton &button);
