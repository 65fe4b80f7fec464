// Every behaviour the game registers for scene files is met by a player somewhere: some shipped scene, level,
// environment, prop or vehicle template carries it. A behaviour that only a test ever builds is not part of the
// game yet.
//
// Two lists keep the exceptions honest. `kNeverPlaced` holds the behaviours that cannot sensibly be placed by a
// level designer, each with its reason. `kNotYetPlaced` holds the ones still waiting for a level that uses them:
// work in progress, to be emptied. A listed behaviour that is in fact placed fails the test too, so neither list
// outlives its reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Reflection.h"
#include "support/Harness.h"

namespace {

struct Exception {
  const char* type;
  const char* reason;
};

// Behaviours no template should carry.
const Exception kNeverPlaced[] = {
    {"Autopilot", "the command line's --autopilot adds it to the gameplay manager; a player never meets it"},
    {"ReplayPlayback", "the command line's --replay adds it to press a recorded run's buttons; a player never meets "
                       "it"},
    {"MiniMap", "the heads-up map puts it on the vehicle spawned at run time, which no file can name; every city "
                "level and challenge shows it"},
    {"TransformChanger", "it puts its arrow at the stored pose with the height and z exchanged (and the angles' y "
                         "and z), so a bay and its arrow meet only where the bay's height equals its z and it faces "
                         "+z unturned; no bay of the shipped places stands there, and elsewhere the arrow would hang "
                         "in the air or sink into the ground beside its bay"},
    {"BoolToInt_IntToBool", "its two conversions return their result, and a call list (the only way a scene calls "
                            "an operation) drops what it returns: a file carrying it changes nothing"},
    {"DisableVSync", "it sets the frame-rate target to 0 for the rest of the run: where the display gives no vsync "
                     "(software rendering, a virtual screen, many browsers) the game would draw as fast as it can "
                     "and burn a phone's battery, against the limiter that keeps it at 60; Tweaks offers the same "
                     "switch and keeps it off"},
};

// Behaviours that no shipped level uses yet.
const std::vector<const char*> kNotYetPlaced = {};  // every one is placed now

// The component types every shipped JSON file names, wherever in the file they stand (scenes, templates, nested
// children and the components of nested templates' overrides alike).
void CollectTypes(const nlohmann::json& node, std::set<std::string>& out) {
  if (node.is_object()) {
    if (auto it = node.find("components"); it != node.end() && it->is_array()) {
      for (const auto& component : *it) {
        if (component.is_object() && component.contains("type") && component["type"].is_string()) {
          out.insert(component["type"].get<std::string>());
        }
      }
    }
    for (const auto& [key, value] : node.items()) CollectTypes(value, out);
  } else if (node.is_array()) {
    for (const auto& value : node) CollectTypes(value, out);
  }
}

std::set<std::string> PlacedTypes() {
  std::set<std::string> placed;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(testing_support::AssetsDir())) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    EXPECT_FALSE(doc.is_discarded()) << entry.path() << " is not valid JSON";
    CollectTypes(doc, placed);
  }
  return placed;
}

// The game's own behaviours that a scene file can create: registered from the game's namespace, constructible,
// and components rather than plain records.
std::set<std::string> GameBehaviours() {
  std::set<std::string> out;
  for (const engine::TypeInfo* type : engine::TypeRegistry::All()) {
    if (!type->isComponent || !type->create) continue;
    if (std::string_view(type->type.name()).find("8parkwell") == std::string_view::npos) continue;
    out.insert(type->name);
  }
  return out;
}

bool Listed(const std::string& type) {
  return std::any_of(std::begin(kNeverPlaced), std::end(kNeverPlaced),
                     [&](const Exception& e) { return type == e.type; }) ||
         std::any_of(std::begin(kNotYetPlaced), std::end(kNotYetPlaced),
                     [&](const char* name) { return type == name; });
}

TEST(BehaviourPlacement, EveryGameBehaviourIsCarriedBySomeShippedFile) {
  const std::set<std::string> behaviours = GameBehaviours();
  ASSERT_GT(behaviours.size(), 100u) << "the game's registrations were not linked into this program";
  const std::set<std::string> placed = PlacedTypes();
  for (const std::string& type : behaviours) {
    if (Listed(type)) {
      EXPECT_FALSE(placed.count(type)) << type << " is placed now: take it off the exception lists";
    } else {
      EXPECT_TRUE(placed.count(type)) << type << " is registered for scene files, but no shipped file carries it";
    }
  }
  for (const Exception& e : kNeverPlaced) EXPECT_TRUE(behaviours.count(e.type)) << e.type << " is not registered";
  for (const char* name : kNotYetPlaced) EXPECT_TRUE(behaviours.count(name)) << name << " is not registered";
}

}  // namespace
