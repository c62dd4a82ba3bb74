/*
 * Chooses which of the end, survey and thanks panels the results show, from the kind of race and
 * two saved flags. Answering saves the scene's flag, shows the thanks and, after a delay, returns
 * to the end panel.
 */
#include "game/ui/survey.h"

#include "engine/prefs.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "game/progression/serialization_manager.h"
#include "game/progression/stage_manager.h"
#include "game/race/game_events_manager.h"
#include "game/services/analytics_manager.h"

namespace game {
namespace {

void Show(engine::SceneObject* panel, bool shown) {
    if (panel != nullptr) panel->SetActive(shown);
}

bool QuickRace() {
    // A missing track name falls back to the quick-race name, so it counts as a quick race.
    return engine::Prefs::GetString("TrackName", StageManager::QUICK_RACE_TRACK_NAME) ==
           StageManager::QUICK_RACE_TRACK_NAME;
}

}  // namespace

// One key per scene, used both as the saved flag and as the analytics event name: a scene called
// "City" gives "Survey_City".
std::string Survey::SceneKey() { return ANSWERED_KEY_PREFIX + engine::SceneManager::ActiveSceneName(); }

void Survey::OnEnable() {
    // Subscribed before the early return, so the advice works in races that show no survey.
    GameEventsManager::OnRaceEnded.Add<&Survey::RaceEnded>(this);
    if (!QuickRace() || !SerializationManager::ReadFileBool(ACTIVE_KEY, false)) {
        SetStandardState();
        return;
    }
    const bool answered = SerializationManager::ReadFileBool(SceneKey(), false);
    Show(thanksPanel, false);
    Show(endPanel, answered);
    Show(surveyPanel, !answered);
}

void Survey::OnDisable() { GameEventsManager::OnRaceEnded.Remove<&Survey::RaceEnded>(this); }

void Survey::RaceEnded(int stars) {
    if (stars <= 0) Show(advicePanel, true);
}

void Survey::SendSurveyAnswer(const std::string& answer) {
    AnalyticsManager::SendEvent(SceneKey(), answer);
    SerializationManager::SaveFile(SceneKey(), true);
    Show(thanksPanel, true);
    Show(endPanel, false);
    Show(surveyPanel, false);
    Invoke([this] { SetStandardState(); }, THANKS_SECONDS);
}

void Survey::SetStandardState() {
    Show(surveyPanel, false);
    Show(thanksPanel, false);
    Show(endPanel, true);
}

}  // namespace game
