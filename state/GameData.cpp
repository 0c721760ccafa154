// The saved game state: loading, the mutators and their saves, texts and announcements.
#include "state/GameData.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"
#include "framework/common/Format.h"
#include "framework/event/EventName.h"
#include "framework/event/EventSystem.h"
#include "state/BaseData.h"
#include "state/ConstStrings.h"
#include "state/MoneySaveCodec.h"

namespace {

// Keeps game state in static fields and mirrors it in the save store, one key per item. Init has
// to run first: it remembers the store and fills the fields, replacing a few saved values that
// later code could not work with. After that a mutator changes its field and hands it to SaveKey,
// which writes that single key or logs an error when no store is open. Money and gem changes then
// go on to the registered top bar and the event system, in that order. Reset ends the cycle
// without writing anything.
constexpr std::size_t kTaskSlots = 3;

// Serves twice in Init: as the default for a missing key and as the replacement for slots that
// fail the check, so both cases start from the same value-initialised records.
std::vector<TaskData> DefaultTaskData() {
    return std::vector<TaskData>(kTaskSlots);
}

// The task slots index the array by slot and switch over its enums: a saved array of another
// length, or with a value no member names, would be read out of bounds.
std::string TaskDataFault(const std::vector<TaskData>& slots) {
    // The returned text is both the verdict and a log phrase: empty means the slots are usable. A
    // saved array of two ends here with "2 slot(s) instead of 3".
    if (slots.size() != kTaskSlots)
        return fmt::format("{} slot(s) instead of {}", slots.size(), kTaskSlots);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const auto type = static_cast<std::int32_t>(slots[i].taskType);
        const auto state = static_cast<std::int32_t>(slots[i].taskState);
        // Both ends are included, so None and Skill pass. The test takes them as the lowest and
        // highest members; one added beyond either end needs the bound moved, or Init would
        // discard slots that use it.
        if (type < static_cast<std::int32_t>(TaskType::None) ||
            type > static_cast<std::int32_t>(TaskType::Skill))
            return fmt::format("slot {} has task type {}", i, type);
        if (state < static_cast<std::int32_t>(ETaskState::None) ||
            state > static_cast<std::int32_t>(ETaskState::Received))
            return fmt::format("slot {} has task state {}", i, state);
    }
    return {};
}

// Counts stop at the ends of their saved 32-bit range instead of wrapping.
std::int32_t SaturatingAdd(std::int32_t a, std::int64_t b, const char* what) {
    constexpr std::int64_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t highest = std::numeric_limits<std::int32_t>::max();
    // Added in 64 bits so that the true sum exists before it is tested: 2147483600 plus 100 gives
    // 2147483700, above 2147483647, and the count is held at the latter. Callers pass a 32-bit
    // amount or its negation, so this addition cannot overflow itself.
    const std::int64_t sum = std::int64_t{a} + b;
    if (sum > highest || sum < lowest) {
        const std::int64_t held = sum > highest ? highest : lowest;
        engine::Log::Warning(
            fmt::format("GameData: {} {} {:+} is out of range; held at {}", what, a, b, held));
        return static_cast<std::int32_t>(held);
    }
    return static_cast<std::int32_t>(sum);
}

// Tests the floating-point part of the amount; false for both infinities and for not a number.
bool IsFinite(Money m) {
    return std::isfinite(m.Mantissa);
}

}  // namespace

// --- Loading -----------------------------------------------------------------------------

