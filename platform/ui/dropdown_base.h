#pragma once
// What both dropdown kinds (the toolkit's and the rich-text one) have: the option captions and
// the chosen index. An empty list holds index 0; OnValueChanged tells each change of the index.

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/reactive/subject.h"

namespace Platform::UI {

class DropdownBase : public Engine::Component {
public:
    std::vector<std::string> Options;

    int Value() const { return _value; }
    // Clamped to the options.
    void SetValue(int value);
    Reactive::Observable<int> OnValueChanged();

protected:
    DropdownBase() : Component(false) {}
    DropdownBase(const DropdownBase& other) : Component(other), Options(other.Options), _value(other._value) {}

private:
    int _value = 0;
    Reactive::Subject<int> _onValueChanged;
};

}  // namespace Platform::UI
