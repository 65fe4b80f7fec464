// Small helpers for the screens: a frame-rate readout behind a settings switch, a typewriter reveal of a text,
// and two picture animations (frames cut from one sprite sheet, or a list of sprites in turn).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace parkwell {

// Frames per second over the last `updateInterval` real seconds, written into `text` as "60 FPS". The readout
// (`text`'s object, or `readout` when set) shows only while the stored "ShowFPS" is 1; a change in the settings
// takes effect at the next update.
class FPS : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> text;
  engine::Ref<engine::SceneObject> readout;
  float updateInterval = 0.5f;  // real seconds
  float fps = 0;                // the last value shown

  void Start() override;
  void Update() override;

 private:
  void ShowIfWanted();
  float elapsed_ = 0;
  int frames_ = 0;
};

// Reveals its text a character at a time, `charactersPerSecond` on real time, after `startDelay`. When someone
// else writes a new text into it (the objective card does, each time it opens), the reveal starts again with that.
class TypeWriterUI : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> text;  // unset: the one on this object
  float charactersPerSecond = 45;
  float startDelay = 0;
  std::string fullText;            // what is being revealed

  void OnEnable() override;
  void Update() override;
  // Shows the whole text at once.
  void Skip();
  bool finished() const { return shownBytes_ >= fullText.size(); }

 private:
  engine::Text* Target();
  void Restart(std::string full);
  float clock_ = 0;
  std::size_t shownBytes_ = 0;
  std::string written_;  // what this behaviour last wrote, to notice a new text
};

// Plays the frames of one sprite sheet (a grid of `columns` x `rows` pictures, read left to right, top to bottom)
// on an image, `framesPerSecond` on real time, looping or stopping on the last.
class AnimateSpriteSheet : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> image;  // unset: the one on this object
  engine::SpritePtr sheet;           // unset: the image's sprite as the scene gave it
  int columns = 1;
  int rows = 1;
  int frameCount = 0;                // 0: every cell of the grid
  float framesPerSecond = 12;
  bool loop = true;
  int currentFrame = 0;

  void Awake() override;
  void Update() override;

 private:
  std::vector<engine::SpritePtr> frames_;
  float clock_ = 0;
};

// Shows `sprites` in turn on an image, `framesPerSecond` on real time, looping or stopping on the last.
class ImageAnimation : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> image;  // unset: the one on this object
  std::vector<engine::SpritePtr> sprites;
  float framesPerSecond = 8;
  bool loop = true;
  int currentFrame = 0;

  void OnEnable() override;
  void Update() override;

 private:
  engine::Image* Target();
  float clock_ = 0;
};

// Which frame a looping or stopping animation shows after `seconds` at `framesPerSecond` (0 without frames).
int AnimationFrame(float seconds, float framesPerSecond, int frameCount, bool loop);

}  // namespace parkwell
