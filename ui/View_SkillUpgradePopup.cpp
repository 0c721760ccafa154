// View_SkillUpgradePopup: filling the rows, the refill after a buy, the buttons.
#include "ui/View_SkillUpgradePopup.h"

#include <charconv>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "framework/common/Tools.h"
#include "framework/event/EventName.h"
#include "framework/event/EventSystem.h"
#include "state/AudioController.h"
#include "state/GameData.h"
#include "state/config/ExcelConfig.h"
#include "ui/UI_SkillItem.h"
#include "world/WorldManager.h"
#include "world/StationManager.h"

namespace {

using Kelvo::Event::EventName;
using Kelvo::Event::EventSystem;

// Fills the skill list from the `Skill_Up` table and gives a row its next skill after a buy. Init
// collects the first rows that may be listed and leaves in `nextSkillItemIndex` the position where
// it stopped; UpgradeSkill carries on from there, so Init has to run first. Row objects are
// reused: a row without a skill is switched off, and the searches over `skillItems` take the
// active flag as the sign that a row's content counts.
bool IsBought(int skillUpId) {
    for (std::int32_t id : GameData::UpgradedSkills())
        if (id == skillUpId) return true;
    return false;
}

// Points into the loaded table, with no copy made; null while there is no ExcelConfig, which both
// callers check before they read.
const std::vector<Skill_Up_Entity>* SkillUpRows() {
    const ExcelConfig* config = ExcelConfig::Instance();
    return config ? &config->Skill_Up.Data : nullptr;
}

}  // namespace

void View_SkillUpgradePopup::Reflect(engine::Fields<View_SkillUpgradePopup>& f) {
    f("close_obj", &View_SkillUpgradePopup::close_obj);
    f("skillItemPrefab", &View_SkillUpgradePopup::skillItemPrefab);
    f("skillItemRoot", &View_SkillUpgradePopup::skillItemRoot);
    f("scrollView_obj", &View_SkillUpgradePopup::scrollView_obj);
    f("allUpgraded_obj", &View_SkillUpgradePopup::allUpgraded_obj);
    f("maxShownSkillCount", &View_SkillUpgradePopup::maxShownSkillCount);
}

void View_SkillUpgradePopup::Init() {
    const std::vector<Skill_Up_Entity>* rows = SkillUpRows();
    if (!rows || !skillItemRoot || !skillItemPrefab) {
        engine::Log::Error(
            "View_SkillUpgradePopup: no tables, 'skillItemRoot' or 'skillItemPrefab'; no skill "
            "is listed");
        return;
    }
    // The loop below stores a position when the cap cuts the list short, so a 0 left here tells
    // UpgradeSkill that no skill is waiting.
    nextSkillItemIndex = 0;
    maxSkillUpIndex = static_cast<int>(rows->size());
    std::vector<const Skill_Up_Entity*> collected;
    for (int i = 0; i < maxSkillUpIndex; ++i) {
        const Skill_Up_Entity& row = (*rows)[i];
        // IsBought is asked first because IsListable logs an error for a bad row, and a bought row
        // needs no such message.
        if (IsBought(row.id) || !IsListable(row)) continue;
        // The cap is tested after the filter, so the stored position is that of a row which can
        // itself be listed. With a cap of 30, nothing bought and 40 good rows, rows 0 to 29 are
        // collected and the position becomes 30.
        if (static_cast<int>(collected.size()) >= maxShownSkillCount) {
            nextSkillItemIndex = i;
            break;
        }
        collected.push_back(&row);
    }
    const int count = static_cast<int>(collected.size());
    // Creates just the missing rows: with 5 children and 8 skills, copies 5, 6 and 7 are made.
    for (int i = skillItemRoot->childCount(); i < count; ++i) {
        engine::GameObject* copy = engine::Instantiate(skillItemPrefab.get(), skillItemRoot.get());
        if (copy) copy->name = fmt::format("UI_SkillItem_{}", i);
    }
    // Surplus rows from an earlier, longer filling are hidden and kept for the next one.
    for (int i = count; i < skillItemRoot->childCount(); ++i)
        skillItemRoot->GetChild(i)->gameObject()->SetActive(false);
    // Rebuilt from the children, so that the copies made above are in the list too.
    skillItems.clear();
    for (UI_SkillItem* item :
         skillItemRoot->gameObject()->GetComponentsInChildren<UI_SkillItem>(true))
        skillItems.emplace_back(item);
    // The second bound covers a copy that failed or a child without a UI_SkillItem: there may then
    // be fewer items than collected skills.
    for (int k = 0; k < count && k < static_cast<int>(skillItems.size()); ++k) {
        skillItems[k]->gameObject()->SetActive(true);
        skillItems[k]->Init(*collected[k]);
    }
    ShowAllUpgraded(count == 0);
}

