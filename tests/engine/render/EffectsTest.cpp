// Particles, trails and lines: emission, lifetimes, presets and the geometry they hand to the backend.
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

#include <gtest/gtest.h>

#include <set>

namespace engine {
namespace {

class Effects : public ::testing::Test {
 protected:
  // Each call makes a new object, so systems within a test don't affect each other. The fixed seed
  // repeats the same random values on each run.
  ParticleSystem* NewParticles() {
    auto* p = world_.CreateObject("Particles")->AddComponent<ParticleSystem>();
    p->Seed(1);
    return p;
  }
  World world_;
  ViewFrame view_;
};

TEST_F(Effects, RateAndBurstsEmitTheirCountsAndLifetimeEndsParticles) {
  ParticleSystem* p = NewParticles();
  p->rateOverTime = 10;
  p->bursts = {{0.5f, 25}};
  // Both ends of the range are equal, so each particle lives exactly 2 seconds and none dies
  // during the first one.
  p->startLifetime = {2, 2};
  p->Play();
  for (int i = 0; i < 10; ++i) p->Simulate(0.1f);  // one second
  EXPECT_EQ(p->particleCount(), 10 + 25);
  p->Stop();
  EXPECT_TRUE(p->isPlaying()) << "stopping lets the living particles finish";
  // 2.1 seconds, just longer than the lifetime of even the youngest particle.
  for (int i = 0; i < 21; ++i) p->Simulate(0.1f);
  EXPECT_EQ(p->particleCount(), 0);
  EXPECT_FALSE(p->isPlaying());
}

TEST_F(Effects, MaxParticlesCapsAndStopWithClearEmpties) {
  ParticleSystem* p = NewParticles();
  p->maxParticles = 7;
  p->Emit(20);
  EXPECT_EQ(p->particleCount(), 7);
  // With true the particles go at once, so the system isn't playing any more; a plain Stop lets
  // them finish first.
  p->Stop(true);
  EXPECT_EQ(p->particleCount(), 0);
  EXPECT_FALSE(p->isPlaying());
}

TEST_F(Effects, GravityPullsParticlesDownAndEachBecomesOneBillboard) {
  ParticleSystem* p = NewParticles();
  p->rateOverTime = 0;  // playing since it was added: only the emitted three
  p->startSpeed = {0, 0};
  p->gravityModifier = 1;
  p->startLifetime = {5, 5};
  p->Emit(3);
  p->Simulate(1);
  DynamicGeometry g;
  p->Build(view_, g);
  // Four corners and two triangles for each of the 3 particles: 12 vertices and 18 indices. It is
  // an ASSERT because vertices[0] is read below.
  ASSERT_EQ(g.vertices.size(), 12u);
  EXPECT_EQ(g.indices.size(), 18u);
  EXPECT_LT(g.vertices[0].position.y, -4) << "about half of g after one second";
}

TEST_F(Effects, EveryPresetAppliesAndSetsUpItsLook) {
  for (const char* name : {"Rain", "Snow", "MudSpray", "WaterSplash", "Sparkles", "Confetti"}) {
    ParticleSystem* p = NewParticles();
    ASSERT_TRUE(p->ApplyPreset(name)) << name;
    ASSERT_NE(p->material, nullptr) << name;
    p->Play();
    for (int i = 0; i < 30; ++i) p->Simulate(1.0f / 30);
    EXPECT_GT(p->particleCount(), 0) << name << " shows something within a second";
  }
  ParticleSystem* p = NewParticles();
  // Remembered to show that an unknown preset is refused without changing the settings.
  const float rate = p->rateOverTime;
  EXPECT_FALSE(p->ApplyPreset("Fireworks"));
  EXPECT_EQ(p->rateOverTime, rate);
}

TEST_F(Effects, ConfettiTakesItsColoursFromThePaletteAndStartColourCanChangeAtRunTime) {
  ParticleSystem* p = NewParticles();
  p->ApplyPreset("Confetti");
  p->Emit(50);
  DynamicGeometry g;
  p->Build(view_, g);
  // A set keeps one of each value, so its size is the number of different reds among the 50
  // particles.
  std::set<float> reds;
  for (const auto& v : g.vertices) reds.insert(v.color.r);
  EXPECT_GE(reds.size(), 3u);
  p->Clear();
  // With the palette emptied, the new particle has to take the start colour set next.
  p->startColors.clear();
  p->SetStartColor({0, 0, 1, 1});
  p->Emit(1);
  g.Clear();
  p->Build(view_, g);
  EXPECT_EQ(g.vertices[0].color, Vec4(0, 0, 1, 1));
}

TEST_F(Effects, ATrailDropsPointsAsItsObjectMovesAndForgetsOldOnes) {
  SceneObject* o = world_.CreateObject("Car");
  auto* trail = o->AddComponent<TrailRenderer>();
  trail->time = 1;
  trail->minVertexDistance = 0.5f;
  for (int i = 0; i <= 10; ++i) {
    o->transform().SetLocalPosition({static_cast<float>(i), 0, 0});
    // Simulate is given the time itself, not a step. The last call is at 2.5 with points kept for
    // 1 second, so those from 1.5, 1.75, 2, 2.25 and 2.5 remain: five, including the one exactly a
    // second old.
    trail->Simulate(i * 0.25);
  }
  EXPECT_EQ(trail->positionCount(), 5) << "only the last second of points";
  DynamicGeometry g;
  trail->Build({0, 10, 0}, g);
  // Two vertices for each point, one on either side of the trail.
  EXPECT_EQ(g.vertices.size(), 10u);
  // With no new points being added, the jump to time 10 makes all the old ones expire.
  trail->emitting = false;
  trail->Simulate(10);
  EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(Effects, LinesBuildAStripThroughTheirPointsInWorldOrLocalSpace) {
  SceneObject* o = world_.CreateObject("Path");
  o->transform().SetLocalPosition({10, 0, 0});
  auto* line = o->AddComponent<LineRenderer>();
  line->positions = {{0, 0, 0}, {0, 0, 5}, {5, 0, 5}};
  line->SetWidth(1, 1);
  DynamicGeometry g;
  line->Build({0, 20, 0}, g);
  // Three points give two vertices each, and the two segments between them six indices each.
  ASSERT_EQ(g.vertices.size(), 6u);
  EXPECT_EQ(g.indices.size(), 12u);
  // The first segment runs along Z and is seen from above, so its width lies along X.
  EXPECT_NEAR(std::abs(g.vertices[0].position.x - g.vertices[1].position.x), 1, 1e-4f) << "one metre wide";
  line->useWorldSpace = false;
  line->loop = true;
  g.Clear();
  line->Build({0, 20, 0}, g);
  EXPECT_EQ(g.indices.size(), 18u) << "a loop closes with one more segment";
  // The first point is now at x = 10, and the line's edge lies half a metre to its side; the
  // margin leaves a little more.
  EXPECT_NEAR(g.vertices[0].position.x, 10, 0.6f) << "moved with its object";
  // A single point has no segment to draw, so nothing may be built, even with loop still on.
  line->SetPositionCount(1);
  g.Clear();
  line->Build({0, 20, 0}, g);
  EXPECT_TRUE(g.empty());
}

}  // namespace
}  // namespace engine
