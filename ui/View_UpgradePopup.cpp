// View_UpgradePopup: opening on a station, the rows by kind of station, arrows, pages, layout.
#include "ui/View_UpgradePopup.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/common/Tools.h"
#include "state/AudioController.h"
#include "state/GameData.h"
#include "ui/UI_UpgradeItem.h"
#include "world/GameClips.h"
#include "world/RoomEntity.h"
#include "world/StationEntity.h"
#include "world/StationManager.h"

namespace {

using Kelvo::Common::Tools;

// Drives the upgrade panel from one value, `stationId`. Init and ShowStation set it, InitButton
// then picks the rows, ShowLeftRightObj the arrows, and UpdateUI fits the sheet a frame later.
// Tabs go through Init, arrows through ShowStation. Stations 0 and 1 are told apart by id, the
// others by whether they carry a RoomEntity.
constexpr int kPresidentStation = 0;
constexpr int kSecretaryStation = 1;

// Lets callers pass scene references that may be unset.
void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

// The tab's looks: the first child of the button's parent is the selected look.
void SetTabSelected(engine::GameObject* tabButton, bool selected) {
    if (!tabButton || !tabButton->transform()->parent()) return;
    engine::Transform* tab = tabButton->transform()->parent();
    if (tab->childCount() > 0) tab->GetChild(0)->gameObject()->SetActive(selected);
    // The second child is the unselected look, shown exactly when the first is not. A tab with
    // fewer children just lacks that look.
    if (tab->childCount() > 1) tab->GetChild(1)->gameObject()->SetActive(!selected);
}

}  // namespace

void View_UpgradePopup::Reflect(engine::Fields<View_UpgradePopup>& f) {
    f("name_text", &View_UpgradePopup::name_text);
    f("scrollView", &View_UpgradePopup::scrollView);
    f("top", &View_UpgradePopup::top);
    f("page", &View_UpgradePopup::page);
    f("content", &View_UpgradePopup::content);
    f("close1_obj", &View_UpgradePopup::close1_obj);
    f("close2_obj", &View_UpgradePopup::close2_obj);
    f("left_obj", &View_UpgradePopup::left_obj);
    f("right_obj", &View_UpgradePopup::right_obj);
    f("buttonPage1", &View_UpgradePopup::buttonPage1);
    f("buttonPage2", &View_UpgradePopup::buttonPage2);
}

void View_UpgradePopup::Init(int id) {
    Show();
    // Stored before the calls below, which read `stationId` and not the parameter.
    stationId = id;
    InitButton();
    // The secretary station is reached through its tab and is no stop for the arrows, so the
    // arrows and the camera are left as they are.
    if (id != kSecretaryStation) {
        ShowLeftRightObj();
        MoveCameraToStation();
    }
    // Ends a layout pass still waiting for its frame, so that quick station changes leave just the
    // newest one to size the sheet.
    StopAllCoroutines();
    StartCoroutine(UpdateUI());
}

// Takes child 0 of the content whether it is shown or hidden; also null when that child has no
// UI_UpgradeItem.
UI_UpgradeItem* View_UpgradePopup::UpgradeItem() const {
    if (!content || content->transform()->childCount() == 0) return nullptr;
    return content->transform()->GetChild(0)->gameObject()->GetComponent<UI_UpgradeItem>();
}

void View_UpgradePopup::Close() {
    AudioController::PlayUI(GameClips().UI_button);
    Hide();
}

void View_UpgradePopup::UpdatePreviousStation() {
    AudioController::PlayUI(GameClips().UI_button);
    // Walks down to the nearest built station: from 5, with 4 unbuilt and 3 built, it shows 3.
    // From 2 it passes over 1 and can reach 0. When nothing is found, the panel stays on its
    // station.
    for (int id = stationId - 1; id >= 0; --id)
        if (id != kSecretaryStation && IsBuilt(id)) return ShowStation(id);
}

