#include "frontend/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/layers.h"
#include "engine/log.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/draw_target.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "frontend/fog_glsl.h"
#include "frontend/gl.h"
#include "frontend/view_planes.h"
#include "game/race/weather_manager.h"
#include "game/race/weather_particles.h"
#include "game/vehicle/race_camera.h"
#include "game/vehicle/skid_marks.h"

namespace frontend {

using engine::Vector3;

namespace {

// Every mesh is flat-shaded (each face has its own vertices, all with the face's normal), so lighting a
// face at its corners gives the same colour as lighting each of its pixels: the software renderer shades
// a vertex a few times a frame but a pixel of the road a million, so the light is worked out here, and
// the fog too (frontend/fog_glsl.h): the pixel shader only writes the colour. Faces are lit from both
// sides: one seen from behind turns its normal towards the viewer.
const char* MESH_VS = "#version 330 core\n" RACER_FOG_GLSL R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec4 uTint;
uniform float uEmission;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 n = normalize(uNormalMatrix * aNormal);
    if (dot(n, uEye - world.xyz) < 0.0) n = -n;
    vec4 base = aColor * uTint;
    float sun = max(dot(n, -uSunDir), 0.0);
    vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
    vec3 lit = base.rgb * (ambient + uSunColor * sun);
    vec3 glow = base.rgb * (1.0 + max(uEmission - 1.0, 0.0) * 0.6);
    vec3 color = mix(lit, glow, clamp(uEmission, 0.0, 1.0));
    float fog = FogAt(world.xyz);
    vColor = vec4(mix(color, uFogColor, fog * fog * (1.0 - 0.5 * clamp(uEmission, 0.0, 1.0))), base.a);
    gl_Position = uViewProj * world;
}
)";

const char* MESH_FS = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// One triangle over the whole screen; each pixel's view ray picks its place on the gradient. Through a
// perspective the points of the near and the far plane both move in step with the screen position, so
// the ray between them is found at the corners and carried across the screen, normalised per pixel.
const char* SKY_VS = R"(#version 330 core
uniform mat4 uInvViewProj;
out vec3 vRay;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vec4 nearPoint = uInvViewProj * vec4(p, -1.0, 1.0);
    vec4 farPoint = uInvViewProj * vec4(p, 1.0, 1.0);
    vRay = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* SKY_FS = R"(#version 330 core
in vec3 vRay;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uToSun;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
    vec3 ray = normalize(vRay);
    vec3 color = ray.y >= 0.0 ? mix(uHorizon, uTop, pow(clamp(ray.y, 0.0, 1.0), 0.6))
                              : mix(uHorizon, uGround, clamp(-ray.y * 4.0, 0.0, 1.0));
    // A soft glow round the sun and a small bright disc in it; none below the horizon. The glow's
    // 48th power is taken by squaring: a software renderer's pow is a logarithm and an exponential.
    float toward = max(dot(ray, uToSun), 0.0);
    float above = smoothstep(-0.02, 0.05, ray.y);
    float t2 = toward * toward, t4 = t2 * t2, t16 = t4 * t4 * t4 * t4;
    float glow = t16 * t16 * t16;
    color += uSunColor * (glow * 0.35 + smoothstep(0.9993, 0.9997, toward) * 0.8) * above;
    fragColor = vec4(color, 1.0);
}
)";

const char* SHADOW_VS = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
uniform mat4 uModel;
uniform mat4 uViewProj;
out vec2 vCorner;
void main() {
    vCorner = aCorner;
    gl_Position = uViewProj * uModel * vec4(aCorner.x, 0.0, aCorner.y, 1.0);
}
)";

// A soft ellipse, darkest under the middle of the car.
const char* SHADOW_FS = R"(#version 330 core
in vec2 vCorner;
uniform float uStrength;
out vec4 fragColor;
void main() {
    float d = length(vCorner);
    float a = (1.0 - smoothstep(0.55, 1.0, d)) * uStrength;
    fragColor = vec4(0.0, 0.0, 0.0, a);
}
)";

