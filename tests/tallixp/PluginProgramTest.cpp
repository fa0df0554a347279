// Where a plug-in's program is found: in the plug-in folder, else beside the executables.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "panelkit/program/ShellHelpers.h"

TEST(PluginProgram, APluginMissingFromThePluginFolderIsTakenFromBesideTheExecutables) {
    const auto dir = std::filesystem::temp_directory_path() / ("plugin-program-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Plugins");
    std::filesystem::create_directories(dir / "bin");
    std::ofstream(dir / "bin" / "sampleplug") << "";
    std::ofstream(dir / "Plugins" / "benchmark") << "";
    std::ofstream(dir / "bin" / "benchmark") << "";
    const std::string plugins = (dir / "Plugins").string();
    EXPECT_EQ(tallixp::PluginProgram(plugins + "/sampleplug", dir / "bin"), (dir / "bin" / "sampleplug").string());
    EXPECT_EQ(tallixp::PluginProgram(plugins + "/benchmark", dir / "bin"), plugins + "/benchmark")
        << "the plug-in folder comes first";
    EXPECT_EQ(tallixp::PluginProgram(plugins + "/missing", dir / "bin"), plugins + "/missing");
    EXPECT_EQ(tallixp::PluginProgram(plugins + "/", dir / "bin"), plugins + "/") << "no file names no program";
    EXPECT_EQ(tallixp::PluginProgram("", dir / "bin"), "");
    std::filesystem::remove_all(dir);
}
