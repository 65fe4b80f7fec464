// One frame of the renderer: gather what is visible, render the sun's shadow map, then each camera (opaque
// batches front to back, sky, transparent objects back to front, lines and trails, particles, glows), then the
// overlay drawers, then the render textures that are shown a frame late.
#include "engine/render/RenderSystem.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextureFactory.h"
#include "engine/render/TrailRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

Vec3 Rgb(const Color& c, float scale = 1) { return Vec3(c.r, c.g, c.b) * scale; }

constexpr float kLargeSurface = 40;  // metres across the bounds
constexpr float kLargeSurfaceBias = 1e5f;
constexpr float kSmallestPixelRadius = 0.75f;       // drawn objects: under a pixel or two across is not worth it
constexpr float kShadowLodScale = 0.5f;             // casters pick stand-ins as if half their size on screen
constexpr float kSmallestCasterPixelRadius = 4;     // and cast nothing when this small on screen

// Corners of the part of the camera's view that gets shadows.
std::array<Vec3, 8> SliceCorners(const Camera& camera, float aspect, float distance) {
  const float nearPlane = std::max(camera.nearClipPlane, 0.01f);
  const float farPlane = std::clamp(distance, nearPlane + 0.1f, std::max(camera.farClipPlane, nearPlane + 0.1f));
  Mat4 proj;
  if (camera.orthographic) {
    const float h = camera.orthographicSize, w = h * aspect;
    proj = glm::orthoLH_NO(-w, w, -h, h, nearPlane, farPlane);
  } else {
    proj = glm::perspectiveLH_NO(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)), aspect, nearPlane,
                                 farPlane);
  }
  const Mat4 inv = glm::inverse(proj * camera.ViewMatrix());
  std::array<Vec3, 8> out{};
  int i = 0;
  for (float x : {-1.0f, 1.0f})
    for (float y : {-1.0f, 1.0f})
      for (float z : {-1.0f, 1.0f}) {
        const Vec4 p = inv * Vec4(x, y, z, 1);
        out[static_cast<std::size_t>(i++)] = Vec3(p) / p.w;
      }
  return out;
}

// Where on the screen a camera sees its sky: the screen's square cut where the view looks more than `cut` (a sine)
// below the horizon. The far plane is flat, so the view direction's height changes linearly across the screen;
// every direction whose sine is above -cut has a height above -cut times the longest corner direction, so the
// polygon holds all of them (and a little more, which the sky's colour below the cut fills the same).
int SkyOutline(const Mat4& viewProjection, const Vec3& eye, float cut, std::array<Vec2, 5>& out) {
  const Mat4 inv = glm::inverse(viewProjection);
  const Vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  Vec3 directions[4];
  float reach = 0;
  for (int i = 0; i < 4; ++i) {
    const Vec4 far = inv * Vec4(corners[i], 1, 1);
    directions[i] = Vec3(far) / far.w - eye;
    reach = std::max(reach, glm::length(directions[i]));
  }
  float height[4];
  for (int i = 0; i < 4; ++i) height[i] = directions[i].y + cut * reach;
  int n = 0;
  for (int i = 0; i < 4; ++i) {
    const int j = (i + 1) % 4;
    if (height[i] >= 0) out[static_cast<std::size_t>(n++)] = corners[i];
    if ((height[i] >= 0) != (height[j] >= 0)) {
      const float t = height[i] / (height[i] - height[j]);
      out[static_cast<std::size_t>(n++)] = corners[i] + (corners[j] - corners[i]) * t;
    }
  }
  return n;
}

// The sky's colour at and below its cut, as the sky's shader makes it there (the sun's glow left out).
Color SkyBelowCut(const SkyParams& sky, const FrameUniforms& u) {
  Vec3 c = glm::mix(sky.horizon, sky.ground, std::min(sky.cut * 4, 1.0f));
  if (u.fog) c = glm::mix(c, u.fogColor, std::clamp(1 - sky.cut * 3, 0.0f, 1.0f));
  c *= sky.exposure;
  return {c.r, c.g, c.b, 1};
}

}  // namespace

