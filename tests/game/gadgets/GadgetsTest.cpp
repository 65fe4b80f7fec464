// The small gadgets of a level: cargo that fails the level at every new touch of the ground, glass that
// shatters once, the box that closes behind the player's vehicle, the crane's load, the barrier that gives way
// and the door trigger's note of death triggers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "game/gadgets/BarrierGates.h"
#include "game/gadgets/Breakables.h"
#include "game/gadgets/CraneBehaviour.h"
#include "game/gadgets/DoorTriggerBehaviour.h"
#include "game/support/GameplayFixture.h"

using game_tests::GameplayFixture;

namespace {

// A fixture that runs the gadgets inside a started level, mode 0 and index 0, stepped once so that
// start-up is over. Most tests call a gadget's handler directly with a made-up touch, which lets
// them choose the tag and the number of touches exactly; a few leave it to the physics step.
// Results are read from the saved coin total, the recorder's clips and the gadget's own state.
class GadgetWorld : public GameplayFixture {
 protected:
  GadgetWorld() {
    // GlassSounds looks for this same name among the played clips, so the two strings must stay
    // equal.
    sound->glassBreakingClip = engine::SynthesizeClip("GlassBreaking");
    Start(0, 0);
    h.Step();
  }

  // A touch by an object with this tag, as the physics step reports it.
  engine::Collision Touch(const char* tag) {
    // Each call leaves a new object in the world and fills in only the two fields set below. A
    // test that needs the same object to touch twice must keep the returned collision instead of
    // calling again.
    auto* other = h.Create(std::string("Toucher ") + tag);
    other->SetTag(tag);
    engine::Collision c;
    c.gameObject = other;
    c.collider = other->AddComponent<engine::BoxCollider>();
    return c;
  }

