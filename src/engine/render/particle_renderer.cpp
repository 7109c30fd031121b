/*
 * Turns the living particles of a ParticleSystem into one textured quad apiece. The system owns
 * the particles and their curves over life; Draw reads them afresh on each call and keeps nothing
 * between frames but the pointer found in OnCreate.
 */
#include "engine/render/particle_renderer.h"

#include <cmath>

#include "engine/particles/particle_system.h"
#include "engine/render/codecs.h"
#include "engine/render/draw_list.h"
#include "engine/scene/object.h"

namespace engine {

void ParticleRenderer::Describe(Schema<ParticleRenderer>& schema) {
    schema.Base<Drawable>();
    schema.Field("sprite", &ParticleRenderer::sprite);
    schema.Field("material", &ParticleRenderer::material);
}

// Looked up once and not owned. Without a system on the object at this point, Draw returns early.
void ParticleRenderer::OnCreate() {
    system_ = GetObject().Get<ParticleSystem>();
}

void ParticleRenderer::Draw(DrawList& list, const Affine& placement) {
    if (system_ == nullptr || sprite == nullptr || !sprite->texture || system_->ParticleCount() == 0) {
        return;
    }
    const glm::vec4 uv = sprite->UvRect();
    const glm::vec2 extent = sprite->Size();
    // A sprite of 2 by 1 gives halves of 0.5 and 0.25, so a particle of size 3 is drawn 3 wide and
    // 1.5 high.
    const float longest = std::max(extent.x, extent.y);
    // A particle's size is the sprite's longest side in world units.
    const glm::vec2 half = longest > 0.0f ? extent / longest * 0.5f : glm::vec2(0.5f);
    const VertexEffect effect = material ? material->Resolve({}) : Material::Normal().Resolve({});
    const bool local = !system_->worldSpace;
    for (const Particle& p : system_->Particles()) {
        if (!p.alive) {
            continue;
        }
        const float life = p.Life();
        const float size = p.size * system_->sizeOverLife.At(life, 1.0f);
        const glm::vec3 tint = system_->colorOverLife.At(life);
        glm::vec4 colour = p.color * glm::vec4(tint, system_->alphaOverLife.At(life, 1.0f));
        // Particles shrunk or faded to nothing by their curves add no quad.
        if (size <= 0.0f || colour.a <= 0.0f) {
            continue;
        }
        const glm::vec3 centre = local ? placement.Apply(p.position) : p.position;
        // The root of the determinant gives one even scale for both axes: 16 gives 4. A mirrored
        // object has a negative determinant, so its sign is dropped first. The object's own
        // rotation moves the centres but does not turn the quads.
        const float scale = local ? std::sqrt(std::fabs(placement.Determinant())) : 1.0f;
        const float radians = p.rotation * kDegToRad;
        const glm::vec2 across = glm::vec2(std::cos(radians), std::sin(radians)) * (half.x * size * scale);
        const glm::vec2 up = glm::vec2(-std::sin(radians), std::cos(radians)) * (half.y * size * scale);
        const glm::vec2 c(centre.x, centre.y);
        Quad quad;
        quad.position[0] = c - across - up;
        quad.position[1] = c + across - up;
        quad.position[2] = c + across + up;
        quad.position[3] = c - across + up;
        // Corners 0 and 1 lie on the lower side and take uv.w, the upper two take uv.y: world
        // height rises while picture rows run down.
        quad.uv[0] = {uv.x, uv.w};
        quad.uv[1] = {uv.z, uv.w};
        quad.uv[2] = {uv.z, uv.y};
        quad.uv[3] = {uv.x, uv.y};
        const VertexColour vertex = VertexColour::Premultiplied(colour);
        for (auto& corner : quad.colour) {
            corner = vertex;
        }
        list.Add(*sprite->texture, quad, effect);
    }
}

}  // namespace engine
