// The sound manager on the dummy audio driver: handles, stopping, muting, presets, missing clips,
// preloading and the silent run without a device; and the shipped music loops without a click.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>
#include <vector>

#include "engine/audio/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/KeptFile.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/save/SaveTestFolder.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// A 16-bit mono WAV of a quiet sine.
void WriteWav(const std::filesystem::path& file, float seconds) {
    const uint32_t rate = 22050;
    // The fraction is cut off: 2 s give 44100 frames, 0.05 s give 1102.
    const uint32_t frames = static_cast<uint32_t>(seconds * rate);
    std::vector<int16_t> samples(frames);
    for (uint32_t i = 0; i < frames; ++i)
        samples[i] = static_cast<int16_t>(3000.0 * std::sin(6.2831853 * 440.0 * i / rate));
    // Both helpers write the value's bytes as they lie in memory. WAV fields are little-endian, so
    // the header relies on a little-endian machine.
    auto u32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<char*>(&v), 4); };
    auto u16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<char*>(&v), 2); };
    std::ofstream o(file, std::ios::binary);
    o.write("RIFF", 4);
    // The RIFF size leaves out the first 8 bytes of the file: 36 more header bytes plus 2 per
    // sample, so 36 + 2204 = 2240 for the 0.05 s clip.
    u32(o, 36 + frames * 2);
    o.write("WAVEfmt ", 8);
    u32(o, 16);
    // The two equal values are different fields: the format tag for PCM, then the channel count.
    // Rate, bytes per second, bytes per frame and bits per sample must follow in this order.
    u16(o, 1);
    u16(o, 1);
    u32(o, rate);
    u32(o, rate * 2);
    u16(o, 2);
    u16(o, 16);
    o.write("data", 4);
    u32(o, frames * 2);
    o.write(reinterpret_cast<const char*>(samples.data()), frames * 2);
}

// Gives each test its own data folder with two generated clips, which the sound manager finds by
// name under "audio". The manager, the data folder setting and the kept-file folder are all
// process-wide, so whatever a test changes there has to be undone in TearDown.
class SoundManagerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The final 0 keeps a driver already chosen in the environment. The variable has to be set
        // before SDL opens its audio.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::string pattern =
            (std::filesystem::temp_directory_path() / "dos-audio-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable string, and the path
        // may only be taken from it afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        std::filesystem::create_directories(folder_ / "audio");
        WriteWav(folder_ / "audio" / "long.wav", 2.0f);
        WriteWav(folder_ / "audio" / "blip.wav", 0.05f);
        oldDataDir_ = Paths::DataDir();
        Paths::SetDataDir(folder_.string());
        // Closes what an earlier test may have left open and drops its loaded clips; each test
        // then opens the device itself.
        SoundManager::Shutdown();
    }
    void TearDown() override {
        SoundManager::Shutdown();
        // The empty function and the empty path take back what single tests install. The opener
        // matters most: a test's opener may refer to that test's local variables, which are
        // already gone here.
        SoundManager::SetDeviceOpenerForTests({});
        KeptFile::SetFolder({});
        SoundManager::Shutdown();
        Paths::SetDataDir(oldDataDir_);
        // With an error code, a failed removal is ignored instead of throwing out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
        EngineTest::TearDown();
    }
    // Skips when this machine cannot open even the dummy driver.
    bool DeviceOpens() { return SoundManager::Open(); }

    std::filesystem::path folder_;
    std::string oldDataDir_;
};

// This is a macro because GTEST_SKIP returns from the function it stands in; inside a helper it
// would leave only the helper and the test would go on. The log capture ends with the block,
// before a test starts its own.
#define REQUIRE_DEVICE()                                                       \
    do {                                                                       \
        LogCapture quiet;                                                      \
        if (!DeviceOpens()) GTEST_SKIP() << "no audio device, not even dummy"; \
    } while (0)