// The projector's shadow: the target's meshes flattened along the sun onto the ground plane under it.
const char* CAST_VS = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform vec4 uPlane;
uniform vec3 uLight;
void main() {
    vec3 world = (uModel * vec4(aPosition, 1.0)).xyz;
    world -= uLight * ((dot(uPlane.xyz, world) + uPlane.w) / dot(uPlane.xyz, uLight));
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

const char* CAST_FS = R"(#version 330 core
uniform float uStrength;
out vec4 fragColor;
void main() { fragColor = vec4(0.0, 0.0, 0.0, uStrength); }
)";

// A track-wide mesh is culled and ordered in chunks of the ground this wide (metres); one of fewer
// triangles than this is drawn whole.
constexpr float CHUNK_CELL_METRES = 96.0f;
constexpr std::size_t CHUNK_MIN_TRIANGLES = 1024;
// A shadow lies this far above the surface under the object so it does not flicker into the road.
constexpr float SHADOW_LIFT = 0.03f;
// How dark the middle of a blob shadow is (alpha).
constexpr float SHADOW_STRENGTH = 0.45f;
// How far below an object's middle the ground is looked for (metres); past it there is no shadow.
constexpr float SHADOW_REACH = 6.0f;
// How dark the projector's shadow is (alpha): a little lighter than a blob's middle, as it has hard edges.
constexpr float CAST_SHADOW_STRENGTH = 0.38f;
// The sun's rays must come down at least this steeply (sine of their angle to the ground) for the
// projector to cast: a low sun would stretch the shadow past the flat ground under the car.
constexpr float CAST_MIN_SUN_HEIGHT = 0.35f;

// Shadows darken what is drawn under them, in front of the surface they lie on, and hide behind the
// objects in front; they leave the depth buffer as it was.
void BeginGroundShade() {
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -2.0f);
}

void EndGroundShade() {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

const engine::SceneObject& RootOf(const engine::SceneObject& object) {
    const engine::SceneObject* root = &object;
    while (root->Parent() != nullptr) root = root->Parent();
    return *root;
}

void SetColor3(int location, engine::Color c) { glUniform3f(location, c.r, c.g, c.b); }

}  // namespace

SceneRenderer::~SceneRenderer() {
    for (auto& entry : meshes_) Release(entry.second);
    if (emptyVao_ != 0) glDeleteVertexArrays(1, &emptyVao_);
    if (quadVao_ != 0) glDeleteVertexArrays(1, &quadVao_);
    if (quadVbo_ != 0) glDeleteBuffers(1, &quadVbo_);
}

bool SceneRenderer::Init() {
    if (!meshProgram_.Build("mesh", MESH_VS, MESH_FS) || !skyProgram_.Build("sky", SKY_VS, SKY_FS) ||
        !shadowProgram_.Build("shadow", SHADOW_VS, SHADOW_FS) ||
        !castProgram_.Build("cast", CAST_VS, CAST_FS) || !effects_.Init())
        return false;
    meshU_ = {meshProgram_.Uniform("uModel"),        meshProgram_.Uniform("uViewProj"),
              meshProgram_.Uniform("uNormalMatrix"), meshProgram_.Uniform("uTint"),
              meshProgram_.Uniform("uEmission"),     meshProgram_.Uniform("uSunDir"),
              meshProgram_.Uniform("uSunColor"),     meshProgram_.Uniform("uAmbient"),
              meshProgram_.Uniform("uEye"),          meshProgram_.Uniform("uFogColor"),
              meshProgram_.Uniform("uFog")};
    skyU_ = {skyProgram_.Uniform("uInvViewProj"), skyProgram_.Uniform("uTop"),
             skyProgram_.Uniform("uHorizon"),     skyProgram_.Uniform("uGround"),
             skyProgram_.Uniform("uToSun"),       skyProgram_.Uniform("uSunColor")};
    shadowU_ = {shadowProgram_.Uniform("uModel"), shadowProgram_.Uniform("uViewProj"),
                shadowProgram_.Uniform("uStrength")};
    castU_ = {castProgram_.Uniform("uModel"), castProgram_.Uniform("uViewProj"),
              castProgram_.Uniform("uPlane"), castProgram_.Uniform("uLight"),
              castProgram_.Uniform("uStrength")};
    glGenVertexArrays(1, &emptyVao_);

    const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    glGenVertexArrays(1, &quadVao_);
    glGenBuffers(1, &quadVbo_);
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
    renderers_.reserve(1024);
    opaque_.reserve(4096);
    return true;
}

