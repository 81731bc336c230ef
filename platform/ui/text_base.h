#pragma once
// What every text widget has, so that views bind either kind by role: the string, its colour
// and font size. Nothing is laid out or drawn. Note: on a `Text` object itself the getter reads
// `text.TextBase::Text()` (the class name hides it); through `TextBase&` it is plain `Text()`.

#include <string>

#include "platform/engine/component.h"
#include "platform/math/color.h"

namespace Platform::UI {

class TextBase : public Engine::Component {
public:
    const std::string& Text() const { return _text; }
    virtual void SetText(std::string text) { _text = std::move(text); }
    Math::Color Color() const { return _color; }
    void SetColor(Math::Color color) { _color = color; }
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }

protected:
    TextBase() : Component(false) {}
    TextBase(const TextBase&) = default;

private:
    std::string _text;
    Math::Color _color = Math::Color::Black();
    float _fontSize = 14.0f;
};

}  // namespace Platform::UI