void View_UpgradePopup::UpdateNextStation() {
    AudioController::PlayUI(GameClips().UI_button);
    // Ids are taken to run from 0 to the number of entries minus 1, as in ShowLeftRightObj; both
    // need the same range, or an arrow could show with nowhere to go.
    int count = static_cast<int>(GameData::StationIdLvDic().size());
    for (int id = stationId + 1; id < count; ++id)
        if (id != kSecretaryStation && IsBuilt(id)) return ShowStation(id);
}

void View_UpgradePopup::InitPage1() {
    AudioController::PlayUI(GameClips().UI_button);
    SetPageLooks(true);
    Init(kPresidentStation);
}

void View_UpgradePopup::InitPage2() {
    AudioController::PlayUI(GameClips().UI_button);
    // InitButton sets the tabs for the president's office but not for this station, so the second
    // tab gets its selected look here.
    SetPageLooks(false);
    Init(kSecretaryStation);
}

// OnDisable takes the handlers off the same six buttons; a button added here has to be added there
// too, or its handlers pile up with each opening.
void View_UpgradePopup::OnEnable() {
    const auto tint = engine::Button::Transition::ColorTint;
    // Skips an unset reference, so a layout may lack some of the buttons.
    auto bind = [&](const engine::Ref<engine::GameObject>& go, const char* name, auto action) {
        if (go) Tools::AddButtonEvent(go.get(), {this, name, action}, tint);
    };
    bind(close1_obj, "Close", [this] { Close(); });
    bind(close2_obj, "Close", [this] { Close(); });
    bind(left_obj, "UpdatePreviousStation", [this] { UpdatePreviousStation(); });
    bind(right_obj, "UpdateNextStation", [this] { UpdateNextStation(); });
    bind(buttonPage1, "InitPage1", [this] { InitPage1(); });
    bind(buttonPage2, "InitPage2", [this] { InitPage2(); });
}

void View_UpgradePopup::OnDisable() {
    for (auto* go : {close1_obj.get(), close2_obj.get(), left_obj.get(), right_obj.get(),
                     buttonPage1.get(), buttonPage2.get()})
        if (go) Tools::RemoveAllButtonEvent(go);
}

// The rows by kind of station: the president's office earns and signs, the secretary station
// carries, an office earns, files and seats staff, a room is shorter visits and more spots.
void View_UpgradePopup::InitButton() {
    StationManager* stations =
        StationManager::IsInitialized() ? StationManager::Instance() : nullptr;
    // Without a manager `found` is an empty iterator that must not be compared or read; the test
    // below checks `stations` first for that reason.
    auto found = stations ? stations->Stations().find(stationId)
                          : std::map<int, engine::Ref<StationEntity>>::const_iterator{};
    if (!stations || found == stations->Stations().end() || !found->second) {
        engine::Log::Error(fmt::format(
            "View_UpgradePopup: station {} is not in the registry; the panel shows no rows",
            stationId));
        // Keeps rows of the station shown before from staying up under the new id.
        for (UI_UpgradeItem* row : Rows()) row->gameObject()->SetActive(false);
        return;
    }
    stationEntity = found->second.get();
    if (name_text) name_text->SetText(stationEntity->StationName());
    std::vector<UI_UpgradeItem*> rows = Rows();
    // The lambdas below index rows 0 to 2 without a check, so fewer than three must not get past
    // this point.
    if (rows.size() < 3) {
        engine::Log::Error(
            fmt::format("View_UpgradePopup: the content holds {} rows, not 3; "
                        "the panel shows none",
                        rows.size()));
        return;
    }
    auto show = [&](int index, LevelUpType type) { rows[index]->Init(stationId, type); };
    auto hide = [&](int index) { rows[index]->gameObject()->SetActive(false); };
    bool pageBar = stationId == kPresidentStation || stationId == kSecretaryStation;
    // Has to be settled before UpdateUI measures, because an active page bar adds to the sheet's
    // height.
    SetActive(page.get(), pageBar);
    // Row positions have a fixed meaning: row 0 is for income, row 1 for files, capacity or time,
    // and row 2 for positions. A kind of station that lacks one hides that row and does not move
    // the others up.
    if (stationId == kPresidentStation) {
        SetPageLooks(true);
        show(0, LevelUpType::Income), show(1, LevelUpType::File), hide(2);
    } else if (stationId == kSecretaryStation) {
        hide(0), show(1, LevelUpType::SecretaryCapacity), show(2, LevelUpType::SecretaryPosition);
    } else if (stationEntity->GetComponent<RoomEntity>()) {
        hide(0), show(1, LevelUpType::Time), show(2, LevelUpType::Position);
    } else {
        show(0, LevelUpType::Income), show(1, LevelUpType::File), show(2, LevelUpType::Position);
    }
}

