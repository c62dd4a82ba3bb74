/*
 * Checks how the device's locale becomes the language of the game's sentences. The choice itself
 * is tested on a bare LanguageSetter. The other tests set the locale, boot a reader and a setter
 * in one scene and run two frames. They then look at the reader's language, the stored preference
 * and the sentence returned.
 */
#include "game/localisation/language_setter.h"

#include "engine/prefs.h"
#include "engine/temp_folder.h"
#include "game/localisation/sentences_reader.h"
#include "localisation/localisation_fixture.h"

namespace {

using game::LanguageSetter;
using game::SentencesReader;

TEST(LanguageSetterChoice, SpanishAndCatalanPickSpanishOthersTheDefault) {
    LanguageSetter setter;
    EXPECT_EQ(setter.LanguageFor("es"), 2);
    EXPECT_EQ(setter.LanguageFor("ca"), 2);
    EXPECT_EQ(setter.LanguageFor("fr"), 1);
    EXPECT_EQ(setter.LanguageFor("en"), 1);
    // The default replaces only the fallback: "de" now gives 3, while "es" still gives 2.
    setter.defaultLanguage = 3;
    EXPECT_EQ(setter.LanguageFor("de"), 3);
    EXPECT_EQ(setter.LanguageFor("es"), 2);
}

class LanguageSetterTest : public LocalisationTest {
protected:
    // Boots a reader and a language setter the way the boot scene does, on a device in `locale`.
    SentencesReader& Boot(const char* locale) {
        // These overrides end when Boot returns, so the setter must have read the locale within
        // the two frames that Run plays.
        test_support::ScopedEnv all("LC_ALL", nullptr);
        test_support::ScopedEnv messages("LC_MESSAGES", nullptr);
        test_support::ScopedEnv lang("LANG", locale);
        UseTable("LANGS|English|Spanish\nHELLO|Hello|Hola\n");
        SentencesReader* reader = nullptr;
        Run([&reader](engine::Scene& scene) {
            reader = &scene.CreateObject("Reader").AddComponent<SentencesReader>();
            scene.CreateObject("Language").AddComponent<LanguageSetter>();
        });
        return *reader;
    }
};

TEST_F(LanguageSetterTest, FirstRunOnASpanishDeviceSelectsSpanishAtOnce) {
    SentencesReader& reader = Boot("es_ES.UTF-8");
    EXPECT_EQ(reader.idLanguage, 2);
    // The choice is also stored, and that preference is what lookups in the selected language
    // read.
    EXPECT_EQ(engine::Prefs::GetInt("LanguageSelected"), 2);
    EXPECT_EQ(SentencesReader::Sentence(1), "Hola");
}

TEST_F(LanguageSetterTest, EveryStartChoosesAgainFromTheDevice) {
    // Stored before the boot so that a setter which respected an earlier choice would leave 2
    // here. French has no language of its own, so the default, 1, must overwrite it.
    engine::Prefs::SetInt("LanguageSelected", 2);  // a previous run on a Spanish device
    SentencesReader& reader = Boot("fr_FR.UTF-8");
    EXPECT_EQ(reader.idLanguage, 1);
    EXPECT_EQ(SentencesReader::Sentence(1), "Hello");
}

TEST_F(LanguageSetterTest, CatalanDeviceGetsSpanish) { EXPECT_EQ(Boot("ca_ES.UTF-8").idLanguage, 2); }

}  // namespace
