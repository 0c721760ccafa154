// StationEntity: start-up, prices and income, upgrades, work places, unlock looks, then the
// document store and the folder piles.
#include "world/StationEntity.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Text.h"
#include "framework/common/Format.h"
#include "framework/common/Tools.h"
#include "framework/event/EventName.h"
#include "framework/event/EventSystem.h"
#include "roles/RoleEntity.h"
#include "roles/RoleFsmManager.h"
#include "state/AudioController.h"
#include "state/GameData.h"
#include "state/config/ExcelConfig.h"
#include "world/CurrentBuildType.h"
#include "world/ExpManager.h"
#include "world/IStationRoom.h"
#include "world/LayerRootManager.h"
#include "world/RoomEntity.h"
#include "world/StationButtonHandler.h"
#include "world/StationManager.h"
#include "world/WorldManager.h"

using Kelvo::Event::EventName;
using Kelvo::Event::EventSystem;

namespace {

// Runs one station from start-up through purchase and upgrades, together with its characters and
// its pile of folders. Init loads the saved levels and table rows early, since labels, seats and
// incomes are built from them; Unlock later takes an unbuilt station through the same table read
// and place filling. An upgrade looks up its next table row before it touches anything, then
// raises the level, records it in GameData and refreshes the values derived from it. Folder
// methods change folderCount_ and then bring the badge, the visible stack and the saved count in
// line with it. Station 0 (the president's) and station 1 (the secretary's) take their own
// branches in several places.
const engine::Color kAffordable{1, 1, 1, 1};
const engine::Color kTooDear{1, 0, 0, 1};
const char* kUnlockLook = "Locked/LockUi/Canvas/LockUi/UnLock";
const char* kLevelLook = "Locked/LockUi/Canvas/LockUi/Locked";

// A station without a saved entry gets the caller's default: 1 for the upgrade levels, 0 for
// folders.
int SavedOr(const GameData::StationMap& map, int id, int fallback) {
    auto it = map.find(id);
    return it == map.end() ? fallback : it->second;
}

engine::Text* TextBeneath(engine::Transform* root, std::string_view name) {
    // A missing root, child or Text component all end in null, so callers need a single check.
    if (!root) return nullptr;
    engine::Transform* t = Kelvo::Common::Tools::FindChildRecursively(root, name);
    return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
}

// Where characters live: the run-time layer's parent of characters.
engine::Transform* RoleParent() {
    return LayerRootManager::Instance()->RoleParentTrans.get();
}

}  // namespace

void StationEntity::Reflect(engine::Fields<StationEntity>& f) {
    f("roleTemplate", &StationEntity::roleTemplate);
    f("showFolderStationId", &StationEntity::showFolderStationId);
    f("maxFolderObjCount", &StationEntity::maxFolderObjCount);
    f("folderUi", &StationEntity::folderUi);
    f("folder_text", &StationEntity::folder_text);
}

// --- Start-up -------------------------------------------------------------------------------

void StationEntity::Init(int stationId, int level, std::string stationName, RoomType roomType,
                         bool isUnlock) {
    // These fields come first because the steps below read them: InitExcelData finds its rows by
    // station id and level, and InitRoom goes by the room type.
    stationId_ = stationId;
    level_ = level;
    stationName_ = std::move(stationName);
    roomType_ = roomType;
    InitExcelData();
    InitLooks(isUnlock);
    // Has to come before InitRoom and SeatCharacters, which read the children of EntityNode; with
    // an empty node there would be no place to seat anyone.
    InitWorkPoints();
    // Prints LevelUpCost, so it depends on InitExcelData having run.
    if (!isUnlock) ShowUnlockLabels();
    TakeFeedbackPlayers();
    // Comes before SeatCharacters because UpdateWorkPosition hands its spots to the IStationRoom
    // component, which InitRoom may still have to add.
    if (roomType_ != RoomType::None) InitRoom(isUnlock);
    if (stationId_ > 1 && level_ < 1) UpdateUnlockUiPriceColor();
    if (level_ > 0) SeatCharacters();
    InitFolder();
}

