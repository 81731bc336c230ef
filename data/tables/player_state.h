#pragma once
// What the economy rules read and change of the player: currency amounts, the leagues of the
// current and the maximum rating, owned cards and the server's key-value store. The profile
// provides it (the league look-ups go through the content store that the profile is bound to).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ServerData {

class Leagues;

class IPlayerState {
public:
    virtual ~IPlayerState() = default;
    // 0 for a code the profile holds no amount of.
    virtual std::int32_t MoneyAmount(std::int32_t code) const = 0;
    // The league of the current rating, and of the maximum rating; null without leagues.
    virtual const Leagues* CurrentLeague() const = 0;
    virtual const Leagues* MaxLeague() const = 0;
    virtual bool HasCard(std::int32_t cardId) const = 0;
    // The value stored under the key, or nullopt when absent.
    virtual std::optional<std::string> GetValue(std::string_view key) const = 0;
    // Sends the value to the server; the profile keeps it once the server has accepted it.
    virtual void SetValue(std::string_view key, std::string_view value) = 0;

protected:
    IPlayerState() = default;
    IPlayerState(const IPlayerState&) = default;
    IPlayerState& operator=(const IPlayerState&) = default;
};

}  // namespace ServerData
