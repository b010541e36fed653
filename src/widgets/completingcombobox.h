// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#pragma once

#include <QComboBox>

class QLineEdit;

// An editable combo box that completes typed text inline from its list.
//
// Each typed character is appended to the text before the selection (the whole text when nothing
// is selected); when an entry begins with the result, ignoring case, the first such entry in list
// order replaces the text and its part after the typed text is left selected. Otherwise the
// character is typed as usual. Qt's inline completer follows other rules, so the box has none.
// The list is the one it is given: Enter never adds the text to it. Whenever the text is an entry
// of the list, typed, picked or set, that entry is the current one, so the wheel, the arrow keys
// and the opened list go on from there; another text leaves the current entry as it was.
//
// With an item height set, every row of the drop-down list is that many pixels high whatever the
// font; with none (0), rows take the height of their text.
class CompletingComboBox : public QComboBox
{
    Q_OBJECT
    Q_PROPERTY(int itemHeight READ itemHeight WRITE setItemHeight)

public:
    explicit CompletingComboBox(QWidget *parent = nullptr);

    int itemHeight() const { return m_itemHeight; }
    void setItemHeight(int pixels);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    // Applies the completion for one typed character; false when no entry fits and the character
    // is to be typed as usual.
    bool completeWith(const QString &character);
    void followEntry(const QString &text);

    int m_itemHeight = 0;
};
