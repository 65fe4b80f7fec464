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
//
// Each model also gets up to two coarser stand-ins, drawn where it is small on screen: the same parts with half
// (a quarter) of the facets on round shapes, rounded boxes with half their corner facets (plain boxes), and without
// the parts marked
// "detail": true. "lodPixels" is the on-screen radius, in pixels, below which the first is drawn (0: never); the
// second is drawn below half of it.
#pragma once

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <string>
#include <vector>

namespace engine {

class FieldReader;

struct Model {
  MeshPtr mesh;                    // one submesh per slot, in slot order
  std::vector<std::string> slots;  // material slot names
  // The materials the file itself gives its slots (glTF files have them; our JSON models leave them to the
  // renderer), also kept on the mesh as its fileMaterials.
  std::vector<MaterialPtr> materials;
};

// On-screen radius in pixels below which a model's coarse stand-in is drawn, unless the model says otherwise.
inline constexpr float kDefaultLodPixels = 40;

// Throws LoadError (naming the file and the place in it) for anything malformed.
Model ParseModel(const FieldReader& file);
// One primitive from a part description (the "shape" and its sizes).
MeshPtr ParsePrimitive(const FieldReader& part);
// The same with round shapes halved in facets `coarseness` times and rounded boxes plain (the shapes of a model's
// stand-ins for small on-screen sizes).
MeshPtr ParsePrimitive(const FieldReader& part, int coarseness);
// A built-in primitive by name ("Box", "Plane", ...), at its default size; null for an unknown name.
MeshPtr BuiltinMesh(const std::string& name);

}  // namespace engine
