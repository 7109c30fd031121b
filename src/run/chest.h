#pragma once
// The chest of a CHEST room. Touching it throws out hearts and a chapter's worth of loot; then, while a
// rewarded ad can be shown and fewer than five were taken today, it falls back down as a devil chest that
// offers crystals or gold for watching one. The room clears a moment after the chest is done with.
//
// The room object owns the one chest of the scene and shows it in CHEST rooms; the devil's popup is made once
// by the popup manager and is handed the chest it was opened for.

#include <memory>
#include <vector>

#include "core/popup.h"
#include "engine/content/schema.h"
#include "engine/scene/handle.h"
#include "run/encounter_trigger.h"

namespace engine {
class Label;
class ParticleSystem;
class SpriteRenderer;
class UiImage;
struct Sprite;
}  // namespace engine

namespace run {

class CChest : public CEncounterTrigger {
public:
    static void Describe(engine::Schema<CChest>& schema);

    /// The player took the devil's offer: the devil chest opens.
    void OpenDevil();
    /// Done with: the chest counts as used a moment later, also when it has been hidden.
    void End();

    std::shared_ptr<const engine::Sprite> spriteOpened;
    std::shared_ptr<const engine::Sprite> spriteOpening;
    std::shared_ptr<const engine::Sprite> spriteClosed;
    std::shared_ptr<const engine::Sprite> devilClosed;
    std::shared_ptr<const engine::Sprite> devilOpening;
    std::shared_ptr<const engine::Sprite> devilOpened;
    engine::Handle<engine::SpriteRenderer> myRenderer;
    engine::Handle<engine::ParticleSystem> twincleParticle;
    engine::Handle<engine::ParticleSystem> lightParticle;
    bool bIsDevilChest = false;
    bool bIsOpened = false;
    /// The drops just thrown out.
    std::vector<engine::Handle<engine::Object>> objs;

private:
    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void Open();
    void ThrowDrops();
    bool DevilWanted();
    void TurnDevil();
    void OfferDevil();
    /// The lid lifts: a frame half open, then open.
    void ShowOpening(const std::shared_ptr<const engine::Sprite>& opening,
                     const std::shared_ptr<const engine::Sprite>& opened);
    void Particles(bool play);

    /// Counts the chest's showings, so that a late "used" never lands on a later room's chest.
    int nVisit = 0;
};

/// The devil's offer: watch an ad for crystals or gold, or leave the chest be.
class CChestAdPopup : public engine::Component {
public:
    static void Describe(engine::Schema<CChestAdPopup>& schema);

    void Set(CChest& chest);
    /// The watch button: the ad, or the reward at once when ads were bought off.
    void Receive();
    /// The decline button: the chest is left closed and goes away.
    void Close();
    /// The ad was watched: count it, pay, open the chest, close.
    void Complete();

    engine::Handle<engine::Label> titleText;
    engine::Handle<engine::UiImage> chestImage;
    std::shared_ptr<const engine::Sprite> opened;
    std::shared_ptr<const engine::Sprite> closed;
    engine::Handle<CChest> chest;

private:
    void OnEnable() override;
};

}  // namespace run
