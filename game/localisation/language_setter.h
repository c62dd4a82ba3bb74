#pragma once
// Chooses the language from the device's system language once the translation table has loaded:
// Spanish or Catalan give Spanish (2), anything else `defaultLanguage`. It must be enabled in the scene
// of the reader so that it is listening before the table loads; the choice is made anew at every start.

#include <string_view>

#include "engine/component.h"

namespace game {

class LanguageSetter : public engine::Component {
public:
    static inline constexpr int SPANISH = 2;

    int defaultLanguage = 1;

    // The language index for a two-letter system language code.
    int LanguageFor(std::string_view systemLanguage) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void SetLanguage();
};

}  // namespace game
