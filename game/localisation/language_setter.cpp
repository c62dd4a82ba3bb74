/*
 * When the table's load event fires, maps the device language to an index and passes it to the
 * reader, which stores it as the selected language.
 */
#include "game/localisation/language_setter.h"

#include "engine/device.h"
#include "game/localisation/sentences_reader.h"

namespace game {

// Compares the whole code: "es" gives 2, while a longer form such as "es-MX" gives
// defaultLanguage.
int LanguageSetter::LanguageFor(std::string_view systemLanguage) const {
    if (systemLanguage == "es" || systemLanguage == "ca") return SPANISH;
    return defaultLanguage;
}

void LanguageSetter::OnEnable() { SentencesReader::OnLoadDictionary.Add<&LanguageSetter::SetLanguage>(this); }

void LanguageSetter::OnDisable() {
    SentencesReader::OnLoadDictionary.Remove<&LanguageSetter::SetLanguage>(this);
}

void LanguageSetter::SetLanguage() {
    if (SentencesReader::instance == nullptr) return;
    SentencesReader::instance->ChangeDefaultLanguage(LanguageFor(engine::Device::SystemLanguage()));
}

}  // namespace game