std::vector<Vec3> RenderSystem::SliceWithinReceivers(const std::array<Vec3, 8>& corners) const {
  // The height band that shadow receivers fill: the slice above and below it has nothing to shade.
  float bottom = 1e30f, top = -1e30f;
  for (const Item& item : items_) {
    if (!item.renderer->receiveShadows) continue;
    bottom = std::min(bottom, item.box.min.y);
    top = std::max(top, item.box.max.y);
  }
  if (bottom > top) return {corners.begin(), corners.end()};
  // The corners inside the band, and where the slice's edges cross its planes (corners differ in one bit).
  std::vector<Vec3> points;
  for (const Vec3& c : corners) {
    if (c.y >= bottom && c.y <= top) points.push_back(c);
  }
  for (std::size_t i = 0; i < 8; ++i) {
    for (std::size_t bit : {1u, 2u, 4u}) {
      if (i & bit) continue;
      const Vec3 a = corners[i], b = corners[i | bit];
      for (float y : {bottom, top}) {
        if ((a.y - y) * (b.y - y) < 0) points.push_back(a + (b - a) * ((y - a.y) / (b.y - a.y)));
      }
    }
  }
  if (points.empty()) return {corners.begin(), corners.end()};
  return points;
}

std::size_t RenderSystem::GroupKeyHash::operator()(const GroupKey& k) const {
  const auto a = reinterpret_cast<std::uintptr_t>(k.a), b = reinterpret_cast<std::uintptr_t>(k.b);
  return (a * 0x9E3779B97F4A7C15ull) ^ (b * 0xC2B2AE3D27D4EB4Full) ^ (static_cast<std::size_t>(k.submesh) << 1) ^
         static_cast<std::size_t>(k.flag);
}

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend) : backend_(std::move(backend)) {
  defaultLineMaterial_ = std::make_shared<Material>("Sprites/Default");
  glowMaterial_ = std::make_shared<Material>("Particles/Additive");
  glowMaterial_->SetMainTexture(textures::Glow(64));
}

RenderSystem::~RenderSystem() = default;

RenderSystem& RenderSystem::Install(World& world, std::unique_ptr<RenderBackend> backend, int order) {
  auto* system = world.AddSystem(std::make_unique<RenderSystem>(std::move(backend)), order);
  system->world_ = &world;
  for (RenderComponent* c : world.FindObjectsOfType<RenderComponent>(true)) system->Register(*c);
  return *system;
}

void RenderSystem::Register(RenderComponent& component) {
  auto& list = components_[static_cast<int>(component.renderKind())];
  for (const auto& r : list) {
    if (r.get() == &component) return;
  }
  list.emplace_back(&component);
  if (!world_) world_ = &component.world();
}

void RenderSystem::Unregister(RenderComponent& component) {
  auto& list = components_[static_cast<int>(component.renderKind())];
  for (auto& r : list) {
    if (r.get() == &component) r.reset();
  }
  needsCompact_ = true;
}

void RenderSystem::Compact() {
  if (!needsCompact_) return;
  for (auto& list : components_) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<RenderComponent>& r) { return !r; }),
               list.end());
  }
  needsCompact_ = false;
}

template <class T>
std::vector<T*> RenderSystem::Live(RenderKind kind) const {
  std::vector<T*> out;
  for (const auto& r : components_[static_cast<int>(kind)]) {
    if (r && r->visible()) out.push_back(static_cast<T*>(r.get()));
  }
  return out;
}

int RenderSystem::AddOverlayDrawer(int order, OverlayDrawer drawer) {
  const int id = nextOverlayId_++;
  overlays_.push_back({id, order, std::move(drawer)});
  std::stable_sort(overlays_.begin(), overlays_.end(), [](const Overlay& a, const Overlay& b) { return a.order < b.order; });
  return id;
}

