#include "core/facts/fact.h"

#include <nlohmann/json.hpp>

#include "core/facts/db.h"

namespace ORV::Facts {

void Fact::ReadFields(const nlohmann::json&) {}

void Fact::ValidateFact(const std::shared_ptr<IFact>& fact) {
    if (!fact || !DB::IsLoaded()) return;
    DB* db = DB::Instance();
    if (db == nullptr) return;
    if (fact->FactId() == 0) fact->SetFactId(db->GetNextId());
    std::shared_ptr<IFact> holder;
    for (const auto& entry : db->Facts) {
        if (entry && entry->FactId() == fact->FactId()) {
            holder = entry;
            break;
        }
    }
    if (holder == fact) return;
    if (holder) fact->SetFactId(db->GetNextId());
    db->Facts.push_back(fact);
    db->OnValidate();
}

}  // namespace ORV::Facts
