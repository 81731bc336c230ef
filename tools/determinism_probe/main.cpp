// Prints everything the battle and the content formulas compute from floats, one line per call:
// "<function> <argument bits...> = <result bits>", hex, NaN made canonical. Two builds that must
// agree (g++, clang, arm64, another CPU) give identical output; scripts/determinism_check
// compares them and names the first line that differs. Lines starting with '#' are notes about
// the machine, not compared. Exits 1 when the compiler contracted a * b + c into one rounding.

#include <bit>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/buffs/testing/buff_lockstep.h"
#include "battle/logic/battle_random.h"
#include "battle/logic/coords.h"
#include "battle/logic/frames.h"
#include "battle/loop/testing/headless_battle.h"
#include "battle/views/testing/headless_views.h"
#include "data/tables/game_settings.h"
#include "battle/payloads/payload_registration.h"
#include "battle/targeting/testing/selection_series.h"
#include "battle/testing/lockstep_rig.h"
#include "battle/units/testing/unit_fakes.h"
#include "core/content/storage.h"
#include "core/env/formula_manager.h"
#include "core/utils/random_utils.h"
#include "core/utils/text_utils.h"
#include "platform/log/log.h"
#include "platform/math/canonical_nan.h"
#include "platform/math/mathf.h"
#include "platform/math/portable_math.h"
#include "platform/math/quaternion.h"
#include "platform/random/generator.h"
#include "platform/text/number_text.h"
#include "platform/tween/ease.h"
#include "battle/loop/testing/headless_pack.h"
#include "battle/loop/testing/squads_file.h"
#include "battle/views/testing/pack_templates.h"
#include "tools/cli/command_line.h"

