#pragma once
// The consent screens show their texts in English or Spanish by their own rules, whatever language the
// player has selected, so they look sentences up in a named language of the translation table.

#include <string>

namespace engine {
class Text;
}

namespace game::ConsentTexts {

inline constexpr int ENGLISH = 1;
inline constexpr int SPANISH = 2;

// Sentence `sentence` in `language`; empty (and logged) while there is no translation reader.
std::string Get(int sentence, int language);
// Fills the widget when there is one.
void Put(engine::Text* widget, int sentence, int language);
// The translation reader's current language (0 before one is chosen or without a reader).
int ReaderLanguage();

}  // namespace game::ConsentTexts
