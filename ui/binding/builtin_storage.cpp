/*
 * Turns a table name and a language into a resource path and decodes what lies there, keeping
 * nothing between calls.
 */
#include "ui/binding/builtin_storage.h"

#include "core/profile/prefs_data_source.h"
#include "core/utils/platform_utils.h"
#include "core/utils/resource_utils.h"
#include "platform/context/client_context.h"

namespace Modules::UI {

std::optional<::Amf> BuiltinStorage::LoadTemplate(std::string_view templateName, std::string_view language) {
    std::string path(TEMPLATE_PATH);
    // Both markers must stay in TEMPLATE_PATH, or replace throws. Table "x" in "en" gives
    // "Storage/shr/a/en/x.amf".
    path.replace(path.find("{1}"), 3, language);
    path.replace(path.find("{0}"), 3, templateName);
    auto bytes = ORV::Project::Utils::LoadBinaryFromResources(path, true);
    if (!bytes) return std::nullopt;
    ::Amf value;
    if (value.Decode(bytes->data(), bytes->size()) < 0) return std::nullopt;
    return value;
}

std::string BuiltinStorage::LanguageCode() {
    auto* source = Platform::ClientContext::Current().Find<ORV::Data::PrefsDataSource>();
    // A source can exist without a Reader; then the device's language is used.
    if (source != nullptr && source->Reader != nullptr) return ORV::Project::Utils::GetLanguageCode(*source->Reader);
    return ORV::Project::Utils::GetSystemLanguageCode();
}

}  // namespace Modules::UI
