#pragma once
// Registers battle payload classes with a relay client under their one-byte codes. One shared
// writer serialises every sent payload (SeekZero, Serialize, the written bytes) and one shared
// reader deserialises every received one into an object from DataFactory. A payload travels as
// a std::shared_ptr<T> content value. The battle session client holds one for its room.

#include <any>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>

#include "core/battle_net/data_factory.h"
#include "core/battle_net/network_reader.h"
#include "core/battle_net/network_writer.h"

namespace Modules::Network {

class PayloadSerializer {
public:
    PayloadSerializer() = default;
    // The registered callbacks point here.
    PayloadSerializer(const PayloadSerializer&) = delete;
    PayloadSerializer& operator=(const PayloadSerializer&) = delete;

    // False when the relay client (or a bare payload registry) already has the type or the code.
    template <class T, class Registry>
    bool Register(Registry& registry, std::uint8_t code) {
        DataFactory::Register<T>();
        return registry.RegisterType(
            typeid(std::shared_ptr<T>), code,
            [this](const std::any& content) { return Serialize(std::any_cast<const std::shared_ptr<T>&>(content).get()); },
            [this](std::span<const std::uint8_t> bytes) -> std::any {
                _reader.Replace(bytes);
                auto data = DataFactory::Create<T>();
                data->Deserialize(_reader);
                return data;
            });
    }

private:
    std::span<const std::uint8_t> Serialize(const BaseData* data) {
        if (data == nullptr) throw std::invalid_argument("an empty battle payload cannot be sent");
        _writer.SeekZero();
        data->Serialize(_writer);
        return _writer.AsArraySegment().Bytes();
    }

    NetworkWriter _writer;
    NetworkReader _reader;
};

}  // namespace Modules::Network
