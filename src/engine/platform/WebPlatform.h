// What the browser build adds around the game (compiled to nothing on the desktop): the phone's motion sensor as
// the tilt input, saves kept in the browser's IndexedDB, and a few calls for the page and its tests.
#pragma once

#include <filesystem>

namespace engine {

class World;

namespace web {

// The page mounts the save folder on IndexedDB and fills it before the program starts; from here on the world's
// tilt comes from the device's motion and the folder is written back to IndexedDB after frames that changed it.
void Start(World& world, const std::filesystem::path& saveFolder);
// Called after every frame (and once after the last): saves what the frame's commit wrote.
void AfterFrame();

}  // namespace web
}  // namespace engine
