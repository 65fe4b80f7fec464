// tinygltf as the glTF loader uses it, the same in every file that includes it: images go through our own
// decoder (GltfModel.cpp), and the game writes no images. TinyGltf.cpp holds the library's implementation.
#pragma once

#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#include <tiny_gltf.h>
