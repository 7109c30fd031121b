/*
 * Moves dropped items to the hero and hands over what they hold. Magnetic ends the idle bobbing
 * and starts Flight, which steps the drop toward the target each frame and finishes in Collect,
 * where the item is credited by its type and the object is hidden. Hearts can also be picked up
 * without a flight: HeartTouchCheck waits for the hero to come close and heals him itself.
 * Independently of both, each frame shifts the name plate so that it stays inside the camera's
 * view.
 */
#include "run/magnetic.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "core/game_manager.h"
#include "core/kdefine.h"
#include "core/popup_manager.h"
#include "core/sound_manager.h"
#include "enemies/enemy_pattern_manager.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "equipment/equip_manager.h"
#include "run/player_health.h"
#include "run/player_manager.h"

namespace run {

namespace {

constexpr const char* kPickUpSound = "Sound/SE_Item_Get(3)";
constexpr float kBobHeight = 0.1f;
constexpr float kBobSeconds = 1.5f;
constexpr double kHeartGraceSeconds = 0.5;
constexpr const char* kWorldCamera = "Main Camera";
/// The gap a shifted name plate keeps from the screen's edge, in world units (about 10 pixels).
constexpr float kNameMargin = 0.1f;

}  // namespace

// Only x and y move; z stays the drop's own. From (0, 0) to (3, 4) at speed 10 for 0.1 s, the step
// is 1 of a distance of 5, giving (0.6, 0.8). A step that would pass the target lands on it.
glm::vec3 FlightStep(glm::vec3 from, glm::vec3 to, float speed, float seconds) {
    const glm::vec2 gap(to.x - from.x, to.y - from.y);
    const float distance = glm::length(gap);
    const float step = speed * seconds;
    if (distance <= step || distance <= 0.0f) {
        return {to.x, to.y, from.z};
    }
    const glm::vec2 moved = glm::vec2(from) + gap / distance * step;
    return {moved.x, moved.y, from.z};
}

// dropHeartAmount is a percentage of full health, and the fraction is cut: 15 with 110 health
// gives 16.5, so 16.
int HeartHeal(float dropHeartAmount, int maxHealth) {
    return static_cast<int>(dropHeartAmount * static_cast<float>(maxHealth) * 0.01f);
}

// Returns how far to move the span, negative for left. In a view from -3.5 to 3.5, a span from -4
// to -2 moves by 0.5. One as wide as the view or wider is centred instead.
float ShiftIntoView(float left, float right, float viewLeft, float viewRight) {
    if (right - left >= viewRight - viewLeft) {
        return (viewLeft + viewRight) * 0.5f - (left + right) * 0.5f;
    }
    if (left < viewLeft) {
        return viewLeft - left;
    }
    if (right > viewRight) {
        return viewRight - right;
    }
    return 0.0f;
}

void CMagnetic::Describe(engine::Schema<CMagnetic>& schema) {
    schema.Field("fInVisibleDistance", &CMagnetic::fInVisibleDistance);
    schema.Field("fMagneticSpeed", &CMagnetic::fMagneticSpeed);
    schema.Field("fMagneticPlayerDistance", &CMagnetic::fMagneticPlayerDistance);
    schema.Field("kind", &CMagnetic::type);
    schema.Field("amount", &CMagnetic::amount);
    schema.Field("equipId", &CMagnetic::equipId);
    schema.Field("dropSprite", &CMagnetic::dropSprite);
    schema.Field("shadow", &CMagnetic::shadow);
    schema.Field("floatingTarget", &CMagnetic::floatingTarget);
    schema.Field("rfCategory", &CMagnetic::rfCategory);
    schema.Field("textBGSpirte", &CMagnetic::textBGSpirte);
    schema.Field("label", &CMagnetic::label);
}

// Must stay in step with PoolPath: ReturnToPool passes both for the same kind, and every kind but
// money and hearts shares one pool.
const char* CMagnetic::PoolName(EDropItem kind) {
    switch (kind) {
        case EDropItem::E_MONEY:
            return "Money";
        case EDropItem::E_HEART:
            return "Heart";
        default:
            return "DropItem";
    }
}

const char* CMagnetic::PoolPath(EDropItem kind) {
    switch (kind) {
        case EDropItem::E_MONEY:
            return "Prefabs/Drop/Money";
        case EDropItem::E_HEART:
            return "Prefabs/Drop/Heart";
        default:
            return "Prefabs/Drop/DropItem";
    }
}

void CMagnetic::OnCreate() {
    engine::Object& self = GetObject();
    const std::string& name = self.Name();
    if (const auto cut = name.find('('); cut != std::string::npos) {
        self.SetName(name.substr(0, cut));
    }
    // The plate's x before any shift, taken once here; KeepNameOnScreen adds its shift to it.
    if (const engine::Label* tag = label.Get(); tag != nullptr && tag->GetObject().Parent() != nullptr) {
        nameHome_ = tag->GetObject().Parent()->LocalPosition().x;
    }
}

void CMagnetic::OnEnable() {
    if (auto* collider = GetObject().Get<engine::Collider>()) {
        collider->SetEnabled(true);
    }
    core::CGameManager::Instance(GetWorld()).AddMageticList(*this);
    if (shadow) {
        StartBobbing();
    }
    // The type is read at this moment, so a heart must have its kind before it is enabled, or it
    // gets no touch check.
    if (type == EDropItem::E_HEART) {
        touchCheck_ = StartRoutine(HeartTouchCheck());
    }
}

void CMagnetic::OnDisable() {
    // Tweens go on while their object is hidden: a reused drop must start on the floor, not mid-bob.
    StopBobbing();
}

void CMagnetic::OnFrame() {
    KeepNameOnScreen();
}

void CMagnetic::KeepNameOnScreen() {
    const engine::Label* name = label.Get();
    engine::Object* plate = name != nullptr ? name->GetObject().Parent() : nullptr;
    if (plate == nullptr || !plate->ActiveSelf()) {
        return;
    }
    // The camera is looked up only while the handle is empty, and a frame without one leaves the
    // plate where it is.
    if (!camera_) {
        if (engine::Object* object = GetWorld().FindActive(kWorldCamera)) {
            camera_ = object->Get<engine::Camera>();
        }
    }
    const engine::Camera* camera = camera_.Get();
    const engine::RectTransform* rect = plate->Get<engine::RectTransform>();
    const float parentScale = GetObject().LossyScale().x;
    if (camera == nullptr || rect == nullptr || parentScale <= 0.0f) {
        return;
    }
    const auto corners = rect->WorldCorners();
    float left = corners[0].x;
    float right = corners[0].x;
    for (const glm::vec3& corner : corners) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
    }
    // Measured from where the plate would be unshifted, so that it slides home once the drop is clear of the edge.
    const float shifted = nameShift_ * parentScale;
    left -= shifted;
    right -= shifted;
    const float viewLeft = camera->ViewCentre().x - camera->ViewSize().x * 0.5f + kNameMargin;
    const float viewRight = camera->ViewCentre().x + camera->ViewSize().x * 0.5f - kNameMargin;
    // The corners are in world units, nameShift_ in the plate's local ones: with a parent scale of
    // 0.5, a world shift of 1 is stored as 2.
    const float shift = ShiftIntoView(left, right, viewLeft, viewRight) / parentScale;
    if (shift != nameShift_) {
        nameShift_ = shift;
        const glm::vec3 at = plate->LocalPosition();
        plate->SetLocalPosition({nameHome_ + shift, at.y, at.z});
    }
}

