/*
 * Holds one Tweaks instance per client context and offers bulk operations on its switches. Two
 * walkers pair each field with its asset name, and ReadFields, Dump and DisableAll pass them small
 * functions, so these three share one list of fields. Instance picks the object on first use and
 * then keeps it. The bot fight commands only raise an editor event with a command line.
 */
#include "data/facts/tweaks.h"

#include <nlohmann/json.hpp>

#include "core/env/device.h"
#include "core/events/editor_event.h"
#include "core/events/streams.h"
#include "core/facts/db.h"
#include "core/facts/fact_fields.h"
#include "platform/context/client_context.h"

namespace ORV::Data {
namespace {

struct HeldTweaks {
    std::shared_ptr<Tweaks> Value;
};

// Returns a reference to the slot itself, so assigning or resetting through it changes what the
// context holds.
std::shared_ptr<Tweaks>& Held() { return Platform::ClientContext::Current().Get<HeldTweaks>().Value; }

// Every plain switch, then every observable one, with its asset name.
template <class S, class Plain, class Observable>
void ForEachSwitch(S& t, Plain&& plain, Observable&& observable) {
    // A switch left out of this list is not read, dumped or turned off by DisableAll. S may be
    // const, which lets Dump use the same walker.
    plain("EnableBattleHpLog", t.EnableBattleHpLog);
    plain("ShowBattleUnitIds", t.ShowBattleUnitIds);
    plain("EnableAdvansedBotLogs", t.EnableAdvansedBotLogs);
    plain("OverrideBattleBoost", t.OverrideBattleBoost);
    plain("OverrideBattleFinalBoost", t.OverrideBattleFinalBoost);
    plain("BreakOpponentStartRound", t.BreakOpponentStartRound);
    plain("InfinitePreparation", t.InfinitePreparation);
    plain("ForceShowFightButton", t.ForceShowFightButton);
    plain("ForceSkipBlueMobs", t.ForceSkipBlueMobs);
    plain("ForceSkipRedMobs", t.ForceSkipRedMobs);
    plain("ForceMatchRealPlayer", t.ForceMatchRealPlayer);
    plain("SkipPopupsOnStart", t.SkipPopupsOnStart);
    plain("SkipRateUsPopup", t.SkipRateUsPopup);
    observable("EnableUnitViewLogs", t.EnableUnitViewLogs);
    observable("EnableBattleUnitLogs", t.EnableBattleUnitLogs);
    observable("VisualizeHpInBattle", t.VisualizeHpInBattle);
    observable("VisualizeTalentCooldownInBattle", t.VisualizeTalentCooldownInBattle);
    observable("VisualizeIdsInBattle", t.VisualizeIdsInBattle);
    observable("DisableRegionPinger", t.DisableRegionPinger);
    observable("EmulateDisconnect", t.EmulateDisconnect);
}

// Numbers are kept apart from the switches so that DisableAll does not reach them: a BotId of 7
// stays 7.
template <class S, class F>
void ForEachNumber(S& t, F&& f) {
    f("OverrideBattleBoostFactor", t.OverrideBattleBoostFactor);
    f("OverrideBattleBoostTimer", t.OverrideBattleBoostTimer);
    f("OverrideBattleFinalBoostFactor", t.OverrideBattleFinalBoostFactor);
    f("OverrideBattleFinalBoostTimer", t.OverrideBattleFinalBoostTimer);
    f("RatingMax", t.RatingMax);
    f("BattlePassScores", t.BattlePassScores);
    f("FightsCount", t.FightsCount);
    f("BotId", t.BotId);
}

void RaiseEditorCommand(const std::string& command) {
    Modules::Streams::Core::Streams::Raise(::EditorEvent::RunCommand, command);
}

}  // namespace

std::shared_ptr<Tweaks> Tweaks::Instance() { return InstanceFor(Project::Device::IsEditor()); }

std::shared_ptr<Tweaks> Tweaks::InstanceFor(bool inEditor) {
    auto& held = Held();
    // A held object that the engine no longer counts as alive is dropped and chosen anew. While it
    // is alive, inEditor has no effect.
    if (held && Platform::Engine::IsAlive(held.get())) return held;
    held.reset();
    // Only the editor looks in the database. If it finds no Tweaks there, or on a device, a new
    // object with default values is held instead.
    if (inEditor) held = Facts::DB::GetFirst<Tweaks>();
    if (!held) held = std::make_shared<Tweaks>();
    return held;
}

void Tweaks::ResetForTests() { Held().reset(); }

void Tweaks::DisableAll() {
    // Observable switches are changed through SetValue, so their subscribers hear of it.
    ForEachSwitch(
        *this, [](std::string_view, bool& value) { value = false; },
        [](std::string_view, Switch& value) { value.SetValue(false); });
}

// Names its switches one by one because it covers only battle logging and display; a new switch of
// that sort has to be added here by hand.
void Tweaks::FullBattleLogging() {
    EnableBattleHpLog = true;
    ShowBattleUnitIds = true;
    EnableUnitViewLogs.SetValue(true);
    EnableBattleUnitLogs.SetValue(true);
    VisualizeHpInBattle.SetValue(true);
    VisualizeTalentCooldownInBattle.SetValue(true);
    VisualizeIdsInBattle.SetValue(true);
    EnableAdvansedBotLogs = true;
}

void Tweaks::StartFightWithBotById() const { RaiseEditorCommand("run_certain_bot_fight " + std::to_string(BotId)); }

void Tweaks::StartCoopFightWithBotById() const {
    RaiseEditorCommand("run_certain_bot_fight_coop " + std::to_string(BotId));
}

void Tweaks::ReadFields(const nlohmann::json& fields) {
    ForEachSwitch(
        *this, [&](std::string_view name, bool& value) { Facts::ReadField(fields, name, value); },
        [&](std::string_view name, Switch& value) {
            // Starts from the current value, so a field missing from the JSON leaves the switch as
            // it was. The plain bool is needed because ReadField fills a variable, while the
            // switch is set through SetValue.
            bool read = value.Value();
            Facts::ReadField(fields, name, read);
            value.SetValue(read);
        });
    ForEachNumber(*this, [&](std::string_view name, auto& value) { Facts::ReadField(fields, name, value); });
}

nlohmann::json Tweaks::Dump() const {
    nlohmann::json out = nlohmann::json::object();
    ForEachSwitch(
        *this, [&](std::string_view name, bool value) { out[std::string(name)] = value; },
        [&](std::string_view name, const Switch& value) { out[std::string(name)] = value.Value(); });
    // Adds the numbers to the same flat object as the switches, which is the layout ReadFields
    // expects.
    ForEachNumber(*this, [&](std::string_view name, auto value) { out[std::string(name)] = value; });
    return out;
}

}  // namespace ORV::Data