TEST_F(SoundManagerTest, PlayReturnsAHandleThatStopsOnlyItsOwnSound) {
    REQUIRE_DEVICE();
    // The last argument makes the sound loop, so only a Stop can end it while the test looks at
    // it.
    SoundHandle a = SoundManager::Play("long", SoundTrack::Effect, 1, {}, nullptr, true);
    SoundHandle b = SoundManager::Play("long", SoundTrack::Effect, 1, {}, nullptr, true);
    ASSERT_TRUE(a);
    ASSERT_TRUE(b);
    EXPECT_NE(a, b);
    EXPECT_TRUE(SoundManager::IsPlaying(a));
    SoundManager::Stop(a);
    EXPECT_FALSE(SoundManager::IsPlaying(a));
    EXPECT_TRUE(SoundManager::IsPlaying(b));
    // Stopped, never issued and empty handles are harmless.
    SoundManager::Stop(a);
    SoundManager::Stop(SoundHandle{987654});
    SoundManager::Stop(SoundHandle{});
    EXPECT_TRUE(SoundManager::IsPlaying(b));
}

TEST_F(SoundManagerTest, AStaleHandleCannotStopTheNextSoundOnItsChannel) {
    REQUIRE_DEVICE();
    SoundHandle first = SoundManager::Play("long", SoundTrack::UI, 1, {}, nullptr, true);
    SoundManager::Stop(first);
    // The channel freed by the stop can be used again here, so the old handle must identify the
    // sound it was issued for and not merely a channel.
    SoundHandle second = SoundManager::Play("long", SoundTrack::UI, 1, {}, nullptr, true);
    SoundManager::Stop(first);
    EXPECT_TRUE(SoundManager::IsPlaying(second));
}

TEST_F(SoundManagerTest, AFinishedSoundEndsItsHandle) {
    REQUIRE_DEVICE();
    SoundHandle h = SoundManager::Play("blip", SoundTrack::Effect);
    ASSERT_TRUE(h);
    // The clip lasts 50 ms; the deadline turns a sound that never ends into a failed check instead
    // of a hanging test.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (SoundManager::IsPlaying(h) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(SoundManager::IsPlaying(h));
    SoundManager::Stop(h);  // harmless
    // -1 means that the handle has no sound any more, which keeps it apart from 0, the volume of a
    // muted sound that is still playing.
    EXPECT_EQ(SoundManager::MixedVolume(h), -1.0f);
}

TEST_F(SoundManagerTest, MutingATrackSilencesOnlyThatTrackAndKeepsItsSoundsGoing) {
    REQUIRE_DEVICE();
    // The volume differs from 1 so that unmuting can be seen to restore the sound's own volume and
    // not simply full volume.
    SoundHandle fx = SoundManager::Play("long", SoundTrack::Effect, 0.5f, {}, nullptr, true);
    SoundHandle ui = SoundManager::Play("long", SoundTrack::UI, 1.0f, {}, nullptr, true);
    SoundManager::MuteTrack(SoundTrack::Effect);
    EXPECT_TRUE(SoundManager::IsTrackMuted(SoundTrack::Effect));
    EXPECT_EQ(SoundManager::MixedVolume(fx), 0.0f);
    EXPECT_EQ(SoundManager::MixedVolume(ui), 1.0f);
    // A sound started on a muted track is silent from its first sample.
    SoundHandle later = SoundManager::Play("long", SoundTrack::Effect, 1.0f, {}, nullptr, true);
    EXPECT_TRUE(SoundManager::IsPlaying(later));
    EXPECT_EQ(SoundManager::MixedVolume(later), 0.0f);

    SoundManager::UnmuteTrack(SoundTrack::Effect);
    // SDL_mixer holds volumes as whole steps from 0 to 128, so a volume read back may be off by up
    // to one step.
    EXPECT_NEAR(SoundManager::MixedVolume(fx), 0.5f, 1.0f / 128);
    EXPECT_EQ(SoundManager::MixedVolume(later), 1.0f);
    EXPECT_TRUE(SoundManager::IsPlaying(fx));
}

