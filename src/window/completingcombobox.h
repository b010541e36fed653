#pragma once

#include <QComboBox>

class QLineEdit;

// An editable combo box that completes typed text inline from its list.
//
// Each typed character is appended to the text before the selection (the whole text when nothing
// is selected); when an entry begins with the result, ignoring case, the first such entry in list
// order replaces the text and its part after the typed text is left selected. Otherwise the
// character is typed as usual. Qt's inline completer follows other rules, so the box has none.
// The list is the one it is given: Enter never adds the text to it.
class CompletingComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit CompletingComboBox(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    // Applies the completion for one typed character; false when no entry fits and the character
    // is to be typed as usual.
    bool completeWith(const QString &character);
};
