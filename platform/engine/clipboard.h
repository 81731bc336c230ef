#pragma once
// The system clipboard, as far as the client uses it: the design tools put a universal link's
// text there for a designer to paste into an asset. Headless, it is a text kept per client
// context, empty at start. Main thread.

#include <string>

namespace Platform::Engine {

class Clipboard {
public:
    static const std::string& GetText();
    static void SetText(std::string text);
};

}  // namespace Platform::Engine
