// The UI drawn in a real window over the 3D scene: a test screen with panels, buttons, text, a slider and the
// built-in icons, checked by its pixels and kept as a picture for looking at (build-render-shots/ui-test-screen.png).
#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GlBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Ui.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace engine::testing {
namespace {

// Builds a UI screen in code, renders one frame of it with GL and compares chosen pixels with the
// colours the screen was given. SetUp opens the window before creating the renderer that draws
// into it, and skips the test if no window can be opened. The builders stack up: Rect places an
// object, Sprite and Label put a graphic on it, MakeButton combines them, and BuildScreen lays
// everything out through them. UI positions count upwards from an anchor while pixel rows count
// down from the top, so moving an element in BuildScreen means recomputing its sample point in the
// test.
class UiRender : public ::testing::Test {
 protected:
  static constexpr int kWidth = 1280, kHeight = 720;

  void SetUp() override {
    WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.resizable = false;
    options.vsync = false;
    std::string error;
    window_ = Window::Create(options, error);
    // The skip returns from SetUp with world_ and renderer_ still null; the test body does not
    // run, but TearDown does, and resetting null pointers is harmless.
    if (!window_) GTEST_SKIP() << "no display: " << error;
    world_ = std::make_unique<World>();
    // Created after the window because the backend needs the window's GL context.
    auto backend = std::make_unique<GlBackend>();
    ASSERT_TRUE(backend->ok()) << backend->error();
    renderer_ = &RenderSystem::Install(*world_, std::move(backend));
    // The drawable size is used rather than the requested one, since the two can differ on
    // high-density displays.
    renderer_->screen().width = window_->drawableWidth();
    renderer_->screen().height = window_->drawableHeight();
    SceneObject* cam = world_->CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    // A flat colour gives the test a known value to look for: blue is 0.55 * 255, about 140.
    camera->backgroundColor = {0.18f, 0.36f, 0.55f, 1};
  }
  void TearDown() override {
    // The world goes first, so that the renderer and its GL objects are gone before the window
    // takes the context away.
    world_.reset();
    window_.reset();
  }

  RectTransform* Rect(const std::string& name, SceneObject* parent, Vec2 size, Vec2 pos, Vec2 anchor = {0.5f, 0.5f}) {
    SceneObject* o = world_->CreateObject(name, &parent->transform());
    auto* rt = o->AddComponent<RectTransform>();
    // With both anchors on one point, sizeDelta is the plain size and anchoredPosition the offset
    // from that point. A {0, -10} offset from the centre of a 1280x720 screen lands at pixel (640,
    // 370).
    rt->anchorMin = rt->anchorMax = anchor;
    rt->sizeDelta = size;
    rt->anchoredPosition = pos;
    return rt;
  }
  Image* Sprite(const std::string& name, SceneObject* parent, const std::string& sprite, Vec2 size, Vec2 pos,
                Color color = Color::White(), Vec2 anchor = {0.5f, 0.5f}) {
    auto* image = Rect(name, parent, size, pos, anchor)->sceneObject().AddComponent<Image>();
    image->sprite = BuiltinSprite("Sprites/" + sprite);
    image->color = color;
    // Sprites with a border are sliced, so their corners keep their shape when stretched to panel
    // size; the check also covers a sprite that was not found.
    if (image->sprite && image->sprite->hasBorder()) image->type = ImageType::Sliced;
    return image;
  }
  Text* Label(SceneObject* parent, const std::string& text, int size, Color color, TextAnchor align = TextAnchor::MiddleCenter,
              bool bold = true) {
    RectTransform* rt = Rect("Text", parent, {0, 0}, {0, 0});
    // The label fills its parent, and callers then inset it: SetOffsetMin moves the left and
    // bottom edges, SetOffsetMax the right and top ones, with negative values going inwards.
    rt->SetFill();
    auto* t = rt->sceneObject().AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->alignment = align;
    t->fontStyle = bold ? FontStyle::Bold : FontStyle::Normal;
    // Text lies over its button, so it must not take the pointer hits meant for the button.
    t->raycastTarget = false;
    return t;
  }
  Button* MakeButton(SceneObject* parent, const std::string& label, const std::string& icon, Vec2 pos, Color color) {
    Image* bg = Sprite(label, parent, "Button", {230, 84}, pos, color);
    auto* button = bg->sceneObject().AddComponent<Button>();
    Sprite("Icon", &bg->sceneObject(), icon, {44, 44}, {-70, 4});
    Text* t = Label(&bg->sceneObject(), label, 30, Color::White());
    // The icon covers 23 to 67 units from the left edge of the 230 wide button. Starting the text
    // area at 50 shifts the centred label 25 to the right, clear of the icon.
    t->rectTransform()->SetOffsetMin({50, 4});
    t->sceneObject().AddComponent<Shadow>()->effectDistance = {0, -2};
    return button;
  }

