/*
 * Runs a chest that can pay twice: the player's touch opens it and throws out drops rolled from
 * the chapter's rates, and it may then return as a devil chest whose reward is tied to an ad. The
 * first touch goes through OnTriggerEnter to Open, which ends in TurnDevil or End; a touch on the
 * devil leads to OfferDevil, which hands the chest to CChestAdPopup. The popup answers with
 * OpenDevil after a reward or End after a refusal, so both ways reach End, which later clears
 * bIsUsable. nVisit ties delayed work to one enabling of the chest.
 */
#include "run/chest.h"

#include <fmt/format.h>

#include <glm/vec3.hpp>

#include "core/effect_manager.h"
#include "core/function.h"
#include "core/game.h"
#include "core/game_manager.h"
#include "core/kdefine.h"
#include "core/popup_manager.h"
#include "core/sound_manager.h"
#include "engine/log.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/storage/save_codec.h"
#include "engine/storage/save_folder.h"
#include "engine/time/random.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "lobby/attendance_result_popup.h"
#include "playerdata/google_ads_manager.h"
#include "playerdata/player_resource_manager.h"
#include "run/chest_rules.h"
#include "run/map_manager.h"
#include "run/player_health.h"

namespace run {
namespace {

constexpr const char* kGameInfoFile = "GameInfo.es3";
constexpr const char* kDevilCountKey = "DevilChestCount";
constexpr const char* kPlacement = "BattleReward";
constexpr const char* kNoAdPack = "NO_AD_PACK";
constexpr const char* kLandingEffect = "PlayerJump";
// A moment to see the devil before it speaks; the room clears a moment after the chest is done with.
constexpr double kDevilOfferDelay = 1.0;
constexpr double kUsedDelay = 1.5;
// The lid shows half open this long before it is open.
constexpr double kOpeningFrame = 0.12;
// The devil chest drops from above onto its place.
constexpr float kDevilDropHeight = 10.0f;
constexpr float kDevilDropSeconds = 0.5f;
// Drops leap out in a small arc, shrunk, and grow back as they land.
constexpr float kThrowHeight = 2.0f;
constexpr float kThrowSeconds = 1.0f;
constexpr float kThrowShrink = 0.1f;

// The moment of the player's local midnight, so every call within one local day yields the same
// value and the daily count follows the local date.
engine::UtcTime Today(engine::World& world) {
    return {world.Clock().LocalMidnight(world.Clock().LocalDate())};
}

std::optional<SDevilChestCount> StoredDevilCount(const engine::SaveFile& file) {
    if (!file.Has(kDevilCountKey)) {
        return std::nullopt;
    }
    auto stored = file.Get<SDevilChestCount>(kDevilCountKey);
    if (!stored) {
        // A value of another shape counts as no reward yet; the next reward writes it afresh.
        engine::log::Warning("{}",
                             fmt::format("{} reads as no devil chest today: {}", kDevilCountKey, stored.Message()));
        return std::nullopt;
    }
    return *stored;
}

// A missing row leaves the default rates, and a missing column reads as 0. The whole-number
// columns are cut, not rounded: 12.7 becomes 12.
ChestDropRates ReadDropRates(const core::CGameManager& game, int chapter) {
    ChestDropRates rates;
    const core::CsvRow* row = game.dropData.Find(chapter);
    if (row == nullptr) {
        engine::log::Warning(
            "{}", fmt::format("the drop table has no row for chapter {}: the chest holds hearts only", chapter));
        return rates;
    }
    const auto number = [row](const char* column) {
        const core::Cell* cell = row->Find(column);
        return cell == nullptr ? 0.0f : core::CellFloat(*cell);
    };
    rates.nGoldRate = static_cast<int>(number("GOLD_DROPRATE"));
    rates.fItemRate = number("ITEM_DROPRATE");
    rates.fStoneRate = number("RFSTONE");
    rates.nChipRate = static_cast<int>(number("CHIP"));
    rates.nGoldAmount = static_cast<int>(number("GOLD_AMOUNT"));
    return rates;
}

}  // namespace

void CChest::Describe(engine::Schema<CChest>& schema) {
    schema.Base<CEncounterTrigger>();
    schema.Field("spriteOpened", &CChest::spriteOpened);
    schema.Field("spriteOpening", &CChest::spriteOpening);
    schema.Field("spriteClosed", &CChest::spriteClosed);
    schema.Field("devilClosed", &CChest::devilClosed);
    schema.Field("devilOpening", &CChest::devilOpening);
    schema.Field("devilOpened", &CChest::devilOpened);
    schema.Field("myRenderer", &CChest::myRenderer);
    schema.Field("twincleParticle", &CChest::twincleParticle);
    schema.Field("lightParticle", &CChest::lightParticle);
    schema.Operation("OpenDevil", &CChest::OpenDevil);
    schema.Operation("End", &CChest::End);
}

// Resets the chest for another use of the same object. Raising nVisit first outdates callbacks of
// the previous visit, and the timers and tweens are cancelled so that an old lid frame or drop
// cannot alter the closed chest.
void CChest::OnEnable() {
    ++nVisit;
    bIsUsable = true;
    bIsDevilChest = false;
    bIsOpened = false;
    objs.clear();
    CancelAllInvokes();
    engine::Tween::KillAll(GetObject());
    if (engine::SpriteRenderer* renderer = myRenderer.Get()) {
        renderer->SetSprite(spriteClosed);
        renderer->SetSortingOrder(0);
    }
    Particles(false);
}

void CChest::Particles(bool play) {
    for (engine::ParticleSystem* particles : {twincleParticle.Get(), lightParticle.Get()}) {
        if (particles == nullptr) {
            continue;
        }
        if (play) {
            particles->Play();
        } else {
            particles->Stop();
        }
    }
}

// Shows the half-open sprite, then the open one by timer; without a half-open sprite the open one
// shows at once. Order -1 draws the chest beneath sprites at order 0 of its layer.
void CChest::ShowOpening(const std::shared_ptr<const engine::Sprite>& opening,
                         const std::shared_ptr<const engine::Sprite>& opened) {
    engine::SpriteRenderer* renderer = myRenderer.Get();
    if (renderer == nullptr) {
        return;
    }
    renderer->SetSortingOrder(-1);
    renderer->SetSprite(opening != nullptr ? opening : opened);
    // Copied so that the timer owns the sprite and does not depend on the caller's reference.
    const std::shared_ptr<const engine::Sprite> last = opened;
    Invoke(kOpeningFrame, [this, last] {
        if (engine::SpriteRenderer* lid = myRenderer.Get()) {
            lid->SetSprite(last);
        }
    });
}

// Only an object carrying CPlayerHealth counts, and bIsOpened shuts out repeated touches.
void CChest::OnTriggerEnter(engine::Collider& other) {
    if (bIsOpened || other.GetObject().Get<CPlayerHealth>() == nullptr) {
        return;
    }
    if (bIsDevilChest) {
        // Set before the delay, so that touching the devil again within that second does not queue
        // a second offer.
        bIsOpened = true;
        Invoke(kDevilOfferDelay, [this] { OfferDevil(); });
        return;
    }
    Open();
}

void CChest::OfferDevil() {
    engine::Object* popup = core::CPopupManager::Instance(GetWorld()).OpenPopup(core::KDefine::POPUP_CHESTAD);
    if (auto* offer = popup != nullptr ? popup->Get<CChestAdPopup>() : nullptr) {
        offer->Set(*this);
    } else {
        // Without its popup the devil has nothing to say: the chest is done with, so the room still clears.
        End();
    }
}

void CChest::Open() {
    engine::World& world = GetWorld();
    core::CSoundManager::Instance(world).PlayEffectSound(core::KDefine::SFP_SE_BOX_OPEN, 1.0f);
    bIsOpened = true;
    ShowOpening(spriteOpening, spriteOpened);
    ThrowDrops();
    Particles(true);
    // A chest that turns devil does not reach End yet: it stays usable until the offer is settled.
    if (DevilWanted()) {
        TurnDevil();
    } else {
        End();
    }
}

void CChest::ThrowDrops() {
    engine::World& world = GetWorld();
    core::CGameManager& game = core::CGameManager::Instance(world);
    const int chapter = CMapManager::Instance(world).GetCurrentChapterNum();
    engine::Random& random = world.GetRandom();
    ChestDraws draws;
    // The rules expect both ends included while the engine's whole-number range leaves out its
    // top, hence the added 1: a draw from 1 to 3 asks for Range(1, 4).
    draws.whole = [&random](int low, int high) { return random.Range(low, high + 1); };
    draws.real = [&random](float low, float high) { return random.Range(low, high); };
    draws.itemGrade = [&game, chapter] { return game.GetDropItemRarity(chapter); };
    const glm::vec3 from = GetObject().Position();
    objs.clear();
    for (const ChestDrop& drop : RollChestDrops(ReadDropRates(game, chapter), draws)) {
        if (engine::Object* made = game.CreateMonsterDropItem(drop.kind, from, drop.num)) {
            objs.emplace_back(made);
        }
    }
    for (const auto& handle : objs) {
        engine::Object* drop = handle.Get();
        if (drop == nullptr) {
            continue;
        }
        // One draw of 0 to 3 picks the quadrant: 0 is right and up, 1 right and down, 2 left and
        // up, 3 left and down. Each axis then moves by at least 0.5, so no drop lands on the chest
        // itself.
        const int k = random.Range(0, 4);
        const float across = (k >= 2 ? -1.0f : 1.0f) * random.Range(0.5f, 1.0f);
        const float up = (k % 2 == 1 ? -1.0f : 1.0f) * random.Range(0.5f, 1.0f);
        const glm::vec3 target = from + glm::vec3(across, up, 0.0f);
        // Read before shrinking, because the growing tween needs the original size as its goal.
        const glm::vec3 scale = drop->LocalScale();
        drop->SetLocalScale(scale * kThrowShrink);
        engine::Tween::Jump(*drop, target, kThrowHeight, 1, kThrowSeconds);
        engine::Tween::Scale(*drop, glm::vec3(scale.x), kThrowSeconds);
    }
}

// The tutorial mark is tested by its presence alone; its value is not read.
bool CChest::DevilWanted() {
    engine::World& world = GetWorld();
    const engine::SaveFile file = core::Game::Of(world).UserFile(kGameInfoFile);
    // Never in the guided first run, never past five a day, never without an ad to show.
    return file.Has("DoneTutorial") && DevilChestLeft(StoredDevilCount(file), Today(world)) &&
           playerdata::CGoogleAdsManager::Instance(world).IsShowPossible(kPlacement);
}

// Reuses the same object. Clearing bIsOpened, which Open has just set, lets the next touch through
// to the devil branch of OnTriggerEnter.
void CChest::TurnDevil() {
    bIsDevilChest = true;
    bIsOpened = false;
    Particles(false);
    if (engine::SpriteRenderer* renderer = myRenderer.Get()) {
        // Open has just started the lid timer; left running, it would put the ordinary open sprite
        // over the devil's closed one 0.12 s later.
        CancelAllInvokes();
        renderer->SetSprite(devilClosed);
        renderer->SetSortingOrder(0);
    }
    engine::Object& self = GetObject();
    // The resting place is taken before the chest is lifted, as the tween must bring it back
    // exactly there.
    const glm::vec3 place = self.Position();
    self.SetPosition(place + glm::vec3(0.0f, kDevilDropHeight, 0.0f));
    const int visit = nVisit;
    engine::Tween::Move(self, place, kDevilDropSeconds).Ease(engine::Ease::QuadIn).OnComplete([this, place, visit] {
        // If the chest was enabled anew in the meantime, the landing effect and sound belong to a
        // visit that is over.
        if (visit != nVisit) {
            return;
        }
        engine::World& world = GetWorld();
        core::CEffectManager::Instance(world).GetEffect(kLandingEffect, place);
        core::CSoundManager::Instance(world).PlayEffectSound(core::KDefine::SFP_SE_RESULT, 1.0f);
    });
}

void CChest::OpenDevil() {
    bIsOpened = true;
    ShowOpening(devilOpening, devilOpened);
    Particles(true);
    End();
}

// Closes the chest to further touches at once, but leaves it usable for another 1.5 s.
void CChest::End() {
    bIsOpened = true;
    const engine::Handle<CChest> self = this;
    const int visit = nVisit;
    // Not the chest's own timer: a declined devil chest is hidden, and still counts as used.
    core::Function::LateCall(
        GetWorld(),
        [self, visit] {
            // The handle covers a chest destroyed during the wait, and the visit number one that
            // was enabled again, which must not be marked used by the earlier visit.
            if (CChest* chest = self.Get(); chest != nullptr && chest->nVisit == visit) {
                chest->bIsUsable = false;
            }
        },
        kUsedDelay);
}

void CChestAdPopup::Describe(engine::Schema<CChestAdPopup>& schema) {
    schema.Field("titleText", &CChestAdPopup::titleText);
    schema.Field("chestImage", &CChestAdPopup::chestImage);
    schema.Field("opened", &CChestAdPopup::opened);
    schema.Field("closed", &CChestAdPopup::closed);
    schema.Operation("Receive", &CChestAdPopup::Receive);
    schema.Operation("Close", &CChestAdPopup::Close);
}

// Forgets the previous offer, so Set has to come after the popup is opened; OfferDevil keeps that
// order.
void CChestAdPopup::OnEnable() {
    if (engine::Label* title = titleText.Get()) {
        title->SetText(core::CGameManager::Instance(GetWorld()).GetLocalize("DEVIL_CHEST", true));
    }
    if (engine::UiImage* image = chestImage.Get()) {
        image->SetSprite(closed);
    }
    chest = nullptr;
}

void CChestAdPopup::Set(CChest& offered) {
    chest = &offered;
}

// Owning the pack skips the ad and pays at once. Otherwise payment waits for the ad's callback,
// which holds a handle because the popup may be gone by then.
void CChestAdPopup::Receive() {
    if (!chest) {
        return;
    }
    if (engine::UiImage* image = chestImage.Get()) {
        image->SetSprite(opened);
    }
    engine::World& world = GetWorld();
    if (playerdata::CPlayerResourceManager::Instance(world).purchaseDict.count(kNoAdPack) != 0) {
        Complete();
        return;
    }
    const engine::Handle<CChestAdPopup> self = this;
    playerdata::CGoogleAdsManager::Instance(world).ShowAd(kPlacement, [self] {
        if (CChestAdPopup* popup = self.Get()) {
            popup->Complete();
        }
    });
}

void CChestAdPopup::Complete() {
    // A reward that arrives after the offer was declined pays nothing.
    CChest* offered = chest.Get();
    if (offered == nullptr || !GetObject().ActiveInHierarchy()) {
        return;
    }
    engine::World& world = GetWorld();
    engine::SaveFile file = core::Game::Of(world).UserFile(kGameInfoFile);
    const SDevilChestCount count = NextDevilChestCount(StoredDevilCount(file), Today(world));
    // A failed write is only logged: the player still gets the reward, but the stored count stays
    // as it was.
    if (auto result = file.Set(kDevilCountKey, count); !result) {
        engine::log::Error("{}", fmt::format("the devil chest's count could not be stored: {}", result.Message()));
    }
    // The range leaves out 100, so the roll is one of the hundred values 0 to 99.
    const DevilChestReward reward = RollDevilChestReward(world.GetRandom().Range(0, 100));
    // The reward shows in the shared reward popup, in front of the chest, and is paid once here.
    if (engine::Object* shown = core::CPopupManager::Instance(world).OpenPopup(core::KDefine::POPUP_ATTENDANCERESULT)) {
        if (auto* result = shown->Get<lobby::CAttendanceResultPopup>()) {
            result->ShowRewardItem({reward.bCrystal ? "CRYSTAL" : "GOLD", std::to_string(reward.amount)}, "GET");
        }
    }
    using Resources = playerdata::CPlayerResourceManager;
    Resources::Instance(world).AddResourcce(reward.bCrystal ? Resources::E_CRYSTAL : Resources::E_MONEY, reward.amount,
                                            0, true);
    offered->OpenDevil();
    // Dropping the chest makes a repeated callback return at the top of Complete, so one offer
    // pays once.
    chest = nullptr;
    GetObject().SetActive(false);
}

// Refusing leaves the daily count untouched. End runs before the chest is hidden, and clearing the
// handle means an ad that finishes afterwards finds no chest to pay for.
void CChestAdPopup::Close() {
    engine::World& world = GetWorld();
    core::CSoundManager::Instance(world).PlayEffectSound(core::KDefine::SFP_UI_TOUCH, 1.0f);
    if (CChest* offered = chest.Get()) {
        offered->End();
        offered->GetObject().SetActive(false);
    }
    chest = nullptr;
    GetObject().SetActive(false);
}

}  // namespace run
