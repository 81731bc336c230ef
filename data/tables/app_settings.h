/*
 * Declares five independent row types that follow one pattern: a table id, a name, members with
 * defaults, and a Fields() list that ties each member to its names in the data. The shared
 * ContentRow code works from that list, so a member and its entry have to be changed together.
 * VideoSettings alone refers to another table, and resolves its references through accessors.
 * Every type also needs its extern line at the end of the header and the matching instance line in
 * the .cpp.
 */
#pragma once
// The application's single settings rows: connection trust and account deletion ("settings"),
// the video-error statistic cooldown, local notification delays, the video chest and the
// search-screen tips' pace.

#include <cstdint>
#include <string_view>
#include <tuple>

#include "data/content/content_refs.h"
#include "data/content/content_row.h"
#include "data/tables/lootboxes.h"
#include "data/tables/pending_rows.h"
#include "platform/time/time_span.h"

namespace ServerData {

// The single row "settings"; the shell binds it as a service with every new store.
class Settings final : public ORV::Data::ContentRow<Settings> {
public:
    static constexpr ORV::Data::TableId Table = ORV::Data::TableId::Settings;
    static constexpr std::string_view Name = "Settings";
    // A TimeSpan, so its entry in Fields() uses Duration; the other times in this row are bare
    // integers and use Int.
    Platform::TimeSpan ServerMaxRequestTrustTime;
    bool ServerSafeReconnectionEnabled = false;
    std::int32_t EffRegMinTime = 0;
    std::int32_t EffRegMaxTime = 0;
    std::int32_t MaxLagWithoutReconnect = 0;
    // Seconds from an account-deletion request to the deletion.
    std::int32_t AccountDeletionTime = 0;

    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        // A source key with no entry here counts as unknown to the row type, so a new key needs a
        // member and an entry. Id is not declared in this class but comes from the base, and still
        // has to be listed.
        return MakeFields(Int("Id", "id", &Settings::Id),
                          Duration("ServerMaxRequestTrustTime", "serverMaxRequestTrustTime",
                                   &Settings::ServerMaxRequestTrustTime),
                          Flag("ServerSafeReconnectionEnabled", "serverSafeReconnectionEnabled",
                               &Settings::ServerSafeReconnectionEnabled),
                          Int("EffRegMinTime", "effRegMinTime", &Settings::EffRegMinTime),
                          Int("EffRegMaxTime", "effRegMaxTime", &Settings::EffRegMaxTime),
                          Int("MaxLagWithoutReconnect", "maxLagWithoutReconnect", &Settings::MaxLagWithoutReconnect),
                          Int("AccountDeletionTime", "accountDeletionTime", &Settings::AccountDeletionTime));
    }
};

class StatSettings final : public ORV::Data::ContentRow<StatSettings> {
public:
    static constexpr ORV::Data::TableId Table = ORV::Data::TableId::StatSettings;
    static constexpr std::string_view Name = "StatSettings";
    // Server-clock seconds between two video-error statistics.
    std::int32_t QlikVideoErrorsStatCooldown = 0;

    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Int("Id", "id", &StatSettings::Id),
                          Int("QlikVideoErrorsStatCooldown", "qlikVideoErrorsStatCooldown",
                              &StatSettings::QlikVideoErrorsStatCooldown));
    }
};

class PushSettings final : public ORV::Data::ContentRow<PushSettings> {
public:
    static constexpr ORV::Data::TableId Table = ORV::Data::TableId::PushSettings;
    static constexpr std::string_view Name = "PushSettings";
    // Bare integers, unlike the TimeSpan in Settings, so code that needs a time span has to
    // convert them.
    std::int32_t BattlePassRefreshSecondsOffset = 0;
    std::int32_t WeeklyPushSeconds = 0;
    std::int32_t DailyPushSeconds = 0;

    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Int("Id", "id", &PushSettings::Id),
                          Int("BattlePassRefreshSecondsOffset", "battlePassRefreshSecondsOffset",
                              &PushSettings::BattlePassRefreshSecondsOffset),
                          Int("WeeklyPushSeconds", "weeklyPushSeconds", &PushSettings::WeeklyPushSeconds),
                          Int("DailyPushSeconds", "dailyPushSeconds", &PushSettings::DailyPushSeconds));
    }
};

class VideoSettings final : public ORV::Data::ContentRow<VideoSettings> {
public:
    static constexpr ORV::Data::TableId Table = ORV::Data::TableId::VideoSettings;
    static constexpr std::string_view Name = "VideoSettings";
    // These hold references by id, not the lootbox rows themselves; read them through the
    // accessors below.
    ORV::Data::IdRef<Lootboxes> _ChestLootbox;
    ORV::Data::IdRef<Lootboxes> _ChestBonusLootbox;
    std::int32_t ChestCooldown = 0;
    std::int32_t ChestProgressLimit = 0;

    // Looks the row up through the reference on each call. Get receives this row and the field
    // name without the underscore, the same name that the Ref entry in Fields() carries.
    const Lootboxes* ChestLootbox() const { return _ChestLootbox.Get(*this, "ChestLootbox"); }
    const Lootboxes* ChestBonusLootbox() const { return _ChestBonusLootbox.Get(*this, "ChestBonusLootbox"); }

    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        // A Ref entry takes one name more than an Int entry: the member's own name with the
        // underscore, then the public name, then the data key.
        return MakeFields(Int("Id", "id", &VideoSettings::Id),
                          Ref("_ChestLootbox", "ChestLootbox", "chestLootbox", &VideoSettings::_ChestLootbox),
                          Ref("_ChestBonusLootbox", "ChestBonusLootbox", "chestBonusLootbox",
                              &VideoSettings::_ChestBonusLootbox),
                          Int("ChestCooldown", "chestCooldown", &VideoSettings::ChestCooldown),
                          Int("ChestProgressLimit", "chestProgressLimit", &VideoSettings::ChestProgressLimit));
    }
};

class TipsSettings final : public ORV::Data::ContentRow<TipsSettings> {
public:
    static constexpr ORV::Data::TableId Table = ORV::Data::TableId::TipsSettings;
    static constexpr std::string_view Name = "TipsSettings";
    // Seconds each tip stays on the search screen.
    std::int32_t Duration = 0;

    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        // Inside this class the plain name Duration means the member, which hides the schema
        // helper of that name. A TimeSpan field added here would have to call the helper by its
        // qualified name.
        return MakeFields(Int("Id", "id", &TipsSettings::Id), Int("Duration", "duration", &TipsSettings::Duration));
    }
};

}  // namespace ServerData

// Each line pairs with a CB_CONTENT_ROW_INSTANCE line in app_settings.cpp; keep the two lists the
// same.
CB_CONTENT_ROW_EXTERN(ServerData::Settings);
CB_CONTENT_ROW_EXTERN(ServerData::StatSettings);
CB_CONTENT_ROW_EXTERN(ServerData::PushSettings);
CB_CONTENT_ROW_EXTERN(ServerData::VideoSettings);
CB_CONTENT_ROW_EXTERN(ServerData::TipsSettings);