// The built or locked look, the tap handler, the level-up tip and the president's open folder.
void StationEntity::InitLooks(bool isUnlock) {
    EnableTapHandler(isUnlock);
    SetChildActive("ArtNode", isUnlock);
    SetChildActive("Locked", !isUnlock);
    SetChildActive("UiNode", isUnlock);
    const ExcelConfig* config = ExcelConfig::Instance();
    // Only a locked station needs the required player level: ShowNextUnlock and the purchase in
    // StationButtonHandler compare against it.
    if (!isUnlock && config)
        if (const Station_Entity* row = config->Station.Get(stationId_)) UnlockLv = row->unlockLv;
    engine::Transform* tips = Child("UiNode/Canvas/Bubble_Build_Upgrade");
    levelUpTips_ = tips ? tips->gameObject() : nullptr;
    if (levelUpTips_) levelUpTips_->SetActive(false);
    if (stationId_ == 0) SetChildActive("FolderOpenNode", false);
}

// Every station has at least one work point.
void StationEntity::InitWorkPoints() {
    engine::Transform* points = Child("EntityNode");
    if (points && points->childCount() == 0) {
        engine::Log::Error("这个房间的 EntityNode 的子节点是空的");
        engine::GameObject::Create("Point", points);
    }
}

void StationEntity::TakeFeedbackPlayers() {
    // Each pair joins a child path to the field it fills. A missing child or component stores
    // null, which the code that plays the effects tests for.
    for (auto [path, slot] : {std::pair{"ArtNode/MMFPlay_BuildLock", &lvUpFeedback_},
                              std::pair{"ArtNode/MMFPlay_RoomClick", &clickFeedback_}}) {
        engine::Transform* t = Child(path);
        *slot = t ? t->gameObject()->GetComponent<engine::FeedbackPlayer>() : nullptr;
        if (*slot) (*slot)->Initialization();
    }
}

void StationEntity::InitRoom(bool isUnlock) {
    IStationRoom* room = GetComponent<IStationRoom>();
    // An object without a room component gets a RoomEntity, so later lookups of IStationRoom find
    // one to receive the spots.
    if (!room) room = gameObject()->AddComponent<RoomEntity>();
    room->Init(roomType_);
    if (isUnlock) room->Unlock();
}

// A built station at start-up: the president at the desk, or one character per work place.
void StationEntity::SeatCharacters() {
    // The other stations fill as many places as their position level grants; false keeps start-up
    // free of the upgrade sound and effects. Station 0 seats one character at its first point,
    // whatever its position level.
    if (stationId_ != 0) {
        UpdateWorkPosition(false);
        return;
    }
    engine::Transform* points = Child("EntityNode");
    if (points && points->childCount() > 0) SpawnRoleEntity(points->GetChild(0));
}

void StationEntity::ShowUnlockLabels() {
    engine::Transform* lockUi = Child("Locked/LockUi");
    if (!lockUi) return;
    // Hidden for now, though the labels are filled below; ShowNextUnlock turns it on once the
    // player level is high enough.
    lockUi->gameObject()->SetActive(false);
    engine::Text* name = TextBeneath(lockUi, "RoomNameText (TMP)");
    engine::Text* price = TextBeneath(lockUi, "RoomNameText (TMP)_1");
    if (!name || !price) {
        engine::Log::Error(gameObject()->name + " 没有 RoomNameText(TMP)");
        return;
    }
    name->SetText(stationName_);
    price->SetText(Kelvo::Common::Format::NumToKMB(LevelUpCost));
    price->color = GameData::Money() >= LevelUpCost ? kAffordable : kTooDear;
}

