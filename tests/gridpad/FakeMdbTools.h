#pragma once
// Stand-ins for the mdbtools programs on PATH: mdb-tables -1 prints the names of a "tables"
// file, mdb-export prints the CSV file of the table with that line number, as mdbtools does.
// Each call's arguments are logged one per line. Nothing on Linux writes Access files, so the
// import is tested through these.
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace gridpad_test {

class FakeMdbTools {
public:
    explicit FakeMdbTools(const std::filesystem::path& dir) : dir_(dir) {
        std::filesystem::create_directories(dir_ / "export");
        Script("mdb-tables",
               "[ \"$1\" = -1 ] || exit 2\n"
               "[ -f \"$d/fail-tables\" ] && { echo \"Couldn't open database.\" >&2; exit 1; }\n"
               "cat \"$d/tables\"\n");
        Script("mdb-export",
               "n=$(grep -nxF -- \"$2\" \"$d/tables\" | head -n 1 | cut -d: -f1)\n"
               "[ -n \"$n\" ] && [ -f \"$d/export/$n.csv\" ] || { echo \"Error: Table $2 does not exist\" >&2; exit 1; }\n"
               "cat \"$d/export/$n.csv\"\n");
        const char* path = std::getenv("PATH");
        oldPath_ = path ? path : "";
        ::setenv("PATH", (dir_.string() + ":" + oldPath_).c_str(), 1);
    }
    ~FakeMdbTools() { ::setenv("PATH", oldPath_.c_str(), 1); }

    // The tables in order, each with the text mdb-export gives for it.
    void Tables(const std::vector<std::pair<std::string, std::string>>& tables) {
        std::ofstream names(dir_ / "tables", std::ios::binary);
        int n = 0;
        for (const auto& [name, csv] : tables) {
            names << name << "\n";
            std::ofstream(dir_ / "export" / (std::to_string(++n) + ".csv"), std::ios::binary) << csv;
        }
    }
    void FailListing() { std::ofstream(dir_ / "fail-tables") << "1"; }
    std::string Log() const {
        std::ifstream in(dir_ / "calls.log", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    void Script(const std::string& name, const std::string& body) {
        const auto file = dir_ / name;
        std::ofstream(file, std::ios::binary)
            << "#!/bin/sh\nd='" << dir_.string() << "'\n"
            << "printf '%s\\n' \"" << name << "\" \"$@\" >> \"$d/calls.log\"\n"
            << body;
        ::chmod(file.c_str(), 0755);
    }
    std::filesystem::path dir_;
    std::string oldPath_;
};

}  // namespace gridpad_test
