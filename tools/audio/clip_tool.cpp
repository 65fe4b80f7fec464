// Writes every synthesized clip as a WAV file and a PNG picture (waveform above, spectrogram below) and prints
// the numbers that tell whether a clip sounds right: level, peak, length, the seam of loops, the main pitches.
// Usage: clip_tool <output folder> [clip names...]
#include <stb/stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <complex>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/ClipLibrary.h"

namespace {

using engine::AudioClip;

// Turns named clips into files and figures for judging them by eye and ear. main hands each name
// to Report, which synthesizes the clip, measures its samples and writes the WAV and the picture.
// Levels, pitches and the picture work on the mono mix made here, while the peak and the WAV use
// the clip's own channels. Spectrum, built on Fft, serves the peak list, the band levels and the
// spectrogram alike.
std::vector<float> Mono(const AudioClip& clip) {
  std::vector<float> mono(static_cast<std::size_t>(clip.frames()));
  for (std::size_t i = 0; i < mono.size(); ++i) {
    float sum = 0;
    for (int c = 0; c < clip.channels(); ++c) sum += clip.samples()[i * clip.channels() + c];
    mono[i] = sum / clip.channels();
  }
  return mono;
}

void WriteWav(const std::filesystem::path& path, const AudioClip& clip) {
  std::ofstream out(path, std::ios::binary);
  // Writes the bytes as they lie in memory, which matches WAV's little-endian fields on a
  // little-endian machine.
  const auto put32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  const auto put16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const auto bytes = static_cast<std::uint32_t>(clip.samples().size() * 2);
  // The RIFF size counts what follows it: 36 bytes of header plus the samples. 16 is the length of
  // the format block and 1 means plain PCM.
  out.write("RIFF", 4), put32(36 + bytes), out.write("WAVEfmt ", 8), put32(16), put16(1);
  put16(static_cast<std::uint16_t>(clip.channels())), put32(clip.sampleRate());
  put32(clip.sampleRate() * clip.channels() * 2), put16(static_cast<std::uint16_t>(clip.channels() * 2)), put16(16);
  out.write("data", 4), put32(bytes);
  // Clamped first, because a value beyond full scale would not fit in 16 bits; 1.0 becomes 32767
  // and -1.0 becomes -32767.
  for (float s : clip.samples()) put16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::clamp(s, -1.0f, 1.0f) * 32767)));
}

// In-place radix-2 transform; the length must be a power of two, as the 4096 and 16384 used here
// are.
void Fft(std::vector<std::complex<float>>& a) {
  const std::size_t n = a.size();
  // Puts the input in bit-reversed order by counting j upwards from its top bit. With n = 8, i = 1
  // gives j = 4 and i = 3 gives j = 6; swapping when i < j moves a pair once.
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  // Joins transforms of half the length into one of len, doubling until the whole array is
  // covered.
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const float angle = -2 * std::numbers::pi_v<float> / static_cast<float>(len);
    const std::complex<float> w(std::cos(angle), std::sin(angle));
    for (std::size_t i = 0; i < n; i += len) {
      std::complex<float> wn(1);
      for (std::size_t k = 0; k < len / 2; ++k, wn *= w) {
        const auto u = a[i + k], v = a[i + k + len / 2] * wn;
        a[i + k] = u + v, a[i + k + len / 2] = u - v;
      }
    }
  }
}

// Magnitude spectrum of a Hann-windowed stretch starting at `from`.
std::vector<float> Spectrum(const std::vector<float>& x, std::size_t from, std::size_t n) {
  std::vector<std::complex<float>> a(n);
  for (std::size_t i = 0; i < n; ++i) {
    const float w = 0.5f - 0.5f * std::cos(2 * std::numbers::pi_v<float> * i / n);
    // Past the end of the clip the window is filled with silence, so short clips work too.
    a[i] = from + i < x.size() ? x[from + i] * w : 0;
  }
  Fft(a);
  // For real input the upper half mirrors the lower, so half the bins are enough.
  std::vector<float> mag(n / 2);
  for (std::size_t i = 0; i < n / 2; ++i) mag[i] = std::abs(a[i]);
  return mag;
}

