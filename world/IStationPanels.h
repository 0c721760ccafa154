// IStationPanels: what the world's taps and unlocks ask of the head-up display: open a
// station's upgrade panel, the level-up and unlock bubbles, the double-speed button. The main
// UI view registers itself while it exists (Registered<IStationPanels>::Set); with none
// registered a tap on a built station opens nothing and the bubbles read as closed.
#pragma once

#include "world/Registered.h"

class IStationPanels {
public:
    virtual ~IStationPanels() = default;
    virtual void OpenUpgradePanel(int stationId) = 0;
    // Whether the level-up bubble is shown and belongs to this station.
    virtual bool IsLevelUpBubbleShownFor(int stationId) const = 0;
    // Hides the unlock bubble and the level-up bubble.
    virtual void HideStationBubbles() = 0;
    virtual void ShowDoubleSpeedButton() = 0;
};
