/*
 * Mirrors the state of AdvertOverlay onto the scene's widgets. Sync polls the model each frame and
 * compares it with shown_, so Opened and Closed run once per change; the buttons only send Skip or
 * Close to the overlay and leave the widgets to the next Sync. Game time is frozen from Opened to
 * Closed.
 */
#include "game/ads/advert_screen.h"

#include <cmath>
#include <string>

#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "platform/ads/advert_overlay.h"
#include "platform/ads/advertising.h"

namespace game {
namespace {

using platform::AdvertOverlay;

void Show(engine::SceneObject* object, bool shown) {
    // Skips objects already in the wanted state, since Sync calls this every frame.
    if (object != nullptr && object->ActiveSelf() != shown) object->SetActive(shown);
}

void Show(engine::Button* button, bool shown) {
    if (button != nullptr) Show(&button->Object(), shown);
}

}  // namespace

void AdvertScreen::OnStart() {
    engine::SceneManager::DontDestroyOnLoad(Object());
    Sync();
}

void AdvertScreen::OnEnable() {
    if (skipButton != nullptr) skipButton->OnClick.Add<&AdvertScreen::Skip>(this);
    if (closeButton != nullptr) closeButton->OnClick.Add<&AdvertScreen::Close>(this);
}

void AdvertScreen::OnDisable() {
    if (skipButton != nullptr) skipButton->OnClick.Remove<&AdvertScreen::Skip>(this);
    if (closeButton != nullptr) closeButton->OnClick.Remove<&AdvertScreen::Close>(this);
}

void AdvertScreen::OnFrame() { Sync(); }

// The advert ends at once: the next frame's Sync takes it off the screen.
void AdvertScreen::Skip() { AdvertOverlay::Skip(); }

void AdvertScreen::Close() { AdvertOverlay::Close(); }

void AdvertScreen::Sync() {
    const platform::AdvertOverlayModel& model = AdvertOverlay::Model();
    if (model.open && !shown_) Opened();
    if (!model.open && shown_) Closed();
    // The banner gives way to an open advert and returns once that closes, if it is still shown.
    Show(banner, platform::Advertising::Banner().shown && !model.open);
    if (!model.open) return;
    Show(skipButton, model.CanSkip());
    Show(closeButton, model.CanClose());
    // The text changes once a second, not every frame.
    const int seconds = static_cast<int>(std::ceil(std::max(model.secondsLeft, 0.0f)));
    // Rounded up, so 2.1 s reads 3 and 0 appears only when no time is left.
    if (seconds != secondsShown_ && countdownText != nullptr) countdownText->text = std::to_string(seconds);
    secondsShown_ = seconds;
}

void AdvertScreen::Opened() {
    const platform::AdvertOverlayModel& model = AdvertOverlay::Model();
    shown_ = true;
    // No clamped count can equal -1, so the first Sync writes the text even if the last advert
    // ended on the same number.
    secondsShown_ = -1;
    if (placementText != nullptr)
        placementText->text = std::string(platform::NetworkName(model.network)) + "  -  " + model.placement;
    Show(rewardHint, model.kind == platform::AdKind::Rewarded);
    Show(overlay, true);
    // Saved before the freeze, so a game already paused at 0 stays paused after Closed.
    timeScaleBefore_ = engine::Time::TimeScale();
    engine::Time::SetTimeScale(0.0f);
}

void AdvertScreen::Closed() {
    shown_ = false;
    Show(overlay, false);
    engine::Time::SetTimeScale(timeScaleBefore_);
}

}  // namespace game
