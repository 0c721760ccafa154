// GameConfig: the scene's build setting. When it starts outside the test build it switches off
// the frame-rate overlay on its object and the engine's log output for the run.
#pragma once

#include <optional>

#include "engine/core/Reflect.h"
#include "framework/common/SingletonMono.h"
#include "state/EBuildType.h"

class GameConfig : public Kelvo::Common::SingletonMono<GameConfig> {
public:
    static constexpr int TargetFrameRate = 60;

    static void Reflect(engine::Fields<GameConfig>& f) { f("BuildType", &GameConfig::BuildType); }

    EBuildType BuildType = EBuildType::APK;

    // The build type named on the command line; it replaces the scene's value of every
    // GameConfig created while it is set.
    static void SetLaunchBuildType(std::optional<EBuildType> type) { launchBuildType_ = type; }
    static std::optional<EBuildType> LaunchBuildType() { return launchBuildType_; }

    // The target frame rate set when a GameConfig starts (0 before any has).
    static int FrameRate() { return frameRate_; }

protected:
    void Awake() override;
    void Start() override;

private:
    static inline std::optional<EBuildType> launchBuildType_;
    static inline int frameRate_ = 0;
};
