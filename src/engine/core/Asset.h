// Named assets (materials, meshes, sprites, clips, fonts): shared, immutable-by-default data that scene files
// refer to by name. Each kind is loaded by the module that owns it; see resources/AssetRegistry.h.
#pragma once

#include <string>

namespace engine {

class Asset {
 public:
  virtual ~Asset() = default;
  const std::string& assetName() const { return assetName_; }
  void SetAssetName(std::string name) { assetName_ = std::move(name); }

 private:
  std::string assetName_;
};

}  // namespace engine
