// The script file loader: the init section (main function, included scripts, plug-in libraries,
// object variables) and the declared functions with their variables and code lines.
#include <algorithm>
#include <system_error>

#include "commonkit/lang/UserMessages.h"
#include "numcore/script/ScriptCollections.h"
#include "numcore/script/ScriptText.h"
#include "platform/TextCodec.h"

namespace fs = std::filesystem;

namespace numcore {

namespace {

using scripttext::Lower;
using scripttext::Upper;
using scripttext::TrimBlanks;
using scripttext::SplitAt;

constexpr std::string_view kNotFoundTitle = "Include or no include file not found!";
constexpr std::string_view kSectionTitle = "Section not found";
// RULED: a script file is read up to 16 MiB; a script of the suite takes a few KiB.
constexpr std::size_t kScriptFileLimit = std::size_t{16} << 20;

// The value of an INCLUDE or DINAMIC line less its enclosing characters (the quotes).
std::string Unquoted(const std::string& value) { return value.size() >= 2 ? value.substr(1, value.size() - 2) : std::string(); }

// The text between the blank at `from` (npos: none) and the next blank, and where that one is.
std::string NextPart(const std::string& line, std::size_t& from) {
    if (from == std::string::npos) return {};
    const std::size_t next = line.find(' ', from + 1);
    std::string part = line.substr(from + 1, next == std::string::npos ? std::string::npos : next - from - 1);
    from = next;
    return part;
}

}  // namespace

void ScriptCollections::LoadScript(std::string_view FileName) {
    if (running_) {
        lastRunStatus_ = ScriptRunStatus::Refused;
        return;
    }
    ClearScript();
    includeChain_.clear();
    std::string name(FileName);
    std::replace(name.begin(), name.end(), '\\', '/');
    loadedScriptFile_ = (ScriptsFolder() / name).lexically_normal().string();
    LoadScriptFile(FileName);
    includeChain_.clear();
}

void ScriptCollections::LoadScriptFile(std::string_view FileName) {
    // Scripts written for the original platform separate folders with "\".
    std::string name(FileName);
    std::replace(name.begin(), name.end(), '\\', '/');
    const fs::path file = (ScriptsFolder() / name).lexically_normal();
    const std::string path = file.string();
    auto fail = [&](std::string_view title, const std::string& message) {
        WriteErrorLog(path, title, message);
        errorExist_ = true;
    };

    std::error_code ec;
    std::optional<std::vector<std::string>> read;
    // A script is read only from the scripts and data folders, whatever the name says.
    platform::FileRefusal why = platform::FileRefusal::Missing;
    if (!name.empty() && InScriptFolders(file)) read = platform::ReadNamedTextLines(file, kScriptFileLimit, &why);
    if (!read && why != platform::FileRefusal::Missing)
        return fail(kNotFoundTitle, commonkit::FileRefusedText(path, why, kScriptFileLimit));
    if (!read) return fail(kNotFoundTitle, "File " + path + " not found!");
    const std::vector<std::string>& lines = *read;

    const std::string identity = fs::weakly_canonical(file, ec).string();
    if (std::find(includeChain_.begin(), includeChain_.end(), identity) != includeChain_.end())
        return fail("Include loop!", "File " + path + " includes itself!");
    includeChain_.push_back(identity);
    struct ChainEntry {
        std::vector<std::string>& chain;
        ~ChainEntry() { chain.pop_back(); }
    } chainEntry{includeChain_};

    const std::size_t n = lines.size();
    std::size_t i = 0;
    while (i < n && !lines[i].empty() && lines[i].front() == '#') ++i;
    if (i == n || Lower(lines[i]) != "/init") return fail(kSectionTitle, "Section '/init' not found!");

    for (++i; i < n && Lower(lines[i]) != "\\init"; ++i) {
        const std::string& line = lines[i];
        if (!line.empty() && line.front() == '#') continue;
        const std::size_t blank = line.find(' ');
        if (blank == std::string::npos) continue;
        const std::string keyword = Upper(line.substr(0, blank));
        const std::string value = line.substr(blank + 1);
        if (keyword == "MAINFUNCTION") {
            if (mainFunction_.empty()) {
                mainFunction_ = value;
                mainScriptFile_ = path;
            }
        } else if (keyword == "INCLUDE") {
            LoadScriptFile(Unquoted(value));
            if (errorExist_) return;
        } else if (keyword == "DINAMIC") {
            // The plug-in folders are searched by the library's bare name.
            if (!LoadLibraryDLL(Unquoted(value))) {
                errorExist_ = true;
                return;
            }
        } else if (keyword == "SET") {
            const std::size_t comma = value.find(',');
            const std::string className = comma == std::string::npos ? std::string() : value.substr(comma + 1);
            if (!SetObjectVariable(value.substr(0, comma), className)) {
                errorExist_ = true;
                return;
            }
        }
    }
    if (i == n) return fail(kSectionTitle, "Section '\\init' not found!");

    const auto functions = Functions();
    for (++i; i < n; ++i) {
        const std::string& header = lines[i];
        std::size_t blank = header.find(' ');
        if (Lower(header.substr(0, blank)) != "/function") continue;

        // "/function Name (a:type,b:type) :type": parts separated by single blanks.
        const std::string funcName = NextPart(header, blank);
        const std::string argumentList = NextPart(header, blank);
        auto item = std::make_shared<FunctionItem>();
        if (blank != std::string::npos && blank + 2 <= header.size()) item->FunctionType(header.substr(blank + 2));
        const std::string arguments = Unquoted(argumentList);
        if (!arguments.empty()) {
            for (const std::string& argument : SplitAt(arguments, ',')) {
                const std::size_t colon = argument.find(':');
                const std::string argName = argument.substr(0, colon);
                item->Variables()->Add(argName, "", colon == std::string::npos ? std::string() : argument.substr(colon + 1));
                item->ArgumentsNames()->Add(argName);
            }
        }

        if (i + 1 >= n || Lower(lines[i + 1]) != "/var")
            return fail(kSectionTitle, "Section '/var' in function ' " + funcName + " ' not found!");
        for (i += 2; i < n && lines[i] != "\\var"; ++i) {
            const std::string& line = lines[i];
            if (TrimBlanks(line).empty()) continue;
            const std::vector<std::string> halves = SplitAt(line, ':');
            // The type is taken as written: a blank after the ":" makes a type that holds nothing.
            const std::string type = halves.size() > 1 ? halves[1] : std::string();
            for (const std::string& varName : SplitAt(halves[0], ','))
                item->Variables()->Add(TrimBlanks(varName), "", type);
        }
        if (i == n) return fail(kSectionTitle, "Section '\\var' in function ' " + funcName + " ' not found!");
        item->BeginLine(static_cast<std::int32_t>(i + 1));

        for (++i; i < n && lines[i] != "\\function"; ++i) item->CodeBase()->Add(lines[i]);
        // A function that runs to the end of the file would lose lines silently.
        if (i == n) return fail(kSectionTitle, "Section '\\function' in function ' " + funcName + " ' not found!");
        functions->Add(funcName, item);
    }
}

}  // namespace numcore
