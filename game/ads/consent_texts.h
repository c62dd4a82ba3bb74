#pragma once
// The privacy texts, in English and Spanish, kept here rather than in the translation table: the consent
// question comes before anything else at a first start, so a table that is missing or refused must not
// leave it blank. The screens pick the language by their own rules (the start-up screen has its own
// switch), so every text is looked up in a named language.

#include <string_view>

namespace engine {
class Text;
}

namespace game::ConsentTexts {

// The translation reader's numbers for the two languages.
inline constexpr int ENGLISH = 1;
inline constexpr int SPANISH = 2;

enum class Line {
    ConsentSentence,
    Explanation,
    // The start-up screen's check box label, button and language switch (naming the other language).
    Yes,
    No,
    Done,
    OtherLanguage,
    // The package consent dialog's own wording.
    DialogTitle,
    DialogYes,
    DialogNo,
    DialogDone,
    // The options check box's confirmation alert.
    Accepted,
    Revoked,
    Privacy,
};

// `line` in `language`; any language but Spanish reads English.
std::string_view Get(Line line, int language);
// Fills the widget when there is one.
void Put(engine::Text* widget, Line line, int language);
// The translation reader's current language (0 before one is chosen or without a reader).
int ReaderLanguage();

}  // namespace game::ConsentTexts
