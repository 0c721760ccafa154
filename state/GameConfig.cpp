// The build setting's start: overlay and log output off outside the test build; 60 fps.
#include "state/GameConfig.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

ENGINE_REGISTER_COMPONENT(GameConfig)

void GameConfig::Awake() {
    SingletonMono<GameConfig>::Awake();
    if (launchBuildType_) BuildType = *launchBuildType_;
}

void GameConfig::Start() {
    if (BuildType != EBuildType::Test) {
        // The overlay lives in the debug tools; it is found by its registered name so that this
        // layer need not know it.
        for (engine::Behaviour* b : gameObject()->GetComponents<engine::Behaviour>()) {
            if (b != this && b->TypeName() == "FpsText") b->SetEnabled(false);
        }
        engine::Log::SetEnabled(false);
    }
    // The app's loop caps the frame rate at this value in every build.
    frameRate_ = TargetFrameRate;
}
