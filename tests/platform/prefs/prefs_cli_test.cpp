// `zorv prefs ...` driven through runPrefsCommand with string streams.
#include "platform/prefs/prefs_cli.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/prefs/prefs.h"
#include "platform/prefs/prefs_test_util.h"

namespace zorv {
namespace {

// What one command gave back. In these tests code 0 means done, 1 means a valid command that could
// not be carried out (unknown key, unusable folder), and 2 means a refused value or command line.
struct Result {
    int code;
    std::string out;
    std::string err;
};

class PrefsCliTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no command is given an empty
    // folder name.
    void SetUp() override { ASSERT_FALSE(dir_.path().empty()); }

    // Runs `zorv prefs ARGS --data-dir <temp>`.
    Result run(std::vector<std::string> args) {
        args.push_back("--data-dir");
        args.push_back(dir_.path().string());
        return runRaw(args);
    }
    // Passes the arguments on unchanged, for tests that place the folder option themselves or
    // leave it out.
    static Result runRaw(const std::vector<std::string>& args) {
        std::ostringstream out, err;
        const int code = runPrefsCommand(args, out, err);
        return {code, out.str(), err.str()};
    }

    test::TempDir dir_;
};

TEST_F(PrefsCliTest, SetGetListDeleteResetRoundTrip) {
    EXPECT_EQ(run({"set", "coin", "int", "-250"}).code, 0);
    EXPECT_EQ(run({"set", "musicV", "float", "0.1"}).code, 0);
    EXPECT_EQ(run({"set", "s", "text", "5 9\t1"}).code, 0);
    EXPECT_EQ(run({"set", "coin", "int", "300"}).code, 0);  // overwrite

    Result r = run({"get", "coin"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "300\n");
    EXPECT_EQ(run({"get", "musicV"}).out, "0.1\n");  // shortest text that reads back exactly
    EXPECT_EQ(run({"get", "s"}).out, "5 9\t1\n");

    r = run({"list"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "coin\tint\t300\nmusicV\tfloat\t0.1\ns\ttext\t5 9\\t1\n");

    // The game's own store reads what the tool wrote.
    {
        // The block closes this store before the next command. A folder takes one writer at a
        // time, so a store still open here would make the delete below fail.
        Prefs p;
        std::string message;
        ASSERT_TRUE(p.open(dir_.path(), &message)) << message;
        EXPECT_EQ(p.getInt("coin"), 300);
        EXPECT_EQ(p.getFloat("musicV"), 0.1f);
    }

    EXPECT_EQ(run({"delete", "coin"}).code, 0);
    r = run({"get", "coin"});
    EXPECT_EQ(r.code, 1);
    // A missing key leaves the output empty and is named on the error stream, so a caller reading
    // the output cannot take the message for a value.
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("coin"), std::string::npos);
    EXPECT_EQ(run({"delete", "coin"}).code, 1);

    EXPECT_EQ(run({"reset"}).code, 0);
    r = run({"list"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "");
}

TEST_F(PrefsCliTest, DataDirMayStandAnywhere) {
    const std::string dir = dir_.path().string();
    EXPECT_EQ(runRaw({"--data-dir", dir, "set", "xp", "int", "5"}).code, 0);
    // The option splits the command's own words; with it and its folder taken out, what remains
    // must read as set xp int 6.
    EXPECT_EQ(runRaw({"set", "xp", "--data-dir", dir, "int", "6"}).code, 0);
    EXPECT_EQ(runRaw({"get", "xp", "--data-dir", dir}).out, "6\n");
}

TEST_F(PrefsCliTest, ListKeepsOneLinePerKey) {
    ASSERT_EQ(run({"set", "multi\nline", "text", "a\\b\r\nc"}).code, 0);
    // Line breaks in key and value come out as escapes, and a backslash is doubled so that a real
    // newline and a typed backslash followed by n stay distinct.
    EXPECT_EQ(run({"list"}).out, "multi\\nline\ttext\ta\\\\b\\r\\nc\n");
}

// Bad input is refused with a reason and exit 2, and the store is not touched.
TEST_F(PrefsCliTest, BadValuesAreRefused) {
    // Each row breaks one rule. 2147483648 and -2147483649 lie one past the 32-bit limits, 1e50 is
    // beyond the float maximum of about 3.4e38, and type names are case-sensitive. A lone e9 or ff
    // byte is not valid UTF-8, whether in a key or a value.
    const std::vector<std::vector<std::string>> bad = {
        {"set", "k", "int", "12abc"},       {"set", "k", "int", ""},
        {"set", "k", "int", "2147483648"},  {"set", "k", "int", "-2147483649"},
        {"set", "k", "int", "1.5"},         {"set", "k", "int", " 7"},
        {"set", "k", "float", "abc"},       {"set", "k", "float", "1e50"},
        {"set", "k", "float", "nan"},       {"set", "k", "float", "inf"},
        {"set", "k", "float", "0.5x"},      {"set", "k", "float", ""},
        {"set", "k", "double", "1"},        {"set", "k", "Int", "1"},
        {"set", "name", "text", "caf\xe9"},  {"set", "k\xff", "text", "x"},
        {"set", "k", "text", "\xed\xa0\x80"},  // an encoded surrogate
        {"set", "k", "text", "\xc0\xaf"},       // an overlong '/'
        {"set", "k", "text", "ab\xe2\x82"},     // ends inside a sequence
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(args[2] + " \"" + args[3] + "\"");
        const Result r = run(args);
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err, "");
        EXPECT_EQ(r.err.find("usage"), std::string::npos) << "the reason, not just the usage: " << r.err;
    }
    // Checked once after all the rows: a refused command must not even create the database file.
    EXPECT_FALSE(std::filesystem::exists(dir_.file()));
}

TEST_F(PrefsCliTest, ExtremeNumbersAreAccepted) {
    // The lowest int has no positive counterpart in 32 bits, so parsing the digits first and
    // negating afterwards would overflow.
    EXPECT_EQ(run({"set", "a", "int", "-2147483648"}).code, 0);
    EXPECT_EQ(run({"set", "b", "float", "-3.4028235e38"}).code, 0);
    EXPECT_EQ(run({"get", "a"}).out, "-2147483648\n");
    EXPECT_EQ(run({"get", "b"}).out, "-3.4028235e+38\n");
}

TEST_F(PrefsCliTest, BadCommandLinesPrintUsage) {
    // The folder option is appended to each row, even the empty one, so only the command word or
    // the number of arguments is at fault.
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"frobnicate"},
        {"get"},
        {"get", "a", "b"},
        {"set", "k", "int"},
        {"set", "k", "int", "1", "2"},
        {"list", "extra"},
        {"delete"},
        {"reset", "now"},
    };
    for (const auto& args : bad) {
        const Result r = run(args);
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find("usage"), std::string::npos) << r.err;
    }
    // This goes through runRaw because the option must come last with no folder after it, and run
    // would append more words.
    const Result missingDir = runRaw({"list", "--data-dir"});
    EXPECT_EQ(missingDir.code, 2);
    EXPECT_NE(missingDir.err.find("usage"), std::string::npos);

    const Result help = runRaw({"help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("usage"), std::string::npos);
}

TEST_F(PrefsCliTest, UnusableFolderFailsWithAMessage) {
    // A regular file stands where a parent folder is needed, so the folder below it cannot be
    // created. The command itself is well formed, hence exit 1 and not 2.
    test::writeBytes(dir_.path() / "plain-file", "x");
    const Result r = runRaw({"set", "k", "int", "1", "--data-dir", (dir_.path() / "plain-file" / "sub").string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err, "");
}

TEST_F(PrefsCliTest, DamagedFileIsReportedAndReplaced) {
    test::writeBytes(dir_.file(), std::string(2048, '?'));
    const Result r = run({"set", "coin", "int", "1"});
    // The value is saved in a fresh file, so the command succeeds; the damage is only reported on
    // the error stream, and the old file is kept under a new name.
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.err.find("damaged"), std::string::npos) << r.err;
    EXPECT_EQ(test::filesStartingWith(dir_.path(), "prefs.sqlite.damaged-").size(), 1u);
    EXPECT_EQ(run({"get", "coin"}).out, "1\n");
}

}  // namespace
}  // namespace zorv
