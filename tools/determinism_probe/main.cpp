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
#include <vector>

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
#include "tools/cli/command_line.h"
#include "tools/determinism_probe/probe_groups.h"

namespace {

using Platform::Math::CanonicalNaN;
using Platform::Math::Mathf;
using Platform::Math::Quaternion;
using Platform::Math::Vector3;
namespace Portable = Platform::Math::Portable;

using Probe::Bits;
using Probe::Line;

// The double twin of Line. The overloaded Bits picks the 64-bit pattern, so each argument and the
// result take 16 hex digits, NaN made canonical.
void LineD(const char* name, std::initializer_list<double> args, double result) {
    std::printf("%s", name);
    for (double a : args) std::printf(" %016" PRIx64, Bits(a));
    std::printf(" = %016" PRIx64 "\n", Bits(result));
}
// The brackets keep empty text and leading or trailing spaces visible when two outputs are
// compared.
void LineText(const char* name, const std::string& arg, const std::string& result) {
    std::printf("%s [%s] = [%s]\n", name, arg.c_str(), result.c_str());
}

// Arguments for the float functions: a linear spread, powers of ten, multiples of pi/2 (where
// range reduction is hardest), neighbours of 1 and every special value.
std::vector<float> FloatArguments() {
    std::vector<float> v;
    for (int i = -400; i <= 400; ++i) v.push_back(static_cast<float>(i) * 0.025F);
    // Each power is built by repeated rounding steps, so p is a running product and not the
    // nearest float to 10^e. The range ends at 38 because 1e39 exceeds the float maximum; 1e38 *
    // 1.2345 still fits. At -45 p has reached the subnormals.
    for (int e = -45; e <= 38; ++e) {
        float p = 1.0F;
        for (int k = 0; k < (e < 0 ? -e : e); ++k) p = e < 0 ? p / 10.0F : p * 10.0F;
        v.push_back(p);
        v.push_back(-p * 1.2345F);
    }
    // k runs 1, 4, 13, 40 up to 797161, all exact as floats. Odd k lands near the zeros of cos and
    // even k near those of sin, and the two neighbours bracket each point, so a slip in range
    // reduction shows as a changed sign or magnitude.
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
    // The sweep above stops below 0x7F800000, the pattern of infinity, and yields positive values
    // only, so the infinities, NaN, signed zeros and the exact limits are listed by hand.
    for (float x : {0.0F, -0.0F, std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::min(),
                    std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(), Mathf::Infinity,
                    Mathf::NegativeInfinity, std::numeric_limits<float>::quiet_NaN()}) {
        v.push_back(x);
    }
    return v;
}

// The double arguments follow the same plan: a linear spread, a sweep of positive bit patterns
// below infinity, then special values.
std::vector<double> DoubleArguments() {
    std::vector<double> v;
    for (int i = -300; i <= 300; ++i) v.push_back(i * 0.0333);
    for (std::uint64_t b = 1; b < 0x7FF0000000000000ULL; b += 0x000C0FFEE0C0FFEEULL) v.push_back(std::bit_cast<double>(b));
    // 709.78 is just below the point where exp overflows a double and -745.1 just above the one
    // where it underflows to zero; 1e-310 is subnormal, and 1e22 is the largest power of ten a
    // double holds exactly.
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
        // Asin and Acos get only [-1, 1] and NaN. The negated comparison is true for NaN as well,
        // so x == x is what lets NaN through; 1.0000001 and the infinities are skipped.
        if (!(Mathf::Abs(x) <= 1.0F) && x == x) continue;
        Line("Mathf.Asin", {x}, Mathf::Asin(x));
        Line("Mathf.Acos", {x}, Mathf::Acos(x));
    }
    for (int i = -20; i <= 20; ++i) {
        // Both signs of zero matter: at i = 0 the pair is (0, 0), and for negative x the sign of a
        // zero y decides between pi and -pi.
        for (float y : {0.001F, 0.5F, 1.0F, 3.0F, 100.0F, -0.0F, 0.0F}) {
            const float x = static_cast<float>(i) * 0.37F;
            Line("Mathf.Atan2", {y, x}, Mathf::Atan2(y, x));
            Line("Mathf.Atan2", {-y, x}, Mathf::Atan2(-y, x));
        }
    }
    // The pairs reach the edges of pow: a zero base with a negative exponent, negative bases with
    // whole and fractional exponents, and 10^127.9, which is past the float range while 2^127.9 is
    // still inside it.
    for (float base : {0.0F, 0.5F, 2.0F, 2.718F, 10.0F, 1.0001F, -2.0F, -8.0F}) {
        for (float p : {0.0F, 0.5F, 1.0F / 3.0F, 2.0F, 3.0F, -1.5F, 10.0F, 38.0F, 127.9F, -0.0F}) {
            Line("Mathf.Pow", {base, p}, Mathf::Pow(base, p));
        }
    }
}

