// `parkwell --view-model FILE`: one glTF model on a turntable in a window, or its picture with --screenshot.
#include "app/App.h"
#include "engine/core/LoadError.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowedRunner.h"
#include "engine/render/GlBackend.h"
#include "engine/render/GltfModel.h"
#include "engine/render/ModelViewer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"

#include <iostream>

namespace parkwell::app {

int RunModelViewer(const Options& options) {
  // The file first: a broken one is told of without a window ever opening.
  engine::Model model;
  try {
    model = engine::LoadGltfModel(options.viewModel, options.viewModel.string());
  } catch (const engine::LoadError& e) {
    std::cerr << "parkwell: cannot show the model: " << e.what() << "\n";
    return kFileError;
  }
  std::cout << options.viewModel.string() << ": " << model.mesh->triangleCount() << " triangles, "
            << model.mesh->submeshes().size() << " materials\n";
  if (options.headless) return 0;

  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::GlBackend> backend;
  if (!OpenGameWindow(options, window, backend)) return 3;
  engine::World world;
  engine::RenderSystem& renderer = engine::RenderSystem::Install(world, std::move(backend));
  engine::BuildModelViewer(world, model);
  engine::RunnerOptions ro;
  ro.screenshotFolder = options.dataDir / "screenshots";
  // A picture is taken of the first frames unless --frames says how long the turntable turns first.
  if (!options.screenshot.empty()) ro.maxFrames = options.framesGiven ? options.frames : 2;
  engine::WindowedRunner(world, *window, renderer, ro).Run();
  int code = 0;
  if (!options.screenshot.empty()) {
    std::string error;
    if (!engine::SaveFrame(renderer, options.screenshot, &error)) {
      std::cerr << "parkwell: cannot write the screenshot: " << error << "\n";
      code = 4;
    } else {
      std::cout << "screenshot written to " << options.screenshot << "\n";
    }
  }
  return code;
}

}  // namespace parkwell::app
