// The render module's asset kinds for the asset registry: materials, meshes (built-in primitives and model files)
// and textures (generated or PNG). Registered from a static initialiser; the functions are also usable directly.
//
// Material file (assets/<name>.json): { "shader": "Standard", "color": [r, g, b, a], "mainTexture": "Builtin/Asphalt",
//   "tiling": [x, y], "offset": [x, y], "keywords": ["_NORMALMAP"], "textures": { "_BumpMap": "..." },
//   "colors": { "_EmissionColor": [...] }, "floats": { "_Glossiness": 0.5 }, "renderQueue": 3000, "doubleSided": false }
// Texture names: "Builtin/White|Asphalt|Grass|Brick|Checker|Noise|BayLines|Glow", a PNG at assets/<name>.png, or a
//   JSON file { "generator": "brick", "size": 256, "color": [...], "mortar": [...], "seed": 3, "wrap": "clamp" }.
// Render textures: "RenderTextures/<Name>_<W>x<H>" (one shared target per name).
// Mesh names: "Builtin/Box|Plane|Quad|Cylinder|Cone|Sphere|Capsule|RoundedBox|Ramp", a model file (Model.h), or a
//   glTF file named with its extension, "Models/Hatchback.glb" (GltfModel.h).
#pragma once

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

#include <filesystem>
#include <string>

namespace engine {

class FieldReader;

MaterialPtr ParseMaterial(const FieldReader& file, const std::filesystem::path& assetsRoot);
// Throws LoadError when the texture cannot be had.
TexturePtr LoadTextureAsset(const std::string& name, const std::filesystem::path& assetsRoot,
                            const FieldReader* file);

}  // namespace engine
