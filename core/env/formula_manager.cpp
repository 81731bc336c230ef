#include "core/env/formula_manager.h"

#include <muParser.h>

#include <cmath>
#include <deque>
#include <optional>
#include <stdexcept>

#include "core/content/storage.h"
#include "core/utils/text_utils.h"
#include "platform/log/log.h"
#include "platform/text/number_text.h"

namespace ORV::Project {

namespace {

using Platform::Text::ToText;

// What the parameter callback of one evaluation needs: the store and stable storage for the
// values it hands to the evaluator.
struct Evaluation {
    Data::IStorage& Storage;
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
    evaluation.Values.push_back(static_cast<double>(value));
    return &evaluation.Values.back();
}

// One function the evaluator may call; Own computes the result this service sets itself.
struct Function {
    const char* Name;
    std::optional<float> (*Own)(float x);
    double (*Builtin)(double x);
};

std::optional<float> Round(float x) { return std::nearbyint(x + 0.0001F); }
std::optional<float> Floor(float x) { return std::floor(x); }
std::optional<float> Ceiling(float x) { return std::ceil(x); }
std::optional<float> NotOwn(float) { return std::nullopt; }

double Sign(double x) { return x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0); }
double Abs(double x) { return std::fabs(x); }
double Sqrt(double x) { return std::sqrt(x); }
double Exp(double x) { return std::exp(x); }
double Ln(double x) { return std::log(x); }
double Log10(double x) { return std::log10(x); }
double Sin(double x) { return std::sin(x); }
double Cos(double x) { return std::cos(x); }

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
    const auto x = static_cast<float>(argument);
    const std::optional<float> own = function.Own(x);
    LogCall(function.Name, x, own);
    return own ? static_cast<double>(*own) : function.Builtin(argument);
}

template <bool IsMax>
double CallMinMax(void* userData, double a, double b) {
    LogCall(static_cast<const char*>(userData), static_cast<float>(a), std::nullopt);
    return IsMax ? (a > b ? a : b) : (a < b ? a : b);
}

}  // namespace

float FormulaManager::Calc(std::string_view formula, const Variables* variables) const {
    if (!_storage) return 0.0F;
    Evaluation evaluation{*_storage, {}};
    std::deque<double> given;
    float result = 0.0F;
    try {
        mu::Parser parser;
        // Content paths are names with dots.
        parser.DefineNameChars("0123456789_abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.");
        parser.ClearFun();
        parser.ClearConst();
        for (const Function& function : OneArgument) {
            parser.DefineFunUserData(function.Name, CallOne, const_cast<Function*>(&function), false);
        }
        parser.DefineFunUserData("min", CallMinMax<false>, const_cast<char*>("min"), false);
        parser.DefineFunUserData("max", CallMinMax<true>, const_cast<char*>("max"), false);
        if (variables != nullptr) {
            for (const auto& [name, value] : *variables) {
                given.push_back(value);
                parser.DefineVar(name, &given.back());
            }
        }
        parser.SetVarFactory(ReadParameter, &evaluation);
        parser.SetExpr(std::string(formula));
        result = static_cast<float>(parser.Eval());
    } catch (const mu::Parser::exception_type& e) {
        throw std::runtime_error(e.GetMsg());
    }
    Platform::Log::Info(Utils::F("#formula# {0} = {1}", formula, ToText(result)));
    return result;
}

}  // namespace ORV::Project
