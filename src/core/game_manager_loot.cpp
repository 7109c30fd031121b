// The game manager's run loot: making drops, collecting them into the store, and storing the store with the
// run.

#include <algorithm>

#include <fmt/format.h>

#include "core/game.h"
#include "core/game_manager.h"
#include "core/kdefine.h"
#include "core/resource_manager.h"
#include "engine/assets/resources.h"
#include "engine/log.h"
#include "engine/render/atlas.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/storage/save_folder.h"
#include "engine/ui/label.h"
#include "equipment/equip_manager.h"
#include "playerdata/online_link.h"
#include "playerdata/player_resource_manager.h"
#include "run/gold_view.h"
#include "run/magnetic.h"

namespace core {

namespace {

constexpr const char* kGameInfoFile = "GameInfo.es3";
constexpr const char* kProgressKey = "ProgressData";
constexpr const char* kSkillChipSprite = "Sprites/UI/SkillChip";
constexpr const char* kStoneSheet = "Sprites/UI/Lobby/EquipScreen/RFStoneList";
constexpr const char* kMoneySprite = "Sprites/UI/Money";
constexpr const char* kSkillChipKey = "SKILL_CHIP";
constexpr std::array<const char*, 6> kStoneKeys = {"WEAPON_STONE", "ARMOR_STONE",    "SHOES_STONE",
                                                   "HELMET_STONE", "NECKLACE_STONE", "RING_STONE"};
/// A drop of the shared pool lies at half size, its picture and label a little smaller again: the art is
/// drawn at an item frame's size and the template's "Art" node brings it to the floor's.
constexpr glm::vec3 kDropScale{0.5f, 0.5f, 1.0f};
constexpr float kFirstChildScale = 0.75f;
constexpr float kPictureScale = 0.33f;
constexpr float kItemArrival = 1.0f;

void ScaleFirstChild(engine::Object& drop) {
    if (engine::Object* first = drop.Child(0)) {
        first->SetLocalScale(glm::vec3(kFirstChildScale, kFirstChildScale, 1.0f));
    }
}

}  // namespace

// Equipment comes from the equip manager, money and hearts from pools of their own, and the rest
// from the shared pool through DropItemSetting. The meaning of `num` changes with the kind, so a
// caller must pair the two correctly.
engine::Object* CGameManager::CreateMonsterDropItem(run::EDropItem kind, glm::vec3 position, int num) {
    using run::EDropItem;
    switch (kind) {
        case EDropItem::E_EQUIPMENT: {
            engine::Object* drop = equipment::CEquipManager::Instance(GetWorld()).DropCreateEquipment(position, num);
            if (drop != nullptr) {
                // Sizes are set outright, not multiplied, so an object that comes round again does
                // not shrink a little more each time.
                drop->SetLocalScale(kDropScale);
                ScaleFirstChild(*drop);
                if (auto* magnet = drop->Get<run::CMagnetic>(); magnet != nullptr && magnet->dropSprite) {
                    magnet->dropSprite->GetObject().SetLocalScale(glm::vec3(kPictureScale, kPictureScale, 1.0f));
                }
            }
            return drop;
        }
        case EDropItem::E_MONEY:
        case EDropItem::E_HEART: {
            const char* pool = run::CMagnetic::PoolName(kind);
            engine::Object* drop = GetObject(pool, run::CMagnetic::PoolPath(kind));
            if (drop == nullptr) {
                return nullptr;
            }
            // AllPush puts shown children away under their own names, so the object has to carry
            // its pool's name.
            drop->SetName(pool);
            drop->SetPosition(position);
            if (auto* magnet = drop->Get<run::CMagnetic>()) {
                magnet->type = kind;
                // With a `num` of 0 or less the magnet keeps the amount it already has; 25 makes
                // the drop worth 25.
                if (kind == EDropItem::E_MONEY && num > 0) {
                    magnet->amount = num;
                }
            }
            if (kind == EDropItem::E_HEART) {
                drop->SetLocalScale(glm::vec3(1.0f));
            }
            return drop;
        }
        case EDropItem::E_SKILLCHIP:
            // A chip has no kind of its own, so `num` is ignored here.
            return DropItemSetting(kind, position, 0);
        case EDropItem::E_UPGRADESTONE:
        case EDropItem::E_SKILLBOOK:
            return DropItemSetting(kind, position, num);
    }
    // Reached only by a value outside the six kinds.
    return nullptr;
}

// Dresses an object of the shared pool as one kind of item. It may last have been shown as
// something else, so scale, picture, position and rotation are set again on each use. `cate`
// matters only for reinforce stones.
engine::Object* CGameManager::DropItemSetting(run::EDropItem kind, glm::vec3 position, int cate) {
    using run::EDropItem;
    engine::Object* drop = GetObject("DropItem", run::CMagnetic::PoolPath(kind));
    if (drop == nullptr) {
        return nullptr;
    }
    drop->SetName("DropItem");
    drop->SetPosition(position);
    drop->SetLocalScale(kDropScale);
    ScaleFirstChild(*drop);
    auto* magnet = drop->Get<run::CMagnetic>();
    // A drop without the magnet component is still returned, placed and scaled, but without type,
    // picture or label set here.
    if (magnet == nullptr) {
        return drop;
    }
    // Equipment from the same pool is picked up closer in: a chip or stone is collected at the usual reach.
    magnet->fInVisibleDistance = kItemArrival;
    engine::SpriteRenderer* picture = magnet->dropSprite.Get();
    engine::Label* label = magnet->label.Get();
    if (label != nullptr) {
        label->SetColor({1, 1, 1, 1});
    }
    switch (kind) {
        case EDropItem::E_SKILLBOOK:
            if (picture != nullptr) {
                picture->SetSprite(CResourceManager::Instance(GetWorld()).GetSpriteForKey(kSkillChipSprite));
            }
            magnet->type = EDropItem::E_SKILLBOOK;
            break;
        case EDropItem::E_SKILLCHIP:
            if (picture != nullptr) {
                picture->SetSprite(CResourceManager::Instance(GetWorld()).GetSpriteForKey(kSkillChipSprite));
            }
            magnet->type = EDropItem::E_SKILLCHIP;
            if (label != nullptr) {
                label->SetText(GetLocalize(kSkillChipKey, true));
            }
            break;
        case EDropItem::E_UPGRADESTONE:
            if (picture != nullptr) {
                picture->SetSprite(StoneSprite(cate));
            }
            // The kind is stored as given, even outside the known range; only the label lookup
            // below checks it, because it indexes an array of six names. Kind 4 reads index 3,
            // "HELMET_STONE".
            magnet->rfCategory = cate;
            magnet->type = EDropItem::E_UPGRADESTONE;
            if (label != nullptr && cate >= run::kFirstStoneKind && cate <= run::kLastStoneKind) {
                label->SetText(GetLocalize(kStoneKeys[static_cast<std::size_t>(cate - 1)], true));
            }
            break;
        default:
            break;
    }
    // An item without a name (a skill book) shows no empty plate.
    if (label != nullptr) {
        label->GetObject().Parent()->SetActive(!label->Text().empty());
    }
    if (picture != nullptr) {
        picture->SetSortingOrder(0);
        // The pool is shared with equipment, whose weapons sit off centre and turned: start from the middle.
        engine::Object& art = picture->GetObject();
        // Only x and y are centred; z is kept so that the picture stays at its depth.
        art.SetLocalPosition({0.0f, 0.0f, art.LocalPosition().z});
        art.SetLocalRotation(0.0f);
        art.SetLocalScale(glm::vec3(kPictureScale, kPictureScale, 1.0f));
    }
    return drop;
}

void CGameManager::AddDropList(int key, run::EDropItem value, int cate) {
    // The loot is updated first because the counter below is given the run's money total, not this
    // drop's amount.
    runLoot.AddDropList(key, value, cate);
    if (value == run::EDropItem::E_MONEY) {
        if (run::CGoldView* gold = goldViewer.Get()) {
            gold->SetNum(runLoot.dropAmount.money);
        }
    }
}

void CGameManager::AddMageticList(run::CMagnetic& drop) {
    // A drop given back and reused before the pull is one drop, not two.
    const engine::Handle<run::CMagnetic> handle(&drop);
    if (std::find(magneticItems.begin(), magneticItems.end(), handle) == magneticItems.end()) {
        magneticItems.push_back(handle);
    }
}

void CGameManager::PlayMagetic() {
    // Pulling may hide drops and so register none, but take the list first all the same.
    std::vector<engine::Handle<run::CMagnetic>> pulled;
    // The swap leaves the member list empty, so a drop registered during the loop waits for the
    // next pull and cannot disturb the iteration.
    pulled.swap(magneticItems);
    for (const auto& handle : pulled) {
        // A registered drop may be gone by now; its handle then gives null and it is skipped.
        if (run::CMagnetic* drop = handle.Get()) {
            drop->Magnetic();
        }
    }
}

// Only adds to the caller's batch; nothing reaches the disk until the caller commits it. The hit
// count travels with the loot.
void CGameManager::SaveTempStorage(engine::SaveBatch& batch) {
    run::SaveLoot(runLoot, nDamageCount, batch);
}

// Call before PayRunLoot. Only the progress key goes and the loot keys stay: that combination is
// how PayEndedRunLoot recognises a finished run that may still be owed its loot.
void CGameManager::EndStoredRun() {
    engine::SaveFile file = Game::Of(GetWorld()).UserFile(kGameInfoFile);
    if (file.Has(kProgressKey)) {
        if (auto ended = file.Delete(kProgressKey); !ended) {
            engine::log::Error("{}", fmt::format("the finished run could not be ended: {}", ended.Message()));
        }
    }
}

// Pays from `runLoot` in memory, one file at a time, and skips a file that already carries the
// mark. If the game is killed after the items are saved but before the resources are, the next
// start finds the mark in "Equip.es3", skips the items and pays only the resources.
void CGameManager::PayRunLoot() {
    engine::World& world = GetWorld();
    Game& game = Game::Of(world);
    engine::SaveFile items = game.UserFile("Equip.es3");
    if (!items.GetOr(RUN_LOOT_PAID, false)) {
        auto& equip = equipment::CEquipManager::Instance(world);
        for (const auto& item : runLoot.dropItemList) {
            // The achievement moves only for ids that AddOwnedId accepts. Its key ends in the
            // item's grade, so grade 3 counts under the key ending in "3".
            if (equip.AddOwnedId(item.first)) {
                playerdata::online::AddAchievement(
                    world,
                    std::string(KDefine::ACHIEVE_ACQUIRE_EQUIPMENT) + std::to_string(equip.GetIdToRare(item.first)), 1);
            }
        }
        // The list and the mark share one commit: written apart, a kill between them could leave
        // items saved but unmarked, or marked but unsaved.
        if (auto saved = items.Batch().Set("EquipList", equip.ownedIdList).Set(RUN_LOOT_PAID, true).Commit(); !saved) {
            engine::log::Error("{}", fmt::format("the run's items could not be saved: {}", saved.Message()));
        }
    }
    if (!game.UserFile("Resources.es3").GetOr(RUN_LOOT_PAID, false)) {
        using Resources = playerdata::CPlayerResourceManager;
        Resources& resources = Resources::Instance(world);
        // A negative total counts as 0, so paying a run never takes money or chips away.
        resources.AddResourcce(Resources::E_MONEY, std::max(0, GetDropAmount(run::EDropItem::E_MONEY, 0)), 0, false);
        resources.AddResourcce(Resources::E_SKILL_CHIP, std::max(0, GetDropAmount(run::EDropItem::E_SKILLCHIP, 0)), 0,
                               false);
        for (int kind = run::kFirstStoneKind; kind <= run::kLastStoneKind; ++kind) {
            const int stones = GetDropAmount(run::EDropItem::E_UPGRADESTONE, kind);
            if (stones > 0) {
                resources.AddResourcce(Resources::E_REINFORCE_STONE, stones, kind, false);
            }
        }
        // Comes after all the additions, since the mark stored with them declares the whole
        // payment done.
        resources.SaveResources(RUN_LOOT_PAID);
    }
    // The loot must go before the marks. The other way round, a kill in between would leave
    // unmarked loot, and the next start would pay it a second time.
    InitTempStorage();
    ForgetRunLootPaid();
}

void CGameManager::PayEndedRunLoot() {
    engine::SaveFile file = Game::Of(GetWorld()).UserFile(kGameInfoFile);
    // While the progress key exists the loot belongs to a run that can still be resumed, so
    // nothing is owed. Without it, a single loot key is enough: money alone counts.
    const bool owed = !file.Has(kProgressKey) && (file.Has(run::LootKeys::EQUIP) || file.Has(run::LootKeys::MONEY) ||
                                                  file.Has(run::LootKeys::CHIPS) || file.Has(run::LootKeys::STONES));
    if (!owed) {
        // Marks without an ended run's loot are left from a kill after its payment.
        ForgetRunLootPaid();
        return;
    }
    engine::log::Info("The last run ended before its loot was all paid; paying what is owed");
    // The stored hit count is read into a local and dropped, so `nDamageCount` is not changed by
    // the old run.
    int damageCount = 0;
    runLoot = run::LoadLoot(file, damageCount);
    PayRunLoot();
}

// A mark left behind would make PayRunLoot skip that file for the next run, which would then lose
// its loot.
void CGameManager::ForgetRunLootPaid() {
    Game& game = Game::Of(GetWorld());
    for (const char* name : {"Equip.es3", "Resources.es3"}) {
        engine::SaveFile file = game.UserFile(name);
        if (file.Has(RUN_LOOT_PAID)) {
            file.Delete(RUN_LOOT_PAID);
        }
    }
}

void CGameManager::LoadTempStorage(const engine::SaveFile& file) {
    runLoot = run::LoadLoot(file, nDamageCount);
    // The counter may not have registered itself yet, so it is looked up by name among the active
    // objects; without one, only the loot is restored.
    if (!goldViewer) {
        if (engine::Object* found = GetWorld().FindActive("GoldView")) {
            goldViewer = found->Get<run::CGoldView>();
        }
    }
    if (run::CGoldView* gold = goldViewer.Get()) {
        gold->ShowNow(runLoot.dropAmount.money);
    }
}

void CGameManager::InitTempStorage() {
    // One batch removes the loot and the progress key together. After EndStoredRun the progress
    // key is normally gone already.
    engine::SaveBatch batch = Game::Of(GetWorld()).UserFile(kGameInfoFile).Batch();
    run::DeleteLoot(batch);
    batch.Delete(kProgressKey);
    if (auto result = batch.Commit(); !result) {
        engine::log::Error("{}", fmt::format("the finished run could not be deleted: {}", result.Message()));
    }
    runLoot.tempStorage.clear();
    runLoot.dropAmount = run::stDropAmount{};
}

std::shared_ptr<const engine::Sprite> CGameManager::StoneSprite(int kind) {
    // The sheet is loaded once and its sprites kept. If nothing was loaded the list stays empty,
    // and the next call tries again.
    if (rfStonesprites.empty() && Game::Of(GetWorld()).Resources().HasKind("atlas")) {
        if (auto sheet = Game::Of(GetWorld()).Resources().Load<engine::Atlas>("atlas", kStoneSheet)) {
            rfStonesprites = sheet->sprites;
        }
    }
    // The sheet's order must follow the stone kinds: kind 1 is the first sprite and kind 3 reads
    // index 2. A kind beyond the sheet's length gives null.
    if (kind < run::kFirstStoneKind || kind > static_cast<int>(rfStonesprites.size())) {
        return nullptr;
    }
    return rfStonesprites[static_cast<std::size_t>(kind - 1)];
}

std::shared_ptr<const engine::Sprite> CGameManager::MoneySprite() {
    // A null result is not remembered, so the lookup is repeated until a sprite is found.
    if (!moneySprites) {
        moneySprites = CResourceManager::Instance(GetWorld()).GetSpriteForKey(kMoneySprite);
    }
    return moneySprites;
}

}  // namespace core
