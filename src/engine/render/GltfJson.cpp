// The glTF loader's check of a file's JSON, kept apart from the reading of its data.
#include "engine/render/GltfJson.h"

#include "engine/core/LoadError.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>
#include <map>
#include <string_view>
#include <vector>

namespace engine {

namespace {

struct Failure {
  const std::string& display;
  [[noreturn]] void operator()(const std::string& what) const { throw LoadError(display, "", what); }
};

// tinygltf passes over members of the wrong type and turns "extras" into values by recursion; so before it sees
// the file, its JSON is read here, refused when nested deeper than any model needs, and its members checked for
// the kinds of value glTF gives them.
enum class Want { String, Index, Number, Bool, Object, Array, Indices, Numbers, Objects, IndexMap, ScaleOrNumbers };

const std::map<std::string, Want, std::less<>>& Wanted() {
  static const std::map<std::string, Want, std::less<>> wanted = {{"name", Want::String},
                                                                  {"uri", Want::String},
                                                                  {"mimeType", Want::String},
                                                                  {"alphaMode", Want::String},
                                                                  {"type", Want::String},
                                                                  {"version", Want::String},
                                                                  {"generator", Want::String},
                                                                  {"bufferView", Want::Index},
                                                                  {"buffer", Want::Index},
                                                                  {"byteOffset", Want::Index},
                                                                  {"byteLength", Want::Index},
                                                                  {"byteStride", Want::Index},
                                                                  {"count", Want::Index},
                                                                  {"componentType", Want::Index},
                                                                  {"mesh", Want::Index},
                                                                  {"camera", Want::Index},
                                                                  {"skin", Want::Index},
                                                                  {"material", Want::Index},
                                                                  {"indices", Want::Index},
                                                                  {"mode", Want::Index},
                                                                  {"index", Want::Index},
                                                                  {"texCoord", Want::Index},
                                                                  {"sampler", Want::Index},
                                                                  {"source", Want::Index},
                                                                  {"scene", Want::Index},
                                                                  {"magFilter", Want::Index},
                                                                  {"minFilter", Want::Index},
                                                                  {"wrapS", Want::Index},
                                                                  {"wrapT", Want::Index},
                                                                  {"alphaCutoff", Want::Number},
                                                                  {"metallicFactor", Want::Number},
                                                                  {"roughnessFactor", Want::Number},
                                                                  {"strength", Want::Number},
                                                                  {"doubleSided", Want::Bool},
                                                                  {"normalized", Want::Bool},
                                                                  {"asset", Want::Object},
                                                                  {"pbrMetallicRoughness", Want::Object},
                                                                  {"normalTexture", Want::Object},
                                                                  {"occlusionTexture", Want::Object},
                                                                  {"emissiveTexture", Want::Object},
                                                                  {"baseColorTexture", Want::Object},
                                                                  {"metallicRoughnessTexture", Want::Object},
                                                                  {"sparse", Want::Object},
                                                                  {"extensions", Want::Object},
                                                                  {"children", Want::Indices},
                                                                  {"nodes", Want::Array},
                                                                  {"joints", Want::Indices},
                                                                  {"matrix", Want::Numbers},
                                                                  {"translation", Want::Numbers},
                                                                  {"rotation", Want::Numbers},
                                                                  {"baseColorFactor", Want::Numbers},
                                                                  {"emissiveFactor", Want::Numbers},
                                                                  {"min", Want::Numbers},
                                                                  {"max", Want::Numbers},
                                                                  {"weights", Want::Numbers},
                                                                  {"scale", Want::ScaleOrNumbers},
                                                                  {"primitives", Want::Objects},
                                                                  {"accessors", Want::Objects},
                                                                  {"meshes", Want::Objects},
                                                                  {"scenes", Want::Objects},
                                                                  {"materials", Want::Objects},
                                                                  {"textures", Want::Objects},
                                                                  {"images", Want::Objects},
                                                                  {"samplers", Want::Objects},
                                                                  {"buffers", Want::Objects},
                                                                  {"bufferViews", Want::Objects},
                                                                  {"skins", Want::Objects},
                                                                  {"cameras", Want::Objects},
                                                                  {"animations", Want::Objects},
                                                                  {"attributes", Want::IndexMap},
                                                                  {"extensionsUsed", Want::Array},
                                                                  {"extensionsRequired", Want::Array}};
  return wanted;
}

constexpr int kMaxJsonDepth = 64;

bool IsIndex(const nlohmann::json& j) {
  return j.is_number_unsigned() || (j.is_number_integer() && j.get<std::int64_t>() >= 0);
}

bool Fits(const nlohmann::json& j, Want want) {
  auto all = [&j](auto test) { return j.is_array() && std::all_of(j.begin(), j.end(), test); };
  switch (want) {
    case Want::String:
      return j.is_string();
    case Want::Index:
      return IsIndex(j);
    case Want::Number:
      return j.is_number();
    case Want::Bool:
      return j.is_boolean();
    case Want::Object:
      return j.is_object();
    case Want::Array:
      return j.is_array();
    case Want::Indices:
      return all(IsIndex);
    case Want::Numbers:
      return all([](const nlohmann::json& e) { return e.is_number(); });
    case Want::ScaleOrNumbers:
      return j.is_number() || Fits(j, Want::Numbers);
    case Want::Objects:
      return all([](const nlohmann::json& e) { return e.is_object(); });
    case Want::IndexMap:
      return j.is_object() && std::all_of(j.begin(), j.end(), IsIndex);
  }
  return false;
}

// Walks the tree with a stack of its own; `where` is a JSON pointer to the member in errors.
void CheckMembers(const nlohmann::json& root, const Failure& fail) {
  struct Item {
    const nlohmann::json* value;
    std::string where;
    int depth;
    bool free;  // inside "extras": anything goes, only the depth counts
  };
  std::vector<Item> stack{{&root, "", 0, false}};
  while (!stack.empty()) {
    const Item item = stack.back();
    stack.pop_back();
    if (item.depth > kMaxJsonDepth)
      fail("the JSON is nested deeper than " + std::to_string(kMaxJsonDepth) + " levels at " + item.where);
    const nlohmann::json& j = *item.value;
    if (j.is_object()) {
      for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string where = item.where + "/" + it.key();
        const bool extension = item.where.ends_with("/extensions");
        const bool free = item.free || it.key() == "extras" || extension;
        if (extension && !item.free && !it.value().is_object()) fail(where + " is not an object");
        if (!free) {
          auto want = Wanted().find(it.key());
          if (want != Wanted().end() && !Fits(it.value(), want->second)) fail(where + " has the wrong type of value");
        }
        stack.push_back({&it.value(), where, item.depth + 1, free});
      }
    } else if (j.is_array()) {
      for (std::size_t i = 0; i < j.size(); ++i) {
        stack.push_back({&j[i], item.where + "/" + std::to_string(i), item.depth + 1, item.free});
      }
    }
  }
}

// The JSON of a .gltf, or of a .glb's first chunk (whose header is checked here first).
std::string_view JsonText(std::span<const std::uint8_t> bytes, bool binary, const Failure& fail) {
  if (!binary) return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
  auto word = [&](std::size_t at) {
    std::uint32_t v;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
  };
  if (bytes.size() < 20) fail("the .glb file is too short for its header");
  if (word(4) != 2) fail("the .glb file is of version " + std::to_string(word(4)) + ", not 2");
  if (word(8) > bytes.size()) fail("the .glb file is shorter than its header says");
  const std::uint64_t json = word(12);
  if (word(16) != 0x4E4F534Au || json < 2 || 20 + json > word(8)) fail("the .glb file's first chunk is not its JSON");
  return {reinterpret_cast<const char*>(bytes.data()) + 20, static_cast<std::size_t>(json)};
}

}  // namespace

void CheckGltfJson(std::span<const std::uint8_t> bytes, bool binary, const std::string& display) {
  const Failure fail{display};
  const std::string_view text = JsonText(bytes, binary, fail);
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::exception& e) {
    fail(std::string("the file is not valid JSON (") + e.what() + ")");
  }
  if (!root.is_object()) fail("the file's JSON is not an object");
  if (auto required = root.find("extensionsRequired"); required != root.end() && required->is_array()) {
    for (const auto& ext : *required) {
      const std::string name = ext.is_string() ? ext.get<std::string>() : ext.dump();
      if (name != "KHR_materials_unlit" && name != "KHR_texture_transform" && name != "MSFT_lod") {
        fail("the model needs the glTF extension " + name + ", which the game does not read");
      }
    }
  }
  CheckMembers(root, fail);
}

}  // namespace engine