namespace {

using Platform::Math::CanonicalNaN;
using Platform::Math::Mathf;
using Platform::Math::Quaternion;
using Platform::Math::Vector3;
namespace Portable = Platform::Math::Portable;

std::uint32_t Bits(float v) { return std::bit_cast<std::uint32_t>(CanonicalNaN(v)); }
std::uint64_t Bits(double v) { return std::bit_cast<std::uint64_t>(CanonicalNaN(v)); }

void Line(const char* name, std::initializer_list<float> args, float result) {
    std::printf("%s", name);
    for (float a : args) std::printf(" %08" PRIx32, Bits(a));
    std::printf(" = %08" PRIx32 "\n", Bits(result));
}
void LineD(const char* name, std::initializer_list<double> args, double result) {
    std::printf("%s", name);
    for (double a : args) std::printf(" %016" PRIx64, Bits(a));
    std::printf(" = %016" PRIx64 "\n", Bits(result));
}
void LineText(const char* name, const std::string& arg, const std::string& result) {
    std::printf("%s [%s] = [%s]\n", name, arg.c_str(), result.c_str());
}

// Arguments for the float functions: a linear spread, powers of ten, multiples of pi/2 (where
// range reduction is hardest), neighbours of 1 and every special value.
std::vector<float> FloatArguments() {
    std::vector<float> v;
    for (int i = -400; i <= 400; ++i) v.push_back(static_cast<float>(i) * 0.025F);
    for (int e = -45; e <= 38; ++e) {
        float p = 1.0F;
        for (int k = 0; k < (e < 0 ? -e : e); ++k) p = e < 0 ? p / 10.0F : p * 10.0F;
        v.push_back(p);
        v.push_back(-p * 1.2345F);
    }
    for (int k = 1; k <= 2000001; k = k * 3 + 1) {
        const float m = static_cast<float>(k) * Mathf::PI * 0.5F;
        v.push_back(m);
        v.push_back(std::nextafter(m, 0.0F));
        v.push_back(std::nextafter(m, 1e30F));
    }
    for (float x : {1.0F, 0.5F, 0.99999994F, 1.0000001F, 0.70710677F}) {
        v.push_back(x);
        v.push_back(-x);
    }
    // A bit-pattern sweep over every exponent.
    for (std::uint32_t b = 0x00000001U; b < 0x7F800000U; b += 0x00C0FFEEU) v.push_back(std::bit_cast<float>(b));
    for (float x : {0.0F, -0.0F, std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::min(),
                    std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(), Mathf::Infinity,
                    Mathf::NegativeInfinity, std::numeric_limits<float>::quiet_NaN()}) {
        v.push_back(x);
    }
    return v;
}

std::vector<double> DoubleArguments() {
    std::vector<double> v;
    for (int i = -300; i <= 300; ++i) v.push_back(i * 0.0333);
    for (std::uint64_t b = 1; b < 0x7FF0000000000000ULL; b += 0x000C0FFEE0C0FFEEULL) v.push_back(std::bit_cast<double>(b));
    for (double x : {0.0, -0.0, 1.0, -1.0, 1e-310, 1e300, 709.78, -745.1, 1e22, 1.5707963267948966,
                     std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN()}) {
        v.push_back(x);
    }
    return v;
}

void MathfGroup() {
    const std::vector<float> args = FloatArguments();
    for (float x : args) {
        Line("Mathf.Sin", {x}, Mathf::Sin(x));
        Line("Mathf.Cos", {x}, Mathf::Cos(x));
        Line("Mathf.Tan", {x}, Mathf::Tan(x));
        Line("Mathf.Sqrt", {x}, Mathf::Sqrt(x));
    }
    for (float x : args) {
        if (!(Mathf::Abs(x) <= 1.0F) && x == x) continue;
        Line("Mathf.Asin", {x}, Mathf::Asin(x));
        Line("Mathf.Acos", {x}, Mathf::Acos(x));
    }
    for (int i = -20; i <= 20; ++i) {
        for (float y : {0.001F, 0.5F, 1.0F, 3.0F, 100.0F, -0.0F, 0.0F}) {
            const float x = static_cast<float>(i) * 0.37F;
            Line("Mathf.Atan2", {y, x}, Mathf::Atan2(y, x));
            Line("Mathf.Atan2", {-y, x}, Mathf::Atan2(-y, x));
        }
    }
    for (float base : {0.0F, 0.5F, 2.0F, 2.718F, 10.0F, 1.0001F, -2.0F, -8.0F}) {
        for (float p : {0.0F, 0.5F, 1.0F / 3.0F, 2.0F, 3.0F, -1.5F, 10.0F, 38.0F, 127.9F, -0.0F}) {
            Line("Mathf.Pow", {base, p}, Mathf::Pow(base, p));
        }
    }
}

void QuaternionGroup() {
    for (int i = 0; i < 60; ++i) {
        const float a = static_cast<float>(i) * 13.7F - 400.0F;
        const Quaternion q = Quaternion::Euler(a, a * 0.3F + 10.0F, -a * 1.7F);
        const Vector3 e = q.EulerAngles();
        Line("Quaternion.Euler", {a}, q.X + q.Y * 3.0F + q.Z * 7.0F + q.W * 11.0F);
        Line("Quaternion.EulerAngles", {a}, e.X + e.Y * 3.0F + e.Z * 7.0F);
        const Quaternion r = Quaternion::LookRotation({a, 1.0F, -2.0F * a});
        Line("Quaternion.LookRotation", {a}, r.X + r.Y * 3.0F + r.Z * 7.0F + r.W * 11.0F);
        const Quaternion s = Quaternion::Slerp(q, r, static_cast<float>(i) / 59.0F);
        Line("Quaternion.Slerp", {a}, s.X + s.Y * 3.0F + s.Z * 7.0F + s.W * 11.0F);
        Line("Quaternion.Angle", {a}, Quaternion::Angle(q, r));
    }
}

void PortableGroup() {
    for (double x : DoubleArguments()) {
        LineD("Portable.Exp", {x}, Portable::Exp(x));
        LineD("Portable.Log", {x}, Portable::Log(x));
        LineD("Portable.Log10", {x}, Portable::Log10(x));
        LineD("Portable.Sin", {x}, Portable::Sin(x));
        LineD("Portable.Cos", {x}, Portable::Cos(x));
        LineD("Portable.Tan", {x}, Portable::Tan(x));
        LineD("Portable.Atan", {x}, Portable::Atan(x));
        LineD("Portable.Pow", {1.0001, x}, Portable::Pow(1.0001, x));
        LineD("Portable.Pow", {x, 0.75}, Portable::Pow(x, 0.75));
    }
}

void RandomGroup() {
    using Platform::Random::Generator;
    for (std::uint32_t seed : {0U, 1U, 42U, 123456789U, 0xDEADBEEFU, 0xFFFFFFFFU}) {
        Generator g(seed);
        for (int i = 0; i < 32; ++i) std::printf("Generator.NextUInt %08" PRIx32 " = %08" PRIx32 "\n", seed, g.NextUInt());
        for (int i = 0; i < 16; ++i) std::printf("Generator.Range %08" PRIx32 " = %d\n", seed, g.Range(-1000, 1000));
        for (int i = 0; i < 16; ++i) Line("Generator.Value", {}, g.Value());
        for (int i = 0; i < 16; ++i) Line("Generator.RangeF", {-3.5F, 12.25F}, g.Range(-3.5F, 12.25F));
        std::vector<int> list(17);
        for (int i = 0; i < 17; ++i) list[static_cast<std::size_t>(i)] = i;
        ORV::Project::Utils::Shuffle(list, g);
        std::printf("Utils.Shuffle %08" PRIx32 " =", seed);
        for (int v : list) std::printf(" %d", v);
        std::printf("\n");
        for (int i = 0; i < 8; ++i) std::printf("Utils.GetRandom %08" PRIx32 " = %d\n", seed, ORV::Project::Utils::GetRandom(list, g));
    }
}

void TextGroup() {
    using Platform::Text::ToFixed;
    using Platform::Text::ToText;
    for (float x : {0.1F, 1.0F / 3.0F, 1e20F, 1e-5F, 123456.79F, 16777217.0F, 3.4028235e38F, 1.4e-45F, -0.0F,
                    0.3F, 2.5F, 1e15F, 9.999999e14F}) {
        LineText("Text.ToText(float)", std::to_string(Bits(x)), ToText(x));
        LineText("Text.ToFixed", std::to_string(Bits(x)), ToFixed(x, 2));
    }
    for (double x : {0.1, 1.0 / 3.0, 1e300, 5e-324, 2.5, 0.125, 1e21, 123456789.125}) {
        LineText("Text.ToText(double)", std::to_string(Bits(x)), ToText(x));
    }
    for (const char* text : {"0.1", "1e-45", "3.4028235e38", "3.4028236e38", "1e39", "-0", "  2.5", "1,5", "0x10",
                             "7.038531e-26", "1.00000005960464477539", "nan", "inf", "123456789012345678901234567890",
                             "4.9406564584124654e-324", ".5", "5.", "1e"}) {
        float v = 0.0F;
        const bool ok = ORV::Project::Utils::TryParseFloat(text, v);
        std::printf("Text.TryParseFloat [%s] = %d %08" PRIx32 "\n", text, ok ? 1 : 0, Bits(v));
    }
}

// A content store of a few values for the formulas' paths.
class ProbeStorage final : public ORV::Data::IStorage {
public:
    float FloatValueByPath(std::string_view path, float defaultValue) override {
        if (path == "talents.fire.damage") return 12.5F;
        if (path == "talents.fire.scale") return 1.0375F;
        return defaultValue;
    }
    std::string GetPhrase(std::string_view code, std::string_view) override { return std::string(code); }
    const ORV::Data::ContentTable<ServerData::Languages>* Languages() override { return &_languages; }
    std::vector<std::string> LanguageTitles() override { return {}; }

private:
    ORV::Data::ContentTable<ServerData::Languages> _languages;
};

void FormulaGroup() {
    ORV::Project::FormulaManager formulas;
    formulas.SetStorage(std::make_shared<ProbeStorage>());
    const ORV::Project::FormulaManager::Variables variables{{"level", 7.0}, {"x", 0.3}};
    for (const char* formula :
         {"2^0.5", "1.0001^10000", "level^2.2", "exp(level/3)", "ln(level)*log10(1234.5)", "sin(x*level)+cos(level)",
          "sin(1e6)", "cos(123456.789)", "talents.fire.damage*talents.fire.scale^level", "r(2.5)+f(-2.5)+c(0.1)",
          "max(sin(level),cos(level))*3", "sqrt(level)*x-1/3", "exp(0.1)^3", "(1+x)^(level*1.5)", "-2^2",
          "2^-1074", "10^-38", "level>3 && x<1"}) {
        try {
            const float v = formulas.Calc(formula, variables);
            std::printf("Formula [%s] = %08" PRIx32 "\n", formula, Bits(v));
        } catch (const std::exception& e) {
            std::printf("Formula [%s] = error %s\n", formula, e.what());
        }
    }
}

void EaseGroup() {
    using Platform::Tween::Ease;
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        for (int i = 0; i <= 64; ++i) {
            const float t = static_cast<float>(i) / 64.0F;
            Line("Ease.Evaluate", {static_cast<float>(e), t}, Platform::Tween::Evaluate(static_cast<Ease>(e), t));
        }
        Line("Ease.Evaluate", {static_cast<float>(e), 0.3333333F}, Platform::Tween::Evaluate(static_cast<Ease>(e), 0.3333333F));
    }
}

