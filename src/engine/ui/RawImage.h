// A raw texture, such as a render texture a second camera draws into (a mirror, a minimap).
#pragma once

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace engine {

class RawImage final : public Graphic {
 public:
  std::shared_ptr<Texture> texture;
  Vec4 uvRect{0, 0, 1, 1};  // x, y, width, height

  const Texture* mainTexture() const override { return texture.get(); }
  void Populate(UiMesh& mesh, const GraphicContext& context) override;
};

}  // namespace engine
