#include "Unit1.h"
#include "application.h"
#include "gamerules.h"
#include "stringgrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <array>
#include <cstdint>
#include <ctime>
#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <vector>

// Plays a long random game through the real window, the way a restless pupil would: clicks and
// keys on every button, the factor table and the "Up to:" box, the countdown switched on and off
// at every speed. After each action every invariant of the window is checked, and the money is
// compared with a tally the test keeps itself from what the window showed before the action.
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
constexpr std::int32_t largestCell = std::numeric_limits<std::int32_t>::max();
constexpr int hintPrice = 10;
constexpr int pickBase = 5;
constexpr int allOnesBonus = 50;
constexpr int noMultiplesPay = 20;
constexpr int noMultiplesCostPerCell = 5;
constexpr int primePay = 20;
constexpr int noPrimeCost = 20;
constexpr int shortestPeriodMs = 10;
constexpr int longestPeriodMs = 10000;

using rules::factorTable;
const QStringList rangeEntries = { "10", "20", "50", "100", "1000", "10000", "100000" };
const char *const cellNames[] = { "Button1", "Button2", "Button3", "Button4" };

using Board = std::array<std::int32_t, 4>;

struct Box
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;

    bool operator==(const Box &) const = default;
};

QString describe(const QList<Box> &boxes)
{
    if (boxes.isEmpty())
        return QStringLiteral("no box");
    QStringList parts;
    for (const Box &box : boxes)
        parts << QStringLiteral("[%1 | \"%2\" | icon %3 | buttons %4]")
                     .arg(box.title, box.text)
                     .arg(int(box.icon))
                     .arg(int(box.buttons));
    return parts.join(QLatin1Char(' '));
}

// Closes every message box once its modal loop runs, as a player pressing OK would, and keeps
// what each one showed. Told to, it holds a box open over some ticks of the game's timer first.
class BoxCloser : public QObject
{
public:
    explicit BoxCloser(QTimer *ticks)
        : m_ticks(ticks)
    {
    }

    QList<Box> seen;
    int holdForTicks = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *box = event->type() == QEvent::Show ? qobject_cast<QMessageBox *>(watched) : nullptr;
        if (!box)
            return QObject::eventFilter(watched, event);
        seen.append({ box->windowTitle(), box->text(), box->icon(), box->standardButtons() });
        if (holdForTicks > 0) {
            auto ticksLeft = std::make_shared<int>(holdForTicks);
            connect(m_ticks, &QTimer::timeout, box, [box, ticksLeft] {
                if (--*ticksLeft == 0)
                    close(box);
            });
        } else {
            QMetaObject::invokeMethod(
                box, [box] { close(box); }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static void close(QMessageBox *box)
    {
        if (QAbstractButton *ok = box->button(QMessageBox::Ok))
            ok->click();
        else
            box->reject();
    }

    QTimer *m_ticks;
};

// Warnings and worse that Qt or the game log while the game is played: an exception unwinding
// into Qt's event loop, for one, would leave its trace here.
QtMessageHandler previousHandler = nullptr;
QStringList *complaints = nullptr;

void recordComplaints(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The offscreen platform says this of every box it shows.
    static const QString offscreenNotice =
        QStringLiteral("This plugin does not support propagateSizeHints()");
    if (message == offscreenNotice)
        return;
    if (complaints && type != QtDebugMsg && type != QtInfoMsg)
        complaints->append(message);
    if (previousHandler)
        previousHandler(type, context, message);
}

// The game's strict integer reading: leading spaces, one sign, decimal digits or a hexadecimal
// prefix with hex digits, nothing after. Empty where the game reports a conversion error.
std::optional<std::int32_t> strictInteger(const QString &text)
{
    qsizetype pos = 0;
    while (pos < text.size() && text[pos] == QLatin1Char(' '))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == QLatin1Char('+') || text[pos] == QLatin1Char('-'))) {
        negative = text[pos] == QLatin1Char('-');
        ++pos;
    }
    int base = 10;
    const QStringView rest = QStringView(text).mid(pos);
    if (rest.startsWith(u"0x", Qt::CaseInsensitive)) {
        base = 16;
        pos += 2;
    } else if (rest.startsWith(u'$') || rest.startsWith(u'x', Qt::CaseInsensitive)) {
        base = 16;
        pos += 1;
    }
    if (pos == text.size())
        return std::nullopt;
    const std::uint64_t limit = base == 16 ? 0xFFFFFFFFu : negative ? 0x80000000u : 0x7FFFFFFFu;
    std::uint64_t magnitude = 0;
    for (; pos < text.size(); ++pos) {
        const char16_t c = text[pos].unicode();
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        if (digit < 0)
            return std::nullopt;
        magnitude = magnitude * base + digit;
        if (magnitude > limit)
            return std::nullopt;
    }
    std::uint32_t bits = static_cast<std::uint32_t>(magnitude);
    if (negative)
        bits = 0u - bits;
    return static_cast<std::int32_t>(bits);
}

