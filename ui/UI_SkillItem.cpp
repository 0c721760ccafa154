// UI_SkillItem: set-up, texts, the buy button and the buy.
#include "ui/UI_SkillItem.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/common/Format.h"
#include "framework/common/ListExtensions.h"
#include "framework/common/Tools.h"
#include "framework/event/EventName.h"
#include "framework/event/EventSystem.h"
#include "state/AudioController.h"
#include "state/GameData.h"
#include "state/config/ExcelConfig.h"
#include "ui/View_MainUI.h"
#include "ui/View_SkillUpgradePopup.h"
#include "world/StationEntity.h"
#include "world/StationManager.h"
#include "world/WorldManager.h"

namespace {

// Fills a skill row's texts from the config tables and carries out its purchase. Init keeps the
// config row, from which the texts, the affordable state and the payment are all taken. A buy runs
// in a fixed order: check, pay, record, announce, then hand the item to the panel. The button's
// handler stands only while the item is enabled.
void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
    // The search goes on behind the inserted text, so a replacement that itself contains the
    // placeholder cannot loop forever.
    for (std::size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

}  // namespace

void UI_SkillItem::Reflect(engine::Fields<UI_SkillItem>& f) {
    f("skill_img", &UI_SkillItem::skill_img);
    f("skill_name_text", &UI_SkillItem::skill_name_text);
    f("skill_desc_text", &UI_SkillItem::skill_desc_text);
    f("upgrade_obj", &UI_SkillItem::upgrade_obj);
    f("skill_price_text", &UI_SkillItem::skill_price_text);
    f("grey_obj", &UI_SkillItem::grey_obj);
    f("skill_price2_text", &UI_SkillItem::skill_price2_text);
}

void UI_SkillItem::Init(const Skill_Up_Entity& row) {
    // Only the address is kept, so the row must outlive this item or its next Init.
    skillUpEntity = &row;
    cost_ = ColumnMoney(row.cost, row.cost_ten);
    // The id is taken before the texts: a buy records the skill shown, texts or not.
    skillUpId = row.id;
    // ShowTexts uses the station manager without checking it and relies on this return.
    if (!StationManager::IsInitialized() || StationManager::Instance()->Stations().empty()) return;
    skillId = row.skill;
    const ExcelConfig* config = ExcelConfig::Instance();
    skillEntity =
        config ? Kelvo::Common::ListExtensions::Get(config->Skill.Data, skillId) : nullptr;
    ShowTexts();
    RefreshUpgradeBtn();
}

// Shows exactly one of the two buttons. It does nothing before the first Init, when there is no
// price to compare.
void UI_SkillItem::RefreshUpgradeBtn() {
    if (!skillUpEntity) return;
    bool enough = GameData::IsMoneyEnough(skillUpEntity->cost, skillUpEntity->cost_ten);
    if (upgrade_obj) upgrade_obj->SetActive(enough);
    if (grey_obj) grey_obj->SetActive(!enough);
}

void UI_SkillItem::OnUpgradeBtnClicked() {
    if (!skillUpEntity) return;
    // Checked again at the tap, since the money may have fallen since the last refresh.
    if (!GameData::IsMoneyEnough(skillUpEntity->cost, skillUpEntity->cost_ten)) return;
    AudioController::PlayUI(WorldManager::Clips().UI_skill);
    GameData::MoneyConsume(skillUpEntity->cost, skillUpEntity->cost_ten);
    // Recorded before the event goes out: UI_TaskItem counts the upgraded skills when it hears it
    // and would otherwise miss this one.
    GameData::UpgradeSkill(skillUpId);
    Kelvo::Event::EventSystem::Dispatch(Kelvo::Event::EventName::OnSkillUpgrade);
    View_SkillUpgradePopup* panel = View_MainUI::IsInitialized()
                                        ? View_MainUI::Instance()->View_SkillUpgradePopup.get()
                                        : nullptr;
    // The skill is already paid for and recorded here; without a panel only the display stays
    // behind.
    if (!panel) {
        engine::Log::Error(fmt::format(
            "UI_SkillItem '{}': no skills panel on View_MainUI; the bought row stays as it is",
            gameObject()->name));
        return;
    }
    // Comes last because the panel may refill this item through Init, which replaces `skillUpId`
    // and the row.
    panel->UpgradeSkill(this);
}

engine::Transform* UI_SkillItem::upgradeBtnTrans() const {
    return upgrade_obj ? upgrade_obj->transform() : nullptr;
}

void UI_SkillItem::OnEnable() {
    if (upgrade_obj)
        Kelvo::Common::Tools::AddButtonEvent(
            upgrade_obj.get(), {this, "OnUpgradeBtnClicked", [this] { OnUpgradeBtnClicked(); }},
            engine::Button::Transition::ColorTint);
}

void UI_SkillItem::OnDisable() {
    if (upgrade_obj) Kelvo::Common::Tools::RemoveAllButtonEvent(upgrade_obj.get());
}

void UI_SkillItem::ShowTexts() {
    if (skill_name_text) skill_name_text->SetText(skillUpEntity->name);
    std::string desc = skillEntity ? skillEntity->desc : std::string();
    if (desc.find("*StationName*") != std::string::npos) {
        // The panel lists only rows whose `skill_object` names a registered station.
        int station = View_SkillUpgradePopup::SkillStation(*skillUpEntity).value_or(-1);
        // A row without a station asks for -1; a null result puts an empty name in the text.
        StationEntity* entity = StationManager::Instance()->GetStation(station);
        ReplaceAll(desc, "*StationName*", entity ? entity->StationName() : std::string());
    }
    // With a `skill_num` of 3, "*Value*" becomes "3" wherever it stands in the description.
    ReplaceAll(desc, "*Value*", fmt::format("{}", skillUpEntity->skill_num));
    if (skill_desc_text) skill_desc_text->SetText(desc);
    // One string serves both price texts, so the price reads the same when the buttons swap.
    std::string price = Kelvo::Common::Format::NumToKMB(cost_);
    if (skill_price_text) skill_price_text->SetText(price);
    if (skill_price2_text) skill_price2_text->SetText(price);
    const ExcelConfig* config = ExcelConfig::Instance();
    std::string icon = config ? config->SkillIconName(*skillUpEntity) : std::string();
    // Without an icon name the picture keeps its present sprite.
    if (skill_img && !icon.empty()) skill_img->SetSpriteName(icon);
}

ENGINE_REGISTER_COMPONENT(UI_SkillItem)
