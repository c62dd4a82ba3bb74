#pragma once
// The game engine's own ad service, reached through its client rather than the mobile services package:
// initialised with the game's id, it keeps every placement loaded by itself (from the simulated networks)
// and shows one with a result callback instead of module notices. Which placements are rewarded videos,
// and which one is the default, come from the ad network settings.

#include <functional>
#include <string_view>

#include "engine/static_state.h"

namespace platform {

enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

class EngineAdService {
public:
    EngineAdService() = delete;

    // An empty game id is refused with a log line.
    static void Initialize(std::string_view gameId, bool testMode);
    static bool IsInitialized();
    static bool IsTestMode();

    // An empty placement names the default one.
    static bool IsReady(std::string_view placement = "");
    // Answers Failed at once when the service is not initialised, the placement is not loaded or another
    // advert is on screen.
    static void Show(std::string_view placement, std::function<void(ShowResult)> onResult);

    static void Reset();
};

inline const engine::StaticState::Registrar engineAdServiceReset{"EngineAdService", &EngineAdService::Reset};

}  // namespace platform
