#pragma once

class QWidget;
class QPushButton;

// Window resources give font heights in pixels through the dynamic property "fontPixelSize",
// since a .ui font holds only whole points. Applies it to the widget and all its children.
void applyPixelFontSizes(QWidget &root);

// Shrinks the button's font below its resource height just enough for its whole caption to
// fit, and restores the resource height when the caption fits at it.
void fitFontToText(QPushButton &button);
