// Check-in triggers of a marked bay: when the manager reports full occupancy, which flag a trigger drives, the
// facing rule and the wrong-way sign, several player colliders, the direction trigger at the bay mouth and the
// marking colours with their subscriptions.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Reflection.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "game/parking/CheckInTriggers.h"
#include "game/parking/ParkingZone.h"
#include "game/support/GameplayFixture.h"

using game_tests::GameplayFixture;
using parkwell::ChangeMaterialColor;
using parkwell::CheckInTrigger;
using parkwell::CheckInTriggerManager;
using parkwell::DetectPlayerDirection;

namespace {

// Checks how a parking bay decides that a vehicle is in place and how it shows this. The manager's
// flags are first set by hand to count its event; the fixture's tests then hand bodies turned to
// chosen angles to the trigger callbacks and read the flags, the wrong-way sign and the marking
// colours. A trigger needs one frame after its fields are set before it can take entries, which
// MakeTrigger provides. The events are static and shared by all objects, so the last test also
// checks that no listener outlives its marking.
TEST(CheckInTriggerManagerTest, RaisesEveryThirdFrameOnlyWhileTheWholeBayOrAllFourPartsAreHeld) {
  struct Case {
    const char* what;
    bool t0, t1, t2, t3, t4;
    int raisesPerSecond;
  };
  // Either t0 by itself or t1 to t4 together is enough. The third case leaves out t3 alone, so a
  // single missing part must silence the event.
  for (const Case c : {Case{"t0 alone", true, false, false, false, false, 20},
                       Case{"all four parts", false, true, true, true, true, 20},
                       Case{"three of four parts", false, true, true, false, true, 0},
                       Case{"nothing", false, false, false, false, false, 0}}) {
    testing_support::Harness h;
    auto* manager = h.CreateWith<CheckInTriggerManager>("Bay");
    manager->t0 = c.t0;
    manager->t1 = c.t1;
    manager->t2 = c.t2;
    manager->t3 = c.t3;
    manager->t4 = c.t4;
    std::vector<int> frames;
    // The callback captures h and frames by reference; s is declared after both and so is
    // destroyed before them.
    auto s = CheckInTriggerManager::OnInAllTriggers.Subscribe([&] { frames.push_back(h.time().frameCount); });
    // Any 60 consecutive frames contain exactly 20 multiples of three, so the expected count does
    // not depend on the frame number at which stepping starts.
    h.Step(60);
    EXPECT_EQ(static_cast<int>(frames.size()), c.raisesPerSecond) << c.what;
    for (int f : frames) EXPECT_EQ(f % 3, 0) << c.what << ": raised on frame " << f;
  }
}

class BayTriggers : public GameplayFixture {
 protected:
  // Start comes first because the sign is stored in gm. The sign begins hidden, so a visible one
  // later is the result of an entry.
  BayTriggers() {
    Start(0);
    gm->wrongWay = h.Create("WrongWay");
    gm->wrongWay->SetActive(false);
    manager = h.CreateWith<CheckInTriggerManager>("Manager");
  }

  CheckInTrigger& MakeTrigger(int tNum, bool usePlayerDirection) {
    auto* object = h.Create("Trigger");
    object->AddComponent<engine::BoxCollider>()->isTrigger = true;
    auto* trigger = object->AddComponent<CheckInTrigger>();
    // These fields are filled in before the step below, since the trigger's first frame already
    // uses them.
    trigger->checkInTriggerManager = manager;
    trigger->tNum = tNum;
    trigger->usePlayerDirection = usePlayerDirection;
    h.Step();  // its first frame: the manager is looked up
    return *trigger;
  }

  // A collider on its own object, turned `yaw` degrees from the triggers' forward (+Z).
  engine::Collider& Body(float yaw, const char* tag = "Player") {
    auto* object = h.Create("Body");
    object->SetTag(tag);
    object->transform().SetEulerAngles({0, yaw, 0});
    return *object->AddComponent<engine::BoxCollider>();
  }

  bool Sign() const { return gm->wrongWay->activeSelf(); }

