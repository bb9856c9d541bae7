// One file under two names: the test that keeps an export or a conversion from writing over
// the document it reads.
#include "core/platform/SameFile.h"

#include "ScriptedPrompt.h"
#include "core/export/ExportFile.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST(SameFile, NamesOfOneFileAreTheSameWhateverTheirSpelling) {
    // The process id in the name keeps test runs at the same time out of each other's folder.
    const fs::path d = fs::temp_directory_path() / ("vorlan-same-" + std::to_string(::getpid()));
    fs::create_directories(d);
    std::ofstream(d / "doc.vor") << "document";
    std::ofstream(d / "other.vor") << "document";
    // Both links have the ending of an export format, so comparing names or endings would miss
    // that they lead to the document.
    fs::create_symlink(d / "doc.vor", d / "link.stl");
    fs::create_hard_link(d / "doc.vor", d / "second.wrl");
    const std::string doc = (d / "doc.vor").string();
    struct Row {
        std::string target;
        bool same;
    } const rows[] = {
        {doc, true},
        {(d / "." / "doc.vor").string(), true},
        {(d / "link.stl").string(), true},
        {(d / "second.wrl").string(), true},
        {(d / "other.vor").string(), false}, // the same bytes in another file
        {(d / "absent.inc").string(), false},
        {"", false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(IsSameFile(doc, row.target), row.same) << row.target;
        // A new prompt for each row means that Texts holds just this row's message.
        ScriptedPrompt prompt;
        // A refusal returns true and tells the user once, naming the document and not the chosen
        // target. A target that is allowed leaves the prompt silent.
        EXPECT_EQ(RefuseExportOverDocument(doc, row.target, prompt), row.same) << row.target;
        EXPECT_EQ(prompt.Texts(),
                  row.same ? std::vector<std::string>{"Cannot export over the open document \"" +
                                                      doc + "\". Choose another file."}
                           : std::vector<std::string>{})
            << row.target;
    }
    ScriptedPrompt prompt;
    EXPECT_FALSE(RefuseExportOverDocument("", doc, prompt)) << "an untitled document has no file";
    // Even two equal names are not the same file when nothing exists under them, so the test goes
    // by the file and not by the text.
    EXPECT_FALSE(IsSameFile((d / "absent").string(), (d / "absent").string()));
    fs::remove_all(d);
}

} // namespace
