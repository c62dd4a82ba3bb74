/*
 * Reads the back buffer as RGB, flips the rows, encodes a PNG in memory and writes it out, so it
 * must run with a current GL context and before the buffers are swapped.
 */
#include "frontend/screenshot.h"

#include <stb_image_write.h>

#include <cstring>
#include <vector>

#include "engine/file_io.h"
#include "engine/log.h"
#include "frontend/gl.h"

namespace frontend {

namespace {

// The encoder's write callback: context is the png string, and appending keeps the bytes in order
// however many pieces arrive.
void Append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}

}  // namespace

bool SaveScreenshot(const std::string& path, int width, int height) {
    if (width <= 0 || height <= 0) return false;
    const auto rowBytes = static_cast<std::size_t>(width) * 3;
    std::vector<unsigned char> pixels(rowBytes * static_cast<std::size_t>(height));
    // Rows must be unpadded to fit rowBytes; the default alignment of 4 would stretch a 5-pixel
    // row from 15 to 16 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // GL's rows run bottom-up; a PNG's top-down.
    std::vector<unsigned char> row(rowBytes);
    // Stopping at half the height avoids swapping rows back; of 5 rows, 0-4 and 1-3 swap and 2
    // stays.
    for (int y = 0; y < height / 2; ++y) {
        unsigned char* a = pixels.data() + static_cast<std::size_t>(y) * rowBytes;
        unsigned char* b = pixels.data() + static_cast<std::size_t>(height - 1 - y) * rowBytes;
        std::memcpy(row.data(), a, rowBytes);
        std::memcpy(a, b, rowBytes);
        std::memcpy(b, row.data(), rowBytes);
    }
    std::string png;
    // A failed encode short-circuits, so no file is written.
    if (stbi_write_png_to_func(Append, &png, width, height, 3, pixels.data(), static_cast<int>(rowBytes)) ==
            0 ||
        !engine::FileIo::WriteAtomic(path, png)) {
        engine::Log::Error("Screenshot {} could not be written", path);
        return false;
    }
    engine::Log::Info("Screenshot saved to {}", path);
    return true;
}

}  // namespace frontend
