#pragma once
// The boot scene (build index 0): services that live for the whole run.

namespace content {

inline constexpr const char* BOOT_SCENE = "Boot";
inline constexpr const char* MAIN_MENU_SCENE = "MainMenu";
// The boot scene shows nothing: a short pause lets every service start before the menu opens.
inline constexpr float BOOT_TO_MENU_SECONDS = 0.2f;

void RegisterBootScene();

}  // namespace content
