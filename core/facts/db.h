#pragma once
// The facts database: the one asset that lists every designer-made asset of the client, loaded
// from the resource "Content/DB" on first use and held by the client context. Code finds the one
// asset of a kind with GetFirst<T>() (the project installer binds the settings this way) or a
// fact by id. Main thread only. The on-disk form is described in assets/README.md.

#include <memory>
#include <string_view>
#include <vector>

#include "core/facts/fact.h"

namespace ORV::Facts {

class DB {
public:
    static constexpr std::string_view RESOURCE_PATH = "Content/DB";

    // The next free fact id; 1 in a new database.
    int NextId = 1;
    // The facts in database order; an entry whose asset could not be read is empty.
    std::vector<std::shared_ptr<IFact>> Facts;

    // A new, empty database, which becomes the held instance.
    static std::shared_ptr<DB> Create();

    // The held database, loading "Content/DB" when none is held; nullptr when the resource is
    // missing.
    static DB* Instance();
    static bool IsLoaded();
    // Loads the database at start-up; logs "DB.Instance is null!" when there is none.
    static void Init();

    // The first fact of kind T; when the database has none, a new T with its default values is
    // appended (in memory only) and returned, so later calls return that same object.
    // nullptr only when there is no database.
    template <class T>
    static std::shared_ptr<T> GetFirst();
    // Every fact of kind T, in database order.
    template <class T>
    static std::vector<std::shared_ptr<T>> GetAll();
    // The first present entry with the id, when it is a T; nullptr when no entry has the id or
    // the first that has it is of another kind.
    template <class T>
    static std::shared_ptr<T> GetById(int id);
    template <class T>
    static std::shared_ptr<T> GetFactById(int id) { return GetById<T>(id); }

    // Returns NextId, then increments it.
    int GetNextId() { return NextId++; }

    // The editor's validation hook; nothing to check at run time.
    void OnValidate() {}

    // Forgets the held instance.
    static void ResetForTests();

private:
    std::shared_ptr<IFact> FirstWithId(int id) const;
};

template <class T>
std::shared_ptr<T> DB::GetFirst() {
    DB* db = Instance();
    if (db == nullptr) return nullptr;
    for (const auto& entry : db->Facts) {
        if (auto fact = std::dynamic_pointer_cast<T>(entry)) return fact;
    }
    auto created = std::make_shared<T>();
    db->Facts.push_back(created);
    return created;
}

template <class T>
std::vector<std::shared_ptr<T>> DB::GetAll() {
    std::vector<std::shared_ptr<T>> all;
    DB* db = Instance();
    if (db == nullptr) return all;
    for (const auto& entry : db->Facts) {
        if (auto fact = std::dynamic_pointer_cast<T>(entry)) all.push_back(std::move(fact));
    }
    return all;
}

template <class T>
std::shared_ptr<T> DB::GetById(int id) {
    DB* db = Instance();
    if (db == nullptr) return nullptr;
    return std::dynamic_pointer_cast<T>(db->FirstWithId(id));
}

}  // namespace ORV::Facts
