/*
 * Keeps the running digest's sections, hashes their names and writes the text lines of an attached
 * dump. The inline field methods feed each word into the whole and the open section, and come here
 * only to write text. A section's finished hash is stored when the next one begins or when a
 * reader asks for it.
 */
#include "battle/digest/state_digest.h"

#include <cstdio>

namespace ORV::Battle::Digest {

// The dump is borrowed, so it must outlive the digest's last write.
StateDigest::StateDigest(DigestScope scope, std::vector<DigestLine>* dump)
    : _scope(scope), _dump(dump), _whole(Basis), _section(Basis) {}

void StateDigest::Text(std::string_view text) {
    // The length goes first, so "a" and "a\0" differ although their zero-filled words are equal.
    Word(text.size());
    for (std::size_t at = 0; at < text.size(); at += 8) {
        std::uint64_t word = 0;
        for (std::size_t i = 0; i < 8 && at + i < text.size(); ++i) {
            // Going through unsigned char keeps bytes of 0x80 and above from sign-extending over
            // the rest of the word.
            word |= std::uint64_t{static_cast<unsigned char>(text[at + i])} << (8 * i);
        }
        Word(word);
    }
}

void StateDigest::CloseSection() const {
    // Finish works on a copy, so the section can take more fields after a read and be closed
    // again.
    if (!_sections.empty()) _sections.back().Hash = Finish(_section);
}

const std::vector<StateDigest::Section>& StateDigest::Sections() const {
    CloseSection();
    return _sections;
}

void StateDigest::Line(std::string_view field, std::string value) {
    std::string name = _sections.empty() ? std::string() : _sections.back().Name + ".";
    for (const auto& part : _path) name += part + ".";
    name += field;
    _dump->push_back({std::move(name), std::move(value)});
}

void StateDigest::BeginSection(std::string_view name) {
    CloseSection();
    _path.clear();
    _sections.push_back({std::string(name), Basis});
    // Reset before the name is hashed: the section's own hash covers its name too.
    _section = Basis;
    Text(name);
}

void StateDigest::DumpInt(std::string_view field, std::int64_t value) { Line(field, std::to_string(value)); }

void StateDigest::DumpBool(std::string_view field, bool value) { Line(field, value ? "true" : "false"); }

void StateDigest::DumpFloat(std::string_view field, std::uint32_t bits) {
    char text[16];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(bits));
    Line(field, text);
}

void StateDigest::DumpCount(std::string_view field, std::size_t count) {
    Line(std::string(field) + ".Count", std::to_string(count));
}

void StateDigest::PushName(std::string_view name, std::size_t index) {
    _path.push_back(std::string(name) + "[" + std::to_string(index) + "]");
}

// The first section of that name wins; 0 means there is none.
std::uint64_t StateDigest::SectionHash(std::string_view name) const {
    CloseSection();
    for (const auto& section : _sections) {
        if (section.Name == name) return section.Hash;
    }
    return 0;
}

}  // namespace ORV::Battle::Digest
