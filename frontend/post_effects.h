#pragma once
// The full-screen pass for the driving effects: a radial blur towards the screen centre (speed) and a
// TV-style distortion (scan-line wobble and colour split). When both strengths are zero the scene is
// drawn straight to the window and this pass costs nothing.

#include "frontend/shader_program.h"

namespace frontend {

class PostEffects {
public:
    PostEffects() = default;
    ~PostEffects();
    PostEffects(const PostEffects&) = delete;
    PostEffects& operator=(const PostEffects&) = delete;

    bool Init();
    // True when this frame needs the pass; then the scene target is bound and sized.
    bool Begin(int width, int height);
    // Draws the scene target onto the window's framebuffer with the effects applied.
    void End(int width, int height, float timeSeconds);

private:
    void Resize(int width, int height);

    ShaderProgram program_;
    int uScene_ = -1, uSize_ = -1, uBlur_ = -1, uDistortion_ = -1, uTime_ = -1;
    unsigned vao_ = 0, fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
    float blur_ = 0.0f, distortion_ = 0.0f;
};

}  // namespace frontend
