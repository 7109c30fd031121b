/*
 * Grows a list of afterimages up to nTrailSize, then reuses them in turn. While the trail runs,
 * OnFrame counts frames, places one afterimage when the count is reached, and then gives the whole
 * list its colour and material. While it is off, each frame hides them. Both paths drop handles to
 * destroyed objects before the list is used.
 */
#include "core/motion_trail.h"

#include <algorithm>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace core {

void CMotionTrail::Describe(engine::Schema<CMotionTrail>& schema) {
    schema.Field("nTrailSize", &CMotionTrail::nTrailSize);
    schema.Field("nSpace", &CMotionTrail::nSpace);
    schema.Field("createPoint", &CMotionTrail::createPoint);
    schema.Field("color", &CMotionTrail::color);
}

void CMotionTrail::OnStart() {
    ObjectTransform = GetObject().Parent();
    playerSprite = GetObject().Get<engine::SpriteRenderer>();
    // Kept apart because OnFrame overwrites color.a with each image's share; dividing color.a
    // itself would shrink it again at every pass.
    fAlpha = color.a;
}

void CMotionTrail::Forget() {
    // A scene load may have taken afterimages made in the scene: forget those, keep the order of the rest.
    std::erase_if(trailMotionList, [](const engine::Handle<engine::Object>& image) { return !image; });
    // The list may have shrunk, and PlaceAfterimage indexes it with this count unchecked.
    if (nIndexCount >= static_cast<int>(trailMotionList.size())) {
        nIndexCount = 0;
    }
}

engine::Object& CMotionTrail::MakeAfterimage() {
    engine::Object& image =
        GetWorld().CreateInactive(GetObject().Name() + " afterimage", nullptr, GetObject().GetLifetime());
    image.Add<engine::SpriteRenderer>();
    trailMotionList.emplace_back(&image);
    return image;
}

void CMotionTrail::Place(engine::Object& image, engine::SpriteRenderer& renderer) const {
    const engine::Object* root = ObjectTransform.Get();
    const engine::Object* point = createPoint ? createPoint.Get() : root;
    if (point == nullptr) {
        point = &GetObject();
    }
    image.SetPosition(point->Position());
    // Without a root the owner's world scale and rotation are taken, since an afterimage has no
    // parent.
    image.SetLocalScale(root != nullptr ? root->LocalScale() : GetObject().LossyScale());
    image.SetLocalRotation(root != nullptr ? root->LocalRotation() : GetObject().Rotation());
    if (const engine::SpriteRenderer* owner = playerSprite.Get()) {
        renderer.SetSprite(owner->GetSprite());
        renderer.SetFlipX(owner->FlipX());
        renderer.SetFlipY(owner->FlipY());
        renderer.SetSortingLayer(owner->SortingLayer());
        renderer.SetSortingOrder(owner->SortingOrder() - 1);  // Behind the figure it trails.
    }
    renderer.SetColor(color);
    image.SetActive(true);
}

void CMotionTrail::PlaceAfterimage() {
    if (materialList.empty() && playerSprite) {
        materialList.push_back(playerSprite->MaterialResource());
    }
    Forget();
    engine::Object* image = nullptr;
    // Counted after Forget, so a lost afterimage leaves room for a new one.
    if (static_cast<int>(trailMotionList.size()) < nTrailSize) {
        image = &MakeAfterimage();
    } else if (!trailMotionList.empty()) {
        image = trailMotionList[static_cast<std::size_t>(nIndexCount)].Get();
        // Images are appended as they are made, so walking the list from the front meets the
        // oldest first: with four, 0, 1, 2, 3, then 0 again.
        nIndexCount = (nIndexCount + 1) % static_cast<int>(trailMotionList.size());
    }
    if (image != nullptr) {
        Place(*image, *image->Get<engine::SpriteRenderer>());
    }
}

void CMotionTrail::OnFrame() {
    if (bIsMotionTrailStart) {
        // With nSpace 2, two frames only count and the third places an image and resets the
        // counter.
        if (nSpacingCounter < nSpace) {
            ++nSpacingCounter;
            return;
        }
        PlaceAfterimage();
    } else {
        TrailEnd();
    }
    // The loop below uses each handle unchecked, and the switched-off path has not pruned the list
    // yet.
    Forget();
    if (!trailMotionList.empty()) {
        // A starting alpha of 0.4 shared by four images gives 0.1 each.
        color.a = fAlpha / static_cast<float>(trailMotionList.size());
    }
    for (const auto& handle : trailMotionList) {
        auto* renderer = handle->Get<engine::SpriteRenderer>();
        renderer->SetColor(color);
        renderer->SetMaterial(materialList.empty() ? nullptr : materialList.front());
    }
    nSpacingCounter = 0;
}

void CMotionTrail::TrailEnd() {
    for (const auto& handle : trailMotionList) {
        if (engine::Object* image = handle.Get()) {
            image->SetActive(false);
        }
    }
}

void CMotionTrail::OnDisable() {
    TrailEnd();
}

}  // namespace core
