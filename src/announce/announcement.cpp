// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#include "announcement.h"

#include "gamerules.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

// Every sentence the game speaks is made here, in English like the captions.
namespace announce {

namespace {

    // The cells in the order a player reads the board: top left, top right, bottom left,
    // bottom right.
    constexpr std::array<rules::Cell, 4> readingOrder = { rules::Cell::Button2,
        rules::Cell::Button1, rules::Cell::Button4, rules::Cell::Button3 };

    // Joins the items as a spoken list: one stands alone, two give "3 and 5", four give "3, 5, 7
    // and 9". No items give an empty text.
    std::string list(const std::vector<std::string> &items)
    {
        std::string text;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (i > 0)
                text += i + 1 == items.size() ? " and " : ", ";
            text += items[i];
        }
        return text;
    }

    // Cells that the action did not write are skipped, so only new captions are read out. The
    // sentence parts that other text may follow end in a space, as this one does.
    std::string newNumbers(const Writes &writes)
    {
        std::vector<std::string> numbers;
        for (rules::Cell cell : readingOrder) {
            if (const auto &caption = writes.captions[rules::cellIndex(cell)])
                numbers.push_back(*caption);
        }
        return "New numbers " + list(numbers) + ". ";
    }

    // The sign is dropped because the words "paid" and "taken" carry it. The changes are 32-bit
    // values held in 64 bits, so negating even -2147483648 does not overflow.
    std::string amount(std::int64_t value)
    {
        return std::to_string(value < 0 ? -value : value);
    }

    std::string paidOrTaken(std::int64_t change)
    {
        if (change == 0)
            return "nothing taken";
        return amount(change) + (change > 0 ? " paid" : " taken");
    }

    // Gives the last money text written, or nothing when the action left the money alone. It
    // closes the sentence, so it has no space after it.
    std::string money(const Writes &writes)
    {
        return writes.money ? "Money " + *writes.money + "." : std::string();
    }

    // Adds in 64 bits, so several changes that each wrapped to 32 bits can be summed without
    // wrapping again.
    std::int64_t total(const std::vector<std::int64_t> &changes)
    {
        std::int64_t sum = 0;
        for (std::int64_t change : changes)
            sum += change;
        return sum;
    }

    // The all-ones bonus comes last, once, after the action's own pay; the board then shows four
    // 1s, so a last change of the bonus's size after another change is the bonus.
    bool endsWithBonus(const Writes &writes)
    {
        // A single change is the action's own pay, even when it happens to equal the bonus.
        return writes.moneyChanges.size() >= 2 && writes.moneyChanges.back() == rules::allOnesBonus;
    }

    std::string bonus()
    {
        return "All ones: bonus " + std::to_string(rules::allOnesBonus) + ". ";
    }

    // The outcome is inferred from the writes: exactly one cell rewritten is a right pick, and
    // anything else is told as a wrong one with the new numbers. The count is of cells, not of
    // writes, so a cell written twice counts once.
    std::string pick(const Writes &writes)
    {
        const bool withBonus = endsWithBonus(writes);
        std::string text;
        if (writes.captionsWritten() == 1) {
            for (const auto &caption : writes.captions) {
                if (caption)
                    text = "Right: " + *caption + ". ";
            }
        } else {
            text = "Wrong. " + newNumbers(writes);
        }
        return text + (withBonus ? bonus() : std::string()) + money(writes);
    }

    std::string noMultiples(const Writes &writes)
    {
        const std::int64_t change = total(writes.moneyChanges);
        if (writes.captionsWritten() == 4)
            return "Right: no multiples, " + paidOrTaken(change) + ". " + newNumbers(writes)
                + money(writes);
        // The cost is charged per cell that is not a multiple, so the count comes back from the
        // money: a change of minus three times the cost gives 3 such cells and 4 - 3 = 1 multiple.
        // No change at all gives 4 multiples and "nothing taken".
        const std::int64_t nonMultiples = -change / rules::noMultiplesCostPerCell;
        const std::int64_t multiples = 4 - nonMultiples;
        const std::string which = multiples == 4 ? std::string("all four numbers are multiples")
            : multiples == 1                     ? std::string("1 number is a multiple")
                             : std::to_string(multiples) + " numbers are multiples";
        return "Wrong: " + which + ", " + paidOrTaken(change) + ". " + money(writes);
    }

    std::string primeNumber(const Writes &writes)
    {
        const bool withBonus = endsWithBonus(writes);
        // The bonus is removed from a copy before the division below, or it would be counted as
        // further primes. It is told separately, after the action's own pay.
        std::vector<std::int64_t> own = writes.moneyChanges;
        if (withBonus)
            own.pop_back();
        const std::int64_t change = total(own);
        std::string text;
        if (change < 0) {
            text = "No prime numbers, " + paidOrTaken(change) + ". ";
        } else {
            // The pay is a fixed amount per prime, so a change of twice primePayPerCell means that
            // 2 cells were turned into 1.
            const std::int64_t primes = change / rules::primePayPerCell;
            text = (primes == 1 ? std::string("1 prime number")
                                : std::to_string(primes) + " prime numbers")
                + " turned into 1, " + paidOrTaken(change) + ". ";
        }
        return text + (withBonus ? bonus() : std::string()) + money(writes);
    }

    std::string hint(const Writes &writes)
    {
        const std::string cost = paidOrTaken(total(writes.moneyChanges));
        // Whether a message box was shown is what tells a hint from none. The box has already
        // given its text, so the sentence adds only the cost and the money.
        if (writes.messageShown)
            return "Hint, " + cost + ". " + money(writes);
        return "No hint for this factor, " + cost + ". " + money(writes);
    }

    // Shared by both speed buttons. The parts follow from what was noted, not from which button
    // was pressed, so a step off a bound can tell that the other button is on again.
    std::string speed(const Writes &writes)
    {
        std::string text = writes.speed ? "Speed " + *writes.speed + "." : std::string();
        if (writes.fasterOff)
            text += " Faster is off.";
        if (writes.slowerOff)
            text += " Slower is off.";
        if (writes.fasterOn)
            text += " Faster is on again.";
        if (writes.slowerOn)
            text += " Slower is on again.";
        return text;
    }

    // An action that ended in the error box: the box has told the error; what was paid or
    // taken before it is told once the box has closed.
    std::string beforeTheError(const Writes &writes)
    {
        // With no money written, the error box has told everything and the sentence stays empty.
        if (!writes.money)
            return std::string();
        return "Before the error, " + paidOrTaken(total(writes.moneyChanges)) + ". "
            + money(writes);
    }

} // namespace

std::string Sentence(Action action, const Writes &writes, bool ranToItsEnd)
{
    // This comes before the choice by action, because the functions below read meaning into absent
    // writes: a pick cut short before any caption was written would be told as "Wrong".
    if (!ranToItsEnd)
        return beforeTheError(writes);
    switch (action) {
    case Action::Pick:
        return pick(writes);
    case Action::NoMultiples:
        return noMultiples(writes);
    case Action::PrimeNumber:
        return primeNumber(writes);
    case Action::Hint:
        return hint(writes);
    case Action::Factor:
        return writes.factor ? "Factor " + *writes.factor + "." : std::string();
    // Both leave the switch for the common return below, which also gives the function a value on
    // every path.
    case Action::Faster:
    case Action::Slower:
        break;
    }
    return speed(writes);
}

} // namespace announce
