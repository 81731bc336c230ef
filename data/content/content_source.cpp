/*
 * Sends an unknown union tag either to the source or to the error log, never to both, since the
 * source branch returns early.
 */
#include "data/content/content_source.h"

#include <string>

#include "platform/log/log.h"

namespace ORV::Data {

void NoteUnknownTag(ContentSource* source, std::string_view field, std::string_view tag) {
    if (source != nullptr) {
        source->NoteUnknownTag(field, tag);
        return;
    }
    Platform::Log::Error("Unknown choice \"" + std::string(tag) + "\" of " + std::string(field));
}

}  // namespace ORV::Data
