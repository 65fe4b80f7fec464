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

MeshPtr ParsePrimitive(const FieldReader& part) {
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
    const int segments = CountOr(part, "segments", 16, 3);
    return shape == "cylinder" ? meshes::Cylinder(radius, height, segments) : meshes::Cone(radius, height, segments);
  }
  if (shape == "sphere") {
    return meshes::Sphere(Positive(part, "radius", 0.5f), CountOr(part, "segments", 16, 3),
                          CountOr(part, "rings", 10, 2));
  }
  if (shape == "capsule") return meshes::Capsule(Positive(part, "radius", 0.5f), Positive(part, "height", 2));
  if (shape == "roundedBox") {
    return meshes::RoundedBox(PositiveSize(part, "size", {1, 1, 1}), NumberOr(part, "radius", 0.1f),
                              CountOr(part, "corner", 3, 1));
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

  // Parts sorted into their slots first, so each slot becomes one contiguous submesh.
  std::vector<std::vector<std::pair<MeshPtr, Mat4>>> bySlot;
  for (std::size_t i = 0; i < parts->size(); ++i) {
    auto part = parts->At(i);
    MeshPtr mesh = ParsePrimitive(*part);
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
    if (bySlot.size() <= slot) bySlot.resize(slot + 1);
    bySlot[slot].emplace_back(std::move(mesh), m);
  }
  bySlot.resize(model.slots.size());
  model.mesh = std::make_shared<Mesh>();
  for (const auto& slotParts : bySlot) {
    bool first = true;
    for (const auto& [mesh, m] : slotParts) {
      model.mesh->Append(*mesh, m, first);
      first = false;
    }
    if (slotParts.empty()) model.mesh->Append(Mesh(), Mat4(1), true);  // keeps slot and submesh numbers aligned
  }
  return model;
}

}  // namespace engine
