#pragma once
// Saves what the window shows (the back buffer just drawn) as a PNG.

#include <string>

namespace frontend {

// Reads the bound framebuffer and writes it atomically to `path`; logs and answers false on failure.
bool SaveScreenshot(const std::string& path, int width, int height);

}  // namespace frontend