void GameData::Init(engine::SaveStore& store) {
    // IsInitialized is true from this line on, before the fields are filled. LoadMoney reads
    // BaseData next, so that asset must be available when Init is called.
    store_ = &store;
    LoadMoney(store);
    _stationIdLvDic = store.Load<StationMap>(ConstStrings::StationIdLvDic, {});
    _stationTimeDic = store.Load<StationMap>(ConstStrings::StationTimeData, {});
    _stationPositionDic = store.Load<StationMap>(ConstStrings::StationPositionData, {});
    _stationFileDic = store.Load<StationMap>(ConstStrings::StationFileData, {});
    _stationFolderDic = store.Load<StationMap>(ConstStrings::StationFolderData, {});
    _secretaryFolderDic = store.Load<StationMap>(ConstStrings::SecretaryFolderData, {});
    _upgradedSkills = store.Load<std::vector<std::int32_t>>(ConstStrings::UpgradedSkills, {});
    // The braces make a list with one element, area 0, not an empty list: a new player starts with
    // that area unlocked.
    _unlockedAreas = store.Load<std::vector<std::int32_t>>(ConstStrings::UnlockAreas, {0});
    _signedFiles = store.Load<std::int32_t>(ConstStrings::SignedFiles, 0);
    _maxSignFiles = store.Load<std::int32_t>(ConstStrings::MaxSignFiles, 2);
    _receptionId = store.Load<std::int32_t>(ConstStrings::ReceptionId, 0);
    _gem = store.Load<std::int32_t>(ConstStrings::Gem, 0);
    _approval = store.Load<float>(ConstStrings::Approval, 3.0f);
    _exp = store.Load<std::int32_t>(ConstStrings::Exp, 0);
    _isGuideStart = store.Load<bool>(ConstStrings::IsGuideStart, false);
    _isGuideCompleted = store.Load<bool>(ConstStrings::IsGuideCompleted, false);
    _isSkillUpGuideCompleted = store.Load<bool>(ConstStrings::IsSkillUpGuideCompleted, false);
    _isReceptionGuideCompleted = store.Load<bool>(ConstStrings::IsReceptionGuideCompleted, false);
    _isMusicOn = store.Load<bool>(ConstStrings::IsMusicOn, true);
    _isSfxOn = store.Load<bool>(ConstStrings::IsSfxOn, true);
    _isVibrationOn = store.Load<bool>(ConstStrings::IsVibrationOn, true);
    _taskData = store.Load<std::vector<::TaskData>>(ConstStrings::TaskData, DefaultTaskData());
    // The replacement is made in memory only; this function does not write the key back, which
    // happens at the next SetTaskData.
    if (const std::string fault = TaskDataFault(_taskData); !fault.empty()) {
        engine::Log::Warning(
            fmt::format("GameData: the saved \"{}\" has {}; the empty slots are used instead",
                        ConstStrings::TaskData, fault));
        _taskData = DefaultTaskData();
    }
    _arrestedCriminalCount = store.Load<std::int32_t>(ConstStrings::ArrestCriminalCount, 0);
    _taskRequireCriminalCount = store.Load<std::int32_t>(ConstStrings::TaskRequireCriminalCount, 2);
    _boostDuration = store.Load<float>(ConstStrings::BoostDuration, 0.0f);
    _pendingReceptionReward =
        store.Load<std::vector<std::int32_t>>(ConstStrings::PendingReceptionReward, {});
    // Written as a negated comparison because not a number fails every comparison: -1 and not a
    // number are caught by the first half, positive infinity by the second.
    if (!(_boostDuration >= 0) || !std::isfinite(_boostDuration)) {
        engine::Log::Warning(fmt::format("GameData: the saved \"{}\" is {}; read as 0",
                                         ConstStrings::BoostDuration, _boostDuration));
        _boostDuration = 0;
    }
}

void GameData::LoadMoney(engine::SaveStore& store) {
    const ::Money startingBalance(static_cast<float>(BaseData::Asset().money_base), 0);
    // Asked separately because the loaded value cannot tell a first run from a save that happens
    // to hold exactly the starting amount.
    bool missing = !store.HasKey(ConstStrings::Money);
    _money = store.Load<::Money>(ConstStrings::Money, startingBalance);
    if (!IsFinite(_money)) {
        // Every price would compare against it as not a number: the player could never buy.
        engine::Log::Warning(fmt::format(
            "GameData: the saved \"{}\" is not finite ({}); the starting balance is used instead",
            ConstStrings::Money, _money.Mantissa));
        _money = startingBalance;
        missing = true;
    }
    // Skipped when a finite balance was found, so an ordinary start does not rewrite it.
    if (missing) store.Save(ConstStrings::Money, _money);
}

// Restores the initial values given in the class, which differ from the defaults Init uses for
// missing keys: music goes to false here, but loads as true. A field added to the class needs a
// line here too, or its value would leak into the next Init cycle. The store's contents are left
// alone.
void GameData::Reset() {
    store_ = nullptr;
    topBar_ = nullptr;
    startupMessage_.clear();
    _money = ::Money();
    _stationIdLvDic.clear();
    _stationTimeDic.clear();
    _stationPositionDic.clear();
    _stationFileDic.clear();
    _stationFolderDic.clear();
    _secretaryFolderDic.clear();
    _upgradedSkills.clear();
    _unlockedAreas.clear();
    _signedFiles = 0;
    _maxSignFiles = 0;
    _receptionId = 0;
    _gem = 0;
    _approval = 0;
    _exp = 0;
    _isGuideStart = false;
    _isGuideCompleted = false;
    _isSkillUpGuideCompleted = false;
    _isReceptionGuideCompleted = false;
    _isMusicOn = false;
    _isSfxOn = false;
    _isVibrationOn = false;
    _taskData.clear();
    _arrestedCriminalCount = 0;
    _taskRequireCriminalCount = 0;
    _boostDuration = 0;
    _pendingReceptionReward.clear();
}