void RenderSystem::RemoveOverlayDrawer(int id) {
  overlays_.erase(std::remove_if(overlays_.begin(), overlays_.end(), [id](const Overlay& o) { return o.id == id; }),
                  overlays_.end());
}

Camera* RenderSystem::mainCamera() const {
  for (Camera* c : Live<Camera>(RenderKind::Camera)) {
    if (c->CompareTag("MainCamera")) return c;
  }
  return nullptr;
}

Camera* RenderSystem::screenCamera() const {
  Camera* top = nullptr;
  for (Camera* c : Live<Camera>(RenderKind::Camera)) {
    if (!c->targetTexture && (!top || c->depth >= top->depth)) top = c;
  }
  return top;
}

Light* RenderSystem::sun() const {
  Light* best = nullptr;
  for (Light* l : Live<Light>(RenderKind::Light)) {
    if (l->type == LightType::Directional && (!best || l->intensity > best->intensity)) best = l;
  }
  return best;
}

void RenderSystem::OnLateFrame(World& world) {
  world_ = &world;
  const float dt = world.time().deltaTime;
  time_ = world.time().time;
  for (ParticleSystem* p : Live<ParticleSystem>(RenderKind::ParticleSystem)) p->Simulate(dt);
  for (TrailRenderer* t : Live<TrailRenderer>(RenderKind::TrailRenderer)) t->Simulate(time_);
}

void RenderSystem::OnRender(World& world) {
  world_ = &world;
  if (autoRender) RenderFrame();
}

void RenderSystem::GatherItems() {
  items_.clear();
  for (const auto& r : components_[static_cast<int>(RenderKind::MeshRenderer)]) {
    auto* renderer = static_cast<MeshRenderer*>(r.get());
    if (!renderer || !renderer->visible() || !renderer->mesh || renderer->sharedMaterials.empty()) continue;
    const Mat4 model = renderer->transform().localToWorldMatrix();
    items_.push_back({renderer, model, renderer->mesh->bounds().Transformed(model)});
  }
}

FrameUniforms RenderSystem::SharedUniforms() {
  FrameUniforms u;
  const RenderSettings& s = settings_;
  const float k = s.ambientIntensity;
  u.ambientSky = Rgb(s.ambientSkyColor, k);
  if (s.ambientMode == AmbientMode::Trilight) {
    u.ambientEquator = Rgb(s.ambientEquatorColor, k);
    u.ambientGround = Rgb(s.ambientGroundColor, k);
  } else {
    u.ambientEquator = u.ambientGround = u.ambientSky;
  }
  u.fog = s.fog;
  u.fogMode = s.fogMode;
  u.fogColor = Rgb(s.fogColor);
  u.fogDensity = s.fogDensity;
  u.fogStart = s.fogStartDistance;
  u.fogEnd = s.fogEndDistance;
  if (Light* light = sun()) {
    u.sunDirection = -glm::normalize(light->direction());
    u.sunColor = Rgb(light->color, light->intensity);
  }
  u.time = static_cast<float>(time_);
  return u;
}

SkyParams RenderSystem::Sky() const {
  SkyParams sky;
  if (const Material* m = settings_.skybox.get()) {
    if (m->HasColor("_SkyTint")) sky.top = Rgb(m->GetColor("_SkyTint"));
    if (m->HasColor("_HorizonColor")) sky.horizon = Rgb(m->GetColor("_HorizonColor"));
    if (m->HasColor("_GroundColor")) sky.ground = Rgb(m->GetColor("_GroundColor"));
    sky.sunSize = m->GetFloat("_SunSize", sky.sunSize);
    sky.exposure = m->GetFloat("_Exposure", sky.exposure);
  }
  if (Light* light = sun()) {
    sky.sunDirection = -glm::normalize(light->direction());
    sky.sunColor = Rgb(light->color, std::min(light->intensity, 1.5f));
  } else {
    sky.sunColor = Vec3(0);
  }
  return sky;
}

