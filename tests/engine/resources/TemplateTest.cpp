// Templates: every kind of field, nested templates with overrides, references by path, and the load errors.
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "engine/resources/Resources.h"
#include "support/Harness.h"

using fixtures::Gadget;
using testing_support::Harness;
using testing_support::TempAssets;

namespace {

// Writes template files into a temporary assets folder, loads or instantiates them, and compares
// the objects with the text. Make goes through Instantiate, which returns null on failure and
// leaves the error in the resources' list. ErrorOf calls LoadTemplate directly, which throws, so
// the message itself can be examined. The fixture types Gadget and Builder supply the fields,
// operations and Awake effects that the templates use.
class TemplateTest : public ::testing::Test {
 protected:
  TemplateTest() { h.UseAssets(assets.root()); }
  engine::SceneObject* Make(const std::string& path) { return engine::Instantiate(h.world(), path); }
  // The message of the load error of `path`, or "" when it loads.
  std::string ErrorOf(const std::string& path) {
    // Only a LoadError becomes a message; another exception would escape and fail the test.
    try {
      h.resources().LoadTemplate(path);
    } catch (const engine::LoadError& e) {
      return e.what();
    }
    return "";
  }
  TempAssets assets;
  Harness h;
};

}  // namespace

TEST_F(TemplateTest, SetsEveryKindOfField) {
  // Written first because the template below refers to it by path, without the extension.
  assets.Write("Stickers/Red.json", R"({"colour": "red"})");
  assets.Write("Thing.json", R"({
    "name": "Thing", "tag": "Player", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
    "components": [{
      "type": "Gadget", "flag": true, "count": 7, "levelTime": 12.5, "text": "héllo", "mood": "Angry",
      "offset": [1, 0, -1], "turn": [0, 180, 0], "tint": "#FF8000", "target": "Spawn", "spawn": "Spawn",
      "buddy": "Other", "points": ["Spawn", "Other", ""], "numbers": [1, 2, 3],
      "tuning": {"mass": 1200}, "presets": [{"mass": 1}, {"drag": 2}], "sticker": "Stickers/Red",
      "enabled": false
    }],
    "children": [
      {"name": "Spawn", "position": [0, 0, 5]},
      {"name": "Other", "active": false, "components": [{"type": "Gadget", "mood": 1, "sticker": "Stickers/BuiltIn"}]}
    ]
  })");
  engine::SceneObject* root = Make("Thing");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->tag(), "Player");
  EXPECT_NEAR(glm::distance(root->transform().position(), engine::Vec3(1, 2, 3)), 0, 1e-5);
  auto* g = root->GetComponent<Gadget>();
  ASSERT_NE(g, nullptr);
  EXPECT_TRUE(g->flag);
  EXPECT_EQ(g->count, 7);
  EXPECT_FLOAT_EQ(g->levelTime, 12.5f);
  EXPECT_EQ(g->text, "héllo");
  EXPECT_EQ(g->mood, fixtures::Mood::Angry);
  EXPECT_EQ(g->offset, engine::Vec3(1, 0, -1));
  // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
  EXPECT_NEAR(std::abs(glm::dot(g->turn, engine::EulerToQuat({0, 180, 0}))), 1, 1e-5);
  // The green part of #FF8000 is hexadecimal 80, which is 128 of 255, or about 0.502.
  EXPECT_NEAR(g->tint.g, 128 / 255.0f, 1e-6);
  EXPECT_EQ(g->target.get(), root->transform().Find("Spawn") ? &root->transform().Find("Spawn")->sceneObject() : nullptr);
  // The same path fills both fields: target takes the object and spawn its transform, according to
  // the type of the field.
  EXPECT_EQ(g->spawn.get(), root->transform().Find("Spawn"));
  ASSERT_TRUE(g->buddy);
  // The file gives this mood as the number 1, which stands for Angry just as the name does.
  EXPECT_EQ(g->buddy->mood, fixtures::Mood::Angry);
  // No file exists for this sticker; the loader registered with the fixtures supplies it by name.
  EXPECT_EQ(g->buddy->sticker->colour, "gold");
  ASSERT_EQ(g->points.size(), 3u);
  EXPECT_EQ(g->points[2].get(), &root->transform()) << "an empty path is the template's root";
  EXPECT_EQ(g->numbers, (std::vector<int>{1, 2, 3}));
  EXPECT_FLOAT_EQ(g->tuning.mass, 1200);
  EXPECT_FLOAT_EQ(g->tuning.drag, 0.5f) << "unlisted record members keep their defaults";
  ASSERT_EQ(g->presets.size(), 2u);
  // The second preset lists only drag, so each array element is read as a record of its own.
  EXPECT_FLOAT_EQ(g->presets[1].drag, 2);
  EXPECT_EQ(g->sticker->colour, "red");
  EXPECT_FALSE(g->enabled());
  EXPECT_TRUE(g->awoken) << "a disabled behaviour on an active object still awakes";
  EXPECT_FALSE(g->buddy->awoken) << "an inactive object's behaviours wait for its activation";
}

