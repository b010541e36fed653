// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#include "completingcombobox.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>

namespace {

// One printable character, possibly a surrogate pair: the only text the completion takes. A key
// or input method that produces several characters at once types them as usual.
bool isOnePrintableCharacter(const QString &text)
{
    const QList<uint> codePoints = text.toUcs4();
    return codePoints.size() == 1 && QChar::isPrint(char32_t(codePoints.front()));
}

// Whether the line edit would type the key's text: it refuses text only with Ctrl or Ctrl+Shift,
// and Ctrl+Alt is AltGr on Windows.
bool typesText(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    return modifiers != Qt::ControlModifier
        && modifiers != (Qt::ControlModifier | Qt::ShiftModifier)
        && isOnePrintableCharacter(event->text());
}

// Rows of the list of a given height (none: the height of their text), drawn as the style draws
// a view's items.
class ItemHeightDelegate : public QStyledItemDelegate
{
public:
    ItemHeightDelegate(int pixels, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_pixels(pixels)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (m_pixels > 0)
            size.setHeight(m_pixels);
        return size;
    }

private:
    const int m_pixels;
};

} // namespace

CompletingComboBox::CompletingComboBox(QWidget *parent)
    : QComboBox(parent)
{
    // Editable from the start, so that the line edit with Qt's completer is made here, once, and
    // the completer can go (the box deletes the one it made); making the box editable again later
    // would bring a new one.
    setEditable(true);
    setCompleter(nullptr);
    setInsertPolicy(NoInsert);
    // Qt leaves the current entry where it was when the text changes, so the wheel, the arrow
    // keys and the opened list would go on from an entry the box no longer shows.
    connect(this, &QComboBox::editTextChanged, this, &CompletingComboBox::followEntry);
}

void CompletingComboBox::followEntry(const QString &text)
{
    const int entry = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // The text is the entry's already, so Qt leaves the line edit, its selection included, alone.
    if (entry >= 0 && entry != currentIndex())
        setCurrentIndex(entry);
}

void CompletingComboBox::setItemHeight(int pixels)
{
    m_itemHeight = pixels;
    // Qt's own delegates size a row by the font and the style. The box deletes the delegate it
    // had; at a change of style Qt replaces only a delegate of its own, so this one stays.
    setItemDelegate(new ItemHeightDelegate(pixels, this));
}

void CompletingComboBox::keyPressEvent(QKeyEvent *event)
{
    // The box keeps the focus itself and hands keys on to its line edit, so they arrive here.
    const QLineEdit *edit = lineEdit();
    if (edit && !edit->isReadOnly() && typesText(event) && completeWith(event->text())) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void CompletingComboBox::inputMethodEvent(QInputMethodEvent *event)
{
    // A plain commit of one character is typing it; anything that composes or replaces text
    // stays with the input method's usual handling.
    const QLineEdit *edit = lineEdit();
    if (edit && !edit->isReadOnly() && event->preeditString().isEmpty()
        && event->replacementLength() == 0 && isOnePrintableCharacter(event->commitString())
        && completeWith(event->commitString())) {
        event->accept();
        return;
    }
    QComboBox::inputMethodEvent(event);
}

bool CompletingComboBox::completeWith(const QString &character)
{
    QLineEdit *edit = lineEdit();
    const QString text = edit->text();
    const QString typed =
        (edit->hasSelectedText() ? text.left(edit->selectionStart()) : text) + character;

    for (int i = 0; i < count(); ++i) {
        const QString entry = itemText(i);
        if (!entry.startsWith(typed, Qt::CaseInsensitive))
            continue;
        // Replacing through the selection keeps the change undoable, as typing is.
        edit->selectAll();
        edit->insert(entry);
        if (entry.size() > typed.size())
            edit->setSelection(typed.size(), entry.size() - typed.size());
        return true;
    }
    return false;
}