void RenderSystem::RenderFrame() {
  Compact();
  backend_->stats().Reset();
  backend_->BeginFrame(screen_.width, screen_.height, quality_.antiAliasing, screen_.RenderWidth(),
                       screen_.RenderHeight());
  GatherItems();

  std::vector<Camera*> cameras = Live<Camera>(RenderKind::Camera);
  // Render-texture cameras first, so a screen camera's frame (and the UI) can show their pictures; but a texture
  // that already holds a picture is drawn after the screen and shown a frame late. On a software rasteriser that
  // keeps the screen's drawing from stalling: sampling a texture still being drawn makes llvmpipe finish all queued
  // work first, while a texture drawn last is binned as the rasteriser fills the screen.
  std::vector<Camera*> late;
  for (Camera* c : cameras) {
    if (c->targetTexture && drawnTargets_.count(c->targetTexture->id())) late.push_back(c);
  }
  cameras.erase(std::remove_if(cameras.begin(), cameras.end(),
                               [&](const Camera* c) { return std::find(late.begin(), late.end(), c) != late.end(); }),
                cameras.end());
  const auto byKindThenDepth = [](const Camera* a, const Camera* b) {
    const bool ta = a->targetTexture != nullptr, tb = b->targetTexture != nullptr;
    if (ta != tb) return ta;
    return a->depth < b->depth;
  };
  std::stable_sort(cameras.begin(), cameras.end(), byKindThenDepth);
  std::stable_sort(late.begin(), late.end(), byKindThenDepth);

  FrameUniforms shared = SharedUniforms();
  Light* light = sun();
  const ShadowQuality wanted = light ? std::min(quality_.shadows, static_cast<ShadowQuality>(light->shadows))
                                     : ShadowQuality::None;
  Camera* shadowCamera = mainCamera();
  if (!shadowCamera) {
    for (Camera* c : cameras) {
      if (!c->targetTexture) shadowCamera = c;
    }
  }
  if (!shadowCamera && !cameras.empty()) shadowCamera = cameras.front();
  if (!shadowCamera && !late.empty()) shadowCamera = late.front();
  if (wanted != ShadowQuality::None && shadowCamera && light) RenderShadows(*shadowCamera, wanted, *light, shared);

  const bool screenCamera = std::any_of(cameras.begin(), cameras.end(), [](const Camera* c) { return !c->targetTexture; });
  if (!screenCamera) {
    // Nothing draws the screen (a menu of UI only): clear it, so the overlay is not drawn over old frames.
    PassTarget clear;
    clear.width = screen_.RenderWidth();
    clear.height = screen_.RenderHeight();
    backend_->BeginCameraPass(clear, shared);
    backend_->EndCameraPass();
  }
  for (Camera* camera : cameras) RenderCamera(*camera, shared);
  DrawOverlays();
  for (Camera* camera : late) RenderCamera(*camera, shared);
  drawnTargets_.clear();
  for (const auto* list : {&cameras, &late}) {
    for (const Camera* c : *list) {
      if (c->targetTexture) drawnTargets_.insert(c->targetTexture->id());
    }
  }
  backend_->EndFrame();
  lastStats_ = backend_->stats();
}

