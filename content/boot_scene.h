#pragma once
// The boot scene (build index 0): services that live for the whole run.

namespace engine {
class Scene;
}

namespace content {

inline constexpr const char* BOOT_SCENE = "Boot";
inline constexpr const char* MAIN_MENU_SCENE = "MainMenu";

void RegisterBootScene();
// The translation reader and the language choice, as the boot scene holds them; a race started without
// the boot scene puts them in the persistent scene so its texts read as in a played race.
void BuildTranslationTable(engine::Scene& scene);

}  // namespace content
