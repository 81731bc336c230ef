#pragma once
// Replacing a single instance in a container: the shell rebinds the content store and its
// settings objects after every content load, matchmaking the battle context before every
// battle. Services already holding the old instance keep it.

#include <memory>

#include "platform/di/di_container.h"

namespace ORV::Project {

class DiContainerExt {
public:
    // Drops the container's own binding of T, if any, and binds T to the instance.
    template <class T>
    static void RebindInstance(Platform::DI::DiContainer& container, std::shared_ptr<T> instance) {
        container.RebindInstance<T>(std::move(instance));
    }
};

}  // namespace ORV::Project
