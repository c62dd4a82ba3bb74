#pragma once
// The race messages in the player's language. The rules compose them when they happen, so every
// listener (the race screen, tests) reads the same text; without a translation table (a race built
// straight from a test) the English wording stands.

#include <string>
#include <string_view>

namespace game {

enum class OutReason;

namespace RaceTexts {

// Sentence `id` in the selected language, or `english` when there is no table or no such sentence. A view
// of the table's own text (or of `english`): a lookup copies nothing.
std::string_view Sentence(int id, const char* english);
// "<name> eliminated." and the like, for the way the racer left the race, written into `text` (whose room
// is reused: a racer goes out in the middle of the race).
void RacerOut(std::string& text, std::string_view name, OutReason reason);

}  // namespace RaceTexts

}  // namespace game
