// SdkWrap: starts the publisher's SDK, knows whether it has reported ready, and holds the design
// events raised before that moment until they can be sent.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class SdkWrap {
public:
    struct GAEventData {
        std::string eventName;
        std::int32_t value;
        GAEventData(std::string eventName, std::int32_t value)
            : eventName(std::move(eventName)), value(value) {}
    };

    // Registers OnReady, starts the publisher's SDK, then GAWrap::Init. The loading scene calls
    // it once.
    static void Init();
    static bool Ready() { return _ready; }
    // The ready listener.
    static void OnReady();
    // Sets the custom dimension from the graphics interface, then sends the held events.
    static void UploadGAData();

    // Back to the start state (tests).
    static void Reset();

    static inline std::vector<GAEventData> GAEvents;
    static inline std::vector<std::string> GAEventNames;

private:
    static inline bool _ready = false;
};
