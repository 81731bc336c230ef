/*
 * Evaluates a formula with a muParser instance built anew for each call. Calc installs its own
 * operators and functions, defines the given variables, and lets ReadParameter supply every other
 * name from the content store. The evaluator holds plain pointers to variable values, so the
 * containers behind them must outlive the evaluation and never move their elements.
 */
#include "core/env/formula_manager.h"

#include <muParser.h>

#include <cmath>
#include <deque>
#include <optional>
#include <stdexcept>

#include "core/content/storage.h"
#include "core/utils/text_utils.h"
#include "platform/log/log.h"
#include "platform/math/portable_math.h"
#include "platform/text/number_text.h"

namespace ORV::Project {

namespace {

using Platform::Text::ToText;

// What the parameter callback of one evaluation needs: the store and stable storage for the
// values it hands to the evaluator.
struct Evaluation {
    Data::IStorage& Storage;
    // A deque leaves existing elements in place on push_back; a vector could reallocate and leave
    // the evaluator with dangling pointers.
    std::deque<double> Values;
};

double* ReadParameter(const char* name, void* userData) {
    auto& evaluation = *static_cast<Evaluation*>(userData);
    const std::string_view path(name);
    if (path == "_") {
        evaluation.Values.push_back(0.0);
        return &evaluation.Values.back();
    }
    const float value = evaluation.Storage.FloatValueByPath(path, 0.0F);
    Platform::Log::Info(Utils::F("#formula# Parameter: {0} = {1}", path, ToText(value)));
    // Widening keeps the float's rounding: a stored 0.1 becomes about 0.1000000015, so comparing
    // it with the literal 0.1 by == gives 0.
    evaluation.Values.push_back(static_cast<double>(value));
    return &evaluation.Values.back();
}

// One function the evaluator may call; Own computes the result this service sets itself.
struct Function {
    const char* Name;
    // An empty result tells CallOne to use Builtin instead.
    std::optional<float> (*Own)(float x);
    double (*Builtin)(double x);
};

// nearbyint sends halves to the even neighbour in the default rounding mode; the small offset
// lifts them first. So 2.5 becomes 2.5001 and gives 3 instead of 2, while -2.5 gives -2.
std::optional<float> Round(float x) { return std::nearbyint(x + 0.0001F); }
std::optional<float> Floor(float x) { return std::floor(x); }
std::optional<float> Ceiling(float x) { return std::ceil(x); }
std::optional<float> NotOwn(float) { return std::nullopt; }

double Sign(double x) { return x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0); }
double Abs(double x) { return std::fabs(x); }
double Sqrt(double x) { return std::sqrt(x); }
double Exp(double x) { return Platform::Math::Portable::Exp(x); }
double Ln(double x) { return Platform::Math::Portable::Log(x); }
double Log10(double x) { return Platform::Math::Portable::Log10(x); }
double Sin(double x) { return Platform::Math::Portable::Sin(x); }
double Cos(double x) { return Platform::Math::Portable::Cos(x); }

// Names are case-sensitive in the evaluator, hence two entries for each rounding function. Builtin
// may be null only where Own always returns a value.
const Function OneArgument[] = {
    {"r", Round, nullptr},   {"R", Round, nullptr},   {"f", Floor, nullptr},  {"F", Floor, nullptr},
    {"c", Ceiling, nullptr}, {"C", Ceiling, nullptr}, {"abs", NotOwn, Abs},   {"sqrt", NotOwn, Sqrt},
    {"sign", NotOwn, Sign},  {"exp", NotOwn, Exp},    {"ln", NotOwn, Ln},     {"log10", NotOwn, Log10},
    {"sin", NotOwn, Sin},    {"cos", NotOwn, Cos},
};

void LogCall(const char* name, float x, const std::optional<float>& result) {
    Platform::Log::Info(Utils::F("#formula# Function: {0}({1}) = {2}", name, ToText(x), result ? ToText(*result) : ""));
}

double CallOne(void* userData, double argument) {
    const auto& function = *static_cast<const Function*>(userData);
    // The rounding functions and the log see the float, the built-in ones the full double.
    // f(2.9999999999) therefore gives 3, because the argument becomes 3 as a float before the
    // floor is taken.
    const auto x = static_cast<float>(argument);
    const std::optional<float> own = function.Own(x);
    LogCall(function.Name, x, own);
    return own ? static_cast<double>(*own) : function.Builtin(argument);
}

// The evaluator's own operators, replaced by these with the same precedence and associativity:
// its power operator calls the C library's pow, and its fused steps (a * x + b) are compiled
// into the library with whatever contraction its build allowed.
double Add(double a, double b) { return a + b; }
double Subtract(double a, double b) { return a - b; }
double Multiply(double a, double b) { return a * b; }
double Divide(double a, double b) { return a / b; }
double Power(double a, double b) { return Platform::Math::Portable::Pow(a, b); }
double Less(double a, double b) { return a < b ? 1.0 : 0.0; }
double Greater(double a, double b) { return a > b ? 1.0 : 0.0; }
double LessOrEqual(double a, double b) { return a <= b ? 1.0 : 0.0; }
double GreaterOrEqual(double a, double b) { return a >= b ? 1.0 : 0.0; }
double Equal(double a, double b) { return a == b ? 1.0 : 0.0; }
double NotEqual(double a, double b) { return a != b ? 1.0 : 0.0; }
// Both operands arrive already computed, so there is no short circuit: names on the right are read
// and logged even when the left side is 0.
double And(double a, double b) { return a != 0.0 && b != 0.0 ? 1.0 : 0.0; }
double Or(double a, double b) { return a != 0.0 || b != 0.0 ? 1.0 : 0.0; }

void DefineOperators(mu::Parser& parser) {
    // Must come first, because the evaluator refuses to define an operator whose name clashes with
    // an enabled built-in one.
    parser.EnableBuiltInOprt(false);
    parser.DefineOprt("+", Add, mu::prADD_SUB, mu::oaLEFT, true);
    parser.DefineOprt("-", Subtract, mu::prADD_SUB, mu::oaLEFT, true);
    parser.DefineOprt("*", Multiply, mu::prMUL_DIV, mu::oaLEFT, true);
    parser.DefineOprt("/", Divide, mu::prMUL_DIV, mu::oaLEFT, true);
    // Right associative, so 2^3^2 is 2^9 = 512 and not 8^2 = 64.
    parser.DefineOprt("^", Power, mu::prPOW, mu::oaRIGHT, true);
    parser.DefineOprt("<", Less, mu::prCMP, mu::oaLEFT, true);
    parser.DefineOprt(">", Greater, mu::prCMP, mu::oaLEFT, true);
    parser.DefineOprt("<=", LessOrEqual, mu::prCMP, mu::oaLEFT, true);
    parser.DefineOprt(">=", GreaterOrEqual, mu::prCMP, mu::oaLEFT, true);
    parser.DefineOprt("==", Equal, mu::prCMP, mu::oaLEFT, true);
    parser.DefineOprt("!=", NotEqual, mu::prCMP, mu::oaLEFT, true);
    parser.DefineOprt("&&", And, mu::prLAND, mu::oaLEFT, true);
    parser.DefineOprt("||", Or, mu::prLOR, mu::oaLEFT, true);
}

template <bool IsMax>
double CallMinMax(void* userData, double a, double b) {
    // Logs the first argument only and leaves the result blank.
    LogCall(static_cast<const char*>(userData), static_cast<float>(a), std::nullopt);
    // Returns b on a tie, and also when either argument is NaN, since both comparisons are then
    // false.
    return IsMax ? (a > b ? a : b) : (a < b ? a : b);
}

}  // namespace

