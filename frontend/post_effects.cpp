#include "frontend/post_effects.h"

#include <algorithm>
#include <cmath>
#include <string>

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

// The blur reach is the fraction of the way to the centre that the farthest sample goes; the centre stays
// sharp and the edges streak, as at speed. A pixel takes one sample every few window pixels of its streak,
// up to MAX_SAMPLES at the edges: near the sharp centre one or two do. Both the sharp and the half-size
// streaks are made by this one function, so they match where they blend.
const char* STREAK_GLSL = R"(
const int MAX_SAMPLES = 10;
const float PIXELS_PER_SAMPLE = 5.0;
float StreakPixels(vec2 uv, vec2 windowSize, float reach) {
    return length((vec2(0.5) - uv) * windowSize) * reach;
}
vec3 Streak(sampler2D image, vec2 uv, float streakPixels, float reach) {
    vec2 toCenter = vec2(0.5) - uv;
    int samples = clamp(int(ceil(streakPixels / PIXELS_PER_SAMPLE)) + 1, 1, MAX_SAMPLES);
    float step = samples > 1 ? reach / float(samples - 1) : 0.0;
    vec3 sum = vec3(0.0);
    for (int i = 0; i < samples; ++i) sum += texture(image, uv + toCenter * (float(i) * step)).rgb;
    return sum / float(samples);
}
)";

// Drawn at half size, each pixel's sample falls on the corner of four scene pixels and so is their mean.
const char* SHRINK_FS = R"(
in vec2 vUv;
uniform sampler2D uScene;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uScene, vUv).rgb, 1.0); }
)";

const char* STREAK_FS = R"(
in vec2 vUv;
uniform sampler2D uShrunk;
uniform vec2 uSize;
uniform float uBlur;
out vec4 fragColor;
void main() { fragColor = vec4(Streak(uShrunk, vUv, StreakPixels(vUv, uSize, uBlur), uBlur), 1.0); }
)";

// The window's pixels: the sharp scene streaked where streaks are short, the half-size streaks (drawn
// smooth by the filter) where they are long, a blend of the two between uHalfBand's lengths. Distortion
// is in screen-width thousandths; its wobble moves where both are read.
const char* COMPOSITE_FS = R"(
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uStreaks;
uniform vec2 uSize;
uniform float uBlur;
uniform vec2 uHalfBand;
uniform float uDistortion;
uniform float uTime;
out vec4 fragColor;
void main() {
    vec2 uv = vUv;
    if (uDistortion > 0.0) {
        float wobble = sin(uv.y * 180.0 + uTime * 23.0) * 0.5 + sin(uv.y * 31.0 - uTime * 7.0);
        uv.x += wobble * uDistortion * 0.0015;
    }
    float streak = StreakPixels(uv, uSize, uBlur);
    float toHalf = smoothstep(uHalfBand.x, uHalfBand.y, streak);
    vec3 color = vec3(0.0);
    if (toHalf < 1.0) color = Streak(uScene, uv, streak, uBlur);
    if (toHalf > 0.0) color = mix(color, texture(uStreaks, uv).rgb, toHalf);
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
// The driving code works in small strengths (0.015 at top speed); the streaks reach BLUR_REACH times
// that share of the way to the centre, and never more than half of it.
constexpr float BLUR_REACH = 4.0f;
constexpr float MAX_REACH = 0.5f;
// A streak length no window has.
constexpr float NEVER_STREAKS = 1.0e6f;

bool BuildPass(ShaderProgram& program, const char* name, const char* fragmentMain) {
    const std::string fragment = std::string("#version 330 core\n") + STREAK_GLSL + fragmentMain;
    return program.Build(name, POST_VS, fragment.c_str());
}

void SizeColor(unsigned texture, int width, int height) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void AttachColor(unsigned fbo, unsigned texture) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
}

void BindTexture(int unit, unsigned texture, int uniform) {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform1i(uniform, unit);
}

}  // namespace

int HalfSide(int side) { return (side + 1) / 2; }

float LongestStreakPixels(float reach, int width, int height) {
    return 0.5f * std::hypot(static_cast<float>(width), static_cast<float>(height)) * reach;
}

bool NeedsHalfStreaks(float reach, int width, int height) {
    return LongestStreakPixels(reach, width, height) > HALF_STREAKS_FROM;
}

PostEffects::~PostEffects() {
    for (const Target* target : {&scene_, &shrunk_, &streaks_}) {
        if (target->fbo != 0) glDeleteFramebuffers(1, &target->fbo);
        if (target->color != 0) glDeleteTextures(1, &target->color);
    }
    if (depth_ != 0) glDeleteRenderbuffers(1, &depth_);
    if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
}