TEST_F(TemplateTest, NestedTemplatesTakeOverridesAndKeepTheirOwnReferences) {
  assets.Write("Props/Lamp.json", R"({
    "name": "Lamp", "components": [{"type": "Gadget", "count": 1, "target": "Bulb"}],
    "children": [{"name": "Bulb", "components": [{"type": "Gadget", "text": "off"}]}]
  })");
  // Override keys are paths inside the lamp, with the empty one for the lamp itself, followed by
  // the component type and its fields. Lamp_B also adds a child and a component of its own, next
  // to those from the template.
  assets.Write("Street.json", R"({
    "name": "Street",
    "children": [
      {"template": "Props/Lamp", "name": "Lamp_A", "position": [5, 0, 0]},
      {"template": "Props/Lamp", "name": "Lamp_B", "active": false,
       "overrides": {"": {"Gadget": {"count": 2}}, "Bulb": {"Gadget": {"text": "on", "target": "Lamp_A/Bulb"}}},
       "children": [{"name": "Extra"}], "components": [{"type": "Builder"}]}
    ]
  })");
  engine::SceneObject* street = Make("Street");
  ASSERT_NE(street, nullptr);
  // Both lamps come from one file, so differing counts show that an override changes one copy and
  // not the shared template.
  auto* a = h.Find("Street/Lamp_A")->GetComponent<Gadget>();
  auto* b = h.Find("Street/Lamp_B")->GetComponent<Gadget>();
  EXPECT_EQ(a->count, 1);
  EXPECT_EQ(b->count, 2);
  EXPECT_EQ(a->target.get(), h.Find("Street/Lamp_A/Bulb")) << "a nested template's paths start at its own root";
  // Lamp_B overrides only the count here, so the target still comes from the lamp's file and must
  // lead to its own bulb, not to that of Lamp_A.
  EXPECT_EQ(b->target.get(), h.Find("Street/Lamp_B/Bulb"));
  auto* bBulb = h.Find("Street/Lamp_B/Bulb")->GetComponent<Gadget>();
  EXPECT_EQ(bBulb->text, "on");
  EXPECT_EQ(bBulb->target.get(), h.Find("Street/Lamp_A/Bulb")) << "an override's paths start at the outer root";
  // The text override was meant for the other lamp, so this bulb keeps the file's value.
  EXPECT_EQ(h.Find("Street/Lamp_A/Bulb")->GetComponent<Gadget>()->text, "off");
  EXPECT_NE(h.Find("Street/Lamp_B/Extra"), nullptr);
  EXPECT_NE(h.Find("Street/Lamp_B")->GetComponent<fixtures::Builder>(), nullptr);
  EXPECT_FALSE(h.Find("Street/Lamp_B")->activeSelf());
  EXPECT_EQ(h.Find("Street/Lamp_A")->transform().position(), engine::Vec3(5, 0, 0));
}

TEST_F(TemplateTest, InstantiateInAwakeSeesTheNewObjectsAwakeEffects) {
  assets.Write("Level.json", R"({"name": "Level", "children": [{"name": "Goal", "components": [{"type": "Gadget"}]}]})");
  assets.Write("Manager.json", R"({"name": "Manager", "components": [{"type": "Builder", "path": "Level"}]})");
  engine::SceneObject* manager = Make("Manager");
  ASSERT_NE(manager, nullptr);
  // Instantiate has to finish the Awake calls of the new objects before it returns, even when it
  // is itself called from an Awake. If they were put off until the outer object was done, Builder
  // would have seen false.
  EXPECT_TRUE(manager->GetComponent<fixtures::Builder>()->sawLevelAwake);
}

TEST_F(TemplateTest, InstantiatesAtAPoseUnderAParentAndParsesOnce) {
  // The position in the file must give way to the one passed to Instantiate.
  assets.Write("Car.json", R"({"name": "Car", "position": [9, 9, 9]})");
  auto* parent = h.Create("Parent");
  parent->transform().SetPosition({100, 0, 0});
  // The pose is in world space: under a parent at x = 100 the car must still end up at x = 1, so
  // its local x has to be -99.
  auto* car = engine::Instantiate(h.world(), "Car", {1, 2, 3}, engine::EulerToQuat({0, 45, 0}), &parent->transform());
  ASSERT_NE(car, nullptr);
  EXPECT_NEAR(glm::distance(car->transform().position(), engine::Vec3(1, 2, 3)), 0, 1e-4);
  EXPECT_EQ(car->transform().parent(), &parent->transform());
  // Equal pointers mean that the second request got the template already held, without parsing
  // again.
  EXPECT_EQ(h.resources().LoadTemplate("Car").get(), h.resources().LoadTemplate("Car").get());
}

