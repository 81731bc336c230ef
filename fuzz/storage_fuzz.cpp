// Table files come from the network: any bytes, and any AMF3 tree, added to the content store
// give a loaded table or a ContentError, never a crash. The first byte picks one of the store's
// tables (every table the store knows, so every row reader is reached), the
// second whether the rest is taken as file bytes or as the recipe of a tree whose keys are those
// the rows read, and whether that value is a table file or a server reward log, which gives a
// list of rewards or its error line.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "core/amf/amf.h"
#include "data/storage/storage.h"
#include "data/tables/bonus_log_info.h"
#include "platform/log/log.h"

namespace {

constexpr std::array<const char*, 22> kKeys = {
    "id",     "title",     "code",      "choice",    "bundle",             "value",             "counts",    "skills",
    "cards",  "levels",    "level",     "hp",        "rating",             "leagueId",          "cardId",    "count",
    "money",  "moneyType", "realCount", "isFortune", "compensationCardId", "compensationCardCount"};

class Recipe {
public:
    explicit Recipe(std::span<const std::uint8_t> bytes) : _bytes(bytes) {}
    std::uint8_t Next() { return _at < _bytes.size() ? _bytes[_at++] : 0; }
    bool Done() const { return _at >= _bytes.size(); }

    Amf Tree(int depth) {
        const std::uint8_t kind = Next();
        Amf value;
        switch (kind % 8) {
            case 0: return Amf(static_cast<std::int32_t>(Next()) - 100);
            case 1: return Amf(static_cast<double>(Next()) / 3.0);
            case 2: return Amf(std::string(Next() % 2 ? "one" : "valueA"));
            case 3: value.SetAmfType(static_cast<Amf::AmfType>(Next() % 4)); return value;
            case 4:
            case 5: {
                value.SetAmfType(Amf::AmfType::Array);
                if (depth > 4) return value;
                const int count = Next() % 5;
                for (int i = 0; i < count && !Done(); ++i) {
                    const std::uint8_t key = Next();
                    value[key < 200 ? kKeys[key % kKeys.size()] : std::to_string(key)] = Tree(depth + 1);
                }
                return value;
            }
            case 6: {
                value.SetAmfType(Amf::AmfType::Array);
                if (depth > 4) return value;
                const int count = Next() % 4;
                for (int i = 0; i < count && !Done(); ++i) value.Add(Tree(depth + 1));
                return value;
            }
            default: return Amf(std::to_string(Next()));
        }
    }

private:
    std::span<const std::uint8_t> _bytes;
    std::size_t _at = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Platform::NullLogSink sink;
    Platform::Log::SetSink(&sink);
    if (size < 2) return 0;
    const std::span<const std::uint8_t> rest(data + 2, size - 2);
    ORV::Data::Storage storage;
    const auto& types = storage.Types();
    const std::string table(types[data[0] % types.size()].Identifier);
    if (data[1] % 4 >= 2) {
        Amf cards;
        cards.SetAmfType(Amf::AmfType::Array);
        for (std::int32_t id = 1; id <= 3; ++id) {
            Amf row;
            row.SetAmfType(Amf::AmfType::Array);
            row["id"] = Amf(id);
            cards[std::to_string(id)] = row;
        }
        storage.AddFileBinary("cards", cards);
        Amf log;
        if (data[1] % 4 == 2) {
            (void)log.Decode(rest.data(), rest.size());
        } else {
            Recipe recipe(rest);
            log = recipe.Tree(0);
        }
        Amf reply;
        reply.SetAmfType(Amf::AmfType::Array);
        reply["bonusLog"] = log;
        for (const auto& reward : ORV::Data::BonusLogInfo::TryGetBonusLogAsStorageBonuses("bonusLog", reply, &storage)) {
            (void)reward->ToString();
            (void)reward->Count();
        }
        return 0;
    }
    for (int pass = 0; pass < 2; ++pass) {
        try {
            if (data[1] % 4 == 0) {
                storage.AddFileBinary(table, rest);
            } else {
                Recipe recipe(rest);
                storage.AddFileBinary(table, recipe.Tree(0));
            }
        } catch (const ORV::Data::ContentError&) {
        }
    }
    (void)storage.GetPhrase("one");
    (void)storage.FloatValueByPath(std::string(table) + ".1.title", 0);
    (void)storage.FindLeagueByCardId(1);
    (void)storage.CastleHPForLevel(2);
    storage.Dump();
    return 0;
}