  CheckInTriggerManager* manager = nullptr;
};

TEST_F(BayTriggers, TriggerNumberChoosesTheFlagAndOtherNumbersDriveNone) {
  for (int tNum : {0, 1, 2, 3, 4, 5, -1}) {
    // Clears what the previous number set, so each pass sees the flag of its own trigger.
    manager->t0 = manager->t1 = manager->t2 = manager->t3 = manager->t4 = false;
    CheckInTrigger& trigger = MakeTrigger(tNum, false);
    trigger.OnTriggerEnter(Body(0));
    const bool flags[] = {manager->t0, manager->t1, manager->t2, manager->t3, manager->t4};
    // For 5 and -1 no i equals tNum, so all five flags must stay clear.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(flags[i], i == tNum) << "tNum " << tNum << ", flag t" << i;
  }
}

// Facing is judged by the dot product of two forward vectors, the cosine of the angle between
// them. At -59 degrees it is about 0.515 and counts; at 61 it is about 0.485 and does not, which
// puts the limit at 0.5. A trigger without the direction rule counts even a vehicle turned by 180.
TEST_F(BayTriggers, DirectionalTriggerCountsOnlyAVehicleFacingWithinSixtyDegrees) {
  struct Case {
    float yaw;
    bool directional;
    bool counts;
  };
  // Exactly along the trigger's forward (a dot product of exactly 1) does not count.
  for (const Case c : {Case{10, true, true}, Case{-59, true, true}, Case{61, true, false}, Case{0, true, false},
                       Case{90, true, false}, Case{180, true, false}, Case{180, false, true}}) {
    // A wrong-way case leaves the sign showing, and it would otherwise carry over into the next
    // case.
    gm->wrongWay->SetActive(false);
    manager->t1 = !c.counts;  // a stale value the entry must overwrite
    CheckInTrigger& trigger = MakeTrigger(1, c.directional);
    trigger.OnTriggerEnter(Body(c.yaw));
    EXPECT_EQ(manager->t1, c.counts) << "yaw " << c.yaw;
    EXPECT_EQ(Sign(), !c.counts) << "wrong-way sign, yaw " << c.yaw;
  }
}

TEST_F(BayTriggers, BackwardsEntryShowsTheSignForTwoSecondsAndOnlyAFreshForwardEntryCounts) {
  CheckInTrigger& trigger = MakeTrigger(2, true);
  trigger.OnTriggerEnter(Body(180));
  // The checks at 1.9 s and 2.1 s bracket the two-second display.
  h.StepSeconds(1.9);
  EXPECT_TRUE(Sign());
  EXPECT_FALSE(manager->t2);
  h.StepSeconds(0.2);
  EXPECT_FALSE(Sign()) << "hidden after two seconds";
  EXPECT_FALSE(manager->t2) << "still not counted";
  // Uses 20 degrees rather than 0, because an exactly aligned body is not counted.
  trigger.OnTriggerEnter(Body(20));
  EXPECT_TRUE(manager->t2);
}

TEST_F(BayTriggers, TheFirstPlayerColliderToLeaveClearsTheFlag) {
  CheckInTrigger& trigger = MakeTrigger(3, false);
  engine::Collider& body = Body(0);
  // The second collider sits on the same object as the first and so shares its Player tag, like a
  // vehicle built from several colliders.
  engine::Collider& cabin = *body.sceneObject().AddComponent<engine::BoxCollider>();
  engine::Collider& cone = Body(0, "Hurdle");
  trigger.OnTriggerEnter(body);
  trigger.OnTriggerEnter(cabin);
  trigger.OnTriggerExit(cone);
  EXPECT_TRUE(manager->t3) << "only player colliders clear it";
  // The flag is a plain bool, not a count of colliders inside, so one exit clears it and one new
  // entry sets it again.
  trigger.OnTriggerExit(cabin);
  EXPECT_FALSE(manager->t3) << "cleared although the body is still inside";
  trigger.OnTriggerEnter(cabin);
  EXPECT_TRUE(manager->t3);
}

TEST_F(BayTriggers, DirectionTriggerJudgesAnyBodyAndFacingRightTurnsTheMarkingYellow) {
  auto material = engine::MakeMaterial({0.3f, 0.3f, 0.3f, 1});
  auto* colours = h.CreateWith<ChangeMaterialColor>("Marking");
  colours->material = material;
  auto* mouth = h.Create("Mouth");
  auto* box = mouth->AddComponent<engine::BoxCollider>();
  box->isTrigger = true;
  // Starts disabled so that the call by name at the end has a visible effect. The entries in
  // between go directly to the callback and do not need an enabled volume.
  box->enabled = false;
  auto* direction = mouth->AddComponent<DetectPlayerDirection>();
  h.Step();
  EXPECT_EQ(material->color(), ChangeMaterialColor::kWhite) << "white before the first frame";

  struct Case {
    float yaw;
    bool yellow;
  };
  // The sign is reset for each case but the colour is not, so the yellow case comes last; placed
  // earlier, its yellow could leak into the cases that expect none. Yaw 0 fails here too, as an
  // exact alignment.
  for (const Case c : {Case{180, false}, Case{0, false}, Case{75, false}, Case{30, true}}) {
    gm->wrongWay->SetActive(false);
    direction->OnTriggerEnter(Body(c.yaw, "Untagged"));
    EXPECT_EQ(material->color() == ChangeMaterialColor::kYellow, c.yellow) << "yaw " << c.yaw;
    EXPECT_EQ(Sign(), !c.yellow) << "yaw " << c.yaw;
  }
  EXPECT_FLOAT_EQ(material->color().g, 235.0f / 255.0f);
  EXPECT_FLOAT_EQ(material->color().b, 4.0f / 255.0f);

  // Scene event lists switch the volume on by name.
  const engine::MethodInfo* enable = engine::TypeRegistry::Of<DetectPlayerDirection>()->FindMethod("EnableBoxCollider");
  // An assertion that stops the test, because the next line dereferences the pointer.
  ASSERT_NE(enable, nullptr);
  enable->invoke(direction, {});
  EXPECT_TRUE(box->enabled);
}

TEST_F(BayTriggers, MarkingColoursGoToTheSharedMaterialsAndFollowTheSubscriptions) {
  auto marking = engine::MakeMaterial({1, 0, 0, 1});
  auto markerA = engine::MakeMaterial({1, 0, 0, 1});
  auto markerB = engine::MakeMaterial({1, 0, 0, 1});
  auto* colours = h.CreateWith<ChangeMaterialColor>("Marking");
  colours->material = marking;
  // The null entry checks that an empty slot in the list is tolerated when the colours are
  // applied.
  colours->checkInTriggerMaterials = {markerA, markerB, nullptr};
  // A renderer on an unrelated object with the same material shows that the colour is written to
  // the shared material and not to a copy.
  auto* other = h.CreateWith<engine::MeshRenderer>("OtherBayMarking");
  other->SetSharedMaterial(marking);
  h.Step();
  EXPECT_EQ(other->sharedMaterial()->color(), ChangeMaterialColor::kWhite);

  colours->SetEnabled(false);
  // Raised while the marking is disabled, then again once it is enabled: white staying white and
  // then turning green shows that the subscription follows the enabled state.
  parkwell::SetVehicleTransform::OnPlayerTransformSet.Raise();
  EXPECT_EQ(marking->color(), ChangeMaterialColor::kWhite) << "a disabled marking does not listen";
  colours->SetEnabled(true);
  parkwell::SetVehicleTransform::OnPlayerTransformSet.Raise();
  EXPECT_EQ(other->sharedMaterial()->color(), ChangeMaterialColor::kGreen) << "every user of the material";
  EXPECT_EQ(markerA->color(), ChangeMaterialColor::kGreen);
  EXPECT_EQ(markerB->color(), ChangeMaterialColor::kGreen);

  h.world().Destroy(&colours->sceneObject());
  // A step lets the destruction take effect before the listeners are counted. A listener left on a
  // static event would still be called after its marking is gone.
  h.Step();
  EXPECT_EQ(DetectPlayerDirection::OnDetectPlayerDirection.listenerCount(), 0u);
  EXPECT_EQ(parkwell::SetVehicleTransform::OnPlayerTransformSet.listenerCount(), 0u);
}

}  // namespace
