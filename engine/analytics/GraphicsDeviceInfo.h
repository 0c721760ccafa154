// GraphicsDeviceInfo: which graphics interface the game renders with, as device reports name it.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

enum class GraphicsDeviceType { Null, OpenGLCore, OpenGLES2, OpenGLES3, Vulkan };

class GraphicsDeviceInfo {
public:
    // The interface of the current GL context; Null when nothing renders (headless).
    static GraphicsDeviceType Current();
    static std::string_view Name(GraphicsDeviceType type);

    // Pretends another interface is in use (tests); nothing restores the real one.
    static void SetOverrideForTests(std::optional<GraphicsDeviceType> type);
};

}  // namespace engine