void View_SkillUpgradePopup::UpgradeSkill(UI_SkillItem* item) {
    if (!item) return;
    // Changes the order of the children but not that of `skillItems`. The row that followed moves
    // up, which is what firstSkillBtnTrans and FirstSkillCost then read as child 0.
    item->transform()->SetAsLastSibling();
    const std::vector<Skill_Up_Entity>* rows = SkillUpRows();
    // The next skill in table order that is neither bought nor on a row already.
    const Skill_Up_Entity* next = nullptr;
    // Position 0 ends the search. With 40 rows, the step after row 39 wraps to 0 and the loop
    // stops there instead of starting over.
    while (rows && nextSkillItemIndex > 0 && nextSkillItemIndex < static_cast<int>(rows->size()) &&
           !next) {
        const Skill_Up_Entity& row = (*rows)[nextSkillItemIndex];
        // IsShown keeps a skill from appearing on two rows; the bought item is still active here
        // and counts with its old id.
        if (!IsBought(row.id) && !IsShown(row.id) && IsListable(row)) next = &row;
        // Moves on even when this row was taken, so the next buy starts behind it.
        nextSkillItemIndex = nextSkillItemIndex + 1 < maxSkillUpIndex ? nextSkillItemIndex + 1 : 0;
    }
    if (next) {
        item->Init(*next);
        return;
    }
    // Later buys now skip the search and just hide their row, until Init fills the list again.
    nextSkillItemIndex = 0;
    // Hidden before the check below, which would otherwise still find this row active.
    item->gameObject()->SetActive(false);
    if (!AnyRowActive()) ShowAllUpgraded(true);
}

void View_SkillUpgradePopup::OnCloseClicked() {
    AudioController::PlayUI(WorldManager::Clips().UI_button);
    Hide();
}

// Each active row updates its own button; hidden rows are passed over because they hold no current
// skill.
void View_SkillUpgradePopup::OnMoneyChanged() {
    for (auto& item : skillItems)
        if (item && item->gameObject()->activeSelf()) item->RefreshUpgradeBtn();
}

// Goes by child order, so after a buy it gives the row that has moved to the top; null when there
// are no rows.
engine::Transform* View_SkillUpgradePopup::firstSkillBtnTrans() const {
    if (!skillItemRoot || skillItemRoot->childCount() == 0) return nullptr;
    auto* item = skillItemRoot->GetChild(0)->gameObject()->GetComponent<UI_SkillItem>();
    return item ? item->upgradeBtnTrans() : nullptr;
}

// Reads the same row as firstSkillBtnTrans; without one the result is a default Money.
Money View_SkillUpgradePopup::FirstSkillCost() const {
    if (!skillItemRoot || skillItemRoot->childCount() == 0) return {};
    auto* item = skillItemRoot->GetChild(0)->gameObject()->GetComponent<UI_SkillItem>();
    return item ? item->Cost() : Money{};
}

std::optional<int> View_SkillUpgradePopup::SkillStation(const Skill_Up_Entity& row) {
    const std::string& text = row.skill_object;
    int id = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    // The number must use up the whole text: "12" gives 12, while "12a" stops at the "a" and " 12"
    // fails at the space, so both give an empty result, as does a number too large for int.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return {};
    return id;
}

// Handlers are added at each enabling and taken off in OnDisable, so reopening the panel does not
// stack them up.
void View_SkillUpgradePopup::OnEnable() {
    if (close_obj)
        Kelvo::Common::Tools::AddButtonEvent(close_obj.get(),
                                             {this, "OnCloseClicked", [this] { OnCloseClicked(); }},
                                             engine::Button::Transition::ColorTint);
    EventSystem::AddListener<&View_SkillUpgradePopup::OnMoneyChanged>(EventName::OnMoneyChanged,
                                                                      this);
}

void View_SkillUpgradePopup::OnDisable() {
    if (close_obj) Kelvo::Common::Tools::RemoveAllButtonEvent(close_obj.get());
    EventSystem::RemoveListener<&View_SkillUpgradePopup::OnMoneyChanged>(EventName::OnMoneyChanged,
                                                                         this);
}

// A row is listed when its `skill_object` is a station id; once stations are registered, the id
// must be one of them.
bool View_SkillUpgradePopup::IsListable(const Skill_Up_Entity& row) const {
    std::optional<int> station = SkillStation(row);
    const StationManager* stations =
        StationManager::IsInitialized() ? StationManager::Instance() : nullptr;
    // `station` is tested first, so it is not dereferenced when empty. While no station is
    // registered, a number alone is enough.
    bool known = station && (!stations || stations->Stations().empty() ||
                             stations->GetStation(*station) != nullptr);
    if (!known)
        engine::Log::Error(fmt::format(
            "View_SkillUpgradePopup: Skill_Up row {} has skill_object '{}', which names no "
            "station; the skill is not listed",
            row.id, row.skill_object));
    return known;
}

// A hidden row still carries the id of its last skill, so the active flag has to be checked along
// with the id.
bool View_SkillUpgradePopup::IsShown(int skillUpId) const {
    for (const auto& item : skillItems)
        if (item && item->gameObject()->activeSelf() && item->SkillUpId() == skillUpId) return true;
    return false;
}

bool View_SkillUpgradePopup::AnyRowActive() const {
    for (const auto& item : skillItems)
        if (item && item->gameObject()->activeSelf()) return true;
    return false;
}

// One flag drives both objects, so the list and the all-bought view are not shown together.
void View_SkillUpgradePopup::ShowAllUpgraded(bool allBought) {
    if (allUpgraded_obj) allUpgraded_obj->SetActive(allBought);
    if (scrollView_obj) scrollView_obj->SetActive(!allBought);
}

ENGINE_REGISTER_COMPONENT(View_SkillUpgradePopup)
