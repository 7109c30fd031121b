/*
 * Builds the ad card on the first update that needs it, then reuses it by switching it on and off.
 * A click on the skip button only sets a flag; the next update passes it to the ads object.
 * Otherwise each update advances the ad's time by the frame's length and rewrites the countdown
 * label.
 */
#include "app/ad_card.h"

#include <fmt/format.h>

#include <cmath>

#include "core/game_manager.h"
#include "engine/content/template.h"
#include "engine/log.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "services/local/local_ads.h"

namespace app {
namespace {

constexpr const char* kCardTemplate = "Prefabs/UI/AdCard";

}  // namespace

AdCard::AdCard(engine::World& world, engine::Templates& templates) : world_(world), templates_(templates) {}

// Gives an empty string while the world has no game manager, so labels are blank rather than the
// call failing.
std::string AdCard::Text(const char* key) const {
    auto* manager = core::CGameManager::Existing(world_);
    return manager == nullptr ? std::string() : manager->GetLocalize(key, true);
}

void AdCard::Make() {
    engine::CopyOptions options;
    options.lifetime = engine::Lifetime::Surviving;
    engine::Object* card = templates_.Copy(world_, kCardTemplate, options);
    if (card == nullptr) {
        engine::log::Error("the stand-in ad card cannot be made from {}", kCardTemplate);
        return;
    }
    card_ = card;
    if (engine::Object* text = card->Find("Canvas/Panel/Text")) {
        text->Get<engine::Label>()->SetText(Text("AD_STANDIN"));
    }
    if (engine::Object* caption = card->Find("Canvas/Panel/Skip/Caption")) {
        caption->Get<engine::Label>()->SetText(Text("AD_SKIP"));
    }
    if (engine::Object* skip = card->Find("Canvas/Panel/Skip")) {
        // The callback captures this, so the AdCard must outlive any click on the button.
        skip->Get<engine::Button>()->OnClick().Add([this] { skipPressed_ = true; }, skip);
    }
    if (engine::Object* count = card->Find("Canvas/Panel/Count")) {
        count_ = count->Get<engine::Label>();
    }
}

void AdCard::Update(services::local::LocalAds& ads, double realSeconds) {
    if (!card_) {
        Make();
    }
    if (card_ && !card_->ActiveSelf()) {
        // A press left over from an earlier showing must not skip the new ad.
        skipPressed_ = false;
        card_->SetActive(true);
    }
    if (skipPressed_) {
        skipPressed_ = false;
        ads.Skip();
        return;
    }
    // Runs even when the card could not be made, so the ad's time still passes.
    ads.Advance(realSeconds);
    if (count_) {
        // Rounds up: 4.2 seconds left reads 5, and 0 appears only once no time is left.
        const int seconds = static_cast<int>(std::ceil(ads.SecondsLeft()));
        std::string text = Text("AD_REWARD");
        const auto at = text.find("{0}");
        if (at != std::string::npos) {
            text.replace(at, 3, std::to_string(seconds));
        }
        count_->SetText(text);
    }
}

void AdCard::Hide() {
    if (card_ && card_->ActiveSelf()) {
        card_->SetActive(false);
    }
}

}  // namespace app
