/*
 * Looks sentences up in the translation reader for a language the caller names, and puts them on
 * widgets. A missing reader is allowed for: a lookup then gives an empty string, so Put blanks its
 * widget.
 */
#include "game/ads/consent_texts.h"

#include "engine/log.h"
#include "engine/ui/text.h"
#include "game/localisation/sentences_reader.h"

namespace game::ConsentTexts {

std::string Get(int sentence, int language) {
    if (SentencesReader::instance == nullptr) {
        engine::Log::Warning("Consent texts: no translation reader; sentence {} left empty", sentence);
        return {};
    }
    return SentencesReader::instance->Translation(sentence, language);
}

void Put(engine::Text* widget, int sentence, int language) {
    if (widget != nullptr) widget->text = Get(sentence, language);
}

int ReaderLanguage() {
    return SentencesReader::instance != nullptr ? SentencesReader::instance->idLanguage : 0;
}

}  // namespace game::ConsentTexts
