/*
 * Converts a fraction project to and from its line-based text. ReadProject walks the lines once,
 * in a fixed order, and ProjectText writes that same order, so a change to the layout has to be
 * made in both. A "SingleFile" project carries its items inside the task blocks, while a
 * "MultiFractions" project keeps only paths there and loads or saves the items through
 * ReadTaskFile and WriteTaskFile. Paths that could not be loaded are remembered in unreadFiles,
 * and WriteProject passes over them.
 */
#include "components/fracto/fractions/ProjectFile.h"

#include <optional>

#include "platform/Conversions.h"
#include "platform/Files.h"
#include "platform/TextCodec.h"

namespace fracto {

namespace {

// These four texts are compared exactly, case included, so changing one makes existing project
// files unreadable.
constexpr const char* kHeader = "Tallix Script Settings";
constexpr const char* kKind = "Fraction Savers";
constexpr const char* kOpen = "/Fraction";
constexpr const char* kClose = "\\Fraction";

// The key of a line: its text up to and including the first "="; the value is the rest.
bool HasKey(const std::string& line, const char* key, std::string* value = nullptr) {
    const std::size_t eq = line.find('=');
    // The key passed in must end in "=", since the compared part includes it. Later "=" signs
    // belong to the value: "Result=1=2" gives "1=2".
    if (eq == std::string::npos || line.compare(0, eq + 1, key) != 0) return false;
    if (value) *value = line.substr(eq + 1);
    return true;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\r\n";
    return out;
}

}  // namespace

// Appends to the items the task already has; on failure the task is left as it was.
bool ReadTaskFile(const std::filesystem::path& file, FractionItem& task, platform::FileRefusal* why) {
    const auto lines = platform::ReadNamedTextLines(file, kTaskFileLimit, why);
    if (!lines) return false;
    for (const auto& l : *lines) task.Add(l);
    return true;
}

bool WriteTaskFile(const std::filesystem::path& file, const FractionItem& task) {
    return platform::WriteFileAtomic(file, Joined(task.Items()));
}

// symlink_status looks at the path itself, so a symbolic link is refused even when it points to a
// regular file, as are directories and devices. A path where nothing exists yet is accepted.
bool IsWritableTaskPath(const std::filesystem::path& file) {
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(file, ec);
    // A missing file may be reported with an error code too, so the type decides here and other
    // errors refuse the path.
    if (ec) return status.type() == std::filesystem::file_type::not_found;
    return status.type() == std::filesystem::file_type::not_found ||
           status.type() == std::filesystem::file_type::regular;
}

ProjectRead ReadProject(const std::filesystem::path& file, FractionProject& into) {
    ProjectRead r;
    // The old content is gone even when the read fails, and a later failure leaves the part read
    // so far, so the caller must check kind before using it.
    into = FractionProject{};
    const auto text = platform::ReadNamedTextLines(file, kProjectFileLimit, &r.why);
    if (!text) {
        r.kind = ProjectRead::Unreadable;
        return r;
    }
    const std::vector<std::string>& lines = *text;
    std::size_t at = 0;  // lines read so far; the current line's number
    bool ended = false;
    const auto next = [&]() -> std::optional<std::string> {
        ended = at >= lines.size();
        if (ended) return std::nullopt;
        return lines[at++];
    };
    const auto fail = [&](ProjectRead::Kind k) {
        r.kind = k;
        // The cursor has already moved past the line just read, so at is its number counted from
        // 1. When the text ran out, the number is one past the end: 11 for a file of 10 lines.
        if (k == ProjectRead::Damaged) r.line = ended ? lines.size() + 1 : at;
        return r;
    };
    std::string value;
    auto line = next();
    if (!line || *line != kHeader) return fail(ProjectRead::NotSettings);
    line = next();
    if (!line || *line != kKind) return fail(ProjectRead::NotFractions);
    line = next();
    if (!line || !HasKey(*line, "Version=", &value)) return fail(ProjectRead::Damaged);
    if (platform::Val(value) != 1) return fail(ProjectRead::WrongVersion);
    line = next();
    if (!line || !HasKey(*line, "Type=", &value)) return fail(ProjectRead::Damaged);
    into.project.TypeProject(value);
    line = next();
    if (!line || !HasKey(*line, "Count=", &value)) return fail(ProjectRead::Damaged);
    // A count that is negative or no whole number would read the tasks that follow as none, and
    // a save would then lose them.
    const std::size_t digitsFrom = value.find_first_not_of(' '), digitsTo = value.find_last_not_of(' ');
    // Blanks around the digits are allowed. In " 12 " the first non-digit after the start is at 3,
    // beyond the last digit at 2, so it passes; "1 2" has one at 1 and is refused. With digits to
    // the end the search gives npos, which is larger than any position.
    if (digitsFrom == std::string::npos ||
        value.find_first_not_of("0123456789", digitsFrom) <= digitsTo)
        return fail(ProjectRead::Damaged);
    const double count = platform::Val(value);
    // Each task needs at least one line, so a larger count cannot be true; this also bounds the
    // loop below.
    if (count > static_cast<double>(lines.size())) return fail(ProjectRead::Damaged);
    const std::string type = into.project.TypeProject();
    for (double t = 0; t < count; ++t) {
        line = next();
        if (!line) return fail(ProjectRead::Damaged);
        const std::size_t blank = line->find(' ');
        if (line->substr(0, blank) != kOpen) return fail(ProjectRead::Damaged);
        auto task = std::make_shared<FractionItem>();
        // Only the first blank separates, so "/Fraction My sum 2" names the task "My sum 2".
        into.names.push_back(blank == std::string::npos ? std::string() : line->substr(blank + 1));
        into.project.Add(task);
        if (type == kSingleFile) {
            // Items are taken as they stand, empty lines included. In this kind the result follows
            // the closing line, whereas in the other it comes before it.
            for (line = next(); line && *line != kClose; line = next()) task->Add(*line);
            if (!line) return fail(ProjectRead::Damaged);
            line = next();
            if (!line || !HasKey(*line, "Result=", &value)) return fail(ProjectRead::Damaged);
            task->Result(value);
        } else if (type == kMultiFractions) {
            line = next();
            if (!line || !HasKey(*line, "LoadFile=", &value)) return fail(ProjectRead::Damaged);
            task->FractionFile(value);
            platform::FileRefusal why = platform::FileRefusal::None;
            // An unreadable task file does not fail the project: the task stays without items and
            // the path is reported.
            if (!value.empty() && !ReadTaskFile(value, *task, &why)) {
                r.unreadableTaskFiles.push_back({value, why});
                // Without this entry the next save would replace the unread file with the task's
                // empty item list.
                into.unreadFiles.insert(value);
            }
            line = next();
            if (!line || !HasKey(*line, "Result=", &value)) return fail(ProjectRead::Damaged);
            task->Result(value);
            line = next();
            if (!line || *line != kClose) return fail(ProjectRead::Damaged);
        }
    }
    // Blocks past the count would be lost on the next save.
    if (type == kSingleFile || type == kMultiFractions)
        for (line = next(); line; line = next())
            if (!line->empty()) return fail(ProjectRead::Damaged);
    return r;
}

std::string ProjectText(const FractionProject& p) {
    const FractionsCollection& c = p.project;
    std::vector<std::string> out = {kHeader, kKind, "Version=1", "Type=" + c.TypeProject(),
                                    "Count=" + std::to_string(c.Count())};
    const bool single = c.TypeProject() == kSingleFile;
    if (!single && c.TypeProject() != kMultiFractions) return Joined(out);
    for (std::size_t i = 1; i <= c.Count(); ++i) {
        const FractionItem& task = *c.Item(i);
        // A task without a name leaves a trailing blank, which reads back as an empty name.
        out.push_back(std::string(kOpen) + " " + (i <= p.names.size() ? p.names[i - 1] : std::string()));
        if (single) {
            out.insert(out.end(), task.Items().begin(), task.Items().end());
            out.push_back(kClose);
            out.push_back("Result=" + task.Result());
        } else {
            out.push_back("LoadFile=" + task.FractionFile());
            out.push_back("Result=" + task.Result());
            out.push_back(kClose);
        }
    }
    return Joined(out);
}

// Task files are written first and the project file last, whatever happened to the former. The
// flag written speaks for the project file alone, so the two lists must be checked as well.
ProjectWrite WriteProject(const std::filesystem::path& file, const FractionProject& p,
                          const std::function<bool(const std::string& path)>& mayWrite) {
    ProjectWrite w;
    if (p.project.TypeProject() == kMultiFractions) {
        for (std::size_t i = 1; i <= p.project.Count(); ++i) {
            const FractionItem& task = *p.project.Item(i);
            const std::string& path = task.FractionFile();
            if (path.empty() || p.unreadFiles.count(path)) continue;
            // Tested before mayWrite, so the caller is not asked about a path that would be
            // refused anyway.
            if (!IsWritableTaskPath(path)) {
                w.refusedTaskFiles.push_back(path);
                continue;
            }
            // A path declined here appears in neither list, and an empty mayWrite permits every
            // path that got this far.
            if (mayWrite && !mayWrite(path)) continue;
            if (!WriteTaskFile(path, task)) w.failedTaskFiles.push_back(path);
        }
    }
    w.written = platform::WriteFileAtomic(file, ProjectText(p));
    return w;
}

}  // namespace fracto
