#pragma once
// The content tables built into the client, read while no content store exists (the loading
// scene): one AMF3 file per table and language.

#include <optional>
#include <string>
#include <string_view>

#include "core/amf/amf.h"

namespace Modules::UI {

class BuiltinStorage {
public:
    // {0} the table's name, {1} the language code.
    static constexpr std::string_view TEMPLATE_PATH = "Storage/shr/a/{1}/{0}.amf";

    // The table read and decoded afresh; absent when there is no such resource. A resource that
    // does not decode is logged and counts as absent.
    static std::optional<::Amf> LoadTemplate(std::string_view templateName, std::string_view language);
    // The player's language: the one chosen in the preferences, else the device's.
    static std::string LanguageCode();
};

}  // namespace Modules::UI