// The strongest local maxima in Hz, interpolated between bins.
std::vector<float> Peaks(const std::vector<float>& mag, float binHz, int count) {
  std::vector<std::pair<float, float>> found;
  for (std::size_t i = 2; i + 2 < mag.size(); ++i) {
    // A peak must stand above two bins on both sides. The strict test on the left and the loose
    // one on the right count two equal neighbours once.
    if (mag[i] > mag[i - 1] && mag[i] >= mag[i + 1] && mag[i] > mag[i - 2] && mag[i] >= mag[i + 2]) {
      const float a = std::log(mag[i - 1] + 1e-9f), b = std::log(mag[i] + 1e-9f), c = std::log(mag[i + 1] + 1e-9f);
      // Top of a parabola through the three log magnitudes: for 0, 1 and 0.5 the shift is +0.17 of
      // a bin, towards the louder neighbour.
      const float shift = 0.5f * (a - c) / (a - 2 * b + c);
      found.push_back({mag[i], (static_cast<float>(i) + shift) * binHz});
    }
  }
  std::sort(found.begin(), found.end(), [](auto& l, auto& r) { return l.first > r.first; });
  std::vector<float> hz;
  for (int i = 0; i < count && i < static_cast<int>(found.size()); ++i) hz.push_back(found[i].second);
  return hz;
}

