// The file built-ins of scripts: opening, reading and writing bytes and lines, closing, sizes;
// the table of open files of one engine; and the folders scripts may reach.
#include <gtest/gtest.h>

#include <unistd.h>

#include "ScriptLinesSupport.h"
#include "platform/Folders.h"

namespace {

namespace fs = std::filesystem;

using scripttest::ScriptLines;

// Runs short scripts against real files in a scratch scripts folder and checks the value returned,
// the bytes left on disk, the logged error and the table of open files. Run writes and loads the
// code as function F, calls it and clears the script, which closes its files; RunKeepingScript
// skips the clearing so that the table can still be inspected. Loading also closes earlier files,
// so numbering starts again at 1 for each script. A misused call shows up in one of two ways: some
// built-ins hand back their argument text without an error, others end the run with a logged error
// that Failure() reads.
class ScriptFiles : public ScriptLines {
protected:
    // The base SetUp must come first, since it prepares the scripts folder and the engine. The two
    // inputs have known sizes: in.bin holds 8 bytes, and lines.txt holds 7 + 7 + 6 = 20 with a
    // different line end after each line.
    void SetUp() override {
        ScriptLines::SetUp();
        Write(scripts_ / "in.bin", "abcdefgh");
        Write(scripts_ / "lines.txt", "first\r\nsecond\rthird\n");
    }
    // The run's error, less the function and line parts around it.
    std::string Failure() const {
        // Without the marker the whole message is returned, so a run without errors gives empty
        // text. The added 3 steps over " : ", and the end is searched from the back so that the
        // last " : Line " is the one cut off.
        const std::string m = RunErrorMessage();
        const std::size_t at = m.find(" : run-time error ");
        return at == std::string::npos ? m : m.substr(at + 3, m.rfind(" : Line ") - at - 3);
    }
};

TEST_F(ScriptFiles, OpenGivesTheLowestFreeNumberAndListsTheFile) {
    // Opening the same file twice gives two separate numbers: 1*10+2 = 12.
    EXPECT_EQ(RunKeepingScript({"$i=fileopen(\"in.bin\",r,binary)", "$k=fileopen(\"in.bin\",r,binary)",
                                "return $i*10+$k"}),
              "12");
    const auto& table = engine_->OpenFiles().Table();
    ASSERT_EQ(table.Count(), 2u);
    EXPECT_EQ(table.Item(1), "1");
    // The table is counted from 1; an entry's key is access, mode and full path joined by
    // semicolons, and its item is the file number as text.
    EXPECT_EQ(table.Key(1), "r;binary;" + (scripts_ / "in.bin").string());
    EXPECT_EQ(table.Item(2), "2");

    // A closed number is given again first.
    Load({scripttest::Fn("F", "", {"return fileclose(1)"})});  // the load closes every file
    EXPECT_EQ(engine_->OpenFiles().Count(), 0u);
    // fileclose(1) returns 1 and the next open takes number 1 again, so the result is 1*10+1 = 11;
    // going on to number 3 would give 13.
    EXPECT_EQ(RunKeepingScript({"call fileopen(\"in.bin\",r,binary)", "call fileopen(\"in.bin\",r,binary)",
                                "$i=fileclose(1)", "return $i*10+fileopen(\"in.bin\",r,binary)"}),
              "11");
}

TEST_F(ScriptFiles, BinaryReadsAndWrites) {
    // The arguments of getdata are file number, byte count and an optional start counted from 1,
    // so getdata(1,4,3) on "abcdefgh" gives "cdef". A number that is not listed, or a file that is
    // not binary, gives the argument text back and logs nothing. The last case writes "abc" over
    // the same three bytes, so it returns the unchanged length 8 and leaves the input intact for
    // the checks below.
    struct Case {
        std::vector<std::string> code;
        const char* result;
    } cases[] = {
        {{"call fileopen(\"in.bin\",r,binary)", "return getdata(1,4)"}, "abcd"},
        {{"call fileopen(\"in.bin\",r,binary)", "return getdata(1,4,3)"}, "cdef"},
        // Reading goes on from where the last read ended; a read past the end gives what is left.
        {{"call fileopen(\"in.bin\",r,binary)", "$t=getdata(1,2,2)", "$u=getdata(1,3)", "return concat($t,$u)"}, "bcdef"},
        {{"call fileopen(\"in.bin\",r,binary)", "return getdata(1,5,6)"}, "fgh"},
        // Only binary files, and only listed numbers.
        {{"call fileopen(\"w.txt\",w,append)", "return getdata(1,4)"}, "1,4"},
        {{"return getdata(3,4)"}, "3,4"},
        {{"call fileopen(\"in.bin\",rw,binary)", "return putdata(1,abc)"}, "8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code.back());
        EXPECT_EQ(Run(c.code), c.result);
        EXPECT_EQ(RunErrorMessage(), "");
    }

    // putdata takes its start counted from 1 as well and overwrites in place: bytes 1 to 3 change
    // and the length stays 8.
    EXPECT_EQ(Run({"call fileopen(\"in.bin\",rw,binary)", "return putdata(1,XYZ,1)"}), "8");
    EXPECT_EQ(Bytes(scripts_ / "in.bin"), "XYZdefgh");
    // Three bytes from position 7 cover 7 and 8 and add a ninth, so a write across the end
    // lengthens the file.
    EXPECT_EQ(Run({"call fileopen(\"in.bin\",rw,binary)", "call putdata(1,123,7)", "return filelen(1)"}), "9");
    EXPECT_EQ(Bytes(scripts_ / "in.bin"), "XYZdef123");
    // Past the end the gap is filled with zero bytes.
    EXPECT_EQ(Run({"call fileopen(\"gap.bin\",w,binary)", "return putdata(1,ab,3)"}), "4");
    // The explicit length 4 is needed because the text starts with zero bytes, which would
    // otherwise end it at once.
    EXPECT_EQ(Bytes(scripts_ / "gap.bin"), std::string("\0\0ab", 4));
}

TEST_F(ScriptFiles, AccessThatDoesNotFitTheOpeningFails) {
    // A binary file opened with the wrong access raises an error, unlike a file of the wrong mode,
    // where the argument text comes back. The failing statement is quoted at the end of the
    // message.
    EXPECT_EQ(Run({"call fileopen(\"in.bin\",r,binary)", "return putdata(1,x)"}), "");
    EXPECT_EQ(Failure(), "run-time error 75 (the file is not open for writing bytes: " + (scripts_ / "in.bin").string() +
                             "): return putdata(1,x)");
    EXPECT_EQ(Bytes(scripts_ / "in.bin"), "abcdefgh");
    EXPECT_EQ(Run({"call fileopen(\"out.bin\",w,binary)", "return getdata(1,1)"}), "");
    EXPECT_TRUE(engine_->LastRunFailed());
    // filelen raises error 52 for a number that is not open, where getdata would return its
    // argument text.
    EXPECT_EQ(Run({"return filelen(4)"}), "");
    EXPECT_EQ(Failure(), "run-time error 52 (Bad file name or number: 4): return filelen(4)");
}

TEST_F(ScriptFiles, LinesAreReadOneAfterAnother) {
    // CR LF, a lone CR and a lone LF each end one line, and the ends are not part of the text
    // read.
    EXPECT_EQ(Run({"call fileopen(\"lines.txt\",r,line)", "$t=readline(1)", "$u=readline(1)",
                   "$t=concat($t,\"/\",$u)", "$u=readline(1)", "return concat($t,\"/\",$u)"}),
              "first/second/third");
    EXPECT_EQ(RunErrorMessage(), "");
    // After the last line the read fails.
    EXPECT_EQ(Run({"call fileopen(\"lines.txt\",r,line)", "call readline(1)", "call readline(1)", "call readline(1)",
                   "return 1", "call readline(1)", "return 2"}),
              "1");
    EXPECT_EQ(Failure().substr(0, 21), "run-time error 62 (In");
    // The number is taken as written, and only a line file of access "r" reads lines.
    EXPECT_EQ(Run({"call fileopen(\"lines.txt\",r,line)", "return readline(01)"}), "01");
    EXPECT_EQ(Run({"call fileopen(\"in.bin\",r,binary)", "return readline(1)"}), "1");
}

TEST_F(ScriptFiles, PrintAndAppendAddLines) {
    Write(scripts_ / "out.txt", "old\r\n");
    // Both built-ins return the file's size after writing: "old" with its line end is 5 bytes,
    // printfile brings it to 8 and appendfile to 14, hence 8*100+14 = 814. printfile writes its
    // text bare, while appendfile joins its arguments and puts them in quotes.
    EXPECT_EQ(Run({"$i=fileopen(\"out.txt\",w,append)", "$s=printfile($i,x)", "return $s*100+appendfile($i,x,y)"}),
              "814");  // 5 + 3 bytes, then 8 + 6
    EXPECT_EQ(Bytes(scripts_ / "out.txt"), "old\r\nx\r\n\"xy\"\r\n");
    // Files opened otherwise are left alone.
    EXPECT_EQ(Run({"call fileopen(\"in.bin\",rw,binary)", "return printfile(1,x)"}), "1,x");
    EXPECT_EQ(Run({"return appendfile(2,x,y)"}), "2,x,y");
    EXPECT_EQ(Bytes(scripts_ / "in.bin"), "abcdefgh");
}

TEST_F(ScriptFiles, CloseAndSizes) {
    // Closing an open file returns 1; an unknown number such as 7 comes back as written, without
    // an error.
    EXPECT_EQ(RunKeepingScript({"call fileopen(\"in.bin\",r,binary)", "call fileopen(\"lines.txt\",r,line)",
                                "$s=fileclose(1)", "$t=fileclose(7)", "return concat($s,\"/\",$t)"}),
              "1/7");
    // After the first entry is removed the second moves up to position 1 but keeps its file number
    // 2, so positions and numbers must not be confused.
    EXPECT_EQ(engine_->OpenFiles().Table().Item(1), "2");

    Write(scripts_ / "empty.txt", "");
    EXPECT_EQ(Run({"return filesize(\"lines.txt\")"}), "20");
    // The added "|" tells an empty file that was read from a run that failed, which would return
    // nothing.
    EXPECT_EQ(Run({"$t=readfile(\"empty.txt\")", "return concat($t,\"|\")"}), "|");
    EXPECT_EQ(Run({"$t=readfile(\"lines.txt\")", "return len($t)"}), "20");       // line ends included
    EXPECT_EQ(Run({"return filesize(\"gone.txt\")"}), "");
    EXPECT_EQ(Failure().substr(0, 18), "run-time error 53 ");
}

TEST_F(ScriptFiles, ANameOnlyInTheDataFolderIsFoundThere) {
    Write(platform::DataDir() / "shared.txt", "12345");
    EXPECT_EQ(Run({"return filesize(\"shared.txt\")"}), "5");
}

TEST_F(ScriptFiles, RelativeWritesGoToTheScriptsFolder) {
    EXPECT_EQ(Run({"call fileopen(\"out.bin\",w,binary)", "return putdata(1,abc)"}), "3");
    EXPECT_EQ(Bytes(scripts_ / "out.bin"), "abc");
    EXPECT_FALSE(fs::exists(platform::DataDir() / "out.bin"));
    // Opening for writing creates the file but not its folder. The backslash separates folders
    // here too, as the same call shows once the folder exists.
    EXPECT_EQ(Run({"call fileopen(\"sub\\log.txt\",w,append)", "return 1"}), "");  // no such folder
    EXPECT_EQ(Failure().substr(0, 18), "run-time error 75 ");
    fs::create_directories(scripts_ / "sub");
    EXPECT_EQ(Run({"call fileopen(\"sub\\log.txt\",w,append)", "return printfile(1,z)"}), "3");
    EXPECT_EQ(Bytes(scripts_ / "sub" / "log.txt"), "z\r\n");
}

TEST_F(ScriptFiles, PathsOutsideTheScriptAndDataFoldersAreRefused) {
    Write(root_ / "outside.txt", "secret");
    // One link leads to an existing file outside, the other to a name that does not exist, where
    // writing through the link would create a file outside the folders.
    ASSERT_EQ(::symlink((root_ / "outside.txt").c_str(), (scripts_ / "link.txt").c_str()), 0);
    ASSERT_EQ(::symlink((root_ / "nowhere.txt").c_str(), (scripts_ / "dangling.txt").c_str()), 0);
    const std::string outside = (root_ / "outside.txt").string();
    const char* calls[] = {
        "fileopen(\"../outside.txt\",r,binary)",  "fileopen(\"../outside.txt\",r,line)",
        "fileopen(\"link.txt\",rw,binary)",       "fileopen(\"../new.txt\",w,append)",
        "fileopen(\"../new.bin\",w,binary)",      "fileopen(\"dangling.txt\",w,append)",
        "fileopen(\"sub/../../new.txt\",w,append)", "readfile(\"link.txt\")",
        "filesize(\"..\\outside.txt\")",          "opennumber(\"../outside.num\",pi)",
        "savenumber(\"../new.num\",pi,3)",        "savenumlist(\"../new.num\",L)",
    };
    for (const char* call : calls) {
        SCOPED_TRACE(call);
        // The result stays 1 only if the middle call stops the script before "return 2"; a call
        // that merely returned would give 2.
        EXPECT_EQ(Run({"return 1", std::string("call ") + call, "return 2"}), "1");
        EXPECT_EQ(Failure().substr(0, 40), "run-time error 75 (Path/File access erro");
        EXPECT_EQ(engine_->OpenFiles().Count(), 0u);
    }
    EXPECT_EQ(Run({std::string("return fileopen(\"") + outside + "\",w,append)"}), "");
    EXPECT_EQ(Failure().substr(0, 18), "run-time error 75 ");
    // A refusal must come before anything is created, so none of the target names may exist
    // afterwards, not even as empty files.
    EXPECT_FALSE(fs::exists(root_ / "new.txt"));
    EXPECT_FALSE(fs::exists(root_ / "new.bin"));
    EXPECT_FALSE(fs::exists(root_ / "new.num"));
    EXPECT_FALSE(fs::exists(root_ / "nowhere.txt"));
    EXPECT_EQ(Bytes(root_ / "outside.txt"), "secret");
    // A link that stays inside is fine.
    ASSERT_EQ(::symlink((scripts_ / "in.bin").c_str(), (scripts_ / "inner.bin").c_str()), 0);
    EXPECT_EQ(Run({"call fileopen(\"inner.bin\",r,binary)", "return getdata(1,3)"}), "abc");
}

TEST_F(ScriptFiles, AFailedOpenRegistersNothing) {
    struct Case {
        const char* call;
        const char* error;
    } cases[] = {
        {"fileopen(\"gone.bin\",r,binary)", "run-time error 53 "},
        {"fileopen(\"gone.txt\",r,line)", "run-time error 53 "},
        {"fileopen(\"in.bin\",r,text)", "run-time error 5 ("},  // no such pair
        {"fileopen(\"in.bin\",w,line)", "run-time error 5 ("},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        // The first open succeeds and the second fails. Keeping the script leaves the table as the
        // failure left it, so a half-registered entry would show as a count of 2.
        EXPECT_EQ(RunKeepingScript({"return fileopen(\"in.bin\",r,binary)", std::string("call ") + c.call}), "1");
        EXPECT_EQ(Failure().substr(0, std::string(c.error).size()), c.error);
        // Only the file that did open is listed.
        ASSERT_EQ(engine_->OpenFiles().Count(), 1u);
        EXPECT_EQ(engine_->OpenFiles().Table().Count(), 1u);
    }
    // A read of a missing file must not create it.
    EXPECT_FALSE(fs::exists(scripts_ / "gone.bin"));
}

TEST_F(ScriptFiles, OpenFilesBelongToOneEngine) {
    scripttest::LinesEngine other(Settings());
    EXPECT_EQ(RunKeepingScript({"return fileopen(\"in.bin\",r,binary)"}), "1");
    Write(scripts_ / "other.tds", "/init\r\n\\init\r\n/function G () :numeric\r\n/var\r\ns:numeric\r\n"
                                  "t:string\r\n\\var\r\n$s=fileopen(\"lines.txt\",r,line)\r\n$t=readline(1)\r\n"
                                  "return concat($s,$t)\r\n\\function\r\n");
    other.LoadScript("other.tds");
    ASSERT_FALSE(other.ErrorExist());
    // Calculate is called directly, so the function is first put on the call stack by hand, as
    // RunAgain does for F.
    other.FuncSteck()->Add("G", other.Functions()->Item("G"));
    // Its own number 1, its own file: not the first engine's.
    EXPECT_EQ(other.Calculate("G"), "1first");
    // Both engines use number 1 at the same time, so the keys show that each number leads to its
    // own engine's file.
    EXPECT_EQ(engine_->OpenFiles().Table().Key(1), "r;binary;" + (scripts_ / "in.bin").string());
    EXPECT_EQ(other.OpenFiles().Table().Key(1), "r;line;" + (scripts_ / "lines.txt").string());

    // ClearScript closes an engine's files, and only its own.
    other.ClearScript();
    EXPECT_EQ(other.OpenFiles().Count(), 0u);
    EXPECT_EQ(engine_->OpenFiles().Count(), 1u);
    // So does the call protocol, which ends by clearing the script.
    EXPECT_EQ(Run({"return fileopen(\"in.bin\",r,binary)"}), "1");
    EXPECT_EQ(engine_->OpenFiles().Count(), 0u);
}

}  // namespace

namespace {

// A whole script: it reads a number file as a list, loops over it, branches on each number and
// on the count, and writes a result file and a saved-numbers document.
TEST_F(ScriptFiles, AScriptTotalsANumberFile) {
    for (const char* name : {"totals.tds", "values.num"})
        fs::copy_file(fs::path(TALLIX_TEST_FIXTURES) / "script" / name, scripts_ / name);
    Write(scripts_ / "results.tsc", "");  // single saves add to a document that is there
    engine_->LoadScript("totals.tds");
    ASSERT_FALSE(engine_->ErrorExist());
    EXPECT_EQ(engine_->CalculateWithArguments("Totals(values.num)"), "24.5");
    EXPECT_FALSE(engine_->LastRunFailed());
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(Bytes(scripts_ / "totals.txt"), "24.5\r\n\"negative:many\"\r\n12\r\n");
    // The document started empty, so its heading and description come from the run too, and both
    // numbers end up in one Numbers block.
    EXPECT_EQ(Bytes(scripts_ / "results.tsc"),
              "Tallix Script Settings\r\nSaved Numbers\r\nVersion=1\r\nSizeNum=10\r\n/Description\r\nReadNumAs 10\r\n"
              "\\Description\r\n/Numbers\r\nsum 24.5\r\nnegative 2\r\n\\Numbers\r\n");
    EXPECT_EQ(engine_->OpenFiles().Count(), 0u);
}

}  // namespace
