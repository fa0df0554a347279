#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/CommandSwitches.h"

namespace {

struct Outcome {
    std::optional<int> status;
    std::string out, err;
};

Outcome Switch(const char* program, std::vector<const char*> args, bool noArguments = false) {
    args.insert(args.begin(), program);
    std::ostringstream out, err;
    Outcome o;
    const int argc = static_cast<int>(args.size());
    o.status = noArguments ? platform::NoArguments(program, argc, args.data(), out, err)
                           : platform::LongSwitch(program, argc, args.data(), out, err);
    o.out = out.str();
    o.err = err.str();
    return o;
}

TEST(CommandSwitchesTest, AFirstWordWithTwoDashesIsASwitch) {
    const struct {
        const char* program;
        std::vector<const char*> args;
        std::optional<int> status;
        const char* out;  // a part of the standard output
        const char* err;  // a part of the standard error
        bool noArguments = false;  // a program that takes no arguments
    } cases[] = {
        {"tallixp", {"--help"}, 0, "  --version", ""},
        {"tallixp", {"--help"}, 0, "Usage: tallixp [--help | --version | --component NAME [ARGS] | FILE]", ""},
        {"tallixp", {"--version"}, 0, "tallixp (Tallix) ", ""},
        {"tallixp", {"--verbose"}, 2, "", "tallixp: unknown switch --verbose"},
        {"tallixp", {"--"}, 2, "", "unknown switch --"},
        // Only the first word is read for a switch; a file keeps its name.
        {"tallixp", {"sum.smc", "--help"}, std::nullopt, "", ""},
        {"tallixp", {"-help"}, std::nullopt, "", ""},
        {"tallixp", {}, std::nullopt, "", ""},
        {"solver", {"--help"}, 0, "  /x [DOCUMENT.tsc]", ""},
        {"solver", {"--help"}, 0, "  --help", ""},
        {"mathtools", {"--version"}, 0, "mathtools (Tallix) ", ""},
        {"fracto", {"--tool"}, 2, "", "fracto: unknown switch --tool"},
        // A tool's own switches stay the tool's.
        {"fracto", {"/?"}, std::nullopt, "", ""},
        {"quickcalc", {"--help"}, 0, "Usage: quickcalc\n", ""},
        // A program without arguments starts on none, and on no word it does not know.
        {"setwiper", {}, std::nullopt, "", "", true},
        {"setwiper", {"--help"}, 0, "Usage: setwiper\n", "", true},
        {"setwiper", {"--version"}, 0, "setwiper (Tallix) ", "", true},
        {"setwiper", {"--yes"}, 2, "", "setwiper: unknown switch --yes", true},
        {"setwiper", {"-h"}, 2, "", "setwiper: unknown argument -h", true},
        {"setwiper", {"/?"}, 2, "", "setwiper: unknown argument /?", true},
        {"skinforge", {"--help"}, 0, "Usage: skinforge [--help | --version]\n", ""},
        // A program of one argument and no switch shows the argument.
        {"numcache", {"--help"}, 0, "Usage: numcache N\n", ""},
        {"rozovez", {"--help"}, 0, "Usage: rozovez [DOCUMENT.gdt]\n", ""},
    };
    for (const auto& c : cases) {
        const Outcome o = Switch(c.program, c.args, c.noArguments);
        const std::string what = std::string(c.program) + " " + (c.args.empty() ? "" : c.args[0]);
        EXPECT_EQ(o.status, c.status) << what;
        EXPECT_NE(o.out.find(c.out), std::string::npos) << what << ": " << o.out;
        EXPECT_NE(o.err.find(c.err), std::string::npos) << what << ": " << o.err;
        if (!*c.out) EXPECT_EQ(o.out, "") << what;
        if (!*c.err) EXPECT_EQ(o.err, "") << what;
    }
}

TEST(CommandSwitchesTest, TheVersionIsTheSuites) {
    EXPECT_EQ(Switch("tallixp", {"--version"}).out,
              "tallixp (Tallix) " + platform::SuiteVersion() + " (package " + platform::PackageVersion() + ")\n");
    EXPECT_NE(platform::SuiteVersion().find('.'), std::string::npos);
    // The caption's version stays the suite's; the package's only adds the tree's history to it.
    EXPECT_EQ(platform::PackageVersion().rfind(platform::SuiteVersion(), 0), 0u) << platform::PackageVersion();
}

// The lists are the manual page's: every switch of a component's page lines, one per line.
TEST(CommandSwitchesTest, AComponentListsItsOwnSwitches) {
    const std::string list = platform::SwitchList("fracto");
    for (const char* word : {"/c [FILE]", "/d [PROJECT.tsc]", "/t ", "/tt", "/gs", "/?", "--help", "--version"})
        EXPECT_NE(list.find("  " + std::string(word)), std::string::npos) << word << " in\n" << list;
    EXPECT_EQ(list.find("/x"), std::string::npos) << list;
    EXPECT_EQ(list.rfind("Usage: fracto SWITCH\n", 0), 0u) << list;
}

}  // namespace
