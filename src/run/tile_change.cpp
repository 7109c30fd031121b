/*
 * Rewrites obstacle tiles in two passes, first collecting the cells that match and then setting
 * them.
 */
#include "run/tile_change.h"

#include <algorithm>
#include <utility>

#include "engine/log.h"
#include "engine/scene/object.h"
#include "engine/tilemap/tilemap.h"
#include "run/map.h"

namespace run {

void CTileChange::Describe(engine::Schema<CTileChange>& schema) {
    schema.Field("pre", &CTileChange::pre);
    schema.Field("next", &CTileChange::next);
    schema.Operation("Change", &CTileChange::Change);
}

void CTileChange::Change() {
    const CMap* room = GetObject().Get<CMap>();
    engine::Tilemap* layer = room != nullptr ? room->obstacleTilemap.Get() : nullptr;
    if (layer == nullptr) {
        engine::log::Error("{}: CTileChange sits on no room object with an obstacle layer", GetObject().Name());
        return;
    }
    // Entries without a partner in the other list are ignored.
    const std::size_t pairs = std::min(pre.size(), next.size());
    std::vector<std::pair<engine::Cell, int>> changes;
    layer->ForEach([&](engine::Cell cell, int tile) {
        for (std::size_t i = 0; i < pairs; ++i) {
            if (tile == pre[i]) {
                changes.emplace_back(cell, next[i]);
                // The first matching pair wins if a number stands in pre twice.
                break;
            }
        }
    });
    // Set only after the scan, so each cell changes once: with pre {1, 2} and next {2, 3}, a 1
    // becomes 2 and not 3.
    for (const auto& [cell, tile] : changes) {
        layer->Set(cell, tile);
    }
}

}  // namespace run