// Keeps a plain pointer without taking ownership, and the latest registration wins. No text is
// written here, so the bar receives its first one from this class at the next change of money or
// gems.
void GameData::SetTopBar(ITopBar* topBar) {
    topBar_ = topBar;
}

// The comparison matters when two bars overlap: if a new one registers before the old one is
// cleared, the old one's call must not remove the new registration.
void GameData::ClearTopBar(ITopBar* topBar) {
    if (topBar_ == topBar) topBar_ = nullptr;
}

// The mutators change their field before calling this, so without a store the new value still
// holds in memory, until Init loads over it or Reset clears it.
template <class T>
void GameData::SaveKey(const char* key, const T& value) {
    if (!store_) {
        engine::Log::Error(
            fmt::format("GameData: \"{}\" changed before the save was opened; it "
                        "is not saved",
                        key));
        return;
    }
    store_->Save(key, value);
}

// --- Read from the store at every access -------------------------------------------------

double GameData::OfflineTimestamp() {
    if (!store_) return 0.0;
    // No field caches this value, so a moment saved earlier in the same run is what the next call
    // reads.
    const double saved = store_->Load<double>(ConstStrings::OfflineTimestamp, 0.0);
    if (std::isfinite(saved)) return saved;
    engine::Log::Warning(fmt::format("GameData: the saved \"{}\" is not finite ({}); read as 0",
                                     ConstStrings::OfflineTimestamp, saved));
    return 0.0;
}

std::int32_t GameData::TotalPlayTime() {
    return store_ ? store_->Load<std::int32_t>(ConstStrings::TotalPlayTime, 0) : 0;
}

void GameData::SaveOfflineTimestamp() {
    SaveKey(ConstStrings::OfflineTimestamp, Kelvo::Common::Format::GetCurrentTimestampInSeconds());
}

void GameData::SaveOfflineTimestamp(double epochSeconds) {
    SaveKey(ConstStrings::OfflineTimestamp, epochSeconds);
}

void GameData::SaveTotalPlayTime(std::int32_t playTime) {
    SaveKey(ConstStrings::TotalPlayTime, playTime);
}

// --- Read-write state --------------------------------------------------------------------

void GameData::SetBoostDuration(float seconds) {
    // Not a number fails the first comparison and infinity the second, so both become 0, as does
    // -5; the field and the key always receive the same corrected value.
    _boostDuration = seconds >= 0 && std::isfinite(seconds) ? seconds : 0.0f;
    SaveKey(ConstStrings::BoostDuration, _boostDuration);
}

// Takes the value as given: it is neither clamped nor compared with MaxSignFiles, and it is saved
// even if unchanged. The plain setters below work the same way.
void GameData::SetSignedFiles(std::int32_t value) {
    _signedFiles = value;
    SaveKey(ConstStrings::SignedFiles, _signedFiles);
}

void GameData::SetMaxSignFiles(std::int32_t value) {
    _maxSignFiles = value;
    SaveKey(ConstStrings::MaxSignFiles, _maxSignFiles);
}

// Clearing uses this path as well: an empty list is saved over the old one.
void GameData::SetPendingReceptionReward(const std::vector<std::int32_t>& reward) {
    _pendingReceptionReward = reward;
    SaveKey(ConstStrings::PendingReceptionReward, _pendingReceptionReward);
}

void GameData::SetReceptionId(std::int32_t value) {
    _receptionId = value;
    SaveKey(ConstStrings::ReceptionId, _receptionId);
}

void GameData::SetIsMusicOn(bool value) {
    _isMusicOn = value;
    SaveKey(ConstStrings::IsMusicOn, _isMusicOn);
}

void GameData::SetIsSfxOn(bool value) {
    _isSfxOn = value;
    SaveKey(ConstStrings::IsSfxOn, _isSfxOn);
}

void GameData::SetIsVibrationOn(bool value) {
    _isVibrationOn = value;
    SaveKey(ConstStrings::IsVibrationOn, _isVibrationOn);
}

void GameData::SetArrestedCriminalCount(std::int32_t value) {
    _arrestedCriminalCount = value;
    SaveKey(ConstStrings::ArrestCriminalCount, _arrestedCriminalCount);
}

void GameData::SetTaskRequireCriminalCount(std::int32_t value) {
    _taskRequireCriminalCount = value;
    SaveKey(ConstStrings::TaskRequireCriminalCount, _taskRequireCriminalCount);
}

