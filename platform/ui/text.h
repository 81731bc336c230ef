#pragma once
// The toolkit's own text widget.

#include "platform/ui/text_base.h"

namespace Platform::UI {

class Text final : public Engine::ComponentOf<Text, TextBase> {};

}  // namespace Platform::UI
