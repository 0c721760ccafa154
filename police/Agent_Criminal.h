// Agent_Criminal: a criminal's markers and effects. Its fleeing-thief component moves it; this
// shows the spawn marker and plays the spawn sound when it first runs, and switches its icon
// and plays its effect when it is caught.
#pragma once

#include "police/Agent_Base.h"

namespace engine {
class FeedbackPlayer;
class GameObject;
}  // namespace engine

class Agent_Criminal : public Agent_Base {
public:
    static void Reflect(engine::Fields<Agent_Criminal>& f);

    engine::Ref<engine::GameObject> police;  // the car after it; empty while none is
    engine::Ref<engine::FeedbackPlayer> dieEffect;
    engine::Ref<engine::GameObject> fxNode;
    engine::Ref<engine::GameObject> dottips;
    engine::Ref<engine::GameObject> bubble_talk;
    engine::Ref<engine::GameObject> carModel;
    engine::Ref<engine::GameObject> escapeIcon;
    engine::Ref<engine::GameObject> arrestedIcon;
    int criminalId = 0;

    void ChangeToArrestIcon();
    void PlayArrestedEffect();

protected:
    void Start() override;
};
