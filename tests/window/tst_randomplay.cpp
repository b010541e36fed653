// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#include "Unit1.h"
#include "application.h"
#include "boxwatcher.h"
#include "exception.h"
#include "formtest.h"
#include "gamerules.h"
#include "memorywindow.h"
#include "randomsource.h"
#include "report.h"
#include "stringgrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

// Plays a long random game through the real window, the way a restless pupil would: clicks and
// keys on every button, the factor table and the "Up to:" box, the countdown switched on and off
// at every speed, boxes held open over ticks. Each action is mirrored by the game's own rules on
// an in-memory window, loaded from what the window showed before the action; the ticks that came
// while a box was open are replayed at that box, and a tick outside any box as it comes. After
// the action every widget must show what the mirror holds. So every rule is written once, in the
// rules, and what is checked here is everything between them and the player: the bindings, the
// widgets, the boxes and the timer.
//
// ZORNITA_PLAY_ACTIONS sets the number of actions, ZORNITA_PLAY_SEED replays a logged game: the
// seed drives the player's choices and also seeds the game's own generator, in place of the
// clock. Ticks still come as time allows, so a replay repeats the game up to where they differ.
// Runs much longer than the default may need QTEST_FUNCTION_TIMEOUT raised above Qt Test's five
// minutes.

namespace {

constexpr int defaultActionCount = 5000;
constexpr int historyKept = 12;
constexpr int focusStopsAtMost = 30;
constexpr int boxHoldPeriodMs = 50;

QString describe(const QList<SeenBox> &boxes)
{
    if (boxes.isEmpty())
        return QStringLiteral("no box");
    QStringList parts;
    for (const SeenBox &box : boxes)
        parts << QStringLiteral("[%1 | \"%2\" | icon %3 | buttons %4 | format %5]")
                     .arg(box.caption, box.text)
                     .arg(int(box.icon))
                     .arg(int(box.buttons))
                     .arg(int(box.format));
    return parts.join(QLatin1Char(' '));
}

// Whether a message comes from the platform on its own account, whatever the game does: the
// offscreen plugin says the first for every box it shows, and Wine lacks the call behind the
// second, which Qt's Windows plugin makes for every new window. Each is matched whole and by its
// kind, so that any other message, a platform's other failures included, still counts.
bool isPlatformNotice(QtMsgType type, const QString &message)
{
    struct Notice
    {
        QtMsgType type;
        QRegularExpression text;
    };
    static const Notice notices[] = {
        { QtWarningMsg,
            QRegularExpression(
                QStringLiteral("^This plugin does not support propagateSizeHints\\(\\)$")) },
        // 120 is ERROR_CALL_NOT_IMPLEMENTED; the system's text for it depends on its language.
        { QtCriticalMsg,
            QRegularExpression(QStringLiteral("^EnableNonClientDpiScaling\\(\\) failed for HWND "
                                              "(?:0x)?[0-9a-fA-F]+ \\(120\\) \\([^)]*\\)$")) },
    };
    return std::any_of(std::begin(notices), std::end(notices), [&](const Notice &notice) {
        return notice.type == type && notice.text.match(message).hasMatch();
    });
}

// Warnings and worse that Qt or the game log while the game is played: an exception unwinding
// into Qt's event loop, for one, would leave its trace here.
QtMessageHandler previousHandler = nullptr;
QStringList *complaints = nullptr;

void recordComplaints(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (complaints && type != QtDebugMsg && type != QtInfoMsg && !isPlatformNotice(type, message))
        complaints->append(message);
    if (previousHandler)
        previousHandler(type, context, message);
}

// The generator of the game, counting its draws.
class CountingRandom : public rules::RandomSource
{
public:
    void seed(std::uint32_t value) override { m_engine.seed(value); }
    std::int32_t draw() override
    {
        ++draws;
        return m_engine.draw();
    }

    int draws = 0;

private:
    rules::MersenneRandomSource m_engine;
};

// The game's rules on an in-memory window, seeded as the game is, so that its deals are the
// game's as long as both take the same draws. It shows its boxes as the window would, and at
// each one replays the ticks that came while the game's box was open.
class Mirror : public MemoryWindow
{
public:
    explicit Mirror(std::time_t seed)
        : rules(*this, random, [seed] { return seed; })
    {
        rules.SeedRandom();
        rules.DealFirstNumbers();
    }

    // Runs one operation as a handler of the window runs it, with the game's error box for an
    // error that escapes it.
    void act(const std::function<void(rules::GameRules &)> &operation)
    {
        try {
            operation(rules);
        } catch (const rules::Exception &error) {
            shown(Application::Title(), QString::fromStdString(report::ReportText(error.message())),
                QMessageBox::Critical);
        }
    }

    void showMessage(const std::string &text) override
    {
        shown(Application::Title(), QString::fromStdString(text), QMessageBox::NoIcon);
    }
    void showMathError(const std::string &text) override
    {
        shown(Application::ExeName(), QString::fromStdString(text), QMessageBox::Critical);
    }

