// The `vorlan` tool as a script would use it: its output, messages and exit codes.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Result {
    int exit;
    std::string out;
    std::string err;
};

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class Cli : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("vorlan-cli-" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }

    Result Run(const std::string& arguments) {
        const fs::path out = dir / "stdout", err = dir / "stderr";
        const std::string command = std::string("'") + VORLAN_CLI + "' " + arguments + " >'" +
                                    out.string() + "' 2>'" + err.string() + "'";
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(out), Slurp(err)};
    }
    static std::string Data(const std::string& name) {
        return std::string("'") + VORLAN_TEST_DATA + "/" + name + "'";
    }
};

TEST_F(Cli, InfoPrintsTheVersionTheClosedStateAndEveryNode) {
    const Result v12 = Run("info " + Data("triangle-v12.vor"));
    EXPECT_EQ(v12.exit, 0);
    EXPECT_EQ(v12.out, "version 1.2\nclosed 1\nnodes 3\n10 20 0\n30 40 1\n50 60 0\n");
    EXPECT_EQ(v12.err, "");
    const Result v10 = Run("info " + Data("triangle-v10.vor"));
    EXPECT_EQ(v10.out, "version 1.0\nclosed 1\nnodes 3\n10 20 0\n30 40 0\n50 60 0\n");
}

TEST_F(Cli, InfoRefusesWhatIsNotADocument) {
    std::ofstream(dir / "text.vor") << "hello, this is no curve at all";
    const Result text = Run("info '" + (dir / "text.vor").string() + "'");
    EXPECT_EQ(text.exit, 1);
    EXPECT_EQ(text.out, "");
    EXPECT_EQ(text.err, "This is not a Vorlan Editor file!\n");

    const Result missing = Run("info '" + (dir / "missing.vor").string() + "'");
    EXPECT_EQ(missing.exit, 1);
    EXPECT_NE(missing.err.find("missing.vor"), std::string::npos);
    EXPECT_NE(missing.err.find("No such file or directory"), std::string::npos);
}

TEST_F(Cli, InfoOnADamagedFileShowsWhatWasReadAndFails) {
    std::string bytes = Slurp(std::string(VORLAN_TEST_DATA) + "/triangle-v12.vor");
    bytes.resize(bytes.size() - 6);
    std::ofstream(dir / "cut.vor", std::ios::binary) << bytes;
    const Result cut = Run("info '" + (dir / "cut.vor").string() + "'");
    EXPECT_EQ(cut.exit, 1);
    EXPECT_EQ(cut.out, "version 1.2\nclosed 0\nnodes 2\n10 20 0\n30 40 1\n");
    EXPECT_EQ(cut.err, "Error while reading file!\n");
}

TEST_F(Cli, ConvertWritesVersionOneTwo) {
    const fs::path out = dir / "new.vor";
    const Result converted = Run("convert " + Data("triangle-v10.vor") + " '" + out.string() + "'");
    EXPECT_EQ(converted.exit, 0) << converted.err;
    std::string expected = Slurp(std::string(VORLAN_TEST_DATA) + "/triangle-v12.vor");
    expected[39] = 0; // version 1.0 keeps no selection
    EXPECT_EQ(Slurp(out), expected);

    const Result intoMissing =
        Run("convert " + Data("triangle-v10.vor") + " '" + (dir / "no/such.vor").string() + "'");
    EXPECT_EQ(intoMissing.exit, 1);
    EXPECT_NE(intoMissing.err.find("no/such.vor"), std::string::npos);
}

TEST_F(Cli, UsageErrorsExitWithTwo) {
    for (const char* arguments : {"", "frobnicate", "info", "info a b", "convert one"}) {
        const Result result = Run(arguments);
        EXPECT_EQ(result.exit, 2) << arguments;
        EXPECT_NE(result.err.find("vorlan --help"), std::string::npos) << arguments;
    }
    const Result help = Run("--help");
    EXPECT_EQ(help.exit, 0);
    EXPECT_NE(help.out.find("info FILE.vor"), std::string::npos);
}

TEST_F(Cli, VersionIsTheProjectsVersion) {
    const Result version = Run("--version");
    EXPECT_EQ(version.exit, 0);
    EXPECT_EQ(version.out, std::string("vorlan ") + VORLAN_PROJECT_VERSION + "\n");
    EXPECT_EQ(version.err, "");
}

} // namespace
