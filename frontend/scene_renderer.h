#pragma once
// Forward renderer for the scene's MeshRenderers: sky gradient, Lambert sun with a hemisphere ambient,
// distance fog, emission, soft blob shadows under the objects that cast one, and the shadow projector's
// sun-cast shadow of its target. Meshes are uploaded once per MeshPtr and kept while their owner lives.
// Opaque meshes outside the view are skipped and the rest drawn nearest first, so a software
// renderer's depth test throws away the hidden pixels before it shades them; a track-wide mesh is
// culled and ordered by the chunks of its ground plane (frontend/mesh_chunks.h).

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math.h"
#include "engine/mesh.h"
#include "frontend/driving_effects_renderer.h"
#include "frontend/frame_profile.h"
#include "frontend/matrix4.h"
#include "frontend/mesh_chunks.h"
#include "frontend/shader_program.h"

namespace engine {
class DrawTarget;
class MeshRenderer;
class Scene;
class SceneObject;
}  // namespace engine

namespace frontend {

// Where the scene is seen from this frame.
struct ViewSetup {
    engine::Vector3 eye;
    Matrix4 view;
    Matrix4 projection;
};

class SceneRenderer {
public:
    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool Init();
    // Draws the active and persistent scenes into the bound framebuffer of this size, each pass ended in
    // `profile`.
    void Draw(int width, int height, FrameProfile& profile);
    // The view of the last frame drawn (the HUD projects name tags with it).
    const ViewSetup& LastView() const { return view_; }
    // How many meshes are on the GPU (for the frame-time report).
    std::size_t CachedMeshCount() const { return meshes_.size(); }

private:
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;                    // none: the mesh was refused
        engine::Vector3 boundsMin, boundsMax;  // local space, for the shadow's footprint
        std::vector<MeshChunk> chunks;         // the index list's runs, each with its bounds
        std::weak_ptr<const engine::Mesh> source;
    };

    // An opaque chunk of this frame and how far its bounds are from the eye.
    struct OpaqueDraw {
        float distance;
        const engine::MeshRenderer* renderer;
        const GpuMesh* gpu;
        const MeshChunk* chunk;
    };

    ViewSetup SetUpView(int width, int height) const;
    void Collect();
    const engine::SceneObject* CastTarget() const;
    void SortOpaque(const ViewSetup& view);
    const GpuMesh* Find(const engine::MeshPtr& mesh);
    void Release(GpuMesh& mesh);
    void DropExpiredMeshes();
    void DrawSky(const ViewSetup& view);
    void DrawMeshes(const ViewSetup& view, bool translucent);
    const GpuMesh* Upload(const engine::MeshPtr& mesh);
    void DrawMesh(const engine::MeshRenderer& renderer, const GpuMesh& gpu, std::uint32_t firstIndex,
                  std::uint32_t indexCount);
    void DrawShadows(const ViewSetup& view);
    void DrawCastShadow(const ViewSetup& view);
    void DrawDrivingEffects(const ViewSetup& view);

    ShaderProgram meshProgram_, skyProgram_, shadowProgram_, castProgram_;
    struct {
        int model, viewProj, normalMatrix, tint, emission, sunDir, sunColor, ambient, eye, fogColor, fog;
    } meshU_{};
    struct {
        int invViewProj, top, horizon, ground, toSun, sunColor;
    } skyU_{};
    struct {
        int model, viewProj, strength;
    } shadowU_{};
    struct {
        int model, viewProj, plane, light, strength;
    } castU_{};
    DrivingEffectsRenderer effects_;
    unsigned emptyVao_ = 0;
    unsigned quadVao_ = 0, quadVbo_ = 0;

    std::unordered_map<const engine::Mesh*, GpuMesh> meshes_;
    std::vector<engine::MeshRenderer*> renderers_;
    std::vector<OpaqueDraw> opaque_;  // nearest first
    // The scenes' component-set versions the renderers and the projector were collected under (no scene
    // ever has version 0).
    std::uint64_t collectedActiveVersion_ = 0, collectedPersistentVersion_ = 0;
    const engine::DrawTarget* projector_ = nullptr;
    const engine::SceneObject* castTarget_ = nullptr;  // this frame's projector target (a car's root)
    ViewSetup view_;
};

}  // namespace frontend