// Kept out of line so that the operands are not known to the compiler.
[[gnu::noinline]] double MulAdd(double a, double b, double c) { return a * b + c; }
[[gnu::noinline]] float MulAddF(float a, float b, float c) { return a * b + c; }

// a * b is 1 - 2^-60 (or 1 - 2^-30 for floats), which rounds to 1: rounded then added, the
// sum is 0; fused into one step it is -2^-60.
bool ContractionIsOff() {
    volatile double a = 1.0 + 0x1p-30;
    volatile double b = 1.0 - 0x1p-30;
    volatile double c = -1.0;
    volatile float af = 1.0F + 0x1p-15F;
    volatile float bf = 1.0F - 0x1p-15F;
    volatile float cf = -1.0F;
    const double inline_sum = a * b + c;
    const float inline_sumf = af * bf + cf;
    return MulAdd(a, b, c) == 0.0 && MulAddF(af, bf, cf) == 0.0F && inline_sum == 0.0 && inline_sumf == 0.0F;
}

}  // namespace

// The battle's frame arithmetic, cells, payload bytes, shared generator and the lockstep rig's
// digest after a scripted round: every client of a battle must get these bits.
void BattleGroup() {
    namespace Logic = ORV::Battle::Logic;
    namespace Payloads = ORV::Battle::Payloads;
    const Logic::BoostTimings timings[] = {{60, 2, 30, 3}, {0, 1, 0, 3}, {90, 1.5F, 45, 2.25F}, {Logic::MaxValue, 2, 0, 3}};
    for (const auto& b : timings) {
        for (int i = 0; i <= 400; ++i) {
            const float t = static_cast<float>(i) * 0.4375F;
            std::printf("Battle.GetFrames %08" PRIx32 " %08" PRIx32 " %08" PRIx32 " %08" PRIx32 " %08" PRIx32
                        " = %d\n",
                        Bits(t), Bits(b.BoostTimer), Bits(b.BoostFactor), Bits(b.FinalBoostTimer),
                        Bits(b.FinalBoostFactor), Logic::GetFrames(t, b));
        }
        std::printf("Battle.GetFrames MaxValue = %d\n", Logic::GetFrames(Logic::MaxValue, b));
    }
    for (int i = -50; i <= 50; ++i) {
        const float t = static_cast<float>(i) * 0.1F;
        std::printf("Battle.SecondsToFrames %08" PRIx32 " = %d\n", Bits(t), Logic::SecondsToFrames(t));
    }
    const Logic::FieldSize field{6, 8};
    for (int row = -1; row <= 8; ++row) {
        for (int col = -1; col <= 6; ++col) {
            const Logic::Coords c(row, col);
            const auto t = c.Transpose(field);
            const auto v = c.Inverse(field);
            std::printf("Battle.Coords %d %d = %d %d %d %d %d\n", row, col, t.Row, t.Col, v.Row, v.Col,
                        c.IsInside(field) ? 1 : 0);
        }
    }
    Modules::Network::PayloadSerializer serializer;
    Platform::Relay::PayloadRegistry registry;
    Payloads::RegisterBattlePayloads(serializer, registry);
    auto print = [&](const char* name, const std::any& content) {
        std::vector<std::uint8_t> bytes;
        registry.Encode(content, bytes);
        std::printf("Battle.Payload %s =", name);
        for (auto b : bytes) std::printf(" %02x", b);
        std::printf("\n");
    };
    Payloads::SharedState state;
    state.States.resize(2);
    state.States[0].PlayerId = -1;
    state.States[0].PickTimer = 2.5F;
    state.States[1].SquadInfo.resize(1);
    state.PrepareDuration = 21.0F;
    print("ResetSharedStateData", Payloads::ResetSharedStateData::Create(state));
    print("PlayerEndRoundData", Payloads::PlayerEndRoundData::Create(true, false, {Logic::WinnerType::Red}, {{3, 40}}, 3599));
    print("SendSmileData", Payloads::SendSmileData::Create(7, 2));
    Logic::BattleRandom rand;
    rand.Seed(1234);
    for (int i = 0; i < 8; ++i) std::printf("Battle.Rand.NextUInt = %08" PRIx32 "\n", rand.NextUInt());
    for (int i = 0; i < 8; ++i) std::printf("Battle.Rand.Range = %d\n", rand.Range(0, 1000));
    for (int i = 0; i < 8; ++i) Line("Battle.Rand.Value", {}, rand.Value());
    for (std::size_t clients : {2U, 4U}) {
        ORV::Battle::Testing::LockstepRig rig(clients, 1234);
        for (std::size_t p = 0; p < clients; ++p) {
            const auto id = static_cast<std::int32_t>(p + 1);
            rig.Raise(0, Payloads::PlayerStartRoundData::Create(id, 1, p == 0, {{Payloads::ShopCard(id, 7, 1)}}));
        }
        rig.Tick();
        rig.AdvanceFrames(3599);
        std::printf("Battle.Rig %zu = %016" PRIx64 " %016" PRIx64 "\n", clients, rig.Digest(0), rig.Digest(clients - 1));
    }
    // The buff script of every kind, Blue and Red client, after each frame.
    ORV::Battle::Testing::BuffLockstep buffs;
    while (buffs.Step()) {
        std::printf("Battle.Buffs %d = %016" PRIx64 " %016" PRIx64 "\n", buffs.Frame() - 1, buffs.Digest(0), buffs.Digest(1));
    }
}

