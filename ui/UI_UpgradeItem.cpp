// UI_UpgradeItem: row set-up, level display, price and button, buying.
#include "ui/UI_UpgradeItem.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "framework/common/Format.h"
#include "framework/common/ListExtensions.h"
#include "framework/common/Tools.h"
#include "framework/event/EventName.h"
#include "framework/event/EventSystem.h"
#include "state/AudioController.h"
#include "state/GameData.h"
#include "state/config/ExcelConfig.h"
#include "ui/ButtonPressHandler.h"
#include "world/GameClips.h"
#include "world/StationEntity.h"
#include "world/StationManager.h"

namespace {

using Kelvo::Common::ListExtensions;

// The plain overload is an exact match for a GameObject reference and wins over the template
// below, which goes through gameObject(). An unset reference is skipped, so a row whose scene
// leaves out an object still works with the rest.
void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
template <class W>
void SetActive(const engine::Ref<W>& widget, bool on) {
    if (widget) widget->gameObject()->SetActive(on);
}
void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (text) text->SetText(std::move(value));
}

// The maximum levels whose table has no end row read as the table's last level.
int OrLast(std::optional<std::int32_t> level, std::int32_t last) {
    // An end row found in the table wins. With an empty optional and a last row of id 50, the
    // maximum is 50.
    return level.value_or(last);
}

}  // namespace

// Each string repeats its member's spelling, decription_txt included. Run-time state such as
// level, maxLevel and levelUpCost is not listed here; Init and the update methods fill it.
void UI_UpgradeItem::Reflect(engine::Fields<UI_UpgradeItem>& f) {
    f("progress_obj", &UI_UpgradeItem::progress_obj);
    f("slider", &UI_UpgradeItem::slider);
    f("lv_min_txt", &UI_UpgradeItem::lv_min_txt);
    f("lv_max_txt", &UI_UpgradeItem::lv_max_txt);
    f("gem_obj", &UI_UpgradeItem::gem_obj);
    f("item_icon", &UI_UpgradeItem::item_icon);
    f("item_text", &UI_UpgradeItem::item_text);
    f("property_txt", &UI_UpgradeItem::property_txt);
    f("decription_txt", &UI_UpgradeItem::decription_txt);
    f("item_icon2", &UI_UpgradeItem::item_icon2);
    f("buffed_value_txt", &UI_UpgradeItem::buffed_value_txt);
    f("buff_value_txt", &UI_UpgradeItem::buff_value_txt);
    f("level_txt", &UI_UpgradeItem::level_txt);
    f("upgrade_obj", &UI_UpgradeItem::upgrade_obj);
    f("price_txt", &UI_UpgradeItem::price_txt);
    f("upgrade_grey_obj", &UI_UpgradeItem::upgrade_grey_obj);
    f("price2_txt", &UI_UpgradeItem::price2_txt);
    f("max_obj", &UI_UpgradeItem::max_obj);
}

