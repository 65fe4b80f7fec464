// The lighting presets, weather zones, swappers, random looks and lamp glow, in a small gameplay world.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/GameWindow.h"
#include "engine/render/LensFlare.h"
#include "engine/render/RenderSystem.h"
#include "game/gameplay/EnvironmentMisc.h"
#include "game/gameplay/lighting/Decorations.h"
#include "game/gameplay/lighting/WeatherLooks.h"
#include "game/support/GameplayFixture.h"

using parkwell::GameManager;
using parkwell::MaterialSwaper;
using parkwell::WeatherController;

namespace {

engine::MaterialPtr Mat() { return std::make_shared<engine::Material>(); }
engine::TexturePtr Tex() { return std::make_shared<engine::Texture>(1, 1, std::vector<std::uint8_t>(4, 255)); }

class Weather : public game_tests::GameplayFixture {
 protected:
  Weather() : render(engine::InstallHeadlessRenderer(h.world())) {
    Start(0);
    sun = h.CreateWith<engine::Light>("Sun");
    sun->intensity = 1.1f;
    gm->directionalLight = sun;
    for (const char* name : {"ProbeSunny", "ProbeRainy", "ProbeNight"}) {
      gm->reflectionProbes.emplace_back(h.Create(name));
    }
    gm->rainParticlesObj = h.Create("Rain");
    gm->snowParticlesObj = h.Create("Snow");
    gm->DisableRefectionProbes();
    gm->ToggleCameraParticles(false, false);
    gm->sunnySceneLight = Preset({0.5f, 0.6f, 0.8f, 1}, false, 0.004f);
    gm->rainySceneLight = Preset({0.3f, 0.33f, 0.36f, 1}, true, 0.02f);
    gm->nightSceneLight = Preset({0.05f, 0.06f, 0.12f, 1}, true, 0.01f);
    gm->nightSceneLight.gradientColor = true;
  }

  GameManager::LightSettings Preset(engine::Color sky, bool fog, float density) {
    GameManager::LightSettings p;
    p.skyColor = sky;
    p.equatorColor = {sky.r * 0.5f, sky.g * 0.5f, sky.b * 0.5f, 1};
    p.colorIntensity = sky.b + 0.2f;
    p.fog = fog;
    p.fogColor = sky;
    p.fogDensity = density;
    p.skyBox = Mat();
    p.changeColor = true;
    p.directionalLight = sun;
    p.directionalLightColor = sky;
    p.reflectionProbe = true;
    return p;
  }

  bool Probe(int i) const { return gm->reflectionProbes[i]->activeSelf(); }
  bool Rain() const { return gm->rainParticlesObj->activeSelf(); }
  bool Snow() const { return gm->snowParticlesObj->activeSelf(); }
  engine::RenderSettings& look() { return render.settings(); }

  // A seed whose first draw from [0, count) is `outcome`, so a test chooses what SetRandomWeather rolls.
  void RollNext(int outcome, int count = 3) {
    for (std::uint32_t seed = 1;; ++seed) {
      engine::Random probe(seed);
      if (probe.Range(0, count) == outcome) {
        h.world().random().Seed(seed);
        return;
      }
    }
  }

  engine::Collider& Body(const char* tag) {
    auto* o = h.Create("Body");
    o->SetTag(tag);
    return *o->AddComponent<engine::BoxCollider>();
  }

  engine::RenderSystem& render;
  engine::Light* sun = nullptr;
};

}  // namespace