// The ids each filter x sort pair selects on the selection series' field (shuffles drawn from a
// fixed seed), then every unit's attack target and remaining walk.
void TargetingGroup() {
    ORV::Battle::Testing::SelectionSeries series;
    ORV::Battle::Testing::SelectionServices services;
    ORV::Battle::Testing::SelectionSeries::Place(services.Field);
    services.Field.Context.Rand.Seed(2024);
    const auto result = series.Run(services, false);
    for (const auto& step : result.Steps) {
        std::printf("Targeting.Select %d %d %d =", step.Caster, static_cast<int>(step.Filter), static_cast<int>(step.Sort));
        for (const std::int32_t id : step.Ids) std::printf(" %d", id);
        std::printf("\n");
    }
    for (const auto& attack : result.Attacks) {
        std::printf("Targeting.Attack %d = %d %08" PRIx32 "\n", attack.Unit, attack.Target, Bits(attack.NextAttackDistance));
    }
}

// A unit's damage under stacked damage buffs (each castle hit of the sample pack's Dragon adds a
// x1.25 rage), from the int range to past it and to infinity, and a unit taking that hit: the
// float-to-int conversions at the edge are where x86-64 and arm64 part when they are plain casts.
void DamageGroup() {
    namespace Testing = ORV::Battle::Testing;
    namespace Logic = ORV::Battle::Logic;
    Testing::RecordingUnitEvents events;
    const auto attackerCard = Testing::MakeUnitCard({.Id = 7, .Hp = 900, .Damage = 90});
    const auto victimCard = Testing::MakeUnitCard({.Id = 2, .Hp = 2000, .Damage = 10, .Subunits = 4});
    for (const float factor : {1.25F, -1.25F}) {
        for (int count = 0; count <= 400; count += 3) {
            Testing::UnitParts attackerParts, victimParts;
            auto attacker = Testing::MakeUnit(*attackerCard, &events, &attackerParts);
            auto victim = Testing::MakeUnit(*victimCard, &events, &victimParts);
            for (auto [unit, id] : {std::pair{attacker.get(), 1}, std::pair{victim.get(), 2}}) {
                Logic::BattleUnitInitConf conf(id);
                conf.BuffFactor = 1;
                unit->Init(conf);
            }
            std::vector<Testing::FixedModifier> rages(static_cast<std::size_t>(count));
            for (auto& rage : rages) {
                rage.Factor = factor;
                attackerParts.Holder->Damage.push_back(&rage);
            }
            const std::int32_t damage = attacker->GetDamage(0);
            victim->TakeDamage(*attacker, damage, 0);
            std::printf("Battle.Damage %08" PRIx32 " %d = %d %d %d\n", Bits(factor), count, damage, victim->Hp,
                        victim->AliveSubunits);
            attackerParts.Holder->Damage.clear();
        }
    }
}

