#pragma once
// The rate-me panel: a row of stars, Rate and Later. A good rating (at least `starsRequired` stars)
// opens the game's page on the store; any press of Rate, whatever the rating, means the panel is never
// offered again. Later only closes it for now.

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/static_state.h"

namespace engine {
class Button;
class SceneObject;
class Toggle;
}  // namespace engine

namespace game {

class RateMeManager : public engine::Component {
public:
    static inline RateMeManager* instance = nullptr;
    // 1 once the player pressed Rate.
    static constexpr const char* RATE_VALUE_KEY = "RateValue";
    // The store's page of an app, completed with its package identifier.
    static constexpr const char* STORE_PAGE = "https://play.google.com/store/apps/details?id=";

    engine::SceneObject* rateMePanel = nullptr;
    int starsRequired = 3;
    engine::Button* rateButton = nullptr;
    engine::Button* laterButton = nullptr;
    // First to last. The first star is not wired: it keeps the state the scene gives it.
    std::vector<engine::Toggle*> starsToggles;
    int currentRate = 1;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void ShowRate();
    void ButtonRate();
    void ButtonLater();
    // Before the pressed star's own click: the stars before it are ticked, those after it cleared.
    void OnChangeToggle(const engine::Toggle& pressed);
    void CountStars();

    static std::string StorePage();
    static void Reset() { instance = nullptr; }

private:
    void CountOnChange(bool) { CountStars(); }
};

inline const engine::StaticState::Registrar rateMeManagerReset{"RateMeManager", &RateMeManager::Reset};

}  // namespace game