void StationEntity::InitExcelData() {
    const ExcelConfig* config = ExcelConfig::Instance();
    if (!config) {
        engine::Log::Error("Station: the configuration tables are not loaded; levels not read");
        return;
    }
    office_Entity_ = config->OfficeLevelOf(stationId_);
    // Station 1 reads the staff table: it has a capacity where other stations have time, file and
    // income, and that capacity level is kept in StationTimeDic. It returns before the price and
    // star steps below.
    if (stationId_ == 1) {
        capacityLevel_ = SavedOr(GameData::StationTimeDic(), 1, 1);
        positionLevel_ = SavedOr(GameData::StationPositionDic(), 1, 1);
        if (const Staff_Level_Entity* c = config->Staff_Level.Get(capacityLevel_)) {
            capacity_ = c->capacity;
            CapacityCost = ColumnMoney(c->capacity_cost, c->capacity_cost_ten);
        }
        if (const Staff_Level_Entity* p = config->Staff_Level.Get(positionLevel_)) {
            position_ = p->position;
            PositionCost = ColumnMoney(p->position_cost, p->position_cost_ten);
        }
        return;
    }
    timeLevel_ = SavedOr(GameData::StationTimeDic(), stationId_, 1);
    positionLevel_ = SavedOr(GameData::StationPositionDic(), stationId_, 1);
    fileLevel_ = SavedOr(GameData::StationFileDic(), stationId_, 1);
    // Time, position and file have separate levels into the same table, so three different rows
    // can apply at once: levels 3, 2 and 1 take the time from row 3, the places from row 2 and the
    // file value from row 1.
    if (const Office_Level_Entity* t = OfficeRow(timeLevel_)) {
        time_ = t->time;
        TimeCost = ColumnMoney(t->time_cost, t->time_cost_ten);
    }
    if (const Office_Level_Entity* p = OfficeRow(positionLevel_)) {
        position_ = p->position;
        PositionCost = ColumnMoney(p->position_cost, p->position_cost_ten);
    }
    if (const Office_Level_Entity* fr = OfficeRow(fileLevel_)) {
        file_ = fr->file;
        FileCost = ColumnMoney(fr->file_cost, fr->file_cost_ten);
    }
    // LevelUpCost has two sources: a built station takes the cost on its current level row, an
    // unbuilt one the purchase price from the station table. IncomeFor multiplies by time_, which
    // is why the time row is read earlier.
    if (level_ > 0) {
        if (const Office_Level_Entity* l = OfficeRow(level_)) {
            incomeLvEntity_ = l;
            incomeMoney_ = IncomeFor(*l);
            LevelUpCost = ColumnMoney(l->cost, l->cost_ten);
        }
    } else if (const Station_Entity* s = config->Station.Get(stationId_)) {
        LevelUpCost = ColumnMoney(s->unlock, s->unlock_ten);
    }
    // Sets the star without paying a gem, so loading a station that reached its star long ago
    // rewards nothing.
    if (const Star_Entity* star = config->StarForLevel(level_)) star_ = star->id;
}

void StationEntity::UpdateIncomeAndCost() {
    if (const Office_Level_Entity* l = OfficeRow(level_)) {
        incomeLvEntity_ = l;
        incomeMoney_ = IncomeFor(*l);
        LevelUpCost = ColumnMoney(l->cost, l->cost_ten);
    }
    // Characters already seated hold the income they were given in Init, so they have to be told
    // about the new one.
    PushIncomeToStaff();
    const ExcelConfig* config = ExcelConfig::Instance();
    const Star_Entity* star = config ? config->StarForLevel(level_) : nullptr;
    // Only a rise counts. With star_ at 1, a level that belongs to star 2 pays one gem and stores
    // 2; further levels within star 2 pay nothing.
    if (star && star->id > star_) {
        star_ = star->id;
        // The secretary station has no income and no star bar: it earns no gem.
        if (stationId_ != 1) GameData::GemIncrease(1);
    }
}