bool GameData::HasKey(const char* key) {
    return store_ && store_->HasKey(key);
}

void GameData::SetTaskData(const std::vector<::TaskData>& value) {
    // The slots edit the live array and hand it back.
    if (&value != &_taskData) _taskData = value;
    // Runs even when the array passed in is the live one, since edits made in place have not
    // reached the store yet.
    SaveKey(ConstStrings::TaskData, _taskData);
}

// --- Money and gems ----------------------------------------------------------------------

bool GameData::IsMoneyEnough(::Money money) {
    // An exact match is enough: a price equal to the balance can be paid.
    return _money >= money;
}

bool GameData::IsMoneyEnough(std::int32_t matissa, std::int32_t exponent) {
    // The pair means mantissa times a power of ten, so 5 and 3 stand for 5000. A float holds whole
    // numbers exactly up to 16777216; larger mantissas may be rounded.
    return IsMoneyEnough(::Money(static_cast<float>(matissa), exponent));
}

void GameData::WriteMoneyText() {
    if (topBar_) topBar_->SetMoneyText(Kelvo::Common::Format::NumToKMB(_money));
}

void GameData::WriteGemText() {
    if (topBar_) topBar_->SetGemText(fmt::format("{}", _gem));
}

bool GameData::IsChangeFinite(const char* operation, ::Money amount, ::Money balance) {
    // The amount is judged ahead of the balance, so a bad amount is named as the cause even when
    // it also spoils the result. The message prints the current balance, which the callers have
    // not touched yet.
    if (IsFinite(amount) && IsFinite(balance)) return true;
    const char* what = IsFinite(amount) ? "gives a balance that is not finite"
                                        : "has an amount that is not finite";
    engine::Log::Error(fmt::format("GameData: {} of {}x10^{} {}; the balance stays {}x10^{}",
                                   operation, amount.Mantissa, amount.Exponent, what,
                                   _money.Mantissa, _money.Exponent));
    return false;
}

void GameData::SetMoney(::Money balance) {
    // The field and the save are updated before the text and the event, so a listener that reads
    // Money() or the store while handling the event finds the new balance.
    _money = balance;
    SaveKey(ConstStrings::Money, _money);
    WriteMoneyText();
    Kelvo::Event::EventSystem::Dispatch(Kelvo::Event::EventName::OnMoneyChanged);
}

void GameData::MoneyIncrease(::Money money) {
    // The default balance passed here is only a filler: this first call judges the amount alone,
    // before it is used in arithmetic.
    if (!IsChangeFinite("MoneyIncrease", money, ::Money())) return;
    const ::Money balance = _money + money;
    // A finite amount does not guarantee a finite result, so the candidate is tested before
    // SetMoney can store it.
    if (!IsChangeFinite("MoneyIncrease", money, balance)) return;
    SetMoney(balance);
}

void GameData::MoneyConsume(::Money money, bool /*NotifyEvent*/) {
    if (!IsChangeFinite("MoneyConsume", money, ::Money())) return;
    const ::Money balance = _money - money;
    if (!IsChangeFinite("MoneyConsume", money, balance)) return;
    SetMoney(balance);
}

void GameData::MoneyConsume(std::int32_t matissa, std::int32_t exponent) {
    MoneyConsume(::Money(static_cast<float>(matissa), exponent), false);
}

void GameData::GemIncrease(std::int32_t amount) {
    _gem = SaturatingAdd(_gem, amount, "gems");
    SaveKey(ConstStrings::Gem, _gem);
    WriteGemText();
    Kelvo::Event::EventSystem::Dispatch(Kelvo::Event::EventName::OnGemChanged);
}

void GameData::GemCosume(std::int32_t amount) {
    // Widened before the sign is flipped: negating -2147483648 does not fit in 32 bits, while
    // 2147483648 fits easily in 64. Affordability is not tested here; IsGemEnough answers that
    // separately.
    _gem = SaturatingAdd(_gem, -std::int64_t{amount}, "gems");
    SaveKey(ConstStrings::Gem, _gem);
    WriteGemText();
    Kelvo::Event::EventSystem::Dispatch(Kelvo::Event::EventName::OnGemChanged);
}

bool GameData::IsGemEnough(std::int32_t amount) {
    return _gem >= amount;
}

// --- Progress ----------------------------------------------------------------------------

void GameData::AddExp(std::int32_t exp) {
    // Clamped like gems, but neither the top bar nor the event system is told.
    _exp = SaturatingAdd(_exp, exp, "experience");
    SaveKey(ConstStrings::Exp, _exp);
}

void GameData::UpdateApproval(float score) {
    _approval = score;
    SaveKey(ConstStrings::Approval, _approval);
}

