/*
 * Starts with QPushButton's defaults; a parent, when given, owns the button.
 */
#include "pushbutton.h"

PushButton::PushButton(QWidget *parent) : QPushButton(parent) { }
