// The file and saved-numbers built-ins of script expressions. Every path a script names is kept
// inside the scripts and data folders; the open files belong to this engine alone.
#include <algorithm>
#include <system_error>

#include "numcore/script/NumericValueOf.h"
#include "numcore/script/ScriptCollections.h"
#include "platform/Conversions.h"
#include "platform/Files.h"
#include "platform/RuntimeError.h"
#include "platform/TextCodec.h"

namespace fs = std::filesystem;

namespace numcore {

namespace {

constexpr int errPathFileAccess = 75;

[[noreturn]] void Refuse(std::string_view name) {
    throw platform::RuntimeError(errPathFileAccess,
                                 "Path/File access error: " + std::string(name) +
                                     " lies outside the scripts and data folders");
}

// A whole number written in a script: the leading number, rounded half to even.
long long Whole(std::string_view text) { return platform::ToInt32(platform::RoundHalfEven(NumericValueOf(text))); }

bool IsFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

}  // namespace

std::string ScriptCollections::ReadPath(std::string_view FileName) const {
    std::string path = FindScriptFile(FileName);
    if (path.empty() || FileName.empty()) Refuse(FileName);
    return path;
}

std::string ScriptCollections::WritePath(std::string_view FileName) const {
    if (FileName.empty()) Refuse(FileName);
    std::string name(FileName);
    // Scripts may separate folders with "\" as well as "/".
    std::replace(name.begin(), name.end(), '\\', '/');
    fs::path p(name);
    if (p.is_relative()) p = ScriptsFolder() / p;
    p = p.lexically_normal();
    // A link that leads nowhere would be followed by the write to wherever it points.
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(p, ec)) && !fs::exists(p, ec)) Refuse(FileName);
    if (!InScriptFolders(p)) Refuse(FileName);
    return p.string();
}

std::string ScriptCollections::CalcFileBuiltIn(BuiltInCall& call) {
    const std::string& name = call.name;
    const std::string& T = call.text;
    const std::size_t n = call.args.size();
    auto arg = [&](std::size_t k) -> std::string { return k <= n ? call.args[k - 1] : std::string(); };
    auto GA = [&](std::size_t k) { return GetArgumentValue(arg(k), call.funcName); };

    if (name == "fileopen") {
        const std::string path = GA(1);
        const std::string access = arg(2);
        const std::string mode = arg(3);
        std::string used;
        if ((mode == "binary" && (access == "r" || access == "rw")) || (mode == "line" && access == "r"))
            used = ReadPath(path);
        else if ((mode == "binary" && access == "w") || (mode == "append" && access == "w"))
            used = WritePath(path);
        // Any other pair is refused by the table, which registers nothing then.
        return std::to_string(openFiles_.Open(access, mode, used.empty() ? fs::path(path) : fs::path(used)));
    }
    if (name == "getdata" || name == "putdata") {
        const std::string number = GA(1);
        if (openFiles_.Find(number) == 0 || openFiles_.Mode(number) != "binary") return T;
        std::optional<long long> position;
        if (n >= 3) position = Whole(GA(3));
        if (name == "getdata") return openFiles_.GetData(number, Whole(GA(2)), position);
        return std::to_string(openFiles_.PutData(number, GA(2), position));
    }
    if (name == "readline") {
        if (openFiles_.Find(T) == 0 || openFiles_.Access(T) != "r" || openFiles_.Mode(T) != "line") return T;
        return openFiles_.ReadLine(T);
    }
    if (name == "printfile" || name == "appendfile") {
        const std::string number = GA(1);
        if (openFiles_.Find(number) == 0 || openFiles_.Access(number) != "w" || openFiles_.Mode(number) != "append")
            return T;
        const std::string text = name == "printfile" ? GA(2) + "\r\n" : "\"" + GA(2) + GA(3) + "\"\r\n";
        return std::to_string(openFiles_.AppendText(number, text));
    }
    if (name == "fileclose") {
        const std::string number = GetArgumentValue(T, call.funcName);
        if (openFiles_.Find(number) == 0) return T;
        return std::to_string(openFiles_.Close(number));
    }
    if (name == "filelen") return std::to_string(openFiles_.Length(GetArgumentValue(T, call.funcName)));
    if (name == "filesize" || name == "readfile") {
        const std::string path = ReadPath(GetArgumentValue(T, call.funcName));
        if (!IsFile(path)) throw platform::RuntimeError(platform::errFileNotFound, "File not found: " + path);
        if (name == "filesize") {
            std::error_code ec;
            const auto size = fs::file_size(path, ec);
            if (ec) throw platform::RuntimeError(errPathFileAccess, "Path/File access error: " + path);
            return std::to_string(size);
        }
        const auto bytes = platform::ReadFileBytes(path);
        if (!bytes) throw platform::RuntimeError(errPathFileAccess, "Path/File access error: " + path);
        return platform::DecodeText(*bytes);
    }
    if (name == "opennumber") return OpenNumbersFile(ReadPath(GA(1)), arg(2), call.funcName, false);
    if (name == "opennumlist") {
        OpenNumbersFile(ReadPath(GA(1)), arg(2), call.funcName, true);
        return "1";
    }
    if (name == "savenumber") {
        SaveNumbersFile(ReadPath(GA(1)), GA(2), GA(3), call.funcName, false);
        return "1";
    }
    if (name == "savenumlist") {
        SaveNumbersFile(WritePath(GA(1)), arg(2), GA(3), call.funcName, true);
        return "1";
    }
    // Only the names of the file table come here, and each is handled above.
    return T;
}

}  // namespace numcore