TEST_F(SoundManagerTest, TrackPresetsScaleTheVolumeAndMusicLoops) {
    REQUIRE_DEVICE();
    EXPECT_TRUE(SoundManager::Preset(SoundTrack::Music).loop);
    EXPECT_FALSE(SoundManager::Preset(SoundTrack::Effect).loop);
    SoundManager::SetPreset(SoundTrack::UI, PlayOptions{0.5f, false});
    // The preset's volume and the one given to Play are multiplied: 0.5 * 0.5 = 0.25. The explicit
    // loop argument wins over the preset's false, so this sound is still there at the end of the
    // test.
    SoundHandle ui = SoundManager::Play("long", SoundTrack::UI, 0.5f, {}, nullptr, true);
    EXPECT_NEAR(SoundManager::MixedVolume(ui), 0.25f, 1.0f / 128);

    // The music preset loops even when Play does not ask for it: a 50 ms clip still plays well
    // after its end.
    SoundHandle music = SoundManager::Play("blip", SoundTrack::Music);
    // Six times the clip's length: without looping the sound would be long over.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(SoundManager::IsPlaying(music));
    SoundManager::StopTrack(SoundTrack::Music);
    EXPECT_FALSE(SoundManager::IsPlaying(music));
    EXPECT_TRUE(SoundManager::IsPlaying(ui));
}

TEST_F(SoundManagerTest, ASoundFollowsItsTransformWhileTheObjectLives) {
    REQUIRE_DEVICE();
    GameObject* car = GameObject::Create("car");
    car->transform()->SetPosition({1, 0, 0});
    SoundHandle h = SoundManager::Play("long", SoundTrack::Effect, 1, {}, car->transform(), true);
    SoundHandle fixed = SoundManager::Play("long", SoundTrack::Effect, 1, {5, 0, 5}, nullptr, true);
    car->transform()->SetPosition({3, 0, 4});
    // The followed position is picked up during a frame, so the move needs a step before it can be
    // read from the sound.
    Step();
    EXPECT_EQ(SoundManager::SoundPosition(h), Vector3(3, 0, 4));
    EXPECT_EQ(SoundManager::SoundPosition(fixed), Vector3(5, 0, 5));
    // The object is gone at once, so the next step must not read its transform; the sound plays on
    // at the last position it took, (3, 0, 4).
    Object::DestroyImmediate(car);
    Step();
    EXPECT_EQ(SoundManager::SoundPosition(h), Vector3(3, 0, 4));
    EXPECT_TRUE(SoundManager::IsPlaying(h));
}

TEST_F(SoundManagerTest, AMissingClipIsReportedOnceAndPlaysNothing) {
    REQUIRE_DEVICE();
    LogCapture log;
    EXPECT_FALSE(SoundManager::Play("no_such_clip", SoundTrack::Effect));
    // Asked for on another track, to show that the single report goes by clip and not by track.
    EXPECT_FALSE(SoundManager::Play("no_such_clip", SoundTrack::UI));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "no_such_clip"), 1);
    EXPECT_FALSE(SoundManager::Play(AudioClip{}, SoundTrack::Effect));  // no clip given
    EXPECT_TRUE(SoundManager::Play("blip", SoundTrack::Effect));
    // Still 1: an empty clip is refused without an error of its own.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

