// A TrueType font (stb_truetype) with a glyph atlas that fills on demand: each glyph is rasterised once per pixel
// size at which it is drawn, so text stays crisp at every canvas scale. Font files live in assets/fonts/
// ("fonts/DejaVuSans" is assets/fonts/DejaVuSans.ttf); DejaVu Sans and its bold face are the defaults.
#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Glyph {
  Vec2 uvTopLeft{0, 0}, uvBottomRight{0, 0};
  Vec2 offset{0, 0};  // pixels from the pen on the baseline to the bitmap's top left (y down)
  Vec2 size{0, 0};    // bitmap pixels; zero for blanks
  float advance = 0;  // pixels
};

class Font : public Asset {
 public:
  // Null with a message naming the file when it cannot be read or is not a font.
  static std::shared_ptr<Font> FromFile(const std::filesystem::path& path, std::string& error);
  // DejaVu Sans (or Bold), from the assets folder (or the system's copy when running outside the project).
  static std::shared_ptr<Font> Default(bool bold = false);
  // Where Default looks first; the font loader sets it to the assets folder it loads from.
  static void SetAssetsRoot(const std::filesystem::path& root);

  ~Font() override;

  float Ascent(int pixels) const;
  float Descent(int pixels) const;   // negative: below the baseline
  float LineHeight(int pixels) const;
  float Kerning(std::uint32_t left, std::uint32_t right, int pixels) const;
  // Whether the font draws this code point itself (false: it would show its empty-box glyph). Glyphs are made on
  // demand for any code point, so every language's letters work as long as the font has them.
  bool HasGlyph(std::uint32_t codepoint) const;
  // The glyph at this pixel size, rasterised into the atlas on first use.
  const Glyph& GetGlyph(std::uint32_t codepoint, int pixels);
  // A texel of the atlas that is always opaque white (for carets and underlines).
  Vec2 whiteUv() const;
  // The atlas texture, with glyphs added since the last call uploaded.
  const Texture* atlas();
  int atlasGeneration() const { return generation_; }

 private:
  struct Impl;
  Font();
  void ClearAtlas();
  bool Reserve(int w, int h, int& x, int& y);

  std::unique_ptr<Impl> impl_;
  std::map<std::pair<std::uint32_t, int>, Glyph> glyphs_;
  std::vector<std::uint8_t> pixels_;
  TexturePtr texture_;
  bool dirty_ = true;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  int generation_ = 0;  // bumps when the atlas is cleared (it filled up)
};

using FontPtr = std::shared_ptr<Font>;

// Decodes UTF-8, replacing malformed bytes with U+FFFD.
std::vector<std::uint32_t> DecodeUtf8(const std::string& text);
// The byte length of the first `count` code points of `text`.
std::size_t Utf8Prefix(const std::string& text, std::size_t count);

}  // namespace engine