// How much a pick is worth above its base, by the lowest range limit of each step.
int scoreStep(std::int32_t rangeLimit)
{
    static constexpr std::int32_t stepStarts[] = { 10, 100, 1000, 10000, 100000, 1000000, 9999995,
        99999948, 999998881 };
    int step = 0;
    for (const std::int32_t start : stepStarts) {
        if (rangeLimit >= start)
            ++step;
    }
    return step;
}

bool isPrime(std::int32_t n)
{
    if (n < 2)
        return false;
    for (std::int64_t d = 2; d * d <= n; ++d) {
        if (n % d == 0)
            return false;
    }
    return true;
}

// A number that a fresh deal may bring for the range limit: a fresh number from 1 to the limit's
// magnitude, or a multiple of the factor no larger than that magnitude (the factor itself when
// the magnitude is smaller).
bool dealable(std::int32_t number, std::int32_t rangeLimit, int factor)
{
    const std::int64_t magnitude = rangeLimit < 0 ? -std::int64_t { rangeLimit } : rangeLimit;
    const std::int64_t freshTop = std::clamp<std::int64_t>(magnitude, 1, largestCell);
    if (number >= 1 && number <= freshTop)
        return true;
    return number % factor == 0 && number >= factor
        && number <= std::max<std::int64_t>(factor, magnitude);
}

bool allOnes(const Board &board)
{
    return std::all_of(board.begin(), board.end(), [](std::int32_t n) { return n == 1; });
}

QString boardText(const Board &board)
{
    return QStringLiteral("%1 %2 %3 %4").arg(board[0]).arg(board[1]).arg(board[2]).arg(board[3]);
}

std::int32_t wrapped(std::int64_t money)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(money));
}

QString speedText(int periodMs)
{
    return QString::number(periodMs / 1000.0, 'g', 15)
        .replace(QLatin1Char('.'), QLocale::system().decimalPoint());
}

bool isPeriod(int ms)
{
    if (ms >= shortestPeriodMs && ms <= 100)
        return ms % 10 == 0;
    return ms >= 200 && ms <= longestPeriodMs && ms % 100 == 0;
}

// What the player can see before an action.
struct Snapshot
{
    Board cells {};
    int factor = 0;
    int currentColumn = 0;
    QString range;
    bool countdown = false;
    int periodMs = 0;
    bool fasterEnabled = false;
    bool slowerEnabled = false;
};

// What an action should leave behind.
struct Outcome
{
    QString what;
    QString problem;
    std::int64_t moneyChange = 0;
    Board cells {};
    // Set when the action deals four new numbers from this range limit; they are read afterwards.
    std::optional<std::int32_t> dealtFrom;
    // A wrong pick pays the all-ones bonus on its new deal; a right "no multiples" claim does not.
    bool bonusOnDeal = false;
    QList<Box> boxes;
    int factor = 0;
    int currentColumn = 0;
    bool countdown = false;
    int periodMs = 0;
    bool fasterEnabled = false;
    bool slowerEnabled = false;
    bool speedWritten = false;
    // The bonus that the action itself is known to pay; counted for the closing log line.
    bool bonus = false;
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

class Tst_RandomPlay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void thousandsOfRandomActionsKeepTheBooksAndTheInvariants();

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

    template <typename T> T *find(const char *name) const
    {
        T *widget = m_form->findChild<T *>(QLatin1String(name));
        if (!widget)
            qFatal("no component %s", name);
        return widget;
    }
    QWindow *window() const { return m_form->windowHandle(); }
    QPushButton *button(const char *name) const { return find<QPushButton>(name); }

    Snapshot snapshot() const;
    Board readBoard(QString *problem) const;
    Outcome unchanged(const Snapshot &before, const QString &what) const;
    Box gameBox(const QString &text, QMessageBox::Icon icon) const;
    Box conversionErrorBox(const QString &rangeText) const;

    Outcome playOne(const Snapshot &before);
    Outcome pressButton(const char *name, Outcome expected);
    Outcome pickNumber(const Snapshot &before);
    Outcome buyHint(const Snapshot &before);
    Outcome speedUp(const Snapshot &before);
    Outcome slowDown(const Snapshot &before);
    Outcome claimNoMultiples(const Snapshot &before);
    Outcome claimPrimeNumber(const Snapshot &before);
    Outcome switchCountdown(const Snapshot &before);
    Outcome clickFactor(const Snapshot &before, Action action);
    Outcome pressFactorKey(const Snapshot &before);
    Outcome typeRange(const Snapshot &before);
    Outcome stepRangeList(const Snapshot &before);
    Outcome waitForTick(const Snapshot &before);

