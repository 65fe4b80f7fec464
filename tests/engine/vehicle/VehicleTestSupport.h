// Shared pieces of the vehicle tests: flat ground, a four-wheeled test car and a scripted driver.
#pragma once

#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/vehicle/Vehicle.h"
#include "support/Harness.h"

namespace vehicle_test {

constexpr float kStep = 0.02f;

inline engine::SceneObject* Ground(testing_support::Harness& h, float size = 800) {
  auto* g = h.Create("Ground");
  g->transform().SetPosition({0, -0.5f, 0});
  g->AddComponent<engine::BoxCollider>()->size = {size, 1, size};
  return g;
}

// A 1200 kg car, 1.8 m wide and 4.2 m long, rear-wheel drive, front-steered, handbrake at the rear.
inline engine::VehicleController* Car(testing_support::Harness& h, engine::Vec3 at = {0, 0.34f, 0},
                                      std::string name = "Car") {
  auto* car = h.Create(std::move(name));
  car->transform().SetPosition(at);
  auto* rb = car->AddComponent<engine::RigidBody>();
  rb->mass = 1200;
  rb->centerOfMass = {0, 0.1f, 0};
  auto* shell = h.Create("Shell", car);
  shell->transform().SetLocalPosition({0, 0.55f, 0});
  shell->AddComponent<engine::BoxCollider>()->size = {1.8f, 0.7f, 4.2f};
  const struct {
    const char* name;
    float x, z;
    bool front;
  } wheels[] = {{"FL", -0.8f, 1.3f, true}, {"FR", 0.8f, 1.3f, true}, {"RL", -0.8f, -1.3f, false},
                {"RR", 0.8f, -1.3f, false}};
  for (const auto& w : wheels) {
    auto* o = h.Create(w.name, car);
    o->transform().SetLocalPosition({w.x, 0, w.z});
    auto* wc = o->AddComponent<engine::WheelCollider>();
    wc->steered = w.front;
    wc->driven = !w.front;
    wc->handbrake = !w.front;
    h.Create(std::string(w.name) + "Model", o);
  }
  return car->AddComponent<engine::VehicleController>();
}

// Feeds a vehicle a fixed input that a test can change between steps.
struct Driver {
  engine::VehicleInput input;
  explicit Driver(engine::VehicleController& v) {
    v.SetInputSource([this] { return input; });
  }
};

}  // namespace vehicle_test
