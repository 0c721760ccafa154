// UI_Level: the level bar on the top bar: the player's level as a number and the progress toward
// the next level as a bar. The experience manager feeds it through ILevelBar (registered while
// the bar exists): the first Init sets the bar at once; every later one plays the update
// sequence: 2 s of game time, the star effect, the bar animated over 0.5 s (filling up and
// wrapping once when the level rose). A risen level then sends the analytics event, flies the
// camera (CameraManager's camera control) to the first station that this level unlocks, shows
// the level-up message 0.5 s later when that level is 2, and 1 s later flies on to the first
// area it unlocks. A new Init abandons a running sequence at any step and starts over.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "world/ILevelBar.h"

namespace engine {
class FeedbackPlayer;
class Slider;
class Text;
class Transform;
template <class T>
class Fields;
}  // namespace engine

class UI_Level : public engine::Behaviour, public ILevelBar {
public:
    static void Reflect(engine::Fields<UI_Level>& f);

    engine::Ref<engine::Slider> slider;          // progress toward the next level, 0 to 1
    engine::Ref<engine::Text> level_text;        // the level
    engine::Ref<engine::Text> progress_txt;      // hidden when the bar is created
    engine::Ref<engine::FeedbackPlayer> starFx;  // played as the bar starts to move

    static constexpr float kWaitBeforeUpdate = 2;    // game seconds before the bar moves
    static constexpr float kFillDuration = 0.5f;     // game seconds of the bar's animation
    static constexpr float kDialogueDelay = 0.5f;    // after the station flight, at level 2
    static constexpr float kAreaFlightDelay = 1;     // before the flight to the area
    static constexpr int kLevelUpDialogueLevel = 2;  // the level that brings the message
    static constexpr float kDialogueHeight = 300;

    void Init(int level, float progress) override;

    int DisplayLevel() const { return displayLevel; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Sequence UpdateExp();
    engine::Sequence AnimateBar(bool risen);
    // The first station, then the first area, whose UnlockLv is `level`, by id from 0; null
    // when there is none.
    static engine::Transform* StationUnlockedAt(int level);
    static engine::Transform* AreaUnlockedAt(int level);
    static void FlyCameraTo(engine::Transform* place);
    static void ShowLevelUpDialogue();
    void SetBar(float value) const;
    void SetLevelText(int shown) const;

    int displayLevel = -1;  // the level the bar has announced; -1 until the first Init
    int level = 0;          // the values of the latest Init
    float progress = 0;
};