void RenderSystem::RenderShadows(const Camera& camera, ShadowQuality quality, Light& light, FrameUniforms& u) {
  const int resolution = std::clamp(quality_.shadowResolution, 256, 4096);
  const float aspect = camera.Aspect(screen_.width, screen_.height);
  const auto corners = SliceCorners(camera, aspect, quality_.shadowDistance);
  Vec3 center{0, 0, 0};
  for (const Vec3& c : corners) center += c / 8.0f;
  float radius = 0;
  for (const Vec3& c : corners) radius = std::max(radius, glm::distance(c, center));
  radius = std::ceil(radius);
  // A texel is sized for the sphere around the slice, so it stays the same however the camera turns and shadow
  // edges do not swim; but only the part of the map that receivers in the slice can sample is drawn.
  const float texel = 2 * radius / static_cast<float>(resolution);

  const Vec3 dir = glm::normalize(light.direction());
  const Vec3 up = std::abs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
  const Mat4 lightView = glm::lookAtLH(Vec3(0), dir, up);
  const float lightZ = Vec3(lightView * Vec4(center, 1)).z;
  // Shadows reach somewhat past the shadow distance, as far as the map allows, so they do not stop at a line.
  constexpr float kShadowReach = 1.5f;
  const auto reach = SliceCorners(camera, aspect, quality_.shadowDistance * kShadowReach);
  Vec2 lo{1e30f}, hi{-1e30f};
  for (const Vec3& p : SliceWithinReceivers(reach)) {
    const Vec2 q{lightView * Vec4(p, 1)};
    lo = glm::min(lo, q);
    hi = glm::max(hi, q);
  }
  // Whole texels from the light's origin keep shadow edges from crawling as the camera moves.
  lo = glm::floor(lo / texel) * texel;
  const int usedWidth = std::clamp(static_cast<int>(std::ceil((hi.x - lo.x) / texel)) + 1, 1, resolution);
  const int usedHeight = std::clamp(static_cast<int>(std::ceil((hi.y - lo.y) / texel)) + 1, 1, resolution);
  constexpr float kCasterReach = 80;  // casters behind the slice (towards the sun) still throw shadows into it
  const float nearZ = lightZ - radius - kCasterReach, farZ = lightZ + radius;
  const float side = texel * static_cast<float>(resolution);
  const Mat4 proj = glm::orthoLH_NO(lo.x, lo.x + side, lo.y, lo.y + side, nearZ, farZ);
  const Mat4 lightVP = proj * lightView;
  const Frustum frustum(glm::orthoLH_NO(lo.x, lo.x + texel * static_cast<float>(usedWidth), lo.y,
                                        lo.y + texel * static_cast<float>(usedHeight), nearZ, farZ) *
                        lightView);

  groupsUsed_ = 0;
  groupIndex_.clear();
  groupOrder_.clear();
  // A shadow is a blurred, darker copy of its object's outline: casters take their stand-ins as if they were half
  // their size on screen, and casters only a few pixels across on screen cast none.
  LodView lod(camera, camera.PixelHeight(screen_.RenderHeight()));
  lod.scale *= kShadowLodScale;
  for (const Item& item : items_) {
    if (!item.renderer->castShadows) continue;
    if (options_.culling && !frustum.Intersects(item.box)) continue;
    const float pixels = lod.PixelRadius(item.box);
    if (options_.lod && pixels < kSmallestCasterPixelRadius * kShadowLodScale) continue;
    const Mesh& mesh = MeshFor(item, pixels);
    const auto& subs = mesh.submeshes();
    const auto& mats = item.renderer->sharedMaterials;
    for (std::size_t s = 0; s < subs.size() && s < mats.size(); ++s) {
      const Material* m = mats[s].get();
      if (!m || m->transparent() || !m->shader().lit) continue;
      const GroupKey key{&mesh, nullptr, static_cast<int>(s), m->doubleSided};
      std::size_t index;
      auto it = options_.batching ? groupIndex_.find(key) : groupIndex_.end();
      if (it == groupIndex_.end()) {
        if (groupsUsed_ == groupPool_.size()) groupPool_.emplace_back();
        index = groupsUsed_++;
        Group& g = groupPool_[index];
        g = {&mesh, static_cast<int>(s), m, true, 0, std::move(g.matrices)};
        g.matrices.clear();
        if (options_.batching) groupIndex_.emplace(key, index);
        groupOrder_.push_back(&g);
      } else {
        index = it->second;
      }
      groupPool_[index].matrices.push_back(item.model);
    }
  }
  backend_->BeginShadowPass(lightVP, resolution, usedWidth, usedHeight, light.shadowBias);
  DrawGroups(groupOrder_, true);
  backend_->EndShadowPass();

  const Mat4 bias = glm::translate(Mat4(1), Vec3(0.5f)) * glm::scale(Mat4(1), Vec3(0.5f));
  u.shadows = quality;
  u.shadowMatrix = bias * lightVP;
  u.shadowTexel = 1.0f / static_cast<float>(resolution);
  // Half a texel in from the drawn corner's far edges, so filtered lookups never blend in texels left undrawn.
  u.shadowRect = (Vec2(static_cast<float>(usedWidth), static_cast<float>(usedHeight)) - 0.5f) * u.shadowTexel;
  u.shadowNormalBias = texel * (0.75f + std::max(0.0f, light.shadowNormalBias));
}

