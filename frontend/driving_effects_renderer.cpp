#include "frontend/driving_effects_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/render/render_settings.h"
#include "frontend/fog_glsl.h"
#include "frontend/gl.h"
#include "frontend/scene_renderer.h"
#include "frontend/weather_sprite.h"
#include "game/race/weather_particles.h"
#include "game/vehicle/skid_marks.h"

namespace frontend {

using engine::Color;
using engine::Vector3;

namespace {

// Marks and puffs fade into the fog like the rest of the world, fogged at their corners as the meshes
// are; a puff is a soft round cloud in its square, thickest in the middle.
const char* EFFECTS_VS = "#version 330 core\n" RACER_FOG_GLSL R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aCorner;
uniform mat4 uViewProj;
out vec4 vColor;
out vec2 vCorner;
void main() {
    float fog = FogAt(aPosition);
    vColor = vec4(mix(aColor.rgb, uFogColor, fog * fog), aColor.a * (1.0 - fog));
    vCorner = aCorner;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

const char* EFFECTS_FS = R"(#version 330 core
in vec4 vColor;
in vec2 vCorner;
out vec4 fragColor;
void main() {
    float cloud = 1.0 - smoothstep(0.3, 1.0, length(vCorner));
    fragColor = vec4(vColor.rgb, vColor.a * cloud);
}
)";

constexpr int VERTICES_PER_QUAD = 6;
// A quad's corner coordinates, from which the shader fades it out: a round cloud in its square, or a
// line faded only towards its two ends.
constexpr engine::Vector2 ROUND{1.0f, 1.0f}, TAPERED{0.0f, 1.0f};
const Color MARK_COLOR{0.05f, 0.05f, 0.06f, 0.55f};
const Color SMOKE_COLOR{0.86f, 0.86f, 0.88f, 0.5f};
// Puffs farther than this are not worth their fill on the software renderer (metres).
constexpr float PUFF_DRAW_DISTANCE = 90.0f;
// How much wider a puff's square is than its cloud would be as a flat square.
constexpr float PUFF_CLOUD_SPREAD = 1.3f;

// Wind streaks: how many, from which speed they begin to show and at which they are fully there (km/h),
// and the box around the camera they fly through (metres).
constexpr std::size_t STREAKS = 28;
constexpr float STREAK_FROM_KMH = 70.0f;
constexpr float STREAK_FULL_KMH = 150.0f;
constexpr float STREAK_BOX_HALF_WIDTH = 9.0f;
constexpr float STREAK_BOX_DEPTH = 40.0f;

}  // namespace

DrivingEffectsRenderer::~DrivingEffectsRenderer() {
    if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
    if (vbo_ != 0) glDeleteBuffers(1, &vbo_);
}

bool DrivingEffectsRenderer::Init() {
    if (!program_.Build("driving effects", EFFECTS_VS, EFFECTS_FS)) return false;
    uViewProj_ = program_.Uniform("uViewProj");
    uEye_ = program_.Uniform("uEye");
    uFogColor_ = program_.Uniform("uFogColor");
    uFog_ = program_.Uniform("uFog");
    capacity_ = (game::SkidMarks::MAX_MARKS + game::SkidMarks::MAX_PUFFS + STREAKS +
                 game::WeatherParticles::MAX_PARTICLES) *
                VERTICES_PER_QUAD;
    vertices_.reserve(capacity_);
    streaks_.resize(STREAKS);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(Vertex)), nullptr,
                 GL_STREAM_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, corner)));
    glBindVertexArray(0);
    return true;
}

void DrivingEffectsRenderer::AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color color,
                                     engine::Vector2 round) {
    if (vertices_.size() + VERTICES_PER_QUAD > capacity_) return;
    const engine::Vector2 ca{-round.x, -round.y}, cb{round.x, -round.y}, cc{round.x, round.y},
        cd{-round.x, round.y};
    vertices_.push_back({a, color, ca});
    vertices_.push_back({b, color, cb});
    vertices_.push_back({c, color, cc});
    vertices_.push_back({a, color, ca});
    vertices_.push_back({c, color, cc});
    vertices_.push_back({d, color, cd});
}

void DrivingEffectsRenderer::Draw(const game::SkidMarks* marks, const game::WeatherParticles* weather,
                                  const ViewSetup& view, float speedKmh, float dt) {
    vertices_.clear();
    if (marks != nullptr) {
        AddMarks(*marks);
        AddPuffs(*marks, view);
    }
    if (weather != nullptr) AddWeather(*weather, view);
    AddStreaks(view, speedKmh, dt);
    Flush(view);
}

// Older marks are fainter, so the freshest line of a slide stands out on a busy corner.
void DrivingEffectsRenderer::AddMarks(const game::SkidMarks& marks) {
    const std::size_t count = marks.MarkCount();
    for (std::size_t i = 0; i < count; ++i) {
        const game::SkidMarks::Mark& mark = marks.MarkAt(i);
        const float age =
            1.0f - static_cast<float>(count - i) / static_cast<float>(game::SkidMarks::MAX_MARKS);
        Color color = MARK_COLOR;
        color.a *= mark.strength * (0.4f + 0.6f * age);
        AddQuad(mark.corners[0], mark.corners[1], mark.corners[2], mark.corners[3], color);
    }
}

