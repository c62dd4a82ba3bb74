#include "content/menu_scenes.h"

namespace content {

// The menus arrive with the front end's screens.
void RegisterMenuScenes() {}

}  // namespace content