TEST_F(Weather, EachPresetSetsTheSceneLookAndRemembersItsProbeWithoutShowingIt) {
  struct Case {
    void (GameManager::*apply)();
    GameManager::LightSettings GameManager::*preset;
    int probe;
  };
  for (const Case& c : {Case{&GameManager::SunnyWeather, &GameManager::sunnySceneLight, 0},
                        Case{&GameManager::RainyWeather, &GameManager::rainySceneLight, 1},
                        Case{&GameManager::NightWeather, &GameManager::nightSceneLight, 2}}) {
    SCOPED_TRACE(c.probe);
    look().ambientEquatorColor = engine::Color::Red();
    look().fogDensity = 0.5f;
    (gm->*c.apply)();
    const GameManager::LightSettings& p = gm->*c.preset;
    EXPECT_EQ(look().ambientSkyColor, p.skyColor);
    EXPECT_FLOAT_EQ(look().ambientIntensity, p.colorIntensity);
    EXPECT_EQ(look().skybox, p.skyBox);
    EXPECT_EQ(look().fog, p.fog);
    EXPECT_EQ(sun->color, p.directionalLightColor);
    EXPECT_EQ(p.reflectionProbeObj.get(), gm->reflectionProbes[c.probe].get());
    EXPECT_FALSE(Probe(c.probe));
    if (p.gradientColor) {
      EXPECT_EQ(look().ambientMode, engine::AmbientMode::Trilight);
      EXPECT_EQ(look().ambientEquatorColor, p.equatorColor);
    } else {
      // A flat preset leaves the gradient's colours as they were.
      EXPECT_EQ(look().ambientMode, engine::AmbientMode::Flat);
      EXPECT_EQ(look().ambientEquatorColor, engine::Color::Red());
    }
    if (p.fog) {
      EXPECT_FLOAT_EQ(look().fogDensity, p.fogDensity);
      EXPECT_EQ(look().fogMode, engine::FogMode::Exponential);
    } else {
      EXPECT_FLOAT_EQ(look().fogDensity, 0.5f);  // fog off keeps its settings for the next preset
    }
  }
}

TEST_F(Weather, APresetWithoutItsSwitchesLeavesTheSunAndProbeAlone) {
  gm->sunnySceneLight.changeColor = false;
  gm->sunnySceneLight.reflectionProbe = false;
  sun->color = engine::Color::Green();
  gm->SunnyWeather();
  EXPECT_EQ(sun->color, engine::Color::Green());
  EXPECT_FALSE(gm->sunnySceneLight.reflectionProbeObj);
}

TEST_F(Weather, EnablingAProbeNeverHidesTheOthersAndAnIndexOutOfRangeDoesNothing) {
  gm->EnableReflectionProbe(0);
  gm->EnableReflectionProbe(2);
  gm->EnableReflectionProbe(3);
  gm->EnableReflectionProbe(-1);
  EXPECT_TRUE(Probe(0));
  EXPECT_FALSE(Probe(1));
  EXPECT_TRUE(Probe(2));
  gm->DisableRefectionProbes();
  EXPECT_FALSE(Probe(0) || Probe(1) || Probe(2));
}

TEST_F(Weather, QualitySetsShadowsAndPixelLightsAndAnUnknownValueLeavesThemAsTheSceneHasThem) {
  struct Case {
    int quality;
    engine::LightShadows shadows;
    float bias;
    int pixelLights;
  };
  for (const Case& c : {Case{2, engine::LightShadows::Soft, 0, 1}, Case{1, engine::LightShadows::Hard, 0, 0},
                        Case{0, engine::LightShadows::None, 0.3f, 0}, Case{3, engine::LightShadows::Hard, 0.3f, 4}}) {
    SCOPED_TRACE(c.quality);
    sun->shadows = engine::LightShadows::Hard;
    sun->shadowNormalBias = 0.3f;
    render.quality().pixelLightCount = 4;
    h.prefs().SetInt(parkwell::keys::kQualitySetting, c.quality);
    gm->SetQualitySettings();
    EXPECT_EQ(sun->shadows, c.shadows);
    EXPECT_FLOAT_EQ(sun->shadowNormalBias, c.bias);
    EXPECT_EQ(render.quality().pixelLightCount, c.pixelLights);
  }
}

TEST_F(Weather, RandomWeatherShowsTheDrawnPresetsProbeAndParticles) {
  struct Case {
    int roll;
    int probe;
    bool rain;
    engine::Color sky;
  };
  for (const Case& c : {Case{0, 0, false, gm->sunnySceneLight.skyColor},
                        Case{1, 1, true, gm->rainySceneLight.skyColor},
                        Case{2, 2, false, gm->nightSceneLight.skyColor}}) {
    SCOPED_TRACE(c.roll);
    gm->DisableRefectionProbes();
    gm->ToggleCameraParticles(!c.rain, true);
    RollNext(c.roll);
    gm->SetRandomWeather();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Probe(i), i == c.probe);
    EXPECT_EQ(Rain(), c.rain);
    EXPECT_FALSE(Snow());
    EXPECT_EQ(look().ambientSkyColor, c.sky);
  }
}

