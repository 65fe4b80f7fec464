// A screen written as a template file: canvas, panel, button with a call list, slider feeding a value to an
// operation; the file loads, lays out and clicks like one built in code, and a bad field is a clear load error.
#include "UiTestSupport.h"

#include "engine/resources/Resources.h"

namespace engine::uitest {
namespace {

// Receives the slider's value through a call list.
class VolumeProbe final : public Behaviour {
 public:
  // Starts at a value the slider test does not expect, so a call list that did not run cannot pass
  // for 0.75.
  float volume = -1;
  void SetVolume(float v) { volume = v; }
};
// Makes the type and its method known under the names that the template's "type", "component" and
// "method" strings use; without it the call list could not find SetVolume.
ENGINE_REGISTER_TYPE(VolumeProbe) { type.Method("SetVolume", &VolumeProbe::SetVolume); }

// Call lists name their target and method as strings, and "dynamic" passes the event's own value
// in place of fixed "args". The Pause Menu starts inactive, so the button's SetActive(true) has an
// effect to check. Title is a full-width strip 80 high that overlaps the Pause button; with
// "raycastTarget" false it does not take the touch at (1220, 60).
constexpr const char* kScreen = R"({ "name": "Canvas", "components": [
    { "type": "RectTransform" },
    { "type": "Canvas", "sortingOrder": 2 },
    { "type": "CanvasScaler", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5 },
    { "type": "GraphicRaycaster" },
    { "type": "VolumeProbe" } ],
  "children": [
    { "name": "Pause Menu", "active": false, "components": [
        { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
        { "type": "Image", "sprite": "Sprites/RoundedPanel", "imageType": "Sliced", "color": [1, 1, 1, 0.9] } ] },
    { "name": "Pause", "components": [
        { "type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
          "sizeDelta": [80, 80], "anchoredPosition": [-20, -20] },
        { "type": "Image", "sprite": "Sprites/Pause" },
        { "type": "Button", "onClick": [ { "target": "Pause Menu", "method": "SetActive", "args": [true] } ] } ] },
    { "name": "Volume", "components": [
        { "type": "RectTransform", "sizeDelta": [400, 40] },
        { "type": "Image" },
        { "type": "Slider", "value": 0.5,
          "onValueChanged": [ { "target": "", "component": "VolumeProbe", "method": "SetVolume", "dynamic": true } ] } ] },
    { "name": "Title", "components": [
        { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 80] },
        { "type": "Text", "text": "Paused", "fontSize": 48, "alignment": "MiddleCenter", "fontStyle": "Bold",
          "raycastTarget": false },
        { "type": "Outline", "effectColor": [0, 0, 0, 0.5], "effectDistance": [2, -2] } ] } ] })";

using SceneFile = UiTest;

TEST_F(SceneFile, AScreenFromATemplateLaysOutAndClicks) {
  testing_support::TempAssets assets;
  assets.Write("UI/PauseScreen.json", kScreen);
  h.UseAssets(assets.root());
  SceneObject* canvas = Instantiate(world(), "UI/PauseScreen");
  ASSERT_NE(canvas, nullptr);
  SceneObject* pause = h.Find("Canvas/Pause");
  // With anchor and pivot at the top right, the centre is the inset of 20 plus half of 80 in from
  // the edge: 1280 - 60 = 1220, the x touched below.
  EXPECT_NEAR(CentreOf(*pause->GetComponent<Image>()).x, 1280 - 60, 0.01f);
  EXPECT_EQ(pause->GetComponent<Image>()->sprite, BuiltinSprite("Sprites/Pause"));

  TouchDown(1, {1220, 60});
  TouchUp(1, {1220, 60});
  EXPECT_TRUE(h.Find("Canvas/Pause Menu")->activeSelf()) << "the button's call list ran";

  h.Find("Canvas/Pause Menu")->SetActive(false);
  // The 400-wide slider spans x 440 to 840, so 740 is (740 - 440) / 400 = 0.75.
  TouchDown(1, {640 + 100, 360});  // three quarters along the slider
  TouchUp(1, {640 + 100, 360});
  EXPECT_NEAR(canvas->GetComponent<VolumeProbe>()->volume, 0.75f, 1e-4f);
}

TEST_F(SceneFile, AWrongFieldInAScreenIsALoadErrorThatSaysWhere) {
  testing_support::TempAssets assets;
  assets.Write("UI/Broken.json", R"({ "name": "Canvas", "components": [
      { "type": "RectTransform" }, { "type": "Image", "fillMethod": "Diagonal" } ] })");
  Resources& resources = h.UseAssets(assets.root());
  EXPECT_EQ(Instantiate(world(), "UI/Broken"), nullptr);
  // A failed load returns null and leaves its error in Resources. The assert ends the test here if
  // the list is empty, because back() on an empty list is undefined.
  ASSERT_FALSE(resources.errors().empty());
  const std::string message = resources.errors().back().what();
  EXPECT_NE(message.find("fillMethod"), std::string::npos) << message;
  EXPECT_NE(message.find("Radial360"), std::string::npos) << "names the choices: " << message;
}

}  // namespace
}  // namespace engine::uitest
