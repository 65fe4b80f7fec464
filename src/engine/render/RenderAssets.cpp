// Loaders for materials, meshes and textures.
#include "engine/render/RenderAssets.h"

#include "engine/core/LoadError.h"
#include "engine/core/Reflection.h"
#include "engine/render/GltfModel.h"
#include "engine/render/Model.h"
#include "engine/render/TextureFactory.h"
#include "engine/resources/AssetRegistry.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/MadeCache.h"
#include "engine/resources/ResourcePath.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <map>

namespace engine {

namespace {

constexpr std::string_view kBuiltin = "Builtin/";
// A fingerprint of the texture generators' sources, computed by the build: pixels painted by other code are stale.
// Without it nothing is kept (a stale picture would be worse than a slower load).
#ifndef PARKWELL_TEXTURE_RECIPES
#define PARKWELL_TEXTURE_RECIPES 0
#endif
constexpr std::uint64_t kTextureRecipes = PARKWELL_TEXTURE_RECIPES;
constexpr std::string_view kRenderTarget = "RenderTextures/";

// "RenderTextures/<Name>_<W>x<H>": one render target per name for the whole program, so the camera that draws
// into it and the material or UI image that shows it share the same texture whoever loads it first.
TexturePtr RenderTargetNamed(const std::string& name) {
  static std::map<std::string, TexturePtr> targets;
  // The lookup inserts a null entry for a new name. If the code below throws, the entry stays null
  // and the next request tries again.
  TexturePtr& t = targets[name];
  if (t) return t;
  // Used when the name carries no size.
  int w = 256, h = 256;
  const auto underscore = name.rfind('_');
  const auto x = name.rfind('x');
  // The prefix "RenderTextures/" itself contains an x, so an x only counts as the size separator
  // after the last underscore. "RenderTextures/Mirror_512x256" gives 512 by 256, while
  // "RenderTextures/Mirror" keeps the default.
  if (underscore != std::string::npos && x != std::string::npos && x > underscore) {
    // std::stoi throws both for text that is not a number and for one too large for an int; either
    // becomes a load error that states the naming rule.
    try {
      w = std::stoi(name.substr(underscore + 1, x - underscore - 1));
      h = std::stoi(name.substr(x + 1));
    } catch (const std::exception&) {
      throw LoadError(name, "", "a render texture is named <Name>_<width>x<height>");
    }
  }
  if (w < 1 || h < 1 || w > 4096 || h > 4096) throw LoadError(name, "", "a render texture is 1 to 4096 pixels a side");
  t = Texture::RenderTarget(w, h);
  t->name = name;
  return t;
}

Color ColorOr(const FieldReader& r, std::string_view name, Color fallback) {
  auto m = r.Member(name);
  return m ? detail::ReadColor(*m) : fallback;
}

// Everything a generated texture's pixels depend on, read from its file (or the defaults for a built-in name).
struct Recipe {
  std::string generator;
  int size = 256;
  std::uint32_t seed = 7;
  int cells = 8;
  Color color, color2, mortar;

  Recipe(std::string name, const FieldReader* params) : generator(std::move(name)) {
    auto number = [&](std::string_view key, int fallback) {
      auto m = params ? params->Member(key) : nullptr;
      return m ? detail::ReadInt(*m) : fallback;
    };
    size = number("size", 256);
    seed = static_cast<std::uint32_t>(number("seed", 7));
    cells = number("cells", 8);
    if (size < 4 || size > 2048 || (size & (size - 1)) != 0) {
      if (params && params->Member("size")) params->Member("size")->Fail("a power of two from 4 to 2048");
    }
    // Two generators paint no more than this, whatever they are asked for.
    if (Is("BayLines", "bayLines")) size = size > 0 ? std::min(size, 512) : 128;
    if (Is("Glow", "glow")) size = std::min(size, 256);
    auto colour = [&](std::string_view key, Color fallback) { return params ? ColorOr(*params, key, fallback) : fallback; };
    color = colour("color", Is("Brick", "brick") ? Color{0.62f, 0.28f, 0.2f, 1} : Color::White());
    color2 = colour("color2", {0.2f, 0.2f, 0.2f, 1});
    mortar = colour("mortar", {0.78f, 0.76f, 0.72f, 1});
  }
  bool Is(std::string_view a, std::string_view b) const { return generator == a || generator == b; }
  // The one field besides the pixels that a generator sets: a glow must not bleed over its edges.
  TextureWrap Wrap() const { return Is("Glow", "glow") ? TextureWrap::Clamp : TextureWrap::Repeat; }

