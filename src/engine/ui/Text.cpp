// Text layout (lines, wrapping, alignment, best fit) and its geometry.
#include "engine/ui/Text.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StringTable.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Lays out text and turns it into textured quads, one per visible glyph, plus an optional caret.
// Populate asks Layout, which returns a cached result unless an input or the font's atlas has
// changed, and otherwise calls ComputeLayout. That decodes the text, picks a size, breaks lines
// through Measure and places the glyphs. Measuring works in window pixels with y down from the top
// of the rect; results are divided by the pixel scale and flipped to y up. The name tables and the
// registration expose the settings to reflection.
template <>
struct EnumNames<TextAnchor> {
  static constexpr std::pair<const char*, TextAnchor> values[] = {
      {"UpperLeft", TextAnchor::UpperLeft},     {"UpperCenter", TextAnchor::UpperCenter},
      {"UpperRight", TextAnchor::UpperRight},   {"MiddleLeft", TextAnchor::MiddleLeft},
      {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
      {"LowerLeft", TextAnchor::LowerLeft},     {"LowerCenter", TextAnchor::LowerCenter},
      {"LowerRight", TextAnchor::LowerRight}};
};
template <>
struct EnumNames<FontStyle> {
  static constexpr std::pair<const char*, FontStyle> values[] = {{"Normal", FontStyle::Normal},
                                                                 {"Bold", FontStyle::Bold}};
};
template <>
struct EnumNames<HorizontalWrapMode> {
  static constexpr std::pair<const char*, HorizontalWrapMode> values[] = {{"Wrap", HorizontalWrapMode::Wrap},
                                                                          {"Overflow", HorizontalWrapMode::Overflow}};
};
template <>
struct EnumNames<VerticalWrapMode> {
  static constexpr std::pair<const char*, VerticalWrapMode> values[] = {{"Truncate", VerticalWrapMode::Truncate},
                                                                        {"Overflow", VerticalWrapMode::Overflow}};
};

ENGINE_REGISTER_TYPE(Text) {
  type.Base<Graphic>();
  type.Field("text", &Text::text);
  type.Field("localize", &Text::localize);
  type.Field("font", &Text::font);
  type.Field("fontSize", &Text::fontSize);
  type.Field("fontStyle", &Text::fontStyle);
  type.Field("alignment", &Text::alignment);
  type.Field("lineSpacing", &Text::lineSpacing);
  type.Field("horizontalOverflow", &Text::horizontalOverflow);
  type.Field("verticalOverflow", &Text::verticalOverflow);
  type.Field("resizeTextForBestFit", &Text::resizeTextForBestFit);
  type.Field("resizeTextMinSize", &Text::resizeTextMinSize);
  type.Field("resizeTextMaxSize", &Text::resizeTextMaxSize);
}

namespace {

struct Line {
  std::size_t begin, end;  // code point range, end exclusive (a wrapped space is dropped)
  float width;             // pixels
  bool brokenInWord = false;
};

// Includes the kerning to the next code point, so that summed advances match the spacing used when
// glyphs are placed.
float Advance(Font& font, const std::vector<std::uint32_t>& cps, std::size_t i, int px) {
  float a = font.GetGlyph(cps[i], px).advance;
  if (i + 1 < cps.size()) a += font.Kerning(cps[i], cps[i + 1], px);
  return a;
}

// Breaks into lines at newlines and, when wrapping, at the last space that fits (or inside a word too long).
std::vector<Line> BreakLines(Font& font, const std::vector<std::uint32_t>& cps, int px, float maxWidth, bool wrap) {
  std::vector<Line> lines;
  std::size_t start = 0;
  while (start <= cps.size()) {
    std::size_t i = start, lastSpace = std::string::npos;
    float width = 0, widthAtSpace = 0;
    bool broke = false;
    for (; i < cps.size() && cps[i] != '\n'; ++i) {
      const float a = Advance(font, cps, i, px);
      if (wrap && cps[i] != ' ' && width + a > maxWidth && i > start) {
        if (lastSpace != std::string::npos) {
          lines.push_back({start, lastSpace, widthAtSpace});
          start = lastSpace + 1;
        } else {
          lines.push_back({start, i, width, true});
          start = i;
        }
        broke = true;
        break;
      }
      if (cps[i] == ' ') {
        lastSpace = i;
        widthAtSpace = width;
      }
      width += a;
    }
    if (broke) continue;
    lines.push_back({start, i, width});
    start = i + 1;  // past the newline (or past the end, which stops the loop)
  }
  return lines;
}

struct Fit {
  std::vector<Line> lines;
  float lineHeight = 0;
  float blockHeight = 0;
  float widest = 0;
  bool brokenInWord = false;
};

Fit Measure(Font& font, const std::vector<std::uint32_t>& cps, int px, float lineSpacing, float maxWidth, bool wrap) {
  Fit fit;
  fit.lines = BreakLines(font, cps, px, maxWidth, wrap);
  fit.lineHeight = font.LineHeight(px) * lineSpacing;
  const float glyphHeight = font.Ascent(px) - font.Descent(px);
  fit.blockHeight = fit.lineHeight * static_cast<float>(fit.lines.size() - 1) + glyphHeight;
  for (const Line& l : fit.lines) {
    fit.widest = std::max(fit.widest, l.width);
    fit.brokenInWord = fit.brokenInWord || l.brokenInWord;
  }
  return fit;
}

}  // namespace

// An assigned font wins, and bold then has no effect here; the style only selects the default
// font.
FontPtr Text::ResolvedFont() const { return font ? font : Font::Default(fontStyle == FontStyle::Bold); }

std::string Text::DisplayedText() const {
  if (!localize) return text;
  const StringTable* table = sceneObject().world().GetSystem<StringTable>();
  return table ? table->Localize(text) : text;
}

const TextLayoutResult& Text::Layout(const UiRect& rect, float pixelScale) const {
  FontPtr f = ResolvedFont();
  LayoutKey key{DisplayedText(), f.get(), fontSize, static_cast<int>(fontStyle), static_cast<int>(alignment),
                static_cast<int>(horizontalOverflow), static_cast<int>(verticalOverflow), lineSpacing,
                resizeTextForBestFit, resizeTextMinSize, resizeTextMaxSize, rect, pixelScale,
                f ? f->atlasGeneration() : -1};
  if (!(key == cachedKey_)) {
    cached_ = ComputeLayout(key.text, rect, pixelScale);
    // Laying out may have filled the atlas and started it over, which moves every glyph.
    key.atlasGeneration = f ? f->atlasGeneration() : -1;
    cachedKey_ = std::move(key);
  }
  return cached_;
}

TextLayoutResult Text::ComputeLayout(const std::string& shown, const UiRect& rect, float pixelScale) const {
  TextLayoutResult out;
  FontPtr f = ResolvedFont();
  if (!f || pixelScale <= 0) return out;
  const std::vector<std::uint32_t> cps = DecodeUtf8(shown);
  const float maxWidth = rect.width() * pixelScale, maxHeight = rect.height() * pixelScale;
  const bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
  auto pixelsFor = [&](int size) { return std::max(1, static_cast<int>(std::lround(size * pixelScale))); };

  int size = fontSize;
  Fit fit;
  if (resizeTextForBestFit) {
    // The largest size whose block fits the rect (the smallest allowed when none does).
    int lo = std::max(1, resizeTextMinSize), hi = std::max(lo, resizeTextMaxSize);
    size = lo;
    while (lo <= hi) {
      const int mid = (lo + hi) / 2;
      const Fit trial = Measure(*f, cps, pixelsFor(mid), lineSpacing, maxWidth, wrap);
      const bool fits = trial.blockHeight <= maxHeight + 0.5f && trial.widest <= maxWidth + 0.5f;
      if (fits) {
        size = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
  }
  const int px = pixelsFor(size);
  fit = Measure(*f, cps, px, lineSpacing, maxWidth, wrap);
  out.fontSize = size;

  // Truncate drops the lines that do not fit whole (always keeping the first).
  std::size_t lineCount = fit.lines.size();
  const float glyphHeight = f->Ascent(px) - f->Descent(px);
  if (verticalOverflow == VerticalWrapMode::Truncate) {
    while (lineCount > 1 && fit.lineHeight * static_cast<float>(lineCount - 1) + glyphHeight > maxHeight + 0.5f) --lineCount;
  }
  const float blockHeight = fit.lineHeight * static_cast<float>(lineCount - 1) + glyphHeight;
  const int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
  const float top = row == 0 ? 0 : row == 1 ? (maxHeight - blockHeight) * 0.5f : maxHeight - blockHeight;
  const float ascent = f->Ascent(px);
  out.caretPositions.assign(cps.size() + 1, Vec2(rect.min.x, rect.max.y - (top + ascent) / pixelScale));
  out.caretHeight = glyphHeight / pixelScale;
  out.lineCount = static_cast<int>(lineCount);
  out.size = {fit.widest / pixelScale, blockHeight / pixelScale};
  // A single line a little taller than its rect still reads well; lines cut off or spilling out do not.
  out.overflows = fit.widest > maxWidth + 0.5f || fit.brokenInWord || lineCount < fit.lines.size() ||
                  (lineCount > 1 && blockHeight > maxHeight + 0.5f);

  for (std::size_t li = 0; li < lineCount; ++li) {
    const Line& line = fit.lines[li];
    float x = column == 0 ? 0 : column == 1 ? (maxWidth - line.width) * 0.5f : maxWidth - line.width;
    x = std::round(x);
    const float baseline = std::round(top + ascent + fit.lineHeight * static_cast<float>(li));
    const float baselineY = rect.max.y - baseline / pixelScale;
    for (std::size_t i = line.begin; i < line.end; ++i) {
      out.caretPositions[i] = {rect.min.x + x / pixelScale, baselineY};
      const Glyph& g = f->GetGlyph(cps[i], px);
      if (g.size.x > 0) {
        const float gx = std::round(x + g.offset.x), gy = baseline + g.offset.y;
        out.quads.push_back({{rect.min.x + gx / pixelScale, rect.max.y - (gy + g.size.y) / pixelScale},
                             {rect.min.x + (gx + g.size.x) / pixelScale, rect.max.y - gy / pixelScale},
                             g.uvTopLeft, g.uvBottomRight});
      }
      x += Advance(*f, cps, i, px);
    }
    // The end of the line (and the dropped space or newline after it) takes the caret at the line's end.
    const std::size_t after = std::min(line.end, cps.size());
    out.caretPositions[after] = {rect.min.x + x / pixelScale, baselineY};
  }
  return out;
}

TextLayoutResult Text::CurrentLayout() const {
  const UiPlacement p = PlacementOf(sceneObject());
  return Layout(p.rect, PixelScale(p.toScreen));
}

const Texture* Text::mainTexture() const {
  FontPtr f = ResolvedFont();
  return f ? f->atlas() : nullptr;
}

void Text::Populate(UiMesh& mesh, const GraphicContext& context) {
  const TextLayoutResult& layout = Layout(context.rect, context.pixelScale);
  for (const auto& q : layout.quads) mesh.AddQuad(q.min, q.max, q.uvTopLeft, q.uvBottomRight, color);
  // A negative position means no caret, and one past the end is clamped to the last entry. Entries
  // exist only when a font was found, so f is not null below.
  if (caretPosition >= 0 && !layout.caretPositions.empty()) {
    const Vec2 at = layout.caretPositions[std::min<std::size_t>(static_cast<std::size_t>(caretPosition),
                                                                layout.caretPositions.size() - 1)];
    const FontPtr f = ResolvedFont();
    const float width = 2.0f / context.pixelScale;  // two window pixels
    // With a height of 20 the caret reaches 4.4 below the baseline and 15.6 above it.
    const float descent = layout.caretHeight * 0.22f;
    // Both corners use the same texture point, so the quad comes out as flat caretColor.
    const Vec2 uv = f->whiteUv();
    mesh.AddQuad({at.x, at.y - descent}, {at.x + width, at.y - descent + layout.caretHeight}, uv, uv, caretColor);
  }
}

}  // namespace engine
