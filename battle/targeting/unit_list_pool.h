#pragma once
// Candidate lists borrowed for one selection and handed back after it, so that a frame's
// selections (nested has-units checks included) reuse the same storage instead of allocating.

#include <memory>
#include <vector>

#include "battle/predicates/unit_list.h"

namespace ORV::Battle::Logic {

class UnitListPool {
public:
    class Lease {
    public:
        Lease(UnitListPool& pool, std::unique_ptr<UnitList> list) : _pool(pool), _list(std::move(list)) {}
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        ~Lease() {
            _list->clear();
            _pool._free.push_back(std::move(_list));
        }
        UnitList& operator*() const { return *_list; }
        UnitList* operator->() const { return _list.get(); }

    private:
        UnitListPool& _pool;
        std::unique_ptr<UnitList> _list;
    };

    [[nodiscard]] Lease Borrow() {
        if (_free.empty()) return Lease(*this, std::make_unique<UnitList>());
        auto list = std::move(_free.back());
        _free.pop_back();
        return Lease(*this, std::move(list));
    }

private:
    std::vector<std::unique_ptr<UnitList>> _free;
};

}  // namespace ORV::Battle::Logic