  TexturePtr Make() const {
    if (generator == "White") return textures::Solid(Color::White());
    if (Is("Asphalt", "asphalt")) return textures::Asphalt(size, seed);
    if (Is("Grass", "grass")) return textures::Grass(size, seed);
    if (Is("Brick", "brick")) return textures::Brick(size, color, mortar);
    if (Is("Checker", "checker")) return textures::Checker(size, cells, color, color2);
    if (Is("Noise", "noise")) return textures::Noise(size, 8, seed);
    if (Is("BayLines", "bayLines")) return textures::BayLines(size);
    if (Is("Glow", "glow")) return textures::Glow(size);
    if (Is("Solid", "solid")) return textures::Solid(color);
    return nullptr;
  }

  // Names the code that paints and everything the pixels depend on.
  std::uint64_t Key() const {
    std::uint64_t key = MixKey(kTextureRecipes, std::hash<std::string>{}(generator));
    for (std::uint64_t v : {std::uint64_t(size), std::uint64_t(seed), std::uint64_t(cells)}) {
      key = MixKey(key, v);
    }
    for (const Color& c : {color, color2, mortar}) {
      for (float f : {c.r, c.g, c.b, c.a}) {
        std::uint32_t bits;  // (the browser's library has no std::bit_cast)
        std::memcpy(&bits, &f, sizeof bits);
        key = MixKey(key, bits);
      }
    }
    return key;
  }
};

// The noise textures take several milliseconds each to paint: a start reads the pixels an earlier one painted from
// the same recipe, kept in the made-thing cache (engine/resources/MadeCache.h) beside the sounds and the sprites.
TexturePtr GeneratedTexture(const std::string& generator, const FieldReader* params) {
  const Recipe recipe(generator, params);
  const std::filesystem::path& cache = MadeCacheFolder();
  if (kTextureRecipes == 0 || cache.empty() || recipe.size < 64 || recipe.Is("Solid", "solid")) {
    return recipe.Make();
  }
  const std::uint64_t key = recipe.Key();
  char stem[24];
  std::snprintf(stem, sizeof stem, "-%016llx.rgba", static_cast<unsigned long long>(key));
  const std::filesystem::path file = cache / "textures" / (generator + stem);
  const auto side = static_cast<std::size_t>(recipe.size);
  if (auto pixels = ReadMade<std::uint8_t>(file, key, side * side * 4)) {
    auto texture = std::make_shared<Texture>(recipe.size, recipe.size, std::move(*pixels));
    texture->wrap = recipe.Wrap();
    return texture;
  }
  TexturePtr texture = recipe.Make();
  if (texture && texture->width() == recipe.size && texture->height() == recipe.size) WriteMade(file, key, texture->pixels());
  return texture;
}

// Textures named inside material files: the registry cannot load nested assets, so the module keeps its own cache.
TexturePtr CachedTexture(const std::string& name, const std::filesystem::path& root) {
  static std::map<std::pair<std::string, std::string>, TexturePtr> cache;
  auto& slot = cache[{root.string(), name}];
  if (!slot) {
    // A name from a material file: refused, like every other name, if it would leave the assets folder.
    if (auto problem = ResourcePathProblem(name)) throw LoadError(name, "", *problem);
    nlohmann::json json;
    std::unique_ptr<JsonReader> reader;
    const auto file = *ResourceFile(root, name);
    const std::string display = "assets/" + name + ".json";
    if (std::error_code ec; std::filesystem::exists(file, ec)) {
      json = ParseJsonFile(display, file.string());
      reader = std::make_unique<JsonReader>(json, "", display);
    }
    slot = LoadTextureAsset(name, root, reader.get());
  }
  return slot;
}

std::shared_ptr<Asset> LoadMesh(const AssetLoadRequest& request) {
  if (request.name.rfind(kBuiltin, 0) == 0) return BuiltinMesh(request.name.substr(kBuiltin.size()));
  // "Models/Hatchback.glb": a glTF file, named with its extension.
  if (IsGltfName(request.name)) {
    return LoadGltfModel(*ResourceFile(request.assetsRoot, request.name, ""), "assets/" + request.name).mesh;
  }
  if (!request.file) return nullptr;
  return ParseModel(*request.file).mesh;
}

std::shared_ptr<Asset> LoadMaterial(const AssetLoadRequest& request) {
  if (!request.file) return nullptr;
  return ParseMaterial(*request.file, request.assetsRoot);
}

std::shared_ptr<Asset> LoadTexture(const AssetLoadRequest& request) {
  return LoadTextureAsset(request.name, request.assetsRoot, request.file);
}

// The constant exists for its initializer, which runs the registrations before anything calls into
// this code by name.
[[maybe_unused]] const bool kRegistered = [] {
  AssetRegistry::RegisterKind<Mesh>("mesh", LoadMesh);
  AssetRegistry::RegisterKind<Material>("material", LoadMaterial);
  AssetRegistry::RegisterKind<Texture>("texture", LoadTexture);
  AssetRegistry::RegisterFolder<Mesh>("Models");
  AssetRegistry::RegisterFolder<Material>("Materials");
  AssetRegistry::RegisterFolder<Texture>("Textures");
  return true;
}();

}  // namespace

TexturePtr LoadTextureAsset(const std::string& name, const std::filesystem::path& root, const FieldReader* file) {
  TexturePtr texture;
  if (name.rfind(kRenderTarget, 0) == 0) return RenderTargetNamed(name);
  if (name.rfind(kBuiltin, 0) == 0) {
    texture = GeneratedTexture(name.substr(kBuiltin.size()), nullptr);
    if (!texture) throw LoadError(name, "", "there is no built-in texture of this name");
  } else if (file) {
    auto generator = file->Member("generator");
    if (!generator) file->Error("a texture file needs a \"generator\"");
    texture = GeneratedTexture(detail::ReadString(*generator), file);
    if (!texture) generator->Fail("one of White Asphalt Grass Brick Checker Noise BayLines Glow Solid");
    if (auto wrap = file->Member("wrap")) {
      const std::string w = detail::ReadString(*wrap);
      if (w != "repeat" && w != "clamp") wrap->Fail("\"repeat\" or \"clamp\"");
      texture->wrap = w == "clamp" ? TextureWrap::Clamp : TextureWrap::Repeat;
    }
  } else {
    if (auto problem = ResourcePathProblem(name)) throw LoadError(name, "", *problem);
    const auto png = *ResourceFile(root, name, ".png");
    if (std::error_code ec; !std::filesystem::exists(png, ec)) throw LoadError(name, "", "no texture file assets/" + name + ".png");
    TextureLoadResult result = LoadTextureFile(png.string());
    if (!result.texture) throw LoadError("assets/" + name + ".png", "", result.error);
    texture = result.texture;
  }
  texture->name = name;
  return texture;
}

MaterialPtr ParseMaterial(const FieldReader& file, const std::filesystem::path& root) {
  if (!file.Is(FieldReader::Kind::Object)) file.Fail("a material object");
  std::string shader = "Standard";
  if (auto s = file.Member("shader")) {
    shader = detail::ReadString(*s);
    if (!FindShader(shader)) s->Fail("a known shader such as Standard, Unlit, Transparent/Diffuse");
  }
  auto m = std::make_shared<Material>(shader);
  if (auto c = file.Member("color")) m->SetColor(detail::ReadColor(*c));
  auto texture = [&](const FieldReader& at) {
    try {
      return CachedTexture(detail::ReadString(at), root);
    } catch (const LoadError& e) {
      at.Error(e.what());
    }
  };
  if (auto t = file.Member("mainTexture")) m->SetMainTexture(texture(*t));
  if (auto t = file.Member("tiling")) m->mainTextureScale = Vec2(detail::ReadVector(*t, 2));
  if (auto t = file.Member("offset")) m->mainTextureOffset = Vec2(detail::ReadVector(*t, 2));
  if (auto k = file.Member("keywords")) {
    if (!k->Is(FieldReader::Kind::Array)) k->Fail("an array of keywords");
    for (std::size_t i = 0; i < k->size(); ++i) m->EnableKeyword(detail::ReadString(*k->At(i)));
  }
  if (auto t = file.Member("textures")) {
    for (const std::string& key : t->Keys()) m->SetTexture(key, texture(*t->Member(key)));
  }
  if (auto c = file.Member("colors")) {
    for (const std::string& key : c->Keys()) m->SetColor(key, detail::ReadColor(*c->Member(key)));
  }
  if (auto f = file.Member("floats")) {
    for (const std::string& key : f->Keys()) m->SetFloat(key, detail::ReadFloat(*f->Member(key)));
  }
  if (auto q = file.Member("renderQueue")) m->SetRenderQueue(detail::ReadInt(*q));
  if (auto d = file.Member("doubleSided")) m->doubleSided = detail::ReadBool(*d);
  if (auto f = file.Member("fadesWithAlpha")) m->fadesWithAlpha = detail::ReadBool(*f);
  return m;
}

}  // namespace engine
