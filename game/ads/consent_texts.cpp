/*
 * Keeps the privacy wordings in a compile-time table and hands them out by line and language. Get
 * uses the enum value itself as the table index, and Put copies the result into a widget. The
 * lookup needs no translation reader, so the texts can be shown before one exists; only
 * ReaderLanguage asks for it.
 */
#include "game/ads/consent_texts.h"

#include <array>

#include "engine/ui/text.h"
#include "game/localisation/sentences_reader.h"

namespace game::ConsentTexts {

namespace {

// The views point at string literals, which last for the whole run, so a view returned by Get
// never dangles.
struct Wording {
    Line line;
    std::string_view english;
    std::string_view spanish;
};

// In the order of Line, which the lookup relies on (checked at compile time below).
constexpr std::array WORDINGS{
    Wording{Line::ConsentSentence,
            "I hereby give my consent for Quenderlyn to disclose the advertising id of my device to network "
            "advertising companies to offer me in-game advertisements based on my personal preferences.",
            "Por la presente, doy mi consentimiento para que Quenderlyn revele la id publicitaria de mi "
            "dispositivo a compañías de publicidad en red para que me ofrezcan anuncios en el juego en "
            "función de mis preferencias personales."},
    Wording{Line::Explanation,
            "By checking the box I indicate that I know I can withdraw my consent at any time and that I can "
            "get more information about the use that Quenderlyn makes of my personal data by clicking the "
            "Privacy Policy button in Options.",
            "Al marcar la casilla indico que sé que puedo retirar mi consentimiento en cualquier momento y "
            "que puedo conseguir más información acerca del uso que Quenderlyn hace de mis datos personales "
            "pulsando el botón Política de Privacidad en Opciones."},
    Wording{Line::Yes, "Yes", "Sí"},
    Wording{Line::No, "No", "No"},
    Wording{Line::Done, "Done", "Hecho"},
    Wording{Line::OtherLanguage, "Español", "English"},
    Wording{Line::DialogTitle, "PRIVACY", "PRIVACIDAD"},
    Wording{Line::DialogYes, "YES", "SÍ"},
    Wording{Line::DialogNo, "NO", "NO"},
    Wording{Line::DialogDone, "DONE", "HECHO"},
    Wording{Line::Accepted, "Advertising Consent Accepted.", "Consentimiento Publicitario Aceptado."},
    Wording{Line::Revoked, "Advertising Consent Revoked.", "Consentimiento Publicitario Denegado."},
    Wording{Line::Privacy, "Privacy", "Privacidad"},
};

// Each entry must sit at the index of its enum value, and the size must be the last value plus
// one: Privacy is 12, so 13 entries. A line added after Privacy must take its place in the size
// test.
constexpr bool InLineOrder() {
    for (std::size_t i = 0; i < WORDINGS.size(); ++i)
        if (static_cast<std::size_t>(WORDINGS[i].line) != i) return false;
    return WORDINGS.size() == static_cast<std::size_t>(Line::Privacy) + 1;
}
static_assert(InLineOrder(), "one wording per consent line, in the order of Line");

}  // namespace

std::string_view Get(Line line, int language) {
    // The index is not range-checked, so `line` must be a declared enumerator. OtherLanguage, for
    // example, is entry 5 and reads "English" for SPANISH and "Español" otherwise.
    const Wording& wording = WORDINGS[static_cast<std::size_t>(line)];
    return language == SPANISH ? wording.spanish : wording.english;
}

void Put(engine::Text* widget, Line line, int language) {
    if (widget != nullptr) widget->text.assign(Get(line, language));
}

// 0 matches neither ENGLISH nor SPANISH, which leaves the fallback to the caller's own comparison.
int ReaderLanguage() {
    return SentencesReader::instance != nullptr ? SentencesReader::instance->idLanguage : 0;
}

}  // namespace game::ConsentTexts
