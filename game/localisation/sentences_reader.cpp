/*
 * Loads the translation table once and answers lookups from cells cut in advance. The first reader
 * created becomes `instance`; its start reads the text, fills cells_, sets dictLoaded and raises
 * the load event. Lookups read the selected language from the preferences each time, so a change
 * shows at the next lookup.
 */
#include "game/localisation/sentences_reader.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/resources.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "game/localisation/translation_table.h"

namespace game {

SentencesReader* SentencesReader::instance = nullptr;
engine::Event<> SentencesReader::OnLoadDictionary;

void SentencesReader::OnCreate() {
    if (instance != nullptr && instance != this) {
        // A second boot scene (opened by hand) must not replace the table everybody already reads.
        engine::Log::Warning("A translation reader already exists; this one stays idle");
        SetEnabled(false);
        return;
    }
    instance = this;
}

void SentencesReader::OnStart() {
    // Keeps an idle second reader from loading the table or surviving scene changes.
    if (instance != this) return;
    engine::SceneManager::DontDestroyOnLoad(Object());
    std::optional<std::string> text = engine::Resources::LoadText(RESOURCE);
    if (!text) {
        // Texts keep waiting and language changes are refused: the game runs, without words.
        engine::Log::Error("The translation table '{}' could not be read", RESOURCE);
        return;
    }
    LoadFromText(*text);
}

void SentencesReader::LoadFromText(const std::string& text) {
    // The check comes before any member is touched, so a refused text leaves an earlier table in
    // use.
    if (const std::string why = TranslationTable::WhyNotATable(text); !why.empty()) {
        // Like a missing table: texts keep waiting, the game runs without words rather than with garbage.
        engine::Log::Error("The translation table '{}.txt' is refused: {}", RESOURCE, why);
        return;
    }
    wordList = TranslationTable::SplitLines(text);
    cells_.clear();
    cells_.reserve(wordList.size());
    // Breaks are expanded only after the text was split into lines; done earlier, they would cut a
    // sentence in two and shift the index of those after it.
    for (const std::string& line : wordList)
        cells_.push_back(TranslationTable::SplitCells(TranslationTable::ExpandLineBreaks(line)));
    engine::Log::Info("File is loaded");
    if (const int line = TranslationTable::FirstLineMissingALanguage(wordList); line >= 0)
        engine::Log::Warning("The translation table '{}.txt': sentence {} lacks a language; it reads Unknown",
                             RESOURCE, line);
    // The first line decides for the whole table: key, English and Spanish make 3 cells, so the
    // highest language index is 2.
    maxLanguageIndex =
        wordList.empty() ? 0 : static_cast<int>(TranslationTable::SplitCells(wordList.front()).size()) - 1;
    // Must precede the event: LanguageSetter answers it with ChangeDefaultLanguage, which refuses
    // while this is false.
    dictLoaded = true;
    OnLoadDictionary.Raise();
}

namespace {

// These live outside any call because Translation returns references to them.
const std::string NO_SENTENCE;
const std::string UNKNOWN_LANGUAGE = "Unknown";

}  // namespace

const std::string& SentencesReader::Translation(int idPhrase, int idLanguage) const {
    if (idLanguage == SELECTED_LANGUAGE) idLanguage = engine::Prefs::GetInt(LANGUAGE_KEY, DEFAULT_LANGUAGE);
    if (idPhrase < 0 || idPhrase >= static_cast<int>(cells_.size())) return NO_SENTENCE;
    const std::vector<std::string>& cells = cells_[static_cast<std::size_t>(idPhrase)];
    // Cell 0 is the line's key, so language 0 returns the key. With 3 cells, language 3 gives
    // "Unknown".
    if (idLanguage < 0 || idLanguage >= static_cast<int>(cells.size())) return UNKNOWN_LANGUAGE;
    return cells[static_cast<std::size_t>(idLanguage)];
}

std::size_t SentencesReader::LongestTranslation(int idPhrase) const {
    if (idPhrase < 0 || idPhrase >= static_cast<int>(cells_.size())) return 0;
    // Starts from the 7 bytes of "Unknown", which a lookup may also return. The key cell is
    // counted too, so the result can exceed every real translation.
    std::size_t longest = UNKNOWN_LANGUAGE.size();
    for (const std::string& cell : cells_[static_cast<std::size_t>(idPhrase)])
        longest = std::max(longest, cell.size());
    return longest;
}

void SentencesReader::ChangeDefaultLanguage(int idLang) {
    if (!dictLoaded) {
        engine::Log::Warning("No es posible cambiar el idioma. Diccionario no cargado.");
        return;
    }
    // Starts at 1 because cell 0 holds the key. With a highest index of 2, asking for 3 leaves the
    // stored preference unchanged.
    if (idLang < 1 || idLang > maxLanguageIndex) {
        engine::Log::Warning("El archivo de traducciones no contiene el idioma de indice {}", idLang);
        return;
    }
    idLanguage = idLang;
    engine::Prefs::SetInt(LANGUAGE_KEY, idLang);
}

const std::string& SentencesReader::Sentence(int idPhrase) {
    return instance != nullptr ? instance->Translation(idPhrase, SELECTED_LANGUAGE) : NO_SENTENCE;
}

// An empty cell also yields the fallback, but "Unknown" is not empty and is returned as it is.
std::string SentencesReader::SentenceOr(int idPhrase, const char* fallback) {
    const std::string& text = Sentence(idPhrase);
    return text.empty() ? std::string(fallback) : text;
}

void SentencesReader::OnFrame() {
    if (testDictionary) {
        testDictionary = false;
        engine::Log::Debug("Translation: {}", Translation(idPhrase, idLanguage));
    }
    if (testModifyLanguage) {
        testModifyLanguage = false;
        ChangeDefaultLanguage(idLanguage);
    }
}

void SentencesReader::OnDestroy() {
    // Destroying an idle second reader must not unregister the live one.
    if (instance == this) instance = nullptr;
}

}  // namespace game
