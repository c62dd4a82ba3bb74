#pragma once
// Placeholder until the input model lands: the frame loop's two calls.
namespace engine::Input {
void EndFrame();
void Reset();
}  // namespace engine::Input
