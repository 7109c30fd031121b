/*
 * Sizes and places UI rectangles from the top of a tree downwards. LayoutTree brings an object's
 * own rectangle up to date, lets its group fit itself and arrange the children, and only then goes
 * down into them, so a child is computed from the placement its parent has just given it. Rows and
 * columns share LinearLayout, which works on an axis index, while GridLayout places equal cells.
 * Both work out positions from the top-left with y down and leave it to LayoutGroup::Place to turn
 * these into anchored rectangles.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/enum_names.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

// Order does not matter in this table, but it does in the enum itself, from whose values
// AlignmentShare calculates.
const EnumName<Alignment> kAlignments[] = {
    {Alignment::UpperLeft, "UpperLeft"},       {Alignment::UpperCenter, "UpperCenter"},
    {Alignment::UpperRight, "UpperRight"},     {Alignment::MiddleLeft, "MiddleLeft"},
    {Alignment::MiddleCenter, "MiddleCenter"}, {Alignment::MiddleRight, "MiddleRight"},
    {Alignment::LowerLeft, "LowerLeft"},       {Alignment::LowerCenter, "LowerCenter"},
    {Alignment::LowerRight, "LowerRight"},
};

}  // namespace

void FieldCodec<Alignment>::Read(Alignment& out, const FieldSource& in, LoadContext& context) {
    ReadEnumName(out, in, context, kAlignments);
}

void LayoutGroup::Describe(Schema<LayoutGroup>& schema) {
    schema.Field("padding", &LayoutGroup::padding_);
    schema.Field("alignment", &LayoutGroup::alignment_);
    schema.Field("fitContent", &LayoutGroup::fitContent_);
}

std::vector<RectTransform*> LayoutGroup::Children() const {
    std::vector<RectTransform*> children;
    for (Object* child : GetObject().Children()) {
        // Tests the child's own flag, not its parents', so a group inside a hidden popup still
        // finds its children.
        if (!child->ActiveSelf()) {
            continue;
        }
        if (auto* rect = child->Get<RectTransform>()) {
            children.push_back(rect);
        }
    }
    return children;
}

// Adds the rectangle when the object has none, so callers get a valid reference, and even a const
// call such as PreferredSize can change the object.
RectTransform& LayoutGroup::Rect() const {
    RectTransform* rect = GetObject().Get<RectTransform>();
    if (rect == nullptr) {
        rect = &GetObject().Add<RectTransform>();
    }
    return *rect;
}

void LayoutGroup::Place(RectTransform& child, glm::vec2 topLeft, glm::vec2 size) const {
    // Anchored to the group's top-left corner: the pivot lies right of and below it.
    const glm::vec2 pivot = child.Pivot();
    // The anchor is the group's top-left corner with y up, hence the negative y. A 100 by 40 child
    // with a centred pivot and its top-left at (10, 20) gets its pivot at (60, -40).
    const glm::vec2 anchored{topLeft.x + pivot.x * size.x, -topLeft.y - (1.0f - pivot.y) * size.y};
    std::array<std::optional<float>, 2> driven;
    for (int axis = 0; axis < 2; ++axis) {
        // Only an axis whose size differs from the child's own is driven; the other stays empty.
        // The child's own size is thus kept apart from the one layout imposes.
        if (size[axis] != child.SizeDelta()[axis]) {
            driven[static_cast<std::size_t>(axis)] = size[axis];
        }
    }
    child.Place({0.0f, 1.0f}, anchored, driven, &GetObject());
}

glm::vec2 LayoutGroup::AlignmentShare() const {
    // Relies on the enum running row by row, three to a row. MiddleRight is 5: 5 % 3 = 2 gives 1
    // across, and 5 / 3 = 1 gives 0.5 down.
    const int index = static_cast<int>(alignment_);
    return {static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f};
}

void LayoutGroup::Fit() {
    if (!fitContent_) {
        return;
    }
    const int axis = FitAxis();
    const float wanted = PreferredSize()[axis];
    // Sets the size only when it differs, so a group that already fits is not touched on every
    // pass.
    if (Rect().Size()[axis] != wanted) {
        Rect().SetSizeAlong(axis, wanted);
    }
}

// Rows and columns.

void LinearLayout::Describe(Schema<LinearLayout>& schema) {
    schema.Base<LayoutGroup>();
    schema.Field("spacing", &LinearLayout::spacing_);
    schema.Field("stretchAcross", &LinearLayout::stretchAcross_);
}

// Adds up natural sizes, not squeezed ones, so a crowded group still asks for its full length. A
// column of three children 50 high, with spacing 10 and padding 5 above and below, wants 150 + 20
// + 10 = 180.
glm::vec2 LinearLayout::PreferredSize() const {
    const int along = Axis();
    const int across = 1 - along;
    const std::vector<RectTransform*> children = Children();
    float length = 0.0f;
    float thickness = 0.0f;
    for (const RectTransform* child : children) {
        const glm::vec2 natural = child->NaturalSize();
        length += natural[along];
        thickness = std::max(thickness, natural[across]);
    }
    // Without children, size() - 1 would wrap round to a huge unsigned number; an empty group
    // wants just its padding.
    if (!children.empty()) {
        length += spacing_ * static_cast<float>(children.size() - 1);
    }
    const glm::vec4 pad = Padding();
    const glm::vec2 padding{pad.x + pad.y, pad.z + pad.w};
    glm::vec2 size;
    size[along] = length + padding[along];
    size[across] = thickness + padding[across];
    return size;
}

void LinearLayout::Arrange() {
    const int along = Axis();
    const int across = 1 - along;
    const std::vector<RectTransform*> children = Children();
    if (children.empty()) {
        return;
    }
    const glm::vec4 pad = Padding();
    const glm::vec2 start{pad.x, pad.z};
    const glm::vec2 inner = Rect().Size() - glm::vec2(pad.x + pad.y, pad.z + pad.w);
    const float gaps = spacing_ * static_cast<float>(children.size() - 1);
    float natural = 0.0f;
    for (const RectTransform* child : children) {
        natural += child->NaturalSize()[along];
    }
    // Over-full: every child gives up the same share of its length.
    float squeeze = 1.0f;
    // Gaps keep their full size and only the children shrink. Three children of 100 with gaps
    // totalling 20 in a length of 260 get (260 - 20) / 300 = 0.8, so 80 each. If the gaps alone
    // overfill the group, the children shrink to 0. The second test keeps the division from a zero
    // length.
    if (natural + gaps > inner[along] && natural > 0.0f) {
        squeeze = std::max(0.0f, (inner[along] - gaps) / natural);
    }
    const glm::vec2 share = AlignmentShare();
    // The spare length is shared out by the alignment: with 80 left over, a centred block starts
    // at 40. When there is none, the block starts at the padding edge whatever the alignment.
    float at = std::max(0.0f, inner[along] - (natural * squeeze + gaps)) * share[along];
    for (RectTransform* child : children) {
        const glm::vec2 own = child->NaturalSize();
        glm::vec2 size;
        size[along] = own[along] * squeeze;
        size[across] = stretchAcross_ ? inner[across] : own[across];
        glm::vec2 topLeft;
        topLeft[along] = start[along] + at;
        // Not clamped, unlike the start along the axis: a child of 140 in a thickness of 100,
        // centred, begins at -20 and hangs over both sides equally.
        topLeft[across] = start[across] + (inner[across] - size[across]) * share[across];
        Place(*child, topLeft, size);
        at += size[along] + spacing_;
    }
}

// Grids.

void GridLayout::Describe(Schema<GridLayout>& schema) {
    schema.Base<LayoutGroup>();
    schema.Field("cellSize", &GridLayout::cellSize_);
    schema.Field("spacing", &GridLayout::spacing_);
    schema.Field("columns", &GridLayout::columns_);
}

int GridLayout::ColumnsFor() const {
    // Zero and negative counts both mean fitting by width.
    if (columns_ > 0) {
        return columns_;
    }
    const glm::vec4 pad = Padding();
    const float inner = Rect().Size().x - pad.x - pad.y;
    const float step = cellSize_.x + spacing_.x;
    if (step <= 0.0f) {
        return 1;
    }
    // n cells need n * cell + (n - 1) * spacing, so adding one spacing to the width lets it be
    // divided by the step: 320 wide with cells of 100 and spacing 10 gives 330 / 110 = 3. The
    // small addition keeps rounding from losing a column that fits exactly. At least 1 is returned
    // because callers divide by the result.
    return std::max(1, static_cast<int>(std::floor((inner + spacing_.x) / step + 1e-4f)));
}

int GridLayout::ColumnCount() const {
    return ColumnsFor();
}

glm::vec2 GridLayout::PreferredSize() const {
    const int count = static_cast<int>(Children().size());
    const int columns = ColumnsFor();
    // Rounds up, so that a part-filled row counts: 7 children in 3 columns take (7 + 2) / 3 = 3
    // rows.
    const int rows = (count + columns - 1) / columns;
    const glm::vec4 pad = Padding();
    // When columns follow from the width, the present width is the answer; deriving it from the
    // columns would be circular.
    float width = Rect().Size().x;
    if (columns_ > 0) {
        width =
            pad.x + pad.y + static_cast<float>(columns) * cellSize_.x + static_cast<float>(columns - 1) * spacing_.x;
    }
    float height = pad.z + pad.w;
    if (rows > 0) {
        height += static_cast<float>(rows) * cellSize_.y + static_cast<float>(rows - 1) * spacing_.y;
    }
    return {width, height};
}

void GridLayout::Arrange() {
    const std::vector<RectTransform*> children = Children();
    const int count = static_cast<int>(children.size());
    if (count == 0) {
        return;
    }
    const int columns = ColumnsFor();
    const int rows = (count + columns - 1) / columns;
    // With fewer children than columns the block is only as wide as the cells in use, so two
    // children in a four-column grid are still centred as a pair.
    const int used = std::min(columns, count);
    const glm::vec2 block{static_cast<float>(used) * cellSize_.x + static_cast<float>(used - 1) * spacing_.x,
                          static_cast<float>(rows) * cellSize_.y + static_cast<float>(rows - 1) * spacing_.y};
    const glm::vec4 pad = Padding();
    const glm::vec2 inner = Rect().Size() - glm::vec2(pad.x + pad.y, pad.z + pad.w);
    // A block larger than the group has its spare room clamped to 0 and starts at the top-left
    // padding, running over to the right or below; cells are not squeezed.
    const glm::vec2 start = glm::vec2(pad.x, pad.z) + glm::max(inner - block, glm::vec2(0.0f)) * AlignmentShare();
    for (int i = 0; i < count; ++i) {
        // Child 5 in 3 columns is in cell (2, 1). A last row that is not full starts at the
        // block's left edge, whatever the alignment.
        const glm::vec2 cell{static_cast<float>(i % columns), static_cast<float>(i / columns)};
        Place(*children[static_cast<std::size_t>(i)], start + cell * (cellSize_ + spacing_), cellSize_);
    }
}

// The layout pass.

void LayoutTree(Object& root) {
    auto* rect = root.Get<RectTransform>();
    if (rect == nullptr) {
        return;  // Not a UI object: nothing below it is laid out either.
    }
    // Layout goes by the enabled flags alone, so that a hidden popup can be filled and laid out before it
    // shows.
    const RectTransform::Parts& parts = rect->GetParts();
    // The canvas and the safe area come before Compute because they adjust the rectangle it works
    // out. Without a UiSystem the canvas is not fitted.
    if (Canvas* canvas = parts.canvas; canvas != nullptr && canvas->Enabled() && canvas->IsRoot()) {
        if (const auto* system = root.GetWorld().Find<UiSystem>()) {
            canvas->Fit(*system);
        }
    }
    if (SafeArea* safe = parts.safeArea; safe != nullptr && safe->Enabled()) {
        safe->Apply();
    }
    rect->Compute();
    if (LayoutGroup* group = parts.group; group != nullptr && group->Enabled()) {
        // Fit goes first: Arrange reads the group's size to share out the room, so it needs the
        // fitted one.
        group->Fit();
        group->Arrange();
    }
    // Inactive children are visited too, though the group above has given them no place.
    for (Object* child : root.Children()) {
        LayoutTree(*child);
    }
}

}  // namespace engine