void StationEntity::Unlock() {
    // Returns before level_ and the saved level could be raised a second time.
    if (level_ > 0) {
        engine::Log::Error(
            fmt::format("Station {} is already built; unlocking it again "
                        "changed nothing",
                        stationId_));
        return;
    }
    level_ += 1;
    GameData::StationLevelUp(stationId_);
    // Must run before the InitExcelData call further down, which stores the new level's star
    // without paying; after that call the comparison with star_ would find no rise.
    UpdateIncomeAndCost();
    // A built station has no purchase price left to recolour when the money changes.
    if (listening_) {
        EventSystem::RemoveListener<&StationEntity::UpdateLevelUpTip>(EventName::OnMoneyChanged,
                                                                      this);
        listening_ = false;
    }
    if (roomType_ != RoomType::None)
        if (auto* room = GetComponent<IStationRoom>()) room->Unlock();
    SetChildActive("ArtNode", true);
    SetChildActive("Locked", false);
    if (lvUpFeedback_) {
        // A run still in progress is stopped first, so the build effect starts from its beginning.
        if (lvUpFeedback_->IsPlaying()) lvUpFeedback_->StopFeedbacks();
        lvUpFeedback_->PlayFeedbacks();
    }
    // Settles position_ and the other table values before UpdateWorkPosition fills the places from
    // them.
    InitExcelData();
    // With true, filling starts at previousPositionCount_, which no earlier call has raised for an
    // unbuilt station, so its first places get the sound and effects too. Station 0 is left out.
    if (stationId_ != 0) UpdateWorkPosition(true);
}

// --- Upgrades -------------------------------------------------------------------------------

void StationEntity::LevelUp() {
    // Only the existence of the next row matters here; UpdateIncomeAndCost reads that row itself
    // once level_ is raised. On failure neither the level nor the save has changed.
    if (!NextOfficeRow(level_ + 1, "main level", &ExcelConfig::MaxMainLevel)) return;
    level_ += 1;
    GameData::StationLevelUp(stationId_);
    UpdateIncomeAndCost();
    PlayClickFeedback(clickFeedback_);
}

void StationEntity::TimeUp() {
    const Office_Level_Entity* row =
        NextOfficeRow(timeLevel_ + 1, "time level", &ExcelConfig::MaxTimeLevel);
    if (!row) return;
    timeLevel_ += 1;
    GameData::StationTimeUp(stationId_);
    time_ = row->time;
    TimeCost = ColumnMoney(row->time_cost, row->time_cost_ten);
    // time_ is a factor of the income, so it has to be updated first. A row worth 10 pays 30 with
    // time_ at 3 and 20 with time_ at 2. The main level row stays the same.
    if (incomeLvEntity_) incomeMoney_ = IncomeFor(*incomeLvEntity_);
    // Characters were given the old time when they were spawned. Empty references are skipped.
    for (auto& role : staffs_)
        if (role) role->UpdateWorkTime(time_);
    PushIncomeToStaff();
    PlayClickFeedback(clickFeedback_);
}

void StationEntity::FileUp() {
    const Office_Level_Entity* row =
        NextOfficeRow(fileLevel_ + 1, "file level", &ExcelConfig::MaxFileLevel);
    if (!row) return;
    fileLevel_ += 1;
    GameData::StationFileUp(stationId_);
    // Unlike time_, this value plays no part in IncomeFor, so there is nothing to pass on to the
    // characters.
    file_ = row->file;
    FileCost = ColumnMoney(row->file_cost, row->file_cost_ten);
    PlayClickFeedback(clickFeedback_);
}

void StationEntity::PositionUp() {
    int next = positionLevel_ + 1;
    // Both tables fill these two locals, and the fields stay untouched until the number of places
    // has been checked.
    int places = 0;
    Money cost;
    if (stationId_ == 1) {
        const Staff_Level_Entity* row = NextStaffRow(next, "secretary position level");
        if (!row) return;
        places = row->position;
        cost = ColumnMoney(row->position_cost, row->position_cost_ten);
    } else {
        const Office_Level_Entity* row =
            NextOfficeRow(next, "position level", &ExcelConfig::MaxPositionLevel);
        if (!row) return;
        places = row->position;
        cost = ColumnMoney(row->position_cost, row->position_cost_ten);
    }
    engine::Transform* points = Child("EntityNode");
    int available = points ? points->childCount() : 0;
    // A level that asks for 6 places where the station has 5 work points is refused as a whole:
    // level, price and save stay as they were.
    if (places <= 0 || places > available) {
        engine::Log::Error(
            fmt::format("Station {}: position level {} needs {} work places, the "
                        "station has {}; nothing changed",
                        stationId_, next, places, available));
        return;
    }
    positionLevel_ = next;
    GameData::StationPositionUp(stationId_);
    position_ = places;
    PositionCost = cost;
    // Relies on position_ being set above; only the places added by this level are filled.
    UpdateWorkPosition(true);
}

