#pragma once
// The player's two sound settings, music and sound effects, each on or off. They live in the save store
// ("music", "fx"; on when never set) and are read and written there at every access; every write is
// announced, changed or not. As a component it is the options' pair of check boxes.

#include "engine/component.h"
#include "engine/event.h"
#include "engine/static_state.h"

namespace engine {
class Toggle;
}

namespace game {

class SettingsManager : public engine::Component {
public:
    static constexpr const char* MUSIC_KEY = "music";
    static constexpr const char* FX_KEY = "fx";

    static inline engine::Event<> OnChangeMusic;
    static inline engine::Event<> OnChangeFx;

    static bool Music();
    static void SetMusic(bool on);
    static bool Fx();
    static void SetFx(bool on);

    engine::Toggle* musicToggle = nullptr;
    engine::Toggle* fxToggle = nullptr;

    // The boxes show the stored settings.
    void SetSkin();
    void ChangeMusic(bool on);
    void ChangeFx(bool on);

    void OnEnable() override;
    void OnDisable() override;

    // Tests only: listeners leave with their scene otherwise.
    static void Reset();
};

inline const engine::StaticState::Registrar settingsManagerReset{"SettingsManager", &SettingsManager::Reset};

}  // namespace game