void RenderSystem::DrawGroups(std::vector<Group*>& groups, bool shadowPass) {
  for (Group* g : groups) {
    InstanceBatch batch{g->mesh, g->submesh, g->material, g->matrices.data(), static_cast<int>(g->matrices.size()),
                        g->receiveShadows};
    if (shadowPass) {
      backend_->DrawShadowCasters(batch);
    } else {
      backend_->DrawInstances(batch);
    }
  }
}

void RenderSystem::RenderCamera(Camera& camera, const FrameUniforms& shared) {
  // A camera on the screen draws into the picture at the render scale, which the backend stretches over the window.
  const int fullW = camera.targetTexture ? camera.targetTexture->width() : screen_.RenderWidth();
  const int fullH = camera.targetTexture ? camera.targetTexture->height() : screen_.RenderHeight();
  PassTarget target;
  target.target = camera.targetTexture;
  target.x = static_cast<int>(std::clamp(camera.rect.x, 0.0f, 1.0f) * static_cast<float>(fullW) + 0.5f);
  target.y = static_cast<int>(std::clamp(camera.rect.y, 0.0f, 1.0f) * static_cast<float>(fullH) + 0.5f);
  target.width = std::min(camera.PixelWidth(fullW), fullW - target.x);
  target.height = std::min(camera.PixelHeight(fullH), fullH - target.y);
  if (target.width <= 0 || target.height <= 0) return;
  target.clearColor = camera.clearFlags == CameraClearFlags::SolidColor;
  target.clearColorValue = camera.backgroundColor;
  target.clearDepth = camera.clearFlags != CameraClearFlags::Nothing;

  // The shape it has where it is seen: a picture at a render scale of unequal width and height shares is stretched
  // back over the window.
  const float aspect = camera.targetTexture
                           ? static_cast<float>(target.width) / static_cast<float>(target.height)
                           : camera.Aspect(screen_.width, screen_.height);
  FrameUniforms u = shared;
  u.view = camera.ViewMatrix();
  u.projection = camera.ProjectionMatrix(aspect);
  u.viewProjection = u.projection * u.view;
  const Vec3 eye = camera.transform().position();
  u.cameraPosition = eye;

  // The nearest point lights, up to the quality's per-pixel count.
  std::vector<std::pair<float, Light*>> points;
  for (Light* l : Live<Light>(RenderKind::Light)) {
    if (l->type != LightType::Directional) points.emplace_back(glm::distance(l->transform().position(), eye), l);
  }
  std::sort(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  u.pointLightCount = std::min({static_cast<int>(points.size()), quality_.pixelLightCount, kMaxPointLights});
  for (int i = 0; i < u.pointLightCount; ++i) {
    const Light* l = points[static_cast<std::size_t>(i)].second;
    u.pointLights[i] = {l->transform().position(), l->range, Rgb(l->color, l->intensity)};
  }

  // The sky is drawn only over the part of the screen that looks up or not far down, and the rest is cleared to
  // its colour there: a sky over the whole screen drawn last would cover all the ground again only to be hidden,
  // and a software rasteriser pays for every pixel it covers.
  SkyParams sky;
  const bool drawSky = camera.clearFlags == CameraClearFlags::Skybox;
  if (drawSky) {
    sky = Sky();
    if (options_.skyCut) {
      sky.outlineCount = SkyOutline(u.viewProjection, eye, sky.cut, sky.outline);
      target.clearColor = true;
      target.clearColorValue = SkyBelowCut(sky, u);
    } else {
      sky.cut = 2;  // never: the sky's colour changes all the way down, and it fills every pixel left uncovered
    }
  }

  backend_->BeginCameraPass(target, u);
  const Frustum frustum(u.viewProjection);
  DrawOpaque(camera, frustum, eye, LodView(camera, target.height));
  if (drawSky && (sky.outlineCount >= 3 || !options_.skyCut)) backend_->DrawSky(sky);
  DrawTransparent(eye);
  DrawEffects(camera);
  backend_->EndCameraPass();
}

RenderSystem::LodView::LodView(const Camera& camera, int targetHeight)
    : eye(camera.transform().position()),
      scale(camera.orthographic
                ? 0.5f * static_cast<float>(targetHeight) / std::max(camera.orthographicSize, 1e-4f)
                : 0.5f * static_cast<float>(targetHeight) / std::tan(glm::radians(camera.fieldOfView) * 0.5f)),
      orthographic(camera.orthographic) {}

float RenderSystem::LodView::PixelRadius(const Aabb& box) const {
  const float radius = 0.5f * glm::length(box.max - box.min);
  if (orthographic) return radius * scale;
  return radius * scale / std::max(glm::distance(box.center(), eye), 1e-3f);
}

const Mesh& RenderSystem::MeshFor(const Item& item, float pixelRadius) const {
  const Mesh& full = *item.renderer->mesh;
  return options_.lod ? full.ForPixelRadius(pixelRadius) : full;
}

void RenderSystem::DrawOpaque(const Camera& camera, const Frustum& frustum, const Vec3& eye, const LodView& lod) {
  groupsUsed_ = 0;
  groupIndex_.clear();
  groupOrder_.clear();
  transparent_.clear();
  for (const Item& item : items_) {
    if ((camera.cullingMask & (1 << (item.renderer->sceneObject().layer() & 31))) == 0) continue;
    if (options_.culling && !frustum.Intersects(item.box)) {
      ++backend_->stats().culled;
      continue;
    }
    const float distance = glm::distance(item.box.center(), eye);
    // Huge surfaces (ground, roads) sort after everything else: drawn last, they shade only the pixels nothing
    // nearer has covered, which on a software rasteriser is most of the frame's cost.
    const float size = glm::length(item.box.max - item.box.min);
    const float sortDistance = size > kLargeSurface ? kLargeSurfaceBias + size : distance;
    // Smaller than a pixel or two across: not worth its triangles.
    const float pixels = lod.PixelRadius(item.box);
    if (options_.lod && pixels < kSmallestPixelRadius) {
      ++backend_->stats().culled;
      continue;
    }
    const Mesh& mesh = MeshFor(item, pixels);
    const auto& subs = mesh.submeshes();
    const auto& mats = item.renderer->sharedMaterials;
    for (std::size_t s = 0; s < subs.size() && s < mats.size(); ++s) {
      const Material* m = mats[s].get();
      if (!m) continue;
      if (m->transparent()) {
        transparent_.push_back({distance, &item, static_cast<int>(s), m});
        continue;
      }
      const GroupKey key{m, &mesh, static_cast<int>(s), item.renderer->receiveShadows};
      auto it = options_.batching ? groupIndex_.find(key) : groupIndex_.end();
      std::size_t index;
      if (it == groupIndex_.end()) {
        if (groupsUsed_ == groupPool_.size()) groupPool_.emplace_back();
        index = groupsUsed_++;
        Group& g = groupPool_[index];
        g = {&mesh, static_cast<int>(s), m, item.renderer->receiveShadows, sortDistance,
             std::move(g.matrices)};
        g.matrices.clear();
        if (options_.batching) groupIndex_.emplace(key, index);
        groupOrder_.push_back(&g);
      } else {
        index = it->second;
      }
      Group& g = groupPool_[index];
      g.nearest = std::min(g.nearest, sortDistance);
      g.matrices.push_back(item.model);
    }
  }
  if (options_.batching) {
    // By queue, then front to back so llvmpipe's early depth test skips hidden pixels.
    std::sort(groupOrder_.begin(), groupOrder_.end(), [](const Group* a, const Group* b) {
      if (a->material->renderQueue() != b->material->renderQueue())
        return a->material->renderQueue() < b->material->renderQueue();
      return a->nearest < b->nearest;
    });
  }
  DrawGroups(groupOrder_, false);
}

void RenderSystem::DrawTransparent(const Vec3& eye) {
  std::stable_sort(transparent_.begin(), transparent_.end(), [](const Transparent& a, const Transparent& b) {
    if (a.material->renderQueue() != b.material->renderQueue())
      return a.material->renderQueue() < b.material->renderQueue();
    return a.distance > b.distance;
  });
  for (const Transparent& t : transparent_) {
    backend_->DrawInstances({t.item->renderer->mesh.get(), t.submesh, t.material, &t.item->model, 1,
                             t.item->renderer->receiveShadows});
  }
}

void RenderSystem::DrawEffects(const Camera& camera) {
  const Transform& ct = camera.transform();
  const ViewFrame view{ct.position(), ct.right(), ct.up(), ct.forward()};
  for (auto& [material, geometry] : dynamic_) geometry.Clear();
  // Lines and trails keep to the camera's layers as meshes do (a guide meant for one camera only).
  auto seen = [&](const RenderComponent& r) { return (camera.cullingMask & (1 << (r.sceneObject().layer() & 31))) != 0; };
  for (LineRenderer* line : Live<LineRenderer>(RenderKind::LineRenderer)) {
    if (seen(*line)) line->Build(view.position, dynamic_[line->material ? line->material.get() : defaultLineMaterial_.get()]);
  }
  for (TrailRenderer* trail : Live<TrailRenderer>(RenderKind::TrailRenderer)) {
    if (seen(*trail)) trail->Build(view.position, dynamic_[trail->material ? trail->material.get() : defaultLineMaterial_.get()]);
  }
  for (auto& [material, geometry] : dynamic_) {
    if (!geometry.empty()) backend_->DrawDynamic(geometry.vertices, geometry.indices, *material);
  }
  for (ParticleSystem* particles : Live<ParticleSystem>(RenderKind::ParticleSystem)) {
    scratch_.Clear();
    particles->Build(view, scratch_);
    if (!scratch_.empty()) {
      backend_->DrawDynamic(scratch_.vertices, scratch_.indices,
                            particles->material ? *particles->material : *defaultLineMaterial_);
    }
  }
  // Glows last: additive, they only brighten what is already there.
  scratch_.Clear();
  std::vector<LensFlare*> custom;
  for (LensFlare* flare : Live<LensFlare>(RenderKind::LensFlare)) {
    if (flare->texture) {
      custom.push_back(flare);
    } else {
      flare->Build(view, scratch_);
    }
  }
  if (!scratch_.empty()) backend_->DrawDynamic(scratch_.vertices, scratch_.indices, *glowMaterial_);
  for (LensFlare* flare : custom) {
    MaterialPtr& m = flareMaterials_[flare->texture.get()];
    if (!m) {
      m = std::make_shared<Material>("Particles/Additive");
      m->SetMainTexture(flare->texture);
    }
    scratch_.Clear();
    flare->Build(view, scratch_);
    backend_->DrawDynamic(scratch_.vertices, scratch_.indices, *m);
  }
}

void RenderSystem::DrawOverlays() {
  if (overlays_.empty()) return;
  backend_->BeginOverlay(screen_.width, screen_.height);
  OverlayContext context{*backend_, screen_.width, screen_.height};
  // A drawer may add or remove drawers; run over a snapshot.
  const std::vector<Overlay> snapshot = overlays_;
  for (const Overlay& o : snapshot) o.draw(context);
  backend_->EndOverlay();
}

bool RenderSystem::ReadFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) {
  return backend_->ReadPixels(rgba, width, height);
}

}  // namespace engine
