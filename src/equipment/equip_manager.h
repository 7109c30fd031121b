#pragma once
// The equipment manager: the catalogue and the tables around it, the owned items as packed values with
// their saves, the making of new items, and the equipped set whose items reach the player character's
// stats. Made by the bootstrap and kept until the application quits; the lists of the equipment screen come
// with that screen.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/singleton.h"
#include "engine/scene/handle.h"
#include "engine/time/routine.h"
#include "equipment/equip_tables.h"
#include "equipment/equipment.h"
#include "equipment/equipment_sort.h"

namespace engine {
class Object;
struct Sprite;
}  // namespace engine

namespace equipment {

class CEquipmentButton;
class CEquipScrollView;

/// How the bag list is sorted: by category, or by grade.
enum EBtnState { EBTNSTATE_CATEGORY = 0, EBTNSTATE_RARE = 1 };

/// The equipped set: one item per category, each a copy the manager owns.
class CCurrentEquipment {
public:
    std::optional<CEquipment> weaponEquipment;
    std::optional<CEquipment> armorEquipment;
    std::optional<CEquipment> ringEquipment;
    std::optional<CEquipment> neckEquipment;
    std::optional<CEquipment> shoesEquipment;
    std::optional<CEquipment> helmetEquipment;

    /// The slot of a category 1 to 6; nullptr for any other.
    std::optional<CEquipment>* Slot(int category);
    const std::optional<CEquipment>* Slot(int category) const;
    /// The slot item's packed value; 0 for an empty slot or a category outside 1 to 6.
    int GetEquipmentAllId(EEquipmentCategory category) const;
    /// Negates the slot item's packed value.
    void SetEquipmentAllId(EEquipmentCategory category);
    void CurrentEquipmentClear();
    /// The filled slots in the order the stats add them: weapon, armour, shoes, helmet, ring, necklace.
    std::vector<const CEquipment*> InStatOrder() const;
};

/// The catalogue pick: a uniform index into `count` rows from a whole random number below `count`.
int PickCatalogueIndex(int randomBelowCount, int count);

class CEquipManager : public core::CSingleton<CEquipManager> {
public:
    static constexpr const char* kName = "CEquipManager";

    /// Reads and checks the catalogue, option and stat tables; throws a DataError naming the file, row
    /// and column of a cell the game cannot use.
    static EquipTables ReadTables(engine::Resources& resources);

    // Catalogue and tables.
    EquipTables tables;
    std::vector<std::string> gradeList;
    std::vector<std::string> baseGradeList;
    std::vector<std::shared_ptr<const engine::Sprite>> equipBGList;
    int nDivisonNumber = kDivisonNumber;
    /// An item was made or picked up that the player has not seen: the lobby shows a badge.
    bool bIsNewItem = false;

    // The owned items.
    std::vector<int> ownedIdList;
    bool bIsLoadEnd = false;
    bool bIsTestLoadEnd = false;
    EBtnState currentState = EBTNSTATE_RARE;
    CCurrentEquipment currentEquipments;

    // Sorting the owned list.
    /// The key a sort goes by.
    enum ESortType { E_RARE = 0, E_CATEGORYID = 1 };
    CSortedEquipmentComparer comparer{1};
    CSortedEquipmentComparerByRare rareComparer{1};
    /// Sorts the owned list in place by the key `type`, in the direction `descending` (1 or -1).
    void IdListSort(int type, int descending);
    /// The same sort, then the bag shown again in the new order; an empty list is left as it is.
    void SortedEquipment(int type, int descending);
    /// Sorts and shows the bag in the order the player chose: by category, or by grade from the highest.
    void SortByCurrentState();

    // The equipment page's views of the owned list.
    /// The page that shows the worn items and the bag, once it has been shown.
    engine::Handle<CEquipScrollView> scrollView;
    /// The bag's content on that page: one item view per item in the bag.
    engine::Handle<engine::Object> equipmentsParent;
    /// Builds the worn set and the bag from the owned list, sorted in the current order.
    void EquipListViewSetting();
    /// Shows one owned item: a worn one in its slot, any other in the bag.
    void AddEquip(int id);
    /// Gives the shown item views under `parent` back to their pool; hidden children stay.
    void EquipListViewClear(engine::Object& parent);
    /// Shows the bag again in the owned list's order after a sort; worn items stay in their slots.
    void SetEquipmentListSort();
    /// The disassembly and evolution popups, once opened: while one is up, touching an item chooses it
    /// there instead of opening its details. Empty until those popups exist.
    engine::Handle<engine::Object> destroyPopup;
    engine::Handle<engine::Object> evolutionPopup;

