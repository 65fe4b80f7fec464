// The readout, the typewriter and the picture animations.
#include "game/scripting/UiUtilities.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/SettingsStore.h"
#include "game/gameplay/SaveKeys.h"

namespace parkwell {

int AnimationFrame(float seconds, float framesPerSecond, int frameCount, bool loop) {
  if (frameCount <= 0 || framesPerSecond <= 0 || seconds <= 0) return 0;
  const int n = static_cast<int>(std::floor(seconds * framesPerSecond));
  return loop ? n % frameCount : std::min(n, frameCount - 1);
}

// ---------------------------------------------------------------- frame rate

void FPS::ShowIfWanted() {
  engine::SceneObject* shown = readout ? readout.get() : (text ? &text->sceneObject() : nullptr);
  const bool wanted = prefs().GetInt(keys::kShowFPS) == 1;
  if (shown && shown != &sceneObject() && shown->activeSelf() != wanted) shown->SetActive(wanted);
}

void FPS::Start() { ShowIfWanted(); }

void FPS::Update() {
  elapsed_ += time().unscaledDeltaTime;
  ++frames_;
  if (elapsed_ < updateInterval) return;
  fps = elapsed_ > 0 ? static_cast<float>(frames_) / elapsed_ : 0;
  elapsed_ = 0;
  frames_ = 0;
  if (text) text->text = std::to_string(static_cast<int>(std::lround(fps))) + " FPS";
  ShowIfWanted();
}

// ---------------------------------------------------------------- typewriter

namespace {

// The byte length of the first `count` characters of UTF-8 text (never splitting a character).
std::size_t Utf8Prefix(const std::string& s, std::size_t count) {
  std::size_t i = 0;
  for (std::size_t c = 0; c < count && i < s.size(); ++c) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  }
  return i;
}

}  // namespace

engine::Text* TypeWriterUI::Target() { return text ? text.get() : GetComponent<engine::Text>(); }

void TypeWriterUI::Restart(std::string full) {
  fullText = std::move(full);
  clock_ = 0;
  shownBytes_ = 0;
  written_.clear();
  if (engine::Text* t = Target()) t->text = written_;
}

void TypeWriterUI::OnEnable() {
  if (engine::Text* t = Target()) Restart(t->text);
}

void TypeWriterUI::Skip() {
  shownBytes_ = fullText.size();
  written_ = fullText;
  if (engine::Text* t = Target()) t->text = written_;
}

void TypeWriterUI::Update() {
  engine::Text* t = Target();
  if (!t) return;
  if (t->text != written_) Restart(t->text);  // a new text was written in
  if (finished()) return;
  clock_ += time().unscaledDeltaTime;
  const float typing = clock_ - startDelay;
  if (typing <= 0) return;
  const auto count = static_cast<std::size_t>(charactersPerSecond > 0 ? typing * charactersPerSecond : 1e9f);
  shownBytes_ = Utf8Prefix(fullText, count);
  written_ = fullText.substr(0, shownBytes_);
  t->text = written_;
}

// ---------------------------------------------------------------- picture animations

void AnimateSpriteSheet::Awake() {
  if (!image) image = GetComponent<engine::Image>();
  if (!sheet && image) sheet = image->sprite;
  frames_.clear();
  if (!sheet || columns < 1 || rows < 1) return;
  const int cells = columns * rows;
  const int count = frameCount > 0 ? std::min(frameCount, cells) : cells;
  const engine::Vec2 span = (sheet->uvBottomRight - sheet->uvTopLeft) / engine::Vec2(columns, rows);
  for (int i = 0; i < count; ++i) {
    auto frame = std::make_shared<engine::Sprite>(*sheet);
    frame->uvTopLeft = sheet->uvTopLeft + span * engine::Vec2(i % columns, i / columns);
    frame->uvBottomRight = frame->uvTopLeft + span;
    frame->size = sheet->size / engine::Vec2(columns, rows);
    frame->border = {0, 0, 0, 0};
    frames_.push_back(std::move(frame));
  }
  if (image) image->sprite = frames_.front();
}

void AnimateSpriteSheet::Update() {
  if (frames_.empty() || !image) return;
  clock_ += time().unscaledDeltaTime;
  currentFrame = AnimationFrame(clock_, framesPerSecond, static_cast<int>(frames_.size()), loop);
  image->sprite = frames_[static_cast<std::size_t>(currentFrame)];
}

engine::Image* ImageAnimation::Target() { return image ? image.get() : GetComponent<engine::Image>(); }

void ImageAnimation::OnEnable() {
  clock_ = 0;
  currentFrame = 0;
  if (engine::Image* i = Target(); i && !sprites.empty()) i->sprite = sprites.front();
}

void ImageAnimation::Update() {
  engine::Image* i = Target();
  if (!i || sprites.empty()) return;
  clock_ += time().unscaledDeltaTime;
  currentFrame = AnimationFrame(clock_, framesPerSecond, static_cast<int>(sprites.size()), loop);
  i->sprite = sprites[static_cast<std::size_t>(currentFrame)];
}

ENGINE_REGISTER_TYPE(FPS) {
  type.Field("text", &FPS::text);
  type.Field("readout", &FPS::readout);
  type.Field("updateInterval", &FPS::updateInterval);
}

ENGINE_REGISTER_TYPE(TypeWriterUI) {
  type.Field("text", &TypeWriterUI::text);
  type.Field("charactersPerSecond", &TypeWriterUI::charactersPerSecond);
  type.Field("startDelay", &TypeWriterUI::startDelay);
  type.Method("Skip", &TypeWriterUI::Skip);
}

ENGINE_REGISTER_TYPE(AnimateSpriteSheet) {
  type.Field("image", &AnimateSpriteSheet::image);
  type.Field("sheet", &AnimateSpriteSheet::sheet);
  type.Field("columns", &AnimateSpriteSheet::columns);
  type.Field("rows", &AnimateSpriteSheet::rows);
  type.Field("frameCount", &AnimateSpriteSheet::frameCount);
  type.Field("framesPerSecond", &AnimateSpriteSheet::framesPerSecond);
  type.Field("loop", &AnimateSpriteSheet::loop);
}

ENGINE_REGISTER_TYPE(ImageAnimation) {
  type.Field("image", &ImageAnimation::image);
  type.Field("sprites", &ImageAnimation::sprites);
  type.Field("framesPerSecond", &ImageAnimation::framesPerSecond);
  type.Field("loop", &ImageAnimation::loop);
}

}  // namespace parkwell
