// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zornita developers
#pragma once

#include "recordingwindow.h"

#include <string>

namespace announce {

// The player's actions that are told.
enum class Action { Pick, NoMultiples, PrimeNumber, Hint, Factor, Faster, Slower };

// The one short sentence that tells a player what the action did, made from what it wrote;
// empty when there is nothing to tell (an action that a box already reported and that paid
// nothing, say). ranToItsEnd is false when the action ended in the error box.
std::string Sentence(Action action, const Writes &writes, bool ranToItsEnd);

} // namespace announce
