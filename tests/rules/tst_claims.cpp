#include "exception.h"
#include "game.h"
#include "gamerules.h"
#include "testvalues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Primality of every number from first to last, by a sieve over that window: an answer
// reached independently of trial division.
std::vector<bool> sievePrimes(std::int64_t first, std::int64_t last)
{
    std::vector<bool> prime(static_cast<std::size_t>(last - first + 1), true);
    for (std::int64_t n = first; n <= std::min<std::int64_t>(last, 1); ++n)
        prime[static_cast<std::size_t>(n - first)] = false;
    for (std::int64_t p = 2; p * p <= last; ++p) {
        const std::int64_t start = std::max(p * p, (first + p - 1) / p * p);
        for (std::int64_t multiple = start; multiple <= last; multiple += p)
            prime[static_cast<std::size_t>(multiple - first)] = false;
    }
    return prime;
}

TEST(IsPrime, findsExactlyThePrimesUpTo100000)
{
    const std::vector<bool> prime = sievePrimes(1, 100000);
    for (std::int32_t a = 1; a <= 100000; ++a) {
        const bool expected = prime[static_cast<std::size_t>(a - 1)];
        ASSERT_EQ(rules::IsPrime(a), expected) << a;
        ASSERT_EQ(rules::IsPrimeFast(a), expected) << a;
    }
}

TEST(IsPrime, judgesChosenLargeValues)
{
    struct Case
    {
        const char *name;
        std::int32_t value;
        bool prime;
    };
    const Case cases[] = {
        { "largest cell", largest, true },
        { "largest prime below it", 2147483629, true },
        { "another prime near the top", 2147483587, true },
        { "even number below the largest", 2147483646, false },
        { "46340 squared", 2147395600, false },
        { "square of the largest prime below 46341", 2147117569, false },
        { "square of 46327", 2146190929, false },
        { "square of 46309", 2144523481, false },
        { "square of 46271", 2141005441, false },
        { "product of 46327 and 46337", 2146654199, false },
        { "product of 46307 and 46309", 2144430863, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rules::IsPrime(c.value), c.prime);
        EXPECT_EQ(rules::IsPrimeFast(c.value), c.prime);
    }
}

TEST(IsPrimeFast, rejectsStrongPseudoprimes)
{
    // Composites that pass the strong probable-prime test to base 2, base 3, or several bases
    // at once, and some Carmichael numbers.
    const std::int32_t composites[] = {
        2047,
        3277,
        4033,
        4681,
        8321,
        15841,
        29341,
        42799,
        49141,
        52633,
        65281,
        74665,
        80581,
        85489,
        88357,
        90751,
        121,
        703,
        1891,
        3281,
        8401,
        8911,
        10585,
        12403,
        16531,
        18721,
        19345,
        23521,
        31621,
        561,
        1105,
        1729,
        2465,
        2821,
        6601,
        41041,
        62745,
        1373653,
        1530787,
        1987021,
        2284453,
        3116107,
        5173601,
        6787327,
        11541307,
        13694761,
        15978007,
        16070429,
        16879501,
        25326001,
        161304001,
        960946321,
        1157839381,
    };
    for (const std::int32_t a : composites) {
        SCOPED_TRACE(a);
        EXPECT_FALSE(rules::IsPrime(a));
        EXPECT_FALSE(rules::IsPrimeFast(a));
    }
}

TEST(IsPrimeFast, agreesWithASieveBelowTheLargestCell)
{
    constexpr std::int32_t count = 300000;
    constexpr std::int32_t first = largest - count + 1;
    const std::vector<bool> prime = sievePrimes(first, largest);
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t a = first + i;
        ASSERT_EQ(rules::IsPrimeFast(a), prime[static_cast<std::size_t>(i)]) << a;
    }
    // The full scan is slow up here, so only the top of the window checks it.
    for (std::int32_t i = count - 2000; i < count; ++i) {
        const std::int32_t a = first + i;
        ASSERT_EQ(rules::IsPrime(a), prime[static_cast<std::size_t>(i)]) << a;
    }
}

struct ClaimCase
{
    const char *name;
    std::int32_t factor;
    const char *range;
    const char *money;
    Board cells;
    std::vector<std::int32_t> draws; // every one of them must be taken
    Texts moneyWrites;
    Board cellsAfter;
};

void checkClaim(const ClaimCase &c, void (rules::GameRules::*claim)())
{
    Game game;
    game.chooseFactor(c.factor);
    game.window.rangeText = c.range;
    game.window.money = c.money;
    game.window.cells = c.cells;
    game.random.push(c.draws);

    (game.rules.*claim)();

    EXPECT_EQ(game.window.moneyWrites, c.moneyWrites);
    EXPECT_EQ(game.window.cells, c.cellsAfter);
    EXPECT_EQ(game.random.left(), 0u);
}

