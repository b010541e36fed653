// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
// The costliest player actions on the costliest board: four 2147483647s, the largest prime a
// cell can hold. Each must stay far inside one 60 Hz frame.
#include "gamerules.h"
#include "memorywindow.h"
#include "primality.h"
#include "trialdivision.h"

#include <benchmark/benchmark.h>

namespace {

constexpr std::int32_t largestPrime = 2147483647;

struct Board
{
    MemoryWindow window;
    rules::MersenneRandomSource random;
    rules::GameRules game { window, random };

    Board() { random.seed(1); }
    void reset()
    {
        window.cells.fill(std::to_string(largestPrime));
        window.money = "0";
        window.rangeText = "1000";
    }
};

template <typename Action> void runOnFreshBoards(benchmark::State &state, Action action)
{
    Board board;
    for (auto _ : state) {
        state.PauseTiming();
        board.reset();
        state.ResumeTiming();
        action(board.game);
    }
}

void PickNumber(benchmark::State &state)
{
    runOnFreshBoards(state, [](rules::GameRules &game) { game.PickNumber(rules::Cell::Button1); });
}

void ClaimNoMultiples(benchmark::State &state)
{
    runOnFreshBoards(state, [](rules::GameRules &game) { game.ClaimNoMultiples(); });
}

void ClaimPrimeNumber(benchmark::State &state)
{
    runOnFreshBoards(state, [](rules::GameRules &game) { game.ClaimPrimeNumber(); });
}

// The definition's own scan, for comparison with the test the game runs.
void TrialDivision(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(IsPrimeByTrialDivision(largestPrime));
}

void IsPrime(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(rules::IsPrime(largestPrime));
}

} // namespace

BENCHMARK(PickNumber)->Unit(benchmark::kMicrosecond);
BENCHMARK(ClaimNoMultiples)->Unit(benchmark::kMicrosecond);
BENCHMARK(ClaimPrimeNumber)->Unit(benchmark::kMicrosecond);
BENCHMARK(TrialDivision)->Unit(benchmark::kMicrosecond);
BENCHMARK(IsPrime)->Unit(benchmark::kMicrosecond);