  // Counts failures only if the test set levelCoins to 10 and the saved total began at 0: after
  // two failures the total is 20, which reads as 2.
  int Failures() { return h.prefs().GetInt(parkwell::keys::kTotalCoins) / 10; }
  int GlassSounds() const {
    const auto& played = recorder->playedClips();
    return static_cast<int>(std::count(played.begin(), played.end(), "GlassBreaking"));
  }
};

TEST_F(GadgetWorld, CargoFailsTheLevelAtEveryNewTouchOfTheGroundAndOnlyOfTheGround) {
  gm->levelCoins = 10;  // each failure credits them, so the total counts the failures
  auto* cargo = h.CreateWith<parkwell::CargoBehaviour>("Cargo");
  for (const char* tag : {"Road", "Player", "Untagged"}) cargo->OnCollisionEnter(Touch(tag));
  EXPECT_EQ(Failures(), 0);
  EXPECT_FALSE(gm->adsLoadingState->activeSelf());
  // One ground object serves both touches, so the second failure comes from a repeated touch, not
  // from a new object. The total goes 0, 10, 20.
  const engine::Collision ground = Touch("Ground");
  cargo->OnCollisionEnter(ground);
  EXPECT_EQ(Failures(), 1);
  EXPECT_TRUE(gm->adsLoadingState->activeSelf());
  cargo->OnCollisionEnter(ground);  // it bounced and landed again
  EXPECT_EQ(Failures(), 2);
}

TEST_F(GadgetWorld, CargoDroppedOnTheGroundFailsTheLevelThroughThePhysicsStep) {
  gm->levelCoins = 10;
  auto* floor = h.Create("Yard");
  floor->SetTag("Ground");
  // The box is 1 m high and centred at -0.5, so its top face lies at y = 0. The yard is far from
  // the vehicle's spawn point, so nothing but the crate lands on it.
  floor->transform().SetPosition({300, -0.5f, 300});
  floor->AddComponent<engine::BoxCollider>()->size = {20, 1, 20};
  auto* cargo = h.Create("Crate");
  cargo->transform().SetPosition({300, 2, 300});
  cargo->AddComponent<engine::RigidBody>();
  cargo->AddComponent<engine::BoxCollider>();
  cargo->AddComponent<parkwell::CargoBehaviour>();
  h.StepSeconds(1.5);
  // At least one, because the crate may bounce and each new landing counts again.
  EXPECT_GE(Failures(), 1);
}

TEST_F(GadgetWorld, GlassHitByThePlayerGoesAtOnceAndItsShardsGoLater) {
  auto* shards = h.Create("BrokenGlass");
  auto* pane = h.Create("Glass");
  pane->AddComponent<engine::BoxCollider>();
  auto* glass = pane->AddComponent<parkwell::GlassBreaker>();
  glass->brokenGlass = shards;
  // The shards must be assigned before this step, since they are expected to be hidden once it
  // returns.
  h.Step();
  EXPECT_FALSE(shards->activeSelf()) << "hidden before the first frame";
  // These references turn false when their object is destroyed. The plain pointers would dangle,
  // so the checks after a removal go through the references.
  engine::Ref<engine::SceneObject> paneRef(pane), shardsRef(shards);

  glass->OnCollisionEnter(Touch("Hurdle"));
  h.Step();
  EXPECT_TRUE(paneRef) << "only the player's vehicle breaks it";
  EXPECT_EQ(GlassSounds(), 0);

  const engine::Collision player = Touch("Player");
  glass->OnCollisionEnter(player);
  glass->OnCollisionEnter(player);  // the vehicle's second collider in the same step
  EXPECT_TRUE(shards->activeSelf());
  // The pane is removed only when the frame ends, so both hits above still reach a live component,
  // yet they must give one sound.
  h.Step();
  EXPECT_FALSE(paneRef) << "the intact pane is gone at the end of the frame of the hit";
  EXPECT_EQ(GlassSounds(), 1);
  // One frame and 1.4 s is still short of the 1.5 s delay; the further 0.15 s below goes past it.
  h.StepSeconds(1.4);
  EXPECT_TRUE(shardsRef && shardsRef->activeSelf());
  h.StepSeconds(0.15);
  EXPECT_FALSE(shardsRef) << "the shards are removed 1.5 s after the hit";
}

TEST_F(GadgetWorld, TheBoxClosesOnceThePlayerHasLeftItAndOpensForAnythingElse) {
  auto* object = h.Create("Box");
  auto* box = object->AddComponent<engine::BoxCollider>();
  box->isTrigger = true;
  auto* change = object->AddComponent<parkwell::ChangeColliderBehaviour>();
  h.Step();
  ASSERT_EQ(change->boxCollider.get(), box) << "taken before the first frame";
  enum Event { Enter, Exit, Collide };
  struct Case {
    const char* tag;
    Event event;
    bool solidAfter;
  };
  // Two colliders of the vehicle come in and go out one after the other; the box closes behind the last.
  const Case steps[] = {{"Player", Enter, false}, {"Player", Enter, false}, {"Player", Exit, false},
                        {"Player", Exit, true},   {"Player", Collide, true}, {"Hurdle", Collide, false},
                        {"Player", Enter, false}, {"Untagged", Enter, false}, {"Player", Exit, false},
                        {"Player", Exit, false}};
  const engine::Collision player = Touch("Player");
  for (const Case& c : steps) {
    const engine::Collision touch = std::string(c.tag) == "Player" ? player : Touch(c.tag);
    switch (c.event) {
      case Enter: change->OnTriggerEnter(*touch.collider); break;
      case Exit: change->OnTriggerExit(*touch.collider); break;
      case Collide: change->OnCollisionEnter(touch); break;
    }
    EXPECT_EQ(!box->isTrigger, c.solidAfter) << c.tag << " event " << c.event;
  }
}

TEST_F(GadgetWorld, TheBoxStaysOpenRoundTheSpawnedVehicleAndClosesWhenTheVehicleIsOut) {
  auto* object = h.Create("Box");
  const engine::Vec3 at = gm->selectedVehicle->transform().position();
  object->transform().SetPosition(at + engine::Vec3(0, 0.6f, 0));
  auto* box = object->AddComponent<engine::BoxCollider>();
  box->size = {8, 3, 8};
  box->isTrigger = true;
  object->AddComponent<parkwell::ChangeColliderBehaviour>();
  h.Step(30);
  EXPECT_TRUE(box->isTrigger) << "closed round the car, it would throw the car out";
  EXPECT_LT(glm::distance(gm->selectedVehicle->transform().position(), at), 1.0f) << "settled, not thrown out";
  object->transform().SetPosition(at + engine::Vec3(0, 0.6f, 20));
  h.Step(5);
  EXPECT_FALSE(box->isTrigger) << "closed behind the car";
}

TEST_F(GadgetWorld, TheCraneShowsAndHidesTheNamedLoadAndLogsAnIndexOutsideItsList) {
  auto* crane = h.CreateWith<parkwell::CraneBehaviour>("Crane");
  auto* a = h.Create("LoadA");
  auto* b = h.Create("LoadB");
  b->SetActive(false);
  crane->propObjs = {a, b};
  crane->propIndex = 1;
  crane->PickupProp();
  EXPECT_TRUE(b->activeSelf());
  crane->PutDownProp();
  EXPECT_FALSE(b->activeSelf());
  EXPECT_TRUE(a->activeSelf()) << "only the named load";
  // With two loads the valid indexes are 0 and 1, so these are the first value past the end and
  // the first below the start.
  for (int index : {2, -1}) {
    crane->propIndex = index;
    crane->PickupProp();  // a scene error: logged, nothing shown, no crash
    crane->PutDownProp();
  }
  EXPECT_TRUE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  // Index 0 is within the list here, but its load has been destroyed, so a range check alone is
  // not enough. After the clear, the same index is out of range. Nothing is asserted: the calls
  // only have to return.
  crane->propIndex = 0;
  h.world().Destroy(a);
  h.Step();
  crane->PickupProp();  // names a load that is gone
  crane->propObjs.clear();
  crane->PutDownProp();
}

TEST_F(GadgetWorld, TheCraneIsDrivenByItsAnimationEvents) {
  auto* object = h.Create("Crane");
  auto* load = h.Create("Load");
  load->SetActive(false);
  // The index keeps its default, which has to name the first entry for the load to appear.
  object->AddComponent<parkwell::CraneBehaviour>()->propObjs = {load};
  engine::AnimationEvent event;
  // The event picks the method by its name as text, so renaming either crane method without
  // changing these strings would break the link.
  event.function = "PickupProp";
  EXPECT_EQ(engine::SendAnimationEvent(*object, event), 1);
  EXPECT_TRUE(load->activeSelf());
  event.function = "PutDownProp";
  engine::SendAnimationEvent(*object, event);
  EXPECT_FALSE(load->activeSelf());
}

TEST_F(GadgetWorld, TheBarrierGivesWayToThePlayerOnly) {
  auto* object = h.Create("Barrier");
  auto* box = object->AddComponent<engine::BoxCollider>();
  auto* animator = object->AddComponent<engine::Animator>();
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->parameters.push_back({"Stop", engine::StringToHash("Stop"), engine::ParameterType::Trigger, 0});
  controller->states.push_back({"Swinging", engine::StringToHash("Swinging"), 0, nullptr, 1, true});
  controller->states.push_back({"Stopped", engine::StringToHash("Stopped"), 0, nullptr, 1, true});
  // Leads from state 0, Swinging, to state 1, Stopped, on parameter 0, the Stop trigger. The
  // numbers are positions in the lists filled above, so the order of the pushes matters.
  controller->transitions.push_back({0, 1, {{0, engine::ConditionMode::If, 0}}, false, 1, 0});
  animator->controller = controller;
  auto* barrier = object->AddComponent<parkwell::BarrierAnimatorController>();
  barrier->animator = animator;
  h.Step();
  barrier->OnCollisionEnter(Touch("Hurdle"));
  h.Step();
  EXPECT_TRUE(box->enabled);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Swinging"));
  barrier->OnCollisionEnter(Touch("Player"));
  // The handler only sets the trigger; the animator takes the transition when it is next updated,
  // so the state is read after a step.
  h.Step();
  EXPECT_FALSE(box->enabled) << "the vehicle drives through";
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Stopped"));
}

TEST_F(GadgetWorld, TheDoorTriggerNotesEachDeathTriggerAndTurnsItsFlagOver) {
  auto* door = h.CreateWith<parkwell::DoorTriggerBehaviour>("Door");
  EXPECT_TRUE(door->deathTriggerActiveState);
  engine::Collision plain = Touch("Death");  // tagged, but without the behaviour: not a death trigger
  door->OnTriggerEnter(*plain.collider);
  EXPECT_TRUE(door->deathTriggerActiveState);
  EXPECT_FALSE(door->deathTrigger);
  // Untagged on purpose: the door recognises a death trigger by its component, not by its tag.
  engine::Collision first = Touch("Untagged");
  auto* firstDeath = first.gameObject->AddComponent<parkwell::DeathTriggerBehaviour>();
  engine::Collision second = Touch("Untagged");
  auto* secondDeath = second.gameObject->AddComponent<parkwell::DeathTriggerBehaviour>();
  door->OnTriggerEnter(*first.collider);
  EXPECT_FALSE(door->deathTriggerActiveState);
  EXPECT_EQ(door->deathTrigger.get(), firstDeath);
  // A second entry replaces the noted trigger and turns the flag back to true. The flag therefore
  // follows whether the number of entries is even or odd, not whether a trigger is present.
  door->OnTriggerEnter(*second.collider);
  EXPECT_TRUE(door->deathTriggerActiveState);
  EXPECT_EQ(door->deathTrigger.get(), secondDeath);
}

}  // namespace
