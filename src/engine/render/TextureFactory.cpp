// Procedural textures. Noise comes from stb_perlin with wrapping, so every pattern tiles.
#include "engine/render/TextureFactory.h"

#include <stb/stb_perlin.h>

#include <algorithm>
#include <cmath>

namespace engine::textures {

namespace {

// Builds square RGBA textures on the CPU from formulas. Each generator fills a canvas pixel by
// pixel, drawing on wrapped noise for broad variation and a hash for fine grain where its pattern
// needs them, then finishes it into a named texture. Colours may leave 0..1 on the way, because
// the conversion to bytes clamps and rounds. Equal arguments give equal pictures, since the
// variation comes only from coordinates, seeds and constants.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Starts as transparent black. Set does no bounds check, and Finish moves the pixels out, so it
// must be the last call on a canvas.
struct Canvas {
  int size;
  std::vector<std::uint8_t> px;
  explicit Canvas(int s) : size(s), px(static_cast<std::size_t>(s) * s * 4, 0) {}
  void Set(int x, int y, Color c) {
    std::uint8_t* p = &px[(static_cast<std::size_t>(y) * size + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
  }
  TexturePtr Finish(const char* name) {
    auto t = std::make_shared<Texture>(size, size, std::move(px));
    t->name = name;
    return t;
  }
};

// Fractal noise in 0..1 that wraps every `period` cells (a power of two up to 256).
float Fbm(float x, float y, int period, std::uint32_t seed, int octaves) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    const int f = 1 << o;
    // The wrap doubles along with the frequency, so all octaves repeat over the same span: period
    // 4 wraps at 4, 8, 16 and 32.
    const int wrap = std::min(256, period * f);
    sum += amp * stb_perlin_noise3_seed(x * static_cast<float>(f), y * static_cast<float>(f),
                                        static_cast<float>(seed % 64), wrap, wrap, 0, static_cast<int>(seed));
    norm += amp;
    amp *= 0.5f;
  }
  // Dividing by the summed weights keeps the range independent of the octave count. With four
  // octaves norm is 0.9375, so a sum of 0.3 gives about 0.72; the 1.4 raises contrast and the
  // clamp catches the overshoot.
  return std::clamp(0.5f + 0.5f * sum / norm * 1.4f, 0.0f, 1.0f);
}

// Cheap per-pixel hash for speckles.
float Hash(int x, int y, std::uint32_t seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

Color Mix(Color a, Color b, float t) { return Lerp(a, b, std::clamp(t, 0.0f, 1.0f)); }

}  // namespace

TexturePtr Solid(Color color) {
  Canvas c(4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) c.Set(x, y, color);
  return c.Finish("Solid");
}

TexturePtr Checker(int size, int cells, Color a, Color b) {
  Canvas c(size);
  // Both lower limits keep the divisors above zero. Size 64 with 8 cells gives 8-pixel squares;
  // more cells than pixels gives 1-pixel squares.
  const int cell = std::max(1, size / std::max(1, cells));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) c.Set(x, y, ((x / cell + y / cell) % 2) ? b : a);
  return c.Finish("Checker");
}

TexturePtr Noise(int size, float scale, std::uint32_t seed) {
  Canvas c(size);
  // A tile needs a whole number of cells to wrap, so 4.9 becomes 4 and anything below 1 becomes 1.
  const int period = std::max(1, static_cast<int>(scale));
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float v = Fbm(static_cast<float>(x) / size * period, static_cast<float>(y) / size * period, period, seed, 4);
      c.Set(x, y, {v, v, v, 1});
    }
  }
  return c.Finish("Noise");
}

TexturePtr Asphalt(int size, std::uint32_t seed) {
  Canvas c(size);
  const Color dark{0.16f, 0.16f, 0.17f, 1}, light{0.34f, 0.34f, 0.35f, 1};
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float fx = static_cast<float>(x) / size, fy = static_cast<float>(y) / size;
      const float blotch = Fbm(fx * 4, fy * 4, 4, seed, 4);
      const float grit = Hash(x, y, seed);
      float v = 0.35f + 0.45f * blotch + (grit - 0.5f) * 0.35f;
      // About 1.5% of pixels pass this. The sum may exceed 1, which Mix clamps to the light
      // colour.
      if (grit > 0.985f) v += 0.5f;  // light stone chips
      c.Set(x, y, Mix(dark, light, v));
    }
  }
  return c.Finish("Asphalt");
}

