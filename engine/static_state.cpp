/*
 * Holds the registered resets in one vector sorted by name. Register keeps the order by inserting
 * at the place Find returns, so lookups can be binary searches and ResetAll runs by name simply by
 * walking the vector.
 */
#include "engine/static_state.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/log.h"

namespace engine {
namespace {

struct Hub {
    std::string name;
    StaticState::ResetFunction reset;
};

// Built on first use: registrars run during static initialisation, in no set order between files.
std::vector<Hub>& Hubs() {
    static std::vector<Hub> hubs;
    return hubs;
}

bool everReset = false;

std::vector<Hub>::iterator Find(std::string_view name) {
    auto& hubs = Hubs();
    // Gives the first name not less than the wanted one: among "A" and "C", "B" yields "C", which
    // is also where "B" belongs. Callers must check for the end and compare the name.
    return std::lower_bound(hubs.begin(), hubs.end(), name,
                            [](const Hub& hub, std::string_view wanted) { return hub.name < wanted; });
}

}  // namespace

void StaticState::Register(std::string_view name, ResetFunction reset) {
    if (reset == nullptr) {
        Log::Error("Static state '{}' registered without a reset", name);
        return;
    }
    const auto at = Find(name);
    if (at != Hubs().end() && at->name == name) {
        Log::Error("Static state '{}' registered twice: the first reset is kept", name);
        return;
    }
    Hubs().insert(at, Hub{std::string(name), reset});
}

void StaticState::ResetAll() {
    for (const Hub& hub : Hubs()) hub.reset();
    // Set by direct calls too, so a later ResetAllOnce does nothing.
    everReset = true;
}

void StaticState::ResetAllOnce() {
    if (!everReset) ResetAll();
}

bool StaticState::IsRegistered(std::string_view name) {
    const auto at = Find(name);
    return at != Hubs().end() && at->name == name;
}

}  // namespace engine
