/*
 * Decides once, when a zone is created, whether its collider is on, and raises the hint event on
 * the player's first entry.
 */
#include "game/race/new_control_trigger.h"

#include "engine/physics/collider.h"
#include "engine/prefs.h"
#include "engine/scene_object.h"
#include "game/progression/serialization_manager.h"
#include "game/race/car_of_collider.h"
#include "game/race/game_events_manager.h"

namespace game {

bool NewControlTrigger::TutorialDue() {
    return engine::Prefs::GetInt(TYPE_CONTROL_KEY, UNCHOSEN_SCHEME) == TOUCH_ZONES &&
           !SerializationManager::ReadFileBool(PASSED_KEY, false);
}

void NewControlTrigger::OnCreate() {
    engine::Collider* box = GetComponent<engine::Collider>();
    if (box == nullptr) return;
    // Not checked again: passing the tutorial or changing the scheme later leaves this collider as
    // it is.
    box->SetEnabled(TutorialDue());
}

void NewControlTrigger::OnTriggerEnter(engine::Collider& other) {
    if (told_ || !CarOf(other).CompareTag("Player")) return;
    told_ = true;
    GameEventsManager::CallControlTriggerDetected(*this);
}

}  // namespace game
