#pragma once
// The text tables: localized phrases by code (served by Storage::GetPhrase), the languages the
// settings screen offers, and the tips of the search screen.

#include <string>
#include <string_view>
#include <tuple>

#include "data/content/content_refs.h"
#include "data/content/content_row.h"

namespace ServerData {

class Leagues;

class Phrases final : public ORV::Data::ContentRow<Phrases> {
public:
    static constexpr ORV::Data::TableId Table = ORV::Data::TableId::Phrases;
    static constexpr std::string_view Name = "Phrases";
    std::string Code;

    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Int("Id", "id", &Phrases::Id), Text("Code", "code", &Phrases::Code),
                          Text("Title", "title", &Phrases::Title));
    }
};

class Languages final : public ORV::Data::ContentRow<Languages> {
public:
    static constexpr ORV::Data::TableId Table = ORV::Data::TableId::Languages;
    static constexpr std::string_view Name = "Languages";
    // The language code, compared with the player's chosen language.
    std::string Language;
    std::string Symbols;
    std::string SocIcon;
    std::string SocURL;
    // Only ready languages are offered.
    bool IsReady = false;

    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Int("Id", "id", &Languages::Id),           Text("Title", "title", &Languages::Title),
                          Text("Language", "language", &Languages::Language), Text("Symbols", "symbols", &Languages::Symbols),
                          Text("SocIcon", "socIcon", &Languages::SocIcon),   Text("SocURL", "socURL", &Languages::SocURL),
                          Flag("IsReady", "isReady", &Languages::IsReady));
    }
};

class Tips final : public ORV::Data::ContentRow<Tips> {
public:
    static constexpr ORV::Data::TableId Table = ORV::Data::TableId::Tips;
    static constexpr std::string_view Name = "Tips";
    // The league from which the tip is shown.
    ORV::Data::IdRef<Leagues> _LeagueId;
    std::string Text;

    const Leagues* LeagueId() const { return _LeagueId.Get(*this, "LeagueId"); }

    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Int("Id", "id", &Tips::Id), Ref("_LeagueId", "LeagueId", "leagueId", &Tips::_LeagueId),
                          ORV::Data::Schema::Text("Text", "text", &Tips::Text));
    }
};

}  // namespace ServerData

// Last: leagues reach this header again through their rewards, which need the phrases complete.
#include "data/tables/leagues.h"

CB_CONTENT_ROW_EXTERN(ServerData::Phrases);
CB_CONTENT_ROW_EXTERN(ServerData::Languages);
CB_CONTENT_ROW_EXTERN(ServerData::Tips);
