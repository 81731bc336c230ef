#include "battle/digest/state_digest.h"

#include <bit>
#include <cstdio>

namespace ORV::Battle::Digest {

namespace {

constexpr std::uint64_t kBasis = 0xcbf29ce484222325ull;
constexpr std::uint64_t kPrime = 0x100000001b3ull;

}  // namespace

StateDigest::StateDigest(DigestScope scope, std::vector<DigestLine>* dump)
    : _scope(scope), _dump(dump), _whole(kBasis) {}

void StateDigest::Bytes(const std::uint8_t* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        _whole = (_whole ^ bytes[i]) * kPrime;
        if (!_sections.empty()) _sections.back().Hash = (_sections.back().Hash ^ bytes[i]) * kPrime;
    }
}

void StateDigest::Little(std::uint64_t value, int bytes) {
    std::uint8_t out[8];
    for (int i = 0; i < bytes; ++i) out[i] = static_cast<std::uint8_t>(value >> (8 * i));
    Bytes(out, static_cast<std::size_t>(bytes));
}

void StateDigest::Line(std::string_view field, std::string value) {
    if (_dump == nullptr) return;
    std::string name = _sections.empty() ? std::string() : _sections.back().Name + ".";
    for (const auto& part : _path) name += part + ".";
    name += field;
    _dump->push_back({std::move(name), std::move(value)});
}

void StateDigest::BeginSection(std::string_view name) {
    _path.clear();
    _sections.push_back({std::string(name), kBasis});
    Little(name.size(), 4);
    Bytes(reinterpret_cast<const std::uint8_t*>(name.data()), name.size());
}

void StateDigest::Int(std::string_view field, std::int64_t value) {
    Little(static_cast<std::uint64_t>(value), 8);
    if (_dump != nullptr) Line(field, std::to_string(value));
}

void StateDigest::Bool(std::string_view field, bool value) {
    const std::uint8_t byte = value ? 1 : 0;
    Bytes(&byte, 1);
    if (_dump != nullptr) Line(field, value ? "true" : "false");
}

void StateDigest::Float(std::string_view field, float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    Little(bits, 4);
    if (_dump == nullptr) return;
    char text[16];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(bits));
    Line(field, text);
}

void StateDigest::Count(std::string_view field, std::size_t count) {
    Little(count, 4);
    if (_dump != nullptr) Line(std::string(field) + ".Count", std::to_string(count));
}

void StateDigest::Push(std::string_view name, std::size_t index) {
    if (_dump == nullptr) return;
    _path.push_back(std::string(name) + "[" + std::to_string(index) + "]");
}

void StateDigest::Pop() {
    if (_dump == nullptr) return;
    if (!_path.empty()) _path.pop_back();
}

std::uint64_t StateDigest::SectionHash(std::string_view name) const {
    for (const auto& section : _sections) {
        if (section.Name == name) return section.Hash;
    }
    return 0;
}

}  // namespace ORV::Battle::Digest
