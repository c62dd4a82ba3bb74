/*
 * Looks up a race message in the translation table, falls back to the English wording, and puts
 * the racer's name where the marker stands.
 */
#include "game/race/race_texts.h"

#include "game/localisation/sentence_id.h"
#include "game/localisation/sentences_reader.h"
#include "game/race/race_events.h"

namespace game::RaceTexts {

namespace {

// The table's marker for the racer's name.
constexpr const char* NAME_PLACEHOLDER = "VAR";

}  // namespace

std::string_view Sentence(int id, const char* english) {
    const std::string& sentence = SentencesReader::Sentence(id);
    // The literal "Unknown" counts as a missing sentence just as an empty text does.
    return sentence.empty() || sentence == "Unknown" ? std::string_view(english) : std::string_view(sentence);
}

void RacerOut(std::string& text, std::string_view name, OutReason reason) {
    switch (reason) {
        case OutReason::KnockedOut:
            text.assign(Sentence(SentenceId::RACE_OUT_KNOCKED, "VAR knocked out."));
            break;
        case OutReason::Eliminated:
            text.assign(Sentence(SentenceId::RACE_OUT_ELIMINATED, "VAR eliminated."));
            break;
        case OutReason::TimedOut:
            text.assign(Sentence(SentenceId::RACE_OUT_TIMED, "VAR timed out."));
            break;
    }
    // The first marker alone is replaced: "VAR eliminated." with the name Ann becomes "Ann
    // eliminated."
    const std::string::size_type at = text.find(NAME_PLACEHOLDER);
    // A translation without the marker still names the racer: the space goes in front first, then
    // the name before it.
    if (at == std::string::npos) {
        text.insert(0, 1, ' ').insert(0, name);
    } else {
        text.replace(at, std::char_traits<char>::length(NAME_PLACEHOLDER), name);
    }
}

}  // namespace game::RaceTexts
