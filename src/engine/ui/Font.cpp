// Font files, glyph rasterising and the glyph atlas.
#include "engine/ui/Font.h"

#include "engine/core/LoadError.h"
#include "engine/core/Log.h"
#include "engine/resources/AssetRegistry.h"
#include "engine/resources/ResourcePath.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace engine {

namespace {
// Parses TrueType data and packs glyph coverage into one 1024x1024 RGBA image that serves all
// pixel sizes of a font. GetGlyph finds room through Reserve, writes into pixels_ and sets dirty_;
// atlas() then uploads the image, so call it after the glyphs to be drawn have been requested.
// When the image is full, ClearAtlas starts over and raises generation_, and texture coordinates
// taken earlier no longer match. The UTF-8 helpers turn text into the code points that GetGlyph
// takes, and a loader registered at start-up makes fonts available as assets.
constexpr int kAtlasSize = 1024;
// Empty texels right of and below a glyph, so that linear filtering does not pick up its
// neighbour.
constexpr int kPad = 1;
constexpr int kMinPixels = 4;
constexpr int kMaxPixels = 200;

// A function-local static is built on first use, so it does not depend on the initialisation order
// of other files.
std::filesystem::path& AssetsRoot() {
  static std::filesystem::path root;
  return root;
}
}  // namespace

struct Font::Impl {
  // info keeps pointers into these bytes, so they must not move or change once stbtt_InitFont has
  // run.
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  // The pixel size is that of the em square, not of ascent to descent: 32 pixels with 2048 units
  // per em gives 1/64 pixel per unit.
  float ScaleFor(int pixels) const { return stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixels)); }
};

Font::Font() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to destroy it.
Font::~Font() = default;

std::shared_ptr<Font> Font::FromFile(const std::filesystem::path& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path.string() + ": cannot open the font file";
    return nullptr;
  }
  std::shared_ptr<Font> font(new Font());
  font->impl_->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  const auto& data = font->impl_->data;
  // An empty file is turned away before stb_truetype reads a header from it.
  const int offset = data.empty() ? -1 : stbtt_GetFontOffsetForIndex(data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&font->impl_->info, data.data(), offset)) {
    error = path.string() + ": not a TrueType font";
    return nullptr;
  }
  font->ClearAtlas();
  return font;
}

void Font::SetAssetsRoot(const std::filesystem::path& root) { AssetsRoot() = root; }

std::shared_ptr<Font> Font::Default(bool bold) {
  // One slot per weight. A found font stays for the life of the program, even if the assets root
  // changes later; a failed search leaves the slot null, so the next call searches again.
  static std::shared_ptr<Font> cache[2];
  auto& slot = cache[bold ? 1 : 0];
  if (slot) return slot;
  const std::string file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  std::vector<std::filesystem::path> candidates;
  if (!AssetsRoot().empty()) candidates.push_back(AssetsRoot() / "fonts" / file);
  candidates.push_back(std::filesystem::path("assets/fonts") / file);
  candidates.push_back(std::filesystem::path("/usr/share/fonts/truetype/dejavu") / file);
  for (const auto& path : candidates) {
    std::string error;
    if (!std::filesystem::exists(path)) continue;
    // A file that exists but does not load is logged, and the next candidate gets its turn.
    if ((slot = FromFile(path, error))) {
      slot->SetAssetName(bold ? "fonts/DejaVuSans-Bold" : "fonts/DejaVuSans");
      return slot;
    }
    log::Warn("{}", error);
  }
  log::Error("no default font found (assets/fonts/{})", file);
  return nullptr;
}

float Font::Ascent(int pixels) const {
  int ascent, descent, gap;
  stbtt_GetFontVMetrics(&impl_->info, &ascent, &descent, &gap);
  return ascent * impl_->ScaleFor(pixels);
}

float Font::Descent(int pixels) const {
  int ascent, descent, gap;
  stbtt_GetFontVMetrics(&impl_->info, &ascent, &descent, &gap);
  return descent * impl_->ScaleFor(pixels);
}

float Font::LineHeight(int pixels) const {
  int ascent, descent, gap;
  stbtt_GetFontVMetrics(&impl_->info, &ascent, &descent, &gap);
  // Descent is negative, so subtracting it adds: 1900 - (-480) + 0 is 2380 units, about 37.2
  // pixels at a scale of 1/64.
  return (ascent - descent + gap) * impl_->ScaleFor(pixels);
}

float Font::Kerning(std::uint32_t left, std::uint32_t right, int pixels) const {
  return stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(left), static_cast<int>(right)) *
         impl_->ScaleFor(pixels);
}

bool Font::HasGlyph(std::uint32_t codepoint) const {
  return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint)) != 0;
}

void Font::ClearAtlas() {
  pixels_.assign(static_cast<std::size_t>(kAtlasSize) * kAtlasSize * 4, 0);
  // Colour is white even where alpha is 0, so filtered glyph edges fade out without darkening.
  // Glyphs later write alpha alone.
  for (std::size_t i = 0; i < pixels_.size(); i += 4) pixels_[i] = pixels_[i + 1] = pixels_[i + 2] = 255;
  // A 4x4 opaque block at the corner for carets.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) pixels_[(static_cast<std::size_t>(y) * kAtlasSize + x) * 4 + 3] = 255;
  glyphs_.clear();
  // The first shelf starts beyond the opaque block, and its initial height of 6 keeps the second
  // shelf below it.
  shelfX_ = 6;
  shelfY_ = 0;
  shelfHeight_ = 6;
  dirty_ = true;
  ++generation_;
}

