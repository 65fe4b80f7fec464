// What a level with a course asks of the autopilot's guide line before it drives: a player must pass the
// checkpoints of a chain in the chain's order (only the next one is there to be driven through, and the goal
// may open only after the last), and must take a fuel pickup on the way when the level starts the car short of
// fuel. The autopilot follows the guide line, so the line has to run through each of them, in order.
#pragma once

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "game/autopilot/AutopilotRoute.h"

namespace parkwell::autopilot {

// The line's problems with the level's checkpoint chains and fuel pickups, one sentence each; none when fine.
// `line` is the guide line's markers on the ground, from the start to the goal.
std::vector<std::string> CourseProblems(const engine::SceneObject& level, const std::vector<Vec2>& line);

}  // namespace parkwell::autopilot
