/*
 * Builds the error line for a reference that did not resolve, showing the referring row as its
 * type name with the id in brackets.
 */
#include "data/content/get_from.h"

#include <string>

#include "platform/log/log.h"

namespace ORV::Data {

void LogMissingReference(std::string_view fieldName, int id, const ServerData::ContentEntity& owner) {
    Platform::Log::Error("Can't GetFrom " + std::string(fieldName) + " with id " + std::to_string(id) + " from " +
                         std::string(owner.TypeName()) + "[" + std::to_string(owner.Id) + "]");
}

}  // namespace ORV::Data
