#include "core/facts/fact_asset.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

#include "core/facts/fact_kinds.h"

namespace ORV::Facts {
namespace {

const nlohmann::json& Member(const nlohmann::json& object, const char* name) {
    static const nlohmann::json kNull;
    auto it = object.find(name);
    return it == object.end() ? kNull : *it;
}

int ReadId(const nlohmann::json& value, const char* name) {
    if (value.is_null()) return 0;
    if (!value.is_number_integer()) throw std::runtime_error(std::string("\"") + name + "\" is not an integer");
    const auto id = value.get<std::int64_t>();
    if (id < INT32_MIN || id > INT32_MAX) throw std::runtime_error(std::string("\"") + name + "\" is out of range");
    return static_cast<int>(id);
}

}  // namespace

std::shared_ptr<Fact> ReadFactAsset(const nlohmann::json& document) {
    if (!document.is_object()) throw std::runtime_error("a fact asset is not an object");
    const nlohmann::json& kind = Member(document, "Kind");
    if (!kind.is_string()) throw std::runtime_error("a fact asset has no \"Kind\"");
    std::shared_ptr<Fact> fact = FactKinds::Create(kind.get<std::string>());
    if (!fact) throw std::runtime_error("unknown fact kind \"" + kind.get<std::string>() + "\"");
    fact->Id = ReadId(Member(document, "Id"), "Id");
    const nlohmann::json& fields = Member(document, "Fields");
    if (!fields.is_null() && !fields.is_object()) throw std::runtime_error("\"Fields\" is not an object");
    fact->ReadFields(fields.is_null() ? nlohmann::json::object() : fields);
    return fact;
}

std::shared_ptr<DB> ReadDatabaseAsset(const nlohmann::json& document,
                                      const std::function<std::shared_ptr<IFact>(std::string_view path)>& loadFact) {
    if (!document.is_object()) throw std::runtime_error("the facts database is not an object");
    const nlohmann::json& nextId = Member(document, "NextId");
    const nlohmann::json& facts = Member(document, "Facts");
    if (!facts.is_null() && !facts.is_array()) throw std::runtime_error("\"Facts\" is not a list");
    for (const auto& path : facts.is_null() ? nlohmann::json::array() : facts) {
        if (!path.is_string()) throw std::runtime_error("a \"Facts\" entry is not a resource path");
    }
    const int firstFreeId = nextId.is_null() ? 1 : ReadId(nextId, "NextId");
    std::shared_ptr<DB> db = DB::Create();
    db->NextId = firstFreeId;
    if (facts.is_array()) {
        for (const auto& path : facts) db->Facts.push_back(loadFact(path.get_ref<const std::string&>()));
    }
    return db;
}

}  // namespace ORV::Facts