// An arrow shows only where a built station lies that way.
void View_UpgradePopup::ShowLeftRightObj() {
    const auto& levels = GameData::StationIdLvDic();
    int count = static_cast<int>(levels.size());
    bool previous = false, next = false;
    // With 0, 1 and 3 built and station 3 open, `previous` becomes true through 0, `next` stays
    // false and `maxStationId` ends at 3. Ids rise, so the last built one found is the highest.
    for (int id = 0; id < count; ++id) {
        if (!IsBuilt(id)) continue;
        maxStationId = id;
        if (id == kSecretaryStation) continue;
        previous = previous || id < stationId;
        next = next || id > stationId;
    }
    // The loop records the secretary station before skipping it. If just 0 and 1 are built, the
    // highest comes out as 1 and is set back to 0, the nearest station the arrows can stop at.
    if (maxStationId == kSecretaryStation) maxStationId = kPresidentStation;
    SetActive(left_obj.get(), previous);
    SetActive(right_obj.get(), next);
}

// Switches station while the panel is open, so it does without Show. It needs no secretary case
// because both arrow handlers skip that id.
void View_UpgradePopup::ShowStation(int id) {
    stationId = id;
    InitButton();
    ShowLeftRightObj();
    MoveCameraToStation();
    StopAllCoroutines();
    StartCoroutine(UpdateUI());
}

// Both tabs follow one flag, so one has the selected look and the other does not.
void View_UpgradePopup::SetPageLooks(bool firstPage) {
    SetTabSelected(buttonPage1.get(), firstPage);
    SetTabSelected(buttonPage2.get(), !firstPage);
}

// The camera's flight to the station belongs to the camera control, which the scene does not
// have yet; the panel opens where the view already is.
void View_UpgradePopup::MoveCameraToStation() {}

// Hidden rows are included, since InitButton may need them for the next station. Children without
// a UI_UpgradeItem are left out, so an index counts rows, not children.
std::vector<UI_UpgradeItem*> View_UpgradePopup::Rows() const {
    std::vector<UI_UpgradeItem*> rows;
    if (!content) return rows;
    engine::Transform* parent = content->transform();
    for (int i = 0; i < parent->childCount(); ++i)
        if (auto* row = parent->GetChild(i)->gameObject()->GetComponent<UI_UpgradeItem>())
            rows.push_back(row);
    return rows;
}

// Built means a level above 0; an id without an entry counts as unbuilt, and find adds no entry
// for it.
bool View_UpgradePopup::IsBuilt(int id) {
    const auto& levels = GameData::StationIdLvDic();
    auto it = levels.find(id);
    return it != levels.end() && it->second > 0;
}

// One frame for the rows' layout, then the sheet takes the content's height (and the page
// bar's) and the title bar sits on it.
engine::Sequence View_UpgradePopup::UpdateUI() {
    co_await engine::NextFrame{};
    auto* contentRect =
        content ? dynamic_cast<engine::RectTransform*>(content->transform()) : nullptr;
    // Checked after the wait, right before use; if a part is missing, the sheet and the title bar
    // keep their places.
    if (!contentRect || !scrollView || !top) co_return;
    // Content 600 high with the page bar shown gives 700, and the title bar then goes to 670;
    // without the page bar the values are 600 and 570.
    float h = contentRect->rect().height + (page && page->activeSelf() ? kPageBarHeight : 0.0f);
    // The width is passed back unchanged.
    scrollView->SetSizeDelta({scrollView->sizeDelta().x, h});
    top->SetAnchoredPosition({0, h - kTopOverlap});
}

ENGINE_REGISTER_COMPONENT(View_UpgradePopup)
