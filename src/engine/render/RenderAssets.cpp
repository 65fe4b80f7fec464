// Loaders for materials, meshes and textures.
#include "engine/render/RenderAssets.h"

#include "engine/core/LoadError.h"
#include "engine/core/Reflection.h"
#include "engine/render/GltfModel.h"
#include "engine/render/Model.h"
#include "engine/render/TextureFactory.h"
#include "engine/resources/AssetRegistry.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/ResourcePath.h"

#include <map>

namespace engine {

namespace {

constexpr std::string_view kBuiltin = "Builtin/";
constexpr std::string_view kRenderTarget = "RenderTextures/";

// "RenderTextures/<Name>_<W>x<H>": one render target per name for the whole program, so the camera that draws
// into it and the material or UI image that shows it share the same texture whoever loads it first.
TexturePtr RenderTargetNamed(const std::string& name) {
  static std::map<std::string, TexturePtr> targets;
  TexturePtr& t = targets[name];
  if (t) return t;
  int w = 256, h = 256;
  const auto underscore = name.rfind('_');
  const auto x = name.rfind('x');
  if (underscore != std::string::npos && x != std::string::npos && x > underscore) {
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

TexturePtr GeneratedTexture(const std::string& generator, const FieldReader* params) {
  auto number = [&](std::string_view key, int fallback) {
    auto m = params ? params->Member(key) : nullptr;
    return m ? detail::ReadInt(*m) : fallback;
  };
  const int size = number("size", 256);
  const auto seed = static_cast<std::uint32_t>(number("seed", 7));
  if (size < 4 || size > 2048 || (size & (size - 1)) != 0) {
    if (params && params->Member("size")) params->Member("size")->Fail("a power of two from 4 to 2048");
  }
  if (generator == "White") return textures::Solid(Color::White());
  if (generator == "Asphalt" || generator == "asphalt") return textures::Asphalt(size, seed);
  if (generator == "Grass" || generator == "grass") return textures::Grass(size, seed);
  if (generator == "Brick" || generator == "brick") {
    return params ? textures::Brick(size, ColorOr(*params, "color", {0.62f, 0.28f, 0.2f, 1}),
                                  ColorOr(*params, "mortar", {0.78f, 0.76f, 0.72f, 1}))
                : textures::Brick(size);
  }
  if (generator == "Checker" || generator == "checker") {
    return params ? textures::Checker(size, number("cells", 8), ColorOr(*params, "color", Color::White()),
                                    ColorOr(*params, "color2", {0.2f, 0.2f, 0.2f, 1}))
                : textures::Checker(size);
  }
  if (generator == "Noise" || generator == "noise") return textures::Noise(size, 8, seed);
  if (generator == "BayLines" || generator == "bayLines") return textures::BayLines(size > 0 ? std::min(size, 512) : 128);
  if (generator == "Glow" || generator == "glow") return textures::Glow(std::min(size, 256));
  if (generator == "Solid" || generator == "solid") return textures::Solid(params ? ColorOr(*params, "color", Color::White()) : Color::White());
  return nullptr;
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
