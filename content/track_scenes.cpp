#include "content/track_scenes.h"

namespace content {

// Tracks arrive with the track scene builder.
void RegisterTrackScenes() {}

}  // namespace content
