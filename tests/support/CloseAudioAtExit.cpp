// Closes the sound manager when the test program ends, as the game does when it quits: the
// clips it loaded are freed then, so the leak checker sees nothing of ours left.
#include <gtest/gtest.h>

#include "engine/audio/SoundManager.h"

namespace {

struct CloseAudioAtExit : ::testing::Environment {
    void TearDown() override { engine::SoundManager::Shutdown(); }
};

[[maybe_unused]] const bool g_registered =
    (::testing::AddGlobalTestEnvironment(new CloseAudioAtExit), true);

}  // namespace
