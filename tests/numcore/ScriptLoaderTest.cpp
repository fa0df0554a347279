// The script file loader: the init section, includes, functions with their variables and code,
// letter-case rules, and every load error with its log entry.
#include <gtest/gtest.h>

#include "ScriptTestSupport.h"
#include "platform/registry/ObjectRegistry.h"
#include "support/SpecialFiles.h"

using numcore::ScriptCollections;
using scripttest::ReadLog;

namespace fs = std::filesystem;

namespace {

struct Probe {};

class ScriptLoader : public scripttest::ScriptHome {
protected:
    void SetUp() override {
        ScriptHome::SetUp();
        registry_.RegisterClass<Probe>("Test.Probe");
        engine_ = std::make_unique<ScriptCollections>(Settings(), &registry_);
    }

    void Script(const std::string& name, const std::vector<std::string>& lines) {
        std::string text;
        for (const auto& l : lines) text += l + "\r\n";
        Write(scripts_ / name, text);
    }
    void CopyFixture(const std::string& name) {
        fs::copy_file(fs::path(TALLIX_TEST_FIXTURES) / "script" / name, scripts_ / name,
                      fs::copy_options::overwrite_existing);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        const auto list = engine_->Functions()->FunctionsList();
        for (std::size_t k = 1; k <= list->Count(); ++k) names.push_back(list->Item(static_cast<long long>(k)));
        return names;
    }
    std::vector<std::string> Code(const std::string& function) const {
        std::vector<std::string> code;
        const auto list = engine_->Functions()->Item(function)->CodeBase();
        for (std::size_t k = 1; k <= list->Count(); ++k) code.push_back(list->Item(static_cast<long long>(k)));
        return code;
    }
    std::string Path(const std::string& name) const { return (scripts_ / name).string(); }

    platform::ObjectRegistry registry_;
    std::unique_ptr<ScriptCollections> engine_;
};

TEST_F(ScriptLoader, TheExampleScriptLoadsAndRuns) {
    CopyFixture("mean.tds");
    CopyFixture("mean_helpers.tds");
    engine_->LoadScript("mean.tds");
    ASSERT_FALSE(engine_->ErrorExist());
    EXPECT_EQ(engine_->MainFunction(), "Mean");  // the included file's own line comes later
    EXPECT_EQ(engine_->MainScriptFile(), Path("mean.tds"));
    // The included file is loaded in place, before the including file's functions.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Half", "Twice", "Mean"}));

    const auto mean = engine_->Functions()->Item("Mean");
    EXPECT_EQ(mean->BeginLine(), 9);
    EXPECT_EQ(Code("Mean"), (std::vector<std::string>{"$s=$a+$b", "return $s/2"}));
    EXPECT_EQ(mean->FunctionType(), "numeric");
    EXPECT_EQ(mean->ArgumentsNames()->GetTextExpression(","), "a,b");
    for (const char* v : {"a", "b", "s"}) EXPECT_EQ(mean->Variables()->VarType(v), "numeric") << v;
    EXPECT_EQ(mean->Variables()->Value("s"), "0");

    EXPECT_EQ(engine_->CalculateWithArguments("Mean(3,5)"), "4");
    EXPECT_FALSE(engine_->LastRunFailed());
    EXPECT_EQ(engine_->Functions()->Count(), 0u);

    // A script function called in an expression runs: Twice(x) = Half(x) * 4.
    engine_->LoadScript("mean.tds");
    EXPECT_EQ(engine_->CalculateWithArguments("Twice(5)"), "10");
    EXPECT_FALSE(engine_->LastRunFailed());
}

TEST_F(ScriptLoader, EveryLoadErrorIsLoggedUnderTheFileBeingLoaded) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;  // empty: the file is not written
        const char* logOf;               // the file whose log gets the entry
        const char* title;
        std::string message;             // "%" stands for the scripts folder
        std::vector<std::string> loaded; // functions loaded nonetheless
    } cases[] = {
        {"missing.tds", {}, "missing.tds", "Include or no include file not found!", "File %/missing.tds not found!", {}},
        {"blank.tds", {"# top", "", "/init", "\\init"}, "blank.tds", "Section not found", "Section '/init' not found!", {}},
        {"comments.tds", {"# only", "# comments"}, "comments.tds", "Section not found", "Section '/init' not found!", {}},
        {"noinitend.tds", {"/init", "MAINFUNCTION F", "/function F () :numeric"}, "noinitend.tds", "Section not found",
         "Section '\\init' not found!", {}},
        {"novar.tds",
         {"/init", "\\init", "/function G () :numeric", "/var", "\\var", "return 1", "\\function",
          "/function F (a:numeric) :numeric", "return $a", "\\function"},
         "novar.tds", "Section not found", "Section '/var' in function ' F ' not found!", {"G"}},
        {"headerlast.tds", {"/init", "\\init", "/function F () :numeric"}, "headerlast.tds", "Section not found",
         "Section '/var' in function ' F ' not found!", {}},
        {"novarend.tds", {"/init", "\\init", "/function F () :numeric", "/var", "s:numeric", "return 1"},
         "novarend.tds", "Section not found", "Section '\\var' in function ' F ' not found!", {}},
        // The file's last line is not silently dropped: the function is refused.
        {"nofunctionend.tds",
         {"/init", "\\init", "/function G () :numeric", "/var", "\\var", "\\function", "/function F () :numeric",
          "/var", "\\var", "return 1", "return 2"},
         "nofunctionend.tds", "Section not found", "Section '\\function' in function ' F ' not found!", {"G"}},
        {"includesmissing.tds", {"/init", "INCLUDE \"gone.tds\"", "\\init"}, "gone.tds",
         "Include or no include file not found!", "File %/gone.tds not found!", {}},
        {"self.tds", {"/init", "INCLUDE \"self.tds\"", "\\init", "/function F () :numeric", "/var", "\\var", "\\function"},
         "self.tds", "Include loop!", "File %/self.tds includes itself!", {}},
        // Includes reach only the scripts and data folders.
        {"escape.tds", {"/init", "INCLUDE \"../outside.tds\"", "\\init"}, "outside.tds",
         "Include or no include file not found!", "File " + (root_ / "outside.tds").string() + " not found!", {}},
    };
    // A real script outside the scripts folder that the last case tries to reach.
    Write(root_ / "outside.tds", "/init\r\n\\init\r\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(scripts_ / (std::string(c.logOf) + ".err.log"));
        if (!c.lines.empty()) Script(c.name, c.lines);
        engine_->LoadScript(c.name);
        EXPECT_TRUE(engine_->ErrorExist());
        EXPECT_EQ(Names(), c.loaded);
        const fs::path log = scripts_ / (std::string(c.logOf) + ".err.log");
        EXPECT_EQ(engine_->ErrorLogFile(), log.string());
        const auto entries = ReadLog(log);
        ASSERT_EQ(entries.size(), 1u);
        std::string message = c.message;
        for (std::size_t at; (at = message.find('%')) != std::string::npos;) message.replace(at, 1, scripts_.string());
        EXPECT_EQ(entries[0].title, c.title);
        EXPECT_EQ(entries[0].message, message);
    }
}

