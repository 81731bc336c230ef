#pragma once
// A tool's command line: its options with their help and defaults, `--help`, and the faults a
// person meets first ("unknown option: --frobnicate", "--seed needs a value"). Every tool reads
// its arguments through one of these, so they all answer alike.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Tools::Cli {

// Turns an option's text into its target; returns why it cannot, empty when it could.
using Reader = std::function<std::string(const std::string& value)>;

Reader Text(std::string& out);
Reader Path(std::filesystem::path& out);
// A whole number in [min, max].
Reader Int(std::int32_t& out, std::int32_t min, std::int32_t max);
// Appends every occurrence.
Reader Append(std::vector<std::string>& out);

class CommandLine {
public:
    // `synopsis`: what follows the tool's name on the usage line; `about`: what the tool does.
    CommandLine(std::string tool, std::string synopsis, std::string about);

    void Flag(std::string name, std::string help, bool& out);
    // `metavar` names the value in the help ("DIR"); `fallback` is what applies when the option
    // is left out (empty: nothing is said).
    void Option(std::string name, std::string metavar, std::string help, std::string fallback, Reader read);
    // Words that are not options (languages, a folder): at least `min` of them, at most `max`.
    void Operands(std::string metavar, std::string help, std::vector<std::string>& out, std::size_t min,
                  std::size_t max);

    enum class Outcome { Run, Help, Error };
    // Every fault is named by Error(); `--help` or `-h` anywhere asks for the help.
    Outcome Parse(const std::vector<std::string>& args);
    const std::string& Error() const { return _error; }
    std::string Usage() const;
    std::string Help() const;

    // Parse for a main(): prints the help to stdout (returns 0) or "TOOL: fault", the usage line
    // and a hint to stderr (returns 2); -1 when the tool should run.
    int ParseMain(int argc, char** argv);
    // "TOOL: text" on stderr, for a fault found after parsing; returns `code`.
    int Fail(const std::string& text, int code = 2) const;

private:
    struct Entry {
        std::string Name;
        std::string Metavar;  // empty: a flag
        std::string HelpText;
        std::string Fallback;
        Reader Read;
        bool* FlagOut = nullptr;
    };
    const Entry* Find(const std::string& name) const;

    std::string _tool;
    std::string _synopsis;
    std::string _about;
    std::vector<Entry> _entries;
    std::string _operandMetavar;
    std::string _operandHelp;
    std::vector<std::string>* _operands = nullptr;
    std::size_t _operandMin = 0;
    std::size_t _operandMax = 0;
    std::string _error;
};

}  // namespace Tools::Cli