// Can run again on the same row for another station or upgrade type, so it puts back what an
// earlier maximum may have hidden before it redraws.
void UI_UpgradeItem::Init(int id, LevelUpType type) {
    StationManager* stations =
        StationManager::IsInitialized() ? StationManager::Instance() : nullptr;
    // The empty iterator just gives the expression a type when there is no manager. It is never
    // compared, because the test below checks stations first.
    auto found = stations ? stations->Stations().find(id) : decltype(stations->Stations().end()){};
    if (!stations || found == stations->Stations().end() || !found->second) {
        engine::Log::Error(fmt::format(
            "UI_UpgradeItem '{}': station {} is not in the registry; the row stays hidden",
            gameObject()->name, id));
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    stationId = id;
    levelUpType = type;
    stationEntity = found->second.get();
    const ExcelConfig* config = ExcelConfig::Instance();
    office_entity = config ? config->OfficeLevelOf(id) : nullptr;
    // Must follow the assignments of levelUpType and office_entity, since MaxLevelOfType picks its
    // table from them.
    maxLevel = MaxLevelOfType();
    // An income row shows its level on the star bar; the other rows have none.
    SetActive(level_txt, type != LevelUpType::Income);
    SetActive(progress_obj, type == LevelUpType::Income);
    SetText(buff_value_txt, "");
    ShowTexts();
    // UpdateLevelObject switches these three objects just one way, to the look of the maximum. The
    // normal look is therefore restored here first; after the call, a row at its maximum would
    // lose its mark again.
    SetActive(max_obj, false);
    SetActive(buff_value_txt, true);
    SetActive(gem_obj, true);
    // The level has to be read before the button is priced, because AtMaximum compares the stored
    // level. On a row set up again, an old level of 25 against a new maximum of 10 would make
    // UpdateLevelUpBtn return early and leave the old price standing.
    UpdateLevelObject();
    UpdateLevelUpBtn();
}

// Buys in a fixed order: check the maximum, check the money, pay, raise the station, redraw.
// Clicks come in through OnUpgradeClick, and each call buys at most one level.
void UI_UpgradeItem::LevelUp() {
    if (!stationEntity) return;
    if (AtMaximum()) {
        engine::Log::Warning(fmt::format(
            "UI_UpgradeItem '{}': station {} is at its highest level {}; nothing is bought",
            gameObject()->name, stationId, maxLevel));
        return;
    }
    // levelUpCost is the price that UpdateLevelUpBtn last wrote on the button, so the amount
    // checked here and the amount paid below are the one the player saw.
    if (!GameData::IsMoneyEnough(levelUpCost)) return;
    AudioController::PlayUI(GameClips().UI_button);
    GameData::MoneyConsume(levelUpCost);
    RaiseStation();
    // The station now has its new level, and with it a new value and perhaps the maximum. Both
    // redraws read the station again instead of counting up locally.
    UpdateLevelObject();
    UpdateLevelUpBtn();
}

// Null when the scene has no buy button, so callers have to check. The button may also be
// inactive, at the maximum or when the money is short.
engine::Transform* UI_UpgradeItem::UpgradeButton() const {
    return upgrade_obj ? upgrade_obj->transform() : nullptr;
}

// Can arrive before Init, since listening starts in OnEnable; UpdateLevelUpBtn returns while there
// is no station.
void UI_UpgradeItem::OnMoneyChanged() {
    UpdateLevelUpBtn();
}

void UI_UpgradeItem::OnEnable() {
    if (upgrade_obj) {
        // The click is bound to OnUpgradeClick and not straight to LevelUp, so that the release of
        // a hold can be filtered out first.
        Kelvo::Common::Tools::AddButtonEvent(upgrade_obj.get(),
                                             {this, "LevelUp", [this] { OnUpgradeClick(); }},
                                             engine::Button::Transition::ColorTint);
    }
    Kelvo::Event::EventSystem::AddListener<&UI_UpgradeItem::OnMoneyChanged>(
        Kelvo::Event::EventName::OnMoneyChanged, this);
}

void UI_UpgradeItem::OnDisable() {
    if (upgrade_obj) Kelvo::Common::Tools::RemoveAllButtonEvent(upgrade_obj.get());
    Kelvo::Event::EventSystem::RemoveListener<&UI_UpgradeItem::OnMoneyChanged>(
        Kelvo::Event::EventName::OnMoneyChanged, this);
}

// The release that ends a hold over the button is also a click; the hold has bought already.
void UI_UpgradeItem::OnUpgradeClick() {
    // The hold handler is optional. On a button without one, every click goes on to LevelUp.
    auto* hold = upgrade_obj ? upgrade_obj->GetComponent<ButtonPressHandler>() : nullptr;
    if (hold && hold->TakeHeldRelease()) return;
    LevelUp();
}

// Copies level and star from the station, then redraws what depends on them. The price and the
// choice between live and grey button are left to UpdateLevelUpBtn.
void UI_UpgradeItem::UpdateLevelObject() {
    if (!stationEntity) return;
    level = StationLevel();
    star = stationEntity->Star();
    SetText(level_txt, fmt::format("LV.{}", level));
    // Hides both buttons. They stay hidden on later money changes, because UpdateLevelUpBtn
    // returns at the maximum.
    if (AtMaximum()) {
        SetActive(upgrade_obj, false);
        SetActive(upgrade_grey_obj, false);
        SetActive(buff_value_txt, false);
        SetActive(gem_obj, false);
        SetActive(max_obj, true);
    }
    // Needs the level and star stored above, as the bar is computed from these fields and not from
    // the station.
    if (levelUpType == LevelUpType::Income) ShowStarBar();
    switch (levelUpType) {
        case LevelUpType::Income:
            SetText(buffed_value_txt,
                    Kelvo::Common::Format::NumToKMB(stationEntity->IncomeMoney()));
            break;
        case LevelUpType::Time:
            SetText(buffed_value_txt, fmt::format("{}s", stationEntity->Time()));
            break;
        case LevelUpType::File:
            // One decimal is kept: 12.34 shows as "12.3/min".
            SetText(buffed_value_txt, fmt::format("{:.1f}/min", stationEntity->File()));
            break;
        case LevelUpType::Position:
        case LevelUpType::SecretaryPosition:
            SetText(buffed_value_txt, fmt::format("{}", stationEntity->Position()));
            break;
        case LevelUpType::SecretaryCapacity:
            SetText(buffed_value_txt, fmt::format("{}", stationEntity->Capacity()));
            break;
    }
}

// The bar runs from the level of the star reached to the level of the next star; at the
// maximum, from the previous star to the current one. A star row that is missing reads as the
// row's maximum level, so the bar ends there instead of dividing by nothing.
void UI_UpgradeItem::ShowStarBar() {
    const ExcelConfig* config = ExcelConfig::Instance();
    // The caller chooses the fallback for a missing row or config: 0 for the lower end of the bar,
    // maxLevel for the upper end.
    auto starLevel = [&](int id, int orElse) {
        const Star_Entity* row = config ? ListExtensions::Get(config->Star.Data, id) : nullptr;
        return row ? row->level : orElse;
    };
    if (AtMaximum()) {
        star_lv_min = starLevel(star - 1, 0);
        star_lv_max = starLevel(star, maxLevel);
    } else {
        star_lv_min = starLevel(star, 0);
        star_lv_max = starLevel(star + 1, maxLevel);
    }
    // The left text carries the current level, not star_lv_min, where the bar begins.
    SetText(lv_min_txt, fmt::format("LV.{}", level));
    SetText(lv_max_txt, fmt::format("LV.{}", star_lv_max));
    float span = static_cast<float>(star_lv_max - star_lv_min);
    // If the current star stands at level 25 and the next at 50, level 30 gives (30 - 25) / 25 =
    // 0.2. A span of zero or less shows a full bar, and the clamp below catches a level outside
    // the two ends.
    float fill = span > 0 ? static_cast<float>(level - star_lv_min) / span : 1.0f;
    if (slider) slider->SetValueWithoutNotify(std::clamp(fill, 0.0f, 1.0f));
}

void UI_UpgradeItem::UpdateLevelUpBtn() {
    // At the maximum levelUpCost keeps its last value and the buttons stay as UpdateLevelObject
    // left them.
    if (!stationEntity || AtMaximum()) return;
    levelUpCost = StationCost();
    std::string price = Kelvo::Common::Format::NumToKMB(levelUpCost);
    SetText(price_txt, price);
    // Both buttons carry the price, because a money change can swap them at any time.
    SetText(price2_txt, price);
    bool enough = GameData::IsMoneyEnough(levelUpCost);
    // Below the maximum one of the two buttons shows, never both; this also brings a button back
    // after Init moves the row off a maximum.
    SetActive(upgrade_obj, enough);
    SetActive(upgrade_grey_obj, !enough);
}

void UI_UpgradeItem::ShowTexts() {
    const ExcelConfig* config = ExcelConfig::Instance();
    const Station_Entity* row =
        config ? ListExtensions::Get(config->Station.Data, stationId) : nullptr;
    if (!row) {
        engine::Log::Error(
            fmt::format("UI_UpgradeItem '{}': Station has no row {}; the row "
                        "shows no texts",
                        gameObject()->name, stationId));
        return;
    }
    // The row's place among its siblings picks the text set, not levelUpType. Reordering the rows
    // in the scene therefore changes which property each one describes.
    int index = transform()->GetSiblingIndex();
    const std::string* columns[3][4] = {
        {&row->property1, &row->description1, &row->property1_icon1, &row->property1_icon2},
        {&row->property2, &row->description2, &row->property2_icon1, &row->property2_icon2},
        {&row->property3, &row->description3, &row->property3_icon1, &row->property3_icon2}};
    // A fourth or later sibling, index 3 and up, reads the third set instead of running past the
    // array.
    const auto& c = columns[std::clamp(index, 0, 2)];
    SetText(property_txt, *c[0]);
    SetText(decription_txt, *c[1]);
    // An empty icon name leaves the sprite that is already on the image.
    if (item_icon && !c[2]->empty()) item_icon->SetSpriteName(*c[2]);
    if (item_icon2 && !c[3]->empty()) item_icon2->SetSpriteName(*c[3]);
    SetActive(item_text, false);
}

// Reads through stationEntity without a check, so callers must test it first, as UpdateLevelObject
// does. Both position types share one level. A new LevelUpType needs a case here and in
// StationCost, RaiseStation and UpdateLevelObject.
int UI_UpgradeItem::StationLevel() const {
    switch (levelUpType) {
        case LevelUpType::Income:
            return stationEntity->Level();
        case LevelUpType::Time:
            return stationEntity->TimeLevel();
        case LevelUpType::File:
            return stationEntity->FileLevel();
        case LevelUpType::SecretaryCapacity:
            return stationEntity->CapacityLevel();
        case LevelUpType::Position:
        case LevelUpType::SecretaryPosition:
            return stationEntity->PositionLevel();
    }
    return 0;
}

// Same precondition as StationLevel: the station must be set. The costs are read as the station
// holds them, with no calculation here.
Money UI_UpgradeItem::StationCost() const {
    switch (levelUpType) {
        case LevelUpType::Income:
            return stationEntity->LevelUpCost;
        case LevelUpType::Time:
            return stationEntity->TimeCost;
        case LevelUpType::File:
            return stationEntity->FileCost;
        case LevelUpType::SecretaryCapacity:
            return stationEntity->CapacityCost;
        case LevelUpType::Position:
        case LevelUpType::SecretaryPosition:
            return stationEntity->PositionCost;
    }
    return {};
}

// Raises the station without looking at money or maximum; LevelUp has checked both and taken the
// payment before it calls this.
void UI_UpgradeItem::RaiseStation() {
    switch (levelUpType) {
        case LevelUpType::Income:
            stationEntity->LevelUp();
            break;
        case LevelUpType::Time:
            stationEntity->TimeUp();
            break;
        case LevelUpType::File:
            stationEntity->FileUp();
            break;
        case LevelUpType::SecretaryCapacity:
            stationEntity->CapacityUp();
            break;
        case LevelUpType::Position:
        case LevelUpType::SecretaryPosition:
            stationEntity->PositionUp();
            break;
    }
}

// Without a config, or without the office table for an office type, the result is 0. AtMaximum
// then holds from level 0 up, so the row shows the maximum mark and sells nothing.
int UI_UpgradeItem::MaxLevelOfType() const {
    const ExcelConfig* config = ExcelConfig::Instance();
    if (!config) return 0;
    // The two secretary types read the staff table, which does not depend on the station; the
    // remaining types read the station's own office table.
    if (levelUpType == LevelUpType::SecretaryCapacity ||
        levelUpType == LevelUpType::SecretaryPosition) {
        const auto& rows = config->Staff_Level.Data;
        int last = rows.empty() ? 0 : rows.back().id;
        return levelUpType == LevelUpType::SecretaryCapacity
                   ? OrLast(config->MaxSecretaryCapacityLevel(), last)
                   : OrLast(config->MaxSecretaryPositionLevel(), last);
    }
    if (!office_entity) return 0;
    // Takes the row at the end of the list, so it is the highest level as long as the rows are in
    // ascending order.
    int last = office_entity->Data.empty() ? 0 : office_entity->Data.back().id;
    switch (levelUpType) {
        case LevelUpType::Time:
            return OrLast(ExcelConfig::MaxTimeLevel(*office_entity), last);
        case LevelUpType::Position:
            return OrLast(ExcelConfig::MaxPositionLevel(*office_entity), last);
        case LevelUpType::File:
            return OrLast(ExcelConfig::MaxFileLevel(*office_entity), last);
        // Income lands here and uses the main level.
        default:
            return OrLast(ExcelConfig::MaxMainLevel(*office_entity), last);
    }
}

ENGINE_REGISTER_COMPONENT(UI_UpgradeItem)