TexturePtr Grass(int size, std::uint32_t seed) {
  Canvas c(size);
  const Color deep{0.16f, 0.34f, 0.1f, 1}, fresh{0.42f, 0.62f, 0.2f, 1}, dry{0.55f, 0.55f, 0.28f, 1};
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float fx = static_cast<float>(x) / size, fy = static_cast<float>(y) / size;
      const float patches = Fbm(fx * 4, fy * 4, 4, seed, 3);
      // Halving y gives rows 0 and 1 the same value, then 2 and 3, stretching each speckle into a
      // short upright stroke.
      const float blades = Hash(x, y / 2, seed);
      Color col = Mix(deep, fresh, 0.3f + patches * 0.7f + (blades - 0.5f) * 0.4f);
      // Noise below 0.6 gives a negative weight that Mix clamps to none, so dry grass stays in
      // patches and reaches at most 60%.
      col = Mix(col, dry, (Fbm(fx * 2, fy * 2, 2, seed + 9, 2) - 0.6f) * 1.5f);
      c.Set(x, y, col);
    }
  }
  return c.Finish("Grass");
}

TexturePtr Brick(int size, Color brick, Color mortar) {
  Canvas c(size);
  const int rows = 8, cols = 4;
  // Size must be at least 8, or bh becomes zero and divides below. Size 256 gives bricks of 64 by
  // 32 with joints of 4.
  const int bh = size / rows, bw = size / cols, joint = std::max(1, size / 64);
  for (int y = 0; y < size; ++y) {
    const int row = y / bh;
    const int shift = (row % 2) ? bw / 2 : 0;
    for (int x = 0; x < size; ++x) {
      // Wrapping the shifted position keeps odd rows tiling: at size 256, x 240 shifts by 32 to
      // 272 and lands on 16, in column 0.
      const int xs = (x + shift) % size;
      const int col = xs / bw;
      const bool isMortar = (y % bh) < joint || (xs % bw) < joint;
      // Hashing the column and row instead of the pixel gives a whole brick one tone, even where
      // it continues across the tile edge.
      const float tone = Hash(col, row, 77) * 0.25f - 0.12f;
      const float grain = (Hash(x, y, 5) - 0.5f) * 0.12f;
      Color b{brick.r + tone + grain, brick.g + tone * 0.6f + grain, brick.b + tone * 0.4f + grain, 1};
      c.Set(x, y, isMortar ? Mix(mortar, Color::Black(), grain + 0.05f) : b);
    }
  }
  return c.Finish("Brick");
}

TexturePtr BayLines(int size) {
  Canvas c(size);
  const int line = std::max(2, size / 24);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Paints three sides; the edge at the highest y stays open.
      const bool paint = x < line || x >= size - line || y < line;
      const float wear = Hash(x, y, 11) > 0.93f ? 0.55f : 1.0f;  // scuffed paint
      c.Set(x, y, paint ? Color{0.95f, 0.95f, 0.92f, wear} : Color::Clear());
    }
  }
  return c.Finish("BayLines");
}

TexturePtr Glow(int size) {
  Canvas c(size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // The half-pixel offset samples pixel centres, keeping the disc symmetric: size 4 runs from
      // -0.75 to 0.75.
      const float dx = (static_cast<float>(x) + 0.5f) / size * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / size * 2 - 1;
      const float d = std::sqrt(dx * dx + dy * dy);
      // Corners lie further than 1 from the centre; without the clamp, pow would get a negative
      // base with a fractional exponent and return NaN.
      const float a = std::pow(std::clamp(1 - d, 0.0f, 1.0f), 2.2f);
      c.Set(x, y, {1, 1, 1, a});
    }
  }
  auto t = c.Finish("Glow");
  t->wrap = TextureWrap::Clamp;
  return t;
}

}  // namespace engine::textures
