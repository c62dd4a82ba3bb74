/*
 * Draws one frame of ImGui output with GL. Init builds the shader and a set of vertex array,
 * vertex buffer and index buffer for each slot, and has to succeed before Render is called. Render
 * takes the next slot, Upload packs all the draw lists into it, SetState sets up the pipeline, and
 * the commands are then drawn in the same list order, so Render's running offsets match the
 * packing. A GL context must be current throughout, also when the object is destroyed.
 */
#include "frontend/ui_gl_renderer.h"

#include <imgui.h>

#include <cstdint>

#include "frontend/gl.h"

namespace frontend {

namespace {

// Locations 0, 1 and 2 must agree with the attribute pointers set in Init.
const char* UI_VS = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

const char* UI_FS = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

// ImDrawIdx can be configured as 16 or 32 bits, so the GL type follows its size.
constexpr GLenum INDEX_TYPE = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;

// Grows a buffer to hold `bytes` (never shrinks: the interface's size settles in the first frames).
void Reserve(GLenum target, std::size_t& capacity, std::size_t bytes) {
    if (bytes <= capacity) return;
    // Reallocating drops the old contents, so this has to come before the writes in Upload. The
    // buffer must already be bound to `target`.
    capacity = bytes;
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
}

}  // namespace

UiGlRenderer::~UiGlRenderer() {
    // Names are still zero if Init failed or never ran, and those are skipped.
    for (const Buffers& b : buffers_) {
        if (b.vao != 0) glDeleteVertexArrays(1, &b.vao);
        if (b.vbo != 0) glDeleteBuffers(1, &b.vbo);
        if (b.ibo != 0) glDeleteBuffers(1, &b.ibo);
    }
}

bool UiGlRenderer::Init() {
    if (!program_.Build("interface", UI_VS, UI_FS)) return false;
    uProjection_ = program_.Uniform("uProjection");
    uTexture_ = program_.Uniform("uTexture");
    const auto stride = static_cast<GLsizei>(sizeof(ImDrawVert));
    for (Buffers& b : buffers_) {
        glGenVertexArrays(1, &b.vao);
        glGenBuffers(1, &b.vbo);
        glGenBuffers(1, &b.ibo);
        glBindVertexArray(b.vao);
        glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
        // The vertex array remembers this binding, so binding the array later brings its index
        // buffer along. It does not remember GL_ARRAY_BUFFER, which is why Upload binds the vertex
        // buffer itself.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(ImDrawVert, pos)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(ImDrawVert, uv)));
        glEnableVertexAttribArray(2);
        // Colours are four packed bytes; GL_TRUE maps 0..255 to 0..1 for the shader.
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<const void*>(offsetof(ImDrawVert, col)));
    }
    glBindVertexArray(0);
    return true;
}

// Every list of the frame one after another in this frame's buffers.
void UiGlRenderer::Upload(const ImDrawData& data, Buffers& b) {
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    Reserve(GL_ARRAY_BUFFER, b.vertexBytes, static_cast<std::size_t>(data.TotalVtxCount) * sizeof(ImDrawVert));
    Reserve(GL_ELEMENT_ARRAY_BUFFER, b.indexBytes, static_cast<std::size_t>(data.TotalIdxCount) * sizeof(ImDrawIdx));
    GLintptr vertexAt = 0, indexAt = 0;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        const auto vertexBytes = static_cast<GLsizeiptr>(list.VtxBuffer.Size * sizeof(ImDrawVert));
        const auto indexBytes = static_cast<GLsizeiptr>(list.IdxBuffer.Size * sizeof(ImDrawIdx));
        // With lists of 100 and 50 vertices, the second is written from vertex 100, the same
        // number Render reaches in baseVertex.
        glBufferSubData(GL_ARRAY_BUFFER, vertexAt, vertexBytes, list.VtxBuffer.Data);
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, indexAt, indexBytes, list.IdxBuffer.Data);
        vertexAt += vertexBytes;
        indexAt += indexBytes;
    }
}

// Alpha blending, no depth or culling, the scissor on, and pixels in ImGui's coordinates.
void UiGlRenderer::SetState(const ImDrawData& data, const Buffers& b) {
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 drawn over 1.0 gives
    // 0.5 + 1.0 * 0.5 = 1.0.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    const float l = data.DisplayPos.x, r = data.DisplayPos.x + data.DisplaySize.x;
    const float t = data.DisplayPos.y, bottom = data.DisplayPos.y + data.DisplaySize.y;
    // Column-major, with y flipped so that ImGui's top edge lands at +1. For a width of 800 from
    // 0, x = 800 gives 2 - 1 = 1 and x = 0 gives -1.
    const float projection[16] = {2.0f / (r - l),    0.0f, 0.0f, 0.0f, 0.0f, 2.0f / (t - bottom), 0.0f, 0.0f,
                                  0.0f,              0.0f, -1.0f, 0.0f, (r + l) / (l - r), (t + bottom) / (bottom - t),
                                  0.0f,              1.0f};
    program_.Use();
    glUniformMatrix4fv(uProjection_, 1, GL_FALSE, projection);
    glUniform1i(uTexture_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(b.vao);
}

void UiGlRenderer::Render(const ImDrawData& data, int width, int height) {
    // Leaves before a slot is taken or any GL state is touched.
    if (data.TotalVtxCount == 0 || width <= 0 || height <= 0) return;
    Buffers& b = buffers_[next_];
    next_ = (next_ + 1) % BUFFERS;
    glViewport(0, 0, width, height);
    Upload(data, b);
    SetState(data, b);
    const ImVec2 origin = data.DisplayPos, scale = data.FramebufferScale;
    GLint baseVertex = 0;
    std::size_t indexAt = 0;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            if (cmd.UserCallback != nullptr) {
                // The reset value is a marker, not a real function, so it must be recognised
                // before the call below.
                if (cmd.UserCallback == ImDrawCallback_ResetRenderState) SetState(data, b);
                else cmd.UserCallback(&list, &cmd);
                continue;
            }
            const float x0 = (cmd.ClipRect.x - origin.x) * scale.x, y0 = (cmd.ClipRect.y - origin.y) * scale.y;
            const float x1 = (cmd.ClipRect.z - origin.x) * scale.x, y1 = (cmd.ClipRect.w - origin.y) * scale.y;
            // An empty clip shows nothing, and glScissor rejects negative sizes.
            if (x1 <= x0 || y1 <= y0) continue;
            // GL counts scissor rows from the bottom: at height 600, a clip from y 100 to 150
            // starts at 450 and is 50 high.
            glScissor(static_cast<GLint>(x0), static_cast<GLint>(static_cast<float>(height) - y1),
                      static_cast<GLsizei>(x1 - x0), static_cast<GLsizei>(y1 - y0));
            glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<std::intptr_t>(cmd.GetTexID())));
            // The command's offsets count from the start of its own list, so the totals of the
            // lists before it are added.
            glDrawElementsBaseVertex(
                GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount), INDEX_TYPE,
                reinterpret_cast<const void*>((indexAt + cmd.IdxOffset) * sizeof(ImDrawIdx)),
                baseVertex + static_cast<GLint>(cmd.VtxOffset));
        }
        baseVertex += list.VtxBuffer.Size;
        indexAt += static_cast<std::size_t>(list.IdxBuffer.Size);
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

}  // namespace frontend
