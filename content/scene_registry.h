#pragma once
// Registers every scene of the game in build order: the boot scene first (index 0), then the menus,
// then one scene per track.

namespace content {
void RegisterScenes();
}  // namespace content