// A preloaded clip is ready without a sound being played; a missing one is reported once, not
// again when it is played.
TEST_F(SoundManagerTest, PreloadKeepsTheSamplesWithoutPlaying) {
    REQUIRE_DEVICE();
    LogCapture log;
    EXPECT_TRUE(SoundManager::ClipSamples("long").empty());
    // The samples were empty just before, so whatever ClipSamples returns next was put there by
    // Preload alone.
    EXPECT_TRUE(SoundManager::Preload("long"));
    EXPECT_FALSE(SoundManager::ClipSamples("long").empty());
    for (SoundTrack track : {SoundTrack::Music, SoundTrack::Effect, SoundTrack::UI})
        EXPECT_EQ(SoundManager::StartedCount(track), 0);
    EXPECT_FALSE(SoundManager::Preload("no_such_clip"));
    EXPECT_FALSE(SoundManager::Play("no_such_clip", SoundTrack::Music));
    EXPECT_FALSE(SoundManager::Preload(AudioClip{}));
    // Three refusals but one error: Preload reported the missing clip, the later Play stays quiet
    // about it, and the empty clip is not reported.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "no_such_clip"), 1);
}

TEST_F(SoundManagerTest, WithoutADeviceTheGameRunsSilentAfterOneWarning) {
    int opens = 0;
    // Counts the attempts and always fails. It holds a reference to the local counter, so it must
    // not be called after this test body; TearDown replaces it.
    SoundManager::SetDeviceOpenerForTests([&opens](std::string& error) {
        ++opens;
        error = "forced failure";
        return false;
    });
    LogCapture log;
    EXPECT_FALSE(SoundManager::Play("long", SoundTrack::Music));
    EXPECT_FALSE(SoundManager::Play("blip", SoundTrack::UI));
    // Without a device even a missing clip is not reported, as the error count of 0 below
    // requires.
    EXPECT_FALSE(SoundManager::Play("no_such_clip", SoundTrack::Effect));
    EXPECT_FALSE(SoundManager::Preload("long"));
    EXPECT_FALSE(SoundManager::Open());
    SoundManager::MuteTrack(SoundTrack::Effect);
    SoundManager::UnmuteTrack(SoundTrack::Effect);
    SoundManager::StopTrack(SoundTrack::Music);
    SoundManager::Stop(SoundHandle{1});
    Step(3);
    EXPECT_TRUE(SoundManager::IsSilent());
    // The failure is remembered: several calls need the device, the explicit Open among them, yet
    // the opener runs once.
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "forced failure"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// A clip of a few seconds is kept as converted for the device and taken again as the very samples
// of a conversion; a kept conversion that does not fit (garbled, or made for another device
// format) is converted anew and kept over; a short clip is not kept.
TEST_F(SoundManagerTest, ALongClipIsKeptConvertedAndTakenAsTheSameSamples) {
    REQUIRE_DEVICE();
    WriteWav(folder_ / "audio" / "song.wav", 4.0f);
    // Shutting down first drops the loaded clips and makes the next Play open the device at the
    // given frequency, so each call loads "song" afresh. The short clip is played too, so that its
    // absence from the kept files means something. The samples are copied, since the next call's
    // Shutdown releases them.
    auto convert = [](int frequency) {
        SoundManager::Shutdown();
        SoundManager::SetDeviceOpenerForTests([frequency](std::string& error) {
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
                Mix_OpenAudio(frequency, MIX_DEFAULT_FORMAT, 2, 1024) == 0)
                return true;
            error = SDL_GetError();
            return false;
        });
        EXPECT_TRUE(SoundManager::Play("song", SoundTrack::Music));
        SoundManager::Play("blip", SoundTrack::UI);
        return std::string(SoundManager::ClipSamples("song"));
    };
    // Both references are made while no folder for kept files is set, so they are sure to be fresh
    // conversions.
    const std::string at44 = convert(44100);
    const std::string at48 = convert(48000);
    // 4 s of 16-bit stereo at 44100 Hz are 4 * 44100 * 4 = 705600 bytes; the limit leaves some
    // room for the converter.
    ASSERT_GT(at44.size(), 600000u);
    ASSERT_NE(at44, at48);

    KeptFile::SetFolder(folder_ / "kept");
    // The path does not contain the device format, so a conversion for another frequency replaces
    // the one before it.
    const std::filesystem::path kept = folder_ / "kept" / "sounds" / "song.pcm";
    const std::string none = "\"song\": no kept conversion to use: ";
    struct Case {
        const char* what;
        std::function<void()> before;
        int frequency;
        const char* refused;  // why the kept conversion is not taken; null: it is
    };
    // Changes one bit in the middle and leaves the size alone, so only a check of the contents can
    // notice it.
    auto flipByte = [&kept] {
        std::string bytes = test::SaveTestFolder::ReadBytes(kept);
        bytes[bytes.size() / 2] ^= 0x01;
        test::SaveTestFolder::WriteBytes(kept, bytes);
    };
    // The order matters, as each row starts from the file the one before it left. The first writes
    // it and the second takes it; the third spoils it and has it written again, which the fourth
    // proves; the fifth replaces it with one for 48000 Hz, which the sixth takes.
    const std::vector<Case> cases = {
        {"the first run", [] {}, 44100, "does not exist"},
        {"the next run", [] {}, 44100, nullptr},
        {"a garbled kept file", flipByte, 44100, "is garbled"},
        {"the run after it", [] {}, 44100, nullptr},
        {"another device format", [] {}, 48000, "was made from other inputs"},
        {"that format again", [] {}, 48000, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        LogCapture log;
        const std::string samples = convert(c.frequency);
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both sample buffers, some 700
        // kB each, on a mismatch.
        EXPECT_TRUE(samples == (c.frequency == 44100 ? at44 : at48)) << "other samples";
        if (c.refused)
            EXPECT_EQ(log.Count(LogLevel::Info, none + kept.string() + " " + c.refused), 1);
        else
            EXPECT_EQ(log.Count(LogLevel::Info, none), 0);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        EXPECT_TRUE(std::filesystem::exists(kept));
        EXPECT_FALSE(std::filesystem::exists(folder_ / "kept" / "sounds" / "blip.pcm"));
    }
}

// A click at the loop point is a kink (second difference) far sharper than the wave's own
// curvature around it: compare the join with the 64 samples on each side of it.
TEST(ShippedMusic, LoopsWithoutAClick) {
    // This is a plain TEST without the fixture, so the names lead to the real data folder and not
    // to generated clips.
    for (const char* name : {"bgm", "Reception_bgm", "Effect_siren_wail"}) {
        SCOPED_TRACE(name);
        std::ifstream in(SoundManager::ClipPath(name), std::ios::binary);
        ASSERT_TRUE(in) << SoundManager::ClipPath(name);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        // 44 header bytes plus 256 bytes, which is 128 samples: enough for 64 on each side of the
        // join.
        ASSERT_GT(bytes.size(), 44u + 256u);
        ASSERT_EQ(std::string(bytes.data() + 36, 4), "data");  // the plain header the tool writes
        size_t n = (bytes.size() - 44) / 2;
        std::vector<int16_t> s(n);
        std::memcpy(s.data(), bytes.data() + 44, n * 2);
        // The index wraps around, so the sample after the last one is the first, just as in a
        // loop. The previous sample is written i + n - 1 because i - 1 would wrap below zero for
        // the unsigned 0.
        auto at = [&](size_t i) { return static_cast<int>(s[i % n]); };
        // A steady slope gives 0: samples 10, 20, 30 make 30 - 40 + 10. A jump stands out: 10, 20,
        // 90 make 90 - 40 + 10 = 60.
        auto kink = [&](size_t i) { return std::abs(at(i + 1) - 2 * at(i) + at(i + n - 1)); };
        int local = 0;
        // Starts at 1, which leaves out samples 0 and n - 1: their kinks reach across the join and
        // must not raise the limit they are measured against.
        for (size_t i = 1; i <= 64; ++i) local = std::max({local, kink(i), kink(n - 1 - i)});
        EXPECT_LE(std::max(kink(0), kink(n - 1)), 2 * local);
    }
}

}  // namespace
