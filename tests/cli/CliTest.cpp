// The `vorlan` tool as a script would use it: its output, messages and exit codes, and its
// help against the command table the parsers take their options from.
#include "cli/CommandTable.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <png.h>
#include <regex>
#include <set>
#include <sstream>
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

    // `wrapper` runs the tool, as prlimit does with its limits.
    Result Run(const std::string& arguments, const std::string& wrapper = "") {
        const fs::path out = dir / "stdout", err = dir / "stderr";
        const std::string command = wrapper + " '" + VORLAN_CLI + "' " + arguments + " >'" +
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

void PutInt32(std::string& bytes, std::int32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        bytes += static_cast<char>(static_cast<std::uint32_t>(value) >> shift);
}

// An open document's magic string and node count, without the nodes.
std::string DocumentHead(std::int32_t count) {
    std::string bytes = "\nVORLANV1.2";
    PutInt32(bytes, 0);
    PutInt32(bytes, count);
    return bytes;
}

// An open profile of `count` nodes (a multiple of 500): rows of a fine sawtooth snaking up
// and down right of the axis, which no spline through them makes cross itself.
std::string SnakeDocument(std::int32_t count) {
    std::string bytes = DocumentHead(count);
    const std::int32_t rows = count / 250;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t row = i / 250, k = i % 250;
        PutInt32(bytes, 100 + 3 * (row % 2 == 0 ? k : 249 - k));
        PutInt32(bytes, 50 + row * (900 / rows) + k % 2);
        PutInt32(bytes, 0);
    }
    return bytes;
}

// Under a memory limit the largest document the format can announce (a sparse file, so it
// costs no disk) and the largest mesh the settings allow on a 10,000-node profile end with a
// message naming what was asked, not an abort, and no file is written.
TEST_F(Cli, RunningOutOfMemoryIsAMessage) {
    std::ofstream(dir / "profile.vor", std::ios::binary) << SnakeDocument(10000);
    std::ofstream(dir / "huge.vor", std::ios::binary) << DocumentHead(INT32_MAX);
    fs::resize_file(dir / "huge.vor", 19 + 12ULL * INT32_MAX);
    const std::string profile = "'" + (dir / "profile.vor").string() + "'";
    const std::string mesh = (dir / "mesh.stl").string();
    const std::string largest = " --steps 40 --sections 200";
    const struct {
        std::string arguments;
        std::string message;
    } rows[] = {
        {"info '" + (dir / "huge.vor").string() + "'",
         "Not enough memory to open \"" + (dir / "huge.vor").string() + "\".\n"},
        {"mesh " + profile + " '" + mesh + "'" + largest,
         "Not enough memory to export \"" + mesh +
             "\" as the lathe of 40 steps a piece and 200 sections! Choose fewer steps or "
             "sections.\n"},
        {"measure " + profile + largest,
         "Not enough memory to measure the lathe of 40 steps a "
         "piece and 200 sections! Choose fewer steps or sections.\n"},
    };
    for (const auto& row : rows) {
        const Result result = Run(row.arguments, "prlimit --as=1000000000");
        EXPECT_EQ(result.exit, 1) << row.arguments;
        EXPECT_EQ(result.err, row.message) << row.arguments;
        EXPECT_EQ(result.out, "") << row.arguments;
        EXPECT_FALSE(fs::exists(mesh)) << row.arguments;
    }
    // The same commands with memory to spare.
    EXPECT_EQ(Run("mesh " + profile + " '" + mesh + "'").exit, 0);
    EXPECT_EQ(Run("info " + profile).exit, 0);
}

