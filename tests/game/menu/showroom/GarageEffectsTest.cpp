// The showroom's effects: the vehicle's light pulse, the garage flicker, the neon stutter, the particle colour
// by vehicle and the background fade; all of them in scaled time.
#include <gtest/gtest.h>

#include "engine/render/LensFlare.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "game/gameplay/SaveKeys.h"
#include "game/menu/showroom/GarageLightEffect.h"
#include "game/menu/showroom/MenuVehicleLightsBlink.h"
#include "game/menu/showroom/NeonLightsTurnOn.h"
#include "game/menu/showroom/ParticlesColorChanger.h"
#include "game/menu/showroom/ToggleBGState.h"
#include "support/Harness.h"

using testing_support::Harness;

namespace {

struct PulsingVehicle {
  explicit PulsingVehicle(Harness& h) {
    vehicle = h.Create("Vehicle");
    vehicle->SetActive(false);
    for (int i = 0; i < 6; ++i) flares.push_back(h.Create("Flare" + std::to_string(i), vehicle)->AddComponent<engine::LensFlare>());
    blink = vehicle->AddComponent<parkwell::MenuVehicleLightsBlink>();
    blink->headLight1 = flares[0];
    blink->headLight2 = flares[1];
    blink->brakeLight1 = flares[2];
    blink->brakeLight2 = flares[3];
    blink->indicator1 = flares[4];
    blink->indicator2 = flares[5];
    for (auto* f : flares) f->brightness = 0;
  }
  float Sum() const {
    float sum = 0;
    for (auto* f : flares) sum += f->brightness;
    return sum;
  }
  engine::SceneObject* vehicle;
  std::vector<engine::LensFlare*> flares;
  parkwell::MenuVehicleLightsBlink* blink;
};

TEST(MenuVehicleLightsBlink, PulsesEightSecondsEachTimeTheVehicleIsShown) {
  Harness h;
  PulsingVehicle v(h);
  v.vehicle->SetActive(true);
  h.StepSeconds(0.25);
  // Quarter of the way into the period: c = 0.5.
  EXPECT_NEAR(v.flares[0]->brightness, 0.25f, 0.02f);
  EXPECT_NEAR(v.flares[3]->brightness, 0.25f, 0.02f);
  EXPECT_NEAR(v.flares[4]->brightness, 0.075f, 0.01f);
  float peak = 0;
  for (int i = 0; i < 60; ++i) {
    h.Step();
    peak = std::max(peak, v.flares[1]->brightness);
  }
  EXPECT_NEAR(peak, 0.5f, 0.02f);
  h.StepSeconds(7);
  EXPECT_EQ(v.Sum(), 0) << "dark after eight seconds";
  // Next, then previous: switched off and on again, it pulses a full eight seconds once more.
  v.vehicle->SetActive(false);
  v.vehicle->SetActive(true);
  h.StepSeconds(7.2);
  float late = 0;
  for (int i = 0; i < 36; ++i) {
    h.Step();
    late = std::max(late, v.Sum());
  }
  EXPECT_GT(late, 1) << "still pulsing in its eighth second";
  h.StepSeconds(0.3);
  EXPECT_EQ(v.Sum(), 0);
}

TEST(GarageLightEffect, RestsTwoToFourSecondsThenFlashesForAThird) {
  Harness h;
  auto material = std::make_shared<engine::Material>();
  const engine::Color rest{0.2f, 0.2f, 0.2f, 1}, flash{1, 1, 0.8f, 1};
  material->SetColor(engine::Color::Black());
  auto* effect = h.CreateWith<parkwell::GarageLightEffect>("GarageLight");
  effect->_garageMaterial = material;
  effect->defaultColor = rest;
  effect->changeColor = flash;
  // Record when the colour changes over 20 seconds.
  std::vector<std::pair<double, engine::Color>> changes;
  engine::Color last = material->color();
  for (int i = 0; i < 20 * 60; ++i) {
    h.Step();
    if (material->color() != last) {
      last = material->color();
      changes.emplace_back(h.time().time, last);
    }
  }
  ASSERT_GE(changes.size(), 6u);
  EXPECT_NEAR(changes[0].first, 0.3, 0.05);
  for (std::size_t i = 0; i + 1 < changes.size(); ++i) {
    const double held = changes[i + 1].first - changes[i].first;
    if (changes[i].second == rest) {
      EXPECT_GE(held, 2 - 0.05);
      EXPECT_LE(held, 4 + 0.05);
      EXPECT_EQ(changes[i + 1].second, flash);
    } else {
      EXPECT_NEAR(held, 0.3, 0.05);
    }
  }
}

TEST(NeonLightsTurnOn, StuttersOnEachTimeItIsShown) {
  Harness h;
  auto* sign = h.Create("Sign");
  auto* neon = h.Create("Neon", sign);
  neon->SetActive(false);
  sign->SetActive(false);
  sign->AddComponent<parkwell::NeonLightsTurnOn>()->neonLight = neon;
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    sign->SetActive(true);
    // Sampled in the middle of each step of on 0.05, off 0.05, on 0.15, off 0.15, then on for good.
    struct Sample {
      double at;
      bool on;
    };
    double now = 0;
    for (const Sample& s : {Sample{0.0, true}, Sample{0.075, false}, Sample{0.15, true}, Sample{0.33, false},
                            Sample{0.5, true}, Sample{2.0, true}}) {
      if (s.at > now) h.StepSeconds(s.at - now);
      now = s.at;
      EXPECT_EQ(neon->activeSelf(), s.on) << s.at;
    }
    sign->SetActive(false);
    neon->SetActive(false);
  }
}