ViewSetup SceneRenderer::SetUpView(int width, int height) const {
    float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    ViewSetup setup;
    if (const engine::Camera* camera = engine::Camera::Main()) {
        const engine::Transform& t = camera->GetTransform();
        setup.eye = t.Position();
        setup.view = Matrix4::View(setup.eye, t.Rotation());
        float nearClip = std::max(camera->nearClip, 0.01f);
        float farClip = std::max(camera->farClip, nearClip + 1.0f);
        setup.projection =
            Matrix4::Perspective(std::clamp(camera->fieldOfView, 5.0f, 170.0f), aspect, nearClip, farClip);
        return setup;
    }
    // No camera in the scene (a menu without a 3D backdrop): look at the origin from behind and above.
    setup.eye = {0.0f, 25.0f, -40.0f};
    setup.view = Matrix4::View(setup.eye, engine::Quaternion::LookRotation(Vector3{0, 0, 0} - setup.eye));
    setup.projection = Matrix4::Perspective(60.0f, aspect, 0.3f, 1500.0f);
    return setup;
}

// The mesh renderers of the active and the persistent scene, and the active scene's shadow projector. A
// search reads every component of a scene, hundreds of them, so it is made again only when either
// scene's set of components has changed.
void SceneRenderer::Collect() {
    const engine::Scene* active =
        engine::SceneManager::HasActive() ? &engine::SceneManager::Active() : nullptr;
    const std::uint64_t activeVersion = active != nullptr ? active->ComponentSetVersion() : 0;
    const std::uint64_t persistentVersion = engine::SceneManager::Persistent().ComponentSetVersion();
    if (activeVersion == collectedActiveVersion_ && persistentVersion == collectedPersistentVersion_) return;
    // A scene loaded in place of another always comes with a new version, even when it is built at the
    // address the old one had: its meshes' GPU copies are freed here (watching the scene's address missed
    // every such load, and each race left its track on the GPU).
    DropExpiredMeshes();
    collectedActiveVersion_ = activeVersion;
    collectedPersistentVersion_ = persistentVersion;
    renderers_.clear();
    projector_ = nullptr;
    if (active != nullptr) {
        active->FindComponents(renderers_);
        projector_ = active->FindComponent<engine::DrawTarget>();
    }
    engine::SceneManager::Persistent().FindComponents(renderers_);
}

// The object tree the scene's shadow projector is aimed at, or none.
const engine::SceneObject* SceneRenderer::CastTarget() const {
    if (projector_ == nullptr || projector_->target == nullptr || !projector_->target->ActiveInHierarchy())
        return nullptr;
    return &RootOf(*projector_->target);
}