void CMagnetic::StartBobbing() {
    engine::Object* floating = floatingTarget.Get();
    if (floating == nullptr) {
        return;
    }
    // A tween left running would fight the new one over the same height. From 0 the target rises
    // to 0.1 in 1.5 s and comes back in another 1.5 s.
    engine::Tween::Kill(bob_);
    const glm::vec3 at = floating->LocalPosition();
    floating->SetLocalPosition({at.x, 0.0f, at.z});
    bob_ = engine::Tween::MoveLocalY(*floating, kBobHeight, kBobSeconds)
               .Ease(engine::Ease::Linear)
               .Loops(engine::kForever, engine::LoopMode::Yoyo)
               .Owner(*this);
}

void CMagnetic::StopBobbing() {
    engine::Tween::Kill(bob_);
    bob_ = {};
    if (engine::Object* floating = floatingTarget.Get()) {
        const glm::vec3 at = floating->LocalPosition();
        floating->SetLocalPosition({at.x, 0.0f, at.z});
    }
}

engine::Object* CMagnetic::Target() const {
    return enemies::CEnemyPatternManager::Instance(GetWorld()).Target();
}

// z is left out because FlightStep does not change it: a drop at another depth might otherwise
// never count as arrived.
float CMagnetic::PlaneDistanceSquared(const engine::Object& target) const {
    const glm::vec3 gap = target.Position() - GetObject().Position();
    return gap.x * gap.x + gap.y * gap.y;
}