void StationEntity::CapacityUp() {
    const Staff_Level_Entity* row = NextStaffRow(capacityLevel_ + 1, "capacity level");
    if (!row) return;
    capacityLevel_ += 1;
    // The capacity level shares the time counter, because InitExcelData reads station 1's capacity
    // level back from StationTimeDic. Changing one side alone would lose the level on the next
    // load.
    GameData::StationTimeUp(stationId_);
    capacity_ = row->capacity;
    CapacityCost = ColumnMoney(row->capacity_cost, row->capacity_cost_ten);
    // The effect plays on station 0, not on the station being upgraded; PlayClickFeedback accepts
    // null if station 0 is absent.
    StationEntity* office = StationManager::Instance()->GetStation(0);
    PlayClickFeedback(office ? office->clickFeedback_.get() : nullptr);
}

// --- Characters and work places --------------------------------------------------------------

RoleEntity* StationEntity::SpawnRoleEntity(engine::Transform* workPoint) {
    if (!workPoint) return nullptr;
    // A template named on the station itself wins. Otherwise the id decides: 0 takes the
    // president's, 1 the secretary's, and other ids the common staff template.
    std::string name = roleTemplate;
    if (name.empty()) {
        StationManager* manager = StationManager::Instance();
        name = stationId_ == 0   ? manager->presidentTemplate
               : stationId_ == 1 ? manager->secretaryTemplate
                                 : manager->staffTemplate;
    }
    const engine::GameObject* tmpl = engine::Templates::Get(name);
    if (!tmpl) return nullptr;  // Templates::Get has logged it
    engine::GameObject* go =
        engine::Instantiate(tmpl, workPoint->position(), workPoint->rotation(), RoleParent());
    auto* role = go ? go->GetComponent<RoleEntity>() : nullptr;
    // An instance without a RoleEntity cannot be kept in staffs_ or given a state machine, so it
    // is removed again rather than left standing in the scene.
    if (!role) {
        engine::Log::Error(
            fmt::format("Station {}: template '{}' carries no RoleEntity; the "
                        "character was not placed",
                        stationId_, name));
        if (go) engine::Object::DestroyImmediate(go);
        return nullptr;
    }
    // The size is read before the append, so the first character gets index 0 and the second index
    // 1. Init also comes before AddRole, so the character has its station, time and income when it
    // is registered.
    role->Init(stationId_, static_cast<int>(staffs_.size()), time_, incomeMoney_);
    staffs_.emplace_back(role);
    RoleFsmManager::Instance()->AddRole(role);
    return role;
}

void StationEntity::UpdateWorkPosition(bool isLevelUp) {
    // Looked up and hidden on the first call only; hiding the models again on a later upgrade
    // would make places already in use disappear.
    if (!workPlacesLooked_) {
        workPlacesLooked_ = true;
        entityNode_ = Child("EntityNode");
        artEntityNode_ = Child("ArtNode/MMFPlay_BuildLock/EntityNode");
        if (!artEntityNode_) {
            if (stationId_ != 1)
                engine::Log::Error(gameObject()->name + " 的 ArtNode 里没有 EntityNode");
        } else {
            for (int i = 0; i < artEntityNode_->childCount(); ++i)
                artEntityNode_->GetChild(i)->gameObject()->SetActive(false);
        }
    }
    // Plain stations get resident characters. Rooms that staff visit get action spots instead, and
    // the reception room gets both.
    bool spawns = roomType_ == RoomType::None || roomType_ == RoomType::ReceptionRooom;
    int points = entityNode_ ? entityNode_->childCount() : 0;
    // An upgrade carries on after the last filled place: going from 3 to 5 places with 8 points
    // fills places 3 and 4. At start-up the loop begins at 0.
    int from = isLevelUp ? previousPositionCount_ : 0;
    int to = std::min(position_, points);
    if (to < position_)  // a saved position level beyond this scene's work points
        engine::Log::Error(
            fmt::format("Station {}: {} work places in use, the station has {}; "
                        "{} are filled",
                        stationId_, position_, points, to));
    if (isLevelUp) AudioController::PlayUI(WorldManager::Clips().UI_star);
    for (int k = from; k < to; ++k) {
        // There can be fewer models than work points; a place without a model is still filled
        // below.
        if (artEntityNode_ && k < artEntityNode_->childCount()) {
            engine::GameObject* model = artEntityNode_->GetChild(k)->gameObject();
            model->SetActive(true);
            if (isLevelUp)
                if (auto* fx = model->GetComponent<engine::FeedbackPlayer>()) {
                    fx->Initialization();
                    fx->PlayFeedbacks();
                }
        }
        if (spawns) SpawnRoleEntity(entityNode_->GetChild(k));
        // The index k names the same child of EntityNode that RoomEntity::Init stored as
        // actionTrans[k].
        if (roomType_ != RoomType::None)
            if (auto* room = GetComponent<IStationRoom>()) room->AddActionSpot(k);
    }
    // The count is never lowered, so a later upgrade cannot seat a second character at a place
    // that is already filled.
    previousPositionCount_ = std::max(previousPositionCount_, to);
}