    QString check(const Snapshot &before, const Outcome &expected);
    QString checkInvariants() const;

    bool focusByTab(QWidget *target);
    QPoint insideOf(const QWidget *widget, QRect rect);
    int randomBelow(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }
    bool chance(double p) { return std::bernoulli_distribution(p)(m_rng); }
    QString randomRangeText();
    int factorColumnFor(const Snapshot &before);

    std::unique_ptr<TForm1> m_form;
    std::unique_ptr<BoxCloser> m_boxes;
    QTimer *m_timer = nullptr;
    QCheckBox *m_countdown = nullptr;
    std::mt19937 m_rng;
    QString m_programName;
    QStringList m_complaints;
    std::int64_t m_money = 0;
    int m_ticks = 0;
    int m_chargedTicks = 0;
    // What the game went through, for the closing log line.
    std::map<QString, int> m_events;
    bool m_speedWritten = false;
    Action m_runAction = Action::Faster;
    int m_runLeft = 0;
};

void Tst_RandomPlay::initTestCase()
{
    Application::Initialize();
    // The game captions its boxes with the executable's name.
    m_programName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    complaints = &m_complaints;
    previousHandler = qInstallMessageHandler(recordComplaints);
}

void Tst_RandomPlay::cleanupTestCase()
{
    qInstallMessageHandler(previousHandler);
    complaints = nullptr;
}

Snapshot Tst_RandomPlay::snapshot() const
{
    Snapshot s;
    QString ignored;
    s.cells = readBoard(&ignored);
    s.factor = m_form->gameRules().Factor();
    s.currentColumn = find<StringGrid>("StringGrid1")->currentIndex().column();
    s.range = find<QComboBox>("ComboBox1")->currentText();
    s.countdown = m_countdown->isChecked();
    s.periodMs = m_timer->interval();
    s.fasterEnabled = button("Button6")->isEnabled();
    s.slowerEnabled = button("Button7")->isEnabled();
    return s;
}

Board Tst_RandomPlay::readBoard(QString *problem) const
{
    Board board {};
    for (int i = 0; i < 4; ++i) {
        const QString text = button(cellNames[i])->text();
        bool ok = false;
        const qlonglong value = text.toLongLong(&ok);
        if (!ok || value < 1 || value > largestCell || QString::number(value) != text) {
            *problem += QStringLiteral("%1 shows \"%2\", not a number from 1 to 2147483647; ")
                            .arg(QLatin1String(cellNames[i]), text);
            continue;
        }
        board[i] = static_cast<std::int32_t>(value);
    }
    return board;
}

Outcome Tst_RandomPlay::unchanged(const Snapshot &before, const QString &what) const
{
    Outcome o;
    o.what = what;
    o.cells = before.cells;
    o.factor = before.factor;
    o.currentColumn = before.currentColumn;
    o.countdown = before.countdown;
    o.periodMs = before.periodMs;
    o.fasterEnabled = before.fasterEnabled;
    o.slowerEnabled = before.slowerEnabled;
    return o;
}

Box Tst_RandomPlay::gameBox(const QString &text, QMessageBox::Icon icon) const
{
    return { m_programName, text, icon, QMessageBox::Ok };
}

