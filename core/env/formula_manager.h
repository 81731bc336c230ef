#pragma once
// Evaluates the designer formulas of the content (talent and ability values of the card popup)
// against the current content store. Names that are not given variables are content paths
// ("table.row.member") read through the store's float lookup, "_" being 0; the functions r
// (round, halves up), f (floor) and c (ceiling) work case-insensitively, beside the evaluator's
// own abs, sqrt, sign, exp, ln, log10, sin, cos, min and max. Every step is logged with the
// "#formula# " tag. A formula the evaluator rejects throws std::runtime_error with its message.
// Bound once in the project container; main thread.

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace ORV::Data {
class IStorage;
}

namespace ORV::Project {

class FormulaManager {
public:
    using Variables = std::map<std::string, double, std::less<>>;

    // The store of the latest content load; until the first, Calc gives 0.
    void SetStorage(std::shared_ptr<Data::IStorage> storage) { _storage = std::move(storage); }

    float Calc(std::string_view formula, const Variables* variables = nullptr) const;
    float Calc(std::string_view formula, const Variables& variables) const { return Calc(formula, &variables); }

private:
    std::shared_ptr<Data::IStorage> _storage;
};

}  // namespace ORV::Project
