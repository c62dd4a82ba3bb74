/*
 * Holds one pointer for the whole program, set by Install and handed out by Require.
 */
#include "game/vehicle/driving_settings_store.h"

#include <cassert>

#include "engine/log.h"

namespace game {

namespace {
DrivingSettingsStore* installed = nullptr;
}  // namespace

void DrivingSettingsStore::Install(DrivingSettingsStore* store) { installed = store; }

DrivingSettingsStore* DrivingSettingsStore::Require(std::string_view user) {
    if (installed == nullptr) {
        engine::Log::Error(
            "{}: no driving settings store installed (the boot scene installs it); settings "
            "are neither loaded nor saved",
            user);
        assert(installed != nullptr && "DrivingSettingsStore::Install was not called before the cars");
    }
    // Still null here when asserts are compiled out, so callers check the result, as
    // ControlSelection does before sending an event.
    return installed;
}

}  // namespace game
