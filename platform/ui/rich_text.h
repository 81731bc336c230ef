#pragma once
// The rich-text renderer's text widget (markup in the string is kept as written).

#include "platform/ui/text_base.h"

namespace Platform::UI {

class RichText final : public Engine::ComponentOf<RichText, TextBase> {
public:
    bool SupportsRichText() const override { return true; }
};

}  // namespace Platform::UI
