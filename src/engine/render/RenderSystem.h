// The render system: registered with a world, it draws every camera at the render phase of the frame loop. It owns
// the backend (GL or null), the scene's render settings and the quality settings, culls and batches the scene, and
// lets the UI draw on top through ordered overlay drawers.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/render/DynamicGeometry.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderComponent.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class World;

struct OverlayContext {
  RenderBackend& backend;
  int width, height;  // window pixels
};
using OverlayDrawer = std::function<void(OverlayContext&)>;

// Switches for measuring: all off gives the naive renderer (every submesh its own draw call, nothing culled, the
// sky over the whole screen).
struct RenderOptions {
  bool batching = true;
  bool culling = true;
  bool lod = true;     // coarse stand-ins for meshes small on screen
  bool skyCut = true;  // the sky drawn only where the view looks up or a little down, the rest cleared to it
};

class RenderSystem final : public System {
 public:
  explicit RenderSystem(std::unique_ptr<RenderBackend> backend);
  ~RenderSystem() override;

  // Adds a render system to `world` (after every other system of the render phase) and signs up the render
  // components that already exist.
  static RenderSystem& Install(World& world, std::unique_ptr<RenderBackend> backend, int order = 1000);

  RenderBackend& backend() { return *backend_; }
  RenderSettings& settings() { return settings_; }
  QualitySettings& quality() { return quality_; }
  Screen& screen() { return screen_; }
  RenderOptions& options() { return options_; }

  void Register(RenderComponent& component);
  void Unregister(RenderComponent& component);

  // Overlay drawers run after all cameras, in ascending order (ties in the order added). Returns an id for removal.
  int AddOverlayDrawer(int order, OverlayDrawer drawer);
  void RemoveOverlayDrawer(int id);

  // The first enabled camera tagged "MainCamera", or null.
  Camera* mainCamera() const;
  // The enabled camera drawn last onto the screen (the highest depth of those without a target texture): what
  // the player sees on top. Null when none draws to the screen.
  Camera* screenCamera() const;
  // The brightest enabled directional light, or null.
  Light* sun() const;

  void OnLateFrame(World& world) override;
  void OnRender(World& world) override;
  // Draws all cameras and overlays now; the frame loop does it at the render phase unless `autoRender` is off.
  void RenderFrame();
  bool autoRender = true;

  // The frame drawn last, RGBA rows from the top; valid until the window swaps buffers.
  bool ReadFrame(std::vector<std::uint8_t>& rgba, int& width, int& height);
  const RenderStats& lastStats() const { return lastStats_; }

 private:
  struct Item {
    MeshRenderer* renderer;
    Mat4 model;
    Aabb box;
  };
  struct Group {
    const Mesh* mesh;
    int submesh;
    const Material* material;
    bool receiveShadows;
    float nearest;
    std::vector<Mat4> matrices;
  };
  struct GroupKey {
    const void* a;
    const void* b;
    int submesh;
    bool flag;
    bool operator==(const GroupKey&) const = default;
  };
  struct GroupKeyHash {
    std::size_t operator()(const GroupKey& k) const;
  };
  struct Transparent {
    float distance;
    const Item* item;
    int submesh;
    const Material* material;
  };

  template <class T>
  std::vector<T*> Live(RenderKind kind) const;
  void GatherItems();
  void RenderShadows(const Camera& camera, ShadowQuality quality, Light& sun, FrameUniforms& uniforms);
  // The points bounding the part of the shadowed slice (given by its corners) that holds shadow receivers.
  std::vector<Vec3> SliceWithinReceivers(const std::array<Vec3, 8>& corners) const;
  void RenderCamera(Camera& camera, const FrameUniforms& shared);
  // How big things look from a camera, to pick the meshes' stand-ins.
  struct LodView {
    LodView(const Camera& camera, int targetHeight);
    float PixelRadius(const Aabb& box) const;
    Vec3 eye;
    float scale;  // pixels per metre at a distance of one metre (perspective) or at any distance (orthographic)
    bool orthographic;
  };
  void DrawOpaque(const Camera& camera, const Frustum& frustum, const Vec3& eye, const LodView& lod);
  // The mesh of `item` to draw at a bounding radius of `pixelRadius` on screen (its own when LOD is off).
  const Mesh& MeshFor(const Item& item, float pixelRadius) const;
  void DrawGroups(std::vector<Group*>& groups, bool shadowPass);
  void DrawTransparent(const Vec3& eye);
  void DrawEffects(const Camera& camera);
  void DrawOverlays();
  FrameUniforms SharedUniforms();
  SkyParams Sky() const;
  void Compact();

  std::unique_ptr<RenderBackend> backend_;
  RenderSettings settings_;
  QualitySettings quality_;
  Screen screen_;
  RenderOptions options_;
  World* world_ = nullptr;
  std::vector<Ref<RenderComponent>> components_[8];
  bool needsCompact_ = false;

  struct Overlay {
    int id, order;
    OverlayDrawer draw;
  };
  std::vector<Overlay> overlays_;
  int nextOverlayId_ = 1;

  // Per-frame scratch, kept to avoid allocations.
  std::vector<Item> items_;
  std::deque<Group> groupPool_;  // a deque: growing it keeps the pointers in groupOrder_ valid
  std::size_t groupsUsed_ = 0;
  std::unordered_map<GroupKey, std::size_t, GroupKeyHash> groupIndex_;
  std::vector<Group*> groupOrder_;
  std::vector<Transparent> transparent_;
  std::unordered_map<const Material*, DynamicGeometry> dynamic_;
  DynamicGeometry scratch_;
  MaterialPtr defaultLineMaterial_, glowMaterial_;
  std::unordered_map<const Texture*, MaterialPtr> flareMaterials_;
  std::unordered_set<std::uint32_t> drawnTargets_;  // ids of the render textures drawn last frame
  double time_ = 0;
  RenderStats lastStats_;
};

}  // namespace engine