  // The whole test screen on one canvas.
  void BuildScreen() {
    SceneObject* canvas = world_->CreateObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<CanvasScaler>();
    canvas->AddComponent<GraphicRaycaster>();
    canvas->AddComponent<Canvas>();

    // Top bar: coins, timer, pause.
    Image* coins = Sprite("Coins", canvas, "RoundedPanel", {220, 64}, {130, -50}, {0, 0, 0, 0.35f}, {0, 1});
    Sprite("Coin", &coins->sceneObject(), "Coin", {52, 52}, {-72, 0});
    Text* amount = Label(&coins->sceneObject(), "1250", 32, Color::White());
    amount->rectTransform()->SetOffsetMin({40, 0});
    Image* timer = Sprite("Timer", canvas, "RoundedPanel", {200, 64}, {0, -50}, {0, 0, 0, 0.35f}, {0.5f, 1});
    Sprite("Clock", &timer->sceneObject(), "Clock", {44, 44}, {-62, 0});
    Label(&timer->sceneObject(), "01:06", 32, Color::White())->rectTransform()->SetOffsetMin({40, 0});
    Sprite("Pause", canvas, "Pause", {56, 56}, {-50, -50}, Color::White(), {1, 1});

    // The panel with a title, wrapped objective text, buttons and a slider.
    Image* panel = Sprite("Panel", canvas, "RoundedPanel", {620, 430}, {0, -10}, {0.97f, 0.97f, 1, 1});
    panel->sceneObject().AddComponent<Shadow>()->effectDistance = {0, -6};
    Text* title = Label(&panel->sceneObject(), "Level 3", 46, {0.15f, 0.2f, 0.32f, 1}, TextAnchor::UpperCenter);
    title->rectTransform()->SetOffsetMax({0, -22});
    for (int i = 0; i < 3; ++i) {
      // Stars sit at x -56, 0 and 56; the first two are gold and the third grey, as for a result
      // of two out of three.
      Sprite("Star", &panel->sceneObject(), "Star", {46, 46}, {-56.0f + 56 * i, 120},
             i < 2 ? Color{1, 0.8f, 0.15f, 1} : Color{0.8f, 0.82f, 0.86f, 1});
    }
    Text* goal = Label(&panel->sceneObject(), "Park the truck in the yellow bay before the time runs out. Mind the "
                       "cones: each one you touch costs a star.", 22, {0.3f, 0.34f, 0.42f, 1}, TextAnchor::UpperCenter, false);
    goal->rectTransform()->SetOffsetMin({50, 0});
    // The text area begins 170 below the panel's top, under the stars, which end at 118. The side
    // insets leave 520 units, narrow enough to make this text wrap.
    goal->rectTransform()->SetOffsetMax({-50, -170});
    MakeButton(&panel->sceneObject(), "Play", "Play", {-130, -90}, {0.3f, 0.78f, 0.35f, 1});
    MakeButton(&panel->sceneObject(), "Menu", "Home", {130, -90}, {0.2f, 0.55f, 0.95f, 1});

    // Shifted 30 to the right to make room for the icon: the track covers pixels 460 to 880
    // across, and the icon beside it ends at 443.
    RectTransform* sliderRoot = Rect("Volume", &panel->sceneObject(), {420, 26}, {30, -175});
    Sprite("Speaker", &panel->sceneObject(), "Settings", {36, 36}, {-215, -175}, {0.4f, 0.45f, 0.55f, 1});
    Image* track = sliderRoot->sceneObject().AddComponent<Image>();
    track->sprite = BuiltinSprite("Sprites/RoundedPanel");
    track->type = ImageType::Sliced;
    track->pixelsPerUnitMultiplier = 2.5f;
    track->color = {0.82f, 0.85f, 0.9f, 1};
    auto* slider = sliderRoot->sceneObject().AddComponent<Slider>();
    RectTransform* fill = Rect("Fill", &sliderRoot->sceneObject(), {0, 0}, {0, 0});
    fill->SetFill();
    Image* fillImage = fill->sceneObject().AddComponent<Image>();
    // The fill shares the track's sprite, slicing and multiplier so that its rounded ends match
    // the track's.
    fillImage->sprite = track->sprite;
    fillImage->type = ImageType::Sliced;
    fillImage->pixelsPerUnitMultiplier = 2.5f;
    fillImage->color = {1, 0.62f, 0.15f, 1};
    RectTransform* handleArea = Rect("Handle Slide Area", &sliderRoot->sceneObject(), {0, 0}, {0, 0});
    handleArea->SetFill();
    RectTransform* handle = Sprite("Handle", &handleArea->sceneObject(), "Knob", {46, 20}, {0, 0})->rectTransform();  // 20 more than the track's height
    // The slider places both rects from its value when it starts, which is why the test ticks the
    // world before rendering.
    slider->fillRect = fill;
    slider->handleRect = handle;
    slider->value = 0.7f;

    // A row of every icon along the bottom, and the driving controls in the corners.
    const char* icons[] = {"ArrowLeft", "ArrowRight", "ArrowUp", "Lock", "Gear", "Heart", "Restart", "Next",
                           "Camera", "Nitro", "Handbrake", "Warning", "WrongWay", "Check", "Close", "Avatar_1",
                           "Avatar_2", "Avatar_3", "Avatar_4", "Avatar_5", "Avatar_6"};
    // Centres the row: 21 icons at a spacing of 54 run from -540 to 540, leaving gaps of 8 between
    // icons 46 wide.
    float x = -(static_cast<float>(std::size(icons)) - 1) * 27;
    for (const char* icon : icons) {
      // rfind with position 0 matches a prefix, so it catches the six avatars. Both outcomes tint
      // white; the flag merely lowers the alpha to 0.95.
      const bool white = std::string(icon).rfind("Avatar", 0) != 0 && std::string(icon) != "Heart" &&
                         std::string(icon) != "Warning" && std::string(icon) != "WrongWay";
      Sprite(icon, canvas, icon, {46, 46}, {x, 40}, white ? Color{1, 1, 1, 0.95f} : Color::White(), {0.5f, 0});
      x += 54;
    }
    Sprite("Wheel", canvas, "Wheel", {190, 190}, {130, 190}, {1, 1, 1, 0.9f}, {0, 0})->transform().SetLocalEulerAngles({0, 0, -20});
    Sprite("Joystick", canvas, "Joystick", {150, 150}, {130, 400}, Color::White(), {0, 0});
    Sprite("Knob", canvas, "Knob", {60, 60}, {150, 410}, Color::White(), {0, 0});
    Sprite("Gas", canvas, "Pedal", {90, 135}, {-90, 170}, Color::White(), {1, 0});
    Sprite("Brake", canvas, "Brake", {135, 90}, {-230, 150}, Color::White(), {1, 0});

    // A mirror: a second camera drawing the sky and ground into a render texture shown by a raw image.
    SceneObject* mirrorCam = world_->CreateObject("Mirror Camera");
    mirrorCam->transform().SetLocalPosition({0, 1, 0});
    auto* mirror = mirrorCam->AddComponent<Camera>();
    // The 256x128 target has the same 2:1 shape as the 216x108 view below, so the picture is not
    // stretched.
    mirror->targetTexture = Texture::RenderTarget(256, 128);
    Image* frame = Sprite("Mirror", canvas, "RoundedPanel", {232, 124}, {-150, -140}, {0.1f, 0.12f, 0.15f, 1}, {1, 1});
    auto* view = Rect("View", &frame->sceneObject(), {216, 108}, {0, 0})->sceneObject().AddComponent<RawImage>();
    view->texture = mirror->targetTexture;
  }

