/*
 * Reads a tool's arguments from a table of declared options and builds the usage and help texts
 * from the same table. Flag, Option and Operands fill it and have to be called before Parse, which
 * hands each value to the entry's Reader. A Reader stores the value and returns an empty string,
 * or returns why it refuses. ParseMain wraps this for a main function, printing and choosing the
 * exit code.
 */
#include "tools/cli/command_line.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace Tools::Cli {

// The reader keeps a reference to `out`, as those below do, so the target must live as long as the
// command line.
Reader Text(std::string& out) {
    return [&out](const std::string& value) {
        out = value;
        return std::string();
    };
}

Reader Path(std::filesystem::path& out) {
    return [&out](const std::string& value) {
        out = value;
        return std::string();
    };
}

// Parsing in 64 bits lets 3000000000 be read and then refused by the range, before the cast to 32
// bits. from_chars takes no leading space or plus sign, and "5x" fails as it stops before the end.
Reader Int(std::int32_t& out, std::int32_t min, std::int32_t max) {
    return [&out, min, max](const std::string& value) {
        std::int64_t number = 0;
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
        if (ec != std::errc() || end != value.data() + value.size() || number < min || number > max) {
            return "not a whole number in " + std::to_string(min) + ".." + std::to_string(max) + ": " + value;
        }
        out = static_cast<std::int32_t>(number);
        return std::string();
    };
}

// Keeps every value of a repeated option, where the other readers here keep the last.
Reader Append(std::vector<std::string>& out) {
    return [&out](const std::string& value) {
        out.push_back(value);
        return std::string();
    };
}

CommandLine::CommandLine(std::string tool, std::string synopsis, std::string about)
    : _tool(std::move(tool)), _synopsis(std::move(synopsis)), _about(std::move(about)) {}

void CommandLine::Flag(std::string name, std::string help, bool& out) {
    // The pointer to the target is what marks an entry as a flag; Option stores null there.
    _entries.push_back({std::move(name), {}, std::move(help), {}, {}, &out});
}

void CommandLine::Option(std::string name, std::string metavar, std::string help, std::string fallback, Reader read) {
    _entries.push_back({std::move(name), std::move(metavar), std::move(help), std::move(fallback), std::move(read), nullptr});
}

// Without this call any operand is refused. The limits are compared with the size of `out`, so
// strings already in it count.
void CommandLine::Operands(std::string metavar, std::string help, std::vector<std::string>& out, std::size_t min,
                           std::size_t max) {
    _operandMetavar = std::move(metavar);
    _operandHelp = std::move(help);
    _operands = &out;
    _operandMin = min;
    _operandMax = max;
}

const CommandLine::Entry* CommandLine::Find(const std::string& name) const {
    for (const Entry& entry : _entries) {
        if (entry.Name == name) return &entry;
    }
    return nullptr;
}

CommandLine::Outcome CommandLine::Parse(const std::vector<std::string>& args) {
    _error.clear();
    // Help wins over every fault, so that a person who asks always gets it.
    if (std::any_of(args.begin(), args.end(), [](const std::string& a) { return a == "--help" || a == "-h"; })) {
        return Outcome::Help;
    }
    auto fail = [this](std::string text) {
        _error = std::move(text);
        return Outcome::Error;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // An empty argument and a lone "-" are operands, while "-5" in this place is looked up as
        // an option.
        if (arg.size() < 2 || arg[0] != '-') {
            if (_operands == nullptr || _operands->size() >= _operandMax) return fail("unexpected argument: " + arg);
            _operands->push_back(arg);
            continue;
        }
        // Splits at the first "=": "--a=b=c" gives the name "--a" and the value "b=c". Without
        // one, substr takes the whole argument.
        const std::size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        const Entry* entry = Find(name);
        if (entry == nullptr) return fail("unknown option: " + name);
        if (entry->FlagOut != nullptr) {
            if (equals != std::string::npos) return fail(name + " takes no value");
            *entry->FlagOut = true;
            continue;
        }
        std::string value;
        if (equals != std::string::npos) {
            value = arg.substr(equals + 1);
        } else {
            // An option's value never starts with "--": that is the next option, so this one has none.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return fail(name + " needs a value");
            // Steps over the value so it is not read as an argument. A single dash is allowed, so
            // "--seed -5" passes -5 to the reader.
            value = args[++i];
        }
        // Values are stored as they are read, so a later fault leaves the earlier ones in their
        // targets.
        if (std::string why = entry->Read(value); !why.empty()) return fail(name + ": " + why);
    }
    if (_operands != nullptr && _operands->size() < _operandMin) return fail("missing " + _operandMetavar);
    return Outcome::Run;
}

std::string CommandLine::Usage() const { return "usage: " + _tool + (_synopsis.empty() ? "" : " " + _synopsis); }

std::string CommandLine::Help() const {
    std::vector<std::pair<std::string, std::string>> rows;
    if (_operands != nullptr) rows.emplace_back(_operandMetavar, _operandHelp);
    for (const Entry& entry : _entries) {
        std::string text = entry.HelpText;
        if (!entry.Fallback.empty()) text += " (default: " + entry.Fallback + ")";
        rows.emplace_back(entry.Metavar.empty() ? entry.Name : entry.Name + " " + entry.Metavar, text);
    }
    rows.emplace_back("-h, --help", "print this help and exit");
    std::size_t width = 0;
    // The longest left column sets the width: if it has 14 characters, "-h, --help" with 10 gets 6
    // spaces, two of them the gap.
    for (const auto& row : rows) width = std::max(width, row.first.size());
    std::string text = Usage() + "\n" + _about + "\n\n";
    for (const auto& row : rows) text += "  " + row.first + std::string(width - row.first.size() + 2, ' ') + row.second + "\n";
    return text;
}

// Returns -1 when the tool should go on; 0 after help and 2 after an error are exit codes for main
// to return.
int CommandLine::ParseMain(int argc, char** argv) {
    switch (Parse({argv + 1, argv + argc})) {
        case Outcome::Help:
            std::fputs(Help().c_str(), stdout);
            return 0;
        case Outcome::Error:
            std::fprintf(stderr, "%s: %s\n%s\n(%s --help lists every option)\n", _tool.c_str(), _error.c_str(),
                         Usage().c_str(), _tool.c_str());
            return 2;
        case Outcome::Run:
            break;
    }
    return -1;
}

// Gives the code back so that a caller can report and return in one statement.
int CommandLine::Fail(const std::string& text, int code) const {
    std::fprintf(stderr, "%s: %s\n", _tool.c_str(), text.c_str());
    return code;
}

}  // namespace Tools::Cli