// Texel position (2, 2) is the middle of the 4x4 block, so linear filtering blends opaque texels
// only.
Vec2 Font::whiteUv() const { return Vec2(2.0f / kAtlasSize); }

// Packs glyphs left to right on shelves as tall as their tallest glyph. At shelfX_ 1000 a glyph 30
// wide would need 1031 texels, so a new shelf opens below. After a failure the shelf may already
// have moved on, which GetGlyph's reset undoes.
bool Font::Reserve(int w, int h, int& x, int& y) {
  if (shelfX_ + w + kPad > kAtlasSize) {
    shelfX_ = 0;
    shelfY_ += shelfHeight_ + kPad;
    shelfHeight_ = 0;
  }
  if (shelfY_ + h + kPad > kAtlasSize || w + kPad > kAtlasSize) return false;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w + kPad;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

// The reference points into glyphs_ and lasts until ClearAtlas empties the map, which a later call
// for a new glyph can cause.
const Glyph& Font::GetGlyph(std::uint32_t codepoint, int pixels) {
  // Clamping comes before the key is made, so sizes 300 and 500 share the entry for 200.
  pixels = std::clamp(pixels, kMinPixels, kMaxPixels);
  const auto key = std::make_pair(codepoint, pixels);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  const int index = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint));
  const float scale = impl_->ScaleFor(pixels);
  Glyph glyph;
  int advance, bearing;
  stbtt_GetGlyphHMetrics(&impl_->info, index, &advance, &bearing);
  glyph.advance = advance * scale;
  int x0, y0, x1, y1;
  stbtt_GetGlyphBitmapBox(&impl_->info, index, scale, scale, &x0, &y0, &x1, &y1);
  const int w = x1 - x0, h = y1 - y0;
  int ax = 0, ay = 0;
  // Blanks such as the space take no atlas room and keep just their advance.
  if (w > 0 && h > 0) {
    if (!Reserve(w, h, ax, ay)) {
      // The atlas is full (many sizes in use): start over; text drawn this frame asks again.
      ClearAtlas();
      // Caching the glyph with zero size keeps its advance and stops repeated requests from
      // clearing the atlas again.
      if (!Reserve(w, h, ax, ay)) return glyphs_[key] = glyph;
    }
    std::vector<unsigned char> bitmap(static_cast<std::size_t>(w) * h);
    stbtt_MakeGlyphBitmap(&impl_->info, bitmap.data(), w, h, w, scale, scale, index);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        pixels_[(static_cast<std::size_t>(ay + y) * kAtlasSize + ax + x) * 4 + 3] = bitmap[static_cast<std::size_t>(y) * w + x];
    glyph.offset = Vec2(x0, y0);
    glyph.size = Vec2(w, h);
    glyph.uvTopLeft = Vec2(ax, ay) / static_cast<float>(kAtlasSize);
    glyph.uvBottomRight = Vec2(ax + w, ay + h) / static_cast<float>(kAtlasSize);
    dirty_ = true;
  }
  return glyphs_[key] = glyph;
}

const Texture* Font::atlas() {
  if (!texture_) {
    texture_ = std::make_shared<Texture>(kAtlasSize, kAtlasSize, pixels_);
    texture_->filter = TextureFilter::Linear;
    texture_->wrap = TextureWrap::Clamp;
    texture_->name = "glyph atlas " + assetName();
    dirty_ = false;
  } else if (dirty_) {
    texture_->SetPixels(pixels_);
    dirty_ = false;
  }
  return texture_.get();
}

std::vector<std::uint32_t> DecodeUtf8(const std::string& text) {
  std::vector<std::uint32_t> out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the number of continuation bytes; -1 marks a byte that cannot
    // start a sequence.
    const int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // The mask keeps the lead byte's payload bits. For C3 A9, C3 gives 3, and 3 << 6 | 0x29 is
    // 0xE9.
    std::uint32_t cp = extra <= 0 ? c : c & (0x3Fu >> extra);
    bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < text.size() + (extra == 0 ? 1 : 0);
    for (int k = 1; ok && k <= extra; ++k) {
      const auto n = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      ok = (n & 0xC0) == 0x80;
      cp = (cp << 6) | (n & 0x3Fu);
    }
    out.push_back(ok ? cp : 0xFFFD);
    // After a malformed sequence just one byte is skipped, so decoding can pick up again at the
    // next valid lead byte.
    i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
  }
  return out;
}

// Steps over a byte and the continuation bytes after it, so a cut does not split a character. A
// count beyond the end gives the full length.
std::size_t Utf8Prefix(const std::string& text, std::size_t count) {
  std::size_t i = 0;
  for (std::size_t n = 0; n < count && i < text.size(); ++n) {
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
  }
  return i;
}

namespace {
std::shared_ptr<Asset> LoadFont(const AssetLoadRequest& request) {
  const auto file = ResourceFile(request.assetsRoot, request.name, ".ttf");
  if (!file || !std::filesystem::exists(*file)) return nullptr;
  std::string error;
  FontPtr font = Font::FromFile(*file, error);
  // A missing file returned null above; one that exists but does not load is an error that carries
  // the reason.
  if (!font) throw LoadError("assets/" + request.name + ".ttf", "", error);
  Font::SetAssetsRoot(request.assetsRoot);
  return font;
}

const bool registered = [] {
  AssetRegistry::RegisterKind<Font>("font", LoadFont);
  return true;
}();
}  // namespace

}  // namespace engine
