#pragma once
// The boot scene (build index 0): services that live for the whole run.

namespace content {

inline constexpr const char* BOOT_SCENE = "Boot";
inline constexpr const char* MAIN_MENU_SCENE = "MainMenu";

void RegisterBootScene();

}  // namespace content
