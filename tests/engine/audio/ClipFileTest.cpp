// Sound files as clips: real Ogg Vorbis files (the freedesktop sound theme's) and WAV files of every sample format
// decode to the sound they hold; missing, empty, cut-short and foreign files play as silence with the reason given;
// a scene's clip names a file by its path in the assets folder.
#include "engine/audio/ClipFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "engine/resources/AssetRegistry.h"
#include "support/Harness.h"

namespace engine {
namespace {

const std::filesystem::path kTheme = "/usr/share/sounds/freedesktop/stereo";

float Peak(const AudioClip& clip) {
  float peak = 0;
  for (std::size_t i = 0; i < clip.samples().size(); ++i) peak = std::max(peak, std::abs(clip.At(i)));
  return peak;
}

class ClipFiles : public ::testing::Test {
 protected:
  std::filesystem::path Write(const std::string& name, const std::vector<unsigned char>& bytes) {
    std::ofstream(folder / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                         static_cast<std::streamsize>(bytes.size()));
    return folder / name;
  }
  testing_support::TempAssets temp;  // removed afterwards
  const std::filesystem::path& folder = temp.root();
};

// A WAV file of a 440 Hz sine at half scale: `bits` 8 (unsigned), 16 or 32 (float), mono or stereo.
std::vector<unsigned char> SineWav(int bits, int channels, int rate, int frames) {
  std::vector<unsigned char> data;
  for (int f = 0; f < frames; ++f) {
    const float v = 0.5f * std::sin(2 * 3.14159265f * 440.0f * static_cast<float>(f) / static_cast<float>(rate));
    for (int c = 0; c < channels; ++c) {
      if (bits == 8) {
        data.push_back(static_cast<unsigned char>(std::lround(128 + v * 127)));
      } else if (bits == 16) {
        const auto s = static_cast<std::int16_t>(std::lround(v * 32767));
        data.push_back(static_cast<unsigned char>(s & 0xff));
        data.push_back(static_cast<unsigned char>((s >> 8) & 0xff));
      } else {
        unsigned char b[4];
        std::memcpy(b, &v, 4);
        data.insert(data.end(), b, b + 4);
      }
    }
  }
  std::vector<unsigned char> out;
  auto text = [&](const char* s) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(s[i])); };
  auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i))); };
  auto u16 = [&](std::uint16_t v) { out.push_back(v & 0xff); out.push_back(v >> 8); };
  const int block = channels * bits / 8;
  text("RIFF");
  u32(static_cast<std::uint32_t>(36 + data.size()));
  text("WAVE");
  text("fmt ");
  u32(16);
  u16(bits == 32 ? 3 : 1);  // IEEE float or PCM
  u16(static_cast<std::uint16_t>(channels));
  u32(static_cast<std::uint32_t>(rate));
  u32(static_cast<std::uint32_t>(rate * block));
  u16(static_cast<std::uint16_t>(block));
  u16(static_cast<std::uint16_t>(bits));
  text("data");
  u32(static_cast<std::uint32_t>(data.size()));
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

TEST_F(ClipFiles, TheFreedesktopThemesOggVorbisSoundsDecodeToTheirSound) {
  if (!std::filesystem::is_directory(kTheme)) GTEST_SKIP() << "scripts/setup.sh installs sound-theme-freedesktop";
  for (const char* name : {"bell.oga", "complete.oga", "message.oga", "dialog-warning.oga", "alarm-clock-elapsed.oga"}) {
    SCOPED_TRACE(name);
    std::string problem = "unset";
    const auto clip = LoadClipFile(kTheme / name, name, &problem);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(problem, "");
    EXPECT_TRUE(clip->channels() == 1 || clip->channels() == 2) << clip->channels();
    EXPECT_TRUE(clip->sampleRate() == 44100 || clip->sampleRate() == 48000) << clip->sampleRate();
    EXPECT_GT(clip->length(), 0.05f);
    EXPECT_LT(clip->length(), 10.0f);
    EXPECT_EQ(clip->samples().size(), static_cast<std::size_t>(clip->frames() * clip->channels()));
    EXPECT_GT(Peak(*clip), 0.05f) << "a sound, not silence";
  }
}