TEST_F(Weather, ARollBeyondThePresetsChangesNothing) {
  gm->totalLightSettings = 5;
  look().ambientSkyColor = engine::Color::Red();
  gm->ToggleCameraParticles(false, true);
  RollNext(4, 5);
  gm->SetRandomWeather();
  EXPECT_EQ(look().ambientSkyColor, engine::Color::Red());
  EXPECT_FALSE(Probe(0) || Probe(1) || Probe(2));
  EXPECT_TRUE(Snow());
}

TEST_F(Weather, RainBringsLightningOnTheSunAndASecondRainAddsASecondStorm) {
  RollNext(1);
  gm->SetRandomWeather();
  EXPECT_FLOAT_EQ(sun->intensity, 1.1f);  // the first 0.1 s leave the sun as it was
  h.StepSeconds(0.15);
  EXPECT_FLOAT_EQ(sun->intensity, 0.69f);
  // A flash of 2 comes within 2 to 10 seconds and lasts 0.1 s; count the frames it shows.
  double dimFor = 0;
  while (sun->intensity < 1 && dimFor < 11) {
    h.Step();
    dimFor += testing_support::Harness::kFrameTime;
  }
  EXPECT_GE(dimFor, 2.0 - 0.05);
  EXPECT_LE(dimFor, 10.0 + 0.05);
  EXPECT_FLOAT_EQ(sun->intensity, 2.0f);
  h.StepSeconds(0.12);
  EXPECT_FLOAT_EQ(sun->intensity, 0.69f);

  // Rolled again: a second lightning sequence runs beside the first, so the flashes come about twice as often
  // (one alone averages a flash every 6.1 s, never more than one every 2.1 s).
  RollNext(1);
  gm->SetRandomWeather();
  int flashes = 0;
  bool lit = false;
  for (double t = 0; t < 60; t += testing_support::Harness::kFrameTime) {
    h.Step();
    if (sun->intensity > 1 && !lit) ++flashes;
    lit = sun->intensity > 1;
  }
  EXPECT_GE(flashes, 15) << "two storms' worth in a minute";
  EXPECT_LE(flashes, 2 * 29);
}

// ---------------------------------------------------------------- weather zones and swappers

namespace {

struct Swappers {
  MaterialSwaper* renderers = nullptr;
  MaterialSwaper* textures = nullptr;
  engine::MeshRenderer* ground = nullptr;
  engine::MaterialPtr element1 = Mat(), element2 = Mat();
};

}  // namespace

class WeatherZone : public Weather {
 protected:
  WeatherZone() {
    auto* env = h.Create("Environment");
    auto* misc = env->AddComponent<parkwell::EnvironmentMisc>();
    gm->selectedEnvironmentMisc = misc;
    s.ground = h.Create("Ground", env)->AddComponent<engine::MeshRenderer>();
    s.renderers = env->AddComponent<MaterialSwaper>();
    s.renderers->environmentRenderers.emplace_back(s.ground);
    s.renderers->defaultMaterial = Mat();
    s.renderers->snowyMaterial = Mat();
    s.textures = env->AddComponent<MaterialSwaper>();
    s.textures->useTextureSwap = true;
    s.textures->materialElement1 = s.element1;
    s.textures->materialElement2 = s.element2;
    s.textures->normalTexture1 = Tex();
    s.textures->normalTexture2 = Tex();
    s.textures->snowyTexture1 = Tex();
    s.textures->snowyTexture2 = Tex();
    misc->materialSwapers = {engine::Ref<engine::Behaviour>(s.renderers), engine::Ref<engine::Behaviour>(s.textures)};
  }

  WeatherController& Zone(bool rain, bool snow) {
    auto* zone = h.CreateWith<WeatherController>("Zone");
    zone->isRaining = rain;
    zone->isSnowFalling = snow;
    h.Step();  // its first frame: the environment's swappers are taken
    return *zone;
  }

  Swappers s;
};

TEST_F(WeatherZone, RainShowsTheRainResetsTheSwappersAndKeepsTheLighting) {
  gm->NightWeather();
  gm->EnableReflectionProbe(2);
  s.ground->SetSharedMaterial(s.renderers->snowyMaterial);
  WeatherController& zone = Zone(true, false);
  ASSERT_EQ(zone.materialSwapers.size(), 2u);
  zone.OnTriggerEnter(Body("Player"));
  EXPECT_TRUE(Rain());
  EXPECT_FALSE(Snow());
  EXPECT_FALSE(Probe(2));
  EXPECT_EQ(s.ground->sharedMaterial(), s.renderers->defaultMaterial);
  EXPECT_EQ(s.element1->mainTexture(), s.textures->normalTexture1);
  EXPECT_EQ(s.element2->mainTexture(), s.textures->normalTexture2);
  EXPECT_EQ(look().ambientSkyColor, gm->nightSceneLight.skyColor);
}

