// The document as the one source of its changes: which operations start a new revision, what
// the observers are told and how often, and an observer list that stays sound while observers
// come and go in the middle of a notification.
#include "DocFixture.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Part = DocumentPart;

// Builds the expected mask through DocumentChange::Add, so the tests compare masks without
// repeating the bit that stands for a part.
unsigned Parts(std::initializer_list<Part> parts) {
    DocumentChange change;
    for (Part part : parts)
        change.Add(part);
    return change.parts;
}

// Records what it is told, and what the document looked like then.
struct Recorder : DocumentObserver {
    // Without a document the recorder still stores the changes but leaves revisionSeen empty.
    explicit Recorder(const CVorlanEditorDoc* watched = nullptr) : doc(watched) {}
    void OnDocumentChanged(const DocumentChange& change) override {
        // The change is stored before then runs, so a recorder that removes itself in then has
        // still counted the change it was being told.
        told.push_back(change);
        if (doc != nullptr)
            revisionSeen.push_back(doc->Revision());
        // A std::function without a target throws when called, so recorders that merely listen
        // skip this.
        if (then)
            then(change);
    }
    // Leaves out the revisions, so that a test can compare the number, order and content of the
    // notifications with a plain list of masks.
    std::vector<unsigned> PartsTold() const {
        std::vector<unsigned> parts;
        for (const DocumentChange& change : told)
            parts.push_back(change.parts);
        return parts;
    }
    const CVorlanEditorDoc* doc;
    std::vector<DocumentChange> told;
    // Filled once per change when doc is set, so an index here refers to the same notification as
    // in told.
    std::vector<std::uint64_t> revisionSeen;
    // What this observer does while it is being told; the Observers tests use it to change the
    // list or the document in mid-notification.
    std::function<void(const DocumentChange&)> then;
};

// A modified open curve of four nodes with an undo history and node 1 current, so that
// every operation has something to work on; the observer hears only what comes after.
class Changes : public ::testing::Test, protected DocFixture {
protected:
    Changes() { Start(); }
    // The recorder is a member and is destroyed before the DocFixture base, so the document must
    // give up its reference to it first.
    ~Changes() override { doc->RemoveObserver(recorder); }

    // Puts a fresh document under observation. The constructor calls it once, and the table test
    // calls it again for each row with that row's preparation.
    void Start(const std::function<void(CVorlanEditorDoc&)>& prepare = {}) {
        // On the first call the recorder has no document and there is nothing to remove. Later the
        // removal must come before doc is replaced, or it would go to the new document, where the
        // recorder is not registered.
        if (recorder.doc != nullptr)
            doc->RemoveObserver(recorder);
        doc = NewDoc();
        Lay({{100, 100}, {200, 150}, {300, 100}, {400, 150}});
        doc->SetCurrent(NodeAt(*doc, 1));
        // The preparation runs before the observer is added, so its own changes are not recorded.
        if (prepare)
            prepare(*doc);
        // Assigning a new Recorder empties the lists from the previous run while the object keeps
        // its address, which is what the document refers to once it is added.
        recorder = Recorder(doc.get());
        doc->AddObserver(recorder);
    }

    Recorder recorder;
};