    CountingRandom random;
    rules::GameRules rules;
    QList<SeenBox> boxes;
    // The ticks to replay at each box, in the order in which the game's boxes showed.
    std::deque<int> ticksAtBoxes;

private:
    void shown(const QString &caption, const QString &text, QMessageBox::Icon icon)
    {
        boxes.append({ caption, text, icon, QMessageBox::Ok, Qt::PlainText });
        const int ticks = ticksAtBoxes.empty() ? 0 : ticksAtBoxes.front();
        if (!ticksAtBoxes.empty())
            ticksAtBoxes.pop_front();
        for (int tick = 0; tick < ticks; ++tick)
            rules.CountdownTick();
    }
};

// One action of the player and what it should do: which rules operation it runs, if any, and
// what it leaves in the widgets that no operation writes.
struct Step
{
    QString what;
    QString problem;
    std::function<void(rules::GameRules &)> operation;
    int currentColumn = 0;
    bool countdown = false;
};

enum class Press { Click, Space, Return, KeypadEnter };

QString pressName(Press how)
{
    switch (how) {
    case Press::Click:
        return QStringLiteral("click");
    case Press::Space:
        return QStringLiteral("Space");
    case Press::Return:
        return QStringLiteral("Return");
    case Press::KeypadEnter:
        break;
    }
    return QStringLiteral("keypad Enter");
}

} // namespace

class Tst_RandomPlay : public FormTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void platformNoticesAreToldFromWarningsOfTheGame_data();
    void platformNoticesAreToldFromWarningsOfTheGame();
    void thousandsOfRandomActionsDoWhatTheRulesSay();

private:
    enum class Action {
        PickNumber,
        Hint,
        Faster,
        Slower,
        SpeedRun,
        NoMultiples,
        Prime,
        Countdown,
        FactorClick,
        FactorShiftClick,
        FactorDrag,
        FactorDoubleClick,
        FactorRightClick,
        FactorKey,
        TypeRange,
        RangeArrow,
        WaitForTick,
    };

    QWindow *window() const { return m_form->windowHandle(); }
    StringGrid *grid() const { return find<StringGrid>("StringGrid1"); }
    int currentColumn() const { return grid()->currentIndex().column(); }
    QString boardText() const;

    QString loadMirror();
    QString compareWithMirror(const Step &step) const;
    QString checkInvariants() const;
    void onTick();
    void count(const Step &step, int drawsBefore);

    Step playOne();
    Step unchanged(const QString &what) const;
    Step pressButton(QPushButton *target, Step step);
    Step pickNumber();
    Step buyHint();
    Step speedUp();
    Step slowDown();
    Step claimNoMultiples();
    Step claimPrimeNumber();
    Step switchCountdown();
    Step clickFactor(Action action);
    Step pressFactorKey();
    Step typeRange();
    Step stepRangeList();
    Step waitForTick();

    bool focusByTab(QWidget *target);
    QPoint insideOf(const QWidget *widget, QRect rect);
    int randomBelow(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }
    bool chance(double p) { return std::bernoulli_distribution(p)(m_rng); }
    QString randomRangeText();
    int factorColumn();

    std::unique_ptr<Mirror> m_mirror;
    std::unique_ptr<BoxWatcher> m_boxes;
    QTimer *m_timer = nullptr;
    QCheckBox *m_countdown = nullptr;
    std::mt19937 m_rng;
    QStringList m_complaints;
    // Set from loading the mirror before an action until the widgets have been compared after
    // it: a tick in between is mirrored without a comparison of its own.
    bool m_acting = false;
    QString m_tickProblems;
    int m_ticks = 0;
    // What the game went through, for the closing log line.
    std::map<QString, int> m_events;
    Action m_runAction = Action::Faster;
    int m_runLeft = 0;
};

void Tst_RandomPlay::initTestCase()
{
    Application::Initialize();
    complaints = &m_complaints;
    previousHandler = qInstallMessageHandler(recordComplaints);
}

void Tst_RandomPlay::cleanupTestCase()
{
    qInstallMessageHandler(previousHandler);
    complaints = nullptr;
}

void Tst_RandomPlay::platformNoticesAreToldFromWarningsOfTheGame_data()
{
    QTest::addColumn<QtMsgType>("type");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("platform");

    QTest::newRow("offscreen plugin, for every box")
        << QtWarningMsg << "This plugin does not support propagateSizeHints()" << true;
    QTest::newRow("Wine lacks the call")
        << QtCriticalMsg
        << "EnableNonClientDpiScaling() failed for HWND 0x1006c (120) (Call not implemented.)"
        << true;
    QTest::newRow("Wine lacks the call, in another language")
        << QtCriticalMsg
        << "EnableNonClientDpiScaling() failed for HWND 0x2004e (120) (Aufruf nicht implementiert.)"
        << true;
    QTest::newRow("the call failed otherwise")
        << QtCriticalMsg
        << "EnableNonClientDpiScaling() failed for HWND 0x1006c (5) (Access is denied.)" << false;
    QTest::newRow("the platform's text as a warning of another kind")
        << QtCriticalMsg << "This plugin does not support propagateSizeHints()" << false;
    QTest::newRow("the platform's text inside another message")
        << QtWarningMsg << "QWidget: This plugin does not support propagateSizeHints() and more"
        << false;
    QTest::newRow("an exception through the event loop")
        << QtWarningMsg
        << "Qt has caught an exception thrown from an event handler. Throwing exceptions from an "
           "event handler is not supported in Qt."
        << false;
    QTest::newRow("a warning of the game's widgets")
        << QtWarningMsg << "QTimer::start: Timers cannot be started from another thread" << false;
}