// --- Unlock looks ---------------------------------------------------------------------------

void StationEntity::ShowNextUnlock() {
    ExpManager* exp = ExpManager::Instance();
    // Until the player level reaches UnlockLv nothing is shown, and taps stay off as InitLooks
    // left them.
    if (exp->Level() < UnlockLv) return;
    EnableTapHandler(true);
    SetChildActive("UiNode", true);
    SetChildActive("Locked/LockUi", true);
    SetChildActive(kUnlockLook, true);
    SetChildActive(kLevelLook, false);
}

// Runs on every money change while the station is unbuilt: the price text is found once.
void StationEntity::UpdateUnlockUiPriceColor() {
    if (!unlockPriceLooked_) {
        // Set before the search, so a missing node is logged once and not on every change of
        // money.
        unlockPriceLooked_ = true;
        engine::Transform* look = Child(kUnlockLook);
        if (!look) engine::Log::Error(gameObject()->name + " Locked 下面没有 LockUi");
        unlockPrice_ = TextBeneath(look, "RoomNameText (TMP)_1");
    }
    if (unlockPrice_)
        unlockPrice_->color = GameData::Money() >= LevelUpCost ? kAffordable : kTooDear;
}

void StationEntity::UpdateLevelUpTip() {
    // Applies the same limits as Init: stations 0 and 1 are left out, and so is a station that is
    // already built.
    if (stationId_ > 1 && level_ <= 0) UpdateUnlockUiPriceColor();
}

void StationEntity::UpdateLevelUpRedDot(Money levelUpCost) {
    // Video builds leave the tip hidden, as InitLooks set it.
    if (CurrentBuildType() == EBuildType::Video || !levelUpTips_) return;
    levelUpTips_->SetActive(GameData::IsMoneyEnough(levelUpCost));
}

void StationEntity::OnEnable() {
    // Subscribed while unbuilt; Unlock ends it. A re-enable subscribes again (same listener).
    if (level_ > 0) return;
    EventSystem::AddListener<&StationEntity::UpdateLevelUpTip>(EventName::OnMoneyChanged, this);
    listening_ = true;
}

void StationEntity::OnDestroy() {
    // Needed for a station destroyed while still unbuilt, since only Unlock removes the money
    // listener otherwise; the event system would go on calling a destroyed object.
    EventSystem::RemoveAllListenersOf(this);
    listening_ = false;
}

// --- Documents and folders ------------------------------------------------------------------

