/*
 * Forwards to the platform's type naming, whose header stays out of this one's.
 */
#include "core/events/internal/type_name.h"

#include "platform/types/type_name.h"

namespace Modules::Streams::Core::Internal {

std::string TypeName(const std::type_info& type) { return Platform::TypeName(type); }

}  // namespace Modules::Streams::Core::Internal
