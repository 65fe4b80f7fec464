// Writes one of the game's JSON models as a .glb, with the materials a template gives it baked in:
//
//   parkwell_export_gltf ASSETS MODEL OUT.glb MATERIAL...
//   parkwell_export_gltf assets Models/Hatchback assets/Models/Hatchback.glb Materials/BodyRed Materials/CarGlass ...
//
// tools/content/generate.py runs it for the vehicle and props that ship as glTF. The file is only rewritten when
// its bytes change, so running the generator again leaves the tree as it was.
#include "engine/core/LoadError.h"
#include "engine/render/GltfWriter.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/resources/Resources.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: parkwell_export_gltf ASSETS MODEL OUT.glb MATERIAL...\n";
    return 64;
  }
  try {
    engine::Resources resources(argv[1]);
    auto mesh = resources.assets().Load<engine::Mesh>(argv[2]);
    std::vector<engine::MaterialPtr> materials;
    for (int i = 4; i < argc; ++i) materials.push_back(resources.assets().Load<engine::Material>(argv[i]));
    if (!mesh) throw engine::LoadError(argv[2], "", "not a mesh");
    if (materials.size() != mesh->submeshes().size()) {
      std::cerr << "parkwell_export_gltf: " << argv[2] << " has " << mesh->submeshes().size() << " slots, but "
                << materials.size() << " materials were given\n";
      return 64;
    }
    const std::string name = std::filesystem::path(argv[2]).filename().string();
    const std::vector<std::uint8_t> glb = engine::WriteGlb(*mesh, materials, name);
    std::ifstream old(argv[3], std::ios::binary);
    const std::vector<std::uint8_t> before((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
    if (before == glb) return 0;
    std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(glb.data()), static_cast<std::streamsize>(glb.size()));
    if (!out.flush()) {
      std::cerr << "parkwell_export_gltf: cannot write " << argv[3] << "\n";
      return 1;
    }
    std::cout << "wrote " << argv[3] << " (" << glb.size() << " bytes)\n";
  } catch (const engine::LoadError& e) {
    std::cerr << "parkwell_export_gltf: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