Box Tst_RandomPlay::conversionErrorBox(const QString &rangeText) const
{
    return gameBox(QStringLiteral("''%1'' is not a valid integer value.").arg(rangeText),
        QMessageBox::Critical);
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

Outcome Tst_RandomPlay::pressButton(const char *name, Outcome expected)
{
    QPushButton *target = button(name);
    static constexpr Press presses[] = { Press::Click, Press::Click, Press::Click, Press::Space,
        Press::Return, Press::KeypadEnter };
    const Press how = presses[randomBelow(int(std::size(presses)))];
    expected.what =
        QStringLiteral("%1 on %2: %3").arg(pressName(how), QLatin1String(name), expected.what);

    if (how == Press::Click) {
        QTest::mouseClick(window(), Qt::LeftButton, {}, insideOf(target, target->rect()));
        return expected;
    }
    const Qt::Key key = how == Press::Space ? Qt::Key_Space
        : how == Press::Return              ? Qt::Key_Return
                                            : Qt::Key_Enter;
    const Qt::KeyboardModifiers modifiers =
        how == Press::KeypadEnter ? Qt::KeypadModifier : Qt::NoModifier;
    if (!target->isEnabled()) {
        // A disabled button cannot take the focus; a key sent straight at it must do nothing.
        QTest::keyClick(target, key, modifiers);
        return expected;
    }
    if (!focusByTab(target)) {
        expected.problem =
            QStringLiteral("Tab never brought the focus to %1").arg(QLatin1String(name));
        return expected;
    }
    QTest::keyClick(window(), key, modifiers);
    return expected;
}

Outcome Tst_RandomPlay::pickNumber(const Snapshot &before)
{
    int index = randomBelow(4);
    if (chance(0.5)) {
        // Half the time the pupil picks well, so numbers get worn down to 1.
        std::vector<int> multiples;
        for (int i = 0; i < 4; ++i) {
            if (before.cells[i] % before.factor == 0)
                multiples.push_back(i);
        }
        if (!multiples.empty())
            index = multiples[randomBelow(int(multiples.size()))];
    }
    const std::int32_t a = before.cells[index];
    Outcome o = unchanged(before,
        QStringLiteral("pick %1 with factor %2, range \"%3\", board %4")
            .arg(a)
            .arg(before.factor)
            .arg(before.range, boardText(before.cells)));
    const std::optional<std::int32_t> range = strictInteger(before.range);
    if (!range) {
        o.boxes = { conversionErrorBox(before.range) };
    } else {
        if (*range <= 0) {
            o.boxes = { gameBox(
                QLatin1String(*range == 0 ? "log10: SING error" : "log10: DOMAIN error"),
                QMessageBox::Critical) };
        }
        const int step = scoreStep(*range);
        if (a % before.factor == 0) {
            o.moneyChange = step + pickBase;
            o.cells[index] = a / before.factor;
            o.bonus = allOnes(o.cells);
            if (o.bonus)
                o.moneyChange += allOnesBonus;
        } else {
            // The bonus after a wrong pick depends on the new deal; check() adds it.
            o.moneyChange = -pickBase - step;
            o.dealtFrom = *range;
            o.bonusOnDeal = true;
        }
    }
    return pressButton(cellNames[index], o);
}

Outcome Tst_RandomPlay::buyHint(const Snapshot &before)
{
    Outcome o = unchanged(before, QStringLiteral("hint for factor %1").arg(before.factor));
    o.moneyChange = -hintPrice;
    if (const char *hint = rules::HintFor(before.factor))
        o.boxes = { gameBox(QString::fromUtf8(hint), QMessageBox::NoIcon) };
    return pressButton("Button5", o);
}

Outcome Tst_RandomPlay::speedUp(const Snapshot &before)
{
    Outcome o = unchanged(before, QStringLiteral("faster from %1 ms").arg(before.periodMs));
    if (before.fasterEnabled) {
        o.speedWritten = true;
        if (before.periodMs > 100) {
            o.periodMs = before.periodMs - 100;
            o.slowerEnabled = true;
        } else if (before.periodMs > shortestPeriodMs) {
            o.periodMs = before.periodMs - 10;
            o.fasterEnabled = o.periodMs != shortestPeriodMs;
        }
    }
    return pressButton("Button6", o);
}

Outcome Tst_RandomPlay::slowDown(const Snapshot &before)
{
    Outcome o = unchanged(before, QStringLiteral("slower from %1 ms").arg(before.periodMs));
    if (before.slowerEnabled) {
        o.speedWritten = true;
        if (before.periodMs < 100) {
            o.periodMs = before.periodMs + 10;
            o.fasterEnabled = true;
        } else if (before.periodMs < longestPeriodMs) {
            o.periodMs = before.periodMs + 100;
            o.slowerEnabled = o.periodMs != longestPeriodMs;
        }
    }
    return pressButton("Button7", o);
}

Outcome Tst_RandomPlay::claimNoMultiples(const Snapshot &before)
{
    Outcome o = unchanged(before,
        QStringLiteral("no multiples of %1 on %2, range \"%3\"")
            .arg(before.factor)
            .arg(boardText(before.cells), before.range));
    const auto nonMultiples = std::count_if(before.cells.begin(), before.cells.end(),
        [&](std::int32_t n) { return n % before.factor != 0; });
    if (nonMultiples == 4) {
        o.moneyChange = noMultiplesPay;
        if (const std::optional<std::int32_t> range = strictInteger(before.range))
            o.dealtFrom = *range;
        else
            o.boxes = { conversionErrorBox(before.range) };
    } else {
        o.moneyChange = -noMultiplesCostPerCell * nonMultiples;
    }
    return pressButton("Button8", o);
}

Outcome Tst_RandomPlay::claimPrimeNumber(const Snapshot &before)
{
    Outcome o =
        unchanged(before, QStringLiteral("prime number on %1").arg(boardText(before.cells)));
    bool found = false;
    for (std::int32_t &cell : o.cells) {
        if (isPrime(cell)) {
            found = true;
            o.moneyChange += primePay;
            cell = 1;
        }
    }
    if (!found)
        o.moneyChange -= noPrimeCost;
    o.bonus = allOnes(o.cells);
    if (o.bonus)
        o.moneyChange += allOnesBonus;
    return pressButton("Button9", o);
}

Outcome Tst_RandomPlay::switchCountdown(const Snapshot &before)
{
    Outcome o = unchanged(before, QString());
    o.countdown = !before.countdown;
    if (chance(0.6)) {
        o.what = QStringLiteral("click on the countdown switch");
        // The left end: the speed text's box lies over the right end of the check box.
        const QRect left(0, 0, m_countdown->height(), m_countdown->height());
        QTest::mouseClick(window(), Qt::LeftButton, {}, insideOf(m_countdown, left));
        return o;
    }
    o.what = QStringLiteral("Space on the countdown switch");
    if (!focusByTab(m_countdown)) {
        o.problem = QStringLiteral("Tab never brought the focus to the countdown switch");
        return o;
    }
    QTest::keyClick(window(), Qt::Key_Space);
    return o;
}

int Tst_RandomPlay::factorColumnFor(const Snapshot &before)
{
    if (chance(0.4)) {
        // Often a factor that divides a number on the board, so right picks stay common.
        std::vector<int> useful;
        for (int col = 0; col < int(factorTable.size()); ++col) {
            for (const std::int32_t cell : before.cells) {
                if (cell % factorTable[col] == 0) {
                    useful.push_back(col);
                    break;
                }
            }
        }
        if (!useful.empty())
            return useful[randomBelow(int(useful.size()))];
    }
    return randomBelow(int(factorTable.size()));
}

Outcome Tst_RandomPlay::clickFactor(const Snapshot &before, Action action)
{
    auto *grid = find<StringGrid>("StringGrid1");
    const int col = factorColumnFor(before);
    const QRect cell = grid->visualRect(grid->model()->index(0, col));
    const QPoint at = insideOf(grid->viewport(), cell);
    Outcome o = unchanged(before, QString());
    const auto chosen = [&] {
        o.factor = factorTable[col];
        o.currentColumn = col;
    };

    switch (action) {
    case Action::FactorShiftClick:
        o.what = QStringLiteral("Shift+click on factor column %1").arg(col);
        QTest::mouseClick(window(), Qt::LeftButton, Qt::ShiftModifier, at);
        break;
    case Action::FactorRightClick:
        o.what = QStringLiteral("right click on factor column %1").arg(col);
        QTest::mouseClick(window(), Qt::RightButton, {}, at);
        break;
    case Action::FactorDoubleClick:
        o.what = QStringLiteral("double click on factor column %1").arg(col);
        QTest::mouseDClick(window(), Qt::LeftButton, {}, at);
        chosen();
        break;
    case Action::FactorDrag: {
        // The press chooses; dragging on only stretches the highlighted range.
        const int to = randomBelow(int(factorTable.size()));
        const QPoint end =
            insideOf(grid->viewport(), grid->visualRect(grid->model()->index(0, to)));
        o.what = QStringLiteral("drag from factor column %1 to %2").arg(col).arg(to);
        QTest::mousePress(window(), Qt::LeftButton, {}, at);
        QTest::mouseMove(window(), end);
        QTest::mouseRelease(window(), Qt::LeftButton, {}, end);
        chosen();
        break;
    }
    default: {
        const bool control = chance(0.2);
        o.what = QStringLiteral("%1click on factor column %2").arg(control ? "Ctrl+" : "").arg(col);
        QTest::mouseClick(
            window(), Qt::LeftButton, control ? Qt::ControlModifier : Qt::NoModifier, at);
        chosen();
        break;
    }
    }
    return o;
}

Outcome Tst_RandomPlay::pressFactorKey(const Snapshot &before)
{
    static constexpr Qt::Key keys[] = { Qt::Key_Left, Qt::Key_Left, Qt::Key_Right, Qt::Key_Right,
        Qt::Key_Home, Qt::Key_End, Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_A, Qt::Key_Z,
        Qt::Key_5 };
    static constexpr Qt::KeyboardModifiers modifierSets[] = { Qt::NoModifier, Qt::NoModifier,
        Qt::ShiftModifier, Qt::ControlModifier, Qt::ShiftModifier | Qt::ControlModifier };
    const Qt::Key key = keys[randomBelow(int(std::size(keys)))];
    const Qt::KeyboardModifiers modifiers = modifierSets[randomBelow(int(std::size(modifierSets)))];
    Outcome o = unchanged(before,
        QStringLiteral("%1 in the factor table at column %2")
            .arg(QKeySequence(key | modifiers).toString())
            .arg(before.currentColumn));
    const bool control = modifiers & Qt::ControlModifier;
    const int lastColumn = int(factorTable.size()) - 1;
    std::optional<int> target;
    switch (key) {
    case Qt::Key_Left:
        target = control ? 0 : before.currentColumn - 1;
        break;
    case Qt::Key_Right:
        target = control ? lastColumn : before.currentColumn + 1;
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
    if (target && *target >= 0 && *target <= lastColumn && *target != before.currentColumn) {
        o.factor = factorTable[*target];
        o.currentColumn = *target;
    }
    if (!focusByTab(find<StringGrid>("StringGrid1"))) {
        o.problem = QStringLiteral("Tab never brought the focus to the factor table");
        return o;
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z && modifiers == Qt::NoModifier)
        QTest::keyClick(window(), char('a' + (key - Qt::Key_A)));
    else
        QTest::keyClick(window(), key, modifiers);
    return o;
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
    const int kind = randomBelow(100);
    if (kind < 35)
        return rangeEntries[randomBelow(int(rangeEntries.size()))];
    if (kind < 55)
        return QString::number(1 + randomBelow(30));
    if (kind < 60)
        return QString();
    return QLatin1String(oddTexts[randomBelow(int(std::size(oddTexts)))]);
}

Outcome Tst_RandomPlay::typeRange(const Snapshot &before)
{
    auto *combo = find<QComboBox>("ComboBox1");
    const QString typed = randomRangeText();
    const bool dropCompletion = chance(0.5);
    Outcome o = unchanged(before, QString());
    if (!focusByTab(combo)) {
        o.problem = QStringLiteral("Tab never brought the focus to the \"Up to:\" box");
        return o;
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
    o.what = QStringLiteral("typed \"%1\"%2 into \"Up to:\", which now shows \"%3\"")
                 .arg(typed, dropCompletion ? QStringLiteral(" and Delete") : QString(), shown);
    // The box may only have completed the typed text to a list entry, and Delete takes the
    // completion away again.
    const bool completed = shown.startsWith(typed) && rangeEntries.contains(shown);
    if (dropCompletion ? shown != typed : shown != typed && !completed)
        o.problem = QStringLiteral("the box shows \"%1\" after typing \"%2\"").arg(shown, typed);
    return o;
}

Outcome Tst_RandomPlay::stepRangeList(const Snapshot &before)
{
    auto *combo = find<QComboBox>("ComboBox1");
    const bool up = chance(0.5);
    Outcome o = unchanged(before, QString());
    if (!focusByTab(combo)) {
        o.problem = QStringLiteral("Tab never brought the focus to the \"Up to:\" box");
        return o;
    }
    QTest::keyClick(window(), up ? Qt::Key_Up : Qt::Key_Down);
    o.what = QStringLiteral("%1 in \"Up to:\", which now shows \"%2\"")
                 .arg(up ? "Up" : "Down", combo->currentText());
    return o;
}

Outcome Tst_RandomPlay::waitForTick(const Snapshot &before)
{
    Outcome o = unchanged(before,
        QStringLiteral("wait for a tick of %1 ms with the countdown %2")
            .arg(before.periodMs)
            .arg(before.countdown ? "on" : "off"));
    QSignalSpy tick(m_timer, &QTimer::timeout);
    if (!tick.wait(10 * before.periodMs + 5000))
        o.problem = QStringLiteral("the timer did not tick");
    return o;
}

Outcome Tst_RandomPlay::playOne(const Snapshot &before)
{
    if (m_runLeft > 0) {
        --m_runLeft;
        return m_runAction == Action::Faster ? speedUp(before) : slowDown(before);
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
    Action action =
        weights[std::discrete_distribution<int>(chances.begin(), chances.end())(m_rng)].first;

    switch (action) {
    case Action::PickNumber:
        return pickNumber(before);
    case Action::Hint:
        return buyHint(before);
    case Action::Faster:
        return speedUp(before);
    case Action::Slower:
        return slowDown(before);
    case Action::SpeedRun:
        // Long runs of one speed button reach both ends of the period's range.
        m_runAction = chance(0.55) ? Action::Faster : Action::Slower;
        m_runLeft = 20 + randomBelow(100);
        return m_runAction == Action::Faster ? speedUp(before) : slowDown(before);
    case Action::NoMultiples:
        return claimNoMultiples(before);
    case Action::Prime:
        return claimPrimeNumber(before);
    case Action::Countdown:
        return switchCountdown(before);
    case Action::FactorClick:
    case Action::FactorShiftClick:
    case Action::FactorDrag:
    case Action::FactorDoubleClick:
    case Action::FactorRightClick:
        return clickFactor(before, action);
    case Action::FactorKey:
        return pressFactorKey(before);
    case Action::TypeRange:
        return typeRange(before);
    case Action::RangeArrow:
        return stepRangeList(before);
    case Action::WaitForTick:
        if (before.periodMs <= 200)
            return waitForTick(before);
        return pickNumber(before);
    }
    return pickNumber(before);
}

QString Tst_RandomPlay::checkInvariants() const
{
    QString problem;
    readBoard(&problem);

    const int factor = m_form->gameRules().Factor();
    if (std::find(factorTable.begin(), factorTable.end(), factor) == factorTable.end())
        problem += QStringLiteral("Factor is %1, not an entry of the factor table; ").arg(factor);
    const QString label = find<QLabel>("Label3")->text();
    if (label != QString::number(factor))
        problem += QStringLiteral("Label3 shows \"%1\" with Factor %2; ").arg(label).arg(factor);
    auto *grid = find<StringGrid>("StringGrid1");
    const QModelIndex current = grid->currentIndex();
    if (!current.isValid() || current.row() != 0
        || grid->cells(current.column(), 0) != QString::number(factor))
        problem += QStringLiteral("the current factor cell (%1, %2) holds \"%3\" with Factor %4; ")
                       .arg(current.column())
                       .arg(current.row())
                       .arg(grid->cells(current.column(), current.row()))
                       .arg(factor);

    const int period = m_timer->interval();
    if (!isPeriod(period))
        problem += QStringLiteral("the tick period is %1 ms; ").arg(period);
    if (!m_timer->isActive())
        problem += QStringLiteral("the timer has stopped; ");
    const bool faster = button("Button6")->isEnabled();
    const bool slower = button("Button7")->isEnabled();
    if (faster != (period != shortestPeriodMs) || slower != (period != longestPeriodMs))
        problem += QStringLiteral("at %1 ms Faster is %2 and Slower %3; ")
                       .arg(period)
                       .arg(faster ? "enabled" : "disabled", slower ? "enabled" : "disabled");

    const QString money = find<QLineEdit>("Edit1")->text();
    if (money != QString::number(wrapped(m_money)))
        problem +=
            QStringLiteral("the money shows \"%1\", the tally says %2 (%3 ticks, %4 charged); ")
                .arg(money)
                .arg(wrapped(m_money))
                .arg(m_ticks)
                .arg(m_chargedTicks);

    if (QApplication::activeModalWidget())
        problem += QStringLiteral("a modal box is still open; ");
    if (QApplication::activeWindow() != m_form.get())
        problem += QStringLiteral("the game's window is not the active one; ");
    if (!m_complaints.isEmpty())
        problem +=
            QStringLiteral("Qt complained: %1; ").arg(m_complaints.join(QLatin1String(" | ")));
    return problem;
}

QString Tst_RandomPlay::check(const Snapshot &before, const Outcome &expected)
{
    for (const Box &box : m_boxes->seen)
        ++m_events[box.icon == QMessageBox::NoIcon            ? QStringLiteral("hint box")
                : box.text.startsWith(QLatin1String("log10")) ? QStringLiteral("math box")
                                                              : QStringLiteral("error box")];
    if (expected.bonus)
        ++m_events[QStringLiteral("all-ones bonus")];
    if (expected.periodMs != before.periodMs
        && (expected.periodMs == shortestPeriodMs || expected.periodMs == longestPeriodMs))
        ++m_events[QStringLiteral("reached %1 ms").arg(expected.periodMs)];
    QString problem;
    if (m_boxes->seen != expected.boxes)
        problem += QStringLiteral("boxes shown: %1, expected: %2; ")
                       .arg(describe(m_boxes->seen), describe(expected.boxes));

    QString unreadable;
    const Board after = readBoard(&unreadable);
    m_money += expected.moneyChange;
    if (expected.dealtFrom && unreadable.isEmpty()) {
        for (const std::int32_t cell : after) {
            if (!dealable(cell, *expected.dealtFrom, expected.factor))
                problem += QStringLiteral("%1 dealt for range limit %2 and factor %3; ")
                               .arg(cell)
                               .arg(*expected.dealtFrom)
                               .arg(expected.factor);
        }
        if (expected.bonusOnDeal && allOnes(after)) {
            m_money += allOnesBonus;
            ++m_events[QStringLiteral("all-ones bonus")];
        }
        ++m_events[QStringLiteral("new deal")];
    } else if (!expected.dealtFrom && after != expected.cells) {
        problem += QStringLiteral("board %1, expected %2; ")
                       .arg(boardText(after), boardText(expected.cells));
    }

    if (m_form->gameRules().Factor() != expected.factor)
        problem += QStringLiteral("Factor %1, expected %2; ")
                       .arg(m_form->gameRules().Factor())
                       .arg(expected.factor);
    const int column = find<StringGrid>("StringGrid1")->currentIndex().column();
    if (column != expected.currentColumn)
        problem += QStringLiteral("current factor column %1, expected %2; ")
                       .arg(column)
                       .arg(expected.currentColumn);
    if (m_countdown->isChecked() != expected.countdown)
        problem += QStringLiteral("the countdown is %1; ").arg(expected.countdown ? "off" : "on");
    if (m_timer->interval() != expected.periodMs)
        problem += QStringLiteral("period %1 ms, expected %2 ms; ")
                       .arg(m_timer->interval())
                       .arg(expected.periodMs);
    if (button("Button6")->isEnabled() != expected.fasterEnabled
        || button("Button7")->isEnabled() != expected.slowerEnabled)
        problem += QStringLiteral("Faster %1 and Slower %2, expected %3 and %4; ")
                       .arg(button("Button6")->isEnabled())
                       .arg(button("Button7")->isEnabled())
                       .arg(expected.fasterEnabled)
                       .arg(expected.slowerEnabled);
    m_speedWritten = m_speedWritten || expected.speedWritten;
    const QString speed = find<QLineEdit>("Edit2")->text();
    if (m_speedWritten && speed != speedText(m_timer->interval()))
        problem += QStringLiteral("the speed text is \"%1\" at %2 ms; ")
                       .arg(speed)
                       .arg(m_timer->interval());

    return problem + checkInvariants();
}

void Tst_RandomPlay::thousandsOfRandomActionsKeepTheBooksAndTheInvariants()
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
    m_timer = find<QTimer>("Timer1");
    m_countdown = find<QCheckBox>("CheckBox1");
    // Connected after the game's own handler: every tick is counted as it comes, and one taken
    // while the countdown is on costs a unit.
    connect(m_timer, &QTimer::timeout, this, [this] {
        ++m_ticks;
        if (QApplication::activeModalWidget())
            ++m_events[QStringLiteral("tick under a box")];
        if (m_countdown->isChecked()) {
            ++m_chargedTicks;
            --m_money;
        }
    });
    m_boxes = std::make_unique<BoxCloser>(m_timer);
    qApp->installEventFilter(m_boxes.get());
    m_form->show();
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));

    const QString atStart = checkInvariants();
    QVERIFY2(atStart.isEmpty(),
        qPrintable(QStringLiteral("seed %1, at start: %2").arg(seed).arg(atStart)));

    std::deque<QString> history;
    QElapsedTimer clock;
    clock.start();
    for (int n = 1; n <= actionCount; ++n) {
        const Snapshot before = snapshot();
        m_boxes->seen.clear();
        // At short periods a box is sometimes left open over a few ticks, which take their units
        // while the action waits for the box.
        m_boxes->holdForTicks =
            before.periodMs <= boxHoldPeriodMs && chance(0.5) ? 1 + randomBelow(3) : 0;
        const Outcome expected = playOne(before);
        // Lets due ticks and repaints run, as the message loop would between two actions.
        QCoreApplication::processEvents();
        if (!m_boxes->seen.isEmpty() && QApplication::activeWindow() != m_form.get()) {
            // Without a window manager nobody hands the activation back once a box has gone;
            // a desktop would.
            m_form->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        }
        const QString problem =
            expected.problem.isEmpty() ? check(before, expected) : expected.problem;
        history.push_back(expected.what);
        if (history.size() > historyKept)
            history.pop_front();
        if (!problem.isEmpty()) {
            for (const QString &earlier : history)
                qInfo("  %s", qPrintable(earlier));
            QFAIL(qPrintable(QStringLiteral("seed %1, action %2 of %3 (%4): %5")
                                 .arg(seed)
                                 .arg(n)
                                 .arg(actionCount)
                                 .arg(expected.what, problem)));
        }
    }
    QStringList events;
    for (const auto &[event, count] : m_events)
        events << QStringLiteral("%1 %2").arg(event).arg(count);
    qInfo("random play: seed %u, %d actions in %lld ms, %d ticks of which %d charged, money %d; %s",
        seed, actionCount, static_cast<long long>(clock.elapsed()), m_ticks, m_chargedTicks,
        wrapped(m_money), qPrintable(events.join(QLatin1String(", "))));

    qApp->removeEventFilter(m_boxes.get());
    m_form.reset();
}

QTEST_MAIN(Tst_RandomPlay)
#include "tst_randomplay.moc"
