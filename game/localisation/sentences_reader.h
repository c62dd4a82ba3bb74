#pragma once
// The translation table of the whole run: read once from "Languages/GameMessages" when the reader
// starts, kept across scene loads. Sentences are named by their line index, languages by their cell
// index (1 English, the default; 2 Spanish). The selected language is the preference "LanguageSelected".

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/static_state.h"

namespace game {

class SentencesReader : public engine::Component {
public:
    static inline constexpr const char* RESOURCE = "Languages/GameMessages";
    static inline constexpr const char* LANGUAGE_KEY = "LanguageSelected";
    static inline constexpr int DEFAULT_LANGUAGE = 1;
    // Asks for the language the player has selected.
    static inline constexpr int SELECTED_LANGUAGE = -1;

    // The live reader, or nullptr before the boot scene has made one.
    static SentencesReader* instance;
    // Raised once, when the table has been read.
    static engine::Event<> OnLoadDictionary;

    std::vector<std::string> wordList;
    bool dictLoaded = false;
    int maxLanguageIndex = 0;
    // The language accepted by the latest ChangeDefaultLanguage (0 until then).
    int idLanguage = 0;

    // Developer switches, looked at every frame and cleared when acted on: log the lookup of sentence
    // `idPhrase` in language `idLanguage`, or select language `idLanguage`.
    bool testDictionary = false;
    bool testModifyLanguage = false;
    int idPhrase = 0;

    // Sentence `idPhrase` in language `idLanguage` (SELECTED_LANGUAGE for the player's). "Unknown" when
    // the line has no cell for that language; empty when there is no such line. Kept by the reader: a
    // lookup copies nothing.
    const std::string& Translation(int idPhrase, int idLanguage) const;
    // Bytes of the longest language of sentence `idPhrase` (0 when there is no such line), so that a text
    // filled with it later can be given its room when it is built.
    std::size_t LongestTranslation(int idPhrase) const;
    // Selects language `idLang` when the table offers it; refuses (and logs) otherwise.
    void ChangeDefaultLanguage(int idLang);

    // Sentence `idPhrase` from the live reader in the selected language; empty when there is no reader.
    static const std::string& Sentence(int idPhrase);
    // The same, or `fallback` while no table gives one (a scene opened straight from a test).
    static std::string SentenceOr(int idPhrase, const char* fallback);

    // Reads the table from a text (the start-up path, and tests with their own tables).
    void LoadFromText(const std::string& text);

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    // Each line of `wordList` cut into its cells (line breaks expanded) when the table is read.
    std::vector<std::vector<std::string>> cells_;
};

inline const engine::StaticState::Registrar sentencesReaderReset("SentencesReader", [] {
    SentencesReader::instance = nullptr;
    SentencesReader::OnLoadDictionary.Clear();
});

}  // namespace game
