/*
 * Decides which refill offers the popup shows, grants the one pressed, and keeps the lobby's level
 * widget current. Opening the popup starts Show, which waits for the texts, reads the stored time
 * of the last ad press and lays out the offers by it; pressing the ad offer writes that time, so
 * the next opening sees the wait. A granted offer adds its energy through the shared resource
 * manager and closes the popup. Both routines belong to one showing: OnEnable restarts them and
 * OnDisable stops them.
 */
#include "lobby/energy_popups.h"

#include <string>

#include "core/game.h"
#include "core/game_manager.h"
#include "core/info_text_popup.h"
#include "core/kdefine.h"
#include "core/popup_manager.h"
#include "core/sound_manager.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/storage/save_folder.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "playerdata/google_ads_manager.h"
#include "playerdata/player_resource_manager.h"

namespace lobby {
namespace {

using Resources = playerdata::CPlayerResourceManager;
constexpr const char* kNoAdPack = "NO_AD_PACK";
// With the ad offer beside it the crystal offer takes the left half; alone it is centred.
constexpr float kCrystalBesideAdX = -120.0f;

// Show reads the press time and ChargeToAd writes it through this helper, so both reach the same
// file of the same player.
engine::SaveFile ResourcesFile(engine::World& world) {
    return core::Game::Of(world).UserFile("Resources.es3");
}

// Changes x alone and keeps the y set in content; without an object or a rect nothing moves.
void SetX(engine::Object* object, float x) {
    if (object == nullptr) {
        return;
    }
    if (auto* rect = object->Get<engine::RectTransform>()) {
        rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
    }
}

void SetActive(engine::Object* object, bool active) {
    if (object != nullptr) {
        object->SetActive(active);
    }
}

}  // namespace

// The comparison is strict: with the last press at 1000 the wait runs to 1000 + 1800 = 2800, so
// 2800 is still closed and 2801 is open. With no press stored, adReady alone decides.
bool EnergyAdOfferOpen(std::optional<double> lastPress, double now, bool adReady) {
    const bool waited = !lastPress || now > *lastPress + kEnergyAdCooldownSeconds;
    return waited && adReady;
}

void CNotEnoughEnergyPopup::Describe(engine::Schema<CNotEnoughEnergyPopup>& schema) {
    schema.Field("infoText", &CNotEnoughEnergyPopup::infoText);
    schema.Field("adButtonText", &CNotEnoughEnergyPopup::adButtonText);
    schema.Field("crystalProduct", &CNotEnoughEnergyPopup::crystalProduct);
    schema.Field("adProduct", &CNotEnoughEnergyPopup::adProduct);
    schema.Field("energyPrice", &CNotEnoughEnergyPopup::energyPrice);
    schema.Operation("ChargeToAd", &CNotEnoughEnergyPopup::ChargeToAd);
    schema.Operation("ChargeToCrystal", &CNotEnoughEnergyPopup::ChargeToCrystal);
    schema.Operation("Close", &CNotEnoughEnergyPopup::Close);
}

void CNotEnoughEnergyPopup::OnEnable() {
    StopRoutine(showing);
    showing = StartRoutine(Show());
}

void CNotEnoughEnergyPopup::OnDisable() {
    StopRoutine(showing);
}

engine::Routine CNotEnoughEnergyPopup::Show() {
    engine::World& world = GetWorld();
    // Both offers are hidden before the first wait, so a reopened popup does not show the last
    // opening's offers while the new ones are undecided.
    SetActive(adProduct.Get(), false);
    SetActive(crystalProduct.Get(), false);
    core::CGameManager& manager = core::CGameManager::Instance(world);
    // The popup can open before the text table is filled, so the lookups below wait for it.
    co_await engine::Until([&manager] { return !manager.localizeString.empty(); });
    if (engine::Label* label = infoText.Get()) {
        label->SetText(manager.GetLocalize("NOT_ENOUGH_ENERGY", true));
    }
    if (engine::Label* label = adButtonText.Get()) {
        label->SetText(manager.GetLocalize("AD_RECEIVE", true));
    }
    // Stays empty when the read yields nothing, which EnergyAdOfferOpen takes as no earlier press.
    std::optional<double> lastPress;
    if (auto stored = ResourcesFile(world).Get<engine::UtcTime>(kEnergyAdTimeKey)) {
        lastPress = stored->seconds;
    }
    // Decided once per opening: a wait that runs out or an ad that gets ready while the popup is
    // up shows at the next opening.
    const bool adOpen =
        EnergyAdOfferOpen(lastPress, world.Clock().UtcNow(),
                          playerdata::CGoogleAdsManager::Instance(world).IsShowPossible(kEnergyAdPlacement));
    SetActive(adProduct.Get(), adOpen);
    // Set in both cases, because an earlier opening may have left the offer at -120 when it now
    // stands alone at 0.
    SetX(crystalProduct.Get(), adOpen ? kCrystalBesideAdX : 0.0f);
    SetActive(crystalProduct.Get(), true);
}

void CNotEnoughEnergyPopup::ChargeToAd() {
    engine::World& world = GetWorld();
    // The wait starts with the press, whether the ad then plays to the end or not.
    const bool freeOfAds = Resources::Instance(world).purchaseDict.count(kNoAdPack) != 0;
    ResourcesFile(world).Set(kEnergyAdTimeKey, engine::UtcTime{world.Clock().UtcNow()});
    if (freeOfAds) {
        // The press time is already stored by now, so the pack spares the ad but not the 30-minute
        // wait.
        ChargeEnergyAd();
        return;
    }
    playerdata::CGoogleAdsManager::Instance(world).ShowAd(kEnergyAdPlacement, [this] { ChargeEnergyAd(); });
}

void CNotEnoughEnergyPopup::ChargeEnergyAd() {
    // The ad's callback comes some time after the press, so the popup may no longer be live; then
    // nothing below runs.
    if (!IsLive()) {
        return;
    }
    Resources::Instance(GetWorld()).AddResourcce(Resources::E_ENERGY, kEnergyForAd, 0, true);
    Close();
}

void CNotEnoughEnergyPopup::ChargeToCrystal() {
    engine::World& world = GetWorld();
    Resources& resources = Resources::Instance(world);
    core::CSoundManager& sound = core::CSoundManager::Instance(world);
    // The price is checked before anything moves, so a player who is short loses nothing and keeps
    // the popup open under the toast. At the default price, 100 crystals go and 30 energy come.
    if (resources.ModulateValueCheck(Resources::E_CRYSTAL, energyPrice, 0)) {
        sound.PlayEffectSound(core::KDefine::SFP_UI_TOUCH, 1.0f);
        resources.MinusResource(Resources::E_CRYSTAL, energyPrice, 0, true);
        resources.AddResourcce(Resources::E_ENERGY, kEnergyForCrystals, 0, true);
        Close();
        return;
    }
    sound.PlayEffectSound(core::KDefine::SFP_UI_TOUCHFAIL, 1.0f);
    core::ShowToast(world, core::CGameManager::Instance(world).GetLocalize("LACK_CRYSTAL", true), 1.0f);
}

void CNotEnoughEnergyPopup::Close() {
    core::CPopupManager::Instance(GetWorld()).ExitPopup(core::KDefine::POPUP_NOTENERGY);
}

void CNotEnergyPopup::OnClickYesButton() {
    core::CPopupManager::Instance(GetWorld()).ExitPopup(core::KDefine::POPUP_NOTENERGY);
}

void CPlayerLevel::Describe(engine::Schema<CPlayerLevel>& schema) {
    schema.Field("levelText", &CPlayerLevel::levelText);
    schema.Field("expText", &CPlayerLevel::expText);
    schema.Field("expBar", &CPlayerLevel::expBar);
}

void CPlayerLevel::OnEnable() {
    // Stopped first, so that two refresh loops never write to the same labels.
    StopRoutine(refreshing);
    refreshing = StartRoutine(Refresh());
}

void CPlayerLevel::OnDisable() {
    StopRoutine(refreshing);
}

engine::Routine CPlayerLevel::Refresh() {
    Resources& resources = Resources::Instance(GetWorld());
    co_await engine::Until([&resources] { return resources.resourceLoaded; });
    // The values are polled, so a change can show up to a second late. An inactive object ends the
    // loop, and the next OnEnable starts a new one.
    while (GetObject().ActiveInHierarchy()) {
        const int percent = resources.GetPlayerExpPercent();
        if (engine::Label* label = levelText.Get()) {
            label->SetText(std::to_string(resources.GetPlayerLv()));
        }
        if (engine::Label* label = expText.Get()) {
            label->SetText(std::to_string(percent) + "%");
        }
        if (engine::UiImage* bar = expBar.Get()) {
            // The fill runs from 0 to 1, so 37 percent becomes 0.37.
            bar->SetFillAmount(static_cast<float>(percent) * 0.01f);
        }
        co_await engine::Seconds(1);
    }
}

}  // namespace lobby