// Each puff is a square facing the camera that grows and fades over its life, its cloud drawn round in
// it (a little larger than the square would be, as its edge fades out).
void DrivingEffectsRenderer::AddPuffs(const game::SkidMarks& marks, const ViewSetup& view) {
    const Vector3 right{view.view.At(0, 0), view.view.At(0, 1), view.view.At(0, 2)};
    const Vector3 up{view.view.At(1, 0), view.view.At(1, 1), view.view.At(1, 2)};
    for (std::size_t i = 0; i < marks.PuffCount(); ++i) {
        const game::SkidMarks::Puff& puff = marks.PuffAt(i);
        if (puff.age >= puff.life || Vector3::Distance(puff.position, view.eye) > PUFF_DRAW_DISTANCE)
            continue;
        const float t = puff.age / puff.life;
        const float half = puff.size * (0.5f + t) * 0.5f * PUFF_CLOUD_SPREAD;
        Color color = puff.smoke ? SMOKE_COLOR : marks.dustColor;
        color.a = (puff.smoke ? SMOKE_COLOR.a : 0.55f) * (1.0f - t) * std::min(t * 6.0f, 1.0f);
        const Vector3 r = right * half, u = up * half;
        AddQuad(puff.position - r - u, puff.position + r - u, puff.position + r + u, puff.position - r + u,
                color, ROUND);
    }
}

// Thin pale lines in a box ahead of the camera that fly towards it: they show the speed where the
// roadside is bare (the runway, the open canyon floor).
void DrivingEffectsRenderer::AddStreaks(const ViewSetup& view, float speedKmh, float dt) {
    const float strength =
        std::clamp((speedKmh - STREAK_FROM_KMH) / (STREAK_FULL_KMH - STREAK_FROM_KMH), 0.0f, 1.0f);
    auto spread = [this] {
        spread_ = spread_ * 1664525u + 1013904223u;
        return static_cast<float>(spread_ >> 8) / static_cast<float>(1u << 24);
    };
    const Vector3 right{view.view.At(0, 0), view.view.At(0, 1), view.view.At(0, 2)};
    const Vector3 up{view.view.At(1, 0), view.view.At(1, 1), view.view.At(1, 2)};
    const Vector3 forward{-view.view.At(2, 0), -view.view.At(2, 1), -view.view.At(2, 2)};
    const float move = speedKmh / engine::Mathf::MsToKmh * dt;
    for (Streak& s : streaks_) {
        s.offset.z -= move;
        if (s.length <= 0.0f || s.offset.z < 1.0f) {
            // A new streak somewhere ahead, off the middle of the view so it never crosses the car.
            float side = spread() < 0.5f ? -1.0f : 1.0f;
            s.offset = {side * (2.5f + spread() * (STREAK_BOX_HALF_WIDTH - 2.5f)), -1.8f + spread() * 2.6f,
                        4.0f + spread() * STREAK_BOX_DEPTH};
            s.length = 1.5f + spread() * 2.5f;
        }
        if (strength <= 0.0f) continue;
        const Vector3 head = view.eye + right * s.offset.x + up * s.offset.y + forward * s.offset.z;
        const Vector3 tail = head + forward * (s.length * (0.5f + strength));
        const Vector3 thick = up * 0.025f;
        AddQuad(head - thick, tail - thick, tail + thick, head + thick,
                Color{1.0f, 1.0f, 1.0f, 0.35f * strength});
    }
}

// Each live particle of the weather as its sprite (see weather_sprite.h), faded into the fog like the rest:
// a flake round, a drop's streak only tapered at its ends, as a pixel-thin line faded across would vanish.
void DrivingEffectsRenderer::AddWeather(const game::WeatherParticles& weather, const ViewSetup& view) {
    const SpriteView camera{view.eye,
                            {view.view.At(0, 0), view.view.At(0, 1), view.view.At(0, 2)},
                            {view.view.At(1, 0), view.view.At(1, 1), view.view.At(1, 2)},
                            {-view.view.At(2, 0), -view.view.At(2, 1), -view.view.At(2, 2)},
                            engine::RenderSettings::Current().fogEnd};
    const WeatherShape shape = ShapeOf(weather);
    SpriteQuad quad;
    for (int i = 0; i < weather.count; ++i) {
        if (!weather.AliveAt(i) || !WeatherSprite(weather.PositionAt(i), shape, camera, quad)) continue;
        Color color = weather.color;
        color.a *= quad.alpha;
        AddQuad(quad.corners[0], quad.corners[1], quad.corners[2], quad.corners[3], color,
                shape.streak ? TAPERED : ROUND);
    }
}

void DrivingEffectsRenderer::Flush(const ViewSetup& view) {
    if (vertices_.empty()) return;
    const engine::RenderSettings& rs = engine::RenderSettings::Current();
    const Matrix4 viewProj = view.projection * view.view;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
    program_.Use();
    glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, viewProj.m);
    glUniform3f(uEye_, view.eye.x, view.eye.y, view.eye.z);
    glUniform3f(uFogColor_, rs.fogColor.r, rs.fogColor.g, rs.fogColor.b);
    glUniform2f(uFog_, rs.fogStart, rs.fogEnd);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                    vertices_.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

}  // namespace frontend
