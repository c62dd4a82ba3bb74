/*
 * Puts a translation table on disk, loads a one-scene game holding the reader, and checks what its
 * lookups, language changes and log messages come to. The table text must be in place before the
 * scene loads, because the reader picks it up while the scene starts. The format tests need no
 * engine: they hand text straight to the splitting and checking functions the table rests on. The
 * chosen language is shared through the preferences, and the reader in charge through a static
 * pointer, so the fixture resets both around each test.
 */
#include "game/localisation/sentences_reader.h"

#include "engine/log.h"
#include "engine/prefs.h"
#include "game/localisation/translation_table.h"
#include "localisation/localisation_fixture.h"

namespace {

using game::SentencesReader;

// Lines: 0 languages header, 1 Start/Empezar, 2 key||Solo, 3 two phrases joined by #NL#.
const char* const TABLE_LF =
    "LANGS|English|Spanish\nSTART|Start|Empezar\nSOLO||Solo\nTWO|One#NL#Two|Uno#NL#Dos\n";

class SentencesReaderTest : public LocalisationTest {
protected:
    // The builder runs inside Run, before the local pointer goes out of scope, and the two frames
    // Run plays by default give the reader time to load. The reader belongs to its scene object,
    // so the reference must not outlive it.
    SentencesReader& MakeReader(const std::string& table) {
        UseTable(table);
        SentencesReader* made = nullptr;
        Run([&made](engine::Scene& scene) {
            made = &scene.CreateObject("Reader").AddComponent<SentencesReader>();
        });
        return *made;
    }
};

TEST_F(SentencesReaderTest, LookupFollowsTheTableFormat) {
    SentencesReader& reader = MakeReader(TABLE_LF);
    ASSERT_TRUE(reader.dictLoaded);
    // The header splits into three cells and cell 0 is the key column, so the last language is 2.
    EXPECT_EQ(reader.maxLanguageIndex, 2);
    // Phrase is the line index with the header as 0, and language is the cell index with the key
    // as 0. SOLO||Solo splits into SOLO and Solo, which moves the Spanish word to cell 1 and
    // leaves nothing at 2. A missing line gives an empty string, while a missing cell on an
    // existing line gives Unknown.
    struct Case {
        int phrase, language;
        const char* expected;
    } cases[] = {
        {1, 1, "Start"},    {1, 2, "Empezar"},  {1, 3, "Unknown"},  // no third language
        {2, 1, "Solo"},     {2, 2, "Unknown"},                      // the empty cell is dropped
        {3, 1, "One\nTwo"}, {3, 2, "Uno\nDos"},                     // #NL# is a line break
        {4, 1, ""},         {99, 2, ""},        {-1, 1, ""},        // no such line
        {1, -7, "Unknown"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(reader.Translation(c.phrase, c.language), c.expected) << c.phrase << "/" << c.language;
}

TEST(TranslationTableFormat, LineEndingsAndBlankLinesDoNotShiftIndices) {
    const std::string lf = "A|a1|a2\nB|b1|b2\nC|c1|c2\n";
    const std::string crlf = "A|a1|a2\r\nB|b1|b2\r\nC|c1|c2\r\n";
    // No line end after the last line, which must still be kept.
    const std::string cr = "A|a1|a2\rB|b1|b2\rC|c1|c2";
    const std::string blanks = "\nA|a1|a2\n\n\r\nB|b1|b2\n\nC|c1|c2\n\n";
    const auto expected = game::TranslationTable::SplitLines(lf);
    ASSERT_EQ(expected.size(), 3u);
    for (const std::string& text : {crlf, cr, blanks})
        EXPECT_EQ(game::TranslationTable::SplitLines(text), expected);
    // Both the empty cell in the middle and the one after the last bar go, so x moves from index 2
    // to 1.
    EXPECT_EQ(game::TranslationTable::SplitCells("|k||x|"), (std::vector<std::string>{"k", "x"}));
}

// Only well-formed UTF-8 is text: every byte pattern a decoder could be talked into reading as another
// character (an overlong form), half of a UTF-16 pair, a code point past U+10FFFF or a cut-off sequence
// is refused, while the characters the Spanish texts use, and the last code points before each forbidden
// range, pass.
TEST(TranslationTableFormat, OnlyWellFormedUtf8IsText) {
    struct Case {
        const char* second_line;
        bool accepted;
        const char* what;
    };
    // An overlong form carries a small code point in too many bytes: C0 AF holds the bits 00000
    // and 101111, which make 2F, the slash. ED A0 80 works out to D800, the first surrogate, and
    // F4 90 80 80 to 110000, one past the last code point.
    const Case cases[] = {
        {"YEAR|Year|A\xC3\xB1o, ni\xC3\xB1o, ping\xC3\xBCino, \xC2\xBF" "Qu\xC3\xA9?", true, "Spanish letters"},
        {"CASH|Cash|10 \xE2\x82\xAC \xE2\x80\x94 \xC2\xA1Ya!", true, "euro sign and dash"},
        {"FLAG|Flag|\xF0\x9F\x8F\x81", true, "four-byte character"},
        {"EDGE|\xC2\x80|\xED\x9F\xBF \xEE\x80\x80 \xF4\x8F\xBF\xBF", true, "U+80, U+D7FF, U+E000, U+10FFFF"},
        {"SLASH|\xC0\xAF|/", false, "overlong two-byte slash"},
        {"NUL|\xC0\x80|x", false, "overlong NUL"},
        {"OVER|\xC1\xBF|x", false, "overlong two-byte U+7F"},
        {"OVER|\xE0\x80\xAF|x", false, "overlong three-byte slash"},
        {"OVER|\xE0\x9F\xBF|x", false, "overlong three-byte U+7FF"},
        {"OVER|\xF0\x80\x80\xAF|x", false, "overlong four-byte slash"},
        {"OVER|\xF0\x8F\xBF\xBF|x", false, "overlong four-byte U+FFFF"},
        {"HIGH|\xED\xA0\x80|x", false, "high surrogate U+D800"},
        {"LOW|\xED\xBF\xBF|x", false, "low surrogate U+DFFF"},
        {"PAIR|\xED\xA0\xBD\xED\xB8\x80|x", false, "surrogate pair written as two characters"},
        {"BIG|\xF4\x90\x80\x80|x", false, "past U+10FFFF"},
        {"BIG|\xF5\x80\x80\x80|x", false, "lead byte F5"},
        {"CUT|Espa\xC3", false, "two-byte sequence cut by the end of the file"},
        {"CUT|\xE2\x82|x", false, "three-byte sequence cut by a separator"},
        {"CUT|\xF0\x9F\x8F\nNEXT|x|y", false, "four-byte sequence cut by a line end"},
        {"LONE|\x80|x", false, "continuation byte without a lead"},
        {"FF|\xFF|x", false, "byte FF"},
    };
    for (const Case& c : cases) {
        const std::string why = game::TranslationTable::WhyNotATable(std::string("LANGS|English|Spanish\n") +
                                                                     c.second_line);
        EXPECT_EQ(why, c.accepted ? "" : "line 2 is not UTF-8 text") << c.what;
    }
}

TEST_F(SentencesReaderTest, CrLfTableReadsLikeTheLfTable) {
    SentencesReader& reader =
        MakeReader("LANGS|English|Spanish\r\n\r\nSTART|Start|Empezar\r\nSOLO||Solo\r\n");
    EXPECT_EQ(reader.Translation(1, 2), "Empezar");
    EXPECT_EQ(reader.Translation(2, 1), "Solo");
    // The header and two phrases; the blank line takes no index, so START stays 1.
    EXPECT_EQ(reader.wordList.size(), 3u);
}

TEST_F(SentencesReaderTest, SelectedLanguageComesFromThePreference) {
    SentencesReader& reader = MakeReader(TABLE_LF);
    EXPECT_EQ(reader.Translation(1, SentencesReader::SELECTED_LANGUAGE), "Start");  // English by default
    // Set behind the reader's back, without ChangeDefaultLanguage, so the next lookup has to
    // notice the preference itself.
    engine::Prefs::SetInt("LanguageSelected", 2);
    EXPECT_EQ(reader.Translation(1, SentencesReader::SELECTED_LANGUAGE), "Empezar");
    EXPECT_EQ(SentencesReader::Sentence(1), "Empezar");
}

TEST_F(SentencesReaderTest, LanguagesOutsideTheTableAreRefused) {
    SentencesReader& reader = MakeReader(TABLE_LF);
    reader.ChangeDefaultLanguage(2);
    EXPECT_EQ(reader.idLanguage, 2);
    // The fallback of -5 is no language, so a preference that was never written cannot pass for 2.
    EXPECT_EQ(engine::Prefs::GetInt("LanguageSelected", -5), 2);
    // 0 is the key column, 3 is one past the last language and -1 is below the range.
    for (int refused : {0, 3, -1}) {
        engine::LogCapture log;
        reader.ChangeDefaultLanguage(refused);
        EXPECT_TRUE(log.Contains("El archivo de traducciones no contiene el idioma de indice " +
                                 std::to_string(refused)));
        EXPECT_EQ(reader.idLanguage, 2);
        EXPECT_EQ(engine::Prefs::GetInt("LanguageSelected", -5), 2);
    }
}

TEST_F(SentencesReaderTest, LoadingAnnouncesItselfOnceAndSurvivesSceneLoads) {
    int loads = 0;
    // Added before the reader exists, since the announcement comes during its load. The callback
    // holds a reference to a local, so it is removed before the test ends.
    SentencesReader::OnLoadDictionary.Add(this, [&loads] { ++loads; });
    engine::LogCapture log;
    SentencesReader& reader = MakeReader(TABLE_LF);
    engine::SceneManager::Register("Other", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Other");
    // LoadScene is followed by frames so that the change of scene has happened before the checks.
    Frames(3);
    SentencesReader::OnLoadDictionary.Remove(this);
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(log.Contains("File is loaded"));
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Other");
    EXPECT_EQ(SentencesReader::instance, &reader);
    EXPECT_EQ(reader.Translation(1, 1), "Start");
}

TEST_F(SentencesReaderTest, MissingTableLeavesTheReaderUnloaded) {
    engine::Resources::SetRoot(resources_.Path());  // an empty resource folder
    int loads = 0;
    SentencesReader::OnLoadDictionary.Add(this, [&loads] { ++loads; });
    SentencesReader* reader = nullptr;
    Run([&reader](engine::Scene& scene) {
        reader = &scene.CreateObject("R").AddComponent<SentencesReader>();
    });
    SentencesReader::OnLoadDictionary.Remove(this);
    EXPECT_FALSE(reader->dictLoaded);
    EXPECT_EQ(loads, 0);
    // With no table even a sound index gives an empty string, not Unknown.
    EXPECT_EQ(reader->Translation(1, 1), "");
    engine::LogCapture log;
    reader->ChangeDefaultLanguage(1);
    EXPECT_TRUE(log.Contains("No es posible cambiar el idioma. Diccionario no cargado."));
    // A refused change touches neither the index nor the preference, though 1 would be a language
    // in a loaded table.
    EXPECT_EQ(reader->idLanguage, 0);
    EXPECT_FALSE(engine::Prefs::HasKey("LanguageSelected"));
}

// A file that is no table is treated as a missing one, naming the file and what is wrong with it.
TEST_F(SentencesReaderTest, DamagedTablesLeaveTheReaderUnloaded) {
    struct Case {
        std::string table;
        const char* why;
    };
    // The first table gives its length, 43, because a plain literal would end at the NUL. In the
    // second, E1 opens a three-byte sequence that the r cannot continue. The last is nothing but
    // line ends, so only its size can be at fault.
    const Case cases[] = {
        {std::string("LANGS|English|Spanish\nSTART|St\0art|Empezar\n", 43), "line 2 holds a NUL byte"},
        {"LANGS|English|Spanish\nSTART|Start|Empez\xE1r\n", "line 2 is not UTF-8 text"},  // Latin-1
        {"LANGS|English|Spanish\n" + std::string(5000, 'x') + "\n", "line 2 is longer than 4096 bytes"},
        {std::string(game::TranslationTable::MAX_TABLE_BYTES + 1, '\n'), "bytes long, at most"},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        SentencesReader& reader = MakeReader(c.table);
        EXPECT_FALSE(reader.dictLoaded) << c.why;
        EXPECT_TRUE(log.Contains("Languages/GameMessages.txt' is refused")) << c.why;
        EXPECT_TRUE(log.Contains(c.why)) << c.why;
        // A reader added while another is in charge stays unloaded, so a leftover one could make
        // the next case pass for the wrong reason.
        engine::EngineLoop::Reset();
    }
}

TEST_F(SentencesReaderTest, ALineWithoutEveryLanguageIsNamedOnceAndReadsUnknown) {
    engine::LogCapture log;
    SentencesReader& reader = MakeReader("LANGS|English|Spanish\nSTART|Start|Empezar\nHALF|Half\n");
    ASSERT_TRUE(reader.dictLoaded);
    // One short line does not refuse the whole table. Sentences count from the header as 0, so
    // this is the third line of the file, unlike the line numbers in refusals, which start at one.
    EXPECT_TRUE(log.Contains("sentence 2 lacks a language"));
    EXPECT_EQ(reader.Translation(2, 2), "Unknown");
}

TEST_F(SentencesReaderTest, DeveloperSwitchesActOnceAndClear) {
    SentencesReader& reader = MakeReader(TABLE_LF);
    reader.ChangeDefaultLanguage(2);
    reader.idPhrase = 1;
    reader.testDictionary = true;
    // The minimum level is global, so it is lowered only for these frames and then put back to
    // Info.
    engine::Log::SetMinimumLevel(engine::LogLevel::Debug);
    engine::LogCapture log;
    // The first frame acts on the switch and clears it; the second shows that nothing is logged
    // again.
    Frames(2);
    engine::Log::SetMinimumLevel(engine::LogLevel::Info);
    EXPECT_EQ(log.Count("Translation: Empezar"), 1);
    EXPECT_FALSE(reader.testDictionary);
}

TEST_F(SentencesReaderTest, ASecondReaderLeavesTheFirstInCharge) {
    UseTable(TABLE_LF);
    SentencesReader* first = nullptr;
    SentencesReader* second = nullptr;
    // Both readers share one scene, and the one added first takes charge; the second never loads
    // the table, so its own flag stays false.
    Run([&](engine::Scene& scene) {
        first = &scene.CreateObject("A").AddComponent<SentencesReader>();
        second = &scene.CreateObject("B").AddComponent<SentencesReader>();
    });
    EXPECT_EQ(SentencesReader::instance, first);
    EXPECT_TRUE(first->dictLoaded);
    EXPECT_FALSE(second->dictLoaded);
}

}  // namespace
