/*
 * Initializes the platform's mobile services at creation, skipping the call if they already run.
 */
#include "game/services/mobile_services_initializer.h"

#include "platform/mobile_services.h"

namespace game {

void MobileServicesInitializer::OnCreate() {
    if (!platform::MobileServices::IsInitialized()) platform::MobileServices::Initialize();
}

}  // namespace game
