// SdkWrap over the engine's publisher SDK stand-in.
#include "state/SdkWrap.h"

#include "engine/analytics/GraphicsDeviceInfo.h"
#include "engine/analytics/PublisherSdk.h"
#include "engine/core/Log.h"
#include "state/GAWrap.h"

void SdkWrap::Init() {
    engine::PublisherSdk::SetReadyListener(&SdkWrap::OnReady);
    engine::PublisherSdk::Initialize();
    GAWrap::Init();
}

void SdkWrap::OnReady() {
    engine::Log::Info("on_sdk_ready");
    _ready = true;
    UploadGAData();
}

void SdkWrap::UploadGAData() {
    using engine::GraphicsDeviceType;
    GraphicsDeviceType device = engine::GraphicsDeviceInfo::Current();
    engine::Log::Info(std::string("当前图形API: ") +
                      std::string(engine::GraphicsDeviceInfo::Name(device)));
    switch (device) {
        case GraphicsDeviceType::OpenGLES2:
            GAWrap::CustomEvent1("OpenGLES2");
            break;
        case GraphicsDeviceType::Vulkan:
            GAWrap::CustomEvent1("Vulkan");
            break;
        case GraphicsDeviceType::OpenGLES3:
            GAWrap::CustomEvent1("OpenGLES3");
            break;
        default:
            GAWrap::CustomEvent1("Other");
            break;
    }
    // Swapped out first: a send cannot queue again now that the flag is set, but this keeps the
    // loop safe whatever a sender does.
    std::vector<GAEventData> events;
    events.swap(GAEvents);
    for (const GAEventData& e : events) GAWrap::DesignEvent(e.eventName, e.value);
    std::vector<std::string> names;
    names.swap(GAEventNames);
    for (const std::string& name : names) GAWrap::DesignEvent(name);
}

void SdkWrap::Reset() {
    _ready = false;
    GAEvents.clear();
    GAEventNames.clear();
}
