/*
 * Fits cars and markers in answer to three race events, which it hears only while enabled, so it
 * must be enabled before the first racer spawns. It keeps no state between events: each handler
 * works on the car or marker it is handed, and only the shadow projector is looked up in the
 * scene.
 */
#include "game/ui/racer_fitter.h"

#include "engine/scene.h"
#include "engine/scene_object.h"
#include "game/race/race_events.h"
#include "game/race/shadow_target_setter.h"
#include "game/drivers/aux_auto_acceleration.h"
#include "game/drivers/opponent_control.h"
#include "game/drivers/player_control.h"
#include "game/ui/racer_name_tag.h"
#include "game/ui/racer_pointer.h"

namespace game {

namespace {

template <class T>
void Disable(engine::SceneObject& car) {
    if (auto* component = car.GetComponent<T>()) component->SetEnabled(false);
}

}  // namespace

// The car's body carries the projector's tag, as the car itself is tagged "Player".
void RacerFitter::AimShadowProjector(engine::SceneObject& car) {
    if (engine::SceneObject* body = car.Find("Body")) body->tag = ShadowTargetSetter::TAG;
    if (auto* projector = GetScene().FindComponent<ShadowTargetSetter>(true))
        projector->Object().SetActive(true);
}

void RacerFitter::OnEnable() {
    RaceEvents::OnRacerSpawned.Add<&RacerFitter::RacerSpawned>(this);
    RaceEvents::OnMarkerBuilt.Add<&RacerFitter::MarkerBuilt>(this);
    RaceEvents::OnDriverChanged.Add<&RacerFitter::DriverChanged>(this);
}

void RacerFitter::OnDisable() {
    RaceEvents::OnRacerSpawned.Remove<&RacerFitter::RacerSpawned>(this);
    RaceEvents::OnMarkerBuilt.Remove<&RacerFitter::MarkerBuilt>(this);
    RaceEvents::OnDriverChanged.Remove<&RacerFitter::DriverChanged>(this);
}

// A car template may bring its own driver component, with its settings; only a missing one is added.
void RacerFitter::RacerSpawned(engine::SceneObject& car, bool player) {
    // Each component is looked for before it is added, so fitting the same car twice does not give
    // it two drivers.
    if (player) {
        if (car.GetComponent<PlayerControl>() == nullptr) car.AddComponent<PlayerControl>();
        if (car.GetComponent<AuxAutoAcceleration>() == nullptr) car.AddComponent<AuxAutoAcceleration>();
        AimShadowProjector(car);
    } else {
        if (car.GetComponent<OpponentControl>() == nullptr) car.AddComponent<OpponentControl>();
    }
}

void RacerFitter::MarkerBuilt(engine::SceneObject& marker, engine::SceneObject& racer) {
    if (auto* pointer = marker.GetComponentInChildren<RacerPointer>(true)) pointer->target = &racer;
    // The target is set before Initialize, which returns at once without one and would leave the
    // tag without a name.
    if (auto* tag = marker.GetComponentInChildren<RacerNameTag>(true)) {
        tag->target = &racer;
        tag->Initialize();
    }
}

// The player's control goes off whatever the new driver is, and nothing here turns it back on.
// With Nobody the computer driver goes off too; for other values it is switched on again, or added
// if the car never had one, as with a player's car.
void RacerFitter::DriverChanged(engine::SceneObject& racer, Driver driver) {
    Disable<PlayerControl>(racer);
    if (driver == Driver::Nobody) {
        Disable<OpponentControl>(racer);
    } else if (auto* computer = racer.GetComponent<OpponentControl>()) {
        computer->SetEnabled(true);
    } else {
        racer.AddComponent<OpponentControl>();
    }
}

}  // namespace game
