#pragma once
// What the tree enemies share: they stand rooted. Their body is fixed in place while they stand, so the
// hero or another enemy walking into a tree never shoves it; a knockback frees it for the length of its
// push, so a heavy blow still drives a tree back, and it roots again where the push left it.

namespace engine {
class Body;
}

namespace enemies {

/// Fixes the body in place (rooted) or lets it be pushed.
void RootBody(engine::Body* body, bool rooted);

}  // namespace enemies
