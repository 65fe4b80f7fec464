// The browser build's glue. Everything here is for emscripten only; the desktop build compiles an empty file.
#include "engine/platform/WebPlatform.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>
#include <emscripten/html5.h>

#include <SDL.h>

#include <string>
#include <system_error>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/DeviceTilt.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/vehicle/widgets/TouchButton.h"

#include <nlohmann/json.hpp>

namespace engine::web {

namespace {

struct State {
  World* world = nullptr;
  std::filesystem::path saveFolder;
  std::string lastSeen;  // sizes and times of the save folder's files at the last write-back
};

State& state() {
  static State s;
  return s;
}

EM_BOOL OnMotion(int, const EmscriptenDeviceMotionEvent* e, void*) {
  if (!state().world || !(e->supportedFields & EMSCRIPTEN_DEVICE_MOTION_EVENT_SUPPORTS_ACCELERATION_INCLUDING_GRAVITY)) {
    return EM_FALSE;
  }
  EmscriptenOrientationChangeEvent orientation{};
  const int angle = emscripten_get_orientation_status(&orientation) == EMSCRIPTEN_RESULT_SUCCESS
                        ? orientation.orientationAngle
                        : 0;
  const Vec3 raw{static_cast<float>(e->accelerationIncludingGravityX),
                 static_cast<float>(e->accelerationIncludingGravityY),
                 static_cast<float>(e->accelerationIncludingGravityZ)};
  state().world->input().SetAcceleration(TiltFromDeviceMotion(raw, angle));
  return EM_FALSE;
}

// The save folder's files by name, size and change time: a commit that wrote anything changes it.
std::string Fingerprint(const std::filesystem::path& folder) {
  std::string print;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const long long time = entry.last_write_time(ec).time_since_epoch().count();
    print += entry.path().filename().string() + ":" + std::to_string(static_cast<unsigned long long>(entry.file_size(ec))) + ":" +
             std::to_string(time) + ";";
  }
  return print;
}

}  // namespace

void Start(World& world, const std::filesystem::path& saveFolder) {
  state().world = &world;
  state().saveFolder = saveFolder;
  state().lastSeen = Fingerprint(saveFolder);
  // Fingers arrive as SDL's finger events; the mouse events SDL would make of them as well would press twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  emscripten_set_devicemotion_callback(nullptr, EM_FALSE, OnMotion);
}

void AfterFrame() {
  if (!state().world) return;
  EM_ASM({ if (Module.parkwellFrame) Module.parkwellFrame(); });
  std::string print = Fingerprint(state().saveFolder);
  if (print == state().lastSeen) return;
  state().lastSeen = std::move(print);
  // The page's writer queues a write-back of the folder to IndexedDB (one at a time, the latest state last).
  EM_ASM({ if (Module.parkwellPersist) Module.parkwellPersist(); });
}

}  // namespace engine::web

// For the page and its tests: a stored setting, read from the running game's store.
extern "C" EMSCRIPTEN_KEEPALIVE int parkwell_setting_int(const char* key) {
  engine::World* world = engine::web::state().world;
  return world ? world->prefs().GetInt(key) : 0;
}

// For the page's tests: the scene shown, the size of the game's screen in pixels, the on-screen driving buttons (each with its place on the screen in window
// pixels, whether a finger there would reach it and whether one holds it) and the interactable buttons of the menus and panels, as JSON.
extern "C" EMSCRIPTEN_KEEPALIVE const char* parkwell_screen_state() {
  static std::string text;
  engine::World* world = engine::web::state().world;
  nlohmann::json state = {{"scene", world && world->activeScene() ? world->activeScene()->name : ""},
                          {"buttons", nlohmann::json::array()},
                          {"uiButtons", nlohmann::json::array()}};
  if (world) {
    const engine::Vec2 screen = engine::UiSystem::Of(*world).screenSize();
    state["screen"] = {screen.x, screen.y};
    for (engine::Button* button : world->FindObjectsOfType<engine::Button>()) {
      const auto* rect = button->sceneObject().GetComponent<engine::RectTransform>();
      if (!rect || !button->isActiveAndEnabled() || !button->IsInteractable()) continue;
      const engine::UiRect r = rect->screenRect();
      state["uiButtons"].push_back({{"name", button->sceneObject().name()}, {"x", r.center().x}, {"y", r.center().y}});
    }
    for (engine::TouchButton* button : world->FindObjectsOfType<engine::TouchButton>()) {
      const auto* rect = button->sceneObject().GetComponent<engine::RectTransform>();
      if (!rect || !button->isActiveAndEnabled()) continue;
      const engine::UiRect r = rect->screenRect();
      // Whether a finger at its centre would reach it now (a fading panel or the controls' own fade-in may not).
      bool hittable = false;
      engine::SceneObject* hit = engine::UiSystem::Of(*world).Raycast(r.center());
      for (engine::Transform* t = hit ? &hit->transform() : nullptr; t && !hittable; t = t->parent()) {
        hittable = &t->sceneObject() == &button->sceneObject();
      }
      state["buttons"].push_back({{"name", button->sceneObject().name()},
                                  {"x", r.center().x},
                                  {"y", r.center().y},
                                  {"hittable", hittable},
                                  {"pressing", button->pressing}});
    }
  }
  text = state.dump();
  return text.c_str();
}

#else

namespace engine::web {
void Start(World&, const std::filesystem::path&) {}
void AfterFrame() {}
}  // namespace engine::web

#endif
