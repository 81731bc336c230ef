/*
 * Tests the envelope format together with the record bodies it carries. Envelopes are built and
 * signed with freshly generated keys, decoded again and verified, then damaged or resized to see
 * them refused. Two layers are involved: DecodeEnvelope reports a bad frame through nullopt and a
 * reason, while the body decoders throw RecordError. The frame decoder never looks inside a body,
 * so a valid envelope may still hold a body that fails.
 */
#include "platform/relay/envelope.h"

#include <gtest/gtest.h>

#include "platform/relay/room_records.h"
#include "platform/relay/signing_key.h"

namespace Platform::Relay {
namespace {

std::vector<std::uint8_t> Signed(const SigningKey& key, EnvelopeKind kind, std::uint32_t actor, std::uint64_t sequence,
                                 std::vector<std::uint8_t> body) {
    Envelope envelope{kind, actor, sequence, std::move(body), {}};
    std::vector<std::uint8_t> bytes = EncodeUnsigned(envelope);
    // Sign runs as an argument, before anything is appended, so it covers the header and body
    // alone.
    AppendSignature(bytes, key.Sign(bytes));
    return bytes;
}

TEST(Envelope, EveryKindComesBackAsItWasSignedAndVerifiesOnlyWithItsKey) {
    const SigningKey key = SigningKey::Generate();
    const SigningKey other = SigningKey::Generate();
    // One property of each value type used here, with a negative integer to show that the sign
    // survives.
    const Properties properties{{"esrvUserId", std::int64_t{-42}}, {"scene", std::string("Base")}, {"on", true}, {"x", 0.25}};
    struct Case {
        EnvelopeKind Kind;
        std::vector<std::uint8_t> Body;
    };
    const std::vector<Case> cases = {
        {EnvelopeKind::Join, EncodeJoin(JoinBody{key.Public(), "1234", properties})},
        {EnvelopeKind::Leave, EncodeNumber(3)},
        {EnvelopeKind::Heartbeat, EncodeNumber(1'000'000'000'123)},
        {EnvelopeKind::RoomProperties, EncodeProperties(properties)},
        {EnvelopeKind::PlayerProperties, EncodeProperties({})},
        {EnvelopeKind::Groups, EncodeGroups(GroupsBody{{3}, {4, 5}})},
        {EnvelopeKind::Event, EncodeEvent(EventBody{150, ReceiverGroup::MasterClient, 6, {1, 2, 3}})},
        {EnvelopeKind::MaxPlayers, EncodeNumber(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Kind));
        // The actor needs more than two bytes and the sequence has eight different ones, so a
        // field that was cut short or reversed would not compare equal.
        const std::vector<std::uint8_t> bytes = Signed(key, c.Kind, 70000, 0x0102030405060708ull, c.Body);
        std::string error;
        const auto decoded = DecodeEnvelope(bytes, error);
        ASSERT_TRUE(decoded) << error;
        EXPECT_EQ(decoded->Value.Kind, c.Kind);
        EXPECT_EQ(decoded->Value.Actor, 70000u);
        EXPECT_EQ(decoded->Value.Sequence, 0x0102030405060708ull);
        EXPECT_EQ(decoded->Value.Body, c.Body);
        EXPECT_TRUE(VerifyingKey(key.Public()).Verify(decoded->Signed, decoded->Value.Sig));
        EXPECT_FALSE(VerifyingKey(other.Public()).Verify(decoded->Signed, decoded->Value.Sig));
    }
    // The indexes 0 and 6 here and below pick the Join and Event entries, so they depend on the
    // order of the list.
    const JoinBody join = DecodeJoin(cases[0].Body);
    EXPECT_EQ(join.Key, key.Public());
    EXPECT_EQ(join.UserId, "1234");
    EXPECT_EQ(join.CustomProperties, properties);
    const EventBody event = DecodeEvent(cases[6].Body);
    EXPECT_EQ(event.Receivers, ReceiverGroup::MasterClient);
    EXPECT_EQ(event.InterestGroup, 6);
    EXPECT_EQ(event.Content, (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST(Envelope, AnyChangedByteOfTheSignedPartFailsTheSignature) {
    const SigningKey key = SigningKey::Generate();
    const VerifyingKey verifier(key.Public());
    const std::vector<std::uint8_t> bytes = Signed(key, EnvelopeKind::Event, 2, 9, EncodeEvent(EventBody{151, ReceiverGroup::All, 0, {7}}));
    // Runs over the whole envelope, the 64 signature bytes included.
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        std::vector<std::uint8_t> changed = bytes;
        changed[at] ^= 0x40;
        std::string error;
        const auto decoded = DecodeEnvelope(changed, error);
        // Some changes never reach the verifier: version 1 becomes 65, kind 7 becomes 71, and a
        // changed length no longer matches the size. The decoder refuses those; all others decode
        // and have to fail verification.
        if (decoded) {
            EXPECT_FALSE(verifier.Verify(decoded->Signed, decoded->Value.Sig)) << "byte " << at;
        }
    }
}

TEST(Envelope, TheSizeLimitHoldsOnBothSides) {
    const SigningKey key = SigningKey::Generate();
    const std::size_t largest = MaxEnvelopeSize - EnvelopeHeaderSize - SignatureSize;
    // The body is just filler and no real event, which is enough because the envelope layer treats
    // it as opaque bytes. At exactly 65536 bytes it must still decode, since the limit is
    // inclusive.
    const auto bytes = Signed(key, EnvelopeKind::Event, 1, 1, std::vector<std::uint8_t>(largest, 9));
    EXPECT_EQ(bytes.size(), MaxEnvelopeSize);
    std::string error;
    EXPECT_TRUE(DecodeEnvelope(bytes, error));
    // One byte more throws during encoding, before there is anything to sign.
    EXPECT_THROW(EncodeUnsigned(Envelope{EnvelopeKind::Event, 1, 1, std::vector<std::uint8_t>(largest + 1), {}}),
                 std::length_error);
}

TEST(RoomRecords, EveryCutShortOrLengthenedBodyIsRefused) {
    const SigningKey key = SigningKey::Generate();
    const Properties properties{{"a", std::string("text")}, {"b", std::int64_t{1}}};
    struct Case {
        std::vector<std::uint8_t> Body;
        // The decoded result is discarded; only whether the call throws matters.
        std::function<void(std::span<const std::uint8_t>)> Decode;
    };
    const std::vector<Case> cases = {
        {EncodeJoin(JoinBody{key.Public(), "u", properties}), [](auto b) { DecodeJoin(b); }},
        {EncodeProperties(properties), [](auto b) { DecodeProperties(b); }},
        {EncodeGroups(GroupsBody{{1, 2}, {3}}), [](auto b) { DecodeGroups(b); }},
        {EncodeNumber(5), [](auto b) { DecodeNumber(b); }},
    };
    for (const Case& c : cases) {
        // Tries each proper prefix, from the empty body to one byte short of the whole.
        for (std::size_t size = 0; size < c.Body.size(); ++size)
            EXPECT_THROW(c.Decode(std::span<const std::uint8_t>(c.Body).first(size)), RecordError) << size;
        // A single extra zero must be refused too, so a decoder has to check that it used up its
        // input.
        std::vector<std::uint8_t> longer = c.Body;
        longer.push_back(0);
        EXPECT_THROW(c.Decode(longer), RecordError);
    }
    std::vector<std::uint8_t> unknownType = EncodeProperties({{"k", true}});
    // Overwrites the byte at index 7 of an otherwise valid body, so the refusal can only come from
    // that value.
    unknownType[2 + 4 + 1] = 9;
    EXPECT_THROW(DecodeProperties(unknownType), RecordError);
    EXPECT_THROW(DecodeEvent(std::vector<std::uint8_t>{150, 3, 0}), RecordError);  // unknown receivers
    EXPECT_THROW(DecodeEvent(std::vector<std::uint8_t>{150, 0}), RecordError);
}

// Found by the fuzz target: an empty list was copied from or into no storage at all.
TEST(RoomRecords, GroupsBodiesWithEmptyListsDecode) {
    // A groups envelope of actor 2 whose body removes group 3, adds none and has two bytes more.
    std::vector<std::uint8_t> envelope = {1, 6, 2, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 1, 3, 0, 5, 0};
    // Adds 64 zero bytes in place of a signature. DecodeEnvelope accepts them because it checks
    // only sizes, version and kind: 87 bytes less 18 and 64 leave the declared body of 5.
    envelope.resize(envelope.size() + SignatureSize);
    std::string error;
    const auto decoded = DecodeEnvelope(envelope, error);
    ASSERT_TRUE(decoded) << error;
    // The frame is well formed, so the refusal has to come from the body: after one removed group
    // and an add count of 0, the bytes 5 and 0 are left over.
    EXPECT_THROW(DecodeGroups(decoded->Value.Body), RecordError);
    // Two zero counts and nothing else make a complete body, with both lists empty.
    const GroupsBody empty = DecodeGroups(std::vector<std::uint8_t>{0, 0});
    EXPECT_TRUE(empty.Remove.empty());
    EXPECT_TRUE(empty.Add.empty());
    // The mixed case, an empty list in front of a filled one, has to survive encoding and
    // decoding.
    EXPECT_EQ(DecodeGroups(EncodeGroups(GroupsBody{{}, {4}})).Add, (std::vector<std::uint8_t>{4}));
}

}  // namespace
}  // namespace Platform::Relay