  // Declared before the world, so that it is destroyed after it even without TearDown.
  std::unique_ptr<Window> window_;
  std::unique_ptr<World> world_;
  // Borrowed from what Install returns, not owned here; stays null when SetUp stops early.
  RenderSystem* renderer_ = nullptr;
  // Four bytes per pixel, top row first, filled by ReadFrame together with the size below.
  std::vector<std::uint8_t> pixels_;
  int width_ = 0, height_ = 0;
};

struct Rgb {
  int r, g, b;
};

TEST_F(UiRender, DrawsTheTestScreenOverTheScene) {
  BuildScreen();
  world_->Tick(1.0f / 60);  // starts the controls (slider visuals, tints)
  renderer_->RenderFrame();
  // Read before the swap, because GL leaves the back buffer undefined after it.
  ASSERT_TRUE(renderer_->ReadFrame(pixels_, width_, height_));
  window_->SwapBuffers();
  // The sample points below are worked out for this width, so another size must stop the test
  // here.
  ASSERT_EQ(width_, kWidth);
  auto at = [&](int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 4;
    return Rgb{pixels_[i], pixels_[i + 1], pixels_[i + 2]};
  };
  // Kept beside the other render shots; docs/ui/ui-test-screen.png is a looked-at copy of it.
  std::filesystem::create_directories("build-render-shots");
  std::vector<std::uint8_t> opaque = pixels_;
  // Blending can leave alpha below 255 in the frame, which would make the saved picture
  // see-through. The change is made on a copy, so the checks read the untouched pixels.
  for (std::size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 255;
  ASSERT_TRUE(WritePng("build-render-shots/ui-test-screen.png", width_, height_, opaque));

  // Left of the wheel and the joystick, which begin at x 35 and 55.
  const Rgb sky = at(5, 360);
  EXPECT_LT(std::abs(sky.b - 140), 6) << "the camera's background where there is no UI";
  // The panel's centre is at (640, 370). This point lies below the stars and just above the goal
  // text, which starts at row 325.
  const Rgb panel = at(640 + 250, 360 - 40);
  EXPECT_GT(panel.r, 235) << "the panel is near white";
  // The button's centre is (510, 460); going 80 right and 10 down stays on its face but passes the
  // label.
  const Rgb play = at(640 - 130 + 80, 360 + 10 + 90 + 10);
  EXPECT_GT(play.g, play.r + 60) << "the play button is green";
  const Rgb menu = at(640 + 130 + 80, 360 + 10 + 90 + 10);
  EXPECT_GT(menu.b, menu.r + 80) << "the menu button is blue";
  // The title is dark text on the panel: some of its row is dark.
  int dark = 0;
  for (int x = 540; x < 740; ++x) {
    // Row 202: the panel's top at 155, plus the title's inset of 22, plus 25 to reach the middle
    // of the 46 high letters.
    const Rgb c = at(x, 360 + 10 - 215 + 22 + 25);
    if (c.r < 100 && c.g < 110) ++dark;
  }
  EXPECT_GT(dark, 20);
  // The slider's fill is orange at 30% along and grey at 90%.
  const int sliderY = 360 + 10 + 175;
  // The track starts at x 460 and is 420 wide, so 126 is 30% and 380 about 90%. Both stay clear of
  // the handle near 70%.
  const Rgb filled = at(640 + 30 - 210 + 126, sliderY);
  EXPECT_GT(filled.r, 200);
  EXPECT_LT(filled.b, 120);
  const Rgb empty = at(640 + 30 - 210 + 380, sliderY);
  EXPECT_GT(empty.b, 190);
  // The mirror shows the sky above the ground, the right way up.
  const Rgb mirrorTop = at(kWidth - 150, 140 - 40), mirrorBottom = at(kWidth - 150, 140 + 40);
  EXPECT_GT(mirrorTop.b, mirrorBottom.b + 40) << "sky at the top of the mirror";
  EXPECT_GT(renderer_->lastStats().drawCalls, 0);
}

// The control the keyboard or pad would press wears a bright frame that a tint could never match: yellow just
// outside the play button, on the near-white panel, and nothing of it round the button beside it.
TEST_F(UiRender, TheKeyboardFocusIsFramedClearly) {
  BuildScreen();
  world_->Tick(1.0f / 60);
  SceneObject* play = world_->Find("Canvas/Panel/Play");
  ASSERT_NE(play, nullptr);
  UiSystem::Of(*world_).SetNavigationSelected(play);
  renderer_->RenderFrame();
  ASSERT_TRUE(renderer_->ReadFrame(pixels_, width_, height_));
  window_->SwapBuffers();
  std::filesystem::create_directories("build-render-shots");
  std::vector<std::uint8_t> opaque = pixels_;
  for (std::size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 255;
  ASSERT_TRUE(WritePng("build-render-shots/ui-focus-ring.png", width_, height_, opaque));
  auto at = [&](int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 4;
    return Rgb{pixels_[i], pixels_[i + 1], pixels_[i + 2]};
  };
  const UiRect r = play->GetComponent<RectTransform>()->screenRect();
  const int midY = static_cast<int>((r.min.y + r.max.y) / 2), midX = static_cast<int>((r.min.x + r.max.x) / 2);
  for (const auto& [x, y] : {std::pair{static_cast<int>(r.max.x) + 6, midY}, std::pair{midX, static_cast<int>(r.min.y) - 6}}) {
    const Rgb c = at(x, y);
    EXPECT_GT(c.r, 220) << x << "," << y;
    EXPECT_GT(c.g, 170) << x << "," << y;
    EXPECT_LT(c.b, 110) << x << "," << y << ": yellow, not the white panel";
  }
  const UiRect other = world_->Find("Canvas/Panel/Menu")->GetComponent<RectTransform>()->screenRect();
  const Rgb beside = at(static_cast<int>(other.max.x) + 6, midY);
  EXPECT_GT(beside.b, 200) << "no frame round a control without the focus";
}

}  // namespace
}  // namespace engine::testing