TEST_F(TemplateTest, CallListsInvokeOperationsWithArgumentsAndSkipGoneTargets) {
  // The arguments are fixed in the file, except in the last entry, where dynamic passes on the
  // value given to Invoke. The entry without a component calls an operation of the object itself,
  // and the argument "B" is a path that is resolved to an object.
  assets.Write("Panel.json", R"({
    "name": "Panel",
    "components": [{"type": "Gadget", "levelTime": 2, "onClick": [
      {"target": "A", "component": "Gadget", "method": "Bump", "args": [5]},
      {"target": "A", "component": "Gadget", "method": "Say", "args": ["hi"]},
      {"target": "A", "component": "Gadget", "method": "Poke", "args": ["B"]},
      {"target": "B", "method": "SetActive", "args": [false]},
      {"target": "", "component": "Gadget", "method": "Scale", "dynamic": true}
    ]}],
    "children": [{"name": "A", "components": [{"type": "Gadget"}]}, {"name": "B"}]
  })");
  auto* panel = Make("Panel");
  auto* g = panel->GetComponent<Gadget>();
  auto* a = h.Find("Panel/A")->GetComponent<Gadget>();
  // Only the dynamic entry uses the 3, so levelTime goes from 2 to 6, while Bump still receives
  // its own 5.
  g->onClick.Invoke(engine::Value(3.0f));
  EXPECT_EQ(a->count, 5);
  EXPECT_EQ(a->text, "hi");
  EXPECT_EQ(a->poked, h.Find("Panel/B"));
  EXPECT_FALSE(h.Find("Panel/B")->activeSelf());
  EXPECT_FLOAT_EQ(g->levelTime, 6.0f) << "a dynamic call takes the invoker's value";
  h.world().Destroy(&a->sceneObject());
  // Destruction takes effect at the end of the step, and from here on a must not be used.
  h.Step();
  g->onClick.Invoke(engine::Value(1.0f));  // the gone target is skipped
  // Scaling by 1 leaves 6, so the check is that the remaining calls run without trouble after the
  // gone target.
  EXPECT_FLOAT_EQ(g->levelTime, 6.0f);
}

TEST_F(TemplateTest, LoadErrorsNameTheFileThePlaceAndWhatWasExpected) {
  struct Case {
    const char* text;
    // Part of the expected message; several cases leave out the file name and check only the place
    // and the reason.
    const char* message;
  };
  const Case cases[] = {
      {R"({"children": [{}, {}, {}, {"components": [{"type": "Gadget", "levelTime": "fast"}]}]})",
       "assets/Bad.json: /children/3/components/0/levelTime: expected a number, got \"fast\""},
      {R"({"components": [{"type": "Gadget", "count": 2.5}]})",
       "assets/Bad.json: /components/0/count: expected an integer, got 2.5"},
      {R"({"components": [{"type": "Gadget", "mood": "Sleepy"}]})",
       "/components/0/mood: expected one of Calm Angry, got \"Sleepy\""},
      {R"({"components": [{"type": "Gadget", "offset": [1, 2]}]})",
       "/components/0/offset: expected an array of 3 numbers, got an array of 2"},
      {R"({"components": [{"type": "Gadget", "tint": "red"}]})", "/components/0/tint: expected a colour"},
      {R"({"components": [{"type": "Gizmo"}]})", "/components/0/type: unknown component type 'Gizmo'"},
      {R"({"components": [{"type": "Behaviour"}]})", "'Behaviour' is abstract"},
      {R"({"components": [{"type": "Gadget", "speed": 3}]})", "/components/0/speed: unknown field 'speed' of Gadget"},
      {R"({"components": [{"type": "Gadget", "tuning": {"weight": 3}}]})",
       "/components/0/tuning/weight: unknown field 'weight' of Tuning"},
      {R"({"components": [{"type": "Gadget", "target": "Nowhere"}]})",
       "/components/0/target: no object at the path 'Nowhere'"},
      {R"({"components": [{"type": "Gadget", "buddy": "Plain"}], "children": [{"name": "Plain"}]})",
       "/components/0/buddy: the object at 'Plain' has no Gadget component"},
      {R"({"components": [{"type": "Gadget", "sticker": "Stickers/Missing"}]})",
       "/components/0/sticker: cannot load the asset 'Stickers/Missing'"},
      {R"({"components": [{"type": "Gadget", "onClick": [{"target": "", "component": "Gadget", "method": "Fly"}]}]})",
       "/components/0/onClick/0/method: unknown operation 'Fly' of Gadget"},
      {R"({"components": [{"type": "Gadget", "onClick": [{"target": "", "component": "Gadget", "method": "Bump"}]}]})",
       "Gadget.Bump takes 1 argument(s), 0 given"},
      {R"({"components": [{"type": "Gadget", "onClick": [{"target": "", "component": "Gadget", "method": "Bump", "args": ["x"]}]}]})",
       "/components/0/onClick/0/args/0: expected an integer, got \"x\""},
      {R"({"colour": "blue"})", "/colour: unknown key 'colour'"},
      {R"({"children": [{"template": "Props/Nothing"}]})",
       "/children/0/template: cannot load the template 'Props/Nothing': assets/Props/Nothing.json: there is no such file"},
      {R"({"children": [{"template": "Bad"}]})", "the template contains itself"},
      {"{\n  \"name\": \"x\",\n  oops\n}", "assets/Bad.json: line 3, column 3: not valid JSON"},
      {R"([1, 2])", "assets/Bad.json: /: expected an object, got an array of 2"},
  };
  for (const Case& c : cases) {
    assets.Write("Bad.json", c.text);
    // The cases share one file name, so a template held from the previous case has to be dropped,
    // or it would answer for the new text.
    h.resources().ReleaseUnused();
    const std::string message = ErrorOf("Bad");
    EXPECT_NE(message.find(c.message), std::string::npos) << "for " << c.text << "\n got: " << message;
  }
}

