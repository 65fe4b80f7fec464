// Registration of the fixture types.
#include "Fixtures.h"

#include "engine/resources/AssetRegistry.h"
#include "engine/resources/Resources.h"

namespace fixtures {

using engine::Behaviour;

// Ties the fields and methods of the fixture types to the names that template files use, and
// registers a loader for the sticker kind. Builder's Awake instantiates the template at its path
// and notes whether the Gadget inside has already awoken when the call returns. If there is no
// level or no Gadget in it, the flag ends up false.
void Builder::Awake() {
  engine::SceneObject* level = engine::Instantiate(world(), path);
  auto* gadget = level ? level->GetComponentInChildren<Gadget>(true) : nullptr;
  sawLevelAwake = gadget && gadget->awoken;
}

ENGINE_REGISTER_TYPE(Tuning) {
  type.Field("mass", &Tuning::mass);
  type.Field("drag", &Tuning::drag);
}

// awoken and poked are left out on purpose of the tests: they record what happened and are read
// from C++, not set by a template.
ENGINE_REGISTER_TYPE(Gadget) {
  type.Field("flag", &Gadget::flag);
  type.Field("count", &Gadget::count);
  type.Field("levelTime", &Gadget::levelTime);
  type.Field("text", &Gadget::text);
  type.Field("mood", &Gadget::mood);
  type.Field("offset", &Gadget::offset);
  type.Field("turn", &Gadget::turn);
  type.Field("tint", &Gadget::tint);
  type.Field("target", &Gadget::target);
  type.Field("spawn", &Gadget::spawn);
  type.Field("buddy", &Gadget::buddy);
  type.Field("points", &Gadget::points);
  type.Field("numbers", &Gadget::numbers);
  type.Field("tuning", &Gadget::tuning);
  type.Field("presets", &Gadget::presets);
  type.Field("onClick", &Gadget::onClick);
  type.Field("sticker", &Gadget::sticker);
  type.Method("Bump", &Gadget::Bump);
  type.Method("Say", &Gadget::Say);
  type.Method("Scale", &Gadget::Scale);
  type.Method("Poke", &Gadget::Poke);
}

ENGINE_REGISTER_TYPE(Builder) { type.Field("path", &Builder::path); }

namespace {
// The lambda is called on the spot, so registration happens during static initialisation; the bool
// only gives it something to initialise.
const bool stickerKind = [] {
  engine::AssetRegistry::RegisterKind<Sticker>("sticker", [](const engine::AssetLoadRequest& r) {
    std::shared_ptr<Sticker> s;
    if (r.file) {
      s = std::make_shared<Sticker>();
      // A file without a colour still loads, with an empty string.
      if (auto c = r.file->Member("colour")) s->colour = engine::detail::ReadString(*c);
    } else if (r.name == "Stickers/BuiltIn") {
      s = std::make_shared<Sticker>();
      s->colour = "gold";
    }
    // Null for a name with neither a file nor a built-in, which the loader reports as an asset it
    // cannot load.
    return s;
  });
  return true;
}();
}  // namespace

}  // namespace fixtures
