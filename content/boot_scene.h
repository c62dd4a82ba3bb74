#pragma once
// The boot scene (build index 0): services that live for the whole run.

namespace content {
void RegisterBootScene();
}  // namespace content
