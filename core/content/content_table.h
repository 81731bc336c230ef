#pragma once
// One id table of the content store: rows by their 32-bit id, kept in the order in which each id
// first arrived (a row updated in place keeps its place), so every "first row that matches" scan
// gives the same answer on every client. Rows are shared objects: a newer file updates the very
// same row, so a reference taken earlier sees the new values and never dangles. The row type
// may be incomplete where the table is only named or held (core names the languages table so).

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace ORV::Data {

template <class Row>
class ContentTable {
public:
    class Iterator {
    public:
        using Inner = typename std::vector<std::shared_ptr<Row>>::const_iterator;
        explicit Iterator(Inner at) : _at(at) {}
        const Row& operator*() const { return **_at; }
        const Row* operator->() const { return _at->get(); }
        Iterator& operator++() {
            ++_at;
            return *this;
        }
        bool operator==(const Iterator& other) const { return _at == other._at; }

    private:
        Inner _at;
    };

    std::size_t Count() const { return _rows.size(); }
    bool Empty() const { return _rows.empty(); }
    Iterator begin() const { return Iterator(_rows.begin()); }
    Iterator end() const { return Iterator(_rows.end()); }
    // The rows' ids in table order.
    const std::vector<int>& Ids() const { return _ids; }

    const Row* Find(int id) const {
        const auto it = _index.find(id);
        return it == _index.end() ? nullptr : _rows[it->second].get();
    }
    bool Contains(int id) const { return _index.contains(id); }
    // The row as a shared object, for holders that keep it beyond the store's lifetime.
    std::shared_ptr<const Row> Share(int id) const {
        const auto it = _index.find(id);
        return it == _index.end() ? nullptr : _rows[it->second];
    }

    // For the store's file ingestion only (callers hold the table const).
    Row* FindMutable(int id) {
        const auto it = _index.find(id);
        return it == _index.end() ? nullptr : _rows[it->second].get();
    }
    void Add(int id, std::shared_ptr<Row> row) {
        _index.emplace(id, _rows.size());
        _ids.push_back(id);
        _rows.push_back(std::move(row));
    }

private:
    std::vector<std::shared_ptr<Row>> _rows;
    std::vector<int> _ids;
    std::unordered_map<int, std::size_t> _index;
};

}  // namespace ORV::Data
