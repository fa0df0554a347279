#include "commonkit/registry/ProgramPaths.h"

#include <cstdlib>
#include <system_error>
#include <vector>

#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/LogSink.h"

namespace commonkit {

namespace fs = std::filesystem;

std::string DesktopExecArgument(const std::string& argument) {
    std::string quoted = "\"";
    for (const char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    // The value's own escapes apply before the quoting; "%" starts a field code.
    std::string out;
    for (const char c : quoted) {
        if (c == '\\') out += "\\\\";
        else if (c == '%') out += "%%";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else out += c;
    }
    return out;
}

bool SplitDesktopExec(const std::string& value, std::string& program, std::string& rest) {
    // The value's escapes first, remembering where each character ends in the value.
    std::string text;
    std::vector<std::size_t> end;
    for (std::size_t i = 0; i < value.size(); ++i) {
        char c = value[i];
        if (c == '\\' && i + 1 < value.size()) {
            const char e = value[++i];
            c = e == 's' ? ' ' : e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e;
        }
        text += c;
        end.push_back(i + 1);
    }
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    program.clear();
    if (i < text.size() && text[i] == '"') {
        for (++i; i < text.size() && text[i] != '"'; ++i) {
            if (text[i] == '\\' && i + 1 < text.size()) ++i;
            program += text[i];
        }
        if (i >= text.size()) return false;  // no closing quote
        ++i;
    } else {
        for (; i < text.size() && text[i] != ' '; ++i) program += text[i];
    }
    for (std::size_t k = 0; k < program.size(); ++k)
        if (program[k] == '%' && k + 1 < program.size() && program[k + 1] == '%') program.erase(k, 1);
    rest = i == 0 ? value : value.substr(end[i - 1]);
    return !program.empty();
}

fs::path UserApplicationsDir() {
    const char* data = std::getenv("XDG_DATA_HOME");
    // A relative XDG folder is ignored, as the desktop convention asks.
    if (data && data[0] == '/') return fs::path(data) / "applications";
    const char* home = std::getenv("HOME");
    return fs::path(home ? home : "") / ".local" / "share" / "applications";
}

namespace {

// The command with its program (the first token, quoted or not) moved; empty when it stays.
std::string MovedCommand(const std::string& command, const fs::path& componentDir) {
    std::size_t i = 0;
    while (i < command.size() && command[i] == ' ') ++i;
    std::string program;
    std::size_t after;
    if (i < command.size() && command[i] == '"') {
        const std::size_t close = command.find('"', i + 1);
        if (close == std::string::npos) return {};
        program = command.substr(i + 1, close - i - 1);
        after = close + 1;
    } else {
        after = command.find_first_of(" \t\"", i);
        if (after == std::string::npos) after = command.size();
        program = command.substr(i, after - i);
    }
    const fs::path moved = platform::MovedProgram(program, componentDir);
    if (program.empty() || moved == fs::path(program)) return {};
    return "\"" + moved.string() + "\"" + command.substr(after);
}

// "program,index" with its program moved; empty when it stays.
std::string MovedIcon(const std::string& icon, const fs::path& componentDir) {
    const std::size_t comma = icon.rfind(',');
    const std::string program = icon.substr(0, comma);
    const fs::path moved = platform::MovedProgram(program, componentDir);
    if (program.empty() || moved == fs::path(program)) return {};
    return moved.string() + (comma == std::string::npos ? "" : icon.substr(comma));
}

int MoveDesktopEntry(const fs::path& file, const fs::path& componentDir) {
    const auto bytes = platform::ReadFileBytes(file);
    if (!bytes) return 0;
    std::string text = *bytes;
    bool changed = false;
    for (std::size_t from = 0; from < text.size();) {
        std::size_t eol = text.find('\n', from);
        if (eol == std::string::npos) eol = text.size();
        if (text.compare(from, 5, "Exec=") == 0) {
            std::string program, rest;
            const std::string value = text.substr(from + 5, eol - from - 5);
            const fs::path moved = SplitDesktopExec(value, program, rest)
                                       ? platform::MovedProgram(program, componentDir)
                                       : fs::path(program);
            if (moved != fs::path(program)) {
                const std::string line = "Exec=" + DesktopExecArgument(moved.string()) + rest;
                text.replace(from, eol - from, line);
                eol = from + line.size();
                changed = true;
            }
        }
        from = eol + 1;
    }
    if (!changed) return 0;
    if (platform::WriteFileAtomic(file, text)) return 1;
    platform::LogProblem("MoveStoredProgramPaths", "The desktop entry " + file.string() + " could not be written");
    return 0;
}

}  // namespace

int MoveStoredProgramPaths(Registries& reg, const fs::path& componentDir, const fs::path& applicationsDir) {
    int changed = 0;
    for (const std::string& type : reg.GetAllKeys(HKEY_CLASSES_ROOT, "")) {
        if (type.empty() || type.front() == '.') continue;
        for (const std::string& verb : reg.GetAllKeys(HKEY_CLASSES_ROOT, type + "\\shell")) {
            const std::string key = type + "\\shell\\" + verb + "\\command";
            const std::string moved = MovedCommand(reg.GetSettingString(HKEY_CLASSES_ROOT, key, "", ""), componentDir);
            if (moved.empty()) continue;
            reg.SaveSettingString(HKEY_CLASSES_ROOT, key, "", moved);
            ++changed;
        }
        const std::string iconKey = type + "\\defaulticon";
        const std::string icon = MovedIcon(reg.GetSettingString(HKEY_CLASSES_ROOT, iconKey, "", ""), componentDir);
        if (!icon.empty()) {
            reg.SaveSettingString(HKEY_CLASSES_ROOT, iconKey, "", icon);
            ++changed;
        }
    }
    std::error_code ec;
    for (fs::directory_iterator it(applicationsDir, ec), last; !ec && it != last; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind("tallix-", 0) == 0 && it->path().extension() == ".desktop" && it->is_regular_file(ec))
            changed += MoveDesktopEntry(it->path(), componentDir);
    }
    return changed;
}

}  // namespace commonkit
