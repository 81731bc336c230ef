#pragma once
// The base of the designer-made assets shipped with the client (build, battle, sound and tutorial
// settings, developer switches, tool configurations): each is a fact with an integer id, listed
// in the facts database. A kind of fact reads its own fields from its asset file (see
// assets/README.md); the code that uses a kind defines its fields.

#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/object.h"

namespace ORV::Facts {

class IFact {
public:
    virtual ~IFact() = default;
    virtual int FactId() const = 0;
    virtual void SetFactId(int id) = 0;
};

// An engine asset: loaded through the resources, alive until the engine destroys it.
class Fact : public Platform::Engine::Object, public IFact {
public:
    Fact() = default;

    int Id = 0;

    int FactId() const override { return Id; }
    void SetFactId(int id) override { Id = id; }

    // Fills the kind's fields from the "Fields" object of its asset file. Missing fields keep
    // their defaults; a field of the wrong shape throws (the loader logs and drops the asset).
    virtual void ReadFields(const nlohmann::json& fields);

    // Editor-time registration of a fact in the loaded database: a fact without an id, or whose
    // id another fact holds, gets the next free id and is appended. Nothing when no database is
    // loaded.
    static void ValidateFact(const std::shared_ptr<IFact>& fact);
};

}  // namespace ORV::Facts
