// Triggers that drive an animator: the check post's enter and leave states, the cut-scene toggler that starts
// its animation for the player, and the lifts' up and down states.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/BoxCollider.h"
#include "game/gameplay/checkpoints/Checkpoints.h"
#include "game/gameplay/LevelInfo.h"
#include "game/gadgets/lifts/Lifts.h"
#include "support/Harness.h"

using testing_support::Harness;

namespace {

// An animator whose controller has these states (the first is the default), none with a clip.
engine::Animator* AnimatorWith(engine::SceneObject* o, std::initializer_list<const char*> states) {
  auto* animator = o->AddComponent<engine::Animator>();
  auto controller = std::make_shared<engine::AnimatorController>();
  for (const char* s : states) controller->states.push_back({s, engine::StringToHash(s), 0, nullptr, 1, true});
  animator->controller = controller;
  return animator;
}

engine::Collider& Body(Harness& h, const char* tag) {
  auto* o = h.Create(tag);
  o->SetTag(tag);
  return *o->AddComponent<engine::BoxCollider>();
}

}  // namespace

TEST(AnimatedTriggers, TheCheckPostPlaysItsEnterStateForThePlayerAndItsExitStateAsItLeaves) {
  Harness h;
  auto* post = h.Create("CheckPost");
  post->SetActive(false);
  engine::Animator* animator = AnimatorWith(post, {"Closed", "Opening", "Closing"});
  auto* behaviour = post->AddComponent<parkwell::CheckPostBehavior>();
  behaviour->enterString = "Opening";
  behaviour->exitString = "Closing";
  post->SetActive(true);
  h.Step();
  engine::Collider& crate = Body(h, "Hurdle");
  engine::Collider& car = Body(h, "Player");
  behaviour->OnTriggerEnter(crate);
  h.Step();
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Closed")) << "only the player opens it";
  behaviour->OnTriggerEnter(car);
  h.Step();
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Opening"));
  behaviour->OnTriggerExit(crate);
  h.Step();
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Opening"));
  behaviour->OnTriggerExit(car);
  h.Step();
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Closing"));
}

TEST(AnimatedTriggers, TheCutSceneTogglerStartsItsAnimationForThePlayerOnlyWhenSetToLoadOrUnload) {
  struct Case {
    bool loading, unloading;
    const char* tag;
    bool started;
  };
  for (const Case& c : {Case{true, false, "Player", true}, Case{false, true, "Player", true},
                        Case{false, false, "Player", false}, Case{true, true, "Hurdle", false}}) {
    SCOPED_TRACE(std::string(c.tag) + (c.loading ? " loading" : "") + (c.unloading ? " unloading" : ""));
    Harness h;
    auto* o = h.Create("Toggler");
    o->SetActive(false);
    engine::Animator* animator = AnimatorWith(o, {"Idle"});
    auto* toggler = o->AddComponent<parkwell::CutSceneToggler>();
    toggler->isLoading = c.loading;
    toggler->isUnloading = c.unloading;
    o->SetActive(true);
    h.Step();
    EXPECT_FALSE(animator->enabled()) << "held until the player comes";
    toggler->OnTriggerEnter(Body(h, c.tag));
    EXPECT_EQ(animator->enabled(), c.started);
  }
}

TEST(AnimatedTriggers, LiftsPlayTheirUpStateGoingUpAndTheirDownStateGoingDown) {
  Harness h;
  auto* a = h.Create("LiftA");
  engine::Animator* upAnimator = AnimatorWith(a, {"Rest", "LiftMoveUpAnimation", "LiftMoveDownAnimation"});
  a->AddComponent<parkwell::LiftAnimationBehaviour>();
  auto* b = h.Create("LiftB");
  engine::Animator* downAnimator = AnimatorWith(b, {"Rest", "LiftMoveUpAnimation", "LiftMoveDownAnimation"});
  b->AddComponent<parkwell::LiftAnimationBehaviour>()->SetAnimation(false);
  h.Step();
  h.CreateWith<parkwell::LiftEntered>("LiftTrigger")->OnCollect();
  h.Step();
  EXPECT_TRUE(upAnimator->GetCurrentAnimatorStateInfo().IsName("LiftMoveUpAnimation"));
  EXPECT_TRUE(downAnimator->GetCurrentAnimatorStateInfo().IsName("LiftMoveDownAnimation"));

  auto* c = h.Create("Platform");
  engine::Animator* platform = AnimatorWith(c, {"Rest", "LiftMoveUpAnimation", "LiftMoveDownAnimation"});
  auto* lift = c->AddComponent<parkwell::LiftAnimation>();
  lift->goUp = false;
  h.Step();
  lift->OnTriggerEnter(Body(h, "Player"));
  h.Step();
  EXPECT_TRUE(platform->GetCurrentAnimatorStateInfo().IsName("LiftMoveDownAnimation"));
}
