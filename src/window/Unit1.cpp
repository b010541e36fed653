// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#include "Unit1.h"

#include "announcer.h"
#include "application.h"
#include "fonts.h"
#include "ui_Unit1.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <QtGui/qtguiglobal.h>
#if QT_CONFIG(accessibility)
#include <QAccessibleWidget>
#endif

#include <cstdint>
#include <mutex>
#include <string>
#include <utility>

namespace {

#if QT_CONFIG(accessibility)
// Qt presents a plain top-level widget as a mere pane; screen readers should meet a window.
QAccessibleInterface *formAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("TForm1") && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}
#endif

// The component that the keyboard focus would go to for this one, past its focus proxies.
QWidget *focusTaker(QWidget *widget)
{
    while (widget->focusProxy())
        widget = widget->focusProxy();
    return widget;
}

// Whether Tab (next) or Shift+Tab stops at this component, by the rules that Qt's own tab chain
// follows; a compound component is entered from its proxy's side only.
bool isTabStop(QWidget *widget, const QWidget *window, bool next)
{
    QWidget *taker = focusTaker(widget);
    const bool entersCompound =
        taker != widget && (next ? taker->isAncestorOf(widget) : widget->isAncestorOf(taker));
    return widget->window() == window && widget->isEnabled() && taker->isEnabled()
        && widget->isVisibleTo(window) && (taker->focusPolicy() & Qt::TabFocus) == Qt::TabFocus
        && !entersCompound;
}

// Once for the program, however many forms it builds, and before the first is built. A Qt built
// without accessibility has nothing to tell.
void installFormAccessible()
{
#if QT_CONFIG(accessibility)
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(formAccessible); });
#endif
}

} // namespace

TForm1::TForm1(QWidget *parent)
    : TForm1(parent, rules::GameRules::defaultClock)
{
}

TForm1::TForm1(QWidget *parent, rules::GameRules::Clock clock)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TForm1>())
    , Timer1(new QTimer(this))
    , m_gameWindow(*ui, *Timer1)
    , m_core(m_gameWindow, Application::ShowException, std::move(clock))
{
    installFormAccessible();
    {
        const PixelFontSizesAsSet pixelFontSizes;
        ui->setupUi(this);
    }
    applyPixelFontSizes(*this);
    Announcer::Prepare(this);
    for (QLabel *label : findChildren<QLabel *>()) {
        label->adjustSize();
        // The edit inside an editable combo box takes the focus for it, so a screen reader
        // meets the edit: it carries the name that the box's label gives the box.
        auto *box = qobject_cast<QComboBox *>(label->buddy());
        if (box && box->lineEdit() && box->lineEdit()->accessibleName().isEmpty())
            box->lineEdit()->setAccessibleName(QString(label->text()).remove(QLatin1Char('&')));
    }

    // The form carries the timer's period, since a .ui file cannot hold a timer.
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setTimerType(Qt::PreciseTimer);
    Timer1->setInterval(property("Timer1Interval").toInt());

    using announce::Action;
    bindClick(ui->Button1, &TForm1::Button1Click, Action::Pick);
    bindClick(ui->Button2, &TForm1::Button2Click, Action::Pick);
    bindClick(ui->Button3, &TForm1::Button3Click, Action::Pick);
    bindClick(ui->Button4, &TForm1::Button4Click, Action::Pick);
    bindClick(ui->Button5, &TForm1::Button5Click, Action::Hint);
    bindClick(ui->Button6, &TForm1::Button6Click, Action::Faster);
    bindClick(ui->Button7, &TForm1::Button7Click, Action::Slower);
    bindClick(ui->Button8, &TForm1::Button8Click, Action::NoMultiples);
    bindClick(ui->Button9, &TForm1::Button9Click, Action::PrimeNumber);
    connect(ui->StringGrid1, &StringGrid::selectCell, this,
        [this](int aCol, int aRow, bool &canSelect) {
            // A failed choice keeps the current cell where it was.
            if (!act(Action::Factor, [&] { StringGrid1SelectCell(aCol, aRow, canSelect); }))
                canSelect = false;
        });
    connect(Timer1, &QTimer::timeout, this, [this] { m_core.tick([this] { Timer1Timer(); }); });
    Timer1->start();

    ui->StringGrid1->setColumnCount(int(rules::factorTable.size()));
    m_core.start([this](std::int32_t col, std::int32_t row, const std::string &text) {
        ui->StringGrid1->setCells(col, row, QString::fromStdString(text));
    });
}

TForm1::~TForm1() = default;

bool TForm1::focusNextPrevChild(bool next)
{
    QWidget *focused = focusWidget();
    // Qt asks for the next focus as it disables the focused component; handing it on would let
    // the next key act there, so that Space on "Faster" at its shortest period would press
    // "Slower". The form itself takes the keys instead, which no key changes, and stands in the
    // disabled component's place in the tab order.
    if (focused && focused != this && !focused->isEnabled()) {
        m_focusPlace = focused;
        setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (focused == this && m_focusPlace) {
        QWidget *const place = m_focusPlace;
        m_focusPlace.clear();
        for (QWidget *stop = next ? place->nextInFocusChain() : place->previousInFocusChain();
             stop != place; stop = next ? stop->nextInFocusChain() : stop->previousInFocusChain()) {
            if (isTabStop(stop, this, next)) {
                stop->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                return true;
            }
        }
    }
    return QWidget::focusNextPrevChild(next);
}

template <typename Handler> bool TForm1::act(announce::Action action, Handler &&handler)
{
    const core::GameCore::Outcome outcome = m_core.act(action, std::forward<Handler>(handler));
    const QString sentence = QString::fromStdString(outcome.sentence);
    if (!sentence.isEmpty()) {
        Announcer::Announce(this, sentence);
        emit announced(sentence);
    }
    return outcome.ranToItsEnd;
}

void TForm1::bindClick(QAbstractButton *button, void (TForm1::*handler)(), announce::Action action)
{
    connect(button, &QAbstractButton::clicked, this,
        [this, handler, action] { act(action, [this, handler] { (this->*handler)(); }); });
}

void TForm1::Button5Click()
{
    m_rules.BuyHint();
}

void TForm1::Timer1Timer()
{
    m_rules.CountdownTick();
}

void TForm1::Button6Click()
{
    m_rules.SpeedUp();
}

void TForm1::Button7Click()
{
    m_rules.SlowDown();
}

void TForm1::Button2Click()
{
    m_rules.PickNumber(rules::Cell::Button2);
}

void TForm1::Button1Click()
{
    m_rules.PickNumber(rules::Cell::Button1);
}

void TForm1::Button4Click()
{
    m_rules.PickNumber(rules::Cell::Button4);
}

void TForm1::Button3Click()
{
    m_rules.PickNumber(rules::Cell::Button3);
}

void TForm1::Button8Click()
{
    m_rules.ClaimNoMultiples();
}

void TForm1::StringGrid1SelectCell(int ACol, int ARow, bool &CanSelect)
{
    Q_UNUSED(CanSelect)
    m_rules.ChooseFactor(ACol, ARow);
}

void TForm1::Button9Click()
{
    m_rules.ClaimPrimeNumber();
}
