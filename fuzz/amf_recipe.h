#pragma once
// A recipe of fuzz bytes read as an AMF3 tree whose keys and texts come from given lists, so
// that random trees reach the fields a content record reads. Shared by the content fuzz targets.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "core/amf/amf.h"

namespace Fuzz {

class AmfRecipe {
public:
    AmfRecipe(std::span<const std::uint8_t> bytes, std::span<const char* const> keys,
              std::span<const char* const> texts)
        : _bytes(bytes), _keys(keys), _texts(texts) {}
    std::uint8_t Next() { return _at < _bytes.size() ? _bytes[_at++] : 0; }
    bool Done() const { return _at >= _bytes.size(); }

    Amf Tree(int depth) {
        Amf value;
        switch (Next() % 8) {
            case 0: return Amf(static_cast<std::int32_t>(Next()) - 100);
            case 1: return Amf(static_cast<double>(Next()) / 3.0 - 10.0);
            case 2:
            case 3: return Amf(std::string(_texts[Next() % _texts.size()]));
            case 4:
            case 5: {
                value.SetAmfType(Amf::AmfType::Array);
                if (depth > 5) return value;
                const int count = Next() % 5;
                for (int i = 0; i < count && !Done(); ++i) value[_keys[Next() % _keys.size()]] = Tree(depth + 1);
                return value;
            }
            case 6: {
                value.SetAmfType(Amf::AmfType::Array);
                if (depth > 5) return value;
                const int count = Next() % 4;
                for (int i = 0; i < count && !Done(); ++i) value.Add(Tree(depth + 1));
                return value;
            }
            default: value.SetAmfType(static_cast<Amf::AmfType>(Next() % 4)); return value;
        }
    }

private:
    std::span<const std::uint8_t> _bytes;
    std::span<const char* const> _keys;
    std::span<const char* const> _texts;
    std::size_t _at = 0;
};

}  // namespace Fuzz
