#pragma once
// Layout groups place their active children in a row, a column or a grid, each frame before drawing.
//
// Children are placed by their rectangles alone: their scale is ignored (a popping-in child keeps its
// place), and inactive children are skipped. Spacing may be negative to let rows overlap. Padding is
// left, right, top, bottom. A row or column whose children do not fit squeezes them along its axis, all by
// the same share, without touching their own sizes, which come back once there is room. A fitted group
// takes the size its children need along its axis (a list's content grows with its rows). A grid gives
// every child its cell size. Groups set their children's anchors to their own top-left corner.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/content/schema.h"

namespace engine {

class RectTransform;

/// Where the block of children sits in the group, and how children line up across a row or column.
enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class LayoutGroup : public Component {
public:
    static void Describe(Schema<LayoutGroup>& schema);

    /// Left, right, top, bottom.
    glm::vec4 Padding() const { return padding_; }
    void SetPadding(glm::vec4 padding) { padding_ = padding; }
    Alignment GetAlignment() const { return alignment_; }
    void SetAlignment(Alignment alignment) { alignment_ = alignment; }
    bool FitsContent() const { return fitContent_; }
    void SetFitContent(bool fit) { fitContent_ = fit; }

    /// The size the children need, padding included, for the group's present width.
    virtual glm::vec2 PreferredSize() const = 0;
    /// The axis along which fitting resizes the group: 0 across, 1 down.
    virtual int FitAxis() const = 0;

    // Used by layout.
    virtual void Arrange() = 0;
    /// When fitted, resizes the group's rectangle along its axis to its preferred size.
    void Fit();

protected:
    /// The active children that have rectangles, in sibling order.
    std::vector<RectTransform*> Children() const;
    RectTransform& Rect() const;
    /// Places a child's rectangle with its top-left corner at `topLeft` (from the group's top-left,
    /// y down) and with the given size.
    void Place(RectTransform& child, glm::vec2 topLeft, glm::vec2 size) const;
    /// 0, 0.5 or 1 across (left to right) and down (top to bottom) for the alignment.
    glm::vec2 AlignmentShare() const;

private:
    glm::vec4 padding_{0.0f};
    Alignment alignment_ = Alignment::UpperLeft;
    bool fitContent_ = false;
};

/// Children side by side along one axis.
class LinearLayout : public LayoutGroup {
public:
    static void Describe(Schema<LinearLayout>& schema);

    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing) { spacing_ = spacing; }
    /// Children take the group's full size across the axis (less the padding).
    bool StretchAcross() const { return stretchAcross_; }
    void SetStretchAcross(bool stretch) { stretchAcross_ = stretch; }

    glm::vec2 PreferredSize() const override;
    int FitAxis() const override { return Axis(); }
    void Arrange() override;

protected:
    /// 0 for a row, 1 for a column.
    virtual int Axis() const = 0;

private:
    float spacing_ = 0.0f;
    bool stretchAcross_ = false;
};

class RowLayout : public LinearLayout {
public:
    static void Describe(Schema<RowLayout>& schema) { schema.Base<LinearLayout>(); }

protected:
    int Axis() const override { return 0; }
};

class ColumnLayout : public LinearLayout {
public:
    static void Describe(Schema<ColumnLayout>& schema) { schema.Base<LinearLayout>(); }

protected:
    int Axis() const override { return 1; }
};

/// Cells left to right, then top to bottom.
class GridLayout : public LayoutGroup {
public:
    static void Describe(Schema<GridLayout>& schema);

    glm::vec2 CellSize() const { return cellSize_; }
    void SetCellSize(glm::vec2 size) { cellSize_ = size; }
    glm::vec2 Spacing() const { return spacing_; }
    void SetSpacing(glm::vec2 spacing) { spacing_ = spacing; }
    /// A fixed number of columns; 0 fits as many as the width holds.
    int Columns() const { return columns_; }
    void SetColumns(int columns) { columns_ = columns; }
    /// The columns in use for the present width.
    int ColumnCount() const;

    glm::vec2 PreferredSize() const override;
    int FitAxis() const override { return 1; }
    void Arrange() override;

private:
    int ColumnsFor() const;

    glm::vec2 cellSize_{100.0f};
    glm::vec2 spacing_{0.0f};
    int columns_ = 0;
};

template <>
struct FieldCodec<Alignment> {
    static void Read(Alignment& out, const FieldSource& in, LoadContext& context);
};

/// Lays out a tree of UI objects from `root` down: safe areas, fitted groups, rectangles, then the
/// groups' children.
void LayoutTree(Object& root);

}  // namespace engine