TEST_F(Changes, EachCommitRaisesTheRevisionOnceAndIsToldOnceWithWhatItTouched) {
    const std::string examples = VORLAN_EXAMPLES;
    // The process id in the name keeps test processes that run at the same time from writing the
    // same file.
    const std::filesystem::path saved = std::filesystem::temp_directory_path() /
                                        ("vorlan-observers-" + std::to_string(::getpid()) + ".vor");
    using Step = std::function<void(CVorlanEditorDoc&)>;
    // One row of the table: prepare brings the document into the needed state unheard, and
    // operation is the step under test. raises says whether the revision goes up by one, and told
    // is the mask of the single notification expected.
    struct Case {
        const char* name;
        Step prepare;
        Step operation;
        bool raises;
        // 0: the observers hear nothing.
        unsigned told;
    };
    const unsigned curve = Parts({Part::Curve});
    const unsigned settings = Parts({Part::Settings});
    const unsigned selection = Parts({Part::Selection});
    const unsigned file = Parts({Part::File});
    // An empty function, which Start recognises and skips.
    const Step nothing;
    // Changes to the curve or the settings raise the revision; selection and file state are told
    // without raising it. The document starts out modified, so the curve edits report Curve
    // without File. CommitSettings with nothing changed is still told as Settings although the
    // revision stays. Operations that are refused or fail tell nothing.
    const Case cases[] = {
        {"AddNode", nothing,
         [](CVorlanEditorDoc& d) {
             d.AddNode({500, 100});
         },
         true, curve},
        {"InsertNode", nothing,
         [](CVorlanEditorDoc& d) {
             d.InsertNode({150, 120});
         },
         true, curve},
        {"MoveCurrentNode", nothing,
         [](CVorlanEditorDoc& d) {
             d.MoveCurrentNode({210, 160});
         },
         true, curve},
        {"MoveCurrentNode without a current node",
         [](CVorlanEditorDoc& d) { d.SetCurrent(nullptr); },
         [](CVorlanEditorDoc& d) {
             d.MoveCurrentNode({210, 160});
         },
         false, 0},
        {"DeleteSelectedNodes", [](CVorlanEditorDoc& d) { NodeAt(d, 2)->selected = 1; },
         [](CVorlanEditorDoc& d) { d.DeleteSelectedNodes(); }, true, curve},
        {"ToggleOpenClose", nothing, [](CVorlanEditorDoc& d) { d.ToggleOpenClose(); }, true, curve},
        {"ToggleOpenClose refused with two nodes",
         [](CVorlanEditorDoc& d) {
             // Removing two of the four nodes leaves two, too few to close.
             NodeAt(d, 0)->selected = NodeAt(d, 1)->selected = 1;
             d.DeleteSelectedNodes();
         },
         [](CVorlanEditorDoc& d) { d.ToggleOpenClose(); }, false, 0},
        {"CommitEdit after moving a node directly",
         [](CVorlanEditorDoc& d) { NodeAt(d, 0)->x = 50; },
         [](CVorlanEditorDoc& d) { d.CommitEdit(); }, true, curve},
        {"Undo", nothing, [](CVorlanEditorDoc& d) { EXPECT_TRUE(d.Undo()); }, true, curve},
        {"Undo with nothing left to undo",
         [](CVorlanEditorDoc& d) {
             // Start leaves several undo steps behind, so they are used up until Undo has nothing
             // to return to.
             while (d.CanUndo())
                 d.Undo();
         },
         [](CVorlanEditorDoc& d) { EXPECT_FALSE(d.Undo()); }, false, 0},
        {"Redo", [](CVorlanEditorDoc& d) { d.Undo(); },
         [](CVorlanEditorDoc& d) { EXPECT_TRUE(d.Redo()); }, true, curve},
        {"Redo with nothing to redo", nothing, [](CVorlanEditorDoc& d) { EXPECT_FALSE(d.Redo()); },
         false, 0},
        {"New", nothing, [](CVorlanEditorDoc& d) { d.OnNewDocument(); }, true,
         Parts({Part::Curve, Part::File, Part::New})},
        {"Open", nothing,
         [&examples](CVorlanEditorDoc& d) {
             EXPECT_TRUE(d.OnOpenDocument(examples + "/star.vor"));
         },
         true, Parts({Part::Curve, Part::File, Part::Opened})},
        {"a recovery", nothing,
         [](CVorlanEditorDoc& d) {
             // The document's own current bytes serve as the recovered content, so the step needs
             // no file prepared for it.
             EXPECT_TRUE(d.OnRecoverDocument(d.CurrentBytes(), "/kept/cup.vor"));
         },
         true, Parts({Part::Curve, Part::File, Part::Opened})},
        {"Open of a missing file", nothing,
         [&examples](CVorlanEditorDoc& d) { EXPECT_FALSE(d.OnOpenDocument(examples + "/none")); },
         false, 0},
        {"ToggleFlipNormals", nothing, [](CVorlanEditorDoc& d) { d.ToggleFlipNormals(); }, true,
         settings},
        {"CommitSettings with a solid setting changed",
         [](CVorlanEditorDoc& d) { d.solidSettings.sections += 1; },
         [](CVorlanEditorDoc& d) { d.CommitSettings(); }, true, settings},
        {"CommitSettings with a POV option changed",
         [](CVorlanEditorDoc& d) { d.povOptions.sturm = !d.povOptions.sturm; },
         [](CVorlanEditorDoc& d) { d.CommitSettings(); }, true, settings},
        {"CommitSettings with nothing changed", nothing,
         [](CVorlanEditorDoc& d) { d.CommitSettings(); }, false, settings},
        {"SelectAll", nothing, [](CVorlanEditorDoc& d) { d.SelectAll(); }, false, selection},
        {"DeselectAll", nothing, [](CVorlanEditorDoc& d) { d.DeselectAll(); }, false, selection},
        {"SelectInRect, told when the tools update the views", nothing,
         [](CVorlanEditorDoc& d) {
             // The selection is only noted as changed here; it is the update of the views on the
             // next line that ends the gesture and tells the observers.
             d.SelectInRect({0, 0, 250, 250});
             d.UpdateAllViews();
         },
         false, selection},
        {"SelectNextNode, told when the tools redraw the editor", nothing,
         [](CVorlanEditorDoc& d) {
             // Two selection steps before one redraw must arrive as a single notification.
             d.SelectCurrentNode(false);
             d.SelectNextNode();
             d.RedrawEditor();
         },
         false, selection},
        {"UpdateAllViews with nothing changed", nothing,
         [](CVorlanEditorDoc& d) { d.UpdateAllViews(); }, false, 0},
        {"SetModifiedFlag", nothing, [](CVorlanEditorDoc& d) { d.SetModifiedFlag(false); }, false,
         file},
        {"SetModifiedFlag as it already is", nothing,
         [](CVorlanEditorDoc& d) { d.SetModifiedFlag(true); }, false, 0},
        {"Save", nothing,
         [&saved](CVorlanEditorDoc& d) {
             // The title follows the new file name within the same save, and the cleared modified
             // flag and the name are told together as one File change.
             EXPECT_TRUE(d.OnSaveDocument(saved.string()));
             EXPECT_EQ(d.Title(), saved.filename().string());
         },
         false, file},
        {"Save that fails", nothing,
         [](CVorlanEditorDoc& d) { EXPECT_FALSE(d.OnSaveDocument("/nonexistent-dir/x.vor")); },
         false, 0},
    };
    for (const Case& c : cases) {
        // Adds the row's name to a failure, including one from an EXPECT inside the operation's
        // lambda.
        SCOPED_TRACE(c.name);
        Start(c.prepare);
        // Read after Start, because laying the nodes and the preparation raise the revision too.
        const std::uint64_t before = doc->Revision();
        c.operation(*doc);
        EXPECT_EQ(doc->Revision() - before, c.raises ? 1u : 0u);
        // The whole list is compared, so a second notification fails the row just as a wrong mask
        // does.
        EXPECT_EQ(recorder.PartsTold(),
                  c.told == 0 ? std::vector<unsigned>{} : std::vector<unsigned>{c.told});
        // Rows that expect silence have no first entry to look at.
        if (!recorder.told.empty()) {
            // The recorder read its value from the document inside the callback. Equality shows
            // that the revision was already raised when the observers were called.
            EXPECT_EQ(recorder.told[0].revision, recorder.revisionSeen[0])
                << "a change is told with the revision the document has by then";
        }
    }
    std::filesystem::remove(saved);
}

