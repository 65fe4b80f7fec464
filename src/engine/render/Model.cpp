// Model files: parts to one merged mesh.
#include "engine/render/Model.h"

#include "engine/core/Reflection.h"
#include "engine/render/MeshFactory.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

namespace {

float NumberOr(const FieldReader& r, std::string_view name, float fallback) {
  auto m = r.Member(name);
  return m ? detail::ReadFloat(*m) : fallback;
}

int CountOr(const FieldReader& r, std::string_view name, int fallback, int lowest) {
  auto m = r.Member(name);
  if (!m) return fallback;
  const int n = detail::ReadInt(*m);
  if (n < lowest || n > 256) m->Fail("a whole number from " + std::to_string(lowest) + " to 256");
  return n;
}

Vec3 VectorOr(const FieldReader& r, std::string_view name, Vec3 fallback) {
  auto m = r.Member(name);
  return m ? Vec3(detail::ReadVector(*m, 3)) : fallback;
}

float Positive(const FieldReader& r, std::string_view name, float fallback) {
  const float v = NumberOr(r, name, fallback);
  if (!(v > 0)) r.Member(name)->Fail("a size above 0");
  return v;
}

Vec3 PositiveSize(const FieldReader& r, std::string_view name, Vec3 fallback) {
  const Vec3 v = VectorOr(r, name, fallback);
  if (!(v.x > 0 && v.y > 0 && v.z > 0)) r.Member(name)->Fail("three sizes above 0");
  return v;
}

// One mesh with a submesh per slot, in slot order; a slot without parts keeps an empty submesh so that slot and
// submesh numbers stay aligned.
MeshPtr MergeSlots(std::vector<std::vector<std::pair<MeshPtr, Mat4>>>& bySlot, std::size_t slots) {
  bySlot.resize(slots);
  auto mesh = std::make_shared<Mesh>();
  for (const auto& slotParts : bySlot) {
    bool first = true;
    for (const auto& [part, m] : slotParts) {
      mesh->Append(*part, m, first);
      first = false;
    }
    if (slotParts.empty()) mesh->Append(Mesh(), Mat4(1), true);
  }
  return mesh;
}

}  // namespace

MeshPtr BuiltinMesh(const std::string& name) {
  if (name == "Box" || name == "Cube") return meshes::Box();
  if (name == "Plane") return meshes::Plane();
  if (name == "Quad") return meshes::Quad();
  if (name == "Cylinder") return meshes::Cylinder();
  if (name == "Cone") return meshes::Cone();
  if (name == "Sphere") return meshes::Sphere();
  if (name == "Capsule") return meshes::Capsule();
  if (name == "RoundedBox") return meshes::RoundedBox();
  if (name == "Ramp") return meshes::Ramp();
  return nullptr;
}

MeshPtr ParsePrimitive(const FieldReader& part) { return ParsePrimitive(part, 0); }

MeshPtr ParsePrimitive(const FieldReader& part, int coarseness) {
  // Each step of coarseness halves the facets of round shapes (a silhouette a few dozen pixels across cannot show
  // more).
  const bool coarse = coarseness > 0;
  auto facets = [coarseness](int n, int lowest) {
    if (coarseness == 0) return n;
    const int floor = coarseness == 1 ? lowest : lowest * 2 / 3;  // the second stand-in may go rounder still
    return std::max(std::min(n, floor), n >> coarseness);
  };
  auto shapeField = part.Member("shape");
  if (!shapeField) part.Error("a part needs a \"shape\"");
  const std::string shape = detail::ReadString(*shapeField);
  if (shape == "box") return meshes::Box(PositiveSize(part, "size", {1, 1, 1}));
  if (shape == "plane") {
    Vec2 size{10, 10}, tiles{1, 1};
    if (auto s = part.Member("size")) size = Vec2(detail::ReadVector(*s, 2));
    if (auto t = part.Member("tiles")) tiles = Vec2(detail::ReadVector(*t, 2));
    return meshes::Plane(size, tiles);
  }
  if (shape == "quad") return meshes::Quad();
  if (shape == "cylinder" || shape == "cone") {
    const float radius = Positive(part, "radius", 0.5f), height = Positive(part, "height", 1);
    const int segments = facets(CountOr(part, "segments", 16, 3), 6);
    return shape == "cylinder" ? meshes::Cylinder(radius, height, segments) : meshes::Cone(radius, height, segments);
  }
  if (shape == "sphere") {
    return meshes::Sphere(Positive(part, "radius", 0.5f), facets(CountOr(part, "segments", 16, 3), 6),
                          facets(CountOr(part, "rings", 10, 2), 4));
  }
  if (shape == "capsule") {
    return meshes::Capsule(Positive(part, "radius", 0.5f), Positive(part, "height", 2), facets(16, 6), facets(8, 4));
  }
  if (shape == "roundedBox") {
    // The first stand-in keeps the rounding with fewer facets (a car's silhouette still shows it), the second
    // is a plain box.
    if (coarseness > 1) return meshes::Box(PositiveSize(part, "size", {1, 1, 1}));
    const int corner = CountOr(part, "corner", 3, 1);
    return meshes::RoundedBox(PositiveSize(part, "size", {1, 1, 1}), NumberOr(part, "radius", 0.1f),
                              coarse ? std::max(1, corner / 2) : corner);
  }
  if (shape == "ramp") return meshes::Ramp(PositiveSize(part, "size", {1, 1, 1}));
  shapeField->Fail("one of box plane quad cylinder cone sphere capsule roundedBox ramp");
}