void QuaternionGroup() {
    for (int i = 0; i < 60; ++i) {
        // a runs from -400 to about 408 degrees, so the angles pass a full turn in both
        // directions.
        const float a = static_cast<float>(i) * 13.7F - 400.0F;
        const Quaternion q = Quaternion::Euler(a, a * 0.3F + 10.0F, -a * 1.7F);
        const Vector3 e = q.EulerAngles();
        // The components are folded into one number with different weights, so swapping two of
        // them changes the line too. These sums have the a * b + c shape themselves and so also
        // depend on contraction being off.
        Line("Quaternion.Euler", {a}, q.X + q.Y * 3.0F + q.Z * 7.0F + q.W * 11.0F);
        Line("Quaternion.EulerAngles", {a}, e.X + e.Y * 3.0F + e.Z * 7.0F);
        const Quaternion r = Quaternion::LookRotation({a, 1.0F, -2.0F * a});
        Line("Quaternion.LookRotation", {a}, r.X + r.Y * 3.0F + r.Z * 7.0F + r.W * 11.0F);
        // The weight goes from exactly 0 to exactly 1 (59 / 59), so both ends of the interpolation
        // are covered.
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
        // The argument serves once as exponent and once as base, since the two take different
        // special cases.
        LineD("Portable.Pow", {1.0001, x}, Portable::Pow(1.0001, x));
        LineD("Portable.Pow", {x, 0.75}, Portable::Pow(x, 0.75));
    }
}

void RandomGroup() {
    using Platform::Random::Generator;
    for (std::uint32_t seed : {0U, 1U, 42U, 123456789U, 0xDEADBEEFU, 0xFFFFFFFFU}) {
        // One generator runs through all the steps below, so adding, removing or reordering a draw
        // changes every later line of that seed. The Value and RangeF lines do not print the seed;
        // their place in the output ties them to it.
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
        // The argument is the bit pattern in decimal here, not hex: 0.1F prints as 1036831949.
        LineText("Text.ToText(float)", std::to_string(Bits(x)), ToText(x));
        LineText("Text.ToFixed", std::to_string(Bits(x)), ToFixed(x, 2));
    }
    for (double x : {0.1, 1.0 / 3.0, 1e300, 5e-324, 2.5, 0.125, 1e21, 123456789.125}) {
        LineText("Text.ToText(double)", std::to_string(Bits(x)), ToText(x));
    }
    // 3.4028235e38 and 3.4028236e38 lie on either side of the point where rounding to float
    // overflows, and 1.00000005960464477539 is just under halfway between 1 and the next float.
    // The rest probe signs, spaces, commas, hex, bare dots and an unfinished exponent.
    for (const char* text : {"0.1", "1e-45", "3.4028235e38", "3.4028236e38", "1e39", "-0", "  2.5", "1,5", "0x10",
                             "7.038531e-26", "1.00000005960464477539", "nan", "inf", "123456789012345678901234567890",
                             "4.9406564584124654e-324", ".5", "5.", "1e"}) {
        // Set beforehand so that a call that fails without writing v still prints defined bits.
        float v = 0.0F;
        const bool ok = ORV::Project::Utils::TryParseFloat(text, v);
        std::printf("Text.TryParseFloat [%s] = %d %08" PRIx32 "\n", text, ok ? 1 : 0, Bits(v));
    }
}

// A content store of a few values for the formulas' paths.
class ProbeStorage final : public ORV::Data::IStorage {
public:
    // Two exact paths have values; any other path falls back to the caller's default.
    float FloatValueByPath(std::string_view path, float defaultValue) override {
        if (path == "talents.fire.damage") return 12.5F;
        if (path == "talents.fire.scale") return 1.0375F;
        return defaultValue;
    }
    std::string GetPhrase(std::string_view code, std::string_view) override { return std::string(code); }
    // The table stays as constructed, and the pointer is valid only as long as this store.
    const ORV::Data::ContentTable<ServerData::Languages>* Languages() override { return &_languages; }
    std::vector<std::string> LanguageTitles() override { return {}; }

private:
    ORV::Data::ContentTable<ServerData::Languages> _languages;
};

