/*
 * Switches the race between two views by changing the race camera's mode and near clip and by
 * showing one of two objects, the steering hand or the car's body. While enabled it listens for
 * the player's car becoming active, which runs Init, and for clicks on its button, which run
 * Toggle. Both end in ChaseView or FirstPersonView, which apply a view in full and save it.
 */
#include "game/vehicle/change_camera.h"

#include "engine/render/camera.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "game/vehicle/driving_settings_store.h"
#include "game/vehicle/race_camera.h"
#include "game/vehicle/race_link.h"

namespace game {

namespace {

// Depth-first search that tests the root itself before its children, by name or by tag, and
// returns the first match or null.
engine::SceneObject* FindTaggedBelow(engine::SceneObject& root, std::string_view tag, bool byName) {
    if ((byName ? std::string_view(root.name) : std::string_view(root.tag)) == tag) return &root;
    for (engine::SceneObject* child : root.Children())
        if (engine::SceneObject* found = FindTaggedBelow(*child, tag, byName)) return found;
    return nullptr;
}

// Every car may carry a body and a hand: the player's own come first, so a first-person view never
// hides a rival's body instead of the player's. A car whose parts carry no tag is searched by the
// part's name ("Body").
engine::SceneObject* FindPlayerPart(engine::Scene& scene, std::string_view tag) {
    if (engine::SceneObject* player = scene.FindWithTag("Player")) {
        if (engine::SceneObject* part = FindTaggedBelow(*player, tag, false)) return part;
        // The search starts with the player object itself, which may bear the part's name; hiding
        // that would hide the whole car, so such a match is dropped and the scene-wide lookup
        // follows.
        if (engine::SceneObject* part = FindTaggedBelow(*player, tag, true); part != nullptr && part != player)
            return part;
    }
    return scene.FindWithTag(tag);
}

}  // namespace

void ChangeCamera::OnEnable() {
    store_ = DrivingSettingsStore::Require("ChangeCamera");
    RaceLink::onPlayerCarActive.Add<&ChangeCamera::Init>(this);
    if (auto* button = Object().GetComponent<engine::Button>()) button->OnClick.Add<&ChangeCamera::Toggle>(this);
}

// The button's registration goes too, so enabling the switch again does not toggle twice per click.
void ChangeCamera::OnDisable() {
    RaceLink::onPlayerCarActive.Remove<&ChangeCamera::Init>(this);
    if (auto* button = Object().GetComponent<engine::Button>()) button->OnClick.Remove<&ChangeCamera::Toggle>(this);
}

void ChangeCamera::Show(engine::SceneObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

void ChangeCamera::SetNearClip(float nearClip) {
    if (pc == nullptr) return;
    // The race camera's own camera comes first; otherwise a Camera on the same object is used, and
    // with neither nothing changes.
    if (engine::Camera* camera = pc->GetCamera() != nullptr ? pc->GetCamera() : pc->Object().GetComponent<engine::Camera>())
        camera->nearClip = nearClip;
}

void ChangeCamera::Save(bool chase) {
    if (store_ != nullptr) store_->SaveBool(SAVE_KEY, chase);
}

void ChangeCamera::Init() {
    engine::Scene& scene = GetScene();
    // The camera is looked up afresh on each run, while hands already set are kept.
    pc = scene.FindComponent<RaceCamera>();
    if (fpHand == nullptr) fpHand = FindPlayerPart(scene, "SteeringHand");
    if (chaseHand == nullptr) chaseHand = FindPlayerPart(scene, "Body");
    if (pc != nullptr && pc->mode != RaceCamera::Mode::Chase) {
        Show(fpHand, true);
        Show(chaseHand, false);
        SetNearClip(FIRST_PERSON_NEAR_CLIP);
    } else {
        Show(fpHand, false);
        Show(chaseHand, true);
        SetNearClip(SETUP_CHASE_NEAR_CLIP);
    }
    // Without a store the view is chase. The call below repeats the set-up for the chosen view,
    // replacing the 3.0 near clip with 2.3 or 0.2.
    const bool chase = store_ == nullptr || store_->LoadBool(SAVE_KEY, true);
    if (chase) ChaseView();
    else FirstPersonView();
}

void ChangeCamera::ChaseView() {
    if (pc != nullptr) {
        pc->mode = RaceCamera::Mode::Chase;
        pc->Snap();
    }
    SetNearClip(CHASE_NEAR_CLIP);
    Show(fpHand, false);
    Show(chaseHand, true);
    Save(true);
}

void ChangeCamera::FirstPersonView() {
    if (pc != nullptr) {
        pc->mode = RaceCamera::Mode::FirstPerson;
        pc->Snap();
    }
    SetNearClip(FIRST_PERSON_NEAR_CLIP);
    Show(fpHand, true);
    Show(chaseHand, false);
    Save(false);
}

void ChangeCamera::Toggle() {
    // A click may come before Init has found the camera. The current mode, not the saved choice,
    // decides which view comes next.
    if (pc == nullptr) pc = GetScene().FindComponent<RaceCamera>();
    if (pc != nullptr && pc->mode != RaceCamera::Mode::Chase) ChaseView();
    else FirstPersonView();
}

}  // namespace game