void Tst_RandomPlay::platformNoticesAreToldFromWarningsOfTheGame()
{
    QFETCH(QtMsgType, type);
    QFETCH(QString, message);
    QFETCH(bool, platform);
    QCOMPARE(isPlatformNotice(type, message), platform);
}

QString Tst_RandomPlay::boardText() const
{
    return cells().join(QLatin1Char(' '));
}

QString Tst_RandomPlay::loadMirror()
{
    Mirror &m = *m_mirror;
    for (const rules::Cell cell : rules::allCells)
        m.setButtonCaption(cell, cellButton(cell)->text().toStdString());
    m.money = find<QLineEdit>("Edit1")->text().toStdString();
    m.rangeText = find<QComboBox>("ComboBox1")->currentText().toStdString();
    for (std::size_t col = 0; col < m.grid.size(); ++col)
        m.grid[col] = grid()->cells(int(col), 0).toStdString();
    m.countdownOn = m_countdown->isChecked();
    m.interval = std::uint32_t(m_timer->interval());
    m.fasterEnabled = button("Button6")->isEnabled();
    m.slowerEnabled = button("Button7")->isEnabled();
    m.speedText = find<QLineEdit>("Edit2")->text().toStdString();
    m.separator = QLocale::system().decimalPoint().toStdString();
    m.boxes.clear();
    m.ticksAtBoxes.clear();

    // The factor is what "Factor:" shows, chosen in the mirror through its entry.
    const std::string shown = find<QLabel>("Label3")->text().toStdString();
    const auto entry = std::find(m.grid.begin(), m.grid.end(), shown);
    if (entry == m.grid.end())
        return QStringLiteral("\"Factor:\" shows \"%1\", no entry of the factor table; ")
            .arg(QString::fromStdString(shown));
    m.rules.ChooseFactor(std::int32_t(entry - m.grid.begin()), 0);
    return QString();
}

QString Tst_RandomPlay::compareWithMirror(const Step &step) const
{
    const Mirror &m = *m_mirror;
    QString problem;
    const auto expect = [&problem](
                            const QString &what, const QString &shown, const QString &mirrored) {
        if (shown != mirrored)
            problem += QStringLiteral("%1 shows \"%2\", the rules say \"%3\"; ")
                           .arg(what, shown, mirrored);
    };
    const auto text = [](const std::string &s) { return QString::fromStdString(s); };
    const auto onOff = [](bool on) { return on ? QStringLiteral("on") : QStringLiteral("off"); };

    for (const rules::Cell cell : rules::allCells)
        expect(
            cellButton(cell)->objectName(), cellButton(cell)->text(), text(m.buttonCaption(cell)));
    expect("the money", find<QLineEdit>("Edit1")->text(), text(m.money));
    expect("\"Factor:\"", find<QLabel>("Label3")->text(), text(m.factorCaption));
    expect("the speed", find<QLineEdit>("Edit2")->text(), text(m.speedText));
    expect("the period", QString::number(m_timer->interval()), QString::number(m.interval));
    expect("Faster", onOff(button("Button6")->isEnabled()), onOff(m.fasterEnabled));
    expect("Slower", onOff(button("Button7")->isEnabled()), onOff(m.slowerEnabled));
    if (m_form->gameRules().Factor() != m.rules.Factor())
        problem += QStringLiteral("Factor is %1, the rules say %2; ")
                       .arg(m_form->gameRules().Factor())
                       .arg(m.rules.Factor());
    expect("the current factor column", QString::number(currentColumn()),
        QString::number(step.currentColumn));
    expect("the countdown", onOff(m_countdown->isChecked()), onOff(step.countdown));
    if (m_boxes->seen != m.boxes)
        problem += QStringLiteral("boxes shown: %1, the rules say: %2; ")
                       .arg(describe(m_boxes->seen), describe(m.boxes));
    return problem;
}

