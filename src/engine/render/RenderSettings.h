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
  int level = kStartLevel;  // 0 fast .. 2 best; SetLevel applies the preset below
  ShadowQuality shadows = ShadowQuality::Soft;
  int shadowResolution = 1536;
  float shadowDistance = 55;  // metres of the view that get shadows; the map covers a sphere around that slice
  float shadowNormalBias = 0.4f;
  float shadowBias = 0.05f;
  int pixelLightCount = 1;  // point lights lit per pixel besides the sun (0 = sun only)
  int antiAliasing = 0;     // MSAA samples: 0, 2, 4 or 8
  int vSyncCount = 1;
  int targetFrameRate = 60;  // 0 or less: as fast as the display allows (vsync still applies)
  // A browser's canvas: at most this many canvas pixels to each page pixel, and this many pixels in all (see
  // CanvasPixelRatio). A desktop window always has its screen's own pixels.
  float maxPixelRatio = 2;
  float pixelBudget = 2560.0f * 1440.0f;

  QualitySettings() { SetLevel(kStartLevel); }

  // Level 0: no shadows; 1: hard shadows from a 1024 map; 2: soft shadows from a 1536 map. In the browser the
  // levels also set the canvas's pixels: 0 one to each page pixel, 1 up to 1.5 (and a 1920x1080 screen's worth),
  // 2 up to 2 (and a 2560x1440 screen's worth) - on a phone the pixels cost more than the shadows.
  void SetLevel(int newLevel);

  // The level a first start plays at before it has measured the machine, and the best level that measuring
  // tries: the best on the desktop; in the browser the middle one, as a phone's browser seldom keeps up with
  // soft shadows over twice its page's pixels, and a first start that tries them shows its first seconds
  // stuttering. The best level stays one choice away in the settings.
#ifdef __EMSCRIPTEN__
  static constexpr int kStartLevel = 1;
#else
  static constexpr int kStartLevel = 2;
#endif
};

}  // namespace engine
