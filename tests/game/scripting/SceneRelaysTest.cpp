// The relays and toggles designers wire in scenes: the moments CustomEvents relays, its tag test and timers, the
// alternating pair, the parking marking, the bay-and-arrow pose, the restart button and the value conversions.
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "game/parking/ParkingZone.h"
#include "game/scripting/ParkingMarkers.h"
#include "game/scripting/SceneRelays.h"
#include "support/Harness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using testing_support::Harness;
using testing_support::TempAssets;

namespace {

// A CustomEvents whose every call list writes its moment's name into `moments`. The record is shared with the
// listeners, which still run while the world is torn down after the test's locals are gone.
struct RecordedEvents {
  // The object stays inactive while the component is added and the listeners are registered, so
  // the Awake and Enable moments are recorded too instead of passing before anyone listens. With
  // `startActive` false the caller gets the same wiring but can still set fields on `events`, and
  // must then activate the object itself.
  explicit RecordedEvents(Harness& h, bool startActive = true) {
    object = h.Create("Relay");
    object->SetActive(false);
    events = object->AddComponent<parkwell::CustomEvents>();
    Record(events->AwakeEvent, "Awake");
    Record(events->OnEnableEvent, "Enable");
    Record(events->OnStartEvent, "Start");
    Record(events->OnDisableEvent, "Disable");
    Record(events->OnDestroyEvent, "Destroy");
    Record(events->OnTriggerEnterEvent, "Enter");
    Record(events->OntriggerExitEvent, "Exit");
    Record(events->EventAfterTime, "AfterTime");
    if (startActive) object->SetActive(true);
  }
  // The listener captures copies of the shared pointer and the name, not `this`. Capturing `this`
  // or `moments` would leave it writing through a dead object when Disable and Destroy are relayed
  // during teardown.
  void Record(engine::CallList& list, std::string name) {
    list.AddListener([log = log, name] { log->push_back(name); });
  }
  engine::SceneObject* object;
  parkwell::CustomEvents* events;
  // Must stay declared before `moments`, which binds to what it points at. Both initialisers run
  // before the constructor body, so Record already finds a list to share.
  std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
  std::vector<std::string>& moments = *log;
};

using Moments = std::vector<std::string>;

// The first step adds Start after Awake and Enable. Switching off and on adds Disable and Enable
// but no second Start, and destroying the active object adds a last Disable ahead of Destroy.
TEST(CustomEvents, RelaysEachMomentOfItsLifeEveryTimeItComes) {
  Harness h;
  RecordedEvents r(h);
  h.Step();
  r.object->SetActive(false);
  r.object->SetActive(true);
  h.world().Destroy(r.object);
  h.Step();
  EXPECT_EQ(r.moments, (Moments{"Awake", "Enable", "Start", "Disable", "Enable", "Disable", "Destroy"}));
}

// The handlers are called directly, so the outcome depends on the tag comparison alone and not on
// physics. "Player" against "player" shows that letter case counts.
TEST(CustomEvents, RelaysTriggerContactsOfTheExactTagOnly) {
  struct Case {
    std::string detect, visitor;
    bool relayed;
  };
  const Case cases[] = {
      {"Player", "Player", true}, {"Player", "player", false}, {"Player", "Untagged", false},
      {"Hurdle", "Hurdle", true}, {"Hurdle", "Player", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.detect + " meeting " + c.visitor);
    Harness h;
    RecordedEvents r(h);
    r.events->TriggerTagToDetect = c.detect;
    auto* visitor = h.Create("Visitor");
    visitor->SetTag(c.visitor);
    auto* body = visitor->AddComponent<engine::BoxCollider>();
    // Drops the Awake and Enable entries left by building the relay, so that an unmatched tag can
    // be checked against an entirely empty list.
    r.moments.clear();
    r.events->OnTriggerEnter(*body);
    r.events->OnTriggerExit(*body);
    EXPECT_EQ(r.moments, c.relayed ? (Moments{"Enter", "Exit"}) : Moments{});
  }
}

// Here the physics step makes the contacts. The car starts at z = -5 and moves at 10 units a
// second, so after 1.5 seconds it is near z = 10, well past the volume at the origin. The detected
// tag is not set, so the test also relies on the component's default matching "Player".
TEST(CustomEvents, RelaysAPlayerDrivingThroughItsTriggerVolume) {
  Harness h;
  RecordedEvents r(h);
  r.object->AddComponent<engine::BoxCollider>()->isTrigger = true;
  auto* car = h.Create("Car");
  car->SetTag("Player");
  car->transform().SetPosition({0, 0, -5});
  car->AddComponent<engine::BoxCollider>();
  auto* body = car->AddComponent<engine::RigidBody>();
  // Without this the car would fall away from its straight line along z and could miss the volume.
  body->useGravity = false;
  body->SetVelocity({0, 0, 10});
  h.StepSeconds(1.5);
  // Counts single moments because the list also holds Awake, Enable and Start. Exactly one of each
  // also shows that staying inside over several frames relays nothing more.
  EXPECT_EQ(std::count(r.moments.begin(), r.moments.end(), "Enter"), 1);
  EXPECT_EQ(std::count(r.moments.begin(), r.moments.end(), "Exit"), 1);
}

// Both delays are left at their defaults. Nothing may happen up to 4.9 seconds after the first
// frame, and both must have happened by 5.1, with the delayed list running before the object goes
// inactive.
TEST(CustomEvents, RunsItsDelayedListAndSwitchesItselfOffOnTime) {
  Harness h;
  // Built inactive so that `DisableOrNot` is already set when the component wakes and starts.
  RecordedEvents r(h, false);
  r.events->DisableOrNot = true;
  r.object->SetActive(true);
  h.Step();  // the first frame starts both timers
  r.moments.clear();
  h.StepSeconds(4.9);
  EXPECT_TRUE(r.moments.empty());
  EXPECT_TRUE(r.object->activeSelf());
  h.StepSeconds(0.2);
  EXPECT_EQ(r.moments, (Moments{"AfterTime", "Disable"}));
  EXPECT_FALSE(r.object->activeSelf());
}

// The switch-off is brought forward to 2 seconds, ahead of the default delay of the list. After
// reactivation the 6 seconds are longer than either delay, so a timer that resumed or restarted
// would show as an AfterTime entry or as an inactive object.
TEST(CustomEvents, SwitchedOffBeforeItsDelayItNeverRunsTheDelayedList) {
  Harness h;
  RecordedEvents r(h, false);
  r.events->DisableOrNot = true;
  r.events->TimeToDisable = 2;
  r.object->SetActive(true);
  h.StepSeconds(2.1);
  EXPECT_FALSE(r.object->activeSelf());
  r.object->SetActive(true);  // the timers ran once per life and were stopped
  h.StepSeconds(6);
  EXPECT_EQ(std::count(r.moments.begin(), r.moments.end(), "AfterTime"), 0);
  EXPECT_TRUE(r.object->activeSelf());
}

// The interval is left at its default, and the samples lie 0.1 seconds apart. At 0.05 both objects
// are still on, at 0.15 only the first, at 0.25 only the second, and from there the two alternate.
TEST(ToggleObjectState, ShowsEachObjectInTurnForItsInterval) {
  Harness h;
  auto* first = h.Create("First");
  auto* second = h.Create("Second");
  auto* toggle = h.CreateWith<parkwell::ToggleObjectState>("Toggle");
  toggle->startingObj = first;
  toggle->finalObj = second;
  h.Step();
  // Sampled in the middle of each interval: the first one leaves both as the scene had them.
  struct Sample {
    double at;
    bool firstOn;
    bool secondOn;
  };
  for (const Sample s :
       {Sample{0.05, true, true}, {0.15, true, false}, {0.25, false, true}, {0.35, true, false}, {0.45, false, true}}) {
    // Steps only the time still missing to the sample point. Stepping a fixed 0.1 each round would
    // let frame rounding add up and drift towards a switch.
    h.StepSeconds(s.at - h.time().time);
    EXPECT_EQ(first->activeSelf(), s.firstOn) << s.at;
    EXPECT_EQ(second->activeSelf(), s.secondOn) << s.at;
  }
}

// Both object references stay null. The test has no value to compare: it passes if half a second
// of updates runs through without a crash.
TEST(ToggleObjectState, WithoutItsObjectsItJustWaits) {
  Harness h;
  h.CreateWith<parkwell::ToggleObjectState>("Toggle");
  h.StepSeconds(0.5);
  SUCCEED();
}

// The material starts red and the glow object inactive, neither of which is the state PositionSet
// sets up on its first frame, so the tests can tell that it did something.
struct Marking {
  explicit Marking(Harness& h) {
    shared = std::make_shared<engine::Material>();
    shared->SetColor(engine::Color::Red());
    auto* bay = h.Create("Bay");
    renderer = bay->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(shared);
    glow = h.Create("Glow");
    glow->SetActive(false);
    marking = bay->AddComponent<parkwell::PositionSet>();
    marking->parkingRenderer = renderer;
    marking->glowObject = glow;
  }
  // Reads whatever material the renderer holds at the moment of the call. That can be another one
  // than `shared`, which the tests check separately.
  engine::Color colour() const { return renderer->sharedMaterial()->color(); }
  engine::MaterialPtr shared;
  engine::MeshRenderer* renderer;
  engine::SceneObject* glow;
  parkwell::PositionSet* marking;
};

TEST(PositionSet, TurnsGreenForGoodOnceTheVehicleIsSetInItsBay) {
  Harness h;
  Marking m(h);
  h.Step();
  EXPECT_EQ(m.colour(), engine::Color::White());
  EXPECT_TRUE(m.glow->activeSelf());
  EXPECT_EQ(m.shared->color(), engine::Color::Red()) << "its own copy of the material, not the shared one";
  // The event is static, so it can be raised here without any SetVehicleTransform in the world.
  parkwell::SetVehicleTransform::OnPlayerTransformSet.Raise();
  EXPECT_EQ(m.colour(), engine::Color::Green());
  EXPECT_FALSE(m.glow->activeSelf());
  h.StepSeconds(1);
  EXPECT_EQ(m.colour(), engine::Color::Green());
}

// The glow reference is cleared before the first frame, so start-up and the green change both run
// without one. The first raise finds the marking disabled and is not caught up later: it takes a
// second raise after enabling to turn it green.
TEST(PositionSet, DoesNotListenWhileDisabledNorWithoutAGlowObject) {
  Harness h;
  Marking m(h);
  m.marking->glowObject = {};
  h.Step();
  m.marking->SetEnabled(false);
  parkwell::SetVehicleTransform::OnPlayerTransformSet.Raise();
  EXPECT_EQ(m.colour(), engine::Color::White());
  m.marking->SetEnabled(true);
  parkwell::SetVehicleTransform::OnPlayerTransformSet.Raise();
  EXPECT_EQ(m.colour(), engine::Color::Green());
}

// The stored position (1, 2, 3) puts the arrow at (1, 3, 2), and the stored angles (10, 20, 30)
// turn it by (10, 30, 20). A pose applied locally would show at once, since the holder would shift
// the bay to (11, 2, 3).
TEST(TransformChanger, PlacesTheBayAsStoredAndTheArrowWithItsLastTwoComponentsExchanged) {
  Harness h;
  auto* holder = h.Create("Holder");
  holder->transform().SetPosition({10, 0, 0});  // the poses are world poses, whatever the parents
  auto* bay = h.Create("Bay", holder);
  auto* arrow = h.Create("Arrow", holder);
  auto* changer = h.CreateWith<parkwell::TransformChanger>("Changer");
  changer->parkingTransform = &bay->transform();
  changer->arrowTransform = &arrow->transform();
  changer->transformPosition = {1, 2, 3};
  changer->transformRotation = {10, 20, 30};
  h.Step();
  auto near = [](engine::Vec3 a, engine::Vec3 b) { return glm::distance(a, b) < 1e-4f; };
  // A quaternion and its negative describe the same rotation, so the sign of the dot product is
  // dropped before comparing it with 1.
  auto same = [](engine::Quat a, engine::Quat b) { return std::abs(glm::dot(a, b)) > 1 - 1e-5f; };
  EXPECT_TRUE(near(bay->transform().position(), {1, 2, 3}));
  EXPECT_TRUE(near(arrow->transform().position(), {1, 3, 2}));
  EXPECT_TRUE(same(bay->transform().rotation(), engine::EulerToQuat({10, 20, 30})));
  EXPECT_TRUE(same(arrow->transform().rotation(), engine::EulerToQuat({10, 30, 20})));
}

TEST(BoolToInt_IntToBool, ConvertsBothWays) {
  parkwell::BoolToInt_IntToBool convert;
  EXPECT_EQ(convert.boolToInt(true), 1);
  EXPECT_EQ(convert.boolToInt(false), 0);
  // Nonzero values other than 1, negative ones included, must count as true, so the conversion
  // does not restore the original number on a round trip.
  for (int v : {1, -1, 7}) EXPECT_TRUE(convert.intToBool(v)) << v;
  EXPECT_FALSE(convert.intToBool(0));
}

// A level scene that wires the relays by their scene-file names: the relay hides the flag when created and shows
// it a second after its first frame, the lamp and the sign blink in turn, the restart button loads the scene again.
class RelayScene : public ::testing::Test {
 protected:
  RelayScene() {
    assets.Write("scenes/build.json", R"({"scenes": ["menu", "Level"]})");
    assets.Write("scenes/menu.json", R"({"objects": [{"name": "Menu"}]})");
    assets.Write("scenes/Level.json", R"({"objects": [
      {"name": "Flag"},
      {"name": "Relay", "components": [{"type": "CustomEvents", "TriggerTagToDetect": "Hurdle", "DelayEventTime": 1,
          "AwakeEvent": [{"target": "Flag", "method": "SetActive", "args": [false]}],
          "EventAfterTime": [{"target": "Flag", "method": "SetActive", "args": [true]}]}]},
      {"name": "Lamp"}, {"name": "Sign"},
      {"name": "Blink", "components": [{"type": "ToggleObjectState", "startingObj": "Lamp", "finalObj": "Sign",
          "intervalSpeed": 0.5}]},
      {"name": "Restart", "components": [{"type": "ReloadScene"}]}]})");
    // The files are written before the harness is pointed at their folder, so the scene list and
    // both scenes are there from the first lookup.
    h.UseAssets(assets.root());
  }
  // Declared before the harness and therefore destroyed after it, so the asset folder outlives the
  // world that loads from it.
  TempAssets assets;
  Harness h;
};

