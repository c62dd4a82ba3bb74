#pragma once
// Chooses the language once the translation table has loaded: the one the player picked in the options,
// kept from run to run, or else from the device's system language: Spanish or Catalan give Spanish (2),
// anything else `defaultLanguage`. It must be enabled in the scene of the reader so that it is listening
// before the table loads.

#include <string_view>

#include "engine/component.h"

namespace game {

class LanguageSetter : public engine::Component {
public:
    static inline constexpr int SPANISH = 2;
    // The player's own pick (a preference), apart from the language in use, which every start writes.
    static inline constexpr const char* CHOSEN_KEY = "LanguageChosen";

    int defaultLanguage = 1;

    // The language index for a two-letter system language code.
    int LanguageFor(std::string_view systemLanguage) const;
    // The player picks `language` (an index of the table): in use at once and at the next starts.
    static void ChooseLanguage(int language);

    void OnEnable() override;
    void OnDisable() override;

private:
    void SetLanguage();
};

}  // namespace game
