// The course check on a small level built in code: a chain of two 8 m checkpoint gates along x, a fuel pickup,
// and guide lines that take them in order, the wrong way round, past one, or without the fuel the level needs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/autopilot/AutopilotCourse.h"
#include "game/gameplay/checkpoints/Checkpoints.h"
#include "game/vehicle/FuelAtStart.h"
#include "game/vehicle/VehicleMisc.h"
#include "support/Harness.h"

namespace {

using parkwell::autopilot::Vec2;

struct Case {
  const char* what;
  std::vector<Vec2> line;
  bool startsShortOfFuel;
  std::vector<std::string> problemsMention;  // a word of each problem expected, in order
};

TEST(AutopilotCourse, TheLineMustTakeTheChainInOrderAndTheFuelWhenTheLevelNeedsIt) {
  const Case cases[] = {
      {"in order, past the can", {{0, -10}, {0, 10}, {0, 30}}, true, {}},
      {"in order, no fuel needed", {{0, -10}, {0, 30}}, false, {}},
      {"a metre beside a gate still goes through it", {{3.5f, -10}, {3.5f, 30}}, false, {}},
      {"the wrong way round", {{0, 30}, {0, -10}}, false, {"before"}},
      {"round the second gate", {{0, -10}, {0, 8}, {20, 15}, {20, 25}, {0, 30}}, false, {"off"}},
      {"short of fuel, beside the can", {{6, -10}, {6, 10}, {0, 15}, {0, 30}}, true, {"off", "fuel"}},
  };
  for (const Case& c : cases) {
    testing_support::Harness h;
    engine::SceneObject* level = h.Create("Level");
    engine::SceneObject* chain = h.Create("Chain", level);
    auto* manager = chain->AddComponent<parkwell::CheckpointManager>();
    for (float z : {0.0f, 20.0f}) {
      engine::SceneObject* gate = h.Create("Gate_" + std::to_string(static_cast<int>(z)), chain);
      gate->transform().SetPosition({0, 0, z});
      gate->AddComponent<engine::BoxCollider>()->size = {8, 3, 2};
      gate->AddComponent<parkwell::Checkpoint>();
      manager->checkpoints.push_back(gate);
    }
    engine::SceneObject* can = h.Create("FuelCan", level);
    can->transform().SetPosition({0, 1, 10});
    can->AddComponent<engine::SphereCollider>()->radius = 1.4f;
    can->AddComponent<parkwell::ReFuelVehicle>();
    if (c.startsShortOfFuel) h.Create("Fuel", level)->AddComponent<parkwell::FuelAtStart>();

    const std::vector<std::string> problems = parkwell::autopilot::CourseProblems(*level, c.line);
    ASSERT_EQ(problems.size(), c.problemsMention.size()) << c.what << (problems.empty() ? "" : ": " + problems[0]);
    for (std::size_t i = 0; i < problems.size(); ++i) {
      EXPECT_NE(problems[i].find(c.problemsMention[i]), std::string::npos) << c.what << ": " << problems[i];
    }
  }
}

}  // namespace