TEST_F(TemplateTest, PathsOutsideTheAssetsFolderAreRefusedAndTheGameGoesOn) {
  // This file exists, so a refusal of "./Ok" shows that the form of the path is judged, not
  // whether something is found there.
  assets.Write("Ok.json", R"({"name": "Ok"})");
  // The list covers steps upwards at the start and in the middle, an absolute path, an empty part,
  // an empty path, a backslash, a line break and a leading dot.
  for (const char* path : {"../Ok", "/etc/passwd", "Levels/../../x", "a//b", "", "C:\\x", "x\ny", "./Ok"}) {
    EXPECT_EQ(engine::Instantiate(h.world(), path), nullptr) << path;
  }
  // At least one error for each of the eight paths, so none is refused silently.
  EXPECT_GE(h.resources().errors().size(), 8u);
  EXPECT_NE(std::string(h.resources().errors()[0].what()).find("may not leave the assets folder"), std::string::npos);
  // A proper path still works after the refusals, and a merely missing file gives null in the same
  // way without stopping the world.
  EXPECT_NE(engine::Instantiate(h.world(), "Ok"), nullptr);
  EXPECT_EQ(engine::Instantiate(h.world(), "Missing"), nullptr);
  h.Step();
}

// Files made to break the loader: each is a load error that names the file, and the game goes on.
TEST_F(TemplateTest, HostileFilesAreLoadErrorsNotCrashes) {
  const std::string longName(300, 'a');
  std::string deep = R"({"name": "x")";
  for (int i = 0; i < 20000; ++i) deep += R"(, "children": [{"name": "x")";
  for (int i = 0; i < 20000; ++i) deep += "}]";
  deep += "}";
  struct Case {
    std::string text;
    const char* message;
  };
  const Case cases[] = {
      {R"({"position": [1e999, 0, 0]})", "assets/Bad.json: a number out of range"},
      {R"({"children": [{"template": "Props/)" + longName + R"("}]})",
       "parts may be at most 200 characters long"},
      {deep, "assets/Bad.json: objects and arrays nested more than 200 deep"},
  };
  for (const Case& c : cases) {
    assets.Write("Bad.json", c.text);
    h.resources().ReleaseUnused();
    const std::string message = ErrorOf("Bad");
    EXPECT_NE(message.find(c.message), std::string::npos) << "for " << c.text.substr(0, 80) << "\n got: " << message;
  }
  // A name too long for the file system, as a template or a scene.
  EXPECT_NE(ErrorOf(longName).find("at most 200 characters"), std::string::npos);
  EXPECT_FALSE(h.scenes().LoadSceneNow(longName));
  assets.Write("Ok.json", R"({"name": "Ok"})");
  EXPECT_NE(engine::Instantiate(h.world(), "Ok"), nullptr) << "and the game goes on";
}
