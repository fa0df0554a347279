// Calls into outside objects: the object tables, the argument rule, failures, and the whole
// plug-in road with the example plug-in library.
#include <gtest/gtest.h>

#include "platform/registry/ObjectRegistry.h"
#include "platform/registry/PluginLoader.h"
#include "ScriptTestSupport.h"

using platform::MemberArguments;
using platform::ObjectRegistry;
using scripttest::DrivenEngine;
using scripttest::ReadLog;

namespace fs = std::filesystem;

namespace {

// A class of the suite's own kind: every object counts the calls made on it.
struct Counter {
    static inline int made = 0;
    int id = ++made;
    int calls = 0;
};

std::string Describe(const MemberArguments& args) {
    std::string s = std::to_string(args.texts.size()) + (args.asList ? " list" : " texts");
    for (std::size_t i = 0; i < args.texts.size(); ++i) s += (i ? "|" : ": ") + args.texts[i];
    return s;
}

commonkit::StringList ListOf(std::initializer_list<const char*> items) {
    commonkit::StringList l;
    for (const char* i : items) l.Add(i);
    return l;
}

class ScriptOutside : public scripttest::ScriptHome {
protected:
    void SetUp() override {
        ScriptHome::SetUp();
        registry_.RegisterClass<Counter>("Test.Counter");
        registry_.RegisterMember<Counter>("Test.Counter", "Id", [](Counter& c, const MemberArguments&) {
            ++c.calls;
            return std::to_string(c.id);
        });
        registry_.RegisterMember<Counter>("Test.Counter", "Describe", [](Counter& c, const MemberArguments& a) {
            ++c.calls;
            return Describe(a);
        });
        registry_.RegisterMember<Counter>("Test.Counter", "Calls",
                                          [](Counter& c, const MemberArguments&) { return std::to_string(++c.calls); });
        registry_.RegisterMember<Counter>("Test.Counter", "ExecuteFunction", [](Counter&, const MemberArguments& a) {
            return "command " + a.texts.at(0);
        });
        registry_.RegisterMember<Counter>("Test.Counter", "Throws", [](Counter&, const MemberArguments&) -> std::string {
            throw std::runtime_error("inner failure");
        });
        registry_.RegisterClass("Test.Refuses", [] { return std::shared_ptr<void>(); });
        engine_ = std::make_unique<DrivenEngine>(Settings(), &registry_);
        engine_->SetMainScript("calc.tds");
        engine_->MainFunction("Main");
    }

    std::vector<scripttest::LogEntry> Log() const { return ReadLog(scripts_ / "calc.tds.err.log"); }
    std::string LastLogMessage() const {
        const auto log = Log();
        return log.empty() ? std::string() : log.back().message;
    }

    // Puts the example plug-in library into a plug-in folder under the given file name.
    static void InstallPlugin(const fs::path& folder, const std::string& name) {
        fs::create_directories(folder);
        fs::copy_file(TALLIX_EXAMPLE_PLUGIN, folder / name, fs::copy_options::overwrite_existing);
    }