TEST_F(WeatherZone, SnowTurnsTheSwappersSnowyAndAClearZoneBringsTheSunBack) {
  gm->NightWeather();
  Zone(false, true).OnTriggerEnter(Body("Player"));
  EXPECT_TRUE(Snow());
  EXPECT_FALSE(Rain());
  EXPECT_EQ(s.ground->sharedMaterial(), s.renderers->snowyMaterial);
  EXPECT_EQ(s.element1->mainTexture(), s.textures->snowyTexture1);
  EXPECT_EQ(look().ambientSkyColor, gm->nightSceneLight.skyColor);

  gm->EnableReflectionProbe(0);
  Zone(false, false).OnTriggerEnter(Body("Player"));
  EXPECT_FALSE(Snow() || Rain());
  EXPECT_EQ(look().ambientSkyColor, gm->sunnySceneLight.skyColor);
  EXPECT_FALSE(Probe(0));  // the sunny preset remembers its probe but every probe is hidden
  EXPECT_EQ(s.ground->sharedMaterial(), s.renderers->defaultMaterial);
}

TEST_F(WeatherZone, OnlyThePlayerChangesTheWeather) {
  Zone(true, false).OnTriggerEnter(Body("Traffic"));
  EXPECT_FALSE(Rain());
}

TEST_F(WeatherZone, TreeTexturesGoToTheFourTreeMaterialsAndNotToTheElements) {
  engine::MaterialPtr trees[4] = {Mat(), Mat(), Mat(), Mat()};
  s.textures->swapTreesTextures = true;
  s.textures->materialTreeElement1 = trees[0];
  s.textures->materialTreeElement2 = trees[1];
  s.textures->materialTreeElement3 = trees[2];
  s.textures->materialTreeElement4 = trees[3];
  s.textures->environmentRenderers.emplace_back(s.ground);
  s.textures->SnowyWeather();
  EXPECT_EQ(trees[0]->mainTexture(), s.textures->snowyTexture1);
  EXPECT_EQ(trees[1]->mainTexture(), s.textures->snowyTexture1);
  EXPECT_EQ(trees[2]->mainTexture(), s.textures->snowyTexture2);
  EXPECT_EQ(trees[3]->mainTexture(), s.textures->snowyTexture2);
  EXPECT_FALSE(s.element1->mainTexture());
  EXPECT_EQ(s.ground->sharedMaterial(), nullptr);  // a texture swapper never swaps materials
}

// ---------------------------------------------------------------- mode dressing

TEST_F(Weather, TheGroundAndRoadsAreDressedForTheMode) {
  struct Case {
    int mode;
    std::size_t layers;
    std::size_t tiled;
    float tile;
    bool snowy;
  };
  for (const Case& c : {Case{0, 6, 5, 4, false}, Case{1, 6, 5, 4, false}, Case{2, 2, 1, 5, true}}) {
    SCOPED_TRACE(c.mode);
    h.prefs().SetInt(parkwell::keys::kModeSelected, c.mode);
    auto* o = h.Create("Dressing");
    o->SetActive(false);
    auto* ground = o->AddComponent<engine::MeshRenderer>();
    ground->SetSharedMaterial(Mat());
    auto* changer = o->AddComponent<parkwell::TextureChanger>();
    for (int i = 0; i < 6; ++i) changer->SnowTex.push_back(Tex());
    changer->SnowTex2 = {Tex(), Tex()};
    changer->trn = ground;
    changer->mat = {Mat(), Mat()};
    changer->roadTex1 = Tex();
    changer->roadTex2 = Tex();
    changer->tree1 = Mat();
    changer->green1 = engine::MakeMaterial(engine::Color::Green(), "Standard", Tex());
    changer->snow1 = engine::MakeMaterial(engine::Color::White(), "Standard", Tex());
    o->SetActive(true);
    h.Step();
    const auto& layers = c.snowy ? changer->SnowTex2 : changer->SnowTex;
    ASSERT_EQ(ground->sharedMaterials.size(), c.layers);
    for (std::size_t i = 0; i < c.layers; ++i) EXPECT_EQ(ground->sharedMaterials[i]->mainTexture(), layers[i]);
    EXPECT_EQ(ground->sharedMaterials[c.tiled]->mainTextureScale, engine::Vec2(c.tile, c.tile));
    const auto& road = c.snowy ? changer->roadTex2 : changer->roadTex1;
    EXPECT_EQ(changer->mat[0]->mainTexture(), road);
    EXPECT_EQ(changer->mat[1]->mainTexture(), road);
    const auto& tree = c.snowy ? changer->snow1 : changer->green1;
    EXPECT_EQ(changer->tree1->mainTexture(), tree->mainTexture());
    EXPECT_EQ(changer->tree1->color(), tree->color());
  }
}

