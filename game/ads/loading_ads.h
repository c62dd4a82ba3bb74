#pragma once
// The loading indicator while a rewarded video loads: a native alert, and the first child object of its
// own object as a panel, shown when the ad manager starts waiting and hidden when the video has loaded.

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
};

}  // namespace game
