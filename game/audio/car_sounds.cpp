/*
 * Drives two looping sources per car, engine and tyres, and hands crash thumps to the
 * SoundManager. Creation makes the sources, start gives them their clips, and each frame then sets
 * pitch and volume from the car's speed, throttle, sideways slide and wheel contact. A shared
 * fade, heard_, scales both loops, so holding the race silences them without stopping them.
 * Crashes arrive through the CarCollisions event, subscribed only while the component is enabled.
 */
#include "game/audio/car_sounds.h"

#include <cmath>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/time.h"
#include "game/settings/audio_setter.h"
#include "game/audio/sound_manager.h"
#include "game/vehicle/arcade_car.h"
#include "game/vehicle/car_collisions.h"

namespace game {

namespace {


}  // namespace

float CarSounds::EnginePitch(float speedMs, float topSpeedKmH) {
    // Speed counts in either direction, so reversing raises the note too; a top speed of zero
    // gives the idle pitch. Half the top speed gives 0.6 + 0.5 * 1.8 = 1.5.
    const float share = topSpeedKmH > 0.0f ? std::fabs(speedMs) * engine::Mathf::MsToKmh / topSpeedKmH : 0.0f;
    return engine::Mathf::Lerp(IDLE_PITCH, TOP_PITCH, share);
}

float CarSounds::EngineVolumeTarget(bool throttle) { return throttle ? THROTTLE_VOLUME : COAST_VOLUME; }

float CarSounds::SquealVolume(float slideMs) {
    // A slide of 5.75 m/s lies halfway between 2.5 and 9, so it gives 0.5.
    return engine::Mathf::InverseLerp(SQUEAL_FROM, SQUEAL_FULL, std::fabs(slideMs));
}

void CarSounds::OnCreate() {
    car_ = GetComponent<ArcadeCar>();
    voice_ = VOICES[voicesGiven_++ % VOICES.size()];
    engine_ = &AddLoop("EngineSound");
    engine_->volume = engineLevel_;
    engine_->pitch = IDLE_PITCH;
    tyres_ = &AddLoop("TyreSound");
    tyres_->volume = 0.0f;
}

void CarSounds::OnStart() {
    engine_->clip = engine::Audio::LoadClip(engineClip);
    tyres_->clip = engine::Audio::LoadClip(squealClip);
    crash_ = engine::Audio::LoadClip(crashClip);
    heavyCrash_ = engine::Audio::LoadClip(heavyCrashClip);
    engine_->Play();
    tyres_->Play();
}

void CarSounds::OnFrame() {
    if (car_ == nullptr) return;
    const float dt = engine::Time::DeltaTime();
    const bool still = engine::Time::TimeScale() < STILL_TIME_SCALE;
    // Uses real time, because scaled time hardly advances while the race is held and the fade
    // would never finish.
    heard_ = engine::Mathf::MoveTowards(heard_, still ? 0.0f : 1.0f,
                                        engine::Time::UnscaledDeltaTime() / HUSH_SECONDS);
    engine_->pitch = voice_ * EnginePitch(car_->speed, car_->accelerationCurve.LastValue());
    // Uses scaled time, so the throttle level freezes with the race and resumes where it was.
    // Going from 0.1 to 0.25 takes 0.15 s.
    engineLevel_ =
        engine::Mathf::MoveTowards(engineLevel_, EngineVolumeTarget(car_->isAcceleration), VOLUME_RATE * dt);
    engine_->volume = engineLevel_ * heard_;
    tyres_->volume = (OnGround() ? SquealVolume(SlideSpeed()) : 0.0f) * heard_;
}

void CarSounds::OnEnable() {
    collisions_ = GetComponent<CarCollisions>();
    if (collisions_ != nullptr) collisions_->OnCrash.Add<&CarSounds::Crash>(this);
}

void CarSounds::OnDisable() {
    // Unsubscribes from the object remembered at enable; a car without CarCollisions simply has no
    // thumps.
    if (collisions_ != nullptr) collisions_->OnCrash.Remove<&CarSounds::Crash>(this);
    collisions_ = nullptr;
}

void CarSounds::Crash(engine::Vector3 at, float closingSpeed) {
    const double now = engine::Time::GameTime();
    // Touches that are too soft return before lastCrashAt_ is set, so they do not delay the next
    // real thump.
    if (closingSpeed < CRASH_FROM || now - lastCrashAt_ < CRASH_INTERVAL) return;
    if (SoundManager::instance == nullptr) return;
    lastCrashAt_ = now;
    // The scale starts at zero, not at CRASH_FROM: a 2 m/s touch plays at 0.08, a 12.5 m/s crash
    // at 0.5.
    const float volume = engine::Mathf::InverseLerp(0.0f, CRASH_FULL, closingSpeed);
    SoundManager::instance->PlayClip(closingSpeed >= HEAVY_CRASH_FROM ? heavyCrash_ : crash_, at, volume,
                                     MIN_DISTANCE);
}

engine::AudioSource& CarSounds::AddLoop(const char* name) {
    engine::AudioSource& source =
        AudioSetter::AddSource(GetScene().CreateObject(name, &Object()), AudioTypes::SFx);
    source.loop = true;
    source.spatial = true;
    source.minDistance = MIN_DISTANCE;
    source.maxDistance = MAX_DISTANCE;
    return source;
}

// How fast the body moves along its own right axis: a car driving straight does not slide at all.
float CarSounds::SlideSpeed() const {
    if (car_->rb == nullptr) return 0.0f;
    return engine::Vector3::Dot(car_->rb->Velocity(), GetTransform().Right());
}

bool CarSounds::OnGround() const {
    // One wheel on the ground is enough; a car fully in the air makes no squeal.
    for (const Axle& axle : car_->axles)
        if (axle.wheelDataL.isOnGround || axle.wheelDataR.isOnGround) return true;
    return false;
}

}  // namespace game