// The flag is hidden straight after loading, before any step. At 0.7 seconds the blinker has
// switched once (interval 0.5) and shows the lamp, while the flag's 1 second delay is still
// running. At 1.2 seconds the second switch shows the sign and the flag is back.
TEST_F(RelayScene, TheRelayRunsItsListsFromTheSceneFile) {
  ASSERT_TRUE(h.scenes().LoadSceneNow("Level"));
  auto* relay = h.Find("Relay")->GetComponent<parkwell::CustomEvents>();
  ASSERT_TRUE(relay);
  EXPECT_EQ(relay->TriggerTagToDetect, "Hurdle");
  EXPECT_FALSE(h.Find("Flag")->activeSelf());
  h.StepSeconds(0.7);
  EXPECT_FALSE(h.Find("Flag")->activeSelf());
  EXPECT_TRUE(h.Find("Lamp")->activeSelf());
  EXPECT_FALSE(h.Find("Sign")->activeSelf());
  h.StepSeconds(0.5);
  EXPECT_TRUE(h.Find("Flag")->activeSelf()) << "the delayed list ran";
  EXPECT_FALSE(h.Find("Lamp")->activeSelf());
  EXPECT_TRUE(h.Find("Sign")->activeSelf());
}

TEST_F(RelayScene, TheRestartButtonLoadsTheRunningSceneAgain) {
  ASSERT_TRUE(h.scenes().LoadSceneNow("Level"));
  // This object is in no scene file, so its absence afterwards proves that the world was rebuilt
  // and not merely kept under the same scene name.
  h.Create("Leftover");
  h.Find("Restart")->GetComponent<parkwell::ReloadScene>()->ReloadCurrentScene();
  h.Step();
  EXPECT_EQ(h.scenes().GetActiveScene()->name, "Level");
  EXPECT_EQ(h.Find("Leftover"), nullptr);
  ASSERT_TRUE(h.Find("Relay"));
  EXPECT_FALSE(h.Find("Flag")->activeSelf()) << "a fresh copy of the scene";
}

// No assets are given to the harness, so there is no scene to load. Only the staying is checked:
// the button's object must survive the call and the following frame.
TEST(ReloadScene, WithoutSceneLoadingItReportsAndStays) {
  Harness h;
  auto* restart = h.CreateWith<parkwell::ReloadScene>("Restart");
  restart->ReloadCurrentScene();
  h.Step();
  EXPECT_TRUE(h.Find("Restart"));
}

}  // namespace
