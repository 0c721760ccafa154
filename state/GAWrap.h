// GAWrap: the game's only door to the analytics service. Design events go out at once when the
// publisher's SDK is ready and wait in SdkWrap's queue otherwise.
#pragma once

#include <cstdint>
#include <string>

class GAWrap {
public:
    // Declares the values of custom dimension 1.
    static void Init();
    static void DesignEvent(const std::string& eventName, std::int32_t count);
    static void DesignEvent(const std::string& eventName);
    // Dropped when the SDK is not ready yet.
    static void CustomEvent1(const std::string& custom);
};
