/*
 * Turns an arrow toward a target that has left the camera's view and places it along the matching
 * screen edge. Enabling the component registers it with the enemy manager, which hands it a
 * target. Each frame then projects that target, hides the image when there is nothing to point at,
 * and otherwise derives both the rotation and the edge anchor from one screen direction. The
 * anchor choice depends on the corner angle worked out at creation.
 */
#include "enemies/enemy_indicator.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "enemies/enemy_manager.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace enemies {
namespace {

constexpr float kDegreesPerRadian = 57.29578f;
constexpr const char* kWorldCamera = "Main Camera";

// The band along each edge the arrow keeps to, clear of the rounded corners and the safe area.
constexpr float kTopY = 0.96f;
constexpr float kBottomY = 0.04f;
constexpr float kRightX = 0.94f;
constexpr float kLeftX = 0.06f;
constexpr float kMinX = 0.035f;
constexpr float kMaxX = 0.965f;
constexpr float kMinY = 0.04f;
constexpr float kMaxY = 0.94f;

/// From the middle of an edge to the point the arrow crosses it: `offset` is the half-way distance along
/// the edge, signed by the side the target lies on.
float AlongEdge(float offset, bool positiveSide, float low, float high, float previous) {
    // A target exactly in the middle of the view gives 0 / 0 here, and the arrow then keeps its
    // earlier coordinate.
    if (std::isnan(offset)) {
        return previous;
    }
    return positiveSide ? std::min(offset + 0.5f, high) : std::max(0.5f - offset, low);
}

}  // namespace

// The corner angle divides the circle among the four edges. On a 720 by 1280 screen it is about
// 29.4 degrees, so a target at viewport (0.75, 1.5), about 8 degrees right of up, crosses the top
// edge: 0.25 * 0.5 / 1 = 0.125, plus 0.5, gives the anchor (0.625, 0.96).
glm::vec2 ArrowAnchor(float a, float angleRU, glm::vec2 v, glm::vec2 previous) {
    const float f = v.x - 0.5f;
    const float g = v.y - 0.5f;
    if (a > -angleRU && a <= angleRU) {
        return {AlongEdge(std::abs(f) * 0.5f / g, f > 0, kMinX, kMaxX, previous.x), kTopY};
    }
    if (a > angleRU && a <= 180.0f - angleRU) {
        return {kRightX, AlongEdge(std::abs(g) * 0.5f / f, g > 0, kMinY, kMaxY, previous.y)};
    }
    // Straight down (exactly 180) belongs to the bottom edge too, or an enemy right below would leave
    // the arrow wherever it last was.
    if ((a > 180.0f - angleRU && a <= 180.0f) || (a >= -180.0f && a <= angleRU - 180.0f)) {
        return {AlongEdge(std::abs(f) * -0.5f / g, f > 0, kMinX, kMaxX, previous.x), kBottomY};
    }
    if (a > angleRU - 180.0f && a <= -angleRU) {
        return {kLeftX, AlongEdge(std::abs(g) * -0.5f / f, g > 0, kMinY, kMaxY, previous.y)};
    }
    return previous;
}

void CEnemyIndicator::Describe(engine::Schema<CEnemyIndicator>& schema) {
    schema.Field("mainCamera", &CEnemyIndicator::mainCamera);
}

void CEnemyIndicator::OnCreate() {
    glm::vec2 screen(720.0f, 1280.0f);
    if (engine::Camera* camera = WorldCamera()) {
        const engine::ScreenRect rect = camera->PixelRectangle();
        if (!rect.Empty()) {
            screen = {static_cast<float>(rect.width), static_cast<float>(rect.height)};
        }
    }
    // Width comes first, so the angle is taken from the vertical rather than from the x axis.
    angleRU = std::atan2(screen.x, screen.y) * kDegreesPerRadian;
    myImage = GetObject().Get<engine::UiImage>();
}

void CEnemyIndicator::OnEnable() {
    // Hidden until there is a straggler off screen to point at.
    if (engine::UiImage* image = myImage.Get()) {
        image->SetEnabled(false);
    }
    CEnemyManager::Instance(GetWorld()).enemyIndicator = this;
}

void CEnemyIndicator::OnDisable() {
    CEnemyManager* manager = CEnemyManager::Existing(GetWorld());
    // Another indicator may have registered in the meantime, and its entry must survive this one
    // going away.
    if (manager != nullptr && manager->enemyIndicator.Get() == this) {
        manager->enemyIndicator.Reset();
    }
}

engine::Camera* CEnemyIndicator::WorldCamera() {
    if (!worldCamera_) {
        if (engine::Object* object = GetWorld().FindActive(kWorldCamera)) {
            worldCamera_ = object->Get<engine::Camera>();
        }
    }
    return worldCamera_.Get();
}

void CEnemyIndicator::OnFrame() {
    engine::UiImage* image = myImage.Get();
    engine::Camera* camera = WorldCamera();
    const engine::Object* at = target.Get();
    if (image == nullptr) {
        return;
    }
    if (at == nullptr || camera == nullptr) {
        image->SetEnabled(false);
        return;
    }
    const glm::vec2 v = camera->WorldToViewport(at->Position());
    if (v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f) {
        // Only the image is switched off, because this method has to keep running to show it
        // again.
        image->SetEnabled(false);
        return;
    }
    image->SetEnabled(true);
    const engine::Object* origin = mainCamera.Get();
    const glm::vec2 from =
        origin != nullptr ? camera->WorldToScreen(origin->Position()) : camera->ViewportToScreen({0.5f, 0.5f});
    const glm::vec2 delta = camera->WorldToScreen(at->Position()) - from;
    const float length = std::sqrt(delta.x * delta.x + delta.y * delta.y);
    const glm::vec2 d = length > 0.0f ? delta / length : glm::vec2(0.0f);
    GetObject().SetLocalRotation(std::atan2(d.y, d.x) * kDegreesPerRadian);
    // Measured clockwise from up, while the rotation above runs counter-clockwise from +x: a
    // target straight to the right has rotation 0 and angle 90. The clamp keeps acos from
    // returning NaN, and the cap stops rounding from passing 180, which would match no edge.
    float a = std::min(std::acos(std::clamp(d.y, -1.0f, 1.0f)) * kDegreesPerRadian, 180.0f);
    if (d.x < 0.0f) {
        a = -a;
    }
    if (engine::RectTransform* rect = GetObject().Get<engine::RectTransform>()) {
        // Both anchors are set to the same point below, so the minimum alone is the previous
        // position.
        const glm::vec2 anchor = ArrowAnchor(a, angleRU, v, rect->AnchorMin());
        rect->SetAnchors(anchor, anchor);
        rect->SetAnchoredPosition({0.0f, 0.0f});
    }
}

}  // namespace enemies