// Appends without looking for the id, so passing the same one twice stores it twice. UnlockArea
// behaves alike.
void GameData::UpgradeSkill(std::int32_t skill_up_id) {
    _upgradedSkills.push_back(skill_up_id);
    SaveKey(ConstStrings::UpgradedSkills, _upgradedSkills);
}

void GameData::UnlockArea(std::int32_t areaId) {
    _unlockedAreas.push_back(areaId);
    SaveKey(ConstStrings::UnlockAreas, _unlockedAreas);
}

// --- Stations ----------------------------------------------------------------------------

void GameData::InitStationIdLvDic(const StationMap& value) {
    // Replaces the map outright, so entries missing from the new one are gone. Seeding belongs
    // after Init, which would otherwise load over it.
    _stationIdLvDic = value;
    SaveKey(ConstStrings::StationIdLvDic, _stationIdLvDic);
}

void GameData::InitStationTimeDic(const StationMap& value) {
    _stationTimeDic = value;
    SaveKey(ConstStrings::StationTimeData, _stationTimeDic);
}

void GameData::InitStationPositionDic(const StationMap& value) {
    _stationPositionDic = value;
    SaveKey(ConstStrings::StationPositionData, _stationPositionDic);
}

void GameData::InitStationFileDic(const StationMap& value) {
    _stationFileDic = value;
    SaveKey(ConstStrings::StationFileData, _stationFileDic);
}

void GameData::InitStationFolderDic(const StationMap& value) {
    _stationFolderDic = value;
    SaveKey(ConstStrings::StationFolderData, _stationFolderDic);
}

void GameData::InitSecretaryFolderDic(const StationMap& value) {
    _secretaryFolderDic = value;
    SaveKey(ConstStrings::SecretaryFolderData, _secretaryFolderDic);
}

// Shared by the four level maps. The map and key must be the pair that Init loads together; a
// mismatch would save one map over another's data.
void GameData::LevelUp(StationMap& map, const char* key, const char* what, std::int32_t id) {
    auto it = map.find(id);
    if (it == map.end()) {
        // Seeding at world start-up puts every station in every map; an unknown id would
        // otherwise create a station the world does not have.
        engine::Log::Error(
            fmt::format("GameData: no {} for station {}; nothing changed", what, id));
        return;
    }
    // A level already at 2147483647 stays there with a warning, and the map is still saved.
    it->second = SaturatingAdd(it->second, 1, what);
    SaveKey(key, map);
}

void GameData::StationLevelUp(std::int32_t id) {
    LevelUp(_stationIdLvDic, ConstStrings::StationIdLvDic, "level", id);
}

void GameData::StationTimeUp(std::int32_t id) {
    LevelUp(_stationTimeDic, ConstStrings::StationTimeData, "time level", id);
}

void GameData::StationPositionUp(std::int32_t id) {
    LevelUp(_stationPositionDic, ConstStrings::StationPositionData, "position level", id);
}

void GameData::StationFileUp(std::int32_t id) {
    LevelUp(_stationFileDic, ConstStrings::StationFileData, "file level", id);
}

void GameData::StationFolderChanged(std::int32_t id, std::int32_t count) {
    // Indexing creates a missing entry, unlike LevelUp, which refuses an unknown id. The count
    // replaces the old one and is not added to it.
    _stationFolderDic[id] = count;
    SaveKey(ConstStrings::StationFolderData, _stationFolderDic);
}

void GameData::SecretaryFolderChanged(std::int32_t id, std::int32_t count) {
    _secretaryFolderDic[id] = count;
    SaveKey(ConstStrings::SecretaryFolderData, _secretaryFolderDic);
}

// --- Guides ------------------------------------------------------------------------------

void GameData::StartGuide() {
    // The guide flags only go up: apart from loading in Init, nothing but Reset sets them back to
    // false. Each is independent, so completing a guide does not check that it was started.
    _isGuideStart = true;
    SaveKey(ConstStrings::IsGuideStart, _isGuideStart);
}

void GameData::CompleteGuide() {
    _isGuideCompleted = true;
    SaveKey(ConstStrings::IsGuideCompleted, _isGuideCompleted);
}

void GameData::CompleteSkillUpGuide() {
    _isSkillUpGuideCompleted = true;
    SaveKey(ConstStrings::IsSkillUpGuideCompleted, _isSkillUpGuideCompleted);
}

void GameData::CompleteReceptionGuide() {
    _isReceptionGuideCompleted = true;
    SaveKey(ConstStrings::IsReceptionGuideCompleted, _isReceptionGuideCompleted);
}
