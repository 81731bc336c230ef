#pragma once
// What both input field kinds have: the text, a character limit and the edit streams. Type is
// the user typing: one OnValueChanged per character that fits, nothing when the field isn't
// running or not interactable; SetText is code and cuts the text to the limit. Characters are
// UTF-8 code points; a limit of 0 means none.

#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/reactive/subject.h"

namespace Platform::UI {

class InputFieldBase : public Engine::Component {
public:
    int CharacterLimit = 0;
    bool Interactable = true;

    const std::string& Text() const { return _text; }
    // Notifies when the text changes.
    void SetText(std::string text);
    void Type(std::string_view typed);
    // The user ends the edit (return key, focus lost): OnEndEdit with the text; ignored when
    // the field isn't running or not interactable.
    void Submit();

    Reactive::Observable<std::string> OnValueChanged();
    Reactive::Observable<std::string> OnEndEdit();

protected:
    InputFieldBase() : Component(false) {}
    InputFieldBase(const InputFieldBase& other)
        : Component(other), CharacterLimit(other.CharacterLimit), Interactable(other.Interactable), _text(other._text) {}

private:
    std::string _text;
    Reactive::Subject<std::string> _onValueChanged;
    Reactive::Subject<std::string> _onEndEdit;
};

}  // namespace Platform::UI