QString Tst_RandomPlay::checkInvariants() const
{
    QString problem;
    for (const rules::Cell cell : rules::allCells) {
        const QString text = cellButton(cell)->text();
        bool ok = false;
        const qlonglong value = text.toLongLong(&ok);
        if (!ok || value < 1 || value > std::numeric_limits<std::int32_t>::max()
            || QString::number(value) != text)
            problem += QStringLiteral("%1 shows \"%2\", not a number from 1 to 2147483647; ")
                           .arg(cellButton(cell)->objectName(), text);
    }

    const QString factor = QString::number(m_form->gameRules().Factor());
    const QString label = find<QLabel>("Label3")->text();
    if (label != factor)
        problem += QStringLiteral("\"Factor:\" shows \"%1\" with Factor %2; ").arg(label, factor);
    const QModelIndex current = grid()->currentIndex();
    if (!current.isValid() || current.row() != 0 || grid()->cells(current.column(), 0) != factor)
        problem += QStringLiteral("the current factor cell (%1, %2) holds \"%3\" with Factor %4; ")
                       .arg(current.column())
                       .arg(current.row())
                       .arg(grid()->cells(current.column(), current.row()), factor);

    const auto period = std::uint32_t(m_timer->interval());
    if (!m_timer->isActive())
        problem += QStringLiteral("the timer has stopped; ");
    const bool faster = button("Button6")->isEnabled();
    const bool slower = button("Button7")->isEnabled();
    if (faster != (period != rules::shortestPeriodMs)
        || slower != (period != rules::longestPeriodMs))
        problem += QStringLiteral("at %1 ms Faster is %2 and Slower %3; ")
                       .arg(period)
                       .arg(faster ? "enabled" : "disabled", slower ? "enabled" : "disabled");

    if (QApplication::activeModalWidget())
        problem += QStringLiteral("a modal box is still open; ");
    if (QApplication::activeWindow() != m_form.get())
        problem += QStringLiteral("the game's window is not the active one; ");
    if (!m_complaints.isEmpty())
        problem +=
            QStringLiteral("Qt complained: %1; ").arg(m_complaints.join(QLatin1String(" | ")));
    return problem + m_tickProblems;
}

void Tst_RandomPlay::onTick()
{
    ++m_ticks;
    // A tick under a box is replayed when the mirror shows that box.
    if (m_boxes->openCount() > 0) {
        ++m_events[QStringLiteral("tick under a box")];
        return;
    }
    Mirror &m = *m_mirror;
    m.countdownOn = m_countdown->isChecked();
    m.rules.CountdownTick();
    // Within an action the mirror has yet to run it; both change the money by sums alone, so
    // the order does not matter there, and the comparison after the action covers the tick.
    if (m_acting) {
        ++m_events[QStringLiteral("tick within an action")];
        return;
    }
    ++m_events[QStringLiteral("tick between actions")];
    const QString money = find<QLineEdit>("Edit1")->text();
    if (money != QString::fromStdString(m.money)) {
        m_tickProblems +=
            QStringLiteral("a tick with the countdown %1 left the money at \"%2\", "
                           "the rules say \"%3\"; ")
                .arg(m.countdownOn ? "on" : "off", money, QString::fromStdString(m.money));
        m.money = money.toStdString();
    }
}

void Tst_RandomPlay::count(const Step &step, int drawsBefore)
{
    for (const SeenBox &box : m_boxes->seen)
        ++m_events[box.icon == QMessageBox::NoIcon            ? QStringLiteral("hint box")
                : box.text.startsWith(QLatin1String("log10")) ? QStringLiteral("math box")
                                                              : QStringLiteral("error box")];
    if (m_mirror->random.draws > drawsBefore)
        ++m_events[QStringLiteral("new deal")];
    if (step.operation && boardText() == QLatin1String("1 1 1 1"))
        ++m_events[QStringLiteral("board of four 1s")];
    const auto period = std::uint32_t(m_timer->interval());
    if (period == rules::shortestPeriodMs || period == rules::longestPeriodMs)
        ++m_events[QStringLiteral("at %1 ms").arg(period)];
}

Step Tst_RandomPlay::unchanged(const QString &what) const
{
    Step step;
    step.what = what;
    step.currentColumn = currentColumn();
    step.countdown = m_countdown->isChecked();
    return step;
}

bool Tst_RandomPlay::focusByTab(QWidget *target)
{
    const bool backwards = chance(0.3);
    for (int stop = 0; stop < focusStopsAtMost; ++stop) {
        QWidget *focused = QApplication::focusWidget();
        if (focused && (focused == target || target->isAncestorOf(focused)))
            return true;
        if (backwards)
            QTest::keyClick(window(), Qt::Key_Backtab, Qt::ShiftModifier);
        else
            QTest::keyClick(window(), Qt::Key_Tab);
    }
    return false;
}

QPoint Tst_RandomPlay::insideOf(const QWidget *widget, QRect rect)
{
    // A point well inside, so that a frame or a neighbour's edge never takes the click.
    const QRect core =
        rect.adjusted(rect.width() / 4, rect.height() / 4, -rect.width() / 4, -rect.height() / 4);
    const QPoint local(core.left() + randomBelow(std::max(1, core.width())),
        core.top() + randomBelow(std::max(1, core.height())));
    return widget->mapTo(m_form.get(), local);
}

