// One fixed physics step of a parking-lot scene through our engine, side by side with a bare Bullet world that
// holds the same bodies and does the same trigger checks, to show what the engine layer costs on top of Bullet.
// Scenes: one car, 300 static boxes, 50 dynamic boxes and 30 triggers; and the same with 20 AI-driven cars.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/vehicle/Vehicle.h"

namespace {

using engine::Vec3;

// Both sides advance by this same 0.02 s per step, and the warm-up of 150 steps is therefore 3
// simulated seconds. The counts size the loops in both constructors, so changing one here keeps
// the two scenes alike.
constexpr float kStep = 0.02f;
constexpr int kStaticBoxes = 300;
constexpr int kDynamicBoxes = 50;
constexpr int kTriggers = 30;
constexpr int kWarmUpSteps = 150;

// The scene's layout, shared by both sides so they hold exactly the same things.
Vec3 StaticBoxAt(int i) { return {static_cast<float>(i % 20) * 10 - 95, 1, static_cast<float>(i / 20) * 10 - 75}; }
// Ten columns and five layers: i = 23 gives x = 3 * 2 - 9 = -3 and y = 0.5 + 2 * 1.1 = 2.7. The
// layers are 1.1 m apart while the bare side's boxes are 1 m high, so the stack starts with gaps
// and drops together during the warm-up.
Vec3 DynamicBoxAt(int i) { return {static_cast<float>(i % 10) * 2 - 9, 0.5f + static_cast<float>(i / 10) * 1.1f, 30}; }
Vec3 TriggerAt(int i) {
  const float a = static_cast<float>(i) / kTriggers * 6.2831853f;
  return {std::sin(a) * 12, 1, std::cos(a) * 12};
}
// Car k drives a circle of 12 m radius around its own centre.
Vec3 CircleCentre(int car) { return {static_cast<float>(car % 5) * 40 - 80, 0, static_cast<float>(car / 5) * 40 - 60}; }
// Splits the circle into eight points, 45 degrees apart, starting on the +z side: k = 0 is 12 m
// along z from the centre, k = 2 is 12 m along x. k = 8 comes back to k = 0, up to rounding.
Vec3 CirclePoint(int car, int k) {
  const float a = static_cast<float>(k) / 8 * 6.2831853f;
  return CircleCentre(car) + Vec3(std::sin(a) * 12, 0, std::cos(a) * 12);
}

struct WheelSpot {
  float x, z;
  bool front;
};
// The front pair must stay first: the bare side adds its wheels in this order, and Drive() steers
// indices 0 and 1 and powers 2 and 3 without looking at the front flag.
constexpr WheelSpot kWheels[] = {{-0.8f, 1.3f, true}, {0.8f, 1.3f, true}, {-0.8f, -1.3f, false}, {0.8f, -1.3f, false}};

// ---------------------------------------------------------------- our engine

class EngineScene {
 public:
  explicit EngineScene(int aiCars) {
    auto& physics = engine::PhysicsSystem::Of(world_);
    (void)physics;
    auto* ground = world_.CreateObject("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    // Sizes on this side are full extents, where Bullet's box shapes take half extents, so 400 x 1
    // x 400 here is 200, 0.5, 200 in BareScene. Centred at y = -0.5, the ground has its top at y =
    // 0.
    ground->AddComponent<engine::BoxCollider>()->size = {400, 1, 400};
    auto* level = world_.CreateObject("Level");
    for (int i = 0; i < kStaticBoxes; ++i) {
      auto* o = world_.CreateObject("Static", &level->transform());
      o->transform().SetPosition(StaticBoxAt(i));
      o->AddComponent<engine::BoxCollider>()->size = {1, 2, 1};
    }
    for (int i = 0; i < kDynamicBoxes; ++i) {
      auto* o = world_.CreateObject("Crate", &level->transform());
      o->transform().SetPosition(DynamicBoxAt(i));
      o->AddComponent<engine::BoxCollider>();
      o->AddComponent<engine::RigidBody>()->mass = 10;
    }
    for (int i = 0; i < kTriggers; ++i) {
      auto* o = world_.CreateObject("Zone", &level->transform());
      o->transform().SetPosition(TriggerAt(i));
      auto* box = o->AddComponent<engine::BoxCollider>();
      box->size = {3, 2, 3};
      box->isTrigger = true;
    }
    auto* player = MakeCar({0, 0.34f, -12}, "Player");
    // A constant half throttle and gentle turn, the same two numbers Drive() starts from for the
    // bare side's first car. Change both together or the two player cars do different work.
    player->SetInputSource([] {
      engine::VehicleInput in;
      in.throttleInput = 0.5f;
      in.steerInput = 0.35f;
      return in;
    });
    // Each car starts at point 0 of its own circle and gets points 1 to 8 as waypoints, so its
    // first target lies ahead and the last one closes the loop. The 30 stored with each waypoint
    // corresponds to the 30 km/h that Drive() aims for.
    for (int c = 0; c < aiCars; ++c) {
      auto* car = MakeCar(CirclePoint(c, 0) + Vec3(0, 0.34f, 0), "Traffic");
      car->maxspeed = 40;
      auto* driver = car->sceneObject().AddComponent<engine::WaypointDriver>();
      for (int k = 1; k <= 8; ++k) driver->waypoints.push_back({CirclePoint(c, k), 30});
    }
    // Run in the constructor so that falling crates and settling suspensions are over with before
    // StepScene() starts its clock.
    for (int i = 0; i < kWarmUpSteps; ++i) Step();
  }

  void Step() { world_.Tick(kStep); }

 private:
  // Builds the car as a small hierarchy: the body on the root, the collision box on a "Shell"
  // child, and four wheel children that each have a "Model" child. The controller is added last,
  // once the body and wheels are in place, and is returned so the caller can attach an input
  // source or a driver.
  engine::VehicleController* MakeCar(Vec3 at, const char* name) {
    auto* car = world_.CreateObject(name);
    car->transform().SetPosition(at);
    auto* rb = car->AddComponent<engine::RigidBody>();
    rb->mass = 1200;
    // Ties in with the bare car, whose body origin is the centre of mass: it is placed 0.1 higher
    // and its box sits at 0.55 - 0.1 = 0.45 above that origin.
    rb->centerOfMass = {0, 0.1f, 0};
    auto* shell = world_.CreateObject("Shell", &car->transform());
    shell->transform().SetLocalPosition({0, 0.55f, 0});
    shell->AddComponent<engine::BoxCollider>()->size = {1.8f, 0.7f, 4.2f};
    for (const WheelSpot& w : kWheels) {
      auto* o = world_.CreateObject("Wheel", &car->transform());
      o->transform().SetLocalPosition({w.x, 0, w.z});
      auto* wc = o->AddComponent<engine::WheelCollider>();
      wc->steered = w.front;
      wc->driven = !w.front;
      world_.CreateObject("Model", &o->transform());
    }
    return car->AddComponent<engine::VehicleController>();
  }

  engine::World world_;
};

// ---------------------------------------------------------------- bare Bullet

class BareScene {
 public:
  explicit BareScene(int aiCars)
      : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
    world_.setGravity(btVector3(0, -9.81f, 0));
    // Bullet then refreshes bounding boxes of active objects only, instead of going over the
    // sleeping static boxes and triggers in each step. An object that is asleep must therefore
    // have its final transform before it is added.
    world_.setForceUpdateAllAabbs(false);
    AddStatic(boxShape(200, 0.5f, 200), {0, -0.5f, 0});
    for (int i = 0; i < kStaticBoxes; ++i) AddStatic(boxShape(0.5f, 1, 0.5f), StaticBoxAt(i));
    for (int i = 0; i < kDynamicBoxes; ++i) {
      btBoxShape* shape = boxShape(0.5f, 0.5f, 0.5f);
      btVector3 inertia;
      // A dynamic body needs its inertia worked out from shape and mass; left at zero, Bullet
      // would treat it as unable to rotate.
      shape->calculateLocalInertia(10, inertia);
      auto body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(10, nullptr, shape, inertia));
      const Vec3 p = DynamicBoxAt(i);
      body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
      world_.addRigidBody(body.get());
      bodies_.push_back(std::move(body));
    }
    for (int i = 0; i < kTriggers; ++i) {
      auto trigger = std::make_unique<btCollisionObject>();
      trigger->setCollisionShape(boxShape(1.5f, 1, 1.5f));
      // Contacts are still generated for the trigger, which CheckTriggers() depends on, but the
      // solver applies no push from them.
      trigger->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_STATIC_OBJECT);
      const Vec3 p = TriggerAt(i);
      trigger->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
      // Paired with moving bodies only; the overlaps are read from the contact manifolds after the step.
      trigger->setUserIndex(kTriggerMark);
      // Bullet pairs two objects only if each one's mask accepts the other's group. The trigger's
      // group is 64 and its mask accepts the default group, where addRigidBody() puts dynamic
      // bodies; static bodies and other triggers are in different groups and are filtered out.
      world_.addCollisionObject(trigger.get(), 1 << 6, btBroadphaseProxy::DefaultFilter);
      // addRigidBody() puts static bodies to sleep by itself, but a plain collision object has to
      // be told. Left active, the triggers would have their bounding boxes recomputed in each
      // step.
      trigger->setActivationState(ISLAND_SLEEPING);
      triggers_.push_back(std::move(trigger));
    }
    // The player must be first, because Step() takes the circle number from the position in cars_.
    cars_.push_back(MakeCar({0, 0.34f, -12}));
    for (int c = 0; c < aiCars; ++c) cars_.push_back(MakeCar(CirclePoint(c, 0) + Vec3(0, 0.34f, 0)));
    for (int i = 0; i < kWarmUpSteps; ++i) Step();
  }

  ~BareScene() {
    for (auto& car : cars_) world_.removeAction(car.vehicle.get());
    for (auto& t : triggers_) world_.removeCollisionObject(t.get());
    for (auto& b : bodies_) world_.removeRigidBody(b.get());
  }

  void Step() {
    // Index 0 becomes circle -1, the constant-input player; index 1 becomes circle 0, and so on.
    // Inputs are set before the step because the vehicle actions use them while the world is
    // stepping.
    for (std::size_t i = 0; i < cars_.size(); ++i) Drive(cars_[i], static_cast<int>(i) - 1);
    // With zero substeps allowed, Bullet runs exactly one step of the given length and does no
    // time accumulation or interpolation.
    world_.stepSimulation(kStep, 0, kStep);
    CheckTriggers();
  }

 private:
  // The world and the vehicle keep raw pointers to these objects, so they live on the heap and
  // keep their addresses when a Car is moved into cars_. The vehicle is declared last and so is
  // destroyed before the chassis and raycaster it refers to.
  struct Car {
    std::unique_ptr<btRigidBody> chassis;
    std::unique_ptr<btVehicleRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    // Waypoint being steered at, from 1 to 8.
    int next = 1;
  };

  // Takes half extents. Bullet bodies do not own their shapes, so shapes_ does; the returned
  // pointer stays valid as the vector grows, since only the owning pointers move.
  btBoxShape* boxShape(float x, float y, float z) {
    shapes_.push_back(std::make_unique<btBoxShape>(btVector3(x, y, z)));
    return static_cast<btBoxShape*>(shapes_.back().get());
  }

  void AddStatic(btCollisionShape* shape, Vec3 p) {
    // Mass 0 is what makes a Bullet body static.
    auto body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, shape));
    body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
    world_.addRigidBody(body.get());
    bodies_.push_back(std::move(body));
  }

  Car MakeCar(Vec3 at) {
    Car car;
    auto compound = std::make_unique<btCompoundShape>();
    compound->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.45f, 0)), boxShape(0.9f, 0.35f, 2.1f));
    btVector3 inertia;
    compound->calculateLocalInertia(1200, inertia);
    car.chassis = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1200, nullptr, compound.get(), inertia));
    shapes_.push_back(std::move(compound));
    // The extra 0.1 turns the car's position into its centre of mass, giving this chassis the same
    // height as the engine's car.
    car.chassis->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y + 0.1f, at.z)));
    // Keeps Bullet from putting a slow or stopped car to sleep, after which engine force would no
    // longer move it.
    car.chassis->setActivationState(DISABLE_DEACTIVATION);
    world_.addRigidBody(car.chassis.get());
    car.raycaster = std::make_unique<btDefaultVehicleRaycaster>(&world_);
    btRaycastVehicle::btVehicleTuning tuning;
    car.vehicle = std::make_unique<btRaycastVehicle>(tuning, car.chassis.get(), car.raycaster.get());
    // Right, up and forward are the x, y and z axes, matching the layout of kWheels.
    car.vehicle->setCoordinateSystem(0, 1, 2);
    for (const WheelSpot& w : kWheels) {
      // The heights add up to a wheel just touching the ground: origin 0.44, attachment 0.1 above
      // it at 0.54, minus the 0.2 rest length gives a hub at 0.34, which is the wheel radius. The
      // reference points into the vehicle's wheel array, so it is used only until the next wheel
      // is added.
      btWheelInfo& info = car.vehicle->addWheel(btVector3(w.x, 0.1f, w.z), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                                0.2f, 0.34f, tuning, w.front);
      info.m_suspensionStiffness = 35;
      info.m_wheelsDampingRelaxation = 3;
      info.m_wheelsDampingCompression = 2.4f;
      info.m_frictionSlip = 1.6f;
      info.m_rollInfluence = 0.1f;
      info.m_maxSuspensionTravelCm = 20;
      // A limit per wheel, set at four times the weight of the whole car.
      info.m_maxSuspensionForce = 1200 * 9.81f * 4;
    }
    world_.addAction(car.vehicle.get());
    return car;
  }

  // The same job as the waypoint driver: steer at the next point of the circle, hold about 30 km/h.
  void Drive(Car& car, int circle) {
    btRaycastVehicle& v = *car.vehicle;
    float steer = 0.35f, throttle = 0.5f;
    if (circle >= 0) {
      const btTransform& t = car.chassis->getWorldTransform();
      Vec3 target = CirclePoint(circle, car.next);
      // Puts the target in the car's own frame, with z ahead and x to the side. Using the car's
      // own height for y keeps the height difference out of the angle.
      btVector3 local = t.invXform(btVector3(target.x, t.getOrigin().y(), target.z));
      // Within 4 m the next point is chosen, wrapping from 8 to 1 (8 % 8 + 1). This step still
      // steers at the old point.
      if (std::hypot(local.x(), local.z()) < 4) car.next = car.next % 8 + 1;
      // Full lock is reached once the target is 0.35 rad, about 20 degrees, off the nose. A target
      // 1 m aside and 10 m ahead gives about 0.1 / 0.35 = 0.28.
      steer = std::clamp(std::atan2(local.x(), local.z()) / 0.35f, -1.0f, 1.0f);
      // Full throttle up to 20 km/h, fading to none at 30: at 25 km/h it is 0.5. Above 30 the car
      // coasts, as no brake is applied.
      throttle = std::clamp((30 - std::abs(v.getCurrentSpeedKmHour())) / 10, 0.0f, 1.0f);
    }
    for (int i = 0; i < 4; ++i) {
      v.applyEngineForce(i >= 2 ? throttle * 3000 : 0, i);
      v.setSteeringValue(i < 2 ? steer * 0.6f : 0, i);
    }
  }

  // Exact trigger overlaps (a contact point at distance 0 or less) from this step's manifolds, kept sorted to
  // tell entries from exits.
  void CheckTriggers() {
    using Overlap = std::pair<const btCollisionObject*, const btCollisionObject*>;
    std::vector<Overlap> now;
    btDispatcher* dispatcher = world_.getDispatcher();
    for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
      const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
      const btCollisionObject* a = m->getBody0();
      const btCollisionObject* b = m->getBody1();
      if (a->getUserIndex() != kTriggerMark && b->getUserIndex() != kTriggerMark) continue;
      for (int j = 0; j < m->getNumContacts(); ++j) {
        // Bullet also keeps contact points for shapes that are close but still apart; those have a
        // positive distance and do not count as inside.
        if (m->getContactPoint(j).getDistance() > 0) continue;
        // Ordering the two pointers gives a pair the same key whichever body the manifold lists
        // first. One touching point is enough, so the loop stops there and the pair is not added
        // again.
        now.emplace_back(std::min(a, b), std::max(a, b));
        break;
      }
    }
    // Needed twice: the binary search below runs on the previous step's list, and this list takes
    // that role in the next step.
    std::sort(now.begin(), now.end());
    // Counts pairs that are present now but were not a step ago. If the last step held A and B and
    // this one holds B and C, only C adds one.
    enters_ += static_cast<int>(std::count_if(now.begin(), now.end(), [&](const Overlap& o) {
      return !std::binary_search(inside_.begin(), inside_.end(), o);
    }));
    inside_.swap(now);
  }

  // Must differ from -1, Bullet's default user index, which the ordinary bodies keep.
  static constexpr int kTriggerMark = 7;
  // The order matters: the dispatcher is built from the configuration, and the world from all four
  // objects above it, so each must be constructed before its user and outlive it.
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
  std::vector<std::unique_ptr<btCollisionObject>> triggers_;
  std::vector<std::pair<const btCollisionObject*, const btCollisionObject*>> inside_;
  std::vector<Car> cars_;
  int enters_ = 0;
};