// A drawing that would take more pages than anyone prints is refused as a PDF, at once, and
// still drawn as an SVG sheet: a profile a unit from the axis, 10 m across, is kilometres tall.
TEST_F(Cli, APdfDrawingOfTooManyPagesIsRefused) {
    std::string thin = DocumentHead(5);
    for (const std::int32_t y : {0, 100, 500, 900, 1000}) {
        PutInt32(thin, 1);
        PutInt32(thin, y);
        PutInt32(thin, 0);
    }
    std::ofstream(dir / "thin.vor", std::ios::binary) << thin;
    const std::string doc = "'" + (dir / "thin.vor").string() + "'";
    const std::string pdf = (dir / "big.pdf").string(), svg = (dir / "big.svg").string();
    const Result refused = Run("drawing " + doc + " '" + pdf + "' --width-mm 10000");
    EXPECT_EQ(refused.exit, 1);
    EXPECT_NE(refused.err.find("pages of A4, more than 1000! Choose a smaller size"),
              std::string::npos)
        << refused.err;
    EXPECT_FALSE(fs::exists(pdf));
    EXPECT_EQ(Run("drawing " + doc + " '" + svg + "' --width-mm 10000").exit, 0);
    EXPECT_TRUE(fs::exists(svg));
    EXPECT_EQ(Run("drawing " + doc + " '" + pdf + "' --width-mm 10").exit, 0);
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

// `import` makes a document of a text, `points` prints its nodes, and the two round-trip; each
// refusal is one line on stderr with its exit code.
TEST_F(Cli, ImportAndPointsRoundTripAndRefuseWithOneLine) {
    const std::string doc = "'" + (dir / "in.vor").string() + "'";
    const std::string list = "'" + (dir / "in.txt").string() + "'";
    ASSERT_EQ(Run("import " + Data("hand-lathe.pov") + " " + doc).exit, 0);
    const Result points = Run("points " + doc);
    EXPECT_EQ(points.exit, 0);
    EXPECT_EQ(points.out.rfind("# nodes of an open curve\n", 0), 0u) << points.out;
    std::ofstream(dir / "in.txt") << points.out;
    ASSERT_EQ(Run("import " + list + " '" + (dir / "again.vor").string() + "'").exit, 0);
    EXPECT_EQ(Run("points '" + (dir / "again.vor").string() + "'").out, points.out);

    std::ofstream(dir / "two.inc") << "#declare A = sor { 4, <0,0>, <1,1>, <1,2>, <0,3> }\n"
                                      "lathe { 2, <0,0>, <1,1> }\n";
    std::ofstream(dir / "bad.pov") << "lathe {\n  4, <0,0>\n  texture { }\n}";
    const std::string two = "'" + (dir / "two.inc").string() + "'";
    std::ofstream(dir / "two.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\">"
                                      "<path id=\"cup\" d=\"M 0 0 L 5 0 C 6 4 2 8 4 12\"/>"
                                      "<circle cx=\"9\" cy=\"9\" r=\"3\"/></svg>";
    const std::string svg = "'" + (dir / "two.svg").string() + "'";
    const std::string out = " '" + (dir / "out.vor").string() + "'";
    struct Case {
        std::string arguments;
        int exit;
        std::string err;
    };
    const Case cases[] = {
        {"import " + two + out, 1,
         "vorlan: " + (dir / "two.inc").string() +
             ": the text holds several objects, choose one by its name: A, lathe@2\n"},
        {"import '" + (dir / "bad.pov").string() + "'" + out, 1,
         "vorlan: " + (dir / "bad.pov").string() +
             ": line 3, column 3: expected '<', found 'texture' (4 points announced, 1 listed)\n"},
        {"import " + two + out + " --name A --tolerance 0", 1,
         "--tolerance: Please enter a number between 0.01 and 100.\n"},
        {"import " + two + out + " --normalize --proportional 2", 2, ""},
        {"import " + two + out + " --size", 2, ""},
        {"import in.dxf" + out, 2, ""},
        {"import " + svg + out, 1,
         "vorlan: " + (dir / "two.svg").string() +
             ": the drawing holds several shapes, choose one by its name: cup, shape 1\n"},
        {"import " + svg + out + " --name cup --proportional 2", 2,
         "vorlan: --proportional applies to POV-Ray text, not to an SVG drawing (see 'vorlan "
         "--help')\n"},
        {"import " + two, 2, ""},
        {"import " + list + out + " --normalize", 2,
         "vorlan: --normalize applies to POV-Ray text, not to a list of points (see 'vorlan "
         "--help')\n"},
        {"points", 2, ""},
        {"points " + list, 1, ""},
    };
    for (const Case& test : cases) {
        const Result result = Run(test.arguments);
        EXPECT_EQ(result.exit, test.exit) << test.arguments;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        if (!test.err.empty()) {
            EXPECT_EQ(result.err, test.err) << test.arguments;
        }
    }
    EXPECT_EQ(Run("import " + two + out + " --name A").exit, 0);
    EXPECT_EQ(Run("import " + svg + out + " --name cup --tolerance 0.25").exit, 0);
    EXPECT_FALSE(fs::exists(dir / "out.vor.tmp"));
}

// The line of `help` that lists `option`, or "" when none does.
std::string OptionLine(const std::string& help, const Option& option) {
    std::string shown(option.name);
    if (option.TakesValue())
        shown += " " + std::string(option.argument);
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);)
        if (line.find_first_not_of(' ') == line.find("--") &&
            (line + " ").find(" " + shown + " ") != std::string::npos)
            return line;
    return "";
}

