// Reads the graphics interface from the current SDL GL context's profile and version.
#include "engine/analytics/GraphicsDeviceInfo.h"

#include <SDL.h>

namespace engine {
namespace {

// While this holds a value, Current returns it without asking SDL; setting nullopt brings
// detection back.
std::optional<GraphicsDeviceType> g_override;

}  // namespace

GraphicsDeviceType GraphicsDeviceInfo::Current() {
    if (g_override) return *g_override;
    // Must precede the attribute queries, which need a current context.
    if (SDL_GL_GetCurrentContext() == nullptr) return GraphicsDeviceType::Null;
    int profile = 0;
    int major = 0;
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, &profile);
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, &major);
    // ES with major version 3 gives OpenGLES3, and a lower major gives OpenGLES2. Every other
    // profile, compatibility included, is reported as OpenGLCore; Vulkan can come only from the
    // override.
    if (profile == SDL_GL_CONTEXT_PROFILE_ES)
        return major >= 3 ? GraphicsDeviceType::OpenGLES3 : GraphicsDeviceType::OpenGLES2;
    return GraphicsDeviceType::OpenGLCore;
}

std::string_view GraphicsDeviceInfo::Name(GraphicsDeviceType type) {
    switch (type) {
        case GraphicsDeviceType::Null:
            return "Null";
        case GraphicsDeviceType::OpenGLCore:
            return "OpenGLCore";
        case GraphicsDeviceType::OpenGLES2:
            return "OpenGLES2";
        case GraphicsDeviceType::OpenGLES3:
            return "OpenGLES3";
        case GraphicsDeviceType::Vulkan:
            return "Vulkan";
    }
    // Reached only by a value outside the enum, such as a cast integer.
    return "Unknown";
}

void GraphicsDeviceInfo::SetOverrideForTests(std::optional<GraphicsDeviceType> type) {
    g_override = type;
}

}  // namespace engine