TEST_F(Changes, TheFirstCommitAfterASaveAlsoTellsTheModifiedFlag) {
    // The document starts modified, so clearing the flag is itself a change and gives the first
    // File entry. The next AddNode sets the flag again and reports Curve with File; the one after
    // finds it set and reports Curve alone.
    doc->SetModifiedFlag(false);
    doc->AddNode({500, 100});
    doc->AddNode({600, 150});
    EXPECT_EQ(recorder.PartsTold(),
              (std::vector<unsigned>{Parts({Part::File}), Parts({Part::Curve, Part::File}),
                                     Parts({Part::Curve})}));
}

TEST_F(Changes, SelectionStepsAreToldWithTheNextChangeWhenNothingEndsThemBefore) {
    // The selection change stays pending until something ends the gesture. The move that follows
    // commits an edit, and its notification carries both parts in one mask.
    doc->SelectCurrentNode(false);
    EXPECT_TRUE(recorder.told.empty()) << "the tools' gesture is not over yet";
    doc->MoveCurrentNode({220, 170});
    EXPECT_EQ(recorder.PartsTold(), (std::vector<unsigned>{Parts({Part::Curve, Part::Selection})}));
}

TEST_F(Changes, ADirectEditIsToldAtOnceAndNotAgainWhenTheToolsUpdateTheViews) {
    // Counts the calls to the views separately from the observers, since the two are told by
    // different events.
    struct CountingViews : DocumentViews {
        void UpdateAllViews() override { ++updates; }
        int updates = 0;
    } views;
    doc->SetViews(&views);
    // Writing to the node tells the document nothing; CommitEdit is what turns the write into a
    // change.
    NodeAt(*doc, 0)->x = 50;
    doc->CommitEdit();
    EXPECT_EQ(views.updates, 0) << "the views' update stays the tools' own";
    EXPECT_EQ(recorder.told.size(), 1u);
    // The views are updated, but the edit was already told and nothing is pending, so the
    // observers' count stays at one.
    doc->UpdateAllViews();
    EXPECT_EQ(views.updates, 1);
    EXPECT_EQ(recorder.told.size(), 1u);
    doc->SetViews(nullptr);
}

