#include "platform/CommandSwitches.h"

#include "PackageVersion.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <vector>

#include "platform/Folders.h"

namespace platform {

namespace {

struct SwitchRow {
    const char* program;
    const char* word;
    const char* text;
    bool usage;
};

const SwitchRow kSwitchRows[] = {
#include "ProgramSwitches.inc"
};

constexpr std::string_view kCalculator = "tallixp";

bool IsLongSwitch(std::string_view word) { return word == "--help" || word == "--version"; }

}  // namespace

std::string SuiteVersion() { return TALLIX_VERSION_TEXT; }

std::string PackageVersion() { return TALLIX_PACKAGE_VERSION; }

std::string SwitchList(std::string_view program) {
    std::vector<std::pair<std::string, std::string>> lines;
    std::string usage;
    bool known = false;
    for (const SwitchRow& r : kSwitchRows) {
        if (program != r.program) continue;
        known = true;
        if (r.usage) usage = r.text;
        else if (*r.word && !IsLongSwitch(r.word)) lines.emplace_back(r.word, r.text);
    }
    const std::size_t own = lines.size();
    // The long switches are the same for every program: the calculator's page says them once.
    for (const SwitchRow& r : kSwitchRows)
        if (kCalculator == r.program && IsLongSwitch(r.word)) lines.emplace_back(r.word, r.text);
    std::string out = "Usage: " + std::string(program);
    if (!usage.empty()) {
        out += " " + usage;
    } else if (known && program != kCalculator && own == 1 && lines[0].first[0] != '/') {
        // One argument and no switch: the argument is the command line.
        out += " " + lines[0].first;
    } else if (known && program != kCalculator && own > 0) {
        out += " SWITCH";
    }
    out += "\n";
    std::size_t width = 0;
    for (const auto& [word, text] : lines) width = std::max(width, word.size());
    // Each text wrapped at 79 columns, its further lines under its first.
    const std::size_t indent = width + 4;
    for (const auto& [word, text] : lines) {
        std::string line = "  " + word + std::string(width + 2 - word.size(), ' ');
        std::size_t from = 0;
        while (from < text.size()) {
            std::size_t room = line.size() < 79 ? 79 - line.size() : 20;
            std::size_t cut = text.size() - from <= room ? text.size() : text.rfind(' ', from + room);
            if (cut == std::string::npos || cut <= from) cut = std::min(text.size(), text.find(' ', from + room));
            line += text.substr(from, cut - from);
            out += line + "\n";
            line = std::string(indent, ' ');
            from = cut < text.size() ? cut + 1 : cut;
        }
    }
    return out;
}

std::optional<int> LongSwitch(std::string_view program, int argc, const char* const* argv, std::ostream& out,
                              std::ostream& err) {
    if (argc < 2 || !argv[1]) return std::nullopt;
    const std::string_view first = argv[1];
    if (first.rfind("--", 0) != 0) return std::nullopt;
    if (first == "--help") {
        out << SwitchList(program);
        return 0;
    }
    if (first == "--version") {
        out << program << " (Tallix) " << SuiteVersion() << " (package " << PackageVersion() << ")\n";
        return 0;
    }
    err << program << ": unknown switch " << first << " (" << program << " --help lists the switches)\n";
    return 2;
}

std::optional<int> ComponentSwitch(std::string_view program, int argc, const char* const* argv, std::ostream& err) {
    if (argc < 2 || !argv[1] || std::string_view(argv[1]) != "--component") return std::nullopt;
    const std::string_view name = argc > 2 && argv[2] ? argv[2] : "";
    if (name.empty()) {
        err << program << ": --component needs the name of a component program (" << program << " --help)\n";
        return 2;
    }
    const std::filesystem::path dir = ComponentProgramDir();
    // A plain name of a program in that folder, never a path out of it nor the caller itself.
    const bool plain = name.find('/') == std::string_view::npos && name.front() != '.' && name.front() != '-' &&
                       name != program;
    const std::filesystem::path file = dir / name;
    std::error_code ec;
    if (!plain || !std::filesystem::is_regular_file(file, ec) || ::access(file.c_str(), X_OK) != 0) {
        err << program << ": no component program " << name << " in " << dir.string() << "\n";
        return 2;
    }
    std::vector<char*> args{const_cast<char*>(file.c_str())};
    for (int i = 3; i < argc; ++i) args.push_back(const_cast<char*>(argv[i]));
    args.push_back(nullptr);
    ::execv(file.c_str(), args.data());
    err << program << ": cannot start " << file.string() << ": " << std::strerror(errno) << "\n";
    return 2;
}

std::optional<int> NoArguments(std::string_view program, int argc, const char* const* argv, std::ostream& out,
                               std::ostream& err) {
    if (const auto status = LongSwitch(program, argc, argv, out, err)) return status;
    if (argc < 2 || !argv[1]) return std::nullopt;
    err << program << ": unknown argument " << argv[1] << " (" << program << " takes none; " << program
        << " --help lists the switches)\n";
    return 2;
}

std::optional<int> NoArguments(std::string_view program, int argc, const char* const* argv) {
    return NoArguments(program, argc, argv, std::cout, std::cerr);
}

std::optional<int> LongSwitch(std::string_view program, int argc, const char* const* argv) {
    return LongSwitch(program, argc, argv, std::cout, std::cerr);
}

}  // namespace platform
