#pragma once
// Fraction project files (a "Tallix Script Settings" container of the kind "Fraction Savers") and
// task files (one item per line). Files are written whole, in UTF-8 with CR LF line ends; readers
// accept any line end and old Windows-1251 files.
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/Files.h"

#include "components/fracto/fractions/FractionItem.h"

namespace fracto {

// A project with the names of its tasks, in task order.
struct FractionProject {
    FractionsCollection project;
    std::vector<std::string> names;
    // Task files the project names that could not be read: a save never writes over them, so
    // their contents are not replaced by the empty task.
    std::set<std::string> unreadFiles;
};

// Project and task files are read under these bounds; a larger file is refused.
inline constexpr std::size_t kProjectFileLimit = 64u << 20;
inline constexpr std::size_t kTaskFileLimit = 16u << 20;

// A file that was not read, and why.
struct RefusedFile {
    std::string path;
    platform::FileRefusal why = platform::FileRefusal::Unreadable;
    bool operator==(const RefusedFile&) const = default;
};

struct ProjectRead {
    enum Kind {
        Read,
        NotSettings = 1,   // line 1 is not the container header
        NotFractions = 2,  // line 2 is not the fraction kind
        Damaged = 3,       // a line out of the order of the format, a count that is no whole number
                           // of the blocks that follow, or the file ended early
        WrongVersion = 4,  // a version other than 1
        Unreadable,        // the file could not be read
    } kind = Read;
    // Why the project file itself was not read (with Unreadable).
    platform::FileRefusal why = platform::FileRefusal::None;
    // The line (from 1) that failed its check, with Damaged; one past the last line when the file
    // ended early.
    std::size_t line = 0;
    // Outside task files named by the project that could not be read (those tasks have no items).
    std::vector<RefusedFile> unreadableTaskFiles;
};

// Reads file into into (a new project); on any failure into holds what was read up to it.
ProjectRead ReadProject(const std::filesystem::path& file, FractionProject& into);

// The project file's text. Every value of a block comes from the block's own task.
std::string ProjectText(const FractionProject& project);

struct ProjectWrite {
    bool written = false;                     // the project file itself
    std::vector<std::string> failedTaskFiles;  // outside files that could not be written
    std::vector<std::string> refusedTaskFiles; // outside files that are no regular file
};

// Writes the project file and, for a "MultiFractions" project, each task's outside file, but only
// where mayWrite allows it, the path is a regular file or none yet, and it is none of the files
// the project could not read. A task without a file name
// gets no outside file.
ProjectWrite WriteProject(const std::filesystem::path& file, const FractionProject& project,
                          const std::function<bool(const std::string& path)>& mayWrite);

// Every line of the file becomes one item; false (and the reason in *why) when the file cannot be
// read, is no regular file or is larger than kTaskFileLimit (the task is then left as it was).
bool ReadTaskFile(const std::filesystem::path& file, FractionItem& task, platform::FileRefusal* why = nullptr);
// The task's items one per line, replacing the file; false when it could not be written.
bool WriteTaskFile(const std::filesystem::path& file, const FractionItem& task);
// Whether a path may be written as a task file: nothing there yet, or a regular file (no link,
// folder or device).
bool IsWritableTaskPath(const std::filesystem::path& file);

}  // namespace fracto