// A command's help lists the options its parser takes and no others, each with the default
// its setting has in the table; `vorlan --help` lists them alike.
TEST_F(Cli, EachCommandsHelpListsTheOptionsItsParserTakesWithTheTablesDefaults) {
    const std::string usage = Run("--help").out;
    for (const Command& command : Commands()) {
        const std::string name(command.name);
        SCOPED_TRACE(name);
        const Result help = Run(name + " --help");
        EXPECT_EQ(help.exit, 0);
        EXPECT_EQ(help.out.rfind("usage: vorlan " + name + " " + command.operands, 0), 0u);
        EXPECT_NE(usage.find("\n  " + name + " " + command.operands), std::string::npos);
        std::set<std::string> listed, taken;
        const std::regex word("--[a-z-]+");
        for (auto it = std::sregex_iterator(help.out.begin(), help.out.end(), word);
             it != std::sregex_iterator(); ++it)
            listed.insert(it->str());
        for (const Option& option : command.options) {
            taken.insert(std::string(option.name));
            // The parser takes it: alone, a valued option only lacks its value.
            const Result bare = Run(name + " " + std::string(option.name));
            EXPECT_EQ(bare.err.find("unknown option"), std::string::npos) << option.name;
            if (option.TakesValue()) {
                EXPECT_NE(bare.err.find("needs a value"), std::string::npos) << option.name;
            }
            const std::string line = OptionLine(help.out, option);
            ASSERT_NE(line, "") << option.name << " is not in the help";
            if (option.shownDefault != nullptr) {
                const std::string shown = " (" + option.shownDefault() + ")";
                EXPECT_TRUE(line.ends_with(shown)) << line << " does not end with" << shown;
            }
            EXPECT_NE(usage.find("    " + line + "\n"), std::string::npos) << line;
        }
        EXPECT_EQ(listed, taken);
    }
}

TEST_F(Cli, AnOptionGivenTheDefaultItsHelpShowsChangesNothing) {
    // Runs of each command with a default to show, "DOC" and "OUT" standing for a closed curve
    // and an output file; each option with a default is given it in every run that leaves it
    // out.
    const std::map<std::string, std::vector<std::string>> runs = {
        {"gl-calls", {"DOC", "DOC --prism"}},
        {"pov", {"DOC OUT.inc --yes", "DOC OUT.inc --yes --primitive prism"}},
        {"import", {"POV OUT.vor", "POV OUT.vor --normalize"}},
        {"vrml", {"DOC OUT.wrl"}},
        {"mesh", {"DOC OUT.obj", "DOC OUT.obj --prism"}},
        {"measure", {"DOC", "DOC --prism"}},
        {"drawing", {"DOC OUT.pdf", "DOC OUT.svg --prism"}},
        {"picture",
         {"DOC OUT.png --width 64 --height 48", "DOC OUT.png --width 48 --height 64 --prism"}},
    };
    // The lathe refuses the prism's sweep height, and a normalized text the factor.
    const std::set<std::pair<std::string, std::string_view>> notTaken = {
        {"DOC OUT.inc --yes", settings::SweepHeight.flag.name},
        {"POV OUT.vor --normalize", settings::ProportionalFactor.flag.name}};
    const fs::path out = dir / "out";
    const auto outcome = [&](std::string arguments) {
        arguments = std::regex_replace(arguments, std::regex("DOC"),
                                       std::string("'") + VORLAN_EXAMPLES + "/star.vor'");
        arguments = std::regex_replace(arguments, std::regex("OUT"), "'" + out.string() + "'");
        arguments = std::regex_replace(arguments, std::regex("POV"), Data("hand-lathe.pov"));
        Result result = Run(arguments);
        for (const auto& file : fs::directory_iterator(dir))
            if (file.path().stem() == "out") {
                result.out += Slurp(file.path());
                fs::remove(file.path());
            }
        return result;
    };
    for (const Command& command : Commands())
        for (const Option& option : command.options) {
            if (option.shownDefault == nullptr)
                continue;
            const std::string name(command.name);
            const auto found = runs.find(name);
            ASSERT_NE(found, runs.end()) << name << " needs runs here";
            const std::string given = " " + std::string(option.name) + " " + option.shownDefault();
            for (const std::string& run : found->second) {
                if (run.find(option.name) != std::string::npos ||
                    notTaken.contains({run, option.name}))
                    continue;
                const Result without = outcome(name + " " + run);
                const Result with = outcome(name + " " + run + given);
                EXPECT_EQ(without.exit, 0) << name << " " << run << ": " << without.err;
                EXPECT_EQ(with.exit, without.exit) << name << " " << run << given;
                EXPECT_TRUE(with.out == without.out && with.err == without.err)
                    << name << " " << run << given;
            }
        }
}

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb; // rows from the top, three bytes a pixel
};

