#pragma once
// Draws ImGui's draw lists (the interface, the race markers) with GL. The vertices go into one of three
// buffers in turn, each frame its own: ImGui's stock renderer rewrites one buffer every frame, and a
// software driver (llvmpipe) makes the writer wait until every queued frame that reads the buffer is
// drawn, which stalled each frame on the one before it.

#include <array>
#include <cstddef>

#include "frontend/shader_program.h"

struct ImDrawData;

namespace frontend {

class UiGlRenderer {
public:
    UiGlRenderer() = default;
    ~UiGlRenderer();
    UiGlRenderer(const UiGlRenderer&) = delete;
    UiGlRenderer& operator=(const UiGlRenderer&) = delete;

    bool Init();
    // Draws over whatever is in the window's framebuffer, `width` x `height` pixels.
    void Render(const ImDrawData& data, int width, int height);

private:
    static constexpr std::size_t BUFFERS = 3;
    struct Buffers {
        unsigned vao = 0, vbo = 0, ibo = 0;
        std::size_t vertexBytes = 0, indexBytes = 0;
    };
    void Upload(const ImDrawData& data, Buffers& buffers);
    void SetState(const ImDrawData& data, const Buffers& buffers);

    ShaderProgram program_;
    int uProjection_ = -1, uTexture_ = -1;
    std::array<Buffers, BUFFERS> buffers_{};
    std::size_t next_ = 0;
};

}  // namespace frontend
