#pragma once
// A race time as the player reads it, "MM:SS:HH" (minutes, seconds, hundredths): 83.456 s reads
// 01:23:45. The HUD writes it every frame, so two of the forms write into storage the caller keeps.

#include <string>

namespace game::RaceTimeText {

std::string Format(float time);
// Writes into a caller's buffer of at least 12 characters, for per-frame use; returns the length.
int Format(float time, char* out, int capacity);
// Writes the text into `out`, reusing its storage: per-frame texts allocate nothing.
void Format(float time, std::string& out);

}  // namespace game::RaceTimeText
