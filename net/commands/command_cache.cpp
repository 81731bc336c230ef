// The cache entries of commands: only the classes that are ever cached can be rebuilt, from a
// fixed registry, never by resolving an arbitrary class name.
#include <functional>
#include <map>

#include "net/commands/account_commands.h"
#include "net/commands/command_base.h"
#include "net/commands/command_cache_json.h"
#include "net/commands/fight_commands.h"
#include "net/commands/internal/base64.h"
#include "platform/log/log.h"
#include "platform/text/json_depth.h"

namespace Modules::ServerConnection {

namespace {
using Factory = std::function<std::shared_ptr<CommandBase>()>;

// Built on the first call, then shared. The transparent std::less<> lets Deserialize look a class
// up by string_view without making a string of it.
const std::map<std::string, Factory, std::less<>>& Registry() {
    static const std::map<std::string, Factory, std::less<>> registry{
        {Commands::FightFinishCommand::CacheName, [] { return std::make_shared<Commands::FightFinishCommand>(); }},
        {Commands::SetTutorialPhaseCommand::CacheName,
         [] { return std::make_shared<Commands::SetTutorialPhaseCommand>(); }},
    };
    return registry;
}

// Logs at most the first 256 characters of the entry, so a huge one cannot flood the log, and
// returns null for Deserialize to pass on.
std::shared_ptr<CommandBase> Dropped(std::string_view entry, const std::string& why) {
    Platform::Log::Error("#esrv# cached command dropped (" + why + "): " + std::string(entry.substr(0, 256)));
    return nullptr;
}
}  // namespace

std::optional<std::string> CommandBase::Serialize(const CommandBase& command) {
    const std::string name = command.CacheClassName();
    if (name.empty()) return std::nullopt;
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["Rc"] = command.Rc;
    json["StartSendingTime"] = command.StartSendingTime;
    // Stored under the property name, not the wire key: tutorialPhaseIndex is saved as Index.
    // Renaming a property makes Deserialize drop entries saved before.
    for (const auto& field : command._fields) json[field.Property] = Internal::CacheJson(field.Value);
    // The Base64 alphabet has no ';', so the first one in the entry ends the class name.
    return name + std::string(SQ_SEPARATOR) + Internal::Base64Encode(json.dump());
}

std::shared_ptr<CommandBase> CommandBase::Deserialize(std::string_view entry) {
    const auto separator = entry.find(SQ_SEPARATOR);
    if (entry.empty() || separator == std::string_view::npos) return Dropped(entry, "no class");
    const auto factory = Registry().find(entry.substr(0, separator));
    if (factory == Registry().end()) return Dropped(entry, "unknown class");
    const auto text = Internal::Base64Decode(entry.substr(separator + 1));
    if (!text) return Dropped(entry, "bad Base64");
    // Checked on the raw text, before parsing, because the conversion below recurses once per
    // nesting level.
    if (::Platform::Text::JsonTooDeep(*text)) return Dropped(entry, "JSON too deep");
    // With exceptions switched off, a syntax error comes back as a discarded value, tested next.
    auto json = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return Dropped(entry, "bad JSON");
    // The new command's default values serve as type patterns: FromCacheJson compares each JSON
    // value with the default it replaces. A property the entry lacks keeps its default.
    auto command = factory->second();
    for (const auto& [name, value] : json.items()) {
        if (name == "Rc") {
            if (!value.is_string()) return Dropped(entry, "wrong type of Rc");
            command->Rc = value.get<std::string>();
            continue;
        }
        if (name == "StartSendingTime") {
            if (!value.is_number()) return Dropped(entry, "wrong type of StartSendingTime");
            command->StartSendingTime = value.get<float>();
            continue;
        }
        // Stays false when no field has this property name; the whole entry is then dropped
        // instead of being restored in part.
        bool known = false;
        for (auto& field : command->_fields) {
            if (field.Property != name) continue;
            auto converted = Internal::FromCacheJson(value, field.Value);
            if (!converted) return Dropped(entry, "wrong type of " + name);
            field.Value = std::move(*converted);
            known = true;
        }
        if (!known) return Dropped(entry, "unknown property " + name);
    }
    // Runs once Rc, the sending time and the fields are in place. UniqId is not part of an entry,
    // so it is still 0 here.
    command->OnDeserialize();
    return command;
}

}  // namespace Modules::ServerConnection
