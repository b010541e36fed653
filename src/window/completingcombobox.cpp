/*
 * Starts with QComboBox's defaults, so it is not yet editable.
 */
#include "completingcombobox.h"

CompletingComboBox::CompletingComboBox(QWidget *parent) : QComboBox(parent) { }
