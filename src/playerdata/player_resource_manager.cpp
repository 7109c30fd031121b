/*
 * Keeps the player's money, crystals, chips, stones, energy, keys, level and date stamps in
 * memory, in a local save file and in a cloud entry. At start a routine waits for the sign-in and
 * device checks, then fills the fields from the file or the entry; resourceLoaded marks the end of
 * that and unlocks cloud saves. Later changes use the plain rules at the top, are written to the
 * file and, on most paths, push the entry. Energy is not ticked: it is worked out from a time
 * stamp when asked for.
 */
#include "playerdata/player_resource_manager.h"

#include "playerdata/json_values.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "core/game.h"
#include "core/popup_manager.h"
#include "engine/log.h"
#include "engine/scene/world.h"
#include "engine/storage/cached_save_file.h"
#include "engine/time/wall_clock.h"
#include "engine/ui/label.h"
#include "playerdata/equip_and_skill_load.h"
#include "playerdata/online_link.h"

namespace playerdata {

using json = nlohmann::ordered_json;

// ---- The plain rules ----

int SaturatingAdd(int a, int b) {
    // The sum is made in 64 bits, where two ints cannot overflow, and then clamped: 2147483647 + 1
    // stays 2147483647 instead of turning negative.
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Brings energy up to date from the time passed since countTime. With a maximum of 20 and 300 s a
// point, 5 energy after 700 s gives 2 points: energy 7, and countTime moves on 600 s so the other
// 100 s still count. chargeSec must not be zero, as it divides.
EnergyClock RegenerateEnergy(EnergyClock clock, double now, int maxEnergy, int chargeSec) {
    // At or above the maximum nothing is earned and nothing is cut off. The clock follows now, so
    // the first point after spending takes a whole interval.
    if (clock.energy >= maxEnergy) {
        clock.countTime = now;
        return clock;
    }
    const double elapsed = now - clock.countTime;
    // Enough time to fill the meter: from 5 to 20 at 300 s a point that is 4500 s. Handling this
    // first means the steps below cannot pass the maximum.
    if (elapsed >= static_cast<double>(chargeSec) * (maxEnergy - clock.energy)) {
        return {maxEnergy, now};
    }
    // Whole intervals only, so that the part of an interval already passed carries over.
    const auto seconds = static_cast<std::int64_t>(std::trunc(elapsed));
    // Division truncates toward zero, also for a countTime ahead of now: -700 s at 300 s a point
    // gives -2 points, which lowers the energy by 2 and moves the clock back 600 s.
    const std::int64_t points = seconds / chargeSec;
    const std::int64_t energy = clock.energy + points;
    if (energy < 0) {
        return {0, now};  // a clock far in the future
    }
    clock.energy = static_cast<int>(energy);
    clock.countTime += static_cast<double>(points * chargeSec);
    return clock;
}

int SecondsToNextEnergy(const EnergyClock& clock, double now, int maxEnergy, int chargeSec) {
    if (clock.energy >= maxEnergy) {
        return 0;
    }
    // With 700 s passed and 300 s a point, 100 s of the current interval are used and 200 remain.
    // On an exact multiple the answer is a full interval, so 0 is returned only for a full meter.
    const auto seconds = static_cast<std::int64_t>(std::trunc(now - clock.countTime));
    return static_cast<int>(chargeSec - seconds % chargeSec);
}

// Free crystals go first, and paid ones cover the rest: 30 free and 100 cash at price 50 leave 0
// free and 80 cash. The caller must have checked that the total covers the price, since nothing
// here stops cash from going below zero.
Crystals SpendCrystals(Crystals held, int price) {
    if (held.free >= price) {
        held.free -= price;
    } else {
        held.cash = SaturatingAdd(held.cash, SaturatingAdd(held.free, -price));
        held.free = 0;
    }
    return held;
}

// Points needed to leave a level, with the fraction cut off: level 1 needs 130 and level 2 needs
// 155. The constant 100 keeps the result above zero from level 0 up, which matters because
// GetPlayerExpPercent divides by it.
int GetNeedExp(int level) {
    return static_cast<int>(30.0f * std::pow(static_cast<float>(level), 0.9f) + 100.0f);
}

ExpGain AddExp(int level, int exp, int amount) {
    ExpGain gain{level, SaturatingAdd(exp, amount), 0};
    // One gain can cross several levels. Level 1 with 100 points and a gain of 200 holds 300:
    // minus 130 is 170 at level 2, minus 155 is 15 at level 3, so levelUps is 2. At
    // kMaxPlayerLevel the loop stops and the points stay.
    while (gain.level < kMaxPlayerLevel && gain.exp >= GetNeedExp(gain.level)) {
        gain.exp -= GetNeedExp(gain.level);
        ++gain.level;
        ++gain.levelUps;
    }
    return gain;
}

// Guarantees that indexes 0 and 1 exist before GachaKeyIndex is used on the list; a new file
// starts with an empty one. Longer lists keep their extra members.
void PadGachaKeys(std::vector<int>& keys) {
    while (keys.size() < 2) {
        keys.push_back(0);
    }
}

// The positions are those of the saved list, so changing them would swap the counts players
// already hold. A box without a key gives -1, which callers must test before indexing.
int GachaKeyIndex(std::string_view boxCode) {
    if (boxCode == "PG0") {
        return 0;
    }
    if (boxCode == "PG2") {
        return 1;
    }
    return -1;
}

namespace {
/// Reads an ISO moment into `out`; false, and `out` untouched, for any other text.
bool ParseInto(const std::string& text, engine::UtcTime& out) {
    auto time = ParseIso(text);
    if (time) {
        out = *time;
    }
    return time.has_value();
}
}  // namespace

// ---- Keys of the file ----

namespace {
constexpr const char* kFileName = "Resources.es3";
constexpr const char* kLevelUpPopup = "Prefabs/Popup/LevelUpPopup";

/// A stone kind is an equipment category, 1 to 6; index 0 of the list holds none.
bool IsStoneKind(int category) {
    return category >= 1 && category <= 6;
}

/// Any list read from a file or the cloud, fitted to the seven counters.
std::array<int, 7> FitStones(const std::vector<int>& stones) {
    std::array<int, 7> fitted{};
    // Missing counters stay zero and surplus ones are dropped: {5, 2} becomes 5, 2 and five zeros.
    std::copy_n(stones.begin(), std::min(stones.size(), fitted.size()), fitted.begin());
    return fitted;
}

/// A number of the cloud entry, written as a number or as its text, clamped to the int range: amounts
/// saturate rather than wrap.
std::optional<int> ClampedInt(const json& value) {
    // Integers are handled before the general number case, which would accept them too and send
    // them through a double.
    if (value.is_number_integer()) {
        const auto wide = value.get<std::int64_t>();
        return static_cast<int>(
            std::clamp<std::int64_t>(wide, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
    if (value.is_number()) {
        const double real = value.get<double>();
        // A value that is not finite has no int to be clamped to, so it counts as unreadable.
        if (!std::isfinite(real)) {
            return std::nullopt;
        }
        // The fraction is cut before clamping: 12.9 gives 12, and 5e9 gives 2147483647.
        return static_cast<int>(
            std::clamp<double>(std::trunc(real), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        std::int64_t wide = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), wide);
        if (error == std::errc() && end == text.data() + text.size()) {
            // The parsed text goes back through the integer case for its clamping, so "3000000000"
            // also ends at 2147483647. "12.5" does not get here, because the parser stops at the
            // point.
            return ClampedInt(json(wide));
        }
    }
    return std::nullopt;
}

/// Why an amount read from the file or the cloud cannot be the player's: a count below zero, or a level
/// above the highest; empty when it can.
std::string AmountDamage(std::string_view name, std::int64_t value) {
    // The level is the one amount with an upper limit; the others can be as large as an int holds.
    const bool level = name == "PlayerLv";
    if (value < 0 || (level && value > kMaxPlayerLevel)) {
        return fmt::format("{} is {}, {}", name, value, level ? "not a level" : "below zero");
    }
    return {};
}

/// Why the cloud entry cannot be restored: a member of the wrong type, or an amount that cannot be.
std::string EntryDamage(const json& entry) {
    // Also catches text that was not JSON at all: UnPackData parses without exceptions, and the
    // discarded value that results is not an object.
    if (!entry.is_object()) {
        return "it is not a JSON object";
    }
    // An absent member is no damage, as UnPackData has a fallback for it. Energy and the key list
    // are not examined here, since UnPackData puts a substitute in place of a value it cannot
    // read.
    for (const char* member : {"Money", "FreeCrystal", "CashCrystal", "SkillChip", "PlayerLv", "PlayerExp"}) {
        auto it = entry.find(member);
        if (it == entry.end()) {
            continue;
        }
        const std::optional<int> amount = ClampedInt(*it);
        if (!amount) {
            return fmt::format("{} is {}, not a number", member, it->dump());
        }
        if (std::string damage = AmountDamage(member, *amount); !damage.empty()) {
            return damage;
        }
    }
    if (auto it = entry.find("RFStone"); it != entry.end()) {
        if (!it->is_array()) {
            return "RFStone is not a list";
        }
        for (const json& stones : *it) {
            // One unreadable or negative stone count refuses the whole entry, not just that kind.
            const std::optional<int> amount = ClampedInt(stones);
            if (!amount || *amount < 0) {
                return "RFStone holds " + stones.dump() + ", not a count";
            }
        }
    }
    return {};
}

std::map<std::string, engine::UtcTime> JsonStamps(const json& entry, const char* member) {
    std::map<std::string, engine::UtcTime> stamps;
    auto it = entry.find(member);
    if (it == entry.end() || !it->is_object()) {
        return stamps;
    }
    for (const auto& [code, value] : it->items()) {
        engine::UtcTime time;
        // A bad date costs only its own code: the remaining stamps are still restored, unlike a
        // bad amount, which refuses the entry.
        if (value.is_string() && ParseInto(value.get_ref<const std::string&>(), time)) {
            stamps[code] = time;
        } else {
            engine::log::Warning("Resources cloud entry: {} \"{}\" holds no date; left out", member, code);
        }
    }
    return stamps;
}

json StampsJson(const std::map<std::string, engine::UtcTime>& stamps) {
    json object = json::object();
    for (const auto& [code, time] : stamps) {
        object[code] = IsoText(time);
    }
    return object;
}
}  // namespace

// ---- The manager ----

void CPlayerResourceManager::OnCreate() {
    // The zeros are also the default that CreateES3Resource writes when the file has no stone
    // list.
    nRFStoneList.fill(0);
    // The slot is registered before the load starts, because LoadCloud delivers its answer through
    // the read handler set here.
    online::SetCloudSlot(
        GetWorld(), ECloudType::E_RESOURCES,
        // Nothing is pushed before the resources are loaded: zeros would take the place of the player's own.
        [this]() -> std::optional<std::string> {
            return resourceLoaded ? std::optional(GetPackedData()) : std::nullopt;
        },
        [this](const services::Status& status, const std::vector<std::uint8_t>& bytes) {
            return CloudLoadResourceEnd(status, bytes);
        });
    StartRoutine(LoadResources());
}

engine::SaveFile CPlayerResourceManager::File() const {
    return core::Game::Of(GetWorld()).UserFile(kFileName);
}

void CPlayerResourceManager::PushCloud() {
    online::SaveCloud(GetWorld(), ECloudType::E_RESOURCES);
}

// Asking for energy also regenerates it, so this call can change state. A stone kind outside 1 to
// 6 holds 0, and an unknown type answers -1.
int CPlayerResourceManager::GetResources(EResourcesType type, int category) {
    switch (type) {
        case E_MONEY:
            return money;
        case E_CRYSTAL:
            return SaturatingAdd(freeCrystal, cashCrystal);
        case E_SKILL_CHIP:
            return skillChip;
        case E_REINFORCE_STONE:
            return IsStoneKind(category) ? nRFStoneList[category] : 0;
        case E_ENERGY:
            return GetCurrentEnergy();
        default:
            return -1;
    }
}

bool CPlayerResourceManager::ModulateValueCheck(EResourcesType type, int price, int category) {
    if (type == E_REINFORCE_STONE && !IsStoneKind(category)) {
        return false;
    }
    // Types outside the range are refused here, as the -1 that GetResources gives for an unknown
    // type would otherwise be reckoned with as an amount.
    if (type < E_MONEY || type > E_ENERGY) {
        return false;
    }
    // Subtracts in 64 bits so that no price can overflow the result. Holding exactly the price is
    // enough: 50 held at price 50 passes.
    return static_cast<std::int64_t>(GetResources(type, category)) - price >= 0;
}

// Stores the regenerated energy and its clock together, in memory only. Taking one without the
// other would count the same seconds twice or lose them.
int CPlayerResourceManager::GetCurrentEnergy() {
    const EnergyClock clock =
        RegenerateEnergy({energy, energyCountTime.seconds}, GetWorld().Clock().UtcNow(), MaxEnergy(), energyChargeSec);
    energy = clock.energy;
    energyCountTime.seconds = clock.countTime;
    return energy;
}

int CPlayerResourceManager::GetLastSecond() {
    // Regenerating first takes the whole intervals out of the clock, so the figure below belongs
    // to the next point still to come.
    GetCurrentEnergy();
    return SecondsToNextEnergy({energy, energyCountTime.seconds}, GetWorld().Clock().UtcNow(), MaxEnergy(),
                               energyChargeSec);
}

int CPlayerResourceManager::GetPlayerExpPercent() const {
    // Widened before multiplying, as a large exp times 100 would overflow an int. At level 1, 65
    // points of 130 give 50.
    return static_cast<int>(static_cast<std::int64_t>(playerExp) * 100 / GetNeedExp(playerLevel));
}

int CPlayerResourceManager::GetGachakeyCount(std::string_view boxCode) {
    PadGachaKeys(gachaKeyList);
    const int index = GachaKeyIndex(boxCode);
    // -1 marks a box that takes no key, as distinct from 0 keys held.
    return index < 0 ? -1 : gachaKeyList[index];
}

std::string CPlayerResourceManager::GetGachaKeyIcon(std::string_view boxCode) {
    PadGachaKeys(gachaKeyList);
    switch (GachaKeyIndex(boxCode)) {
        case 0:
            return "<sprite=10>";
        case 1:
            return "<sprite=9>";
        default:
            return {};
    }
}

// Builds the whole cloud entry from memory. The member names must stay the same as those
// EntryDamage and UnPackData look up. Energy is written as last worked out, with the clock that
// belongs to it, so a later load can add the time passed since.
std::string CPlayerResourceManager::GetPackedData() const {
    json entry = json::object();
    entry["Money"] = money;
    entry["FreeCrystal"] = freeCrystal;
    entry["CashCrystal"] = cashCrystal;
    entry["SkillChip"] = skillChip;
    entry["Energy"] = energy;
    entry["EnergyCountTime"] = IsoText(energyCountTime);
    entry["PlayerLv"] = playerLevel;
    entry["PlayerExp"] = playerExp;
    entry["RFStone"] = nRFStoneList;
    entry["GachaKeyList"] = gachaKeyList;
    entry["ProductAd"] = StampsJson(productAdDict);
    entry["PurchaseDict"] = StampsJson(purchaseDict);
    return entry.dump();
}

// A price the player cannot pay changes nothing and reports nothing; ask ModulateValueCheck first
// where the outcome matters. With bDoSave false the amount changes in memory only, and neither the
// file nor the counter follows. Energy is the exception and is saved regardless.
void CPlayerResourceManager::MinusResource(EResourcesType type, int price, int category, bool bDoSave) {
    if (!ModulateValueCheck(type, price, category)) {
        return;
    }
    switch (type) {
        case E_MONEY:
            money = SaturatingAdd(money, -price);
            break;
        case E_SKILL_CHIP:
            skillChip = SaturatingAdd(skillChip, -price);
            break;
        case E_REINFORCE_STONE:
            nRFStoneList[category] = SaturatingAdd(nRFStoneList[category], -price);
            break;
        case E_CRYSTAL: {
            const Crystals left = SpendCrystals({freeCrystal, cashCrystal}, price);
            freeCrystal = left.free;
            cashCrystal = left.cash;
            break;
        }
        case E_ENERGY:
            // The check has just regenerated the energy, and set the clock to now when it was full.
            energy = SaturatingAdd(energy, -price);
            SaveEnergy();
            ShowEnergyCounter();
            // The listener is called only while its owner still exists, since it may refer to that
            // owner. It gets the change as a negative number: spending 5 tells it -5.
            if (energySpentOwner_ && energySpent_) {
                const std::function<void(int)> tell = energySpent_;  // the listener may replace itself
                tell(-price);
            }
            return;
        default:
            return;
    }
    if (bDoSave) {
        SaveResources();
        // Zero duration and delay set the counter at once, where gains count up.
        ShowResource(type, 0, 0);
    }
}

// The meaning of category depends on the type: for crystals 0 is free and anything else is cash,
// for stones it is the kind. Counters are refreshed even when bDoSave is false, and energy is
// saved regardless of it.
void CPlayerResourceManager::AddResourcce(EResourcesType type, int price, int category, bool bDoSave) {
    switch (type) {
        case E_MONEY:
            money = SaturatingAdd(money, price);
            break;
        case E_SKILL_CHIP:
            skillChip = SaturatingAdd(skillChip, price);
            break;
        case E_CRYSTAL:
            if (category == 0) {
                freeCrystal = SaturatingAdd(freeCrystal, price);
            } else {
                cashCrystal = SaturatingAdd(cashCrystal, price);
            }
            break;
        case E_REINFORCE_STONE:
            if (IsStoneKind(category)) {
                nRFStoneList[category] = SaturatingAdd(nRFStoneList[category], price);
            } else {
                engine::log::Warning("{} reinforce stones of kind {} not granted: the kinds are 1 to 6", price,
                                     category);
            }
            break;
        case E_ENERGY:
            // Points already earned count first, so the grant does not restart their clock.
            GetCurrentEnergy();
            // A grant may pass the maximum: 5 plus 20 gives 25 even with a maximum of 20.
            // RegenerateEnergy leaves such a surplus alone until it has been spent.
            energy = SaturatingAdd(energy, price);
            SaveEnergy();
            ShowResource(E_ENERGY, 0.3f, 1.2f);
            return;
        default:
            break;
    }
    ShowResource(type, 0.3f, 1.2f);
    if (bDoSave) {
        SaveResources();
    }
}

void CPlayerResourceManager::ClickBuyCrystal(int amount) {
    AddResourcce(E_CRYSTAL, amount, 0, true);
}

void CPlayerResourceManager::AddGachaKey(std::string_view boxCode, int amount, bool bDoSave) {
    PadGachaKeys(gachaKeyList);
    const int index = GachaKeyIndex(boxCode);
    // An unknown box code adds nothing, though a requested save still takes place.
    if (index >= 0) {
        gachaKeyList[index] = SaturatingAdd(gachaKeyList[index], amount);
    }
    if (bDoSave) {
        SaveGachaKey();
    }
}

void CPlayerResourceManager::AddPlayerExp(int amount) {
    engine::log::Info("Get Exp {}", amount);
    // AddExp only calculates. The exp is taken from its result, but the level is raised by
    // LevelUp, once for each level gained, so that each one also grants its energy; setting the
    // level here as well would count it twice.
    const ExpGain gain = AddExp(playerLevel, playerExp, amount);
    playerExp = gain.exp;
    for (int i = 0; i < gain.levelUps; ++i) {
        LevelUp(false);
    }
    // Several levels from one run are told once, with the level reached: the popup reads the level as it
    // shows, so opening it after the last level-up shows the final one.
    if (gain.levelUps > 0) {
        ShowLevelUpPopup();
    }
    // Only the file is written here; the exp reaches the cloud entry when a later push packs the
    // fields.
    File().Set("PlayerExp", playerExp);
}

// Raises the level, adds a full meter of energy on top of what is held, and writes the level to
// the file. AddPlayerExp passes false to keep several level-ups from opening several popups.
void CPlayerResourceManager::LevelUp(bool showPopup) {
    playerLevel += 1;
    // The energy first, so that the popup finds the meter already filled.
    AddResourcce(E_ENERGY, MaxEnergy(), 0, true);
    File().Set("PlayerLv", playerLevel);
    if (showPopup) {
        ShowLevelUpPopup();
    }
}

void CPlayerResourceManager::ShowLevelUpPopup() {
    core::CPopupManager::Instance(GetWorld()).OpenPopup(kLevelUpPopup);
}

// ---- Counters ----

engine::Label* CPlayerResourceManager::Counter(EResourcesType type) const {
    // The labels belong to the scene and can disappear while this manager lives on, so the answer
    // may be null and callers must test it. Types without a counter also give null.
    switch (type) {
        case E_MONEY:
            return moneyText.Get();
        case E_CRYSTAL:
            return crystalText.Get();
        case E_ENERGY:
            return energyText.Get();
        default:
            return nullptr;
    }
}

int CPlayerResourceManager::CounterValue(EResourcesType type) const {
    // Answers with the crystal total for any type but money, so callers must sort out the other
    // types first, as ShowResource and SetTextObject do.
    return type == E_MONEY ? money : SaturatingAdd(freeCrystal, cashCrystal);
}

void CPlayerResourceManager::SetTextObject(EResourcesType type, engine::Label& label) {
    switch (type) {
        case E_MONEY:
            moneyText = &label;
            break;
        case E_CRYSTAL:
            crystalText = &label;
            break;
        case E_ENERGY:
            energyText = &label;
            label.SetText(fmt::format("{}/{}", energy, MaxEnergy()));
            return;
        default:
            return;
    }
    label.SetText(std::to_string(CounterValue(type)));
}

// There is one listener at a time; a new one takes the place of the last, together with its owner.
void CPlayerResourceManager::SetEnergySpentListener(std::function<void(int)> listener, const engine::Trackable& owner) {
    energySpent_ = std::move(listener);
    energySpentOwner_ = &owner;
}

void CPlayerResourceManager::ClearEnergySpentListener(const engine::Trackable& owner) {
    // Only the present owner can clear the listener. If a new screen registers before the old one
    // is torn down, the old one's late call leaves the new listener in place.
    if (energySpentOwner_.Get() == &owner) {
        energySpent_ = nullptr;
        energySpentOwner_.Reset();
    }
}

void CPlayerResourceManager::ShowEnergyCounter() {
    if (engine::Label* label = energyText.Get()) {
        // Regenerates before showing, so the meter includes points earned since the last request.
        label->SetText(fmt::format("{}/{}", GetCurrentEnergy(), MaxEnergy()));
    }
}

void CPlayerResourceManager::ShowResource(EResourcesType type, float fDuration, float showDelay) {
    if (type == E_ENERGY) {
        ShowEnergyCounter();
        return;
    }
    if (type != E_MONEY && type != E_CRYSTAL) {
        return;
    }
    engine::Label* label = Counter(type);
    if (label == nullptr) {
        return;
    }
    // One routine is kept per type, by reference, so that the new id replaces the old. The running
    // count is stopped first, or two routines would write different numbers to the same label.
    engine::RoutineId& running = countRoutines_[type];
    StopRoutine(running);
    if (fDuration <= 0 && showDelay <= 0) {
        label->SetText(std::to_string(CounterValue(type)));
        return;
    }
    running = StartRoutine(CountUp(type, fDuration, showDelay));
}

engine::Routine CPlayerResourceManager::CountUp(EResourcesType type, float fDuration, float showDelay) {
    {
        // The count starts from what the label shows, so a count that was cut short goes on from
        // its last number; text that does not start with a number counts from 0. The inner block
        // ends the reference to the label's text before the first wait, after which the label may
        // be gone.
        int shown = 0;
        const std::string& text = Counter(type)->Text();
        std::from_chars(text.data(), text.data() + text.size(), shown);
        countFrom_[type] = shown;
    }
    co_await engine::Seconds(showDelay);
    // Taken after the delay, so the waiting time does not eat into the count.
    const double start = GetWorld().GetTime().Scaled();
    while (true) {
        engine::Label* label = Counter(type);
        if (label == nullptr) {
            co_return;  // the lobby has gone
        }
        // A zero duration is treated as finished, which also avoids dividing by it.
        const double t = fDuration <= 0 ? 1.0 : (GetWorld().GetTime().Scaled() - start) / fDuration;
        if (t >= 1.0) {
            label->SetText(std::to_string(CounterValue(type)));
            co_return;
        }
        const double from = countFrom_[type];
        // The target is read anew in each frame, so an amount that changes during the count is
        // still reached. From 100 to 200 at t = 0.25 the label shows 125.
        label->SetText(std::to_string(static_cast<std::int64_t>(from + (CounterValue(type) - from) * t)));
        co_await engine::NextFrame{};
    }
}

// ---- Saving ----

void CPlayerResourceManager::SaveResources(const char* mark) {
    engine::SaveBatch batch = ResourcesBatch();
    // The mark goes into the same batch as the amounts, so a grant and the note that it was given
    // are committed together.
    if (mark != nullptr) {
        batch.Set(mark, true);
    }
    batch.Commit();
    PushCloud();
}

void CPlayerResourceManager::SaveResourcesStamped(const char* mark, engine::UtcTime stamp, bool withGachaKeys) {
    engine::SaveBatch batch = ResourcesBatch();
    batch.Set(mark, stamp);
    // The keys are not part of ResourcesBatch, so a grant that includes some must ask for them
    // here to have them in the same commit.
    if (withGachaKeys) {
        batch.Set("GachaKeyList", gachaKeyList);
    }
    batch.Commit();
    PushCloud();
}

// Collects the amounts that are saved together, without committing, so callers can add their own
// keys. Energy, gacha keys, level, exp and the date lists are not included and have their own
// writes.
engine::SaveBatch CPlayerResourceManager::ResourcesBatch() const {
    engine::SaveBatch batch = File().Batch();
    batch.Set("FreeCrystal", freeCrystal)
        .Set("CashCrystal", cashCrystal)
        .Set("Money", money)
        .Set("SkillChip", skillChip)
        .Set("RFStone", nRFStoneList);
    return batch;
}

void CPlayerResourceManager::SaveEnergy() {
    // Both values go in one batch: an energy count paired with an older stamp would earn the same
    // time again.
    File().Batch().Set("Energy", energy).Set("EnergyCountTime", energyCountTime).Commit();
    PushCloud();
}

void CPlayerResourceManager::SaveGachaKey() {
    File().Set("GachaKeyList", gachaKeyList);
    PushCloud();
}

void CPlayerResourceManager::SaveAdDict() {
    File().Set("ProductAd", productAdDict);
    PushCloud();
}

void CPlayerResourceManager::SavePurchaseData() {
    File().Set("PurchaseDict", purchaseDict);
    PushCloud();
}

// ---- Loading ----

CPlayerResourceManager::ESource CPlayerResourceManager::ChooseSource(bool bIsInData, bool bIsDifferentDevice,
                                                                     bool fileExists) {
    // The account check comes first: a new account does not use a leftover file, even when one
    // exists. For a known account the file is used only if it exists and the account's device is
    // this one; otherwise the cloud entry is read.
    if (!bIsInData) {
        return ESource::NewAccount;
    }
    if (bIsDifferentDevice || !fileExists) {
        return ESource::Cloud;
    }
    return ESource::LocalFile;
}

// The waits build on one another. The loader must exist before its flag is read, bIsInData is used
// only after bIsFirstUserCheck, and the device answer means something only after the comparison.
// Choosing earlier could take a known player for a new one.
engine::Routine CPlayerResourceManager::LoadResources() {
    core::Game& game = core::Game::Of(GetWorld());
    engine::World& world = GetWorld();
    co_await engine::Until([&game] { return !game.UserId().empty(); });
    co_await engine::Until([&world] { return online::EquipAndSkillLoad(world) != nullptr; });
    co_await engine::Until([&world] { return online::EquipAndSkillLoad(world)->bIsFirstUserCheck; });
    co_await engine::Until([&world] { return online::IsCheckDifferentDevice(world); });
    const CEquipAndSkillLoad* loader = online::EquipAndSkillLoad(world);
    switch (ChooseSource(loader->bIsInData, online::IsDifferentDevice(world), File().Exists())) {
        case ESource::Cloud:
            online::LoadCloud(world, ECloudType::E_RESOURCES);
            // The answer arrives through the slot's read handler. The routine stays here until
            // UnPackData or CreateES3Resource has set resourceLoaded, however many tries that
            // takes.
            co_await engine::Until([this] { return resourceLoaded; });
            break;
        case ESource::NewAccount:
            // The wipe also removes the local files, so a file created before its end would be
            // lost with them.
            co_await engine::Until([&world] { return online::AllCloudDeleted(world); });
            CreateES3Resource();
            break;
        case ESource::LocalFile:
            CreateES3Resource();
            break;
    }
}

// Serves an existing file and a missing one alike: absent keys get their defaults, then all keys
// are read into the fields and checked. The first problem on the way ends up in fault, and then
// the file is moved aside and the cloud entry requested instead of finishing the load.
void CPlayerResourceManager::CreateES3Resource() {
    engine::CachedSaveFile cache(File());
    std::string fault = cache.Loaded() ? std::string() : cache.Loaded().Message();
    if (fault.empty()) {
        const double now = GetWorld().Clock().UtcNow();
        bool completed = false;
        auto fill = [&](const char* key, const auto& value) {
            // Only absent keys are filled, so stored amounts are not touched, and a file that
            // lacks some keys is completed.
            if (!cache.Has(key)) {
                cache.Set(key, value);
                completed = true;
            }
        };
        fill("Money", 0);
        fill("FreeCrystal", 0);
        fill("CashCrystal", 0);
        fill("SkillChip", 0);
        fill("Energy", MaxEnergy());
        fill("EnergyCountTime", engine::UtcTime{now});
        fill("RFStone", nRFStoneList);
        fill("GachaKeyList", std::vector<int>{});
        fill("ProductAd", std::map<std::string, engine::UtcTime>{});
        fill("PurchaseDict", std::map<std::string, engine::UtcTime>{});
        fill("PlayerLv", 1);
        fill("PlayerExp", 0);
        // A file that already has all its keys is not rewritten. A save that fails is handled as a
        // fault, just like a failed read.
        if (completed) {
            if (auto saved = cache.Save(); !saved) {
                fault = saved.Message();
            }
        }
    }
    auto read = [&](const char* key, auto& field) {
        using T = std::remove_cvref_t<decltype(field)>;
        // After the first fault the remaining reads are skipped, so the log names the original
        // cause and not a later one.
        if (!fault.empty()) {
            return;
        }
        auto value = cache.Get<T>(key);
        if (value) {
            field = *value;
        } else {
            fault = value.Message();
        }
    };
    // These two are read into locals and copied to the members only after the checks below: the
    // stones still have to be fitted to seven counters.
    std::vector<int> stones;
    engine::UtcTime countTime;
    read("Money", money);
    read("FreeCrystal", freeCrystal);
    read("CashCrystal", cashCrystal);
    read("SkillChip", skillChip);
    read("Energy", energy);
    read("EnergyCountTime", countTime);
    read("RFStone", stones);
    read("GachaKeyList", gachaKeyList);
    read("ProductAd", productAdDict);
    read("PurchaseDict", purchaseDict);
    read("PlayerLv", playerLevel);
    read("PlayerExp", playerExp);
    if (fault.empty()) {
        // Values that have the right type can still be impossible, such as Money at -5 or a level
        // above kMaxPlayerLevel; they are handled like a file that cannot be read.
        const std::pair<const char*, int> amounts[] = {
            {"Money", money},         {"FreeCrystal", freeCrystal}, {"CashCrystal", cashCrystal},
            {"SkillChip", skillChip}, {"PlayerLv", playerLevel},    {"PlayerExp", playerExp}};
        for (const auto& [name, amount] : amounts) {
            if (fault.empty() && !AmountDamage(name, amount).empty()) {
                fault = fmt::format("{}: {}", File().Path(), AmountDamage(name, amount));
            }
        }
        for (int stone : stones) {
            if (fault.empty() && stone < 0) {
                fault = fmt::format("{}: RFStone holds {}, below zero", File().Path(), stone);
            }
        }
    }
    if (!fault.empty()) {
        // Kept aside for support; the cloud copy, left as it was, takes its place (or, with none, a new
        // file is made).
        engine::log::Error(
            "PlayerResources Load Failed: {}; {} is kept aside as {}.damaged and the cloud copy "
            "is restored",
            fault, File().Path(), File().Path());
        // Moved before the cloud is asked, because CloudLoadResourceEnd looks for this file. With
        // it gone, an empty entry leads to a new file, and a damaged entry is reported as a
        // failure instead of leading back to the same bad file.
        File().MoveAside(".damaged");
        online::LoadCloud(GetWorld(), ECloudType::E_RESOURCES);
        return;
    }
    energyCountTime = countTime;
    nRFStoneList = FitStones(stones);
    PushCloud();
    // Ends the wait in LoadResources and lets the slot build cloud entries from the fields.
    resourceLoaded = true;
}

// Takes the answer to a cloud read. A failed read or an entry that cannot be used without a local
// file gives false, with the fields unchanged. An empty entry, a restored one, or a damaged one
// with a local file to stand in gives true.
bool CPlayerResourceManager::CloudLoadResourceEnd(const services::Status& status,
                                                  const std::vector<std::uint8_t>& bytes) {
    if (!status) {
        engine::log::Warning("Cloud Resources Load Failed: {}", status.message);
        return false;
    }
    // An empty answer means the read worked but nothing is stored, so the local file is used, or
    // made with the defaults.
    if (bytes.empty()) {
        engine::log::Info("Cloud Resources Load Success But Empty.");
        CreateES3Resource();
        return true;
    }
    std::string damage;
    // The bytes carry no terminating zero, so the view is given their length.
    if (UnPackData(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), &damage)) {
        return true;
    }
    // Nothing restored, nothing written over it: the phone's own file stands in when there is one, and its
    // next push mends the entry.
    if (!File().Exists()) {
        engine::log::Error(
            "The cloud save Resources is damaged ({}), and this phone has no Resources file to "
            "stand in",
            damage);
        return false;
    }
    engine::log::Error("The cloud save Resources is damaged ({}); this phone's {} is kept", damage, File().Path());
    CreateES3Resource();
    return true;
}

void CPlayerResourceManager::CloudSaveResourceEnd(const services::Status& status) {
    if (status) {
        engine::log::Info("Resources Save Complete");
    } else {
        engine::log::Warning("Resources Save Failed: {}", status.message);
    }
}

// Restores the fields and the file from an entry. The whole entry is checked before the first
// field is assigned, so a refused one leaves memory and file as they were and gives its reason
// through damage, which may be null.
bool CPlayerResourceManager::UnPackData(std::string_view text, std::string* damage) {
    const json entry = json::parse(text, nullptr, false);
    if (std::string why = EntryDamage(entry); !why.empty()) {
        if (damage != nullptr) {
            *damage = std::move(why);
        }
        return false;
    }
    // The fallback covers an absent member, and for Energy, which EntryDamage does not check, an
    // unreadable value too.
    auto number = [&entry](const char* member, int fallback) {
        auto it = entry.find(member);
        return it == entry.end() ? fallback : ClampedInt(*it).value_or(fallback);
    };
    money = number("Money", 0);
    freeCrystal = number("FreeCrystal", 0);
    cashCrystal = number("CashCrystal", 0);
    skillChip = number("SkillChip", 0);
    energy = number("Energy", MaxEnergy());
    // Now is the default; ParseInto replaces it only when the entry holds a valid date, so an
    // entry without one starts a fresh interval.
    energyCountTime.seconds = GetWorld().Clock().UtcNow();
    if (auto it = entry.find("EnergyCountTime"); it != entry.end() && it->is_string()) {
        ParseInto(it->get_ref<const std::string&>(), energyCountTime);
    }
    playerLevel = number("PlayerLv", 0);
    playerExp = number("PlayerExp", 0);
    if (auto it = entry.find("RFStone"); it != entry.end() && it->is_array()) {
        // Bounded by both lists: extra counts in the entry are ignored, and kinds it does not
        // mention keep their present value.
        for (std::size_t i = 0; i < it->size() && i < nRFStoneList.size(); ++i) {
            nRFStoneList[i] = ClampedInt((*it)[i]).value_or(nRFStoneList[i]);
        }
    }
    // Cleared even when the entry has no list, so that no earlier keys remain; PadGachaKeys adds
    // the zeros when the list is next used. An unreadable member becomes 0 to keep those after it
    // in their positions.
    gachaKeyList.clear();
    if (auto it = entry.find("GachaKeyList"); it != entry.end() && it->is_array()) {
        for (const json& key : *it) {
            gachaKeyList.push_back(ClampedInt(key).value_or(0));
        }
    }
    productAdDict = JsonStamps(entry, "ProductAd");
    purchaseDict = JsonStamps(entry, "PurchaseDict");

    engine::SaveFile file = File();
    if (file.Values().Status() == engine::StoreStatus::Corrupt) {
        file.DeleteFile();  // the cloud copy takes the place of a local file nothing can read
    }
    // All restored values are committed in one batch, so the file matches the entry as a whole. No
    // push follows, as the entry is where the values came from.
    file.Batch()
        .Set("Money", money)
        .Set("FreeCrystal", freeCrystal)
        .Set("CashCrystal", cashCrystal)
        .Set("SkillChip", skillChip)
        .Set("Energy", energy)
        .Set("EnergyCountTime", energyCountTime)
        .Set("RFStone", nRFStoneList)
        .Set("GachaKeyList", gachaKeyList)
        .Set("ProductAd", productAdDict)
        .Set("PurchaseDict", purchaseDict)
        .Set("PlayerLv", playerLevel)
        .Set("PlayerExp", playerExp)
        .Commit();
    // Set after the file is written, because this releases the waiting start-up routine and allows
    // cloud saves.
    resourceLoaded = true;
    return true;
}

}  // namespace playerdata
