/*
 * Waits in a routine, frame by frame, for a reader and then for its table, and writes the label
 * once.
 */
#include "game/localisation/sentences.h"

#include "engine/ui/text.h"
#include "game/localisation/sentences_reader.h"

namespace game {

void Sentences::OnEnable() {
    if (work && !filled_) StartRoutine(FillWhenReady());
}

engine::Routine Sentences::FillWhenReady() {
    while (SentencesReader::instance == nullptr) co_await engine::EndOfFrame();
    // The reader can be destroyed during the wait; the routine then ends with filled_ still false,
    // so the next enabling tries again.
    while (SentencesReader::instance != nullptr && !SentencesReader::instance->dictLoaded)
        co_await engine::EndOfFrame();
    if (SentencesReader::instance == nullptr) co_return;
    filled_ = true;
    if (auto* label = GetComponent<engine::Text>())
        label->text = SentencesReader::instance->Translation(idPhrase, SentencesReader::SELECTED_LANGUAGE);
}

}  // namespace game