    ObjectRegistry registry_;
    std::unique_ptr<DrivenEngine> engine_;
};

TEST_F(ScriptOutside, ObjectsTakePositionsAndTheFirstOfAClassServesIt) {
    EXPECT_TRUE(engine_->CreateObjectDLL("Test.Counter"));
    EXPECT_TRUE(engine_->CreateObjectDLL("Test.Counter"));
    const std::string first = engine_->ExecuteFunctionDLL("Test.Counter", "Id");
    EXPECT_EQ(engine_->ExecuteFunctionDLL("Test.Counter", "Id"), first);
    EXPECT_EQ(engine_->ExecuteFunctionDLL("Test.Counter", "Calls"), "3");
    // Class names in the index compare exactly.
    EXPECT_THROW(engine_->ExecuteFunctionDLL("test.counter", "Id"), platform::RuntimeError);
}

TEST_F(ScriptOutside, AFailedRequestKeepsItsEmptyPosition) {
    // Bindings line up with positions: x is served by position 1 (failed), y by position 2.
    EXPECT_FALSE(engine_->SetObjectVariable("x", "Test.Refuses"));
    EXPECT_NE(LastLogMessage().find("Test.Refuses"), std::string::npos);
    EXPECT_TRUE(engine_->SetObjectVariable("y", "Test.Counter"));
    EXPECT_EQ(engine_->ExecuteVarFunctionDLL("x", "Test.Refuses", "Id"), "");
    EXPECT_EQ(engine_->ExecuteVarFunctionDLL("y", "Test.Counter", "Calls"), "1");
    EXPECT_FALSE(engine_->CreateObjectDLL("Not.Registered"));
    EXPECT_EQ(LastLogMessage(), "Class is not registered: Not.Registered");
    EXPECT_EQ(Log().back().title, "Outside call failed!");
}

TEST_F(ScriptOutside, ArgumentsFollowTheirCount) {
    ASSERT_TRUE(engine_->CreateObjectDLL("Test.Counter"));
    struct Case {
        commonkit::StringList attributes;
        const char* expected;
    } cases[] = {
        {ListOf({}), "0 texts"},
        {ListOf({"a"}), "1 texts: a"},
        {ListOf({"a", "b"}), "2 texts: a|b"},
        {ListOf({"a", "b", "c"}), "3 list: a|b|c"},
        {ListOf({"1", "", "3", "4"}), "4 list: 1||3|4"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine_->ExecuteFunctionDLL("Test.Counter", "Describe", &c.attributes), c.expected);
    EXPECT_EQ(engine_->ExecuteFunctionDLL("Test.Counter", "Describe"), "0 texts");
    EXPECT_EQ(engine_->ExecuteFunctionDLL("Test.Counter", "describe"), "0 texts");  // late-bound names
}

TEST_F(ScriptOutside, FailuresRaiseOnlyFromExecuteFunctionDLL) {
    // Never created.
    EXPECT_THROW(engine_->ExecuteFunctionDLL("Test.Counter", "Id"), platform::RuntimeError);
    EXPECT_EQ(LastLogMessage(), "No object of class Test.Counter was created");
    EXPECT_EQ(engine_->ExecuteObjectDLL("Test.Counter", "go"), "");

    ASSERT_TRUE(engine_->SetObjectVariable("c", "Test.Counter"));
    try {
        engine_->ExecuteFunctionDLL("Test.Counter", "Missing");
        ADD_FAILURE() << "no error";
    } catch (const platform::RuntimeError& ex) {
        EXPECT_EQ(ex.Number(), platform::errInvalidArgument);
        EXPECT_STREQ(ex.what(), "Object doesn't support this member: Test.Counter.Missing");
    }
    EXPECT_EQ(LastLogMessage(), "Object doesn't support this member: Test.Counter.Missing");
    EXPECT_THROW(engine_->ExecuteFunctionDLL("Test.Counter", "Throws"), platform::RuntimeError);
    EXPECT_EQ(LastLogMessage(), "Test.Counter.Throws failed: inner failure");

    EXPECT_EQ(engine_->ExecuteVarFunctionDLL("c", "Test.Counter", "Throws"), "");
    EXPECT_EQ(engine_->ExecuteVarFunctionDLL("c", "Test.Counter", "Missing"), "");
    EXPECT_EQ(engine_->ExecuteObjectDLL("Test.Counter", "go"), "command go");
    EXPECT_EQ(engine_->ExecuteVarObjectDLL("c", "Test.Counter", "go"), "command go");
    EXPECT_EQ(engine_->ExecuteVarObjectDLL("nobody", "Test.Counter", "go"), "");
    EXPECT_EQ(LastLogMessage(), "Object variable nobody is not declared");
}

TEST_F(ScriptOutside, AVariableOfAnotherClassCallsNothing) {
    ASSERT_TRUE(engine_->SetObjectVariable("c", "Test.Counter"));
    EXPECT_EQ(engine_->ExecuteVarFunctionDLL("c", "Other.Class", "Calls"), "");
    EXPECT_EQ(LastLogMessage(), "Object variable c is not of class Other.Class");
    EXPECT_EQ(engine_->ExecuteVarFunctionDLL("c", "Test.Counter", "Calls"), "1");
}

TEST_F(ScriptOutside, ClearingTheScriptKeepsTheObjects) {
    ASSERT_TRUE(engine_->SetObjectVariable("c", "Test.Counter"));
    engine_->ClearScript();
    EXPECT_EQ(engine_->ExecuteVarFunctionDLL("c", "Test.Counter", "Calls"), "1");
}

TEST_F(ScriptOutside, LibrariesAreNamedByBareNameOnly) {
    InstallPlugin(home_ / "Plugins", "exampleplug.so");
    fs::copy_file(TALLIX_EXAMPLE_PLUGIN, root_ / "stray.so");
    const std::vector<std::string> names{"../stray.so", (root_ / "stray.so").string(), "Plugins/exampleplug.so",
                                         "..\\stray.so", "..", ".", "", std::string("exampleplug.so\0x", 16)};
    for (const std::string& name : names) {
        EXPECT_FALSE(engine_->LoadLibraryDLL(name)) << name;
        EXPECT_NE(LastLogMessage().find("refused"), std::string::npos) << name;
    }
    EXPECT_FALSE(engine_->LoadLibraryDLL("missing.so"));
    EXPECT_EQ(LastLogMessage(), "Library missing.so not found in the plug-in folders");
    EXPECT_FALSE(registry_.HasClass("ExamplePlug.Calculator"));
}

TEST_F(ScriptOutside, ALibraryWithoutTheEntryPointIsNoPlugin) {
    fs::create_directories(home_ / "Plugins");
    fs::copy_file(TALLIX_NOT_A_PLUGIN, home_ / "Plugins" / "notaplugin.so");
    EXPECT_FALSE(engine_->LoadLibraryDLL("notaplugin.so"));
    EXPECT_NE(LastLogMessage().find("no plug-in"), std::string::npos) << LastLogMessage();

    fs::path junk = home_ / "Plugins" / "junk.so";
    Write(junk, "not a library");
    EXPECT_FALSE(engine_->LoadLibraryDLL("junk.so"));
    EXPECT_NE(LastLogMessage().find("not loaded"), std::string::npos) << LastLogMessage();
}

TEST_F(ScriptOutside, ExamplePluginEndToEnd) {
    InstallPlugin(home_ / "Plugins", "exampleplug.so");
    ASSERT_TRUE(engine_->LoadLibraryDLL("exampleplug.so")) << LastLogMessage();
    EXPECT_TRUE(registry_.HasClass("ExamplePlug.Calculator"));

    ASSERT_TRUE(engine_->SetObjectVariable("calc", "ExamplePlug.Calculator"));
    ASSERT_TRUE(engine_->CreateObjectDLL("ExamplePlug.Calculator"));
    EXPECT_FALSE(engine_->CreateObjectDLL("ExamplePlug.Nothing"));

    const auto two = ListOf({"2", "3.5"});
    EXPECT_EQ(engine_->ExecuteFunctionDLL("ExamplePlug.Calculator", "Add", &two), "5.5");
    const auto three = ListOf({"a", "b", "c"});
    EXPECT_EQ(engine_->ExecuteFunctionDLL("ExamplePlug.Calculator", "Describe", &three), "3 list: a|b|c");
    const auto one = ListOf({"x"});
    EXPECT_EQ(engine_->ExecuteVarFunctionDLL("calc", "ExamplePlug.Calculator", "describe", &one), "1 texts: x");
    EXPECT_EQ(engine_->ExecuteObjectDLL("ExamplePlug.Calculator", "run"), "done: run");
    EXPECT_EQ(engine_->ExecuteVarObjectDLL("calc", "ExamplePlug.Calculator", "again"), "done: again");
    // Each object keeps its own state: the class's first object served all calls so far.
    EXPECT_EQ(engine_->ExecuteFunctionDLL("ExamplePlug.Calculator", "Calls"), "6");

    // A member's failure carries its reason; a wrong argument count is the member's own failure.
    EXPECT_THROW(engine_->ExecuteFunctionDLL("ExamplePlug.Calculator", "Fail"), platform::RuntimeError);
    EXPECT_EQ(LastLogMessage(), "Member ExamplePlug.Calculator.Fail failed: asked to fail");
    EXPECT_EQ(engine_->ExecuteVarFunctionDLL("calc", "ExamplePlug.Calculator", "Add", &one), "");
    EXPECT_EQ(LastLogMessage(), "Member ExamplePlug.Calculator.Add failed: Add takes two numbers");
    EXPECT_THROW(engine_->ExecuteFunctionDLL("ExamplePlug.Calculator", "Unknown"), platform::RuntimeError);

    // Loading again registers again; the objects made before stay.
    EXPECT_TRUE(engine_->LoadLibraryDLL("exampleplug.so"));
    EXPECT_EQ(engine_->ExecuteFunctionDLL("ExamplePlug.Calculator", "Calls"), "8");
}

TEST_F(ScriptOutside, NamesWrittenForTheOriginalPlatformFindTheLibrary) {
    // The program folder's plug-ins are searched after the data folder's.
    scripttest::ScopedEnv program("TALLIX_PROGRAM_DIR", (root_ / "program").string());
    InstallPlugin(root_ / "program" / "Plugins", "exampleplug.so");
    for (const char* name : {"exampleplug.dll", "exampleplug"})
        EXPECT_TRUE(engine_->LoadLibraryDLL(name)) << name << ": " << LastLogMessage();
    EXPECT_TRUE(registry_.HasClass("exampleplug.calculator"));
    EXPECT_EQ(platform::FindPluginLibrary("exampleplug.dll"), root_ / "program" / "Plugins" / "exampleplug.so");
    InstallPlugin(home_ / "Plugins", "libexampleplug.so");
    EXPECT_EQ(platform::FindPluginLibrary("exampleplug"), home_ / "Plugins" / "libexampleplug.so");
}

}  // namespace
