#pragma once
// The loading indicator while a rewarded video loads: a native alert, and the first child object of its
// own object as a panel, shown when the ad manager starts waiting and hidden when the video has loaded.
// The alert goes with the panel when the player has not dismissed it: a "Loading Ad" left standing
// behind a video that has already played would only confuse.

#include "engine/component.h"

namespace engine {
class SceneObject;
}

namespace game {

class LoadingAds : public engine::Component {
public:
    engine::SceneObject* loadingPanel = nullptr;

    void LoadingPanelShow();
    void LoadingPanelHide();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The native alert this widget put up, by the count of alerts shown; 0 for none.
    int alertShown_ = 0;
};

}  // namespace game