// battle_sim's battles on one pack: the master's digest at the start of every frame of every
// round, and the result. `bot`: a bot row that plays every seat (its choices, shops and think
// times then decide the squads).
void HeadlessBattles(const std::filesystem::path& content, std::initializer_list<const char*> files,
                     std::int32_t bot = 0) {
    const std::filesystem::path root = CB_SOURCE_DIR;
    ORV::Battle::Testing::SimPack pack;
    ORV::Battle::Testing::LoadSimPack(content, root / "assets/Content/Facts", pack);
    // The cards' view templates time the fight with their animation lengths.
    const auto templates = ORV::Battle::Views::Testing::PackTemplates(root / "assets", pack.Storage);
    const ORV::Battle::Testing::HeadlessContent headless{pack.Storage, pack.Settings, pack.Tweaks, templates.Durations(),
                                                         templates.AttackAnimations()};
    for (const char* file : files) {
        auto input =
            ORV::Battle::Testing::ParseSquads(ORV::Battle::Testing::ReadTextFile(root / "tools/battle_sim/battles" / file));
        for (auto& seat : input.Seats) seat.Bot = bot;
        const char* group = bot != 0 ? "Battle.HeadlessBots" : "Battle.Headless";
        ORV::Battle::Testing::HeadlessOptions options;
        options.Seed = bot != 0 ? 3 : 1;
        const auto result = ORV::Battle::Testing::HeadlessBattle(headless, input, options).Run();
        for (const auto& round : result.Rounds) {
            const auto& digests = round.Digests[0];
            for (std::size_t frame = 0; frame < digests.size(); ++frame) {
                std::printf("%s %s %d %zu = %016" PRIx64 "\n", group, file, round.Index, frame, digests[frame]);
            }
            std::printf("%s %s %d end = %d %d %d\n", group, file, round.Index, round.Verdict.LastFrame,
                        round.BlueCastles[0], round.RedCastles[0]);
        }
        std::printf("%s %s winner = %s\n", group, file, ORV::Battle::Testing::WinnerName(result.Winner).c_str());
    }
}