// Note 69 is A4 at 440 Hz, with 12 notes to the octave. 450 Hz gives 69.39, printed as "A4+39c":
// the nearest note and the distance in hundredths of a semitone.
std::string NoteName(float hz) {
  static const char* names[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
  const float midi = 69 + 12 * std::log2(hz / 440);
  const int nearest = static_cast<int>(std::lround(midi));
  char text[32];
  // The double modulo keeps the index in range for negative note numbers.
  std::snprintf(text, sizeof text, "%s%d%+.0fc", names[((nearest % 12) + 12) % 12], nearest / 12 - 1,
                100 * (midi - nearest));
  return text;
}

// Waveform on top; below it a spectrogram (time across, 20 Hz - 20 kHz up on a log scale, brighter = louder).
void WritePicture(const std::filesystem::path& path, const std::vector<float>& x, int sampleRate) {
  constexpr int kW = 900, kH = 460, kWave = 160;
  std::vector<unsigned char> rgb(kW * kH * 3, 20);
  const auto plot = [&](int px, int py, unsigned char r, unsigned char g, unsigned char b) {
    if (px < 0 || px >= kW || py < 0 || py >= kH) return;
    unsigned char* p = &rgb[(py * kW + px) * 3];
    p[0] = r, p[1] = g, p[2] = b;
  };
  for (int col = 0; col < kW; ++col) {
    // A column covers its share of the samples, and at least one when the clip has fewer samples
    // than the picture has columns.
    const std::size_t a = x.size() * col / kW, b = std::max(a + 1, x.size() * (col + 1) / kW);
    float lo = 0, hi = 0;
    for (std::size_t i = a; i < b && i < x.size(); ++i) lo = std::min(lo, x[i]), hi = std::max(hi, x[i]);
    // Maps 1 to row 0 and -1 to row 160. That last row belongs to the spectrogram, which is drawn
    // later and covers it.
    for (int y = static_cast<int>((1 - hi) * kWave / 2); y <= static_cast<int>((1 - lo) * kWave / 2); ++y) plot(col, y, 90, 200, 255);
    plot(col, kWave / 2, 80, 80, 80);
  }
  constexpr std::size_t kN = 4096;
  const float binHz = static_cast<float>(sampleRate) / kN;
  const int rows = kH - kWave;
  for (int col = 0; col < kW; ++col) {
    const std::size_t centre = x.size() * col / kW;
    // The window is centred on the column's moment, but starts at 0 near the beginning of the
    // clip.
    const auto mag = Spectrum(x, centre > kN / 2 ? centre - kN / 2 : 0, kN);
    for (int row = 0; row < rows; ++row) {
      // Equal steps up are equal frequency ratios: row 0 is 20 Hz and row 150 of 300 about 632 Hz.
      const float hz = 20 * std::pow(1000.0f, static_cast<float>(row) / rows);
      const auto bin = std::min(mag.size() - 1, static_cast<std::size_t>(hz / binHz));
      // A full-scale sine peaks at half the window length, and the Hann window halves that again,
      // hence kN / 4.
      const float db = 20 * std::log10(mag[bin] / (kN / 4) + 1e-9f);  // 0 dB = a full-scale sine
      const float level = std::clamp((db + 90) / 90, 0.0f, 1.0f);
      const auto v = static_cast<unsigned char>(255 * level);
      plot(col, kH - 1 - row, v, static_cast<unsigned char>(v * 0.75f), static_cast<unsigned char>(60 * level));
    }
  }
  stbi_write_png(path.string().c_str(), kW, kH, 3, rgb.data(), kW * 3);
}

void Report(const std::string& name, const std::filesystem::path& folder) {
  const auto start = std::chrono::steady_clock::now();
  const auto clip = engine::SynthesizeClip(name);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (!clip) {
    std::printf("%-15s unknown\n", name.c_str());
    return;
  }
  const std::vector<float> x = Mono(*clip);
  float peak = 0;
  double energy = 0, maxStep = 0;
  // Taken over the separate channels, because opposite signals cancel in the mono mix and would
  // hide a loud peak.
  for (std::size_t i = 0; i < clip->samples().size(); ++i) peak = std::max(peak, std::abs(clip->samples()[i]));
  for (std::size_t i = 0; i < x.size(); ++i) {
    energy += x[i] * x[i];
    if (i > 0) maxStep = std::max<double>(maxStep, std::abs(x[i] - x[i - 1]));
  }
  const double rms = std::sqrt(energy / x.size());
  double mean = 0;
  for (float s : x) mean += s;
  mean /= static_cast<double>(x.size());
  // The jump a loop makes when it wraps round. Compared with the largest step inside the clip, it
  // shows whether the seam stands out.
  const double seam = std::abs(x.front() - x.back());
  const std::size_t n = 16384;
  // Starts a quarter of the way in to get past the attack, but early enough to fit the window:
  // 20000 samples give 3616, not 5000.
  const std::size_t from = x.size() > n ? std::min<std::size_t>(x.size() - n, x.size() / 4) : 0;
  const auto mag = Spectrum(x, from, n);
  const float binHz = static_cast<float>(clip->sampleRate()) / n;
  std::printf("%-15s %6.1f ms  %6.3f s  %dch  peak %.3f  rms %.3f", name.c_str(), ms, clip->length(), clip->channels(),
              peak, rms);
  std::printf("  dc %+.4f", mean);
  if (engine::IsLoopClip(name)) {
    std::printf("  seam %.4f (largest step %.4f)", seam, maxStep);
  } else {
    std::printf("  ends %.4f %.4f", std::abs(x.front()), std::abs(x.back()));
  }
  // Average level per band over the whole clip: the balance of bass, body, presence and air.
  const float bandEdges[] = {20, 120, 500, 2000, 6000, 20000};
  double bands[5] = {};
  int windows = 0;
  // Windows overlap by half. A clip under 4096 samples gets none, and the guards in the printout
  // then give -120 dB instead of dividing by zero.
  for (std::size_t at = 0; at + 4096 <= x.size(); at += 2048, ++windows) {
    const auto m = Spectrum(x, at, 4096);
    const float hzPerBin = static_cast<float>(clip->sampleRate()) / 4096;
    // Bin 0 is the constant offset, already printed as dc.
    for (std::size_t bin = 1; bin < m.size(); ++bin) {
      for (int b = 0; b < 5; ++b) {
        if (bin * hzPerBin >= bandEdges[b] && bin * hzPerBin < bandEdges[b + 1]) bands[b] += m[bin] * m[bin];
      }
    }
  }
  std::printf("\n    bands dB (<120, <500, <2k, <6k, >6k):");
  for (double b : bands) std::printf(" %.0f", 10 * std::log10(b / std::max(windows, 1) + 1e-12));
  std::printf("\n    peaks:");
  for (float hz : Peaks(mag, binHz, 6)) std::printf(" %.1f(%s)", hz, NoteName(hz).c_str());
  std::printf("\n");
  WriteWav(folder / (name + ".wav"), *clip);
  WritePicture(folder / (name + ".png"), x, clip->sampleRate());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <output folder> [clip names...]\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  // The argument check above guarantees that argv + 2 is not past the end; with just a folder
  // given the list is empty and the library's full list is used.
  std::vector<std::string> names(argv + 2, argv + argc);
  if (names.empty()) names = engine::ClipNames();
  for (const std::string& name : names) Report(name, folder);
  return 0;
}
