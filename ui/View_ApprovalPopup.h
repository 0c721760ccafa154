// View_ApprovalPopup: the approval panel, opened by the approval meter (UI_ApprovalButton). It
// shows the saved score, its face, five stars and the income bonus text ("+N%" from a score of 3
// up, "-N%" below), and a tips box toggled by `tips_obj`. The first time it becomes active it
// reads the saved rating, and again at every reopening; while enabled it listens to
// "OnApprovalChanged" and redraws from the saved rating. Its close buttons and background hide it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/ui/UIPanel.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
template <class T>
class Fields;
}  // namespace engine

class View_ApprovalPopup : public Kelvo::UI::UIPanel {
public:
    static void Reflect(engine::Fields<View_ApprovalPopup>& f);

    engine::Ref<engine::Image> icon;  // the face
    engine::Ref<engine::Transform> starRoot;
    engine::Ref<engine::Text> score_txt;
    engine::Ref<engine::Text> profit_txt;   // shown from a score of 3 up
    engine::Ref<engine::Text> profit2_txt;  // shown below 3
    std::vector<std::string> emojis;        // the five faces, glum to glad
    engine::Ref<engine::GameObject> close_obj, close2_obj;
    engine::Ref<engine::GameObject> tips_obj, tips_content_obj, tips_close_obj;

    void ClosePanel();
    void ShowTips();
    void HideTips();
    void OnApprovalChanged(float value);
    void UpdateEmojiAndStar();

    float Score() const { return score; }

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    std::vector<engine::Ref<engine::Image>> stars;
    float score = 3;
};
