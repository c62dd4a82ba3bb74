#pragma once
// One race scene per track under resources/Tracks/, built by the track scene builder.

namespace content {
void RegisterTrackScenes();
}  // namespace content
