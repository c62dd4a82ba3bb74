#pragma once
// Stand-in for the start-up of the phone's mobile services package (adverts, consent, game services,
// notifications): a runtime that is initialised once per run.

#include "engine/static_state.h"

namespace platform {

class MobileServices {
public:
    MobileServices() = delete;

    static bool IsInitialized();
    static void Initialize();
    // How many times the runtime was started (once per run in the game).
    static int InitializeCount();
    static void Reset();
};

inline const engine::StaticState::Registrar mobileServicesReset{"MobileServices", &MobileServices::Reset};

}  // namespace platform