    // Decoding and catalogue look-ups; a catalogue id the catalogue lacks gives the empty fallback.
    static int GetIdToRare(int allId) { return equipment::GetIdToRare(allId); }
    static int GetIdToNewItem(int allId) { return equipment::GetIdToNewItem(allId); }
    std::string GetEquipmetSpritePath(int id, int rare) const;
    float GetEquipmentSpriteAngle(int id) const;
    std::string GetPrefabPath(int allId) const;
    int GetOption1(int allId) const;
    int GetOption2(int allId) const;
    std::string GetEquipmentETCStatKR(int id) const;
    std::string GetEquipmentETCStatENG(int id) const;
    std::string GetEquipmentETCStatTH(int id) const;
    std::string GetEquipName(int id) const;
    std::string GetTMI(int id) const;
    std::string GetCategoryText(int id) const;
    std::shared_ptr<const engine::Sprite> GetSpriteByRare(int equipId, int rare) const;
    const OptionRow* GetOption(int option) const { return tables.Option(option); }
    /// A packed value the catalogue can show: a grade 1 to 6 and a catalogue id it holds.
    bool IsKnownItem(int allId) const;
    /// The texts an item's lines are made from, in the current language.
    ItemText Texts() const;
    /// An item decoded, with its stats and texts.
    CEquipment MakeEquipment(int allId) const;

    // Making new items.
    int GetStatistic();
    /// A uniform pick of a catalogue id; -1 with an empty catalogue.
    int PickCatalogueId();
    /// A new item of the grade, in the bag and new; 0 when the grade is unknown or the catalogue empty.
    int GachaEquipment(int rare);

    // Saving and loading.
    void SaveIdList();
    void SaveIdListInDB();
    void LoadES3IdList();
    /// The list read from the account's database record "Equip" (JSON text), or nothing.
    void LoadIdList(const std::optional<std::string>& json);
    void TestEquipAdd();

    // List operations; those that grant refuse a value the catalogue cannot show, and say so.
    bool AddKey(int id);
    bool AddOwnedId(int id);
    int FindEquipId(int id) const;
    int GetOwnedId(int idx) const;
    void ChangeId(int idx, int changeId, bool bIsAutoSave);
    void RemoveId(int id);
    bool EvolutionChangeId(int changeId, int prevId, bool bIsAutoSave);
    void EquipSetting(int id);
    void SetOwnedIdList(int id);
    void NewErase();
    bool DropEquip(int itemId);
    // The run's equipment drops and the item views (equip_manager_views.cpp).
    /// A new item of the grade lying at the position, from the shared "DropItem" pool: its picture turned as
    /// the catalogue says and its name in its grade's colour. nullptr for a grade below 1 or an empty
    /// catalogue.
    engine::Object* DropCreateEquipment(glm::vec3 position, int grade);
    /// Decodes a packed item onto an item view ("EquipmentItem" for a plain one).
    void SplitIdAndSetting(int id, CEquipmentButton& view, const std::string& kind);

    // The equipped set.
    /// Builds the set from the owned list and makes the player character's stats current.
    void TestEquipSetting();
    /// Equips an owned bag item: the one in its category's slot goes back to the bag first.
    void Equip(int allId, bool isAuto);
    /// Takes the item of a category off.
    void DisArm(EEquipmentCategory category, bool bIsAutoSort);
    /// A worn item changed on its view (a level, the lock, the new mark): the set's copy, still holding
    /// `previousAllId`, takes it, and the hero's stats follow. Nothing for a bag item.
    void UpdateWornItem(int previousAllId, const CEquipment& item);
    /// The hero's stats from the equipped set, made current.
    void RecalculateStat();

private:
    void OnCreate() override;
    engine::Routine SetEquipList();
    bool Refuse(int id, const char* how) const;
    /// An item view in the bag for a bag item, from the item views' pool; nullptr without a bag.
    engine::Object* TakeBagView(int id);
};

}  // namespace equipment