Model ParseModel(const FieldReader& file) {
  Model model;
  if (!file.Is(FieldReader::Kind::Object)) file.Fail("a model object with \"parts\"");
  if (auto slots = file.Member("slots")) {
    if (!slots->Is(FieldReader::Kind::Array)) slots->Fail("an array of slot names");
    for (std::size_t i = 0; i < slots->size(); ++i) model.slots.push_back(detail::ReadString(*slots->At(i)));
  }
  auto parts = file.Member("parts");
  if (!parts || !parts->Is(FieldReader::Kind::Array) || parts->size() == 0) file.Error("a model needs a non-empty \"parts\" array");

  // Parts sorted into their slots first, so each slot becomes one contiguous submesh. The stand-ins for small
  // on-screen sizes are built from the same parts, coarser, without the parts marked as detail.
  constexpr int kLevels = 3;  // the full mesh and two stand-ins
  std::vector<std::vector<std::pair<MeshPtr, Mat4>>> bySlot[kLevels];
  for (std::size_t i = 0; i < parts->size(); ++i) {
    auto part = parts->At(i);
    const Vec3 position = VectorOr(*part, "position", {0, 0, 0});
    Quat rotation{1, 0, 0, 0};
    if (auto r = part->Member("rotation")) rotation = detail::ReadRotation(*r);
    const Vec3 scale = VectorOr(*part, "scale", {1, 1, 1});
    const Mat4 m = glm::translate(Mat4(1), position) * glm::mat4_cast(rotation) * glm::scale(Mat4(1), scale);
    std::size_t slot = 0;
    if (auto s = part->Member("slot")) {
      const std::string name = detail::ReadString(*s);
      auto it = std::find(model.slots.begin(), model.slots.end(), name);
      if (it == model.slots.end()) {
        if (file.Member("slots")) s->Fail("one of the model's \"slots\"");
        model.slots.push_back(name);
        it = model.slots.end() - 1;
      }
      slot = static_cast<std::size_t>(it - model.slots.begin());
    }
    if (model.slots.empty()) model.slots.push_back("Default");
    auto detailField = part->Member("detail");
    const bool isDetail = detailField && detail::ReadBool(*detailField);
    for (int level = 0; level < kLevels; ++level) {
      if (level > 0 && isDetail) break;
      auto& slots = bySlot[level];
      if (slots.size() <= slot) slots.resize(slot + 1);
      slots[slot].emplace_back(ParsePrimitive(*part, level), m);
    }
  }
  model.mesh = MergeSlots(bySlot[0], model.slots.size());

  // Below this radius on screen (in pixels) the first stand-in is drawn, below half of it the second; 0 keeps
  // the full mesh at every size.
  const float lodPixels = NumberOr(file, "lodPixels", kDefaultLodPixels);
  if (lodPixels > 0) {
    Mesh* finer = model.mesh.get();
    float below = lodPixels;
    for (int level = 1; level < kLevels; ++level, below /= 2) {
      MeshPtr coarse = MergeSlots(bySlot[level], model.slots.size());
      // Only worth another mesh when it saves a good share of the triangles.
      if (coarse->triangleCount() * 5 > finer->triangleCount() * 4) break;
      finer->SetLod(coarse, below);
      finer = coarse.get();
    }
  }
  return model;
}

}  // namespace engine