// A pipe, a link to /dev/zero, a sparse file of 1 GiB and a folder named as a script: none is
// waited on or read, and the log names the file and why (the link: as no script of the folder).
TEST_F(ScriptLoader, SpecialFilesAsAScriptAreRefusedWithTheirReason) {
    const test_support::SpecialFiles special(scripts_, "s", ".tds", "/init\r\n\\init\r\n");
    for (const fs::path& file : special.All()) {
        SCOPED_TRACE(file);
        const std::string name = file.filename().string();
        ASSERT_TRUE(special.Returns([&] { engine_->LoadScript(name); }));
        EXPECT_TRUE(engine_->ErrorExist());
        const auto entries = ReadLog(scripts_ / (name + ".err.log"));
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].title, "Include or no include file not found!");
        const bool sparse = name.find("-sparse") != std::string::npos;
        // The link leads out of the scripts folder: no script of it is found.
        if (name.find("-zero") != std::string::npos)
            EXPECT_EQ(entries[0].message, "File " + file.string() + " not found!");
        else
            EXPECT_EQ(entries[0].message, file.string() + (sparse ? " больше 16 MiB и не прочитан"
                                                                  : " не обычный файл (папка, устройство или канал) и не прочитан"));
    }
}

TEST_F(ScriptLoader, IncludeCyclesAndRepeatsStayFinite) {
    Script("a.tds", {"/init", "INCLUDE \"b.tds\"", "\\init", "/function A () :numeric", "/var", "\\var", "\\function"});
    Script("b.tds", {"/init", "INCLUDE \"a.tds\"", "\\init", "/function B () :numeric", "/var", "\\var", "\\function"});
    engine_->LoadScript("a.tds");
    EXPECT_TRUE(engine_->ErrorExist());
    const auto log = ReadLog(scripts_ / "a.tds.err.log");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].message, "File " + Path("a.tds") + " includes itself!");

    // The same file included twice, not through itself, is no cycle.
    Script("c.tds", {"/init", "INCLUDE \"d.tds\"", "INCLUDE \"d.tds\"", "\\init"});
    Script("d.tds", {"/init", "\\init", "/function D () :numeric", "/var", "\\var", "\\function"});
    engine_->LoadScript("c.tds");
    EXPECT_FALSE(engine_->ErrorExist());
    EXPECT_EQ(Names(), (std::vector<std::string>{"D", "D"}));
}