bool PostEffects::Init() {
    if (!BuildPass(shrinkProgram_, "post shrink", SHRINK_FS) ||
        !BuildPass(streakProgram_, "post streaks", STREAK_FS) ||
        !BuildPass(compositeProgram_, "post composite", COMPOSITE_FS))
        return false;
    shrinkU_ = {shrinkProgram_.Uniform("uScene")};
    streakU_ = {streakProgram_.Uniform("uShrunk"), streakProgram_.Uniform("uSize"),
                streakProgram_.Uniform("uBlur")};
    compositeU_ = {compositeProgram_.Uniform("uScene"),    compositeProgram_.Uniform("uStreaks"),
                   compositeProgram_.Uniform("uSize"),     compositeProgram_.Uniform("uBlur"),
                   compositeProgram_.Uniform("uHalfBand"), compositeProgram_.Uniform("uDistortion"),
                   compositeProgram_.Uniform("uTime")};
    glGenVertexArrays(1, &vao_);
    return true;
}

void PostEffects::Resize(int width, int height) {
    if (scene_.fbo == 0) {
        for (Target* target : {&scene_, &shrunk_, &streaks_}) {
            glGenFramebuffers(1, &target->fbo);
            glGenTextures(1, &target->color);
        }
        glGenRenderbuffers(1, &depth_);
    }
    width_ = width;
    height_ = height;
    SizeColor(scene_.color, width, height);
    SizeColor(shrunk_.color, HalfSide(width), HalfSide(height));
    SizeColor(streaks_.color, HalfSide(width), HalfSide(height));
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    AttachColor(shrunk_.fbo, shrunk_.color);
    AttachColor(streaks_.fbo, streaks_.color);
    AttachColor(scene_.fbo, scene_.color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
}

bool PostEffects::Begin(int width, int height) {
    const engine::RenderSettings& rs = engine::RenderSettings::Current();
    blur_ = rs.radialBlur > MIN_VISIBLE_BLUR ? rs.radialBlur : 0.0f;
    distortion_ = rs.distortion > MIN_VISIBLE_DISTORTION ? rs.distortion : 0.0f;
    if ((blur_ == 0.0f && distortion_ == 0.0f) || width <= 0 || height <= 0) return false;
    if (width != width_ || height != height_) Resize(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, scene_.fbo);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return false;
    }
    return true;
}

void PostEffects::End(int width, int height, float timeSeconds) {
    const float reach = std::min(blur_ * BLUR_REACH, MAX_REACH);
    const bool halfStreaks = NeedsHalfStreaks(reach, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(vao_);
    if (halfStreaks) {
        glViewport(0, 0, HalfSide(width), HalfSide(height));
        Shrink();
        StreakHalf(reach, width, height);
    }
    Composite(reach, halfStreaks, width, height, timeSeconds);
    glBindVertexArray(0);
}

void PostEffects::Shrink() {
    glBindFramebuffer(GL_FRAMEBUFFER, shrunk_.fbo);
    shrinkProgram_.Use();
    BindTexture(0, scene_.color, shrinkU_.scene);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void PostEffects::StreakHalf(float reach, int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, streaks_.fbo);
    streakProgram_.Use();
    BindTexture(0, shrunk_.color, streakU_.shrunk);
    glUniform2f(streakU_.size, static_cast<float>(width), static_cast<float>(height));
    glUniform1f(streakU_.blur, reach);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

// Without the half-size streaks this frame the band is set past every streak (a wobble can stretch one a
// little beyond the corner's), so their stale target is never read.
void PostEffects::Composite(float reach, bool halfStreaks, int width, int height, float timeSeconds) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    compositeProgram_.Use();
    BindTexture(0, scene_.color, compositeU_.scene);
    BindTexture(1, streaks_.color, compositeU_.streaks);
    glActiveTexture(GL_TEXTURE0);
    glUniform2f(compositeU_.size, static_cast<float>(width), static_cast<float>(height));
    glUniform1f(compositeU_.blur, reach);
    if (halfStreaks)
        glUniform2f(compositeU_.halfBand, HALF_STREAKS_FROM, HALF_STREAKS_FULL);
    else
        glUniform2f(compositeU_.halfBand, NEVER_STREAKS, NEVER_STREAKS + 1.0f);
    glUniform1f(compositeU_.distortion, distortion_);
    glUniform1f(compositeU_.time, timeSeconds);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace frontend
