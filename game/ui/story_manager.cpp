/*
 * Shows a story panel after a short wait and records it as shown in the save store. ShowStory
 * starts the waiting routine, and Show does the lookup, the check and the drawing, so calling Show
 * directly skips only the delay.
 */
#include "game/ui/story_manager.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/ui/text.h"
#include "game/localisation/sentences.h"
#include "game/localisation/sentences_reader.h"
#include "game/progression/serialization_manager.h"

namespace game {

namespace {
std::string ShowedKey(const std::string& id) { return "Story_" + id; }
}  // namespace

bool Story::Showed() const { return SerializationManager::ReadFileBool(ShowedKey(id), false); }

void Story::SetShowed(bool showed) const { SerializationManager::SaveFile(ShowedKey(id), showed); }

void StoryManager::OnCreate() { instance = this; }

void StoryManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void StoryManager::ShowStory(const std::string& id) { StartRoutine(ShowLater(id)); }

// Takes the id by value because the routine outlives the call that started it. The shown check
// comes after the wait, so two requests within the half second open the panel once.
engine::Routine StoryManager::ShowLater(std::string id) {
    co_await engine::Wait(SHOW_DELAY);
    Show(id);
}

void StoryManager::Show(const std::string& id) {
    const auto story =
        std::find_if(stories.begin(), stories.end(), [&id](const Story& s) { return s.id == id; });
    if (story == stories.end()) {
        engine::Log::Warning("Story '{}' is not in the story list", id);
        return;
    }
    if (story->Showed()) return;
    if (story->panel != nullptr) {
        story->panel->SetActive(true);
        story->panel->SetAsLastSibling();
    }
    if (story->labelText != nullptr) {
        int sentence = story->translationId;
        // A story without a sentence of its own uses the label's Sentences component, and sentence
        // 0 when the label has none.
        if (sentence <= 0) {
            const auto* own = story->labelText->GetComponent<Sentences>();
            sentence = own != nullptr ? own->idPhrase : 0;
        }
        story->labelText->text = SentencesReader::Sentence(sentence);
        story->labelText->Object().SetActive(true);
    }
    // Recorded even when the panel or label is not set, so such a story is not tried again.
    story->SetShowed(true);
}

}  // namespace game
