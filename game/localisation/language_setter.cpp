#include "game/localisation/language_setter.h"

#include "engine/device.h"
#include "engine/prefs.h"
#include "game/localisation/sentences_reader.h"

namespace game {

int LanguageSetter::LanguageFor(std::string_view systemLanguage) const {
    if (systemLanguage == "es" || systemLanguage == "ca") return SPANISH;
    return defaultLanguage;
}

void LanguageSetter::OnEnable() { SentencesReader::OnLoadDictionary.Add<&LanguageSetter::SetLanguage>(this); }

void LanguageSetter::OnDisable() {
    SentencesReader::OnLoadDictionary.Remove<&LanguageSetter::SetLanguage>(this);
}

void LanguageSetter::ChooseLanguage(int language) {
    SentencesReader* reader = SentencesReader::instance;
    if (reader == nullptr) return;
    reader->ChangeDefaultLanguage(language);
    if (reader->idLanguage == language) engine::Prefs::SetInt(CHOSEN_KEY, language);
}

// A pick the table no longer has (a damaged preference) is passed over for the device's language.
void LanguageSetter::SetLanguage() {
    SentencesReader* reader = SentencesReader::instance;
    if (reader == nullptr) return;
    const int chosen = engine::Prefs::GetInt(CHOSEN_KEY, 0);
    const bool kept = chosen >= 1 && chosen <= reader->maxLanguageIndex;
    reader->ChangeDefaultLanguage(kept ? chosen : LanguageFor(engine::Device::SystemLanguage()));
}

}  // namespace game
