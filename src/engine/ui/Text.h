// Text: UTF-8 in a font and size, aligned nine ways inside the rect, wrapped at spaces or left to overflow,
// optionally shrunk or grown to fit (best fit). Glyphs are rasterised at the size they appear on screen.
// `text` is written in English; the world's string table (StringTable.h) shows it in the player's language.
#pragma once

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"

#include <string>
#include <vector>

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                        LowerCenter, LowerRight };
enum class FontStyle { Normal, Bold };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// The outcome of laying text out: glyph quads in local units plus what a caret needs.
struct TextLayoutResult {
  struct Quad {
    Vec2 min, max;             // local units
    Vec2 uvTopLeft, uvBottomRight;
  };
  std::vector<Quad> quads;
  // Per code point of the text: the x of its left edge and the line it is on (one more entry for the end).
  std::vector<Vec2> caretPositions;  // local units, on the baseline
  float caretHeight = 0;             // local units
  int fontSize = 0;                  // the size used (best fit may change it)
  int lineCount = 0;
  Vec2 size{0, 0};                   // of the laid-out block, local units
  // The text does not fit its rect at the size used: a line wider than the rect, a word broken inside, or a
  // second line below its bottom (dropped by Truncate, or spilling out with Overflow).
  bool overflows = false;
};

class Text final : public Graphic {
 public:
  std::string text;
  // Off for what the player typed (a name is never translated, even one that reads like a key).
  bool localize = true;
  FontPtr font;  // null: the default font of the style
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;
  // Set by an input field: a caret before this code point (-1 = none).
  int caretPosition = -1;
  Color caretColor = Color::Black();

  FontPtr ResolvedFont() const;
  // What is drawn: `text` through the world's string table (as written when the world has none).
  std::string DisplayedText() const;
  // Lays the text out for a rect at a pixel scale (window pixels per unit).
  const TextLayoutResult& Layout(const UiRect& rect, float pixelScale) const;
  // The layout for the current rect at the current screen scale.
  TextLayoutResult CurrentLayout() const;
  const Texture* mainTexture() const override;
  void Populate(UiMesh& mesh, const GraphicContext& context) override;
  bool MirrorsWithLayout() const override { return false; }

 private:
  // Everything a layout depends on; an unchanged label is not laid out again each frame.
  struct LayoutKey {
    std::string text;
    const Font* font = nullptr;
    int fontSize = 0, fontStyle = 0, alignment = 0, horizontal = 0, vertical = 0;
    float lineSpacing = 0;
    bool bestFit = false;
    int minSize = 0, maxSize = 0;
    UiRect rect;
    float pixelScale = 0;
    int atlasGeneration = -1;
    bool operator==(const LayoutKey&) const = default;
  };
  TextLayoutResult ComputeLayout(const std::string& shown, const UiRect& rect, float pixelScale) const;
  mutable LayoutKey cachedKey_;
  mutable TextLayoutResult cached_;
};

}  // namespace engine