float FormulaManager::Calc(std::string_view formula, const Variables* variables) const {
    // Returns before parsing, so without a store even a malformed formula gives 0 and does not
    // throw.
    if (!_storage) return 0.0F;
    Evaluation evaluation{*_storage, {}};
    // Declared outside the try block, ahead of the parser, so the values outlive the parser that
    // points at them.
    std::deque<double> given;
    float result = 0.0F;
    try {
        mu::Parser parser;
        // Content paths are names with dots.
        parser.DefineNameChars("0123456789_abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.");
        // Removes the library's own functions, so that names such as tan cannot be called. With
        // the constants cleared as well, _pi and _e are looked up as content paths.
        parser.ClearFun();
        parser.ClearConst();
        DefineOperators(parser);
        for (const Function& function : OneArgument) {
            // The final false forbids folding a call with constant arguments at parse time. The
            // function pointer refers to a static table, so it stays valid.
            parser.DefineFunUserData(function.Name, CallOne, const_cast<Function*>(&function), false);
        }
        parser.DefineFunUserData("min", CallMinMax<false>, const_cast<char*>("min"), false);
        parser.DefineFunUserData("max", CallMinMax<true>, const_cast<char*>("max"), false);
        if (variables != nullptr) {
            for (const auto& [name, value] : *variables) {
                given.push_back(value);
                // A name defined here is known before parsing starts, so it hides a content path
                // of the same name.
                parser.DefineVar(name, &given.back());
            }
        }
        // Called during parsing for names not yet defined.
        parser.SetVarFactory(ReadParameter, &evaluation);
        parser.SetExpr(std::string(formula));
        result = static_cast<float>(parser.Eval());
    } catch (const mu::Parser::exception_type& e) {
        // Only the evaluator's own errors are converted; an exception of another type passes
        // through unchanged.
        throw std::runtime_error(e.GetMsg());
    }
    Platform::Log::Info(Utils::F("#formula# {0} = {1}", formula, ToText(result)));
    return result;
}

}  // namespace ORV::Project
