#pragma once
// Binding a new content store in the project context, which the shell does after every content
// load: the league order is forgotten, the store goes to every service that holds one (the
// formula manager and whatever registered with StorageUsers: the profile, payments, gestures,
// tutorial), and the store and its single rows Settings, GameSettings and CardUnitSettings are
// rebound as services.

#include <memory>
#include <vector>

namespace Platform::DI {
class DiContainer;
}

namespace ORV::Data {

class Storage;

class IStorageUser {
public:
    virtual ~IStorageUser() = default;
    virtual void SetStorage(std::shared_ptr<Storage> storage) = 0;
};

// The services that take each new store, in registration order; bound in the project context.
class StorageUsers {
public:
    void Add(std::weak_ptr<IStorageUser> user) { _users.push_back(std::move(user)); }
    void SetStorage(const std::shared_ptr<Storage>& storage);

private:
    std::vector<std::weak_ptr<IStorageUser>> _users;
};

void BindStorage(Platform::DI::DiContainer& container, std::shared_ptr<Storage> storage);

}  // namespace ORV::Data
