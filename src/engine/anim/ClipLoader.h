// Reading animation clips from their JSON files. A clip file (assets/Animations/<name>.json):
//   { "length": 1.5, "loop": false,
//     "curves": [
//       { "path": "", "property": "position", "tangents": "smooth", "keys": [[0, [0, 0, 0]], [1.5, [0, 2, 0]]] },
//       { "path": "Arm", "property": "rotation", "keys": [{ "time": 0, "value": [0, 0, 0], "tangent": "linear" },
//                                                         { "time": 1, "value": [0, 90, 0] }] },
//       { "path": "Lamp", "property": "active", "keys": [[0, false], [0.5, true]] },
//       { "path": "Body", "property": "color", "name": "_Color", "keys": [[0, "#FF0000"], [1, [0, 1, 0, 1]]] },
//       { "path": "Lamp", "component": "Light", "property": "intensity", "keys": [[0, 0], [1, 2]] } ],
//     "events": [{ "time": 0.75, "function": "PlayClick" }, { "time": 1.5, "function": "SetStage", "int": 2 }] }
// "position", "rotation" (Euler degrees) and "scale" are local values; "active" holds each key until the next;
// "color" is a material colour of the object's MeshRenderer ("name" defaults to "_Color"); any other property
// needs a "component" and must be registered with AnimatedProperties. The length defaults to the last key or
// event; tangents default to smooth.
#pragma once

#include "engine/anim/AnimationClip.h"

namespace engine {

class FieldReader;

// Throws LoadError naming the file and the place of the first problem.
AnimationClipPtr ParseAnimationClip(const FieldReader& file);

}  // namespace engine
