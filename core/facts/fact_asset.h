#pragma once
// Reading the asset files of the facts database (format in assets/README.md): a fact file gives
// the fact's kind, id and fields; the database file its next free id and the resource paths of
// its facts, in order. The resource loaders of the facts call these.

#include <functional>
#include <memory>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "core/facts/db.h"
#include "core/facts/fact.h"

namespace ORV::Facts {

// A fact of the registered kind named by "Kind", with "Id" and the kind's "Fields". Throws
// std::runtime_error for a document of the wrong shape or an unknown kind.
std::shared_ptr<Fact> ReadFactAsset(const nlohmann::json& document);

// The database described by the document, which becomes the held instance. Each listed path is
// loaded through loadFact; a path that yields nothing leaves an empty entry in its place (the
// loader logs why). Throws std::runtime_error for a document of the wrong shape.
std::shared_ptr<DB> ReadDatabaseAsset(const nlohmann::json& document,
                                      const std::function<std::shared_ptr<IFact>(std::string_view path)>& loadFact);

}  // namespace ORV::Facts
