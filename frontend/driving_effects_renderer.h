#pragma once
// Draws what the cars leave behind them: the skid marks and the dust and smoke puffs of the scene's
// SkidMarks, the wind streaks that rush past the camera at speed, and the falling weather (snowflakes
// as soft round sprites, raindrops as thin streaks along their fall). Everything goes through one
// vertex buffer sized at start for the fullest ring buffers, refilled each frame without allocating.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math.h"
#include "frontend/shader_program.h"

namespace game {
class SkidMarks;
class WeatherParticles;
}  // namespace game

namespace frontend {

struct ViewSetup;

class DrivingEffectsRenderer {
public:
    DrivingEffectsRenderer() = default;
    ~DrivingEffectsRenderer();
    DrivingEffectsRenderer(const DrivingEffectsRenderer&) = delete;
    DrivingEffectsRenderer& operator=(const DrivingEffectsRenderer&) = delete;

    bool Init();
    // `speedKmh` is the speed of the car the camera follows (streaks only show when it is fast);
    // `weather` is the falling rain or snow, if any.
    void Draw(const game::SkidMarks* marks, const game::WeatherParticles* weather, const ViewSetup& view,
              float speedKmh, float dt);

private:
    struct Vertex {
        engine::Vector3 position;
        engine::Color color;
        engine::Vector2 corner;  // (±1, ±1) round a puff or flake, (0, ±1) along a drop, (0, 0) elsewhere
    };
    struct Streak {
        engine::Vector3 offset;  // in the camera's frame: x right, y up, z forward
        float length = 0.0f;
    };
    void AddQuad(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Vector3 d,
                 engine::Color color, engine::Vector2 round = {0.0f, 0.0f});
    void AddMarks(const game::SkidMarks& marks);
    void AddPuffs(const game::SkidMarks& marks, const ViewSetup& view);
    void AddStreaks(const ViewSetup& view, float speedKmh, float dt);
    void AddWeather(const game::WeatherParticles& weather, const ViewSetup& view);
    void Flush(const ViewSetup& view);

    ShaderProgram program_;
    int uViewProj_ = -1, uEye_ = -1, uFogColor_ = -1, uFog_ = -1;
    unsigned vao_ = 0, vbo_ = 0;
    std::vector<Vertex> vertices_;  // reserved in Init for the most the buffers can hold
    std::size_t capacity_ = 0;
    std::vector<Streak> streaks_;
    std::uint32_t spread_ = 777u;
};

}  // namespace frontend