engine::Routine CMagnetic::HeartTouchCheck() {
    // For the first half second a heart cannot be picked up by touch, even if it drops right on
    // the hero.
    co_await engine::Seconds(kHeartGraceSeconds);
    while (true) {
        const engine::Object* target = Target();
        if (target == nullptr || !GetObject().ActiveInHierarchy() ||
            PlaneDistanceSquared(*target) <= fInVisibleDistance * fInVisibleDistance) {
            break;
        }
        co_await engine::NextFrame{};
    }
    StopBobbing();
    // The loop also ends when the target is gone or the drop is hidden. Only contact may heal, so
    // both are asked again here.
    if (Target() != nullptr && GetObject().ActiveInHierarchy()) {
        const stPlayerStat& stat = CPlayerManager::Instance(GetWorld()).playerStat;
        CPlayerManager::Instance(GetWorld()).RestoreHP(HeartHeal(stat.fDropHeartAmount, stat.nMaxHealth));
        core::CSoundManager::Instance(GetWorld()).PlayEffectSound(kPickUpSound, 1.0f);
        ReturnToPool();
    }
    GetObject().SetActive(false);
}

void CMagnetic::Magnetic() {
    // The touch check ends first, or a heart could heal once on touch and again on arrival.
    StopRoutine(touchCheck_);
    StopBobbing();
    if (!GetObject().ActiveInHierarchy()) {
        return;
    }
    // A second call replaces the running flight; two at once would move the drop twice a frame and
    // could collect it twice.
    StopRoutine(flight_);
    flight_ = StartRoutine(Flight());
}

engine::Routine CMagnetic::Flight() {
    engine::World& world = GetWorld();
    while (true) {
        const engine::Object* target = Target();
        if (target == nullptr || !GetObject().ActiveInHierarchy() ||
            PlaneDistanceSquared(*target) <= fInVisibleDistance * fInVisibleDistance) {
            break;
        }
        // The target's position is read anew every frame, so the drop follows a moving hero.
        GetObject().SetPosition(
            FlightStep(GetObject().Position(), target->Position(), fMagneticSpeed, world.GetTime().Delta()));
        co_await engine::NextFrame{};
    }
    StopBobbing();
    if (Target() == nullptr || !GetObject().ActiveInHierarchy()) {
        // The hero is gone (the run ended) or the drop was put away: nothing is collected.
        GetObject().SetActive(false);
        co_return;
    }
    Collect();
}

void CMagnetic::Collect() {
    engine::World& world = GetWorld();
    core::CGameManager& game = core::CGameManager::Instance(world);
    // Stays true for every kind but the skill book, which is hidden without going back to a pool.
    bool pooled = true;
    switch (type) {
        case EDropItem::E_EQUIPMENT:
            // Equipment is recorded by its equipId, where money, chips and stones pass their
            // amount.
            game.AddDropList(equipId, EDropItem::E_EQUIPMENT, 0);
            equipment::CEquipManager::Instance(world).bIsNewItem = true;
            break;
        case EDropItem::E_MONEY: {
            // The number over the hero needs a player with CPlayerHealth; the money is credited
            // even without one.
            if (engine::Object* player = CPlayerManager::Instance(world).GetPlayer()) {
                if (auto* health = player->Get<CPlayerHealth>()) {
                    health->ShowNumber("<sprite=1>" + std::to_string(amount), false, 255, 255, 255);
                }
            }
            game.AddDropList(amount, EDropItem::E_MONEY, 0);
            break;
        }
        case EDropItem::E_HEART: {
            const stPlayerStat& stat = CPlayerManager::Instance(world).playerStat;
            CPlayerManager::Instance(world).RestoreHP(HeartHeal(stat.fDropHeartAmount, stat.nMaxHealth));
            break;
        }
        case EDropItem::E_SKILLCHIP:
            game.AddDropList(amount, EDropItem::E_SKILLCHIP, 0);
            break;
        case EDropItem::E_UPGRADESTONE:
            game.AddDropList(amount, EDropItem::E_UPGRADESTONE, rfCategory);
            break;
        case EDropItem::E_SKILLBOOK:
            core::CPopupManager::Instance(world).OpenPopup(core::KDefine::POPUP_SKILLCHANGE);
            pooled = false;
            break;
    }
    if (pooled) {
        ReturnToPool();
    }
    core::CSoundManager::Instance(world).PlayEffectSound(kPickUpSound, 1.0f);
    GetObject().SetActive(false);
}

// Name and path come from the current type, so a type changed after the drop was taken could send
// it to another pool.
void CMagnetic::ReturnToPool() {
    core::CGameManager::Instance(GetWorld()).PushObject(PoolName(type), GetObject(), PoolPath(type));
}

}  // namespace run