TEST(ParticlesColorChanger, TakesTheChosenVehiclesColour) {
  struct Case {
    int vehicle;
    engine::Color expected;
  };
  const engine::Color before{0.3f, 0.4f, 0.5f, 1};
  for (const Case& c : {Case{0, {0, 1, 1, 1}}, Case{1, {1, 0, 0, 1}}, Case{2, {1, 235.0f / 255, 4.0f / 255, 1}},
                        Case{5, before}}) {
    SCOPED_TRACE(c.vehicle);
    Harness h;
    h.prefs().SetInt(parkwell::keys::kSelectedVehicle, c.vehicle);
    auto* o = h.Create("Sparks");
    auto* particles = o->AddComponent<engine::ParticleSystem>();
    particles->startColor = before;
    o->AddComponent<parkwell::ParticlesColorChanger>();
    h.Step(3);
    EXPECT_EQ(particles->startColor, c.expected);
  }
}

TEST(ToggleBGState, FadesInOverTenSecondsInSteps) {
  Harness h;
  auto* o = h.Create("Background");
  auto* image = o->AddComponent<engine::Image>();
  image->color = {0.5f, 0.6f, 0.7f, 1};
  o->AddComponent<parkwell::ToggleBGState>();
  h.Step();
  h.StepSeconds(5);
  EXPECT_NEAR(image->color.a, 0.5f, 0.06f);
  EXPECT_FLOAT_EQ(image->color.r, 0.5f) << "only the alpha changes";
  h.StepSeconds(5);
  EXPECT_NEAR(image->color.a, 1.0f, 0.06f);
  h.StepSeconds(5);
  EXPECT_NEAR(image->color.a, 0.5f, 0.06f);
}

TEST(GarageEffects, StandStillAtTimeScaleZero) {
  Harness h;
  PulsingVehicle v(h);
  auto material = std::make_shared<engine::Material>();
  auto* flicker = h.CreateWith<parkwell::GarageLightEffect>("GarageLight");
  flicker->_garageMaterial = material;
  flicker->defaultColor = engine::Color::Red();
  material->SetColor(engine::Color::Black());
  auto* sign = h.Create("Sign");
  auto* neon = h.Create("Neon", sign);
  sign->SetActive(false);
  sign->AddComponent<parkwell::NeonLightsTurnOn>()->neonLight = neon;
  auto* bg = h.Create("Background");
  auto* image = bg->AddComponent<engine::Image>();
  bg->AddComponent<parkwell::ToggleBGState>();
  h.Step();
  h.time().timeScale = 0;
  v.vehicle->SetActive(true);
  sign->SetActive(true);
  const float pulse = v.Sum();
  const float alpha = image->color.a;
  h.StepSeconds(12);
  EXPECT_EQ(v.Sum(), pulse);
  EXPECT_EQ(material->color(), engine::Color::Black()) << "the first flicker step waits for 0.3 scaled seconds";
  EXPECT_TRUE(neon->activeSelf()) << "the stutter holds at its first step";
  EXPECT_EQ(image->color.a, alpha);
  h.time().timeScale = 1;
  h.StepSeconds(0.07);
  EXPECT_FALSE(neon->activeSelf()) << "and goes on with scaled time";
}

}  // namespace