TEST_F(ScriptLoader, SectionLinesAndKeywordsFollowTheirLetterCaseRules) {
    Script("one.tds", {"/function Early () :numeric", "/var", "\\var", "\\function"});
    Script("two.tds", {"/init", "\\init", "/function Two () :numeric", "/var", "\\var", "\\function"});
    Script("case.tds", {
                           "# description",
                           "#another",
                           "/INIT",
                           "# a comment inside the init section",
                           "mainFunction First",
                           "MAINFUNCTION Second",
                           "include \"two.tds\"",
                           "NOBLANK",
                           "",
                           "UNKNOWN value",
                           "\\Init",
                           "text between functions is ignored",
                           "# and so are comments",
                           "/FUNCTION First (a:string,n:INTEGER) :string",
                           "/Var",
                           "s, t :numeric",
                           "\\VAR",
                           "u:String",
                           "\\var",
                           "# code, not a comment",
                           "  indented",
                           "",
                           "\\FUNCTION",
                           "return 1",
                           "\\function",
                           "/function Empty () :numeric",
                           "/var",
                           "\\var",
                           "\\function",
                       });
    engine_->LoadScript("case.tds");
    ASSERT_FALSE(engine_->ErrorExist());
    EXPECT_EQ(engine_->MainFunction(), "First");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Two", "First", "Empty"}));

    const auto first = engine_->Functions()->Item("First");
    EXPECT_EQ(first->BeginLine(), 19);
    EXPECT_EQ(first->ArgumentsNames()->GetTextExpression(","), "a,n");
    const auto vars = first->Variables();
    EXPECT_EQ(vars->VarType("n"), "integer");
    EXPECT_EQ(vars->VarType("s"), "numeric");
    EXPECT_EQ(vars->VarType("t"), "numeric");
    // "\VAR" in capitals does not end the section: it is read as a variable line.
    EXPECT_EQ(vars->VarType("\\VAR"), "");
    EXPECT_EQ(vars->VarType("u"), "string");
    EXPECT_EQ(Code("First"),
              (std::vector<std::string>{"# code, not a comment", "  indented", "", "\\FUNCTION", "return 1"}));
    EXPECT_EQ(engine_->Functions()->Item("Empty")->ArgumentsNames()->Count(), 0u);
    EXPECT_EQ(Code("Empty"), std::vector<std::string>{});

    // A load replaces what the engine held; an empty function section loads nothing.
    Script("nofunctions.tds", {"/init", "\\init"});
    engine_->LoadScript("nofunctions.tds");
    EXPECT_FALSE(engine_->ErrorExist());
    EXPECT_EQ(engine_->Functions()->Count(), 0u);
    EXPECT_EQ(engine_->MainFunction(), "");
}

TEST_F(ScriptLoader, TheFirstMainFunctionWinsAlsoFromAnInclude) {
    Script("inc.tds", {"/init", "MAINFUNCTION FromInclude", "\\init"});
    Script("main.tds", {"/init", "INCLUDE \"inc.tds\"", "MAINFUNCTION Own", "\\init"});
    engine_->LoadScript("main.tds");
    EXPECT_FALSE(engine_->ErrorExist());
    EXPECT_EQ(engine_->MainFunction(), "FromInclude");
    EXPECT_EQ(engine_->MainScriptFile(), Path("inc.tds"));
}

TEST_F(ScriptLoader, OddHeadersAndVariableLinesLoadWithoutFailing) {
    Script("odd.tds", {
                          "/init",
                          "\\init",
                          "/function NoType (a:numeric)",
                          "/var",
                          "v",
                          "w: numeric",
                          "\\var",
                          "\\function",
                          "/function NoColon (x,y:string) :numeric",
                          "/var",
                          "\\var",
                          "\\function",
                      });
    engine_->LoadScript("odd.tds");
    ASSERT_FALSE(engine_->ErrorExist());
    const auto noType = engine_->Functions()->Item("NoType");
    EXPECT_EQ(noType->FunctionType(), "");
    // A variable without a type, and one whose type begins with a blank, hold no value.
    noType->Variables()->Value("v", "5");
    noType->Variables()->Value("w", "5");
    EXPECT_EQ(noType->Variables()->Value("v"), "");
    EXPECT_EQ(noType->Variables()->VarType("w"), " numeric");
    EXPECT_EQ(noType->Variables()->Value("w"), "");
    const auto noColon = engine_->Functions()->Item("NoColon");
    EXPECT_EQ(noColon->ArgumentsNames()->GetTextExpression(","), "x,y");
    EXPECT_EQ(noColon->Variables()->VarType("x"), "");
}

TEST_F(ScriptLoader, ObjectsAndLibrariesOfTheInitSection) {
    Script("objects.tds", {"/init", "SET probe,Test.Probe", "\\init", "/function F () :numeric", "/var", "\\var",
                           "\\function"});
    engine_->LoadScript("objects.tds");
    EXPECT_FALSE(engine_->ErrorExist());
    EXPECT_EQ(Names(), std::vector<std::string>{"F"});

    struct Case {
        const char* line;
    } failing[] = {{"SET probe,Test.Unknown"}, {"SET probe"}, {"DINAMIC \"../libevil.so\""}, {"DINAMIC \"libnone.so\""}};
    for (const auto& c : failing) {
        SCOPED_TRACE(c.line);
        Script("failing.tds", {"/init", c.line, "MAINFUNCTION F", "\\init", "/function F () :numeric", "/var",
                               "\\var", "\\function"});
        engine_->LoadScript("failing.tds");
        // The load stops at the line: nothing after it is read.
        EXPECT_TRUE(engine_->ErrorExist());
        EXPECT_EQ(engine_->MainFunction(), "");
        EXPECT_EQ(engine_->Functions()->Count(), 0u);
    }
}

}  // namespace
