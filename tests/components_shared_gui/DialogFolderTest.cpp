// Where the programs' file dialogs open: the folder last chosen while it exists, else the user's
// documents folder, else the home folder; never the program's own folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QDir>
#include <cstdlib>
#include <filesystem>

#include "components/shared/gui/DialogFolder.h"

TEST(DialogFolder, TheLastFolderThenTheDocumentsThenHome) {
    const auto home = std::filesystem::temp_directory_path() / ("dialog-folder-" + std::to_string(::getpid()));
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home / "work");
    const char* oldHome = std::getenv("HOME");
    const std::string saved = oldHome ? oldHome : "";
    ::setenv("HOME", home.c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(components::DialogFolder((home / "work").string()), (home / "work").string());
    // No documents folder: the home folder.
    EXPECT_EQ(std::filesystem::path(components::DialogFolder("")), home);
    EXPECT_EQ(std::filesystem::path(components::DialogFolder((home / "gone").string())), home);
    std::filesystem::create_directories(home / "Documents");
    EXPECT_EQ(std::filesystem::path(components::DialogFolder("")), home / "Documents");
    EXPECT_NE(components::DialogFolder(""), std::filesystem::current_path().string());
    if (oldHome) ::setenv("HOME", saved.c_str(), 1);
    std::filesystem::remove_all(home);
}
