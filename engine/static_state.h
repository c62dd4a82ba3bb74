#pragma once
// The one place that knows the game's static state: singleton pointers, static flags and static events.
// Each hub registers its own reset once, and ResetAll puts every registered hub back to the state a fresh
// process starts with, in one call: the boot scene, the script driver and every test fixture use it, so a
// hub added later is reset everywhere by the one line that registers it.
//
// A hub registers from its header with an inline registrar, not from its source file: the game is built
// as static libraries, and a source file whose functions nobody calls is left out of the link together
// with its registrar, while every user of a hub's statics includes its header.
//     inline const engine::StaticState::Registrar raceEventsReset{"RaceEvents", &RaceEvents::Reset};
//
// Order: a reset sets only its own hub's statics and raises nothing (it runs while no listener may be
// told), so the resets do not depend on one another and any order leaves the same state. They still run
// in one fixed order, by name, so the order does not change with the link order of a build.
//
// The boot scene resets with ResetAllOnce: the first boot of a fresh process starts from the initial
// state, while a later return to the boot scene keeps the running game's (the boot services that outlive
// scene loads, and the instance pointers to them), and so does a boot after its host has reset and then
// set up its run (the app's seed and listeners, a script, a test fixture).

#include <string_view>

namespace engine {

class StaticState {
public:
    using ResetFunction = void (*)();

    // Adds `reset` under `name`; a second registration of the same name is logged and ignored.
    static void Register(std::string_view name, ResetFunction reset);
    static void ResetAll();
    // ResetAll, unless a reset has already run in this process.
    static void ResetAllOnce();
    static bool IsRegistered(std::string_view name);

    struct Registrar {
        Registrar(std::string_view name, ResetFunction reset) { Register(name, reset); }
    };
};

}  // namespace engine
