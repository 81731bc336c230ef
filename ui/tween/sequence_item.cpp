/*
 * Picks the one playable that Type selects and passes progress on to it; the pointer leads into
 * the item itself, so it is valid only while the item stays in place.
 */
#include "ui/tween/sequence_item.h"

namespace Modules::UI {

ITweenPlayable* SequenceItem::Playable() {
    switch (Type) {
        case AnimType::ChangeImageAlpha: return &ChangeImageAlpha;
        case AnimType::RectPosY: return &RectPosY;
        case AnimType::CanvasGroupAlpha: return &CanvasGroupAlpha;
        case AnimType::RectPosX: return &RectPosX;
        case AnimType::RectWidth: return &RectWidth;
        case AnimType::RectHeight: return &RectHeight;
        case AnimType::Scale: return &Scale;
        case AnimType::Top: return &Top;
        case AnimType::Anchors: return &Anchors;
        case AnimType::Pivot: return &Pivot;
        case AnimType::RectWidthPos: return &RectWidthPos;
        // With no default label, compilers can warn about an unhandled type.
        case AnimType::Delay: break;
    }
    return nullptr;
}

void SequenceItem::Play(float t) {
    if (ITweenPlayable* playable = Playable()) playable->Play(t);
}

}  // namespace Modules::UI
