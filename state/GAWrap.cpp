// GAWrap over the engine's analytics sink, queueing in SdkWrap until the publisher's SDK is ready.
#include "state/GAWrap.h"

#include <optional>

#include "engine/analytics/AnalyticsSink.h"
#include "state/SdkWrap.h"

// Declares the values that custom dimension 01 may take. Design events go straight to the sink
// once SdkWrap is ready and are held in its lists until then.
void GAWrap::Init() {
    engine::AnalyticsSink::ConfigureAvailableCustomDimensions01(
        {"Vulkan", "OpenGLES3", "OpenGLES2", "Other"});
}

void GAWrap::DesignEvent(const std::string& eventName, std::int32_t count) {
    if (SdkWrap::Ready())
        engine::AnalyticsSink::AddDesignEvent(eventName, count);
    else
        SdkWrap::GAEvents.emplace_back(eventName, count);
}

// Events without a count wait in a list of their own, so that a missing count is not confused with
// a count of 0.
void GAWrap::DesignEvent(const std::string& eventName) {
    if (SdkWrap::Ready())
        engine::AnalyticsSink::AddDesignEvent(eventName, std::nullopt);
    else
        SdkWrap::GAEventNames.push_back(eventName);
}

void GAWrap::CustomEvent1(const std::string& custom) {
    if (SdkWrap::Ready()) engine::AnalyticsSink::SetCustomDimension01(custom);
}