// The pixels of PNG bytes as libpng reads them; none when they are no PNG.
Picture ReadPng(const std::string& bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0)
        return {};
    image.format = PNG_FORMAT_RGB;
    Picture picture{static_cast<int>(image.width), static_cast<int>(image.height),
                    std::vector<unsigned char>(PNG_IMAGE_SIZE(image))};
    if (png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr) == 0)
        return {};
    return picture;
}

// The solid's default colour is light blue (red 12, green 191, blue 243), the background black.
struct PixelCounts {
    int object = 0;
    int background = 0;
};
PixelCounts CountPixels(const Picture& picture) {
    PixelCounts counts;
    for (std::size_t i = 0; i + 2 < picture.rgb.size(); i += 3) {
        const int red = picture.rgb[i], green = picture.rgb[i + 1], blue = picture.rgb[i + 2];
        counts.object += blue > 40 && blue > red + 20 ? 1 : 0;
        counts.background += red == 0 && green == 0 && blue == 0 ? 1 : 0;
    }
    return counts;
}

TEST_F(Cli, PictureDrawsEverySampleAndSolidInMemoryTheSameEachTime) {
    // There is no display to be had: Mesa's off-screen renderer draws the picture in memory.
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    struct Case {
        const char* sample;
        const char* view; // options that turn the view, or none
    };
    const Case cases[] = {{"vase.vor", ""},
                          {"vase.vor", " --turn 30 --tilt -50"},
                          {"goblet.vor", " --tilt 80"},
                          {"star.vor", ""},
                          {"star.vor", " --prism"},
                          {"star.vor", " --prism --turn -35.5 --tilt 20"}};
    const std::string out = (dir / "picture.png").string();
    // The first picture of each sample's solid, which one turned otherwise must differ from.
    std::map<std::string, std::string> firsts;
    for (const Case& c : cases) {
        const std::string view = c.view;
        const std::string solid =
            c.sample + std::string(view.find("--prism") != std::string::npos ? " prism" : " lathe");
        SCOPED_TRACE(solid + c.view);
        const std::string arguments = std::string("picture '") + VORLAN_EXAMPLES + "/" + c.sample +
                                      "' '" + out + "' --width 160 --height 120" + c.view;
        const Result drawn = Run(arguments);
        ASSERT_EQ(drawn.exit, 0) << drawn.err;
        EXPECT_EQ(drawn.err, "");
        const std::string bytes = Slurp(out);
        ASSERT_EQ(Run(arguments).exit, 0);
        EXPECT_TRUE(Slurp(out) == bytes) << "a second run wrote other bytes";

        const Picture picture = ReadPng(bytes);
        ASSERT_EQ(picture.width, 160);
        ASSERT_EQ(picture.height, 120);
        const PixelCounts counts = CountPixels(picture);
        EXPECT_GT(counts.object, 160 * 120 / 100);
        EXPECT_GT(counts.background, 160 * 120 / 4);
        const auto [first, isFirst] = firsts.emplace(solid, bytes);
        if (!isFirst) {
            EXPECT_FALSE(first->second == bytes) << "the view did not turn";
        }
    }
}

TEST_F(Cli, VersionIsTheProjectsVersion) {
    const Result version = Run("--version");
    EXPECT_EQ(version.exit, 0);
    EXPECT_EQ(version.out, std::string("vorlan ") + VORLAN_PROJECT_VERSION + "\n");
    EXPECT_EQ(version.err, "");
}

} // namespace
