#include "platform/animation/animator.h"

namespace Platform::Animation {
namespace {

template <class Map>
auto Read(const Map& map, std::string_view name) {
    auto it = map.find(std::string(name));
    return it == map.end() ? typename Map::mapped_type{} : it->second;
}

}  // namespace

bool Animator::GetBool(std::string_view name) const { return Read(_bools, name); }
float Animator::GetFloat(std::string_view name) const { return Read(_floats, name); }
int Animator::GetInteger(std::string_view name) const { return Read(_ints, name); }

}  // namespace Platform::Animation
