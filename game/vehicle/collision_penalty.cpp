/*
 * Runs a two-phase penalty as a routine spread over frames. OnEnable gathers the solid boxes, a
 * contact starts the routine, Ghost switches the car out of and back into the world, and Blink
 * flips the model in between. The flag onPenalty spans the whole routine and keeps a second one
 * from starting.
 */
#include "game/vehicle/collision_penalty.h"

#include "engine/layers.h"
#include "engine/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/scene_object.h"
#include "engine/time.h"
#include "game/vehicle/arcade_car.h"

namespace game {

namespace {

void Show(engine::SceneObject* object, bool shown) {
    // Null is accepted, so callers need no check for objects that were not set, and SetActive runs
    // only on a real change.
    if (object != nullptr && object->ActiveSelf() != shown) object->SetActive(shown);
}

}  // namespace

void CollisionPenalty::OnEnable() {
    // A penalty cut short by disabling the car ends here: its routine stopped with it.
    onPenalty = false;
    if (mCar == nullptr) mCar = GetComponentInParent<ArcadeCar>();
    if (mCar == nullptr || !mCar->Object().CompareTag("Player")) {
        SetEnabled(false);
        return;
    }
    if (carRenderer == nullptr) carRenderer = mCar->Object().Find("Body");
    std::vector<engine::BoxCollider*> boxes;
    mCar->Object().GetComponents(boxes);
    // Emptied first, so enabling again does not list a box twice.
    colliders_.clear();
    // Triggers are left out, so Ghost never touches their enabled state.
    for (engine::BoxCollider* box : boxes)
        if (!box->IsTrigger()) colliders_.push_back(box);
}

void CollisionPenalty::OnContactEnter(const engine::Collision& collision) {
    if (collision.object == nullptr) return;
    // Every contact of the player's car comes here: worth a line only when debugging.
    engine::Log::Debug("Colisión contra {}", collision.object->name);
    static const int carCollision = engine::Layers::NameToLayer("CarCollision");
    if (collision.object->Layer() == carCollision && !onPenalty) StartRoutine(Penalty());
}

engine::Routine CollisionPenalty::Penalty() {
    float t = 0.0f;
    float blink = 0.0f;
    onPenalty = true;
    engine::Log::Info("PENALTY!!!");
    OnPenaltyStarted.Raise(mCar->Object());
    // Contacts are being dispatched now: the collider is switched off once they are done.
    co_await engine::EndOfFrame();
    Ghost(true);
    while (t < BRAKE_SECONDS) {
        // Set on every pass, so a release of the brake elsewhere is overwritten on the next one.
        mCar->isBrakeNow = true;
        const float dt = engine::Time::DeltaTime();
        t += dt;
        Blink(blink, dt);
        co_await engine::EndOfFrame();
    }
    mCar->isBrakeNow = false;
    t = 0.0f;
    Show(carRenderer, false);
    blink = 0.0f;
    while (t < GHOST_SECONDS) {
        const float dt = engine::Time::DeltaTime();
        t += dt;
        Blink(blink, dt);
        co_await engine::EndOfFrame();
    }
    // Also shows the model again, whichever half of a blink the loop ended on.
    Ghost(false);
    onPenalty = false;
}

// The caller keeps the running time in `blink` between frames. The reset drops any excess: with
// frames of 0.1 s the model flips on every third one, after 0.3 s rather than 0.25 s.
void CollisionPenalty::Blink(float& blink, float dt) {
    blink += dt;
    if (blink < BLINK_SECONDS) return;
    Show(carRenderer, carRenderer != nullptr && !carRenderer->ActiveSelf());
    blink = 0.0f;
}

void CollisionPenalty::Ghost(bool ghost) {
    for (engine::Collider* collider : colliders_) collider->SetEnabled(!ghost);
    Show(otherColliders, !ghost);
    Show(carRenderer, !ghost);
}

}  // namespace game
