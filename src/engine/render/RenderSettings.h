// The look of the whole scene: ambient light, fog and sky, and the quality switches that trade looks for speed.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace engine {

enum class AmbientMode { Flat, Trilight };  // one colour, or a sky/equator/ground gradient
enum class FogMode { Linear, Exponential, ExponentialSquared };

struct RenderSettings {
  AmbientMode ambientMode = AmbientMode::Trilight;
  Color ambientSkyColor{0.55f, 0.62f, 0.72f, 1};
  Color ambientEquatorColor{0.45f, 0.45f, 0.42f, 1};
  Color ambientGroundColor{0.25f, 0.23f, 0.2f, 1};
  float ambientIntensity = 1.0f;

  bool fog = false;
  FogMode fogMode = FogMode::Exponential;
  Color fogColor{0.7f, 0.76f, 0.82f, 1};
  float fogDensity = 0.01f;
  float fogStartDistance = 0;
  float fogEndDistance = 300;

  // A sky material ("Skybox/Procedural" reads "_SkyTint", "_HorizonColor", "_GroundColor", "_SunSize",
  // "_Exposure"); null draws the built-in procedural sky. Cameras that clear to a colour draw no sky.
  MaterialPtr skybox;
};

enum class ShadowQuality { None = 0, Hard = 1, Soft = 2 };

struct QualitySettings {
  int level = 2;  // 0 fast .. 2 best; SetLevel applies the preset below
  ShadowQuality shadows = ShadowQuality::Soft;
  int shadowResolution = 1536;
  float shadowDistance = 55;  // metres of the view that get shadows; the map covers a sphere around that slice
  float shadowNormalBias = 0.4f;
  float shadowBias = 0.05f;
  int pixelLightCount = 1;  // point lights lit per pixel besides the sun (0 = sun only)
  int antiAliasing = 0;     // MSAA samples: 0, 2, 4 or 8
  int vSyncCount = 1;
  int targetFrameRate = 60;  // 0 or less: as fast as the display allows (vsync still applies)

  // Level 0: no shadows; 1: hard shadows from a 1024 map; 2: soft shadows from a 1536 map.
  void SetLevel(int newLevel);
};

}  // namespace engine