Step Tst_RandomPlay::pressButton(QPushButton *target, Step step)
{
    const QString name = target->objectName();
    static constexpr Press presses[] = { Press::Click, Press::Click, Press::Click, Press::Space,
        Press::Return, Press::KeypadEnter };
    const Press how = presses[randomBelow(int(std::size(presses)))];
    step.what = QStringLiteral("%1 on %2: %3").arg(pressName(how), name, step.what);
    // A disabled button raises no click, so the rules do nothing.
    if (!target->isEnabled())
        step.operation = nullptr;

    if (how == Press::Click) {
        QTest::mouseClick(window(), Qt::LeftButton, {}, insideOf(target, target->rect()));
        return step;
    }
    const Qt::Key key = how == Press::Space ? Qt::Key_Space
        : how == Press::Return              ? Qt::Key_Return
                                            : Qt::Key_Enter;
    const Qt::KeyboardModifiers modifiers =
        how == Press::KeypadEnter ? Qt::KeypadModifier : Qt::NoModifier;
    if (!target->isEnabled()) {
        // A disabled button cannot take the focus; a key sent straight at it must do nothing.
        QTest::keyClick(target, key, modifiers);
        return step;
    }
    if (!focusByTab(target)) {
        step.problem = QStringLiteral("Tab never brought the focus to %1").arg(name);
        return step;
    }
    QTest::keyClick(window(), key, modifiers);
    return step;
}

Step Tst_RandomPlay::pickNumber()
{
    int index = randomBelow(4);
    if (chance(0.5)) {
        // Half the time the pupil picks well, so numbers get worn down to 1.
        std::vector<int> multiples;
        for (int i = 0; i < 4; ++i) {
            if (cells().at(i).toLongLong() % m_mirror->rules.Factor() == 0)
                multiples.push_back(i);
        }
        if (!multiples.empty())
            index = multiples[std::size_t(randomBelow(int(multiples.size())))];
    }
    Step step = unchanged(QStringLiteral("pick %1 with factor %2, range \"%3\", board %4")
                              .arg(cellButton(rules::allCells[index])->text())
                              .arg(m_mirror->rules.Factor())
                              .arg(QString::fromStdString(m_mirror->rangeText), boardText()));
    const rules::Cell cell = rules::allCells[index];
    step.operation = [cell](rules::GameRules &r) { r.PickNumber(cell); };
    return pressButton(cellButton(cell), step);
}

Step Tst_RandomPlay::buyHint()
{
    Step step = unchanged(QStringLiteral("hint for factor %1").arg(m_mirror->rules.Factor()));
    step.operation = [](rules::GameRules &r) { r.BuyHint(); };
    return pressButton(button("Button5"), step);
}

Step Tst_RandomPlay::speedUp()
{
    Step step = unchanged(QStringLiteral("faster from %1 ms").arg(m_timer->interval()));
    step.operation = [](rules::GameRules &r) { r.SpeedUp(); };
    return pressButton(button("Button6"), step);
}

Step Tst_RandomPlay::slowDown()
{
    Step step = unchanged(QStringLiteral("slower from %1 ms").arg(m_timer->interval()));
    step.operation = [](rules::GameRules &r) { r.SlowDown(); };
    return pressButton(button("Button7"), step);
}

Step Tst_RandomPlay::claimNoMultiples()
{
    Step step = unchanged(QStringLiteral("no multiples of %1 on %2, range \"%3\"")
                              .arg(m_mirror->rules.Factor())
                              .arg(boardText(), QString::fromStdString(m_mirror->rangeText)));
    step.operation = [](rules::GameRules &r) { r.ClaimNoMultiples(); };
    return pressButton(button("Button8"), step);
}

Step Tst_RandomPlay::claimPrimeNumber()
{
    Step step = unchanged(QStringLiteral("prime number on %1").arg(boardText()));
    step.operation = [](rules::GameRules &r) { r.ClaimPrimeNumber(); };
    return pressButton(button("Button9"), step);
}

Step Tst_RandomPlay::switchCountdown()
{
    Step step = unchanged(QString());
    step.countdown = !m_countdown->isChecked();
    if (chance(0.6)) {
        step.what = QStringLiteral("click on the countdown switch");
        // The left end: the speed text's box lies over the right end of the check box.
        const QRect left(0, 0, m_countdown->height(), m_countdown->height());
        QTest::mouseClick(window(), Qt::LeftButton, {}, insideOf(m_countdown, left));
        return step;
    }
    step.what = QStringLiteral("Space on the countdown switch");
    if (!focusByTab(m_countdown)) {
        step.problem = QStringLiteral("Tab never brought the focus to the countdown switch");
        return step;
    }
    QTest::keyClick(window(), Qt::Key_Space);
    return step;
}

