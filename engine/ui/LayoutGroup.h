#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/Alignment.h"
#include "engine/ui/IPreferredSize.h"
#include "engine/ui/RectPadding.h"
#include "engine/ui/RectTransform.h"

namespace engine {

/// Places its active rectangle children in a row or a column, in sibling order, inside its padding and
/// with `Spacing` between them; the block of children is placed by the child alignment. Along an axis it
/// controls, a child is sized to its preferred size on the main axis and stretched to the inner size on the
/// cross axis; along an axis it does not control, a child keeps its own size. Placed children are anchored
/// at the group's top-left corner. Its preferred size is its padding plus its children's.
class LayoutGroup : public Behaviour, public IPreferredSize {
public:
    RectPadding Padding() const { return padding_; }
    void SetPadding(RectPadding padding) {
        padding_ = padding;
        Changed();
    }
    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing) {
        spacing_ = spacing;
        Changed();
    }
    Alignment ChildAlignment() const { return childAlignment_; }
    void SetChildAlignment(Alignment alignment) {
        childAlignment_ = alignment;
        Changed();
    }
    bool ControlChildWidth() const { return controlWidth_; }
    void SetControlChildWidth(bool control) {
        controlWidth_ = control;
        Changed();
    }
    bool ControlChildHeight() const { return controlHeight_; }
    void SetControlChildHeight(bool control) {
        controlHeight_ = control;
        Changed();
    }
    /// True for a column, false for a row.
    bool IsVertical() const { return vertical_; }

    float PreferredWidth() const override { return PreferredAlong(RectTransform::Axis::Horizontal); }
    float PreferredHeight() const override { return PreferredAlong(RectTransform::Axis::Vertical); }

    /// Sizes and places the children along one axis; the layout rebuild calls it.
    void ArrangeChildren(RectTransform::Axis axis);
    /// The children it lays out: active, with a rectangle, in sibling order.
    std::vector<RectTransform*> LayoutChildren() const;

protected:
    explicit LayoutGroup(bool vertical) : vertical_(vertical) {}
    void OnEnable() override { Changed(); }
    void OnDisable() override { Changed(); }

private:
    /// Marks its layout dirty.
    void Changed();
    bool Controls(RectTransform::Axis axis) const;
    float ChildSize(const RectTransform& child, RectTransform::Axis axis) const;
    float PreferredAlong(RectTransform::Axis axis) const;

    bool vertical_;
    RectPadding padding_;
    float spacing_ = 0;
    Alignment childAlignment_ = Alignment::TopLeft;
    bool controlWidth_ = false;
    bool controlHeight_ = false;
};

} // namespace engine
