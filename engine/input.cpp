#include "engine/input.h"
namespace engine::Input {
void EndFrame() {}
void Reset() {}
}  // namespace engine::Input
