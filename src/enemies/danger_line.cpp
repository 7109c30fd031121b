/*
 * Draws an enemy's aim line and flashes it as a warning. Init finds the renderer and must run
 * first, since drawing and colouring do nothing without it. The SetLine calls find an end point,
 * by a ray to a wall or by a plain distance, and pass both ends to Draw. The flash is a separate
 * routine that changes only colours, so the line's shape and its blinking are independent.
 */
#include "enemies/danger_line.h"

#include <cmath>

#include "enemies/enemy_pattern_manager.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace enemies {
namespace {

constexpr int kDefaultFlashCount = 2;
constexpr int kDefaultFlashFrames = 5;
// On the floor's layer above its tiles, so that every figure stands on it.
constexpr const char* kLineLayer = "Floor";
constexpr int kLineOrder = 100;
constexpr glm::vec4 kRed{1.0f, 0.32f, 0.29f, 1.0f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

glm::vec3 Normalised(glm::vec3 v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // A zero vector stays zero instead of becoming NaN, so a line along it shrinks to its start
    // point.
    return length > 0.0f ? v / length : glm::vec3(0.0f);
}

}  // namespace

void CDangerLine::Describe(engine::Schema<CDangerLine>& schema) {
    schema.Field("nFlashCount", &CDangerLine::nFlashCount);
    schema.Field("nFlashFrameWaitCount", &CDangerLine::nFlashFrameWaitCount);
    schema.Operation("Init", &CDangerLine::Init);
    schema.Operation("EndLine", &CDangerLine::EndLine);
    schema.Operation("FlashDangerLineMethod", &CDangerLine::FlashDangerLineMethod);
}

void CDangerLine::Init() {
    // The search includes inactive children, so a line hidden in the template is found too.
    dangerLine = GetObject().GetInChildren<engine::LineRenderer>(true);
    if (engine::LineRenderer* line = dangerLine.Get()) {
        line->SetSortingLayer(kLineLayer);
        line->SetSortingOrder(kLineOrder);
    }
    if (nFlashCount <= 0) {
        nFlashCount = kDefaultFlashCount;
    }
    if (nFlashFrameWaitCount <= 0) {
        nFlashFrameWaitCount = kDefaultFlashFrames;
    }
}

glm::vec3 CDangerLine::GetLinePosition() const {
    const engine::LineRenderer* line = dangerLine.Get();
    return line != nullptr ? line->GetObject().Position() : GetObject().Position();
}

glm::vec3 CDangerLine::TargetPosition() const {
    const engine::Object* target = CEnemyPatternManager::Instance(GetWorld()).Target();
    return target != nullptr ? target->Position() : GetLinePosition();
}

glm::vec3 CDangerLine::TargetDirFromLine() const {
    return CEnemyPatternManager::Instance(GetWorld()).GetTargetDir(GetLinePosition());
}

glm::vec3 CDangerLine::WallOrTarget(glm::vec3 from, glm::vec3 dir) const {
    const glm::vec3 hit = CEnemyPatternManager::Instance(GetWorld()).GetRayPosition(dir, from);
    // An infinite x is how the ray reports that it hit nothing.
    return std::isinf(hit.x) ? TargetPosition() : hit;
}

void CDangerLine::Draw(glm::vec3 from, glm::vec3 to) {
    if (engine::LineRenderer* line = dangerLine.Get()) {
        line->SetPoints({from, to});
    }
}

glm::vec3 CDangerLine::SetLine() {
    return SetLine(GetLinePosition());
}

glm::vec3 CDangerLine::SetLine(glm::vec3 point) {
    const glm::vec3 dir = TargetDirFromLine();
    // The ray leaves from the line's own position even when drawing starts at another point, so
    // the end matches the returned direction.
    Draw(point, WallOrTarget(GetLinePosition(), dir));
    return dir;
}

glm::vec3 CDangerLine::SetLine(glm::vec3 point, glm::vec3 dir) {
    Draw(point, WallOrTarget(point, dir));
    // Returns the direction to the target, which can differ from the direction just drawn.
    return TargetDirFromLine();
}

glm::vec3 CDangerLine::SetLineToPlayer() {
    // Drawn right up to the target with no ray, so walls in between do not shorten it.
    Draw(GetLinePosition(), TargetPosition());
    FlashDangerLineMethod();
    return TargetDirFromLine();
}

void CDangerLine::SetLineToDirection(float distance, glm::vec3 direction) {
    SetLineToDirection(distance, direction, GetLinePosition());
}

void CDangerLine::SetLineToDirection(float distance, glm::vec3 direction, glm::vec3 point) {
    // The direction may have any length: distance 4 along (0, 2, 0) ends 4 above the point, not 8.
    Draw(point, point + distance * Normalised(direction));
    FlashDangerLineMethod();
}

void CDangerLine::FlashDangerLineMethod() {
    // A new flash replaces the running one; two at once would fight over the colour.
    StopRoutine(flashRoutine);
    flashRoutine = StartRoutine(Flash());
}

void CDangerLine::SetColour(bool white) {
    if (engine::LineRenderer* line = dangerLine.Get()) {
        line->SetStartColor(white ? kWhite : kRed);
        line->SetEndColor(white ? kWhite : kRed);
    }
}

engine::Routine CDangerLine::Flash() {
    SetColour(false);
    // Two flashes of five frames a colour take 20 frames: 5 red, 5 white, 5 red, 5 white. The time
    // is counted in frames, so it shortens as the frame rate rises.
    for (int flash = 0; flash < nFlashCount && GetObject().ActiveInHierarchy(); ++flash) {
        SetColour(false);
        for (int frame = 0; frame < nFlashFrameWaitCount; ++frame) {
            co_await engine::NextFrame{};
        }
        if (!GetObject().ActiveInHierarchy()) {
            break;
        }
        SetColour(true);
        for (int frame = 0; frame < nFlashFrameWaitCount; ++frame) {
            co_await engine::NextFrame{};
        }
    }
    SetColour(false);
    flashRoutine = {};
}

void CDangerLine::EndLine() {
    if (engine::LineRenderer* line = dangerLine.Get()) {
        // A flash still running cannot bring the line back, as it never sets points.
        line->SetPointCount(0);
    }
}

}  // namespace enemies