// Observers told in turn, one of which acts on the list or on the document while it is told.
class Observers : public ::testing::Test, protected DocFixture {
protected:
    // The recorders are members and go before the document does, so those still registered are
    // removed here. The list holds just those that a test has not already taken out.
    ~Observers() override {
        for (Recorder* observer : added)
            doc->RemoveObserver(*observer);
    }
    // Registers the observer and notes it for the destructor; the order of the calls is the order
    // in which the observers are told.
    void Add(Recorder& observer) {
        doc->AddObserver(observer);
        added.push_back(&observer);
    }
    // Drops the note for the destructor and does not touch the document, so it goes together with
    // a call to RemoveObserver.
    void Forget(Recorder& observer) { std::erase(added, &observer); }

    // These watch no document, so they record the changes but no revisions.
    Recorder first, second, third;
    std::vector<Recorder*> added;
};

TEST_F(Observers, OneThatRemovesItselfWhileToldHearsNoMoreAndTheOthersStillHear) {
    Add(first);
    Add(second);
    Add(third);
    second.then = [this](const DocumentChange&) {
        doc->RemoveObserver(second);
        Forget(second);
    };
    doc->AddNode({1, 1});
    doc->AddNode({2, 2});
    EXPECT_EQ(first.told.size(), 2u);
    // The one entry is the change during which it removed itself; the second AddNode reaches the
    // other two.
    EXPECT_EQ(second.told.size(), 1u);
    EXPECT_EQ(third.told.size(), 2u) << "the one after the removed one is not skipped";
}

TEST_F(Observers, OneRemovedByAnotherWhileToldIsNotToldThatChange) {
    Add(first);
    Add(second);
    // The first observer is told before the second, so the removal takes place while the second is
    // still waiting for its turn.
    first.then = [this](const DocumentChange&) {
        doc->RemoveObserver(second);
        Forget(second);
        first.then = {};
    };
    doc->AddNode({1, 1});
    EXPECT_TRUE(second.told.empty());
}

TEST_F(Observers, OneAddedWhileToldHearsFromTheNextChangeOn) {
    Add(first);
    first.then = [this](const DocumentChange&) {
        Add(second);
        first.then = {};
    };
    doc->AddNode({1, 1});
    // The new observer joins at the end of the list while the first AddNode is being told, and
    // must not be reached by that same round.
    EXPECT_TRUE(second.told.empty());
    doc->AddNode({2, 2});
    EXPECT_EQ(second.told.size(), 1u);
}

TEST_F(Observers, AChangeMadeWhileToldReachesEveryoneAfterTheOneBefore) {
    Add(first);
    Add(second);
    first.then = [this](const DocumentChange& change) {
        // The reaction is limited to curve changes. Clearing the flag causes a File change, which
        // comes back to this observer without the Curve part, so the chain ends there.
        if (change.Has(Part::Curve))
            doc->SetModifiedFlag(false);
    };
    doc->AddNode({1, 1});
    // On the unmodified document AddNode reports Curve and File, and clearing the flag then
    // reports File. Were the inner change delivered at once, the second observer would hear File
    // first; it has to wait until the round for the first change is complete.
    const std::vector<unsigned> expected = {Parts({Part::Curve, Part::File}), Parts({Part::File})};
    EXPECT_EQ(first.PartsTold(), expected);
    EXPECT_EQ(second.PartsTold(), expected) << "in the order the changes were made";
}

} // namespace
