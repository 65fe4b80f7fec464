// Our simple model format: a JSON list of primitive parts, each with a transform and a material slot. Vehicles and
// props are built from it; the parts of one slot merge into one submesh, so a whole car is a few draw calls.
//
//   { "slots": ["Body", "Glass", "Tyre"],
//     "parts": [ { "shape": "roundedBox", "size": [1.8, 0.6, 4.2], "radius": 0.12, "position": [0, 0.6, 0],
//                  "rotation": [0, 0, 0], "scale": [1, 1, 1], "slot": "Body" },
//                { "shape": "cylinder", "radius": 0.34, "height": 0.24, "segments": 18, "slot": "Tyre", ... } ] }
//
// Shapes: box (size), plane (size [x, z], tiles), quad, cylinder and cone (radius, height, segments), sphere
// (radius, segments, rings), capsule (radius, height), roundedBox (size, radius, corner), ramp (size).
#pragma once

#include "engine/render/Mesh.h"

#include <string>
#include <vector>

namespace engine {

class FieldReader;

struct Model {
  MeshPtr mesh;                    // one submesh per slot, in slot order
  std::vector<std::string> slots;  // material slot names
};

// Throws LoadError (naming the file and the place in it) for anything malformed.
Model ParseModel(const FieldReader& file);
// One primitive from a part description (the "shape" and its sizes).
MeshPtr ParsePrimitive(const FieldReader& part);
// A built-in primitive by name ("Box", "Plane", ...), at its default size; null for an unknown name.
MeshPtr BuiltinMesh(const std::string& name);

}  // namespace engine
