#include "game/vehicle/spark_particles.h"

#include <memory>

#include "engine/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/time.h"
#include "engine/transform.h"

namespace game {

using engine::Vector3;

namespace {

constexpr float GRAVITY = 9.81f;
// A streak is a thin box stretched along its flight; this long per m/s of speed (metres).
constexpr float STREAK_PER_SPEED = 0.025f;
constexpr float STREAK_THICKNESS = 0.035f;

engine::MeshPtr StreakMesh() {
    static const engine::MeshPtr mesh = [] {
        auto m = std::make_shared<engine::Mesh>();
        m->AddBox(Vector3::Zero(), {1.0f, 1.0f, 1.0f}, engine::Color::White());
        return m;
    }();
    return mesh;
}

}  // namespace

void SparkParticles::OnStart() {
    if (built_) return;
    built_ = true;
    engine::Scene& scene = GetScene();
    for (Spark& spark : sparks_) {
        engine::SceneObject& child = scene.CreateObject("Spark", &Object());
        auto& renderer = child.AddComponent<engine::MeshRenderer>();
        renderer.mesh = StreakMesh();
        renderer.tint = color;
        renderer.emission = 2.0f;
        renderer.visible = false;
        spark.renderer = &renderer;
    }
}

void SparkParticles::OnEnable() {
    // Shown again: start from a clean spray rather than the frozen streaks of the last time.
    for (Spark& spark : sparks_) {
        spark.alive = false;
        if (spark.renderer != nullptr) spark.renderer->visible = false;
    }
    pending_ = 0.0f;
}

float SparkParticles::NextRandom() {
    // xorshift32: cheap, and independent of the game's seeded random.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    return static_cast<float>(seed_ & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

void SparkParticles::Emit(Spark& spark) {
    const engine::Transform& t = GetTransform();
    spark.alive = true;
    spark.age = 0.0f;
    spark.position = t.Position();
    Vector3 side = t.Right() * ((NextRandom() - 0.5f) * 2.0f * spread);
    Vector3 up = Vector3::Up() * (1.0f + NextRandom() * spread);
    spark.velocity = -t.Forward() * (speed * (0.6f + 0.4f * NextRandom())) + side + up;
}

void SparkParticles::OnFrame() {
    float dt = engine::Time::DeltaTime();
    if (dt <= 0.0f) return;
    pending_ += rate * dt;
    for (Spark& spark : sparks_) {
        if (spark.renderer == nullptr) continue;
        if (!spark.alive && pending_ >= 1.0f) {
            pending_ -= 1.0f;
            Emit(spark);
        }
        if (!spark.alive) continue;
        spark.age += dt;
        if (spark.age >= lifetime) {
            spark.alive = false;
            spark.renderer->visible = false;
            continue;
        }
        spark.velocity.y -= GRAVITY * dt;
        spark.position += spark.velocity * dt;
        engine::Transform& st = spark.renderer->GetTransform();
        float v = spark.velocity.Magnitude();
        st.SetPositionAndRotation(spark.position, v > 1e-3f ? engine::Quaternion::LookRotation(spark.velocity / v)
                                                            : engine::Quaternion::Identity());
        // Sparks fade by shrinking: the renderer draws them self-lit, so alpha would only dim them.
        float life = 1.0f - spark.age / lifetime;
        st.localScale = {STREAK_THICKNESS * life, STREAK_THICKNESS * life, 0.05f + v * STREAK_PER_SPEED};
        spark.renderer->visible = true;
    }
    if (pending_ > 1.0f) pending_ = 1.0f;  // a full pool drops the surplus instead of bursting later
}

int SparkParticles::AliveCount() const {
    int n = 0;
    for (const Spark& spark : sparks_) n += spark.alive ? 1 : 0;
    return n;
}

}  // namespace game
