/*
 * Builds a bank chest record from the server's chest object and formats it for logs. The
 * constructor reads the id first, because the date warning and the table lookup both use it. A bad
 * date, an unknown behaviour or an absent row costs only its own field, which keeps the header's
 * default. Bonuses is left empty here.
 */
#include "data/profile/bank_lootbox_info.h"

#include <cstdio>
#include <stdexcept>

#include "core/amf/amf.h"
#include "core/utils/time_utils.h"
#include "data/storage/storage.h"
#include "data/tables/mobile_bank_items.h"
#include "platform/log/log.h"

namespace ORV::Data {

namespace {
// A new ChestType must be added here and in ChestTypeName, or its behaviour string leaves the
// chest Common.
constexpr std::array<BankLootboxInfo::ChestType, 4> k_ChestTypes = {
    BankLootboxInfo::ChestType::Common, BankLootboxInfo::ChestType::Choice, BankLootboxInfo::ChestType::Replace,
    BankLootboxInfo::ChestType::Fortune};

// Folds only A to Z, whatever the locale: "CHOICE" equals "Choice", while other bytes must match
// exactly.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}
}  // namespace

std::string_view BankLootboxInfo::ChestTypeName(ChestType type) {
    switch (type) {
        case ChestType::Common: return "Common";
        case ChestType::Choice: return "Choice";
        case ChestType::Replace: return "Replace";
        case ChestType::Fortune: return "Fortune";
    }
    return "Common";
}

BankLootboxInfo::BankLootboxInfo(const Amf& chest, Storage* storage, bool isPurchasedNow)
    : IsPurchasedNow(isPurchasedNow) {
    Id = chest.Get("bankItemId", std::int32_t{0});
    const std::string behaviour = chest.Get("behaviour", std::string());
    // With no match Type stays Common.
    for (const ChestType type : k_ChestTypes) {
        if (EqualsIgnoringCase(ChestTypeName(type), behaviour)) {
            Type = type;
            break;
        }
    }
    const std::int64_t generatedAt = chest.Get("generatedAt", std::int64_t{0});
    // An unusable time must not lose the chest: GenerationTime stays at the default, which
    // ToString leaves out.
    try {
        GenerationTime = Project::Utils::CreateFromUnixTime(static_cast<double>(generatedAt));
    } catch (const std::out_of_range&) {
        Platform::Log::Warning("Bank chest " + std::to_string(Id) + ": generation time out of range: " +
                               std::to_string(generatedAt));
    }
    LeftReplaceAttempts = chest.Get("leftReplace", std::int32_t{-1});
    if (storage != nullptr) {
        // Both the table and the row may be absent.
        if (const auto* table = storage->MobileBankItems()) BankItemStatic = table->Find(Id);
    }
}

std::string BankLootboxInfo::ToString() const {
    std::string text = "Chest info. Id " + std::to_string(Id) + ". Type " + std::string(ChestTypeName(Type)) + ". ";
    // 0 is printed, as it means the attempts are used up; -1 is not.
    if (LeftReplaceAttempts >= 0) text += "Attempts left " + std::to_string(LeftReplaceAttempts) + ". ";
    if (GenerationTime > Platform::DateTime()) {
        char date[64];
        std::snprintf(date, sizeof date, "%04d-%02d-%02d %02d:%02d:%02d", GenerationTime.Year(),
                      GenerationTime.Month(), GenerationTime.Day(), GenerationTime.Hour(), GenerationTime.Minute(),
                      GenerationTime.Second());
        text += "\nGenerated at: ";
        text += date;
    }
    return text;
}

}  // namespace ORV::Data