// Each opaque chunk is bounded by a sphere round its box. One wholly outside a side of the view is not
// drawn; the others go nearest first by the distance from the eye to that sphere (zero from inside it, as
// for the stretch of road the camera is over), so the near cars and walls fill the depth buffer before
// the far scenery behind them is shaded.
void SceneRenderer::SortOpaque(const ViewSetup& view) {
    opaque_.clear();
    const ViewPlanes planes(view.projection * view.view);
    for (const engine::MeshRenderer* renderer : renderers_) {
        if (!renderer->visible || renderer->tint.a < 0.99f) continue;
        const GpuMesh* gpu = Find(renderer->mesh);
        if (gpu == nullptr) continue;
        const engine::Transform& t = renderer->GetTransform();
        const Vector3 scale = t.LossyScale();
        const float largest = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
        for (const MeshChunk& chunk : gpu->chunks) {
            const Vector3 center = t.TransformPoint((chunk.boundsMin + chunk.boundsMax) * 0.5f);
            const float radius = (chunk.boundsMax - chunk.boundsMin).Magnitude() * 0.5f * largest;
            if (!planes.SphereInside(center, radius)) continue;
            opaque_.push_back(
                {std::max(Vector3::Distance(center, view.eye) - radius, 0.0f), renderer, gpu, &chunk});
        }
    }
    std::sort(opaque_.begin(), opaque_.end(),
              [](const OpaqueDraw& a, const OpaqueDraw& b) { return a.distance < b.distance; });
}

void SceneRenderer::Release(GpuMesh& mesh) {
    if (mesh.vao != 0) glDeleteVertexArrays(1, &mesh.vao);
    if (mesh.vbo != 0) glDeleteBuffers(1, &mesh.vbo);
    if (mesh.ibo != 0) glDeleteBuffers(1, &mesh.ibo);
    mesh = GpuMesh{};
}

