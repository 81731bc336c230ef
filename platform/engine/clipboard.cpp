/*
 * Both calls meet at one value of a file-private type held by the current client context, so
 * switching contexts switches the text.
 */
#include "platform/engine/clipboard.h"

#include <utility>

#include "platform/context/client_context.h"

namespace Platform::Engine {
namespace {

struct ClipboardText {
    std::string Text;
};

}  // namespace

const std::string& Clipboard::GetText() { return ClientContext::Current().Get<ClipboardText>().Text; }
void Clipboard::SetText(std::string text) { ClientContext::Current().Get<ClipboardText>().Text = std::move(text); }

}  // namespace Platform::Engine
