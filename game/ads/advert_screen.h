#pragma once
// The adverts on screen, as widgets of the persistent scene's topmost canvas: the full-screen advert
// while one is shown (its placement, the seconds left, Skip for a rewarded video and Close for an
// interstitial) and the banner strip. Kept in step with the advertising module every frame, so the
// screen is pressed and drawn like any other.
//
// While an advert covers the screen the game stands still (game time stops), as a phone's game does
// behind a full-screen advert: a countdown or a timed offer does not run on under it.

#include "engine/component.h"

namespace engine {
class Button;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class AdvertScreen : public engine::Component {
public:
    engine::SceneObject* overlay = nullptr;
    engine::Text* placementText = nullptr;
    engine::Text* countdownText = nullptr;
    // Shown only for rewarded videos: why watching to the end matters.
    engine::SceneObject* rewardHint = nullptr;
    engine::Button* skipButton = nullptr;
    engine::Button* closeButton = nullptr;
    engine::SceneObject* banner = nullptr;

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    void Skip();
    void Close();
    void Sync();
    void Opened();
    void Closed();

    bool shown_ = false;
    int secondsShown_ = -1;
    float timeScaleBefore_ = 1.0f;
};

}  // namespace game
