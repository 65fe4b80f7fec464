// tinygltf's implementation, compiled once into the render module (Debian ships it as a header).
#define TINYGLTF_IMPLEMENTATION
#include "engine/render/GltfLibrary.h"
