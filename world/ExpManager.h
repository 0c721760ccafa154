// ExpManager: the scene singleton that turns the saved experience into the player level. The
// world start-up calls Init first and ShowNextAreaAndRoom once the stations and areas exist;
// the area and station taps read Level.
// So far it holds the level rule only; the level bar and the level-needed looks of the next
// station and area are still to come.
// Not placed in the scene yet: Instance() makes one on first use.
#pragma once

#include <cstdint>

#include "framework/common/SingletonMono.h"

class ExpManager : public Kelvo::Common::SingletonMono<ExpManager> {
public:
    static void Reflect(engine::Fields<ExpManager>&) {}

    // The saved experience, then the level of the Exp table: the id of the first row whose
    // total is above it, or the last row's id at or beyond the last total.
    void Init();
    // Marks the next station and area that the level does not reach yet.
    void ShowNextAreaAndRoom();

    int Level() const { return level; }

private:
    std::int32_t exp = 0;
    int level = 1;
};
