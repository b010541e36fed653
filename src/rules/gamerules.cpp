// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#include "gamerules.h"

#include "inttext.h"
#include "primality.h"

#include <cmath>
#include <limits>
#include <string>
#include <utility>

namespace rules {

namespace {

    constexpr std::int32_t largestCell = std::numeric_limits<std::int32_t>::max();

    struct Hint
    {
        std::int32_t factor;
        const char *message;
    };

    // Searched in this order.
    constexpr Hint hints[] = {
        { 2, "На 2 делятся числа, оканчивающиеся на 0, 2, 4, 6, 8." },
        { 3, "На 3 делятся числа, сумма цифр которых делится на 3." },
        { 4,
            "Число делится на 4, если число, состоящее из его последних двух цифр, делится на 4." },
        { 5, "На 5 делятся числа, оканчивающиеся на 0 или 5." },
        { 9, "На 9 делятся числа, сумма цифр которых делится на 9." },
        { 10, "На 10 делятся числа, оканчивающиеся на 0." },
        { 25, "На 25 делятся числа, оканчивающиеся на 00, 25, 50, 75." },
    };

    // Signed 32-bit sum that wraps instead of overflowing.
    std::int32_t wrappingAdd(std::int32_t a, std::int32_t b)
    {
        // Unsigned addition wraps modulo 2^32, where signed overflow would be undefined:
        // 2147483647 + 5 gives -2147483644.
        return static_cast<std::int32_t>(
            static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
    }

    // Widened so that no pair of 32-bit values can overflow the remainder.
    bool isMultiple(std::int32_t a, std::int32_t factor)
    {
        // The factor must not be 0. A value of 0 counts as a multiple of every other factor, and
        // negative values work too.
        return std::int64_t { a } % factor == 0;
    }

} // namespace

const char *HintFor(std::int32_t factor)
{
    for (const Hint &hint : hints) {
        if (hint.factor == factor)
            return hint.message;
    }
    return nullptr;
}

GameRules::GameRules(GameWindow &window, RandomSource &random, Clock clock)
    : m_window(window)
    , m_random(random)
    , m_clock(std::move(clock))
{
}

void GameRules::SeedRandom()
{
    // The cast keeps the low 32 bits of the time, so two games started within the same second get
    // the same seed.
    m_random.seed(static_cast<std::uint32_t>(m_clock()));
}

void GameRules::DealFirstNumbers()
{
    for (const Cell cell : allCells)
        writeCell(cell, FreshNumber());
}

std::int32_t GameRules::RandomBelow(std::int32_t n)
{
    // Guards the remainder below against a zero divisor, and returns before a draw is used up.
    if (n == 0)
        return 0;
    // The draw is never negative, so the remainder lies from 0 to |n| - 1 for either sign.
    return static_cast<std::int32_t>(std::int64_t { m_random.draw() } % n);
}

// A limit of 10 or -10 gives 1 to 10, and a limit of 0 gives 1. The sum is 64-bit so that adding 1
// cannot overflow before the clamp.
std::int32_t GameRules::FreshNumber()
{
    const std::int32_t r = readRangeLimit();
    const std::int64_t number = std::int64_t { RandomBelow(r) } + 1;
    // Only the range limit -2147483648 reaches past the largest cell, by one.
    return number > largestCell ? largestCell : static_cast<std::int32_t>(number);
}

// Deals a plain number from the range, except when the second draw, from 0 to 3, is 1: then it
// deals a multiple of the factor. The first candidate is drawn even if it is then replaced, so
// changing the order of the draws changes which numbers a given seed deals.
std::int32_t GameRules::MixedNumber()
{
    const std::int32_t r1 = readRangeLimit();
    std::int64_t candidate = std::int64_t { RandomBelow(r1) } + 1;
    const std::int32_t q = RandomBelow(4);
    if (q == 1) {
        const std::int32_t r2 = readRangeLimit();
        // With limit 100 and factor 7, 100 / 7 is 14, so the multiples run from 7 to 98. A limit
        // smaller than the factor divides to 0 and deals the factor itself, even though it exceeds
        // the limit.
        candidate = std::int64_t { m_factor } * (std::int64_t { RandomBelow(r2 / m_factor) } + 1);
        // With the range limit -2147483648 the largest multiple can be 2147483648: deal the
        // largest multiple that fits in a cell instead.
        if (candidate > largestCell)
            candidate -= m_factor;
    } else if (candidate > largestCell) {
        candidate = largestCell;
    }
    return static_cast<std::int32_t>(candidate);
}

std::int32_t GameRules::ScoreStep(std::int32_t r)
{
    // Once the box has closed the step counts as 0, so a pick still goes on with the base amount
    // alone.
    if (r <= 0) {
        m_window.showMathError(std::string("log10: ") + (r == 0 ? "SING" : "DOMAIN") + " error");
        return 0;
    }
    // Both roundings to single precision are part of the rule: they decide the table's edges.
    const float limit = static_cast<float>(r);
    // The cast below truncates: 1 to 9 give 0, 10 gives 1 and 100 gives 2. This rounding can lift
    // a value over an edge first: 9999999 gives 7, not 6.
    const float logarithm = static_cast<float>(std::log10(static_cast<double>(limit)));
    return static_cast<std::int32_t>(logarithm);
}

// With limit 100 and factor 2 the step is 2: picking 14 pays 7 and leaves 7 in the cell, while
// picking 15 costs 7 and deals all four cells again.
void GameRules::PickNumber(Cell cell)
{
    // The cell and the limit are read before anything is written, so an error in either read
    // leaves money and board as they were.
    const std::int32_t a = readCell(cell);
    const std::int32_t r = readRangeLimit();
    const std::int32_t s = ScoreStep(r);
    if (isMultiple(a, m_factor)) {
        addMoney(s + pickBaseAmount);
        writeCell(cell, a / m_factor);
    } else {
        addMoney(-pickBaseAmount - s);
        for (const Cell each : allCells)
            writeCell(each, MixedNumber());
    }
    ApplyAllOnesBonus();
}

void GameRules::ApplyAllOnesBonus()
{
    // The loop does not stop at the first mismatch, so all four captions are read and converted
    // each time.
    bool allOnes = true;
    for (const Cell cell : allCells) {
        if (readCell(cell) != 1)
            allOnes = false;
    }
    if (allOnes)
        addMoney(allOnesBonus);
}

void GameRules::ClaimNoMultiples()
{
    std::int32_t nonMultiples = 0;
    for (const Cell cell : allCells) {
        if (!isMultiple(readCell(cell), m_factor))
            ++nonMultiples;
    }
    // The claim holds only if none of the four cells is a multiple. With three non-multiples it
    // fails and costs 15.
    if (nonMultiples == 4) {
        addMoney(noMultiplesPay);
        for (const Cell cell : allCells)
            writeCell(cell, MixedNumber());
    } else {
        // Written back even when unchanged: a board of four multiples costs nothing.
        addMoney(-noMultiplesCostPerCell * nonMultiples);
    }
}

// Each prime is paid for and turned into 1 as the loop reaches it, so an error in a later cell
// does not undo the earlier ones.
void GameRules::ClaimPrimeNumber()
{
    bool foundPrime = false;
    for (const Cell cell : allCells) {
        if (IsPrime(readCell(cell))) {
            foundPrime = true;
            addMoney(primePayPerCell);
            m_window.setButtonCaption(cell, "1");
        }
    }
    if (!foundPrime)
        addMoney(-noPrimeCost);
    // The ones just written can complete the board: 2, 3, 5 and 7 pay 80, then the bonus adds 50.
    ApplyAllOnesBonus();
}

void GameRules::BuyHint()
{
    // A factor without a hint, such as 6, opens no box, but the price is still taken.
    if (const char *hint = HintFor(m_factor))
        m_window.showMessage(hint);
    // Read the money only after the box has closed: ticks may have taken some meanwhile.
    addMoney(-hintPrice);
}

void GameRules::ChooseFactor(std::int32_t ACol, std::int32_t ARow)
{
    // The member changes only after the conversion has succeeded, so an error keeps both the old
    // factor and its label. The new value becomes the divisor in later actions.
    m_factor = StrToInt(m_window.stringGrid1Cells(ACol, ARow));
    m_window.setLabel3Caption(IntToStr(m_factor));
}

void GameRules::CountdownTick()
{
    if (m_window.checkBox1Checked())
        addMoney(-countdownTickCost);
}

void GameRules::SpeedUp()
{
    const std::uint32_t interval = m_window.timer1Interval();
    // Above 100 ms the step is 100, otherwise 10: 200 goes to 100, then to 90. Only this branch
    // enables Button7, since it is disabled at 10000, where the next step down is a coarse one.
    if (interval > fineStepThresholdMs) {
        m_window.setTimer1Interval(interval - coarseStepMs);
        m_window.setButton7Enabled(true);
    } else if (interval > shortestPeriodMs) {
        m_window.setTimer1Interval(interval - fineStepMs);
        // The period is read back from the window, and the exact comparison relies on the steps
        // landing on 10.
        if (m_window.timer1Interval() == shortestPeriodMs)
            m_window.setButton6Enabled(false);
    }
    writeSpeedText();
}

void GameRules::SlowDown()
{
    const std::uint32_t interval = m_window.timer1Interval();
    // At exactly 100 the coarse step applies, so 90 goes to 100 and then to 200, retracing the
    // steps of SpeedUp.
    if (interval < fineStepThresholdMs) {
        m_window.setTimer1Interval(interval + fineStepMs);
        m_window.setButton6Enabled(true);
    } else if (interval < longestPeriodMs) {
        m_window.setTimer1Interval(interval + coarseStepMs);
        if (m_window.timer1Interval() == longestPeriodMs)
            m_window.setButton7Enabled(false);
    }
    writeSpeedText();
}

std::int32_t GameRules::readRangeLimit() const
{
    return StrToInt(m_window.comboBox1Text());
}

std::int32_t GameRules::readCell(Cell cell) const
{
    return StrToInt(m_window.buttonCaption(cell));
}

void GameRules::writeCell(Cell cell, std::int32_t value)
{
    m_window.setButtonCaption(cell, IntToStr(value));
}

void GameRules::addMoney(std::int32_t amount)
{
    // An error in reading the money leaves it unwritten and also ends the calling action at that
    // point.
    const std::int32_t money = StrToInt(m_window.edit1Text());
    m_window.setEdit1Text(IntToStr(wrappingAdd(money, amount)));
}

void GameRules::writeSpeedText()
{
    // The period is read again after any change, so the text shows what the window now holds: 250
    // ms becomes 0.25.
    const long double seconds =
        static_cast<long double>(static_cast<float>(m_window.timer1Interval()))
        * millisecondsToSeconds;
    m_window.setEdit2Text(FloatToStr(seconds, m_window.decimalSeparator()));
}

} // namespace rules
