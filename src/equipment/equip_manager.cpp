/*
 * Keeps the player's items as one list of packed ints, in which a negative value is worn and a
 * positive one lies in the bag, and derives the equipped set from that list. OnCreate reads the
 * tables and starts SetEquipList, which waits for the user, a finished load and the language
 * before it fills the slots. Equip and DisArm flip the sign in the list first, then replace the
 * slot's copy, recalculate the stats and last tell the equipment page, if there is one. The list
 * and the slots hold the same value twice, so a change to a worn item has to reach both.
 */
#include "equipment/equip_manager.h"

#include <nlohmann/json.hpp>

#include "core/game.h"
#include "core/game_manager.h"
#include "core/kdefine.h"
#include "engine/assets/resources.h"
#include "engine/log.h"
#include "engine/render/atlas.h"
#include "engine/scene/world.h"
#include "equipment/equip_scroll_view.h"
#include "playerdata/online_link.h"
#include "run/player_manager.h"

namespace equipment {

namespace {
// SaveIdList writes this file and both loaders read it under the same key, so a changed name would
// hide the lists already saved.
constexpr const char* kEquipFile = "Equip.es3";
constexpr const char* kEquipListKey = "EquipList";
constexpr const char* kBackgroundSheet = "Sprites/UI/Lobby/EquipScreen/Equip/rareItemIconBG";
// The starting items: an equipped grade-1 great sword and a grade-1 lance in the bag.
constexpr int kStartingSword = -110000100;
// Only the sign decides where the two begin: TestEquipSetting puts negative values in a slot and
// passes over positive ones.
constexpr int kStartingLance = 111000100;
}  // namespace

// ---- The equipped set ----

std::optional<CEquipment>* CCurrentEquipment::Slot(int category) {
    // A number that matches no case falls out of the switch and gives nullptr. Callers that
    // dereference the result at once depend on a category from 1 to 6.
    switch (static_cast<EEquipmentCategory>(category)) {
        case EEquipmentCategory::E_WEAPON:
            return &weaponEquipment;
        case EEquipmentCategory::E_ARMOR:
            return &armorEquipment;
        case EEquipmentCategory::E_SHOES:
            return &shoesEquipment;
        case EEquipmentCategory::E_HELMET:
            return &helmetEquipment;
        case EEquipmentCategory::E_NECKLESS:
            return &neckEquipment;
        case EEquipmentCategory::E_RING:
            return &ringEquipment;
    }
    return nullptr;
}

// Shares the switch of the other overload. Casting const away is harmless because that overload
// only takes addresses, and the return type puts const back.
const std::optional<CEquipment>* CCurrentEquipment::Slot(int category) const {
    return const_cast<CCurrentEquipment*>(this)->Slot(category);
}

int CCurrentEquipment::GetEquipmentAllId(EEquipmentCategory category) const {
    const auto* slot = Slot(static_cast<int>(category));
    // 0 can stand for "nothing worn" because IsKnownItem rejects it as an item.
    return slot == nullptr || !slot->has_value() ? 0 : (*slot)->nAllId;
}

// Flips the sign of the slot's copy only, so a second call undoes the first. The owned list is not
// touched; EquipSetting does the same there.
void CCurrentEquipment::SetEquipmentAllId(EEquipmentCategory category) {
    auto* slot = Slot(static_cast<int>(category));
    if (slot != nullptr && slot->has_value()) {
        (*slot)->nAllId = -(*slot)->nAllId;
    }
}

void CCurrentEquipment::CurrentEquipmentClear() {
    // The slots are dereferenced unchecked, so each number from 1 to 6 must keep its case in Slot.
    for (int category = 1; category <= 6; ++category) {
        Slot(category)->reset();
    }
}

// The pointers lead into the slots themselves and must not be kept past a change of the set. Empty
// slots are left out, so a position in the result does not tell the category.
std::vector<const CEquipment*> CCurrentEquipment::InStatOrder() const {
    std::vector<const CEquipment*> items;
    for (const auto* slot :
         {&weaponEquipment, &armorEquipment, &shoesEquipment, &helmetEquipment, &ringEquipment, &neckEquipment}) {
        if (slot->has_value()) {
            items.push_back(&**slot);
        }
    }
    return items;
}

int PickCatalogueIndex(int randomBelowCount, int count) {
    if (count <= 0) {
        // Must come before the clamp: with a count of 0 the upper bound would be -1, below the
        // lower one, which std::clamp does not allow.
        return -1;
    }
    // With 5 rows, 7 becomes 4 and -2 becomes 0, so the result can be used as an index directly.
    return std::clamp(randomBelowCount, 0, count - 1);
}

// ---- Tables and catalogue ----

EquipTables CEquipManager::ReadTables(engine::Resources& resources) {
    return ReadEquipTables(resources);
}

void CEquipManager::OnCreate() {
    core::Game& game = core::Game::Of(GetWorld());
    try {
        // If the read throws, the assignment does not happen and the tables stay as they were.
        tables = ReadTables(game.Resources());
    } catch (const core::DataError& error) {
        // The application checks the tables before the first scene: this is a table edited while the game
        // runs. Go on with an empty catalogue rather than fall over.
        engine::log::Error("{}", error.what());
    }
    // Indexed by grade minus one when a drop is named, so the order of the words matters.
    gradeList.assign(kGradeWords.begin(), kGradeWords.end());
    baseGradeList.assign(kOptionGradeColumns.begin(), kOptionGradeColumns.end());
    // Without atlases the background list stays empty, and GetSpriteByRare then answers nullptr.
    if (game.Resources().HasKind("atlas")) {
        if (auto atlas = game.Resources().Load<engine::Atlas>("atlas", kBackgroundSheet)) {
            equipBGList = atlas->sprites;
        }
    }
    // Started last because the routine ends by making items from the tables read above.
    StartRoutine(SetEquipList());
}

// Takes a catalogue id, not a packed value; the grade has to be passed beside it.
std::string CEquipManager::GetEquipmetSpritePath(int id, int rare) const {
    const stEquipInfo* info = tables.Find(id);
    if (info == nullptr) {
        return {};
    }
    // Ids 100 to 199 have a picture for each grade: id 150 at grade 3 gives its path with "3"
    // appended, while id 200 gives the plain path whatever the grade.
    return id >= 100 && id <= 199 ? info->oSpritePath + std::to_string(rare) : info->oSpritePath;
}

float CEquipManager::GetEquipmentSpriteAngle(int id) const {
    const stEquipInfo* info = tables.Find(id);
    return info == nullptr ? 0.0f : static_cast<float>(info->nAngle);
}

// Takes the packed value and decodes it, unlike the sprite look-ups above, as do the two option
// getters below.
std::string CEquipManager::GetPrefabPath(int allId) const {
    const stEquipInfo* info = tables.Find(DecodeItem(allId).catalogueId);
    return info == nullptr ? std::string() : info->oPrefabPath;
}

int CEquipManager::GetOption1(int allId) const {
    const stEquipInfo* info = tables.Find(DecodeItem(allId).catalogueId);
    return info == nullptr ? 0 : info->nOption1;
}

int CEquipManager::GetOption2(int allId) const {
    const stEquipInfo* info = tables.Find(DecodeItem(allId).catalogueId);
    return info == nullptr ? 0 : info->nOption2;
}

std::string CEquipManager::GetEquipmentETCStatKR(int id) const {
    const stEquipInfo* info = tables.Find(id);
    return info == nullptr ? std::string() : info->oETCStat_KO;
}

std::string CEquipManager::GetEquipmentETCStatENG(int id) const {
    const stEquipInfo* info = tables.Find(id);
    return info == nullptr ? std::string() : info->oETCStat_EN;
}

// Puts font_TH before the text, which the Korean and English versions have no need of. An unknown
// id gives an empty string without that prefix.
std::string CEquipManager::GetEquipmentETCStatTH(int id) const {
    const stEquipInfo* info = tables.Find(id);
    return info == nullptr ? std::string() : core::CGameManager::Instance(GetWorld()).font_TH + info->oETCStat_TH;
}

namespace {
std::string LanguageCell(const EquipTables& tables, engine::World& world, int id, const char* column) {
    const core::CsvRow* row = tables.Row(id);
    if (row == nullptr) {
        return {};
    }
    const core::CGameManager& game = core::CGameManager::Instance(world);
    // The language string is the column's suffix: "NAME" with "_TH" looks for "NAME_TH".
    const core::Cell* cell = row->Find(column + game.localizeString);
    std::string text = game.localizeString == "_TH" ? game.font_TH : std::string();
    // A row without the cell still gives the Thai prefix when that language is set, so the result
    // is not always empty when there is no text.
    return cell == nullptr ? text : text + core::CellText(*cell);
}
}  // namespace

std::string CEquipManager::GetEquipName(int id) const {
    return LanguageCell(tables, GetWorld(), id, "NAME");
}

std::string CEquipManager::GetTMI(int id) const {
    return LanguageCell(tables, GetWorld(), id, "TMI");
}

std::string CEquipManager::GetCategoryText(int id) const {
    return LanguageCell(tables, GetWorld(), id, "CATE");
}

std::shared_ptr<const engine::Sprite> CEquipManager::GetSpriteByRare(int /*equipId*/, int rare) const {
    // Grades count from 1: grade 3 takes index 2, a grade past the end falls back to the first
    // sprite, and one below 1 gives none.
    if (equipBGList.empty() || rare < 1) {
        return nullptr;
    }
    return static_cast<std::size_t>(rare) <= equipBGList.size() ? equipBGList[rare - 1] : equipBGList.front();
}

// Worn values pass as well as bag values. The loaders fill the list without this check, so code
// that walks the list makes it before using a value as an item.
bool CEquipManager::IsKnownItem(int allId) const {
    const DecodedItem item = DecodeItem(allId);
    return allId != 0 && IsKnownGrade(item.grade) && tables.Find(item.catalogueId) != nullptr;
}

ItemText CEquipManager::Texts() const {
    const core::CGameManager* game = &core::CGameManager::Instance(GetWorld());
    // The lambda captures the pointer by value, so it stays usable after this method returns, but
    // the texts must not outlive the game manager.
    return {game->localizeString, game->font_TH, [game](std::string_view key) { return game->GetLocalize(key, true); }};
}

// The item is a detached copy: changing it alters neither the owned list nor a slot.
CEquipment CEquipManager::MakeEquipment(int allId) const {
    CEquipment item;
    item.Setting(tables, Texts(), allId);
    return item;
}

// ---- New items ----

int CEquipManager::GetStatistic() {
    return OptionRollFor(GetWorld().GetRandom().Range(1, 101));
}

int CEquipManager::PickCatalogueId() {
    const int count = static_cast<int>(tables.catalogue.size());
    // An empty catalogue needs no check of its own here, since PickCatalogueIndex turns a count of
    // 0 into -1.
    const int index = PickCatalogueIndex(GetWorld().GetRandom().Range(0, count), count);
    return index < 0 ? -1 : tables.catalogue[index].nEquipId;
}

// Only returns the packed value. Nothing here adds it to the owned list or saves it, so that is
// left to the caller.
int CEquipManager::GachaEquipment(int rare) {
    const int id = PickCatalogueId();
    if (id < 0 || !IsKnownGrade(rare)) {
        engine::log::Warning("No equipment made: grade {} with {} catalogue rows", rare, tables.catalogue.size());
        return 0;
    }
    // Two statements rather than two calls inside the argument list, where C++ does not fix which
    // one runs first.
    const int roll1 = GetStatistic();
    const int roll2 = GetStatistic();
    bIsNewItem = true;
    playerdata::online::AddAchievement(GetWorld(),
                                       std::string(core::KDefine::ACHIEVE_ACQUIRE_EQUIPMENT) + std::to_string(rare), 1);
    return MakeNewItem(rare, id, roll1, roll2);
}

// ---- Saving and loading ----

void CEquipManager::SaveIdList() {
    core::Game::Of(GetWorld()).UserFile(kEquipFile).Set(kEquipListKey, ownedIdList);
}

void CEquipManager::SaveIdListInDB() {
    playerdata::online::SaveCloud(GetWorld(), playerdata::ECloudType::E_EQUIPANDSKILL);
}

void CEquipManager::LoadES3IdList() {
    engine::SaveFile file = core::Game::Of(GetWorld()).UserFile(kEquipFile);
    auto stored = file.Get<std::vector<int>>(kEquipListKey);
    if (stored) {
        ownedIdList = *stored;
        bIsLoadEnd = true;
        return;
    }
    // A missing list means a new player and leads to the starting items below; every other failure
    // must not, since TestEquipAdd would save over both copies.
    if (!stored.Missing()) {
        // A damaged file or a list of something else: the items are not lost, they are in the cloud copy.
        engine::log::Error("{}: the owned equipment cannot be read ({}); it is taken from the cloud copy", file.Path(),
                           stored.Message());
        playerdata::online::LoadCloud(GetWorld(), playerdata::ECloudType::E_EQUIPANDSKILL);
        // bIsLoadEnd is not set on this path, so SetEquipList goes on waiting until LoadIdList or
        // another load sets it.
        return;
    }
    ownedIdList.clear();
    TestEquipAdd();
    bIsLoadEnd = true;
}

void CEquipManager::LoadIdList(const std::optional<std::string>& json) {
    bIsLoadEnd = false;
    // Exceptions are switched off: malformed text gives a discarded value, neither null nor an
    // array, which leaves the list alone. No record at all becomes null and brings the starting
    // items.
    const nlohmann::ordered_json value =
        json ? nlohmann::ordered_json::parse(*json, nullptr, false) : nlohmann::ordered_json(nullptr);
    if (value.is_null()) {
        ownedIdList.clear();
        TestEquipAdd();
    } else if (value.is_array()) {
        std::vector<int> converted;
        for (const auto& element : value) {
            // Elements that are not whole numbers are dropped without a message.
            if (element.is_number_integer()) {
                // Items that come from the record are not marked as new again.
                converted.push_back(ClearNewState(element.get<int>()));
            }
        }
        engine::SaveFile file = core::Game::Of(GetWorld()).UserFile(kEquipFile);
        if (file.Exists()) {
            // A readable list in the local file wins over the record.
            if (auto stored = file.Get<std::vector<int>>(kEquipListKey)) {
                ownedIdList = *stored;
            }
        } else {
            // Without a local file the record is taken over and written at once, so the next load
            // finds it locally.
            ownedIdList = std::move(converted);
            SaveIdList();
        }
    }
    bIsLoadEnd = true;
}

// Appends without looking at what is there, so both callers empty the list first; otherwise the
// pair would be added again.
void CEquipManager::TestEquipAdd() {
    ownedIdList.push_back(kStartingSword);
    ownedIdList.push_back(kStartingLance);
    SaveIdList();
    SaveIdListInDB();
}

// ---- List operations ----

bool CEquipManager::Refuse(int id, const char* how) const {
    // True means refused. The second argument only words the warning.
    if (IsKnownItem(id)) {
        return false;
    }
    engine::log::Warning("Equipment {} refused ({}): grade {} or catalogue id {} is unknown", id, how, GetIdToRare(id),
                         DecodeItem(id).catalogueId);
    return true;
}

bool CEquipManager::AddKey(int id) {
    return AddOwnedId(id);
}

bool CEquipManager::AddOwnedId(int id) {
    if (Refuse(id, "added")) {
        return false;
    }
    // Equal values may stand in the list more than once, and nothing is saved here; the caller
    // does that.
    ownedIdList.push_back(id);
    return true;
}

// Compares the signed value: a worn item is not found by its positive form. Of several equal items
// the first is returned.
int CEquipManager::FindEquipId(int id) const {
    auto it = std::find(ownedIdList.begin(), ownedIdList.end(), id);
    return it == ownedIdList.end() ? -1 : static_cast<int>(it - ownedIdList.begin());
}

int CEquipManager::GetOwnedId(int idx) const {
    return idx < 0 || static_cast<std::size_t>(idx) >= ownedIdList.size() ? -1 : ownedIdList[idx];
}

// The index must be fresh, since sorting and removal move items. The new value is not checked
// against the catalogue, and the equipped set is not updated; UpdateWornItem does that for a worn
// item.
void CEquipManager::ChangeId(int idx, int changeId, bool bIsAutoSave) {
    if (idx < 0 || static_cast<std::size_t>(idx) >= ownedIdList.size()) {
        engine::log::Warning("Equipment change at {} ignored: the list holds {} items", idx, ownedIdList.size());
        return;
    }
    ownedIdList[idx] = changeId;
    if (bIsAutoSave) {
        SaveIdList();
        SaveIdListInDB();
    }
}

// Erases one item even if equal ones remain, and does not save.
void CEquipManager::RemoveId(int id) {
    auto it = std::find(ownedIdList.begin(), ownedIdList.end(), id);
    if (it != ownedIdList.end()) {
        ownedIdList.erase(it);
    }
}

bool CEquipManager::EvolutionChangeId(int changeId, int prevId, bool bIsAutoSave) {
    // Checked before anything changes, so a refused evolution leaves the old item in the list.
    if (Refuse(changeId, "evolved")) {
        return false;
    }
    ownedIdList.push_back(changeId);
    RemoveId(prevId);
    if (bIsAutoSave) {
        SaveIdList();
        SaveIdListInDB();
    }
    return true;
}

// Wants the value exactly as the list holds it, sign included: 111000100 becomes -111000100, and
// that value turns it back. Saves to the local file only.
void CEquipManager::EquipSetting(int id) {
    auto it = std::find(ownedIdList.begin(), ownedIdList.end(), id);
    if (it != ownedIdList.end()) {
        *it = -*it;
    }
    SaveIdList();
}

void CEquipManager::SetOwnedIdList(int id) {
    auto it = std::find(ownedIdList.begin(), ownedIdList.end(), id);
    if (it != ownedIdList.end()) {
        *it = ClearNewState(*it);
    }
    SaveIdList();
}

void CEquipManager::NewErase() {
    for (int& id : ownedIdList) {
        id = ClearNewState(id);
    }
    SaveIdList();
}

// Unlike GachaEquipment, this puts the item in the list and saves it locally.
bool CEquipManager::DropEquip(int itemId) {
    if (Refuse(itemId, "picked up")) {
        return false;
    }
    ownedIdList.push_back(itemId);
    SaveIdList();
    playerdata::online::AddAchievement(
        GetWorld(), std::string(core::KDefine::ACHIEVE_ACQUIRE_EQUIPMENT) + std::to_string(GetIdToRare(itemId)), 1);
    return true;
}

// ---- The equipped set ----

engine::Routine CEquipManager::SetEquipList() {
    core::Game& game = core::Game::Of(GetWorld());
    // The user's files are opened only once the user is known.
    co_await engine::Until([&game] { return !game.UserId().empty(); });
    co_await engine::Until([this] { return bIsLoadEnd; });
    engine::SaveFile setting = game.UserFile("Setting.es3");
    auto sort = setting.Get<int>("SortSetting");
    if (sort) {
        // Any stored number other than the category one counts as sorting by grade.
        currentState = *sort == EBTNSTATE_CATEGORY ? EBTNSTATE_CATEGORY : EBTNSTATE_RARE;
    } else {
        currentState = EBTNSTATE_RARE;
        setting.Set("SortSetting", static_cast<int>(EBTNSTATE_RARE));
    }
    core::CGameManager& manager = core::CGameManager::Instance(GetWorld());
    // MakeEquipment builds its texts in the current language, so the slots are filled only after
    // it is set.
    co_await engine::Until([&manager] { return !manager.localizeString.empty(); });
    TestEquipSetting();
}

void CEquipManager::RecalculateStat() {
    run::CPlayerManager& player = run::CPlayerManager::Instance(GetWorld());
    player.playerStat = player.CalculateStat();
}

void CEquipManager::TestEquipSetting() {
    // The set is rebuilt from nothing, so items no longer worn in the list do not linger.
    currentEquipments.CurrentEquipmentClear();
    for (int id : ownedIdList) {
        if (!IsKnownItem(id)) {
            // Kept in the list, so nothing is lost, but it can neither be shown nor worn.
            engine::log::Warning("Owned equipment {} is not in the catalogue; skipped", id);
            continue;
        }
        if (id < 0) {
            // A later equipped item of the same category takes the slot.
            *currentEquipments.Slot(DecodeItem(id).category) = MakeEquipment(id);
        }
    }
    RecalculateStat();
    bIsTestLoadEnd = true;
}

void CEquipManager::Equip(int allId, bool isAuto) {
    if (Refuse(allId, "equipped") || FindEquipId(allId) < 0) {
        return;
    }
    const int category = DecodeItem(allId).category;
    std::optional<CEquipment>& slot = *currentEquipments.Slot(category);
    // Equipping what is already worn skips this, or the item would be sent to the bag and then
    // shown as worn.
    if (slot.has_value() && slot->nAllId != allId) {
        EquipSetting(slot->nAllId);  // back to the bag
        slot.reset();
    }
    // A negative value is already marked as worn in the list; flipping it again would take it off.
    if (allId > 0) {
        EquipSetting(allId);
    }
    // Negative whichever sign came in, so the slot holds the same value as the list and DisArm can
    // find it there.
    slot = MakeEquipment(-std::abs(allId));
    RecalculateStat();
    if (CEquipScrollView* view = scrollView.Get()) {
        view->MoveEquipEquipment(static_cast<EEquipmentCategory>(category), *slot);
        view->TextUpdate();
        if (category == static_cast<int>(EEquipmentCategory::E_WEAPON)) {
            view->CharacterEquipWeapon(GetEquipmetSpritePath(slot->GetCSVId(), slot->nRare));
        }
        if (isAuto) {
            view->EquipSort();
        }
    }
}

void CEquipManager::DisArm(EEquipmentCategory category, bool bIsAutoSort) {
    std::optional<CEquipment>* slot = currentEquipments.Slot(static_cast<int>(category));
    if (slot == nullptr || !slot->has_value()) {
        return;
    }
    // Has to come before the reset, since it reads the value from the slot.
    EquipSetting((*slot)->nAllId);
    slot->reset();
    RecalculateStat();
    if (CEquipScrollView* view = scrollView.Get()) {
        view->DisArmSetting(category);
        view->TextUpdate();
        if (category == EEquipmentCategory::E_WEAPON) {
            view->CharacterEquipWeapon("");
        }
        if (bIsAutoSort) {
            view->EquipSort();
        }
    }
}

// Brings only the set's copy up to date; the owned list is the caller's to change.
void CEquipManager::UpdateWornItem(int previousAllId, const CEquipment& item) {
    if (item.nAllId >= 0 || previousAllId >= 0) {
        return;
    }
    std::optional<CEquipment>* slot = currentEquipments.Slot(DecodeItem(item.nAllId).category);
    // Compared with the old value, so a view of some other item of the category cannot overwrite
    // the slot.
    if (slot == nullptr || !slot->has_value() || (*slot)->nAllId != previousAllId) {
        return;
    }
    *slot = item;
    RecalculateStat();
}

// Any type other than E_CATEGORYID sorts by grade. The new order is not saved here, and indexes
// taken earlier no longer fit.
void CEquipManager::IdListSort(int type, int descending) {
    if (ownedIdList.empty()) {
        return;
    }
    if (type == E_CATEGORYID) {
        comparer.SortSetting(descending);
        SortItems(ownedIdList, comparer);
    } else {
        rareComparer.SortSetting(descending);
        SortItems(ownedIdList, rareComparer);
    }
}

}  // namespace equipment
