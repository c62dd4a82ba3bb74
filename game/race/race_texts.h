#pragma once
// The race messages in the player's language. The rules compose them when they happen, so every
// listener (the race screen, tests) reads the same text; without a translation table (a race built
// straight from a test) the English wording stands.

#include <string>

namespace game {

enum class OutReason;

namespace RaceTexts {

// Sentence `id` in the selected language, or `english` when there is no table or no such sentence.
std::string Sentence(int id, const char* english);
// "<name> eliminated." and the like, for the way the racer left the race.
std::string RacerOut(const std::string& name, OutReason reason);

}  // namespace RaceTexts

}  // namespace game
