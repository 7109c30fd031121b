#pragma once
// Where the floating HP bar of a melee enemy hangs while it strikes.

namespace engine {
class Object;
}

namespace enemies {

/// An enemy that turns to strike mirrors its "BarPoint" with it; striking puts the point back on the right
/// of its root, so the bar does not jump from side to side with every blow.
void AnchorBarRight(engine::Object* barPoint);

}  // namespace enemies
