#pragma once
// Swaps obstacle tiles of the room shown: every obstacle-layer tile equal to pre[i] becomes next[i] (a bush
// cut down, a rock broken). Sits on the room object; a room event calls Change.

#include <vector>

#include "engine/content/schema.h"
#include "engine/scene/component.h"

namespace run {

class CTileChange : public engine::Component {
public:
    static void Describe(engine::Schema<CTileChange>& schema);

    void Change();

    /// Obstacle tile numbers, pairwise: pre[i] becomes next[i]; 0 in next clears the cell.
    std::vector<int> pre;
    std::vector<int> next;
};

}  // namespace run
