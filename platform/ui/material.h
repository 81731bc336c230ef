#pragma once
// A material asset: a name and float properties ("_Fill", "_Saturation") that UI effects read
// and animate. Widgets that change a shared material take a Copy first. Reading a property
// that is missing gives 0; setting one adds it.

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Platform::Engine {
class Resources;
}

namespace Platform::UI {

struct Material {
    std::string Name;

    bool HasProperty(std::string_view name) const { return _floats.find(name) != _floats.end(); }
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    std::shared_ptr<Material> Copy() const { return std::make_shared<Material>(*this); }
    const std::map<std::string, float, std::less<>>& Floats() const { return _floats; }

    // Loads materials by resource path from "<path>.json".
    static void RegisterLoader(Engine::Resources& resources);

private:
    std::map<std::string, float, std::less<>> _floats;
};

}  // namespace Platform::UI