int Tst_RandomPlay::factorColumn()
{
    const int columns = grid()->columnCount();
    if (chance(0.4)) {
        // Often a factor that divides a number on the board, so right picks stay common.
        std::vector<int> useful;
        for (int col = 0; col < columns; ++col) {
            const qlonglong factor = grid()->cells(col, 0).toLongLong();
            for (const QString &number : cells()) {
                if (factor > 0 && number.toLongLong() % factor == 0) {
                    useful.push_back(col);
                    break;
                }
            }
        }
        if (!useful.empty())
            return useful[std::size_t(randomBelow(int(useful.size())))];
    }
    return randomBelow(columns);
}

Step Tst_RandomPlay::clickFactor(Action action)
{
    const int col = factorColumn();
    const QRect cell = grid()->visualRect(grid()->model()->index(0, col));
    const QPoint at = insideOf(grid()->viewport(), cell);
    Step step = unchanged(QString());
    // A press on a cell without Shift chooses it, also the current one.
    const auto chosen = [&step, col] {
        step.operation = [col](rules::GameRules &r) { r.ChooseFactor(col, 0); };
        step.currentColumn = col;
    };

    switch (action) {
    case Action::FactorShiftClick:
        step.what = QStringLiteral("Shift+click on factor column %1").arg(col);
        QTest::mouseClick(window(), Qt::LeftButton, Qt::ShiftModifier, at);
        break;
    case Action::FactorRightClick:
        step.what = QStringLiteral("right click on factor column %1").arg(col);
        QTest::mouseClick(window(), Qt::RightButton, {}, at);
        break;
    case Action::FactorDoubleClick:
        step.what = QStringLiteral("double click on factor column %1").arg(col);
        QTest::mouseDClick(window(), Qt::LeftButton, {}, at);
        chosen();
        break;
    case Action::FactorDrag: {
        // The press chooses; dragging on only stretches the highlighted range.
        const int to = randomBelow(grid()->columnCount());
        const QPoint end =
            insideOf(grid()->viewport(), grid()->visualRect(grid()->model()->index(0, to)));
        step.what = QStringLiteral("drag from factor column %1 to %2").arg(col).arg(to);
        QTest::mousePress(window(), Qt::LeftButton, {}, at);
        QTest::mouseMove(window(), end);
        QTest::mouseRelease(window(), Qt::LeftButton, {}, end);
        chosen();
        break;
    }
    default: {
        const bool control = chance(0.2);
        step.what =
            QStringLiteral("%1click on factor column %2").arg(control ? "Ctrl+" : "").arg(col);
        QTest::mouseClick(
            window(), Qt::LeftButton, control ? Qt::ControlModifier : Qt::NoModifier, at);
        chosen();
        break;
    }
    }
    return step;
}

Step Tst_RandomPlay::pressFactorKey()
{
    static constexpr Qt::Key keys[] = { Qt::Key_Left, Qt::Key_Left, Qt::Key_Right, Qt::Key_Right,
        Qt::Key_Home, Qt::Key_End, Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_A, Qt::Key_Z,
        Qt::Key_5 };
    static constexpr Qt::KeyboardModifiers modifierSets[] = { Qt::NoModifier, Qt::NoModifier,
        Qt::ShiftModifier, Qt::ControlModifier, Qt::ShiftModifier | Qt::ControlModifier };
    const Qt::Key key = keys[randomBelow(int(std::size(keys)))];
    const Qt::KeyboardModifiers modifiers = modifierSets[randomBelow(int(std::size(modifierSets)))];
    const int from = currentColumn();
    Step step = unchanged(QStringLiteral("%1 in the factor table at column %2")
                              .arg(QKeySequence(key | modifiers).toString())
                              .arg(from));
    // The keys that move the current cell along the row; a move to another cell chooses it.
    const bool control = modifiers & Qt::ControlModifier;
    const int lastColumn = grid()->columnCount() - 1;
    std::optional<int> target;
    switch (key) {
    case Qt::Key_Left:
        target = control ? 0 : from - 1;
        break;
    case Qt::Key_Right:
        target = control ? lastColumn : from + 1;
        break;
    case Qt::Key_Home:
        target = 0;
        break;
    case Qt::Key_End:
        target = lastColumn;
        break;
    default:
        break;
    }
    if (target && *target >= 0 && *target <= lastColumn && *target != from) {
        const int col = *target;
        step.operation = [col](rules::GameRules &r) { r.ChooseFactor(col, 0); };
        step.currentColumn = col;
    }
    if (!focusByTab(grid())) {
        step.problem = QStringLiteral("Tab never brought the focus to the factor table");
        return step;
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z && modifiers == Qt::NoModifier)
        QTest::keyClick(window(), char('a' + (key - Qt::Key_A)));
    else
        QTest::keyClick(window(), key, modifiers);
    return step;
}

