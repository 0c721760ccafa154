// View_UpgradePopup: the station upgrade panel. A tap on a built station opens it through the
// main view (View_MainUI::OpenUpgradePanel -> Init). It shows the station's name and up to three
// rows (UI_UpgradeItem) by the kind of station; the arrows step to the previous and next built
// station, skipping unbuilt ones and the secretary station; the two page tabs switch between the
// president's office and the secretary station. The reception start and the guide close it by
// switching its object off. Its buys publish no "OnStationLevelUp".
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "framework/ui/UIPanel.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
template <class T>
class Fields;
}  // namespace engine

class StationEntity;
class UI_UpgradeItem;

class View_UpgradePopup : public Kelvo::UI::UIPanel {
public:
    static void Reflect(engine::Fields<View_UpgradePopup>& f);

    // --- Scene references -------------------------------------------------------------------
    engine::Ref<engine::Text> name_text;
    engine::Ref<engine::RectTransform> scrollView;  // the sheet, sized to the rows
    engine::Ref<engine::RectTransform> top;         // the title bar over the sheet
    engine::Ref<engine::GameObject> page;           // the page-tab bar
    engine::Ref<engine::GameObject> content;        // parent of the three rows
    engine::Ref<engine::GameObject> close1_obj, close2_obj, left_obj, right_obj;
    engine::Ref<engine::GameObject> buttonPage1, buttonPage2;

    static constexpr float kPageBarHeight = 100;  // canvas units the page bar adds to the sheet
    static constexpr float kTopOverlap = 30;      // the title bar overlaps the sheet by this

    // Opens the panel on a station.
    void Init(int stationId);
    // The first row (the guide points at it); null when the content has no rows.
    UI_UpgradeItem* UpgradeItem() const;

    // Button handlers.
    void Close();
    void UpdatePreviousStation();
    void UpdateNextStation();
    void InitPage1();
    void InitPage2();

    int StationId() const { return stationId; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void InitButton();
    void ShowLeftRightObj();
    void ShowStation(int id);
    void SetPageLooks(bool firstPage);
    void MoveCameraToStation();
    std::vector<UI_UpgradeItem*> Rows() const;
    static bool IsBuilt(int id);
    engine::Sequence UpdateUI();

    int stationId = 0;
    engine::Ref<StationEntity> stationEntity;
    int maxStationId = -1;  // the highest built station, as the arrows last saw it
};
