#include "frontend/post_effects.h"

#include "engine/render/render_settings.h"
#include "frontend/gl.h"

namespace frontend {

namespace {

const char* POST_VS = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The blur strength is the fraction of the way to the centre that the farthest sample reaches; the
// centre stays sharp and the edges streak, as at speed. A pixel takes one sample every few pixels of its
// streak, up to MAX_SAMPLES at the edges: near the sharp centre one or two do, which halves the pass on a
// software renderer. Distortion is in screen-width thousandths.
const char* POST_FS = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
uniform vec2 uSize;
uniform float uBlur;
uniform float uDistortion;
uniform float uTime;
out vec4 fragColor;
const int MAX_SAMPLES = 10;
const float PIXELS_PER_SAMPLE = 5.0;
void main() {
    vec2 uv = vUv;
    if (uDistortion > 0.0) {
        float wobble = sin(uv.y * 180.0 + uTime * 23.0) * 0.5 + sin(uv.y * 31.0 - uTime * 7.0);
        uv.x += wobble * uDistortion * 0.0015;
    }
    vec2 toCenter = vec2(0.5) - uv;
    float streak = length(toCenter * uSize) * uBlur;
    int samples = clamp(int(ceil(streak / PIXELS_PER_SAMPLE)) + 1, 1, MAX_SAMPLES);
    float step = samples > 1 ? uBlur / float(samples - 1) : 0.0;
    vec3 sum = vec3(0.0);
    for (int i = 0; i < samples; ++i) sum += texture(uScene, uv + toCenter * (float(i) * step)).rgb;
    vec3 color = sum / float(samples);
    if (uDistortion > 0.0) {
        float split = uDistortion * 0.002;
        color.r = mix(color.r, texture(uScene, uv + vec2(split, 0.0)).r, 0.7);
        color.b = mix(color.b, texture(uScene, uv - vec2(split, 0.0)).b, 0.7);
        color *= 1.0 - 0.06 * min(uDistortion, 3.0) * (0.5 + 0.5 * sin(gl_FragCoord.y * 3.14159));
    }
    fragColor = vec4(color, 1.0);
}
)";

// Below these the effect is invisible, so the pass is skipped.
constexpr float MIN_VISIBLE_BLUR = 0.002f;
constexpr float MIN_VISIBLE_DISTORTION = 0.01f;
constexpr float BLUR_REACH = 4.0f;

}  // namespace

PostEffects::~PostEffects() {
    if (fbo_ != 0) glDeleteFramebuffers(1, &fbo_);
    if (color_ != 0) glDeleteTextures(1, &color_);
    if (depth_ != 0) glDeleteRenderbuffers(1, &depth_);
    if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
}

bool PostEffects::Init() {
    if (!program_.Build("post", POST_VS, POST_FS)) return false;
    uScene_ = program_.Uniform("uScene");
    uSize_ = program_.Uniform("uSize");
    uBlur_ = program_.Uniform("uBlur");
    uDistortion_ = program_.Uniform("uDistortion");
    uTime_ = program_.Uniform("uTime");
    glGenVertexArrays(1, &vao_);
    return true;
}

void PostEffects::Resize(int width, int height) {
    if (fbo_ == 0) {
        glGenFramebuffers(1, &fbo_);
        glGenTextures(1, &color_);
        glGenRenderbuffers(1, &depth_);
    }
    width_ = width;
    height_ = height;
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
}

bool PostEffects::Begin(int width, int height) {
    const engine::RenderSettings& rs = engine::RenderSettings::Current();
    blur_ = rs.radialBlur > MIN_VISIBLE_BLUR ? rs.radialBlur : 0.0f;
    distortion_ = rs.distortion > MIN_VISIBLE_DISTORTION ? rs.distortion : 0.0f;
    if ((blur_ == 0.0f && distortion_ == 0.0f) || width <= 0 || height <= 0) return false;
    if (width != width_ || height != height_) Resize(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return false;
    }
    return true;
}

void PostEffects::End(int width, int height, float timeSeconds) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    program_.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color_);
    glUniform1i(uScene_, 0);
    // The driving code works in small strengths (0.015 at top speed); the streaks reach BLUR_REACH times
    // that share of the way to the centre, and never more than half of it.
    float reach = blur_ * BLUR_REACH;
    glUniform1f(uBlur_, reach > 0.5f ? 0.5f : reach);
    glUniform2f(uSize_, static_cast<float>(width), static_cast<float>(height));
    glUniform1f(uDistortion_, distortion_);
    glUniform1f(uTime_, timeSeconds);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace frontend
