// View_NewCarPopup: the police mode's panel that announces a new car; while it is open the game
// stands still. Nothing in the game calls Init: the panel opens only when something switches its
// object on. It holds its own pause of the time scale from enable to disable, so closing it
// leaves any other pause standing and keeps a boost that runs (or ended) meanwhile.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "framework/ui/UIPanel.h"

namespace engine {
class Image;
class Text;
template <class T>
class Fields;
}  // namespace engine

class View_NewCarPopup : public Kelvo::UI::UIPanel {
public:
    static void Reflect(engine::Fields<View_NewCarPopup>& f);

    engine::Ref<engine::Text> carName_text;  // design data; nothing writes it
    engine::Ref<engine::Image> car_img;      // design data; nothing sets it
    engine::Ref<engine::GameObject> close_obj;
    engine::Ref<engine::GameObject> sendOut_obj;
    float originalTimeScale = 1;  // the time scale when the panel opened; only recorded

    // Switches the panel on; the station id is not used.
    void Init(int stationId);
    // Both buttons: the click, then the panel goes off.
    void OnCloseButtonClicked();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::TimePause pause_;
};
