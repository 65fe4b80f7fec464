// The clip cache on disk: a clip read back is the clip written; a file that is cut short, damaged, longer than it
// says or made for another recipe or layout is never used; the library then makes the clip again, writes a sound
// file in its place, and what it made equals the synthesizer's own output to within 16-bit rounding.
#include "engine/audio/ClipCache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/audio/ClipLibrary.h"
#include "engine/audio/synth/ClipRecipes.h"
#include "engine/resources/MadeCache.h"
#include "support/Harness.h"

namespace engine {
namespace {

using Bytes = std::string;

void WriteAll(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The ways a file on disk goes wrong: a crash while it was written, a bad sector, an editor, an older version.
struct Damage {
  const char* what;
  std::function<void(Bytes&)> apply;
};
const Damage kDamages[] = {
    {"empty", [](Bytes& b) { b.clear(); }},
    {"header only", [](Bytes& b) { b.resize(48); }},
    {"last sample cut off", [](Bytes& b) { b.pop_back(); }},
    {"a byte more than it says", [](Bytes& b) { b.push_back('\0'); }},
    {"one sample changed", [](Bytes& b) { b[b.size() / 2] ^= 0x10; }},
    {"another recipe", [](Bytes& b) { b[16] ^= 0x01; }},
    {"another file kind", [](Bytes& b) { b[0] = 'X'; }},
    {"another format version", [](Bytes& b) { b[8] ^= 0x02; }},
};

class ClipCacheTest : public ::testing::Test {
 protected:
  std::filesystem::path Folder() const { return temp.root() / "cache" / "sounds"; }
  testing_support::TempAssets temp;
};

TEST_F(ClipCacheTest, AClipReadsBackAsWrittenAndOnlyForItsOwnKey) {
  const CachedClipKey key{"Ramp", 0x1234, 2, 1001};
  std::vector<AudioClip::Sample> samples(2 * 1001);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<AudioClip::Sample>(i * 37 - 30000);
  ASSERT_TRUE(WriteCachedClip(Folder(), key, samples));
  EXPECT_EQ(ReadCachedClip(Folder(), key), samples);

  const auto with = [&](auto change) {
    CachedClipKey other = key;
    change(other);
    return other;
  };
  const CachedClipKey others[] = {
      with([](CachedClipKey& k) { k.recipe ^= 1; }), with([](CachedClipKey& k) { k.frames += 1; }),
      with([](CachedClipKey& k) { k.channels = 1; }), with([](CachedClipKey& k) { k.sampleRate = 44100; }),
      with([](CachedClipKey& k) { k.name = "Other"; })};
  for (const CachedClipKey& other : others) EXPECT_FALSE(ReadCachedClip(Folder(), other)) << other.name;
  EXPECT_FALSE(WriteCachedClip(Folder(), with([](CachedClipKey& k) { k.frames = 5; }), samples))
      << "samples of another length are not written under this key";

  const Bytes good = testing_support::ReadFileBytes(CachedClipPath(Folder(), key.name));
  EXPECT_TRUE(CachedClipLooksCurrent(Folder(), key));
  for (const Damage& d : kDamages) {
    Bytes bytes = good;
    d.apply(bytes);
    WriteAll(CachedClipPath(Folder(), key.name), bytes);
    EXPECT_FALSE(ReadCachedClip(Folder(), key)) << d.what;
    // The quick look at the header and size sees every damage but one inside the samples.
    EXPECT_EQ(CachedClipLooksCurrent(Folder(), key), std::string(d.what) == "one sample changed") << d.what;
  }
}

TEST_F(ClipCacheTest, AClipThatCannotBeWrittenIsNotKeptAndLeavesNoFileBehind) {
  const std::filesystem::path blocked = temp.root() / "a-file";
  WriteAll(blocked, "not a folder");
  EXPECT_FALSE(WriteCachedClip(blocked / "sounds", {"Ramp", 1, 1, 4}, std::vector<AudioClip::Sample>(4)));
  EXPECT_EQ(testing_support::ReadFileBytes(blocked), "not a folder");
}

// The library with its cache in the test's folder (and none again after).
class LibraryCacheTest : public ClipCacheTest {
 protected:
  void SetUp() override {
    SetMadeCacheFolder(temp.root() / "cache");
    ASSERT_EQ(ClipCacheFolder(), Folder());
  }
  void TearDown() override { SetMadeCacheFolder({}); }
};

TEST_F(LibraryCacheTest, AMadeClipEqualsTheSynthesizedOneWithin16BitRoundingAndIsKept) {
  struct Case {
    const char* name;
    synth::ClipBuffer (*make)();
  };
  const Case cases[] = {{"ButtonClick", synth::ButtonClick},
                        {"EngineLoop", synth::EngineLoop},
                        {"Music_3", [] { return synth::Music(3); }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    synth::ClipBuffer reference = c.make();
    const std::vector<AudioClip::Sample> made = MakeClipSamples(c.name);
    ASSERT_EQ(made.size(), static_cast<std::size_t>(reference.frames()) * reference.channels());
    float worst = 0;
    for (int i = 0; i < reference.frames(); ++i) {
      for (int ch = 0; ch < reference.channels(); ++ch) {
        const float heard = AudioClip::ToFloat(made[static_cast<std::size_t>(i) * reference.channels() + ch]);
        worst = std::max(worst, std::abs(heard - reference.At(ch, i)));
      }
    }
    EXPECT_LE(worst, 0.5f / 32767 + 1e-6f);
    const auto key = CacheKeyOf(c.name);
    ASSERT_TRUE(key);
    EXPECT_EQ(ReadCachedClip(Folder(), *key), made) << "the made clip is on disk for the next start";
    EXPECT_EQ(MakeClipSamples(c.name), made) << "and read from there";
  }
}

TEST_F(LibraryCacheTest, ASoundCachedClipIsReadInsteadOfSynthesized) {
  const auto key = CacheKeyOf("ScrollTick");
  ASSERT_TRUE(key);
  // A clip no recipe would make: if the library synthesized it anyway, it would come out otherwise.
  const std::vector<AudioClip::Sample> marked(static_cast<std::size_t>(key->frames * key->channels), 1234);
  ASSERT_TRUE(WriteCachedClip(Folder(), *key, marked));
  EXPECT_EQ(MakeClipSamples("ScrollTick"), marked);
}

TEST_F(LibraryCacheTest, ADamagedOrStaleCacheFileIsNeverTrustedAndIsMadeAgain) {
  const std::vector<AudioClip::Sample> expected = MakeClipSamples("GearSwitch");  // also writes the sound file
  const std::filesystem::path file = CachedClipPath(Folder(), "GearSwitch");
  const Bytes good = testing_support::ReadFileBytes(file);
  ASSERT_FALSE(good.empty());
  for (const Damage& d : kDamages) {
    SCOPED_TRACE(d.what);
    Bytes bytes = good;
    d.apply(bytes);
    WriteAll(file, bytes);
    EXPECT_EQ(MakeClipSamples("GearSwitch"), expected);
    EXPECT_EQ(testing_support::ReadFileBytes(file), good) << "the damaged file is replaced by a sound one";
  }
}

TEST(ClipLengths, AClipKnowsItsLengthAndLayoutBeforeItsSamplesAreMade) {
  const auto clip = SynthesizeClip("Music_1");
  ASSERT_NE(clip, nullptr);
  EXPECT_NEAR(clip->length(), 32.0f, 0.01f);
  EXPECT_EQ(clip->channels(), 2);
}

}  // namespace
}  // namespace engine
