// Sprites: a part of a texture with a native size and nine-slice borders. The game's own sprites (panels, buttons,
// icons) are drawn by our code at start-up into one atlas; "Sprites/<Name>" names them in scene files. A PNG at
// assets/<name>.png is a sprite too (with borders from an optional assets/<name>.json: { "border": [l, b, r, t] }).
#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Sprite : public Asset {
 public:
  TexturePtr texture;
  Vec2 uvTopLeft{0, 0};
  Vec2 uvBottomRight{1, 1};
  Vec2 size{0, 0};          // native size in canvas units
  Vec4 border{0, 0, 0, 0};  // left, bottom, right, top in canvas units, for sliced drawing

  bool hasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
  // A sprite showing all of a texture, one unit per pixel.
  static std::shared_ptr<Sprite> FromTexture(TexturePtr texture);
};

using SpritePtr = std::shared_ptr<Sprite>;

// The built-in sprite of that name ("Sprites/Button"), or null.
SpritePtr BuiltinSprite(std::string_view name);
std::vector<std::string> BuiltinSpriteNames();
// The atlas that holds every built-in sprite.
TexturePtr BuiltinSpriteAtlas();

}  // namespace engine