QString Tst_RandomPlay::randomRangeText()
{
    static const char *const oddTexts[] = {
        // not integers
        "abc",
        "z",
        "1a",
        "ten",
        "--5",
        "$",
        "0x",
        "12 ",
        "$G1",
        "1e3",
        // too large
        "99999999999",
        "2147483648",
        "$100000000",
        // zero and below
        "0",
        "00",
        "-0",
        "+0",
        "-5",
        "-1",
        "-100",
        "-2147483648",
        "-2147483647",
        "$FFFFFFFF",
        "$80000000",
        // hexadecimal and other spellings
        "$10",
        "$ff",
        "x1F",
        "X0a",
        "0x64",
        "0X3e8",
        "+50",
        " 12",
        "$7FFFFFFF",
        // the top steps
        "2147483647",
        "999998881",
        "99999948",
        "9999995",
        "1000000",
    };
    auto *combo = find<QComboBox>("ComboBox1");
    const int kind = randomBelow(100);
    if (kind < 35)
        return combo->itemText(randomBelow(combo->count()));
    if (kind < 55)
        return QString::number(1 + randomBelow(30));
    if (kind < 60)
        return QString();
    return QLatin1String(oddTexts[randomBelow(int(std::size(oddTexts)))]);
}

Step Tst_RandomPlay::typeRange()
{
    auto *combo = find<QComboBox>("ComboBox1");
    const QString typed = randomRangeText();
    const bool dropCompletion = chance(0.5);
    Step step = unchanged(QString());
    if (!focusByTab(combo)) {
        step.problem = QStringLiteral("Tab never brought the focus to the \"Up to:\" box");
        return step;
    }
    QTest::keyClick(window(), Qt::Key_A, Qt::ControlModifier);
    if (typed.isEmpty())
        QTest::keyClick(window(), Qt::Key_Backspace);
    for (const QChar c : typed)
        QTest::keyClick(window(), c.toLatin1());
    // Delete takes away what the box completed beyond the typed text.
    if (dropCompletion)
        QTest::keyClick(window(), Qt::Key_Delete);
    const QString shown = combo->currentText();
    step.what = QStringLiteral("typed \"%1\"%2 into \"Up to:\", which now shows \"%3\"")
                    .arg(typed, dropCompletion ? QStringLiteral(" and Delete") : QString(), shown);
    // The box may only have completed the typed text to an entry of its list, and Delete takes
    // the completion away again.
    const bool completed = shown.startsWith(typed) && combo->findText(shown) >= 0;
    if (dropCompletion ? shown != typed : shown != typed && !completed)
        step.problem = QStringLiteral("the box shows \"%1\" after typing \"%2\"").arg(shown, typed);
    return step;
}

Step Tst_RandomPlay::stepRangeList()
{
    auto *combo = find<QComboBox>("ComboBox1");
    const bool up = chance(0.5);
    Step step = unchanged(QString());
    if (!focusByTab(combo)) {
        step.problem = QStringLiteral("Tab never brought the focus to the \"Up to:\" box");
        return step;
    }
    QTest::keyClick(window(), up ? Qt::Key_Up : Qt::Key_Down);
    step.what = QStringLiteral("%1 in \"Up to:\", which now shows \"%2\"")
                    .arg(up ? "Up" : "Down", combo->currentText());
    return step;
}

Step Tst_RandomPlay::waitForTick()
{
    Step step = unchanged(QStringLiteral("wait for a tick of %1 ms with the countdown %2")
                              .arg(m_timer->interval())
                              .arg(m_countdown->isChecked() ? "on" : "off"));
    QSignalSpy tick(m_timer, &QTimer::timeout);
    if (!tick.wait(10 * m_timer->interval() + 5000))
        step.problem = QStringLiteral("the timer did not tick");
    return step;
}

Step Tst_RandomPlay::playOne()
{
    if (m_runLeft > 0) {
        --m_runLeft;
        return m_runAction == Action::Faster ? speedUp() : slowDown();
    }
    // Weights in percent; the ticks only come in quick succession at short periods.
    static const std::vector<std::pair<Action, double>> weights = {
        { Action::PickNumber, 27 },
        { Action::Hint, 5 },
        { Action::Faster, 4 },
        { Action::Slower, 3 },
        { Action::SpeedRun, 0.5 },
        { Action::NoMultiples, 8 },
        { Action::Prime, 8 },
        { Action::Countdown, 4 },
        { Action::FactorClick, 9 },
        { Action::FactorShiftClick, 2 },
        { Action::FactorDrag, 1.5 },
        { Action::FactorDoubleClick, 1 },
        { Action::FactorRightClick, 1 },
        { Action::FactorKey, 8 },
        { Action::TypeRange, 10 },
        { Action::RangeArrow, 1 },
        { Action::WaitForTick, 2 },
    };
    std::vector<double> chances;
    for (const auto &weight : weights)
        chances.push_back(weight.second);
    const Action action =
        weights[std::size_t(std::discrete_distribution<int>(chances.begin(), chances.end())(m_rng))]
            .first;

    switch (action) {
    case Action::PickNumber:
        return pickNumber();
    case Action::Hint:
        return buyHint();
    case Action::Faster:
        return speedUp();
    case Action::Slower:
        return slowDown();
    case Action::SpeedRun:
        // Long runs of one speed button reach both ends of the period's range.
        m_runAction = chance(0.55) ? Action::Faster : Action::Slower;
        m_runLeft = 20 + randomBelow(100);
        return m_runAction == Action::Faster ? speedUp() : slowDown();
    case Action::NoMultiples:
        return claimNoMultiples();
    case Action::Prime:
        return claimPrimeNumber();
    case Action::Countdown:
        return switchCountdown();
    case Action::FactorClick:
    case Action::FactorShiftClick:
    case Action::FactorDrag:
    case Action::FactorDoubleClick:
    case Action::FactorRightClick:
        return clickFactor(action);
    case Action::FactorKey:
        return pressFactorKey();
    case Action::TypeRange:
        return typeRange();
    case Action::RangeArrow:
        return stepRangeList();
    case Action::WaitForTick:
        if (m_timer->interval() <= 200)
            return waitForTick();
        return pickNumber();
    }
    return pickNumber();
}

