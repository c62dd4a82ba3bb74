#include "game/ui/time_trial_setter.h"

#include "engine/prefs.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/ui/text.h"
#include "game/ads/adman.h"
#include "game/progression/gui_manager.h"
#include "game/progression/item_info.h"
#include "game/race/race_runner.h"
#include "game/race/time_trial.h"

namespace game {

namespace {

// A track and direction counts as raced once a best lap is stored for it.
bool Raced(const std::string& scene) { return engine::Prefs::HasKey("BestTimeFloat" + scene); }

}  // namespace

// Back in the menu, whatever was raced before is over: a time trial left by any way (its own button, the
// pause menu, the failure panel) gives the banner back, which it set aside.
void TimeTrialSetter::OnStart() {
    if (!TimeTrial::active) return;
    TimeTrial::active = false;
    if (Adman::instance != nullptr && Adman::instance->autoShowBanner) Adman::instance->ShowBanner();
}

void TimeTrialSetter::Open() {
    scenes_.clear();
    for (const std::string& track : tracks)
        for (const std::string& scene : {track, track + std::string(TimeTrial::MIRROR_SUFFIX)})
            if (Raced(scene) && engine::SceneManager::Has(scene)) scenes_.push_back(scene);
    if (scenes_.empty() && !tracks.empty()) scenes_.push_back(tracks.front());
    cars_.clear();
    const ItemInfo* selected = GuiManager::GetSelectedItem();
    for (const auto& item : GuiManager::Items()) {
        if (!item->IsUnlocked() || item->key.empty()) continue;
        if (item.get() == selected) car_ = cars_.size();
        cars_.push_back(item->key);
    }
    scene_ = 0;
    if (car_ >= cars_.size()) car_ = 0;
    Show();
    if (popUp != nullptr) popUp->SetActive(true);
}

void TimeTrialSetter::NextTrack() {
    if (!scenes_.empty()) scene_ = (scene_ + 1) % scenes_.size();
    Show();
}

void TimeTrialSetter::NextCar() {
    if (!cars_.empty()) car_ = (car_ + 1) % cars_.size();
    Show();
}

void TimeTrialSetter::Show() {
    if (trackText != nullptr) trackText->text = scenes_.empty() ? "-" : scenes_[scene_];
    if (carText != nullptr) carText->text = cars_.empty() ? "-" : cars_[car_];
}

void TimeTrialSetter::Launch() {
    if (scenes_.empty() || cars_.empty()) return;
    RaceRunSettings race;
    race.track = scenes_[scene_];
    race.raceType = "Circuit";
    race.opponents = 0;
    race.laps = LAPS;
    race.playerCar = cars_[car_];
    RaceRunner::WriteRacePreferences(race);
    TimeTrial::active = true;
    engine::SceneManager::LoadScene(race.track);
}

}  // namespace game
