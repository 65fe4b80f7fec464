// Sprites as assets: the built-in ones by name, or a PNG of the assets folder.
#include "engine/ui/Sprite.h"

#include "engine/core/LoadError.h"
#include "engine/core/Reflection.h"
#include "engine/resources/AssetRegistry.h"
#include "engine/resources/ResourcePath.h"

namespace engine {

// Supplies sprites to the asset registry, from the built-in set or from a PNG wrapped by
// FromTexture. The registration at the bottom runs during static initialisation and hands
// LoadSprite to the registry as the loader.
SpritePtr Sprite::FromTexture(TexturePtr texture) {
  auto sprite = std::make_shared<Sprite>();
  // Has to come before the move below, which leaves the texture pointer null.
  sprite->size = Vec2(texture->width(), texture->height());
  sprite->texture = std::move(texture);
  return sprite;
}

namespace {

std::shared_ptr<Asset> LoadSprite(const AssetLoadRequest& request) {
  // Checked first, so a built-in name wins over a PNG of the same name.
  if (SpritePtr builtin = BuiltinSprite(request.name)) return builtin;
  const auto png = ResourceFile(request.assetsRoot, request.name, ".png");
  // A missing file returns null, whereas a file that exists but fails to load throws.
  if (!png || !std::filesystem::exists(*png)) return nullptr;
  TextureLoadResult loaded = LoadTextureFile(png->string());
  if (!loaded.texture) throw LoadError("assets/" + request.name + ".png", "", loaded.error);
  loaded.texture->filter = TextureFilter::Linear;
  // Keeps filtering at the sprite's edges from blending in the opposite side of the texture.
  loaded.texture->wrap = TextureWrap::Clamp;
  SpritePtr sprite = Sprite::FromTexture(loaded.texture);
  if (request.file) {
    if (auto border = request.file->Member("border")) sprite->border = detail::ReadVector(*border, 4);
  }
  return sprite;
}

const bool registered = [] {
  AssetRegistry::RegisterKind<Sprite>("sprite", LoadSprite);
  AssetRegistry::RegisterFolder<Sprite>("Sprites");
  return true;
}();

}  // namespace

}  // namespace engine
