#pragma once
// The base of the sound configuration assets: an engine asset that knows its own config path.

#include <string>

#include "platform/engine/object.h"

namespace ORV::Facts {

class ConfigBase : public Platform::Engine::Object {
public:
    std::string ConfigPath;
};

}  // namespace ORV::Facts
