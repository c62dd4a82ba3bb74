// The packaged translation table itself: every line offers English and Spanish, the named indices point
// at the lines they name, and a Spanish device gets Spanish menu texts.

#include <string>
#include <utility>

#include "engine/resources.h"
#include "engine/temp_folder.h"
#include "game/localisation/language_setter.h"
#include "game/localisation/sentence_id.h"
#include "game/localisation/sentences_reader.h"
#include "game/localisation/translation_table.h"
#include "localisation/localisation_fixture.h"

namespace {

namespace Id = game::SentenceId;
using game::SentencesReader;

// No test here calls UseTable, so the reader loads the table under the resource root already in
// effect, not one written to a temporary folder.
class GameMessagesTest : public LocalisationTest {
protected:
    SentencesReader& Boot() {
        SentencesReader* reader = nullptr;
        // Run loads the scene before it returns, so the pointer is set by then. The lambda holds a
        // local by reference, so this scene must not be built again after Boot ends.
        Run([&reader](engine::Scene& scene) {
            reader = &scene.CreateObject("Reader").AddComponent<SentencesReader>();
            scene.CreateObject("Language").AddComponent<game::LanguageSetter>();
        });
        return *reader;
    }
};

TEST_F(GameMessagesTest, EveryLineHasAKeyEnglishAndSpanish) {
    SentencesReader& reader = Boot();
    ASSERT_TRUE(reader.dictLoaded);
    EXPECT_EQ(reader.maxLanguageIndex, 2);
    for (std::size_t i = 0; i < reader.wordList.size(); ++i)
        EXPECT_EQ(game::TranslationTable::SplitCells(reader.wordList[i]).size(), 3u) << "line " << i;
}

TEST_F(GameMessagesTest, NamedIndicesPointAtTheirLines) {
    SentencesReader& reader = Boot();
    const std::pair<int, const char*> named[] = {
        {Id::MODE_OTHER, "MODE_OTHER"},           {Id::ADS_READY, "ADS_READY"},
        {Id::UPGRADE_LEVEL, "UPGRADE_LEVEL"},     {Id::UPGRADE_DONE, "UPGRADE_DONE"},
        {Id::MODE_CIRCUIT, "MODE_CIRCUIT"},       {Id::MODE_ELIMINATION, "MODE_ELIMINATION"},
        {Id::RESULTS_0_STARS, "RESULTS_0_STARS"}, {Id::RESULTS_3_STARS, "RESULTS_3_STARS"},
        {Id::LEVEL_UP_1, "LEVEL_UP_1"},           {Id::LEVEL_UP_8, "LEVEL_UP_8"},
        {Id::MENU_QUICK_RACE, "MENU_QUICK_RACE"}, {Id::RACE_WRONG_WAY, "RACE_WRONG_WAY"},
    };
    // Language 0 is the key column, so this compares each constant with the key on its line and
    // catches lines that moved.
    for (const auto& [index, key] : named) EXPECT_EQ(reader.Translation(index, 0), key);
    // The indices other parts of the game rely on.
    EXPECT_EQ(Id::ADS_READY, 3);
    // The plain numbers catch what the key check cannot: a line inserted near the top with every
    // constant moved along, so that UPGRADE_LEVEL and its line agree on 20 instead of 19.
    EXPECT_EQ(Id::UPGRADE_LEVEL, 19);
    EXPECT_EQ(Id::UPGRADE_DONE, 20);
    EXPECT_EQ(Id::MODE_CIRCUIT, 21);
    EXPECT_EQ(Id::MODE_ELIMINATION, 25);
    EXPECT_EQ(Id::RESULTS_0_STARS, 30);
    EXPECT_EQ(Id::RESULTS_3_STARS, 33);
    EXPECT_EQ(Id::FIRST_LEVEL_UP, 39);
    EXPECT_EQ(Id::LAST_LEVEL_UP, 46);
    // Both languages, 1 and 2, have to keep the literal VAR in this sentence, so a translator must
    // not translate or drop it.
    EXPECT_NE(reader.Translation(Id::UPGRADE_LEVEL, 1).find("VAR"), std::string::npos);
    EXPECT_NE(reader.Translation(Id::UPGRADE_LEVEL, 2).find("VAR"), std::string::npos);
}

TEST_F(GameMessagesTest, SpanishLocaleGivesSpanishMenuTexts) {
    // LC_ALL and LC_MESSAGES take precedence over LANG, so both are cleared or the machine's own
    // locale could decide the result.
    test_support::ScopedEnv all("LC_ALL", nullptr);
    test_support::ScopedEnv messages("LC_MESSAGES", nullptr);
    test_support::ScopedEnv lang("LANG", "es_ES.UTF-8");
    // The locale has to be in place before this call, because the language is chosen during the
    // frames it runs.
    Boot();
    EXPECT_EQ(SentencesReader::Sentence(Id::MENU_QUICK_RACE), "CARRERA RÁPIDA");
    EXPECT_EQ(SentencesReader::Sentence(Id::RESULTS_CONTINUE), "CONTINUAR");
    EXPECT_EQ(SentencesReader::Sentence(Id::RESULTS_3_STARS), "¡Victoria perfecta!");
}

TEST_F(GameMessagesTest, EnglishLocaleGivesEnglishMenuTexts) {
    test_support::ScopedEnv all("LC_ALL", nullptr);
    test_support::ScopedEnv messages("LC_MESSAGES", nullptr);
    test_support::ScopedEnv lang("LANG", "en_GB.UTF-8");
    Boot();
    EXPECT_EQ(SentencesReader::Sentence(Id::MENU_QUICK_RACE), "QUICK RACE");
}

}  // namespace
