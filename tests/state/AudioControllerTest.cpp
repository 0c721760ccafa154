// AudioController: the saved switches reach the tracks and the haptics switch, clips go to the
// right track, a UI sound is followed by a light vibration, and new music replaces the old.
#include "state/AudioController.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/audio/Haptics.h"
#include "engine/audio/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"
#include "engine/save/SaveTestFolder.h"
#include "state/GameData.h"
#include "support/EngineFixture.h"

using engine::Haptics;
using engine::SoundManager;
using engine::SoundTrack;

namespace {

// AudioController is driven with real clips, and the outcome is read from the counters and mute
// flags of SoundManager and Haptics, so nothing has to be heard. Those two and GameData are
// static, so SetUp clears them before it loads a fresh save and opens the device, and TearDown
// clears them again. Tests that need the device begin with REQUIRE_DEVICE and are skipped if it
// did not open.
class AudioControllerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // SDL reads this variable when audio is initialised, so it must be set before Open(). The
        // dummy driver needs no sound hardware; the last argument, 0, leaves a driver already
        // chosen in the environment alone.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        SoundManager::Shutdown();
        Haptics::Reset();
        GameData::Reset();
        store_ = engine::SaveStore::Open(folder_.Path()).store;
        // GameData is handed a reference to the store. TearDown resets GameData while store_, a
        // member, still exists.
        GameData::Init(*store_);
        // Lives until the end of SetUp, so messages logged while the device opens fall to this
        // capture and not to one that a test creates later.
        engine::LogCapture quiet;
        deviceOpen_ = SoundManager::Open();
    }
    void TearDown() override {
        SoundManager::Shutdown();
        Haptics::Reset();
        GameData::Reset();
        EngineTest::TearDown();
    }
    engine::test::SaveTestFolder folder_;
    std::unique_ptr<engine::SaveStore> store_;
    bool deviceOpen_ = false;
    AudioData clips_;
};

// A macro and not a function, because GTEST_SKIP returns from the function it stands in; inside a
// helper it would end the helper and let the test run on.
#define REQUIRE_DEVICE() \
    if (!deviceOpen_) GTEST_SKIP() << "no audio device, not even dummy"

TEST_F(AudioControllerTest, InitAppliesTheSavedSwitchesStartsTheMusicAndLoadsTheReceptions) {
    REQUIRE_DEVICE();
    GameData::SetIsMusicOn(false);
    GameData::SetIsSfxOn(true);
    GameData::SetIsVibrationOn(false);
    SoundManager::MuteTrack(SoundTrack::UI);  // left over: Init must unmute it

    AudioController::Init(0.5f, clips_);
    EXPECT_TRUE(SoundManager::IsTrackMuted(SoundTrack::Music));
    EXPECT_FALSE(SoundManager::IsTrackMuted(SoundTrack::Effect));
    EXPECT_FALSE(SoundManager::IsTrackMuted(SoundTrack::UI));
    EXPECT_FALSE(Haptics::HapticsActive());
    // A muted track still counts as playing: the switch silences the music but does not keep it
    // from starting.
    EXPECT_EQ(SoundManager::PlayingCount(SoundTrack::Music), 1);
    // The reception's music is loaded, ready for the first reception, and not played.
    EXPECT_FALSE(SoundManager::ClipSamples(clips_.Reception_bgm.name).empty());
    // The one start is the game music. A second would mean that loading the reception clip had
    // also played it.
    EXPECT_EQ(SoundManager::StartedCount(SoundTrack::Music), 1);

    // The music plays on, silently, and is heard at its volume once switched on.
    engine::SoundHandle probe = SoundManager::Play(clips_.bgm, SoundTrack::Music, 0.5f);
    // MixedVolume takes the track's mute into account, so a sound asked to play at 0.5 reports 0
    // while the music switch is off.
    EXPECT_EQ(SoundManager::MixedVolume(probe), 0.0f);
    AudioController::SetMusicState(true);
    // The tolerance of 1/128 is about 0.008, so roughly 0.492 to 0.508 passes.
    EXPECT_NEAR(SoundManager::MixedVolume(probe), 0.5f, 1.0f / 128);
}

TEST_F(AudioControllerTest, AButtonPressSoundsAndVibratesEachUnderItsOwnSwitch) {
    REQUIRE_DEVICE();
    struct Case {
        bool sound, vibration;
    };
    for (Case c : {Case{false, true}, Case{true, false}, Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << "sound " << c.sound << " vibration " << c.vibration);
        AudioController::SetSoundState(c.sound);
        AudioController::SetVibrationState(c.vibration);
        // The counters run on from case to case, so the checks compare with the values taken just
        // before the press.
        int started = SoundManager::StartedCount(SoundTrack::UI);
        int vibrations = Haptics::PlayedCount();
        AudioController::PlayUI(clips_.UI_button);
        // The sound is started even when it is switched off, and only the mute keeps it silent. In
        // the first case, sound off and vibration on, the press therefore still counts one start
        // and one vibration.
        EXPECT_EQ(SoundManager::StartedCount(SoundTrack::UI), started + 1);
        EXPECT_EQ(SoundManager::IsTrackMuted(SoundTrack::UI), !c.sound);
        // The one sound switch governs both the UI and the effect track.
        EXPECT_EQ(SoundManager::IsTrackMuted(SoundTrack::Effect), !c.sound);
        EXPECT_EQ(Haptics::PlayedCount(), vibrations + (c.vibration ? 1 : 0));
    }
}

