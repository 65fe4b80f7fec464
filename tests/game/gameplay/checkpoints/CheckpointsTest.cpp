// Checkpoint chains: what shows when, the collected / total counter, and the respawn marker.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Text.h"
#include "game/gameplay/checkpoints/Checkpoints.h"
#include "game/gameplay/GameManager.h"
#include "support/Harness.h"

using parkwell::Checkpoint;
using parkwell::CheckpointManager;

namespace {

// A manager with `n` child checkpoints chained in order, the last one marked final, and a final checkpoint
// outside the chain.
struct Chain {
  CheckpointManager* manager = nullptr;
  std::vector<Checkpoint*> points;
  engine::SceneObject* final = nullptr;
  engine::Text* text = nullptr;

  Chain(testing_support::Harness& h, int n, bool linked = true) {
    auto* root = h.Create("Checkpoints");
    root->SetActive(false);  // wired before it starts, as a scene file would be
    manager = root->AddComponent<CheckpointManager>();
    manager->useText = true;
    text = h.CreateWith<engine::Text>("Count");
    manager->checkpointText = text;
    final = h.Create("Final");
    manager->finalCheckpoint = final;
    for (int i = 0; i < n; ++i) {
      auto* o = h.Create("Checkpoint" + std::to_string(i), root);
      auto* c = o->AddComponent<Checkpoint>();
      c->checkPointManager = manager;
      manager->checkpoints.emplace_back(o);
      points.push_back(c);
    }
    for (int i = 0; i + 1 < n && linked; ++i) points[i]->nextCheckpoint = &points[i + 1]->sceneObject();
    if (n > 0) points.back()->isFinalCheckpoint = true;
    root->SetActive(true);
    h.Step(1);
  }
  std::vector<bool> shown() const {
    std::vector<bool> out;
    for (const Checkpoint* c : points) out.push_back(c->sceneObject().activeSelf());
    return out;
  }
};

}  // namespace

TEST(Checkpoints, AChainShowsOneAtATimeCountsToItsTotalAndRevealsTheFinal) {
  testing_support::Harness h;
  Chain chain(h, 5);
  EXPECT_EQ(chain.text->text, "0 / 5");
  EXPECT_EQ(chain.shown(), (std::vector<bool>{true, false, false, false, false}));
  EXPECT_FALSE(chain.final->activeSelf());
  for (int i = 0; i < 5; ++i) {
    chain.points[i]->OnCollect();
    chain.points[i]->OnCollect();  // the vehicle's second collider in the same step: nothing more
  }
  EXPECT_EQ(chain.text->text, "5 / 5");
  EXPECT_EQ(chain.shown(), (std::vector<bool>(5, false)));
  EXPECT_TRUE(chain.final->activeSelf());
}

TEST(Checkpoints, WithoutANextCheckpointNothingNewShowsUnlessItIsTheFinalOne) {
  testing_support::Harness h;
  Chain chain(h, 3, /*linked=*/false);
  chain.points[0]->OnCollect();
  EXPECT_EQ(chain.shown(), (std::vector<bool>{false, false, false}));
  EXPECT_FALSE(chain.final->activeSelf());
  chain.points[2]->sceneObject().SetActive(true);
  chain.points[2]->OnCollect();
  EXPECT_TRUE(chain.final->activeSelf());
}

TEST(Checkpoints, TwoManagersBothCountEveryCollection) {
  testing_support::Harness h;
  Chain first(h, 2);
  Chain second(h, 3);
  first.points[0]->OnCollect();
  second.points[0]->OnCollect();
  EXPECT_EQ(first.text->text, "2 / 2");
  EXPECT_EQ(second.text->text, "2 / 3");
}

TEST(Checkpoints, ARespawnMarkerBecomesWhereAResetPutsTheVehicle) {
  testing_support::Harness h;
  auto* gm = h.CreateWith<parkwell::GameManager>("GameManager");
  auto* marker = h.Create("Marker");
  auto* respawn = marker->AddComponent<parkwell::CheckpointBehaviour>();
  auto* other = h.Create("Crate");
  auto* crate = other->AddComponent<engine::BoxCollider>();
  respawn->OnTriggerEnter(*crate);
  EXPECT_FALSE(gm->selectedVehicleLastTransform);
  auto* car = h.Create("Car");
  car->SetTag("Player");
  respawn->OnTriggerEnter(*car->AddComponent<engine::BoxCollider>());
  EXPECT_EQ(gm->selectedVehicleLastTransform.get(), &marker->transform());
}
