#pragma once
// A tagged union of content ("choice" objects): the tag text picks one of several record types
// whose keys stand beside the tag. Whether a record is held is part of the type: HeldKind() and the
// As accessors answer only for a held record, so no reader acts on a kind that merely looks
// live. TagType() and Is() keep the store's historic answers for code that asks them: the first
// kind for a union that never had a known tag, and the earlier kind after a newer file whose tag
// is unknown (the record is dropped all the same).

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "core/amf/amf.h"
#include "data/content/content_source.h"

namespace ORV::Data {

template <class Kind, class... Records>
class ContentUnion {
public:
    static constexpr std::size_t Count = sizeof...(Records);
    template <Kind K>
    using RecordOf = std::tuple_element_t<static_cast<std::size_t>(K), std::tuple<Records...>>;

    bool HasRecord() const { return _index != 0; }
    // The kind of the held record; nullopt when there is none.
    std::optional<Kind> HeldKind() const {
        if (!HasRecord()) return std::nullopt;
        return static_cast<Kind>(_index - 1);
    }
    // The tag text as last read; empty when no file gave one.
    const std::string& Choice() const { return _choice; }
    // See the header: not a promise that a record is held.
    Kind TagType() const { return _type; }
    bool Is(Kind kind) const { return _type == kind; }

    template <Kind K>
    const RecordOf<K>* As() const {
        if (_index != static_cast<std::size_t>(K) + 1) return nullptr;
        return static_cast<const RecordOf<K>*>(_record.get());
    }
    // The record as a shared object, for holders that keep it across updates.
    template <Kind K>
    std::shared_ptr<const RecordOf<K>> Share() const {
        if (_index != static_cast<std::size_t>(K) + 1) return nullptr;
        return std::static_pointer_cast<const RecordOf<K>>(_record);
    }
    // The held record through its base, or null.
    const ServerData::ContentEntity* Record() const { return _record.get(); }

    // Reads the union from its object: no tag key (or no object) drops the record and keeps the
    // tag fields; a known tag sets both and builds the record from the same object; an unknown
    // one keeps the kind, drops the record and is reported.
    void Read(ContentSource* storage, const Amf& value, std::string_view tagKey,
              const std::array<std::string_view, Count>& tags, std::string_view field) {
        _record = nullptr;
        _index = 0;
        if (!value.IsArray() || !value.ContainsKey(tagKey)) return;
        _choice = value.GetString(tagKey);
        for (std::size_t i = 0; i < Count; ++i) {
            if (tags[i] == _choice) {
                _type = static_cast<Kind>(i);
                Build<0>(i, storage, value);
                return;
            }
        }
        NoteUnknownTag(storage, field, _choice);
    }

private:
    template <std::size_t I>
    void Build(std::size_t index, ContentSource* storage, const Amf& value) {
        if constexpr (I < Count) {
            if (index == I) {
                using Record = std::tuple_element_t<I, std::tuple<Records...>>;
                auto record = std::make_shared<Record>();
                record->UpdateData(storage, value);
                _record = std::move(record);
                _index = I + 1;
                return;
            }
            Build<I + 1>(index, storage, value);
        }
    }

    Kind _type{};
    std::string _choice;
    // The record through its base and 1 + its position in Records (0: none). Not a std::variant:
    // one over this many record types costs every file that includes a row with a union.
    std::shared_ptr<const ServerData::ContentEntity> _record;
    std::size_t _index = 0;
};

}  // namespace ORV::Data
