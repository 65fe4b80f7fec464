// Device events into the world's input: keys by our own key state, the mouse as pointer and touch, fingers,
// controllers' axes, focus and quit. Events are pushed the way SDL delivers them.
#include "engine/core/World.h"
#include "engine/platform/EventPump.h"
#include "engine/render/Screen.h"

#include <gtest/gtest.h>
#include <SDL.h>

namespace engine {
namespace {

// Gives each test a fresh world, screen and pump. Key, Mouse and Finger build one SDL event and
// hand it to Push, which feeds the pump directly, and the test then reads world_.input(). Tests
// that need SDL's own queue, or the pump's held-back events, call Pump instead.
class Events : public ::testing::Test {
 protected:
  void SetUp() override {
    pump_ = std::make_unique<EventPump>(world_);
    // Finger positions arrive as fractions and are scaled by this size, so the pixel values
    // expected below depend on 800 x 600.
    screen_.width = 800;
    screen_.height = 600;
  }
  void Push(SDL_Event e) {
    // SDL_PushEvent would stamp the event, but Handle is called without going through the queue.
    // The event is a copy, so the caller's stays as it was.
    e.common.timestamp = SDL_GetTicks();
    pump_->Handle(e, &screen_);
  }
  void Key(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    // Just the scancode is set and the key symbol stays zero, so keys must be recognised by their
    // physical position.
    e.key.keysym.scancode = code;
    Push(e);
  }
  void Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    // Motion and button data are different members of the SDL_Event union, so the position has to
    // go into the one that matches the type.
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    Push(e);
  }
  void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    Push(e);
  }

  World world_;
  Screen screen_;
  // Declared after the world it was built on, so it is destroyed first.
  std::unique_ptr<EventPump> pump_;
};

TEST_F(Events, KeysHoldAndEdgesLastOneFrame) {
  Key(SDL_SCANCODE_W, true);
  Key(SDL_SCANCODE_F12, true);
  Input& in = world_.input();
  EXPECT_TRUE(in.GetKey(engine::Key::W));
  EXPECT_TRUE(in.GetKeyDown(engine::Key::W));
  EXPECT_TRUE(in.GetKeyDown(engine::Key::F12));
  // The tick ends the frame: it clears the pressed edge but keeps the held state.
  world_.Tick(1.0f / 60);
  EXPECT_TRUE(in.GetKey(engine::Key::W));
  EXPECT_FALSE(in.GetKeyDown(engine::Key::W));
  Key(SDL_SCANCODE_W, false);
  EXPECT_TRUE(in.GetKeyUp(engine::Key::W));
  EXPECT_FALSE(in.GetKey(engine::Key::W));
}

TEST_F(Events, TheKeyTableCoversLettersDigitsArrowsAndFunctionKeys) {
  EXPECT_EQ(EventPump::TranslateKey(SDL_SCANCODE_A), engine::Key::A);
  EXPECT_EQ(EventPump::TranslateKey(SDL_SCANCODE_Z), engine::Key::Z);
  EXPECT_EQ(EventPump::TranslateKey(SDL_SCANCODE_0), engine::Key::Num0);
  // SDL's scancodes run from 1 to 9 with 0 after them, so a table that counts up from 0 would fail
  // at one of these two ends.
  EXPECT_EQ(EventPump::TranslateKey(SDL_SCANCODE_9), engine::Key::Num9);
  EXPECT_EQ(EventPump::TranslateKey(SDL_SCANCODE_F11), engine::Key::F11);
  EXPECT_EQ(EventPump::TranslateKey(SDL_SCANCODE_LEFT), engine::Key::Left);
  EXPECT_EQ(EventPump::TranslateKey(SDL_SCANCODE_KP_ENTER), engine::Key::Return);
  EXPECT_EQ(EventPump::TranslateKey(SDL_SCANCODE_CAPSLOCK), engine::Key::None);
}

TEST_F(Events, TheLeftMouseButtonIsAlsoATouchThatBeginsMovesAndEnds) {
  Input& in = world_.input();
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 200);
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::Began);
  EXPECT_TRUE(in.GetMouseButtonDown(0));
  world_.Tick(1.0f / 60);
  Mouse(SDL_MOUSEMOTION, 130, 210);
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::Moved);
  // The move is measured from the press: 130 - 100 = 30 and 210 - 200 = 10.
  EXPECT_EQ(in.touches()[0].deltaPosition, Vec2(30, 10));
  EXPECT_EQ(in.mousePosition(), Vec2(130, 210));
  world_.Tick(1.0f / 60);
  Mouse(SDL_MOUSEBUTTONUP, 130, 210);
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::Ended);
  // An ended touch stays listed for the rest of its frame, and this tick removes it.
  world_.Tick(1.0f / 60);
  EXPECT_EQ(in.touchCount(), 0);
}

TEST_F(Events, AQuickTapIsSeenForAFrameBeforeItEnds) {
  Input& in = world_.input();
  Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
  Mouse(SDL_MOUSEBUTTONUP, 10, 10);  // both within one frame
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::Began);
  world_.Tick(1.0f / 60);
  pump_->Pump(&screen_);  // the held-back end arrives with the next frame's events
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::Ended);
}

TEST_F(Events, FingersAreSeparateTouchesInWindowPixels) {
  Input& in = world_.input();
  Finger(SDL_FINGERDOWN, 11, 0.25f, 0.5f);
  Finger(SDL_FINGERDOWN, 12, 0.75f, 0.5f);
  ASSERT_EQ(in.touchCount(), 2);
  // 0.25 x 800 = 200 and 0.5 x 600 = 300. The second finger lands at 0.75 x 800 = 600.
  EXPECT_EQ(in.touches()[0].position, Vec2(200, 300));
  EXPECT_EQ(in.touches()[1].position, Vec2(600, 300));
  EXPECT_NE(in.touches()[0].fingerId, in.touches()[1].fingerId);
  EXPECT_FALSE(in.GetMouseButton(0)) << "a finger is not a mouse click";
}

TEST_F(Events, ControllerAxesAndButtonsReachTheGamepadState) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
  // The lowest value of SDL's signed 16-bit axis must give exactly -1, although the highest is
  // 32767.
  e.caxis.value = -32768;
  Push(e);
  EXPECT_FLOAT_EQ(world_.input().GetGamepadAxis(GamepadAxis::LeftX), -1);
  e = {};
  e.type = SDL_CONTROLLERBUTTONDOWN;
  e.cbutton.button = SDL_CONTROLLER_BUTTON_A;
  Push(e);
  EXPECT_TRUE(world_.input().GetGamepadButton(GamepadButton::A));
}

TEST_F(Events, FocusAndQuitReachTheWorld) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Push(e);
  EXPECT_FALSE(world_.focused());
  e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  Push(e);
  EXPECT_TRUE(world_.focused());
  e = {};
  e.type = SDL_QUIT;
  // Quit goes through SDL's queue and Pump, while the focus events above went straight to Handle.
  SDL_PushEvent(&e);
  pump_->Pump(&screen_);
  EXPECT_TRUE(world_.quitRequested());
}

}  // namespace
}  // namespace engine