void StationEntity::InitFolder() {
    folderCount_ = SavedOr(GameData::StationFolderDic(), stationId_, 0);
    // ClampToPile uses folderCount_ as the upper bound of std::clamp, which must not lie below the
    // lower bound of 0. The corrected count is stored at once.
    if (folderCount_ < 0) {
        engine::Log::Error(
            fmt::format("Station {}: the saved pile holds {} folders; it starts "
                        "empty",
                        stationId_, folderCount_));
        folderCount_ = 0;
        SaveFolders();
    }
    folderPutNode_ = Child("FolderPutNode");
    foldersObjRoot_ = Child("FoldersObjRoot");
    // Without a stack node the count is kept, but the badge is neither looked up nor refreshed
    // here.
    if (!foldersObjRoot_) return;
    ShowStack(foldersObjRoot_, folderCount_);
    if (!folderUi) {
        engine::Transform* badge = Child("UiNode/Canvas/FolderUi");
        folderUi = badge ? badge->gameObject() : nullptr;
        if (folderUi && !folder_text)
            folder_text = folderUi->GetComponentInChildren<engine::Text>(true);
    }
    ApplyBadge();
}

void StationEntity::PutNewFolder() {
    folderCount_ += 1;
    ApplyBadge();
    if (HasPile()) ShowStack(foldersObjRoot_, folderCount_);
    SaveFolders();
}

void StationEntity::TakeFolders(RoleEntity* secretary, int count) {
    if (!secretary) return;
    // The sums below all use the clamped count, so the hands gain exactly what the pile loses.
    count = ClampToPile(count, "taken");
    folderCount_ -= count;
    ApplyBadge();
    if (HasPile()) ShowStack(foldersObjRoot_, folderCount_);
    secretary->FolderCount += count;
    ShowStack(secretary->Tool(), secretary->FolderCount);
    // Folders in hands are saved too, so quitting mid-walk loses none.
    auto hands = GameData::SecretaryFolderDic();
    // Adds to what is already in hand from this station, since a secretary may come back for more
    // before delivering.
    GameData::SecretaryFolderChanged(stationId_, SavedOr(hands, stationId_, 0) + count);
    // Remembers the share of each station of origin; PutAllFolderFromSecretary needs the split to
    // settle their saved counts one by one.
    secretary->carriedFrom[stationId_] += count;
    SaveFolders();
}

void StationEntity::PutAllFolderFromSecretary(RoleEntity* secretary) {
    if (!secretary) return;
    // Has to happen before FolderCount is set to 0 below, or the delivery would add nothing.
    folderCount_ += secretary->FolderCount;
    ApplyBadge();
    secretary->FolderCount = 0;
    ShowStack(secretary->Tool(), 0);
    if (HasPile()) ShowStack(foldersObjRoot_, folderCount_);
    SaveFolders();
    // Takes each origin's share out of its saved in-hand count: with 4 folders from station 2 and
    // 1 from station 3, those entries drop by 4 and 1. If a saved count is smaller than the share,
    // it ends at 0 and not below.
    for (auto [origin, n] : secretary->carriedFrom) {
        int left = SavedOr(GameData::SecretaryFolderDic(), origin, 0) - n;
        GameData::SecretaryFolderChanged(origin, std::max(0, left));
    }
    // If the shares were kept, the next delivery would subtract them a second time.
    secretary->carriedFrom.clear();
}

void StationEntity::ConsumeFolder(int consumedfolderCount) {
    folderCount_ -= ClampToPile(consumedfolderCount, "signed");
    SaveFolders();
    ApplyBadge();
    if (HasPile()) ShowStack(foldersObjRoot_, folderCount_);
}

// Shows objects 0 .. min(count, max)-1 under `root` and hides the rest, creating the missing
// ones at their stacking heights; never more than maxFolderObjCount objects.
void StationEntity::ShowStack(engine::Transform* root, int count) {
    if (!root) return;
    // With maxFolderObjCount at 10, a count of 12 on a node with 4 children shows those 4 and
    // creates 6 more, at 4 to 9 times folderHeight. Only the display is limited; folderCount_
    // stays 12.
    int shown = std::clamp(count, 0, maxFolderObjCount);
    int have = root->childCount();
    // Surplus objects are hidden, not destroyed, and used again when the pile grows.
    for (int i = 0; i < have; ++i) root->GetChild(i)->gameObject()->SetActive(i < shown);
    if (have >= shown) return;
    const engine::GameObject* tmpl =
        engine::Templates::Get(StationManager::Instance()->folderTemplate);
    if (!tmpl) return;
    float height = StationManager::Instance()->folderHeight;
    for (int i = have; i < shown; ++i) {
        engine::GameObject* folder = engine::Instantiate(tmpl, root);
        folder->transform()->SetLocalPosition(engine::Vector3::up() *
                                              (height * static_cast<float>(i)));
        folder->transform()->SetLocalRotation(engine::Quaternion::identity());
    }
}