TEST_F(Weather, TooFewGroundTexturesOrRoadsAreReportedNotFatal) {
  h.prefs().SetInt(parkwell::keys::kModeSelected, 0);
  auto* o = h.Create("Dressing");
  o->SetActive(false);
  auto* changer = o->AddComponent<parkwell::TextureChanger>();
  changer->SnowTex = {Tex(), Tex()};
  changer->mat = {Mat()};
  changer->roadTex1 = Tex();
  o->SetActive(true);
  h.Step();
  EXPECT_EQ(changer->mat[0]->mainTexture(), changer->roadTex1);
}

// ---------------------------------------------------------------- random looks

TEST_F(Weather, RandomLooksNeverRepeatTheStoredChoiceAcrossSwappersAndRuns) {
  // A later run starts from what the last one stored.
  h.prefs().SetInt(parkwell::keys::kLastMaterial, 2);
  h.prefs().SetInt(parkwell::keys::kLastTexture, 1);
  std::vector<engine::MaterialPtr> materials = {Mat(), Mat(), Mat()};
  std::vector<engine::TexturePtr> textures = {Tex(), Tex()};
  int lastMaterial = 2, lastTexture = 1;
  std::set<int> seen;
  for (int i = 0; i < 20; ++i) {
    auto* o = h.Create("Prop");
    o->SetActive(false);
    auto* renderer = o->AddComponent<engine::MeshRenderer>();
    auto* byMaterial = o->AddComponent<parkwell::RandomTextureSwaper>();
    byMaterial->useChangeMaterials = true;
    byMaterial->materials = materials;
    auto* byTexture = o->AddComponent<parkwell::RandomTextureSwaper>();
    byTexture->textures = textures;
    byTexture->textureMaterial = Mat();
    o->SetActive(true);
    h.Step();
    const int m = h.prefs().GetInt(parkwell::keys::kLastMaterial);
    const int t = h.prefs().GetInt(parkwell::keys::kLastTexture);
    EXPECT_NE(m, lastMaterial);
    EXPECT_NE(t, lastTexture);
    EXPECT_EQ(renderer->sharedMaterial(), materials[m]);
    EXPECT_EQ(byTexture->textureMaterial->mainTexture(), textures[t]);
    seen.insert(m);
    lastMaterial = m;
    lastTexture = t;
  }
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(Weather, ASingleChoiceIsTakenEvenIfItRepeatsAndNoneIsReported) {
  h.prefs().SetInt(parkwell::keys::kLastMaterial, 0);
  EXPECT_EQ(parkwell::PickNonRepeating(h.world().random(), h.prefs(), parkwell::keys::kLastMaterial, 1), 0);
  EXPECT_EQ(parkwell::PickNonRepeating(h.world().random(), h.prefs(), parkwell::keys::kLastMaterial, 0), -1);
  h.prefs().SetInt(parkwell::keys::kLastTexture, 3);
  EXPECT_EQ(parkwell::PickNonRepeating(h.world().random(), h.prefs(), parkwell::keys::kLastTexture, 1), 0);
  EXPECT_EQ(h.prefs().GetInt(parkwell::keys::kLastTexture), 0);
}

TEST_F(Weather, ATexturePickAppliesItsNormalMapTilingAndColours) {
  auto* o = h.Create("Prop");
  o->SetActive(false);
  auto* swaper = o->AddComponent<parkwell::RandomTextureSwaper>();
  swaper->textures = {Tex(), Tex()};
  swaper->textureMaterial = Mat();
  swaper->useNormalMap = true;
  swaper->normalTexture = {Tex(), Tex()};
  swaper->useCustomTiling = true;
  swaper->tilings = {{1, 1}, {3, 2}};
  swaper->changeMainColor = true;
  swaper->changeColor = engine::Color::Green();
  swaper->changeRelevantTextures_0 = true;
  swaper->relevantMaterial_0 = Mat();
  swaper->relevantTextures_0 = {Tex(), Tex()};
  h.prefs().SetInt(parkwell::keys::kLastTexture, 0);  // so the pick is 1
  swaper->textureIndex = 1;
  o->SetActive(true);
  h.Step();
  const auto& m = *swaper->textureMaterial;
  EXPECT_EQ(m.mainTexture(), swaper->textures[1]);
  EXPECT_TRUE(m.IsKeywordEnabled("_NORMALMAP"));
  EXPECT_EQ(m.GetTexture("_BumpMap"), swaper->normalTexture[1]);
  EXPECT_EQ(m.mainTextureScale, engine::Vec2(3, 2));
  EXPECT_EQ(m.color(), engine::Color::Green());
  EXPECT_EQ(swaper->relevantMaterial_0->mainTexture(), swaper->relevantTextures_0[1]);
}

// ---------------------------------------------------------------- lamps

TEST_F(Weather, ALampFindsItsGlowAndFlickersOnlyWhenAsked) {
  auto* o = h.Create("Lamp");
  auto* flare = o->AddComponent<engine::LensFlare>();
  flare->brightness = 1;
  auto* lamp = o->AddComponent<parkwell::LampLightManager>();
  h.Step();
  EXPECT_EQ(lamp->lensFlare.get(), flare);
  h.StepSeconds(1);
  EXPECT_FLOAT_EQ(flare->brightness, 1);
  lamp->StartFlicker();
  h.StepSeconds(0.15);
  EXPECT_GE(flare->brightness, 0.0f);
  EXPECT_LE(flare->brightness, 1.5f);
  EXPECT_NE(flare->brightness, 1.0f);
}

// ---------------------------------------------------------------- the shipped scene and city

TEST(ShippedWeather, TheCityRainZoneMakesItRainOverTheSunnyLookAndTheClearZoneEndsIt) {
  testing_support::Harness h;
  engine::RenderSystem& render = engine::InstallHeadlessRenderer(h.world());
  h.UseAssets(testing_support::AssetsDir());
  h.prefs().SetInt(parkwell::keys::kModeSelected, 2);
  h.prefs().SetInt(parkwell::keys::kSelectedLevel, 3);
  ASSERT_TRUE(h.scenes().LoadSceneNow("GameplayScene"));
  ASSERT_TRUE(h.resources().errors().empty()) << h.resources().errors().front().what();
  GameManager* gm = GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  h.Step(2);
  ASSERT_EQ(gm->reflectionProbes.size(), 3u);
  for (const auto& probe : gm->reflectionProbes) EXPECT_FALSE(probe->activeSelf());
  for (auto* preset : {&gm->sunnySceneLight, &gm->rainySceneLight, &gm->nightSceneLight}) {
    EXPECT_TRUE(preset->skyBox);
    EXPECT_EQ(preset->directionalLight.get(), gm->directionalLight.get());
  }
  ASSERT_TRUE(gm->rainParticlesObj && gm->snowParticlesObj);
  EXPECT_FALSE(gm->rainParticlesObj->activeSelf());

  ASSERT_TRUE(gm->selectedEnvironment);
  auto zone = [&](const char* name) {
    engine::Transform* found = gm->selectedEnvironment->transform().Find(name);
    return found ? found->sceneObject().GetComponent<WeatherController>() : nullptr;
  };
  WeatherController* rain = zone("RainZone");
  WeatherController* clear = zone("ClearZone");
  ASSERT_TRUE(rain && clear);
  EXPECT_EQ(rain->materialSwapers.size(), 4u);

  gm->SunnyWeather();
  const engine::Color sunnySky = render.settings().ambientSkyColor;
  engine::Collider* body = gm->selectedVehicle->GetComponentInChildren<engine::Collider>();
  ASSERT_NE(body, nullptr);
  rain->OnTriggerEnter(*body);
  EXPECT_TRUE(gm->rainParticlesObj->activeSelf());
  EXPECT_EQ(render.settings().ambientSkyColor, sunnySky);
  h.Step(30);
  clear->OnTriggerEnter(*body);
  EXPECT_FALSE(gm->rainParticlesObj->activeSelf());
}