// The same battles with views on every client: whether every client's digest of every frame
// equals the run without views.
void HeadlessViewsBattles(const std::filesystem::path& content, std::initializer_list<const char*> files) {
    const std::filesystem::path root = CB_SOURCE_DIR;
    ORV::Battle::Testing::SimPack pack;
    ORV::Battle::Testing::LoadSimPack(content, root / "assets/Content/Facts", pack);
    const auto templates = std::make_shared<const ORV::Battle::Views::CardViewTemplates>(
        ORV::Battle::Views::Testing::PackTemplates(root / "assets", pack.Storage));
    const ORV::Battle::Testing::HeadlessContent headless{pack.Storage, pack.Settings, pack.Tweaks, templates->Durations(),
                                                         templates->AttackAnimations()};
    const auto* game = pack.Storage.GameSettings();
    for (const char* file : files) {
        const auto input =
            ORV::Battle::Testing::ParseSquads(ORV::Battle::Testing::ReadTextFile(root / "tools/battle_sim/battles" / file));
        ORV::Battle::Testing::HeadlessOptions options;
        options.Seed = 1;
        const auto plain = ORV::Battle::Testing::HeadlessBattle(headless, input, options).Run();
        options.Views = ORV::Battle::Views::Testing::ViewsOn(
            {.Skeleton = headless.Skeleton, .Settings = &pack.Settings, .Templates = templates,
             .HpInCell = game != nullptr ? game->HpInCell : 0});
        const auto drawn = ORV::Battle::Testing::HeadlessBattle(headless, input, options).Run();
        bool same = plain.Rounds.size() == drawn.Rounds.size();
        for (std::size_t r = 0; same && r < plain.Rounds.size(); ++r) same = plain.Rounds[r].Digests == drawn.Rounds[r].Digests;
        std::printf("Battle.HeadlessViews %s same = %d\n", file, same ? 1 : 0);
    }
}

