/*
 * Keeps the edited text within the character limit, stepping through UTF-8 by lead byte so that a
 * cut doesn't split a code point of valid text. SetText replaces the text and notifies once, while
 * Type appends one code point at a time and notifies after each; Submit sends the text as it
 * stands.
 */
#include "platform/ui/input_field_base.h"

#include <cstddef>

#include "platform/ui/internal/widget_stream.h"

namespace Platform::UI {

namespace {

// Length in bytes of the UTF-8 sequence starting with `lead`; a stray byte counts as one.
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

std::size_t CodePoints(std::string_view text) {
    std::size_t count = 0;
    // A sequence cut short at the end steps past the size and still counts as one.
    for (std::size_t i = 0; i < text.size(); i += SequenceLength(static_cast<unsigned char>(text[i]))) ++count;
    return count;
}

}  // namespace

void InputFieldBase::SetText(std::string text) {
    if (CharacterLimit > 0) {
        std::size_t end = 0;
        for (int n = 0; n < CharacterLimit && end < text.size(); ++n) {
            end += SequenceLength(static_cast<unsigned char>(text[end]));
        }
        // A cut-off last sequence can push end past the size; resizing then would pad the text
        // with zero bytes.
        if (end < text.size()) text.resize(end);
    }
    if (text == _text) return;
    _text = std::move(text);
    _onValueChanged.OnNext(_text);
}

void InputFieldBase::Type(std::string_view typed) {
    if (!IsActiveAndEnabled() || !Interactable) return;
    std::size_t count = CodePoints(_text);
    for (std::size_t i = 0; i < typed.size();) {
        // Also stops when the text is already over a limit lowered later.
        if (CharacterLimit > 0 && count >= static_cast<std::size_t>(CharacterLimit)) return;
        std::size_t length = SequenceLength(static_cast<unsigned char>(typed[i]));
        if (i + length > typed.size()) length = typed.size() - i;
        _text.append(typed.substr(i, length));
        i += length;
        ++count;
        _onValueChanged.OnNext(_text);
    }
}

void InputFieldBase::Submit() {
    if (!IsActiveAndEnabled() || !Interactable) return;
    _onEndEdit.OnNext(_text);
}

Reactive::Observable<std::string> InputFieldBase::OnValueChanged() { return Internal::WidgetStream(*this, _onValueChanged); }
Reactive::Observable<std::string> InputFieldBase::OnEndEdit() { return Internal::WidgetStream(*this, _onEndEdit); }

}  // namespace Platform::UI
