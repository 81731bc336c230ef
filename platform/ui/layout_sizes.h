#pragma once
// What an element asks of the layout along one axis (0 width, 1 height): the least size it
// needs, the size it wants, and its share of any space left over. Components that have a size
// of their own (texts, images) answer through LayoutSource; a LayoutElement overrides them.

namespace Platform::UI {

struct LayoutSizes {
    float Min = 0.0f;
    float Preferred = 0.0f;
    float Flexible = 0.0f;

    friend bool operator==(const LayoutSizes&, const LayoutSizes&) = default;
};

class LayoutSource {
public:
    // The vertical answer may read the width the horizontal pass has already set.
    virtual LayoutSizes LayoutInput(int axis) const = 0;

protected:
    ~LayoutSource() = default;
};

}  // namespace Platform::UI
