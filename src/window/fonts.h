#pragma once

#include <QObject>

class QWidget;
class QPushButton;

// Window resources give font heights in pixels through the dynamic property "fontPixelSize",
// since a .ui font holds only whole points. Applies it to the widget and all its children.
void applyPixelFontSizes(QWidget &root);

// While it lives, gives each widget its "fontPixelSize" the moment the property is set, so that
// a form being built from its resource lays out no text (line edits do so at once) in a font
// size that it then drops; each size costs a font engine, loaded before the window can show.
class PixelFontSizesAsSet : public QObject
{
public:
    PixelFontSizesAsSet();
    ~PixelFontSizesAsSet() override;
    PixelFontSizesAsSet(const PixelFontSizesAsSet &) = delete;
    PixelFontSizesAsSet &operator=(const PixelFontSizesAsSet &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// Shrinks the button's font below its resource height just enough for its whole caption to
// fit, and restores the resource height when the caption fits at it.
void fitFontToText(QPushButton &button);