void FormulaGroup() {
    ORV::Project::FormulaManager formulas;
    formulas.SetStorage(std::make_shared<ProbeStorage>());
    const ORV::Project::FormulaManager::Variables variables{{"level", 7.0}, {"x", 0.3}};
    // With level 7 and x 0.3, "(1+x)^(level*1.5)" is 1.3^10.5. "2^-1074" is the smallest positive
    // double, far below the smallest positive float, 2^-149.
    for (const char* formula :
         {"2^0.5", "1.0001^10000", "level^2.2", "exp(level/3)", "ln(level)*log10(1234.5)", "sin(x*level)+cos(level)",
          "sin(1e6)", "cos(123456.789)", "talents.fire.damage*talents.fire.scale^level", "r(2.5)+f(-2.5)+c(0.1)",
          "max(sin(level),cos(level))*3", "sqrt(level)*x-1/3", "exp(0.1)^3", "(1+x)^(level*1.5)", "-2^2",
          "2^-1074", "10^-38", "level>3 && x<1"}) {
        try {
            const float v = formulas.Calc(formula, variables);
            std::printf("Formula [%s] = %08" PRIx32 "\n", formula, Bits(v));
        } catch (const std::exception& e) {
            // An error is a result like any other: builds that disagree on whether a formula fails
            // then differ in this line, and the remaining formulas still run.
            std::printf("Formula [%s] = error %s\n", formula, e.what());
        }
    }
}

void EaseGroup() {
    using Platform::Tween::Ease;
    // Walks the enum by its integer values, so an ease placed outside Linear..InOutBounce would
    // not be printed.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        for (int i = 0; i <= 64; ++i) {
            const float t = static_cast<float>(i) / 64.0F;
            Line("Ease.Evaluate", {static_cast<float>(e), t}, Platform::Tween::Evaluate(static_cast<Ease>(e), t));
        }
        // Multiples of 1/64 are exact in binary; this point is not, so it also exercises rounding
        // of t.
        Line("Ease.Evaluate", {static_cast<float>(e), 0.3333333F}, Platform::Tween::Evaluate(static_cast<Ease>(e), 0.3333333F));
    }
}

// Kept out of line so that the operands are not known to the compiler.
[[gnu::noinline]] double MulAdd(double a, double b, double c) { return a * b + c; }
// Floats need their own check because their product is a separate instruction. Here 1 - 2^-30 must
// round to 1, as floats just below 1 are 2^-24 apart.
[[gnu::noinline]] float MulAddF(float a, float b, float c) { return a * b + c; }

// a * b is 1 - 2^-60 (or 1 - 2^-30 for floats), which rounds to 1: rounded then added, the
// sum is 0; fused into one step it is -2^-60.
bool ContractionIsOff() {
    // volatile forces the operands to be read at run time; otherwise the sums could be folded
    // while compiling and prove nothing about the generated code.
    volatile double a = 1.0 + 0x1p-30;
    volatile double b = 1.0 - 0x1p-30;
    volatile double c = -1.0;
    volatile float af = 1.0F + 0x1p-15F;
    volatile float bf = 1.0F - 0x1p-15F;
    volatile float cf = -1.0F;
    // The same sums written in place, since a compiler may fuse an expression in one spot and not
    // in another.
    const double inline_sum = a * b + c;
    const float inline_sumf = af * bf + cf;
    return MulAdd(a, b, c) == 0.0 && MulAddF(af, bf, cf) == 0.0F && inline_sum == 0.0 && inline_sumf == 0.0F;
}

}  // namespace

int main(int argc, char** argv) {
    Tools::Cli::CommandLine line("determinism_probe", "",
                                 "Prints every float result the battle and the content formulas compute, one line per call\n"
                                 "(\"<function> <argument bits> = <result bits>\"); scripts/determinism_check compares the\n"
                                 "output of several builds. Exit code 1 when the compiler fused a * b + c.");
    // A negative code means carry on; zero or more ends the program with that code.
    if (const int code = line.ParseMain(argc, argv); code >= 0) return code;
    // The sink is registered by address, so it must outlive the groups that may log; as a local of
    // main it does.
    Platform::NullLogSink quiet;
    Platform::Log::SetSink(&quiet);
    const bool contractionOff = ContractionIsOff();
    std::printf("Compiler.ContractionOff = %d\n", contractionOff ? 1 : 0);
    // The NaN that the CPU itself makes, before canonicalisation: a note, not compared.
    volatile float minusOne = -1.0F;
    // Uses a plain bit_cast because Bits would replace the NaN with the canonical one.
    std::printf("# raw sqrt(-1) bits %08" PRIx32 "\n", std::bit_cast<std::uint32_t>(Mathf::Sqrt(minusOne)));
    // The order of the groups is the order of the output, so every build to be compared must keep
    // it.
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
    // Fails only after all groups have printed, so the full output can still be compared. The
    // message goes to stderr to stay out of the result lines.
    if (!contractionOff) {
        std::fprintf(stderr, "determinism_probe: a * b + c was fused into one rounding: build with -ffp-contract=off\n");
        return 1;
    }
    return 0;
}
