// UI_RecrptionButton: a plain start button for a reception of the first main group, beside the
// document counter; it counts no documents. The head-up display holds one, switched off. Its tap
// starts the reception (IReception), switches the button off, closes the upgrade panel and
// clears the top bar's counter; it leaves "ReceptionId" and the counter's target alone.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class Slider;
class Text;
template <class T>
class Fields;
}  // namespace engine

class UI_RecrptionButton : public engine::Behaviour {
public:
    static void Reflect(engine::Fields<UI_RecrptionButton>& f);

    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> progress_txt;
    engine::Ref<engine::GameObject> receive_obj;  // the button

    // Nothing changes (a warning says why) when no reception can start.
    void StartReception();

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
};
