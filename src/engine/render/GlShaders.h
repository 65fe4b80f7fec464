// The GLSL programs of the GL backend and the uniform locations each one uses.
#pragma once

#include "engine/render/GlObjects.h"

#include <cstdint>
#include <string>

namespace engine::gl {

// Compiles and links with `defines` ("#define CUTOUT\n" ...) after the version line; on failure returns an empty
// program and puts the driver's log in `error`.
Program BuildProgram(const char* vertexSource, const char* fragmentSource, std::string& error,
                     const std::string& defines = {});

// What selects a variant of the lit program; each used combination is compiled once, on first use.
struct LitVariant {
  bool lit = true, cutout = false, normalMap = false, shadows = false, gloss = false;
  int fogMode = 0;      // 0 none, 1 linear, 2 exponential, 3 exponential squared
  int pointLights = 0;  // 0..4
  std::uint32_t Key() const;
  std::string Defines() const;
};

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kDynamicVertex;
extern const char* const kDynamicFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;

struct LitUniforms {
  GLint viewProj, shadowMatrix, tiling, normalBias, mainTex, color, emission, cutoff, shadowMap, sunDir, sunColor,
      ambSky, ambEq, ambGround, cameraPos, fogMode, fogColor, fogParams, pointPos, pointColor, gloss, bumpMap,
      shadowRect;
  void Find(GLuint program);
};

struct DynamicUniforms {
  GLint viewProj, mainTex, color, fogMode, fogColor, fogParams, cameraPos;
  void Find(GLuint program);
};

struct SkyUniforms {
  GLint invViewProj, cameraPos, top, horizon, ground, sunDir, sunColor, sunSize, exposure, fogMode, fogColor;
  GLint outline, cut;
  void Find(GLuint program);
};

}  // namespace engine::gl
