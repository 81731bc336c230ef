#pragma once
// The JSON forms of command values: the request log's (arrays flattened to one text) and the
// cache entry's (plain JSON values both ways). Used by CommandBase only.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/amf/amf.h"

namespace Modules::ServerConnection::Internal {

// Writes the request log's object straight into text, entry by entry: the library's dump(2)
// of it (lists flattened to one text, maps kept), without building a JSON tree, for every
// send logs one.
class RequestLogWriter {
public:
    explicit RequestLogWriter(std::string& out, int indent = 0) : _out(out), _indent(indent) {}
    void Value(std::string_view key, const Amf& value);
    void Text(std::string_view key, std::string_view text);
    void Close();

private:
    void Open(std::string_view key);

    std::string& _out;
    int _indent;
    bool _empty = true;
};

nlohmann::ordered_json CacheJson(const Amf& value);
// None when the JSON's kind does not match the kind of `like` (a field's default value).
std::optional<Amf> FromCacheJson(const nlohmann::ordered_json& json, const Amf& like);

}  // namespace Modules::ServerConnection::Internal
