// Replays: the same scripted drive over the same fixed steps gives the same world, bit for bit.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "engine/vehicle/VehicleTestSupport.h"

using engine::Vec3;
using testing_support::Harness;

namespace {

// FNV-1a over the raw bits of every object's world pose.
std::uint64_t HashWorld(engine::World& world) {
  std::uint64_t hash = 1469598103934665603ull;
  auto mix = [&](const void* data, std::size_t n) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  };
  for (auto* root : world.roots()) {
    for (auto* t : root->GetComponentsInChildren<engine::Transform>(true)) {
      const Vec3 p = t->position();
      const engine::Quat q = t->rotation();
      mix(&p, sizeof p);
      mix(&q, sizeof q);
    }
  }
  return hash;
}

// A car weaving through a field of boxes for 3,000 fixed steps, its input a function of the step number.
std::uint64_t Drive(float throttleScale) {
  Harness h;
  vehicle_test::Ground(h);
  for (int i = 0; i < 20; ++i) {
    auto* box = h.Create("Box");
    box->transform().SetPosition({static_cast<float>(i % 5) * 3 - 6, 0.5f, 10 + static_cast<float>(i / 5) * 6});
    box->AddComponent<engine::BoxCollider>();
    box->AddComponent<engine::RigidBody>()->mass = 20;
  }
  auto* car = vehicle_test::Car(h);
  vehicle_test::Driver d(*car);
  for (int step = 0; step < 3000; ++step) {
    d.input.throttleInput = throttleScale * (0.6f + 0.4f * static_cast<float>((step / 70) % 2));
    d.input.steerInput = static_cast<float>((step / 50) % 5 - 2) * 0.5f;
    d.input.brakeInput = (step / 400) % 4 == 3 ? 1.0f : 0.0f;
    h.Step(1, vehicle_test::kStep);
  }
  return HashWorld(h.world());
}

}  // namespace

TEST(Determinism, SameDriveGivesTheSameWorldBitForBit) {
  const std::uint64_t first = Drive(1);
  EXPECT_EQ(Drive(1), first);
  EXPECT_NE(Drive(0.9f), first);  // and the hash does notice a different drive
}