void StationEntity::ApplyBadge() {
    // Stations with an id below showFolderStationId keep their badge as visible or hidden as it
    // was; the number is still written.
    if (folderUi && stationId_ >= showFolderStationId) folderUi->SetActive(folderCount_ > 0);
    if (folder_text) folder_text->SetText(std::to_string(folderCount_));
}

bool StationEntity::HasPile() {
    if (foldersObjRoot_) return true;
    // Folder methods ask this on each change of the pile, so the flag limits the error to one line
    // per station.
    if (!missingPileLogged_) {
        missingPileLogged_ = true;
        engine::Log::Error(
            fmt::format("Station '{}' has no FoldersObjRoot; its folders are "
                        "counted but not shown",
                        gameObject()->name));
    }
    return false;
}

int StationEntity::ClampToPile(int count, const char* what) {
    // A request for 7 from a pile of 5 gives 5, and a negative request gives 0; both are logged.
    // The pile therefore cannot drop below 0.
    int clamped = std::clamp(count, 0, folderCount_);
    if (clamped != count)
        engine::Log::Error(fmt::format("Station {}: {} folders {} from a pile of {}; {} moved",
                                       stationId_, count, what, folderCount_, clamped));
    return clamped;
}

void StationEntity::SaveFolders() const {
    GameData::StationFolderChanged(stationId_, folderCount_);
}

engine::FeedbackPlayer* StationEntity::ClickFeedback() const {
    return clickFeedback_.get();
}

// --- Helpers --------------------------------------------------------------------------------

engine::Transform* StationEntity::Child(const char* path) const {
    return transform()->Find(path);
}

void StationEntity::SetChildActive(const char* path, bool active) const {
    if (engine::Transform* t = Child(path)) t->gameObject()->SetActive(active);
}

void StationEntity::EnableTapHandler(bool enabled) {
    if (auto* handler = GetComponent<StationButtonHandler>()) handler->SetEnabled(enabled);
}

void StationEntity::PlayClickFeedback(engine::FeedbackPlayer* player) {
    // A running effect is left to finish, so quick upgrades in a row do not restart it. Unlock
    // does the opposite with the build effect.
    if (player && !player->IsPlaying()) player->PlayFeedbacks();
}

Money StationEntity::IncomeFor(const Office_Level_Entity& row) const {
    return ColumnMoney(row.income, row.income_ten) * time_;
}

const Office_Level_Entity* StationEntity::OfficeRow(int id) const {
    return office_Entity_ ? office_Entity_->Get(id) : nullptr;
}

const Office_Level_Entity* StationEntity::NextOfficeRow(int level, const char* what,
                                                        MaxLevelOf maxLevel) const {
    const Office_Level_Entity* row = OfficeRow(level);
    if (row && office_Entity_)
        if (std::optional<int> max = maxLevel(*office_Entity_); max && level > *max) row = nullptr;
    if (!row)
        engine::Log::Error(fmt::format("Station {}: {} {} is past the table; nothing changed",
                                       stationId_, what, level));
    return row;
}

const Staff_Level_Entity* StationEntity::NextStaffRow(int level, const char* what) const {
    const ExcelConfig* config = ExcelConfig::Instance();
    // Missing tables and a missing row are treated alike: the error is logged and the caller
    // leaves its level alone.
    const Staff_Level_Entity* row = config ? config->Staff_Level.Get(level) : nullptr;
    if (!row)
        engine::Log::Error(fmt::format("Station {}: {} {} is past the table; nothing changed",
                                       stationId_, what, level));
    return row;
}

void StationEntity::PushIncomeToStaff() {
    for (auto& role : staffs_)
        if (role) role->UpdateIncome(incomeMoney_);
}

ENGINE_REGISTER_COMPONENT(StationEntity)