void Tst_RandomPlay::thousandsOfRandomActionsDoWhatTheRulesSay()
{
    const int actionCount = qEnvironmentVariableIsSet("ZORNITA_PLAY_ACTIONS")
        ? qEnvironmentVariableIntValue("ZORNITA_PLAY_ACTIONS")
        : defaultActionCount;
    bool seedGiven = false;
    std::uint32_t seed = qEnvironmentVariable("ZORNITA_PLAY_SEED").toUInt(&seedGiven);
    if (!seedGiven)
        seed = std::random_device {}();
    m_rng.seed(seed);
    qInfo("random play: seed %u, %d actions (ZORNITA_PLAY_SEED=%u replays the actions)", seed,
        actionCount, seed);

    // A different stream from the player's, so the deals do not mirror the player's choices.
    const std::time_t gameSeed = seed ^ 0x9e3779b9u;
    m_form = std::make_unique<TForm1>(nullptr, [gameSeed] { return gameSeed; });
    m_mirror = std::make_unique<Mirror>(gameSeed);
    m_timer = find<QTimer>("Timer1");
    m_countdown = find<QCheckBox>("CheckBox1");
    m_boxes = std::make_unique<BoxWatcher>(m_timer);
    // Connected after the game's own handler: a tick has been handled when it is mirrored.
    connect(m_timer, &QTimer::timeout, this, [this] { onTick(); });

    // The first deal comes from the seed alone.
    Step atStart = unchanged(QStringLiteral("the window built"));
    QString problem = compareWithMirror(atStart);
    QVERIFY(showForm());
    problem += checkInvariants();
    QVERIFY2(problem.isEmpty(),
        qPrintable(QStringLiteral("seed %1, at start: %2").arg(seed).arg(problem)));

    std::deque<QString> history;
    QElapsedTimer clock;
    clock.start();
    for (int n = 1; n <= actionCount; ++n) {
        m_boxes->clear();
        // At short periods a box is sometimes left open over a few ticks, which take their units
        // while the action waits for the box.
        m_boxes->holdForTicks =
            m_timer->interval() <= boxHoldPeriodMs && chance(0.5) ? 1 + randomBelow(3) : 0;
        problem = loadMirror();
        const int drawsBefore = m_mirror->random.draws;
        m_acting = true;
        const Step step = playOne();
        if (step.problem.isEmpty()) {
            for (qsizetype box = 0; box < m_boxes->seen.size(); ++box)
                m_mirror->ticksAtBoxes.push_back(m_boxes->ticksWhileOpen(box));
            if (step.operation)
                m_mirror->act(step.operation);
            m_mirror->countdownOn = step.countdown;
            problem += compareWithMirror(step);
        } else {
            problem += step.problem;
        }
        m_acting = false;
        count(step, drawsBefore);

        // Lets due ticks and repaints run, as the message loop would between two actions.
        QCoreApplication::processEvents();
        if (!m_boxes->seen.isEmpty() && QApplication::activeWindow() != m_form.get()) {
            // Without a window manager nobody hands the activation back once a box has gone;
            // a desktop would.
            m_form->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        }
        problem += checkInvariants();

        history.push_back(step.what);
        if (history.size() > historyKept)
            history.pop_front();
        if (!problem.isEmpty()) {
            for (const QString &earlier : history)
                qInfo("  %s", qPrintable(earlier));
            QFAIL(qPrintable(QStringLiteral("seed %1, action %2 of %3 (%4): %5")
                                 .arg(seed)
                                 .arg(n)
                                 .arg(actionCount)
                                 .arg(step.what, problem)));
        }
    }
    QStringList events;
    for (const auto &[event, times] : m_events)
        events << QStringLiteral("%1 %2").arg(event).arg(times);
    qInfo("random play: seed %u, %d actions in %lld ms, %d ticks, money %s; %s", seed, actionCount,
        static_cast<long long>(clock.elapsed()), m_ticks,
        qPrintable(find<QLineEdit>("Edit1")->text()), qPrintable(events.join(QLatin1String(", "))));

    m_boxes.reset();
    m_form.reset();
}

QTEST_MAIN(Tst_RandomPlay)
#include "tst_randomplay.moc"
