#pragma once
// Fraction project files (a "Tallix Script Settings" container of the kind "Fraction Savers") and
// task files (one item per line). Files are written whole, in UTF-8 with CR LF line ends; readers
// accept any line end and old Windows-1251 files.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "components/fracto/fractions/FractionItem.h"

namespace fracto {

// A project with the names of its tasks, in task order.
struct FractionProject {
    FractionsCollection project;
    std::vector<std::string> names;
};

struct ProjectRead {
    enum Kind {
        Read,
        NotSettings = 1,   // line 1 is not the container header
        NotFractions = 2,  // line 2 is not the fraction kind
        Damaged = 3,       // a line out of the order of the format, or the file ended early
        WrongVersion = 4,  // a version other than 1
        Unreadable,        // the file could not be read
    } kind = Read;
    // Outside task files named by the project that could not be read (those tasks have no items).
    std::vector<std::string> unreadableTaskFiles;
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
// where mayWrite allows it and the path is a regular file or none yet. A task without a file name
// gets no outside file.
ProjectWrite WriteProject(const std::filesystem::path& file, const FractionProject& project,
                          const std::function<bool(const std::string& path)>& mayWrite);

// Every line of the file becomes one item; false when the file cannot be read (the task is then
// left as it was).
bool ReadTaskFile(const std::filesystem::path& file, FractionItem& task);
// The task's items one per line, replacing the file; false when it could not be written.
bool WriteTaskFile(const std::filesystem::path& file, const FractionItem& task);
// Whether a path may be written as a task file: nothing there yet, or a regular file (no link,
// folder or device).
bool IsWritableTaskPath(const std::filesystem::path& file);

}  // namespace fracto
