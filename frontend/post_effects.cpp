#include "frontend/post_effects.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "engine/log.h"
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
// sharp and the edges streak, as at speed. The streaks are a fixed number of samples spread evenly
// along each pixel's line to the centre: a software renderer runs a loop of a fixed count far faster than
// one whose count changes from pixel to pixel, and on the shrunk scene each sample already averages four
// pixels, so the streaks come out smoother than the sharp scene's with more samples would.
const char* SHRINK_FS = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uScene, vUv).rgb, 1.0); }
)";

const char* STREAK_FS = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uShrunk;
uniform float uBlur;
out vec4 fragColor;
const int SAMPLES = 8;
void main() {
    vec2 step = (vec2(0.5) - vUv) * (uBlur / float(SAMPLES - 1));
    vec3 sum = vec3(0.0);
    for (int i = 0; i < SAMPLES; ++i) sum += texture(uShrunk, vUv + step * float(i)).rgb;
    fragColor = vec4(sum / float(SAMPLES), 1.0);
}
)";

// The window's pixels: the sharp scene where streaks are short, the half-size streaks (drawn smooth by
// the filter) where they are long, a blend of the two between uHalfBand's lengths. A software renderer
// runs both sides of a branch, so the distortion is a variant of its own (DISTORTION defined) rather than
// a test of its strength: in screen-width thousandths, its wobble moves where the pixel is read from.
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
#ifdef DISTORTION
    vec2 uv = vUv;
    float wobble = sin(uv.y * 180.0 + uTime * 23.0) * 0.5 + sin(uv.y * 31.0 - uTime * 7.0);
    uv.x += wobble * uDistortion * 0.0015;
    vec3 sharp = texture(uScene, uv).rgb;
#else
    vec2 uv = vUv;
    vec3 sharp = texelFetch(uScene, ivec2(gl_FragCoord.xy), 0).rgb;
#endif
    float streak = length((vec2(0.5) - uv) * uSize) * uBlur;
    vec3 color = mix(sharp, texture(uStreaks, uv).rgb, smoothstep(uHalfBand.x, uHalfBand.y, streak));
#ifdef DISTORTION
    float split = uDistortion * 0.002;
    color.r = mix(color.r, texture(uScene, uv + vec2(split, 0.0)).r, 0.7);
    color.b = mix(color.b, texture(uScene, uv - vec2(split, 0.0)).b, 0.7);
    color *= 1.0 - 0.06 * min(uDistortion, 3.0) * (0.5 + 0.5 * sin(gl_FragCoord.y * 3.14159));
#endif
    fragColor = vec4(color, 1.0);
}
)";

// Below this the distortion is invisible; a blur is seen once its streaks reach the half-size band.
constexpr float MIN_VISIBLE_DISTORTION = 0.01f;
// The driving code works in small strengths (0.015 at top speed); the streaks reach BLUR_REACH times
// that share of the way to the centre, and never more than half of it.
constexpr float BLUR_REACH = 4.0f;
constexpr float MAX_REACH = 0.5f;
// A streak length no window has.
constexpr float NEVER_STREAKS = 1.0e6f;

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

float BlurReach(float radialBlur) { return std::clamp(radialBlur * BLUR_REACH, 0.0f, MAX_REACH); }

bool PostEffects::BuildComposite(CompositePass& pass, const char* name, const char* defines) {
    const std::string fragment = std::string("#version 330 core\n") + defines + COMPOSITE_FS;
    if (!pass.program.Build(name, POST_VS, fragment.c_str())) return false;
    pass.scene = pass.program.Uniform("uScene");
    pass.streaks = pass.program.Uniform("uStreaks");
    pass.size = pass.program.Uniform("uSize");
    pass.blur = pass.program.Uniform("uBlur");
    pass.halfBand = pass.program.Uniform("uHalfBand");
    pass.distortion = pass.program.Uniform("uDistortion");
    pass.time = pass.program.Uniform("uTime");
    return true;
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
    if (!shrinkProgram_.Build("post shrink", POST_VS, SHRINK_FS) ||
        !streakProgram_.Build("post streaks", POST_VS, STREAK_FS) ||
        !BuildComposite(composite_, "post composite", "") ||
        !BuildComposite(distortedComposite_, "post composite (distorted)", "#define DISTORTION\n"))
        return false;
    shrinkU_ = {shrinkProgram_.Uniform("uScene")};
    streakU_ = {streakProgram_.Uniform("uShrunk"), streakProgram_.Uniform("uBlur")};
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
    if (width <= 0 || height <= 0) return false;
    if (!warmedUp_) WarmUp(width, height);
    const engine::RenderSettings& rs = engine::RenderSettings::Current();
    reach_ = BlurReach(rs.radialBlur);
    halfStreaks_ = NeedsHalfStreaks(reach_, width, height);
    distortion_ = rs.distortion > MIN_VISIBLE_DISTORTION ? rs.distortion : 0.0f;
    if (!halfStreaks_ && distortion_ == 0.0f) return false;
    if (width != width_ || height != height_) Resize(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, scene_.fbo);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return false;
    }
    return true;
}

void PostEffects::End(int width, int height, float timeSeconds) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(vao_);
    if (halfStreaks_) {
        glViewport(0, 0, HalfSide(width), HalfSide(height));
        Shrink();
        StreakHalf();
    }
    Composite(width, height, timeSeconds);
    glBindVertexArray(0);
}

// llvmpipe builds a shader's machine code at its first draw: the passes' first frames at speed, in the
// first race, would take that on top of their work. So at the first frame every pass is drawn once,
// streaks and distortion both, and the window cleared behind them; the scene is drawn over it anyway.
void PostEffects::WarmUp(int width, int height) {
    warmedUp_ = true;
    const auto start = std::chrono::steady_clock::now();
    if (width != width_ || height != height_) Resize(width, height);
    reach_ = MAX_REACH;
    halfStreaks_ = true;
    for (const float distortion : {0.0f, 1.0f}) {
        distortion_ = distortion;
        End(width, height, 0.0f);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
    engine::Log::Info(
        "Post effects ready in {:.1f} ms",
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
}

void PostEffects::Shrink() {
    glBindFramebuffer(GL_FRAMEBUFFER, shrunk_.fbo);
    shrinkProgram_.Use();
    BindTexture(0, scene_.color, shrinkU_.scene);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void PostEffects::StreakHalf() {
    glBindFramebuffer(GL_FRAMEBUFFER, streaks_.fbo);
    streakProgram_.Use();
    BindTexture(0, shrunk_.color, streakU_.shrunk);
    glUniform1f(streakU_.blur, reach_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

// Without the half-size streaks this frame the band is set past every streak (a wobble can stretch one a
// little beyond the corner's), so their stale target weighs nothing.
void PostEffects::Composite(int width, int height, float timeSeconds) {
    const CompositePass& pass = distortion_ > 0.0f ? distortedComposite_ : composite_;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    pass.program.Use();
    BindTexture(0, scene_.color, pass.scene);
    BindTexture(1, streaks_.color, pass.streaks);
    glActiveTexture(GL_TEXTURE0);
    glUniform2f(pass.size, static_cast<float>(width), static_cast<float>(height));
    glUniform1f(pass.blur, reach_);
    if (halfStreaks_)
        glUniform2f(pass.halfBand, HALF_STREAKS_FROM, HALF_STREAKS_FULL);
    else
        glUniform2f(pass.halfBand, NEVER_STREAKS, NEVER_STREAKS + 1.0f);
    glUniform1f(pass.distortion, distortion_);
    glUniform1f(pass.time, timeSeconds);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace frontend