// Runs when a scene's set of components changes: meshes no scene holds any more leave the GPU too.
void SceneRenderer::DropExpiredMeshes() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.source.expired()) {
            Release(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

const SceneRenderer::GpuMesh* SceneRenderer::Find(const engine::MeshPtr& mesh) {
    if (!mesh || mesh->indices.size() < 3 || mesh->vertices.empty()) return nullptr;
    auto it = meshes_.find(mesh.get());
    // A freed mesh's address can be reused by a new one: the weak owner tells the two apart.
    if (it != meshes_.end() && it->second.source.lock() == mesh)
        return it->second.indexCount > 0 ? &it->second : nullptr;
    if (it != meshes_.end()) Release(it->second);
    return Upload(mesh);
}

// A mesh whose indices point past its vertices is refused once with a line in the log and then left out,
// rather than read out of bounds by the driver.
const SceneRenderer::GpuMesh* SceneRenderer::Upload(const engine::MeshPtr& mesh) {
    GpuMesh gpu;
    gpu.source = mesh;
    const std::size_t vertexCount = mesh->vertices.size();
    if (std::any_of(mesh->indices.begin(), mesh->indices.end(),
                    [vertexCount](std::uint32_t i) { return i >= vertexCount; })) {
        engine::Log::Warning("A mesh of {} vertices has indices past them; it is not drawn", vertexCount);
        meshes_.insert_or_assign(mesh.get(), gpu);
        return nullptr;
    }
    std::vector<std::uint32_t> indices(
        mesh->indices.begin(),
        mesh->indices.begin() + static_cast<std::ptrdiff_t>(mesh->indices.size() / 3 * 3));
    gpu.chunks = ChunkMesh(mesh->vertices, indices, CHUNK_CELL_METRES, CHUNK_MIN_TRIANGLES);
    gpu.indexCount = static_cast<int>(indices.size());
    gpu.boundsMin = gpu.boundsMax = mesh->vertices.front().position;
    for (const engine::Vertex& v : mesh->vertices) {
        gpu.boundsMin = {std::min(gpu.boundsMin.x, v.position.x), std::min(gpu.boundsMin.y, v.position.y),
                         std::min(gpu.boundsMin.z, v.position.z)};
        gpu.boundsMax = {std::max(gpu.boundsMax.x, v.position.x), std::max(gpu.boundsMax.y, v.position.y),
                         std::max(gpu.boundsMax.z, v.position.z)};
    }
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ibo);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCount * sizeof(engine::Vertex)),
                 mesh->vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(engine::Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(engine::Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(engine::Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(engine::Vertex, color)));
    glBindVertexArray(0);
    auto [slot, inserted] = meshes_.insert_or_assign(mesh.get(), std::move(gpu));
    (void)inserted;
    return &slot->second;
}

void SceneRenderer::Draw(int width, int height, FrameProfile& profile) {
    ViewSetup view = SetUpView(width, height);
    view_ = view;
    Collect();
    SortOpaque(view);
    castTarget_ = CastTarget();
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glDisable(GL_CULL_FACE);
    DrawMeshes(view, false);
    profile.EndPass(FramePass::Opaque);
    DrawSky(view);
    profile.EndPass(FramePass::Sky);
    DrawShadows(view);
    DrawCastShadow(view);
    profile.EndPass(FramePass::Shadows);
    DrawDrivingEffects(view);
    DrawMeshes(view, true);
    glBindVertexArray(0);
    profile.EndPass(FramePass::Effects);
}

void SceneRenderer::DrawSky(const ViewSetup& view) {
    const engine::RenderSettings& rs = engine::RenderSettings::Current();
    Matrix4 inverse = (view.projection * view.view).Inverse();
    // Drawn after the opaque scene at the far plane: only the pixels nothing covers run its shader, which
    // on a software renderer is most of what the sky costs.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    skyProgram_.Use();
    glUniformMatrix4fv(skyU_.invViewProj, 1, GL_FALSE, inverse.m);
    SetColor3(skyU_.top, rs.skyTop);
    SetColor3(skyU_.horizon, rs.skyHorizon);
    SetColor3(skyU_.ground, rs.fogColor);
    Vector3 toSun = rs.sunDirection.Magnitude() > 1e-6f ? -rs.sunDirection.Normalized() : Vector3::Up();
    glUniform3f(skyU_.toSun, toSun.x, toSun.y, toSun.z);
    SetColor3(skyU_.sunColor, rs.sunColor);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void SceneRenderer::DrawMeshes(const ViewSetup& view, bool translucent) {
    const engine::RenderSettings& rs = engine::RenderSettings::Current();
    Matrix4 viewProj = view.projection * view.view;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    if (translucent) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    meshProgram_.Use();
    glUniformMatrix4fv(meshU_.viewProj, 1, GL_FALSE, viewProj.m);
    Vector3 sun = rs.sunDirection.Magnitude() > 1e-6f ? rs.sunDirection.Normalized() : Vector3::Down();
    glUniform3f(meshU_.sunDir, sun.x, sun.y, sun.z);
    SetColor3(meshU_.sunColor, rs.sunColor);
    SetColor3(meshU_.ambient, rs.ambient);
    glUniform3f(meshU_.eye, view.eye.x, view.eye.y, view.eye.z);
    SetColor3(meshU_.fogColor, rs.fogColor);
    glUniform2f(meshU_.fog, rs.fogStart, rs.fogEnd);
    if (!translucent) {
        for (const OpaqueDraw& draw : opaque_)
            DrawMesh(*draw.renderer, *draw.gpu, draw.chunk->firstIndex, draw.chunk->indexCount);
    } else {
        for (const engine::MeshRenderer* renderer : renderers_) {
            if (!renderer->visible || renderer->tint.a >= 0.99f) continue;
            if (const GpuMesh* gpu = Find(renderer->mesh))
                DrawMesh(*renderer, *gpu, 0, static_cast<std::uint32_t>(gpu->indexCount));
        }
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void SceneRenderer::DrawMesh(const engine::MeshRenderer& renderer, const GpuMesh& gpu,
                             std::uint32_t firstIndex, std::uint32_t indexCount) {
    const engine::Transform& t = renderer.GetTransform();
    Matrix4 model = Matrix4::Trs(t.Position(), t.Rotation(), t.LossyScale());
    float normalMatrix[9];
    NormalMatrix(model, normalMatrix);
    glUniformMatrix4fv(meshU_.model, 1, GL_FALSE, model.m);
    glUniformMatrix3fv(meshU_.normalMatrix, 1, GL_FALSE, normalMatrix);
    const engine::Color& tint = renderer.tint;
    glUniform4f(meshU_.tint, tint.r, tint.g, tint.b, tint.a);
    glUniform1f(meshU_.emission, std::max(renderer.emission, 0.0f));
    glBindVertexArray(gpu.vao);
    glDrawElements(
        GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT,
        reinterpret_cast<const void*>(static_cast<std::uintptr_t>(firstIndex) * sizeof(std::uint32_t)));
}

void SceneRenderer::DrawDrivingEffects(const ViewSetup& view) {
    if (!engine::SceneManager::HasActive()) return;
    const engine::Scene& scene = engine::SceneManager::Active();
    const game::RaceCamera* camera = scene.FindComponent<game::RaceCamera>();
    const game::WeatherManager* weather = scene.FindComponent<game::WeatherManager>();
    const game::WeatherParticles* falling = weather != nullptr ? weather->selectedFx : nullptr;
    if (falling != nullptr && !falling->Object().ActiveInHierarchy()) falling = nullptr;
    effects_.Draw(scene.FindComponent<game::SkidMarks>(), falling, view,
                  camera != nullptr ? camera->FollowedSpeedKmh() : 0.0f, engine::Time::DeltaTime());
}

// A flat ellipse on the ground under the object, the size of its footprint, turned with its heading and
// laid on the surface found by a ray cast straight down (the road, the grass). Without a surface below
// (a menu scene without colliders) it sits at the bottom of the object's bounds.
void SceneRenderer::DrawShadows(const ViewSetup& view) {
    Matrix4 viewProj = view.projection * view.view;
    bool begun = false;
    const std::uint32_t groundMask = engine::Layers::Mask({"Default", "Track"});
    for (engine::MeshRenderer* renderer : renderers_) {
        if (!renderer->visible || !renderer->castsShadow) continue;
        if (castTarget_ != nullptr && &RootOf(renderer->Object()) == castTarget_) continue;
        const GpuMesh* gpu = Find(renderer->mesh);
        if (gpu == nullptr) continue;
        if (!begun) {
            begun = true;
            BeginGroundShade();
            shadowProgram_.Use();
            glUniformMatrix4fv(shadowU_.viewProj, 1, GL_FALSE, viewProj.m);
            glBindVertexArray(quadVao_);
        }
        const engine::Transform& t = renderer->GetTransform();
        Vector3 scale = t.LossyScale();
        Vector3 center = t.TransformPoint({(gpu->boundsMin.x + gpu->boundsMax.x) * 0.5f,
                                           (gpu->boundsMin.y + gpu->boundsMax.y) * 0.5f,
                                           (gpu->boundsMin.z + gpu->boundsMax.z) * 0.5f});
        Vector3 bottom = t.TransformPoint({(gpu->boundsMin.x + gpu->boundsMax.x) * 0.5f, gpu->boundsMin.y,
                                           (gpu->boundsMin.z + gpu->boundsMax.z) * 0.5f});
        Vector3 up = Vector3::Up();
        engine::RaycastHit hit;
        const engine::RigidBody* own = renderer->Object().GetComponentInParent<engine::RigidBody>();
        if (engine::Physics::Raycast(renderer->GetScene(), engine::Ray(center, Vector3::Down()), hit,
                                     SHADOW_REACH, groundMask, own)) {
            bottom = hit.point;
            up = hit.normal.Magnitude() > 1e-4f ? hit.normal.Normalized() : Vector3::Up();
        }
        // Higher above the ground the shadow fades (a car in the air).
        float height = std::max(center.y - bottom.y, 0.0f);
        float strength = SHADOW_STRENGTH * std::clamp(1.0f - height / SHADOW_REACH, 0.0f, 1.0f) *
                         std::min(renderer->tint.a, 1.0f);
        if (strength <= 0.01f) continue;
        Vector3 forward = Vector3::ProjectOnPlane(t.Forward(), up);
        if (forward.Magnitude() < 1e-4f) forward = Vector3::ProjectOnPlane(Vector3::Forward(), up);
        // A little wider than the body so the wheels stand in it too.
        Vector3 half{(gpu->boundsMax.x - gpu->boundsMin.x) * 0.5f * std::fabs(scale.x) * 1.25f, 1.0f,
                     (gpu->boundsMax.z - gpu->boundsMin.z) * 0.5f * std::fabs(scale.z) * 1.15f};
        Matrix4 model = Matrix4::Trs(bottom + up * SHADOW_LIFT,
                                     engine::Quaternion::LookRotation(forward.Normalized(), up), half);
        glUniform1f(shadowU_.strength, strength);
        glUniformMatrix4fv(shadowU_.model, 1, GL_FALSE, model.m);
        glDrawArrays(GL_TRIANGLES, 0, 6);
    }
    if (begun) EndGroundShade();
}

// The projector's target flattened along the sun onto the plane of the ground under it. The stencil lets
// each pixel darken once, where the body, the cockpit and the wheels overlap in the shadow.
void SceneRenderer::DrawCastShadow(const ViewSetup& view) {
    if (castTarget_ == nullptr) return;
    const engine::RenderSettings& rs = engine::RenderSettings::Current();
    if (rs.sunDirection.Magnitude() < 1e-6f) return;
    const Vector3 light = rs.sunDirection.Normalized();
    const engine::Transform& t = castTarget_->GetTransform();
    const Vector3 center = t.Position() + t.Up();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(castTarget_->GetScene(), engine::Ray(center, Vector3::Down()), hit,
                                  SHADOW_REACH, engine::Layers::Mask({"Default", "Track"}),
                                  castTarget_->GetComponent<engine::RigidBody>()))
        return;
    const Vector3 up = hit.normal.Magnitude() > 1e-4f ? hit.normal.Normalized() : Vector3::Up();
    if (-Vector3::Dot(light, up) < CAST_MIN_SUN_HEIGHT) return;
    const float height = std::max(center.y - hit.point.y, 0.0f);
    const float strength = CAST_SHADOW_STRENGTH * std::clamp(1.0f - height / SHADOW_REACH, 0.0f, 1.0f);
    if (strength <= 0.01f) return;

    BeginGroundShade();
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, 0, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    castProgram_.Use();
    Matrix4 viewProj = view.projection * view.view;
    glUniformMatrix4fv(castU_.viewProj, 1, GL_FALSE, viewProj.m);
    glUniform4f(castU_.plane, up.x, up.y, up.z, -Vector3::Dot(up, hit.point) - SHADOW_LIFT);
    glUniform3f(castU_.light, light.x, light.y, light.z);
    glUniform1f(castU_.strength, strength);
    for (engine::MeshRenderer* renderer : renderers_) {
        if (!renderer->visible || renderer->tint.a < 0.99f || renderer->emission > 0.0f) continue;
        if (&RootOf(renderer->Object()) != castTarget_) continue;
        const GpuMesh* gpu = Find(renderer->mesh);
        if (gpu == nullptr) continue;
        const engine::Transform& rt = renderer->GetTransform();
        Matrix4 model = Matrix4::Trs(rt.Position(), rt.Rotation(), rt.LossyScale());
        glUniformMatrix4fv(castU_.model, 1, GL_FALSE, model.m);
        glBindVertexArray(gpu->vao);
        glDrawElements(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr);
    }
    glDisable(GL_STENCIL_TEST);
    EndGroundShade();
}

}  // namespace frontend