TEST_F(AudioControllerTest, NewMusicReplacesTheOldAndTheGameMusicComesBack) {
    REQUIRE_DEVICE();
    AudioController::PlayBgm(clips_.bgm, 0.5f);
    AudioController::PlayBgm(clips_.Reception_bgm, 0.5f);
    EXPECT_EQ(SoundManager::PlayingCount(SoundTrack::Music), 1);
    AudioController::PlayBgm(clips_.bgm, 0.5f);
    EXPECT_EQ(SoundManager::PlayingCount(SoundTrack::Music), 1);
    // Three calls make three starts, though one piece plays at a time. Returning to the first clip
    // starts it anew and does not resume the earlier playback.
    EXPECT_EQ(SoundManager::StartedCount(SoundTrack::Music), 3);
}

TEST_F(AudioControllerTest, EffectsPlayOnTheEffectTrackAndStopByTheirHandle) {
    REQUIRE_DEVICE();
    engine::SoundHandle siren =
        AudioController::PlaySfx(clips_.Effect_siren_wail, {1, 0, 2}, nullptr, true);
    // Asserted, because the position and stop checks below mean nothing with an empty handle.
    ASSERT_TRUE(siren);
    EXPECT_EQ(SoundManager::PlayingCount(SoundTrack::Effect), 1);
    EXPECT_EQ(SoundManager::SoundPosition(siren), engine::Vector3(1, 0, 2));
    AudioController::StopAudio(siren);
    EXPECT_FALSE(SoundManager::IsPlaying(siren));
    AudioController::StopAudio(siren);  // a second stop is harmless
}

TEST_F(AudioControllerTest, EveryClipOfTheAudioDataIsShipped) {
    REQUIRE_DEVICE();
    engine::LogCapture log;
    // The clips are listed by hand, so a clip added to AudioData must be added here too or this
    // test will not cover it. The speak clips are a list of their own and are appended below.
    std::vector<engine::AudioClip> all = {clips_.bgm,
                                          clips_.UI_button,
                                          clips_.UI_star,
                                          clips_.UI_skill,
                                          clips_.Effect_car_spawn,
                                          clips_.Effect_siren_wail,
                                          clips_.Effect_car_intercept,
                                          clips_.Effect_cash_fly,
                                          clips_.Effect_enemy_spawn,
                                          clips_.Effect_enemy_disappear,
                                          clips_.Effect_station_unlock,
                                          clips_.Reception_bgm};
    all.insert(all.end(), clips_.speak.begin(), clips_.speak.end());
    for (const engine::AudioClip& clip : all) {
        engine::SoundHandle h = AudioController::PlaySfx(clip);
        EXPECT_TRUE(h) << clip.name;
        // Stopping each clip at once keeps it from still sounding while the rest of the list is
        // tried.
        AudioController::StopAudio(h);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace

namespace {

// Read needs a context, but the data here holds only clip names and no object references, so
// deferred references can be dropped.
struct NoRefs : engine::ReadContext {
    void DeferRef(const std::string&, std::function<std::string(engine::GameObject*)>) override {}
};

TEST(AudioData, ReadsClipNamesFromSceneDataAndKeepsTheDefaultsElsewhere) {
    AudioData data;
    NoRefs ctx;
    // The input covers three treatments: a string sets the clip's name, null empties the clip, and
    // a field left out, such as Reception_bgm, keeps its default. The speak array gives one clip
    // per element.
    engine::FieldCodec<AudioData>::Read(
        data, engine::Json::parse(R"({"bgm": "theme", "UI_button": null, "speak": ["a", "b"]})"),
        ctx);
    EXPECT_EQ(data.bgm.name, "theme");
    EXPECT_TRUE(data.UI_button.empty());
    ASSERT_EQ(data.speak.size(), 2u);
    EXPECT_EQ(data.speak[1].name, "b");
    EXPECT_EQ(data.Reception_bgm.name, "Reception_bgm");
    // A number where a clip name belongs is refused with an exception and is not converted to
    // text.
    EXPECT_THROW(
        engine::FieldCodec<AudioData>::Read(data, engine::Json::parse(R"({"bgm": 3})"), ctx),
        engine::FieldError);
}

}  // namespace
