#pragma once

#include <QString>

#include <optional>

// What the chosen final draw means for the pairs the groups send to it: with `groups` groups of
// which `qualifiers` each go on, either the draw is too large (everyone passes with a bye) or
// some pairs play a play-in round first. None when the qualifiers fill the draw exactly, or
// when fewer than two pairs qualify.
std::optional<QString> playoffCompositionHint(int groups, int qualifiers, int drawSize);