void HeadlessGroup() {
    const std::filesystem::path root = CB_SOURCE_DIR;
    HeadlessBattles(root / "assets/Storage/en", {"duel.json", "coop.json"});
    // The sample pack's default bot on every seat.
    HeadlessBattles(root / "assets/Storage/en", {"duel.json", "coop.json"}, 1);
    // Views on every client change no digest.
    HeadlessViewsBattles(root / "assets/Storage/en", {"duel.json", "coop.json"});
    // The talents pack is compiled in the host build; a build that cannot find it prints nothing.
    const std::filesystem::path talents = CB_TALENTS_PACK;
    if (std::filesystem::is_directory(talents)) HeadlessBattles(talents, {"talents_duel.json", "talents_coop.json"});
}

int main(int argc, char** argv) {
    Tools::Cli::CommandLine line("determinism_probe", "",
                                 "Prints every float result the battle and the content formulas compute, one line per call\n"
                                 "(\"<function> <argument bits> = <result bits>\"); scripts/determinism_check compares the\n"
                                 "output of several builds. Exit code 1 when the compiler fused a * b + c.");
    if (const int code = line.ParseMain(argc, argv); code >= 0) return code;
    Platform::NullLogSink quiet;
    Platform::Log::SetSink(&quiet);
    const bool contractionOff = ContractionIsOff();
    std::printf("Compiler.ContractionOff = %d\n", contractionOff ? 1 : 0);
    // The NaN that the CPU itself makes, before canonicalisation: a note, not compared.
    volatile float minusOne = -1.0F;
    std::printf("# raw sqrt(-1) bits %08" PRIx32 "\n", std::bit_cast<std::uint32_t>(Mathf::Sqrt(minusOne)));
    MathfGroup();
    QuaternionGroup();
    PortableGroup();
    RandomGroup();
    TextGroup();
    FormulaGroup();
    EaseGroup();
    BattleGroup();
    TargetingGroup();
    DamageGroup();
    HeadlessGroup();
    if (!contractionOff) {
        std::fprintf(stderr, "determinism_probe: a * b + c was fused into one rounding: build with -ffp-contract=off\n");
        return 1;
    }
    return 0;
}
