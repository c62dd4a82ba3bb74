#pragma once
// The menu scenes ("MainMenu", "Menu").

namespace content {
void RegisterMenuScenes();
}  // namespace content