// ---------------------------------------------------------------- measuring

std::map<std::string, std::vector<double>> samples;  // microseconds per step, by benchmark name

// Building the scene, warm-up included, happens before the timed loop. Each step is also timed by
// hand, because the median needs the single durations and Google Benchmark's own figure is an
// average over the loop.
template <class Scene>
void StepScene(benchmark::State& state, const char* name) {
  Scene scene(static_cast<int>(state.range(0)));
  auto& out = samples[name];
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    scene.Step();
    const auto end = std::chrono::steady_clock::now();
    out.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
}

// The name is the key into samples and must match the text passed to PrintComparison() in main();
// with a mismatch the comparison line is silently left out.
void BM_Engine_OneCar(benchmark::State& s) { StepScene<EngineScene>(s, "engine, 1 car"); }
void BM_Bare_OneCar(benchmark::State& s) { StepScene<BareScene>(s, "bare, 1 car"); }
void BM_Engine_TwentyOneCars(benchmark::State& s) { StepScene<EngineScene>(s, "engine, 1 + 20 AI cars"); }
void BM_Bare_TwentyOneCars(benchmark::State& s) { StepScene<BareScene>(s, "bare, 1 + 20 AI cars"); }

// The argument is the number of AI cars. A fixed count of 3000 steps, 60 simulated seconds, makes
// both sides cover the same stretch of the scene, where an automatic count would depend on their
// speed.
BENCHMARK(BM_Engine_OneCar)->Arg(0)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_Bare_OneCar)->Arg(0)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_Engine_TwentyOneCars)->Arg(20)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_Bare_TwentyOneCars)->Arg(20)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// Takes a copy because nth_element reorders its input. For an even count it returns the upper of
// the two middle values, so 1, 2, 3, 10 gives 3; an empty list gives 0.
double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// Prints nothing if either side has no samples, for example when a benchmark filter left it out,
// which also avoids dividing by zero. The budget and the 1.30 goal are only printed; missing them
// does not change the exit code.
void PrintComparison(const char* label, const char* ours, const char* bare, double budget) {
  const double a = Median(samples[ours]);
  const double b = Median(samples[bare]);
  if (a == 0 || b == 0) return;
  std::printf("%-22s engine %7.1f us   bare Bullet %7.1f us   ratio %.2fx   (goal < 1.30x and < %.0f us)\n", label, a,
              b, a / b, budget);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Fills samples, so the comparisons have to come after it.
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("\nMedian time of one fixed step:\n");
  PrintComparison("1 car:", "engine, 1 car", "bare, 1 car", 150);
  PrintComparison("1 + 20 AI cars:", "engine, 1 + 20 AI cars", "bare, 1 + 20 AI cars", 600);
  return 0;
}