TEST(ClaimNoMultiples, paysAndDealsOrChargesEachNonMultiple)
{
    const ClaimCase cases[] = {
        { "no multiple: pays 20 and deals in order", 3, "10", "12", { "10", "14", "25", "7" },
            { 4, 0, 9, 5, 2, 0, 3, 7, 6 }, { "32" }, { "5", "9", "1", "8" } },
        { "two multiples: costs 5 for each of the other two", 3, "10", "12",
            { "10", "12", "25", "9" }, {}, { "2" }, { "10", "12", "25", "9" } },
        { "four multiples: costs nothing", 3, "10", "12", { "6", "12", "3", "9" }, {}, { "12" },
            { "6", "12", "3", "9" } },
        { "one multiple: costs 15", 2, "10", "0", { "3", "5", "8", "7" }, {}, { "-15" },
            { "3", "5", "8", "7" } },
        { "four 1s are no multiples: pays 20 and no bonus for a deal of 1s", 2, "1", "0",
            { "1", "1", "1", "1" }, { 0, 0, 0, 0, 0, 0, 0, 0 }, { "20" }, { "1", "1", "1", "1" } },
        { "the largest cells with factor 25", 25, "1", "0",
            { "2147483647", "2147483646", "24", "1" }, { 0, 0, 0, 0, 0, 0, 0, 0 }, { "20" },
            { "1", "1", "1", "1" } },
    };
    for (const ClaimCase &c : cases) {
        SCOPED_TRACE(c.name);
        checkClaim(c, &rules::GameRules::ClaimNoMultiples);
    }
}

TEST(ClaimNoMultiples, badRangeTextKeepsThePayAndTheBoard)
{
    Game game;
    game.chooseFactor(3);
    game.window.rangeText = "abc";
    game.window.money = "12";
    const Board board { "10", "14", "25", "7" };
    game.window.cells = board;
    game.random.push({ 0, 0, 0, 0, 0, 0, 0, 0 });

    EXPECT_THROW(game.rules.ClaimNoMultiples(), rules::EConvertError);
    EXPECT_EQ(game.window.money, "32");
    EXPECT_EQ(game.window.cells, board);
    EXPECT_EQ(game.random.taken, 0);

    // The board still holds no multiple, so the next claim is judged right again.
    EXPECT_THROW(game.rules.ClaimNoMultiples(), rules::EConvertError);
    EXPECT_EQ(game.window.money, "52");
}

TEST(ClaimPrimeNumber, paysForEachPrimeOrChargesOnce)
{
    const ClaimCase cases[] = {
        { "two primes pay, one at a time", 2, "1000", "40", { "7", "12", "1", "13" }, {},
            { "60", "80" }, { "1", "12", "1", "1" } },
        { "the last prime completes the board of 1s", 2, "1000", "40", { "1", "1", "1", "17" }, {},
            { "60", "110" }, { "1", "1", "1", "1" } },
        { "no prime costs 20 once", 2, "1000", "40", { "4", "9", "15", "1" }, {}, { "20" },
            { "4", "9", "15", "1" } },
        { "four primes, then the bonus", 2, "1000", "0", { "2", "3", "5", "7" }, {},
            { "20", "40", "60", "80", "130" }, { "1", "1", "1", "1" } },
        { "equal primes both pay", 2, "1000", "0", { "5", "5", "8", "8" }, {}, { "20", "40" },
            { "1", "1", "8", "8" } },
        { "squares of primes are not prime", 2, "1000", "0", { "4", "9", "25", "49" }, {},
            { "-20" }, { "4", "9", "25", "49" } },
        { "the largest cell is prime", 2, "1000", "0",
            { "2147483646", "2147483647", "2147395600", "1" }, {}, { "20" },
            { "2147483646", "1", "2147395600", "1" } },
    };
    for (const ClaimCase &c : cases) {
        SCOPED_TRACE(c.name);
        checkClaim(c, &rules::GameRules::ClaimPrimeNumber);
        // Neither the factor nor the range limit plays a part, not even an unreadable one.
        ClaimCase otherSettings = c;
        otherSettings.factor = 25;
        otherSettings.range = "abc";
        checkClaim(otherSettings, &rules::GameRules::ClaimPrimeNumber);
    }
}

TEST(ClaimPrimeNumber, paysTheBonusOnEveryPressOverFourOnes)
{
    Game game;
    game.window.cells = { "1", "1", "1", "1" };
    for (int press = 0; press < 3; ++press)
        game.rules.ClaimPrimeNumber();
    // No prime costs 20, then the board of 1s earns the bonus: 30 more on every press.
    EXPECT_EQ(game.window.moneyWrites, (Texts { "-20", "30", "10", "60", "40", "90" }));
    EXPECT_EQ(game.window.cells, (Board { "1", "1", "1", "1" }));
}

} // namespace
