// UI_ApprovalButton: the approval meter on the HUD (`approval_obj` of View_MainUI): the saved
// approval score, its face and five stars. View_MainUI calls Init once when it starts; a tap on
// `emoji_obj` opens the approval panel. While enabled it listens to "OnApprovalChanged" (a float
// change of the score; nothing in the game announces one yet) and redraws from the saved rating.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
template <class T>
class Fields;
}  // namespace engine

class UI_ApprovalButton : public engine::Behaviour {
public:
    static void Reflect(engine::Fields<UI_ApprovalButton>& f);

    engine::Ref<engine::Image> icon;  // the face
    engine::Ref<engine::Transform> starRoot;
    engine::Ref<engine::Text> score_txt;
    engine::Ref<engine::GameObject> emoji_obj;  // the tap area
    std::vector<std::string> emojis;            // the five faces, glum to glad

    // Reads the saved score and draws the meter.
    void Init();
    // Plays the click and shows the approval panel.
    void OpenPanel();
    void OnApprovalChanged(float value);
    void UpdateEmojiAndStar();

    float Score() const { return score; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<engine::Ref<engine::Image>> stars;
    float score = 3;
};