TEST_F(ClipFiles, WavFilesOfEverySampleFormatDecodeToTheSameSound) {
  struct Case {
    int bits, channels, rate;
  };
  for (const Case c : {Case{16, 1, 48000}, Case{16, 2, 44100}, Case{8, 1, 22050}, Case{32, 2, 48000}}) {
    SCOPED_TRACE(testing::Message() << c.bits << " bits, " << c.channels << " channels, " << c.rate << " Hz");
    const int frames = c.rate / 10;
    std::string problem;
    const auto clip = LoadClipFile(Write("tone.wav", SineWav(c.bits, c.channels, c.rate, frames)), "tone.wav", &problem);
    EXPECT_EQ(problem, "");
    ASSERT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->sampleRate(), c.rate);
    ASSERT_EQ(clip->frames(), frames);
    const float tolerance = c.bits == 8 ? 0.01f : 0.001f;
    for (int f = 0; f < frames; f += 37) {
      const float expected = 0.5f * std::sin(2 * 3.14159265f * 440.0f * static_cast<float>(f) / static_cast<float>(c.rate));
      for (int ch = 0; ch < c.channels; ++ch) {
        ASSERT_NEAR(clip->At(static_cast<std::size_t>(f * c.channels + ch)), expected, tolerance) << "frame " << f;
      }
    }
  }
}

TEST_F(ClipFiles, ABrokenOrMissingFilePlaysAsSilenceAndSaysWhy) {
  std::vector<unsigned char> bell;
  if (std::ifstream in(kTheme / "bell.oga", std::ios::binary); in) {
    bell.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::vector<unsigned char> noise(20000);
  std::mt19937 random(7);
  for (auto& b : noise) b = static_cast<unsigned char>(random());
  auto wav = SineWav(16, 1, 48000, 4800);
  std::vector<unsigned char> wavNoData(wav.begin(), wav.begin() + 44);
  std::vector<unsigned char> wavBadFormat = wav;
  wavBadFormat[20] = 0x55;  // a format code no decoder knows
  struct Case {
    const char* what;
    std::filesystem::path file;
    const char* says;
  };
  std::vector<Case> cases = {
      {"missing", folder / "none.ogg", "there is no such file"},
      {"a folder", folder, "there is no such file"},
      {"empty", Write("empty.ogg", {}), "it is empty"},
      {"noise as ogg", Write("noise.ogg", noise), "not an Ogg Vorbis stream"},
      {"noise as wav", Write("noise.wav", noise), "not a WAV file"},
      {"text as wav", Write("text.wav", {'h', 'e', 'l', 'l', 'o'}), "not a WAV file"},
      {"wav with no samples", Write("nodata.wav", wavNoData), "it holds no sound"},
      {"wav of an unknown format", Write("format.wav", wavBadFormat), "not a WAV file"},
  };
  if (!bell.empty()) {
    cases.push_back({"ogg cut in its headers", Write("cut.oga", {bell.begin(), bell.begin() + 300}), "Ogg Vorbis"});
    cases.push_back({"wav holding ogg", Write("bell.wav", bell), "not a WAV file"});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string problem;
    const auto clip = LoadClipFile(c.file, "broken", &problem);
    ASSERT_NE(clip, nullptr);
    EXPECT_NE(problem.find(c.says), std::string::npos) << problem;
    EXPECT_GT(clip->frames(), 0);
    EXPECT_EQ(Peak(*clip), 0.0f) << "silence";
  }
}

TEST_F(ClipFiles, AClipAssetNamesASoundFileByItsPathInTheAssetsFolder) {
  std::filesystem::create_directories(folder / "Audio/Files");
  Write("Audio/Files/tone.wav", SineWav(16, 2, 44100, 4410));
  AssetRegistry assets(folder);
  const auto clip = assets.Load<AudioClip>("Audio/Files/tone.wav");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->frames(), 4410);
  EXPECT_GT(Peak(*clip), 0.4f);
  EXPECT_EQ(assets.Load<AudioClip>("Audio/Files/missing.ogg")->frames(), AudioClip::kSampleRate / 4) << "silence";
  EXPECT_NE(assets.Load<AudioClip>("Audio/ButtonClick"), nullptr) << "synthesized clips are still there";
}

}  // namespace
}  // namespace engine
