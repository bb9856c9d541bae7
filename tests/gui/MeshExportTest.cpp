// File > Export > Mesh and View > Measurements in the window: the four formats written with
// the dialog's options, the options remembered, the panel following the curve and the solid
// shown in its words. The meshes stay in VORLAN_GUI_MESHES for the consumer tests to read.
#include "CurveOf.h"
#include "GuiSession.h"
#include "gui/export/MeasurementsPanel.h"
#include "gui/export/MeshExportCommands.h"
#include "gui/export/MeshOptionsDialog.h"
#include "gui/preview/GLView.h"

#include <QApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

class ScriptedMeshDialogs : public MeshExportDialogs {
public:
    std::optional<QString> MeshFileName(QWidget*, const QString& suggested) override {
        suggestions.push_back(suggested);
        if (names.empty())
            return std::nullopt;
        const QString name = names.front();
        names.pop_front();
        return name;
    }
    bool EditOptions(QWidget*, MeshExportSettings& settings) override {
        offered = settings;
        if (!accept)
            return false;
        settings.steps = steps;
        settings.sections = sections;
        settings.sizeBy = MeshSizeBy::Width;
        settings.widthMm = 64;
        return true;
    }
    int steps = 6;
    int sections = 30;
    std::deque<QString> names;
    std::vector<QString> suggestions;
    MeshExportSettings offered;
    bool accept = true;
};

// The file of an open profile that winds back and forth in rows of 250 nodes.
QByteArray SnakeDocument(int nodes) {
    QByteArray bytes("\x0aVORLANV1.2", 11);
    const auto put = [&bytes](std::int32_t value) {
        for (int shift = 0; shift < 32; shift += 8)
            bytes += static_cast<char>(static_cast<std::uint32_t>(value) >> shift);
    };
    put(0);
    put(nodes);
    for (int i = 0; i < nodes; ++i) {
        const int row = i / 250, k = i % 250;
        put(100 + 3 * (row % 2 == 0 ? k : 249 - k));
        put(50 + row * 22 + k % 2);
        put(0);
    }
    return bytes;
}

class MeshExport : public ::testing::Test {
protected:
    void SetUp() override {
        ClearProfile();
        ASSERT_TRUE(session.Start({VORLAN_EXAMPLES "/vase.vor"}));
        auto owned = std::make_unique<ScriptedMeshDialogs>();
        dialogs = owned.get();
        Commands()->SetDialogs(std::move(owned));
    }
    MeshExportCommands* Commands() { return session.Frame()->MeshCommands(); }
    // Measurements arrive from the background.
    void WaitForMeasurement() {
        GuiSession::Settle();
        EXPECT_TRUE(QTest::qWaitFor([this] { return !Commands()->Measuring(); }, 20000));
    }
    GuiSession session;
    ScriptedMeshDialogs* dialogs = nullptr;
};

TEST_F(MeshExport, SuggestsTheDocumentsNameWithoutItsExtensionAndNoneWhenUntitled) {
    QTemporaryDir dir;
    ASSERT_TRUE(session.app->OpenDocumentFile(WriteDocument(dir, "tall - cup.vor", {{5, 5}})));
    EXPECT_FALSE(Commands()->ExportMesh()) << "cancelled at the file name";
    session.Frame()->Action(CommandId::FileNew)->trigger();
    EXPECT_FALSE(Commands()->ExportMesh());
    EXPECT_EQ(dialogs->suggestions, (std::vector<QString>{"tall - cup", ""}));
}

TEST_F(MeshExport, WritesEachFormatWithTheDialogsOptionsAndRemembersThem) {
    QDir out(VORLAN_GUI_MESHES);
    out.removeRecursively();
    ASSERT_TRUE(out.mkpath("."));
    EXPECT_TRUE(session.Enabled(CommandId::ExportMesh));
    for (const char* name :
         {"window_vase.stl", "window_vase.obj", "window_vase.glb", "window_vase.3mf"}) {
        dialogs->names.push_back(out.filePath(name));
        session.Frame()->Action(CommandId::ExportMesh)->trigger();
        EXPECT_TRUE(QFile::exists(out.filePath(name))) << name;
    }
    EXPECT_EQ(dialogs->suggestions.front(), "vase");
    EXPECT_TRUE(session.prompt.Texts().empty());
    // The consumer test measures the same document with the same options from the command line.
    QFile args(out.filePath("window_vase.args"));
    ASSERT_TRUE(args.open(QIODevice::WriteOnly));
    args.write(VORLAN_EXAMPLES "/vase.vor\n--steps\n6\n--sections\n30\n--width-mm\n64\n");
    args.close();

    EXPECT_EQ(dialogs->offered.steps, 6) << "the second export offers the first one's options";
    QSettings settings("Kestrali", "VorlanEditor");
    EXPECT_EQ(settings.value("Settings/MeshSteps").toInt(), 6);
    EXPECT_EQ(settings.value("Settings/MeshSections").toInt(), 30);
    EXPECT_EQ(settings.value("Settings/MeshSizeBy").toInt(), 2);
    EXPECT_EQ(settings.value("Settings/MeshWidthMm").toInt(), 64000);

    dialogs->accept = false;
    dialogs->names.push_back(out.filePath("cancelled.stl"));
    session.Frame()->Action(CommandId::ExportMesh)->trigger();
    EXPECT_FALSE(QFile::exists(out.filePath("cancelled.stl")));
}

// A modified document's title carries the desktop's mark, which never reaches the name offered.
TEST_F(MeshExport, TheNameOfferedIsTheDocumentsOwn) {
    session.Doc().AddNode({300, 300});
    session.Frame()->Action(CommandId::ExportMesh)->trigger();
    session.Doc().OnNewDocument();
    session.Doc().AddNode({300, 300});
    session.Frame()->Action(CommandId::ExportMesh)->trigger();
    EXPECT_EQ(dialogs->suggestions, (std::vector<QString>{"vase", ""}));
}

TEST_F(MeshExport, RefusalsAreShownAndNothingIsWritten) {
    session.Frame()->PreviewPane()->SetSolidChoice(Solid::Prism);
    const QString path = QDir::temp().filePath("vorlan_open_prism.stl");
    QFile::remove(path);
    dialogs->names.push_back(path);
    session.Frame()->Action(CommandId::ExportMesh)->trigger();
    ASSERT_EQ(session.prompt.Texts().size(), 1u);
    EXPECT_EQ(session.prompt.Texts()[0],
              "   A prism needs a closed curve!\nClose the curve first.");
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(MeshExport, MeasurementsPanelFollowsEveryEdit) {
    QAction* view = session.Frame()->Action(CommandId::ViewMeasurements);
    MeasurementsPanel* panel = Commands()->Panel();
    EXPECT_TRUE(panel->isHidden());
    view->trigger();
    WaitForMeasurement();
    ASSERT_TRUE(panel->isVisible());
    EXPECT_TRUE(view->isChecked());
    const QStringList before = panel->Texts();
    ASSERT_EQ(before.size(), 13);
    EXPECT_EQ(before[0], "Height (mm)");
    EXPECT_EQ(before[1], "100") << "a fresh profile's vase prints 100 mm tall";
    EXPECT_EQ(before[12], "Lathe as the mesh export writes it, sized to 100 mm tall: 5 steps, "
                          "24 sections, 1728 triangles.");
    CNode* node = session.Doc().First()->next->next;
    session.Doc().SetCurrent(node);
    session.Doc().MoveCurrentNode({node->x + 100, node->y});
    WaitForMeasurement();
    const QStringList after = panel->Texts();
    EXPECT_NE(after[7], before[7]) << "the volume follows the moved node";
    session.Doc().SelectAll();
    session.Doc().DeleteSelectedNodes();
    WaitForMeasurement();
    EXPECT_EQ(panel->Texts()[12], "No spline to export!");
    view->trigger();
    GuiSession::Settle();
    EXPECT_TRUE(panel->isHidden());
}

// A profile whose loop comes back to node 2 touches itself there: the panel says so and
// where. With VORLAN_SHOTS naming a folder, its picture is written there for looking at.
TEST_F(MeshExport, MeasurementsPanelSaysWhereTheProfileTouchesItself) {
    QAction* view = session.Frame()->Action(CommandId::ViewMeasurements);
    view->trigger();
    session.Doc().ReplaceCurve(
        CurveOf({{300, 400}, {200, 500}, {200, 500}, {200, 200}, {200, 100}}, false));
    WaitForMeasurement();
    MeasurementsPanel* panel = Commands()->Panel();
    EXPECT_EQ(panel->Texts()[12], "The profile crosses itself or a flat cap that closes it!\nMove "
                                  "the nodes apart where it does: the mesh would not be a "
                                  "solid.\nIt does near nodes 2 and 3.");
    const QString folder = qEnvironmentVariable("VORLAN_SHOTS");
    if (!folder.isEmpty() && QDir().mkpath(folder))
        panel->grab().save(QString("%1/measurements-touch-x%2.png")
                               .arg(folder)
                               .arg(QString::number(qApp->devicePixelRatio())));
    view->trigger();
}

// What the panel got wrong before: the prism's rows in the lathe's words, the figures of the
// solid shown before a switch until the next edit, and units that were not the file's.
TEST_F(MeshExport, MeasurementsPanelSpeaksOfTheSolidShown) {
    QTemporaryDir dir;
    ASSERT_TRUE(session.app->OpenDocumentFile(VORLAN_EXAMPLES "/star.vor"));
    session.Frame()->Action(CommandId::ViewMeasurements)->trigger();
    WaitForMeasurement();
    MeasurementsPanel* panel = Commands()->Panel();
    const auto names = [panel] {
        QStringList names;
        const QStringList texts = panel->Texts();
        for (qsizetype i = 0; i + 1 < texts.size(); i += 3)
            names << texts[i];
        return names;
    };
    const struct {
        const char* fault;
        CommandId solid;
        QStringList names;
        const char* note;
    } cases[] = {
        {"a lathe has a diameter",
         CommandId::Lathe,
         {"Height (mm)", "Largest diameter (mm)", "Volume (mm³)", "Surface area (mm²)"},
         "Lathe as the mesh export writes it, sized to 100 mm tall"},
        {"a prism has no diameter, and the switch refreshes the panel",
         CommandId::Prism,
         {"Height (mm)", "Width (mm)", "Depth (mm)", "Volume (mm³)", "Surface area (mm²)"},
         "Prism as the mesh export writes it, sized to 100 mm tall"},
        {"and back",
         CommandId::Lathe,
         {"Height (mm)", "Largest diameter (mm)", "Volume (mm³)", "Surface area (mm²)"},
         "Lathe as the mesh export writes it"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        session.Frame()->Action(c.solid)->trigger();
        WaitForMeasurement();
        EXPECT_EQ(names(), c.names);
        EXPECT_TRUE(panel->Texts().back().startsWith(c.note))
            << panel->Texts().back().toStdString();
        EXPECT_EQ(panel->Texts()[1], "100") << "the height the export writes";
    }
    session.Frame()->Action(CommandId::ViewMeasurements)->trigger();
    GuiSession::Settle();
}

// A large solid takes seconds to measure: the window goes on meanwhile with the figures of
// before greyed under "Measuring...", and of two edits in a row the newer's figures arrive.
TEST_F(MeshExport, MeasurementsOfALargeSolidArriveFromTheBackground) {
    QTemporaryDir dir;
    QFile file(dir.filePath("snake.vor"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(SnakeDocument(2000));
    file.close();
    ASSERT_TRUE(session.app->OpenDocumentFile(file.fileName()));
    MeshExportSettings largest = Commands()->CurrentSettings();
    largest.steps = 40;
    largest.sections = 200;
    largest.Save(session.profile);
    session.Frame()->Action(CommandId::ViewMeasurements)->trigger();
    WaitForMeasurement();
    MeasurementsPanel* panel = Commands()->Panel();
    const QStringList before = panel->Texts();
    ASSERT_TRUE(before.back().contains("40 steps, 200 sections")) << before.back().toStdString();

    CNode* node = session.Doc().First()->next;
    session.Doc().SetCurrent(node);
    for (const int dy : {1, 2})
        session.Doc().MoveCurrentNode({node->x, node->y + dy});
    EXPECT_TRUE(Commands()->Measuring());
    EXPECT_EQ(panel->Texts(), before) << "measured on the window's thread";
    QTest::qWait(500);
    ASSERT_TRUE(Commands()->Measuring()) << "measured too fast to see the note";
    EXPECT_EQ(panel->Texts().back(), "Measuring...");
    const auto heightRowGreyed = [panel] {
        for (const QLabel* label : panel->findChildren<QLabel*>())
            if (label->text() == "Height (mm)")
                return !label->isEnabled();
        return false;
    };
    EXPECT_TRUE(heightRowGreyed());
    WaitForMeasurement();
    EXPECT_FALSE(heightRowGreyed());

    const MeshExportSettings settings = Commands()->CurrentSettings();
    MeasurementsPanel expected(nullptr);
    expected.Show(MeasureSolid({session.Doc().CurveValue(), session.Doc().curveSettings,
                                session.Doc().povOptions},
                               settings),
                  settings);
    EXPECT_EQ(panel->Texts(), expected.Texts());
    session.Frame()->Action(CommandId::ViewMeasurements)->trigger();
}

TEST(MeshOptionsDialog, OffersTheSettingsRanges) {
    MeshExportSettings settings;
    settings.steps = 7;
    MeshOptionsDialog dialog(settings, nullptr);
    EXPECT_EQ(dialog.StepsBox()->value(), 7);
    EXPECT_EQ(dialog.StepsBox()->maximum(), 40);
    EXPECT_EQ(dialog.SectionsBox()->minimum(), 3);
    EXPECT_EQ(dialog.SectionsBox()->maximum(), 200);
    dialog.ScaleBox()->setValue(25.4);
    EXPECT_DOUBLE_EQ(dialog.Settings().scale, 25.4);
    EXPECT_EQ(dialog.Settings().steps, 7);
}

// A fresh profile sizes by height; the box of the way chosen alone takes a value, and the
// choice comes back in the settings.
TEST(MeshOptionsDialog, ChoosesOneWayToSizeTheSolid) {
    MeshOptionsDialog dialog(MeshExportSettings{}, nullptr);
    EXPECT_TRUE(dialog.SizeChoice(MeshSizeBy::Height)->isChecked());
    EXPECT_EQ(dialog.HeightBox()->value(), 100);
    EXPECT_TRUE(dialog.HeightBox()->isEnabled());
    EXPECT_FALSE(dialog.WidthBox()->isEnabled());
    EXPECT_FALSE(dialog.ScaleBox()->isEnabled());
    dialog.SizeChoice(MeshSizeBy::Width)->setChecked(true);
    dialog.WidthBox()->setValue(42);
    EXPECT_TRUE(dialog.WidthBox()->isEnabled());
    EXPECT_FALSE(dialog.HeightBox()->isEnabled());
    EXPECT_EQ(dialog.Settings().sizeBy, MeshSizeBy::Width);
    EXPECT_DOUBLE_EQ(dialog.Settings().widthMm, 42);
    EXPECT_EQ(dialog.HeightBox()->minimum(), settings::mesh::HeightMm.min);
    EXPECT_EQ(dialog.HeightBox()->maximum(), settings::mesh::HeightMm.max);
}

// A lathe is hollowed only when asked; unchecked the walls are 0, and a prism cannot be.
TEST(MeshOptionsDialog, HollowsALatheWhenAsked) {
    MeshOptionsDialog solid(MeshExportSettings{}, nullptr);
    EXPECT_FALSE(solid.HollowChoice()->isChecked());
    EXPECT_EQ(solid.Settings().wallMm, 0);
    solid.HollowChoice()->setChecked(true);
    solid.WallBox()->setValue(1.5);
    solid.BottomBox()->setValue(3);
    EXPECT_DOUBLE_EQ(solid.Settings().wallMm, 1.5);
    EXPECT_DOUBLE_EQ(solid.Settings().bottomMm, 3);

    MeshExportSettings prism;
    prism.solid = Solid::Prism;
    prism.wallMm = 2;
    MeshOptionsDialog prismDialog(prism, nullptr);
    EXPECT_FALSE(prismDialog.HollowChoice()->isEnabled());
    EXPECT_DOUBLE_EQ(prismDialog.Settings().wallMm, 2) << "kept for the next lathe";
}

// While it lives, the process may map at most `margin` bytes more than it has mapped: enough
// for the window's own work, too little for a mesh of millions of triangles.
class ScopedMemoryLimit {
public:
    explicit ScopedMemoryLimit(rlim_t margin) {
        getrlimit(RLIMIT_AS, &m_old);
        unsigned long pages = 0;
        if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
            EXPECT_EQ(std::fscanf(statm, "%lu", &pages), 1);
            std::fclose(statm);
        }
        rlimit limited = m_old;
        limited.rlim_cur = pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + margin;
        EXPECT_EQ(setrlimit(RLIMIT_AS, &limited), 0);
    }
    ~ScopedMemoryLimit() { setrlimit(RLIMIT_AS, &m_old); }

private:
    rlimit m_old{};
};

// Export > Mesh, View > Measurements and File > Open with too little memory for what they are
// asked: a message naming it, the document and its modified flag as they were, no file, and
// the window still there.
TEST_F(MeshExport, MemoryRunningOutIsAMessage) {
    QTemporaryDir dir;
    QFile profile(dir.filePath("snake.vor"));
    ASSERT_TRUE(profile.open(QIODevice::WriteOnly));
    const QByteArray bytes = SnakeDocument(10000);
    profile.write(bytes);
    profile.close();
    QFile huge(dir.filePath("huge.vor"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    huge.write(bytes.left(15) + QByteArray("\xff\xff\xff\x7f", 4));
    huge.resize(19 + 12LL * INT32_MAX);
    huge.close();

    ASSERT_TRUE(session.app->OpenDocumentFile(profile.fileName()));
    CNode* node = session.Doc().First()->next;
    session.Doc().SetCurrent(node);
    session.Doc().MoveCurrentNode({node->x, node->y + 1});
    ASSERT_TRUE(session.Doc().IsModified());
    const std::vector<unsigned char> document = session.Doc().CurrentBytes();
    session.prompt.shown.clear();

    const QString mesh = dir.filePath("snake.stl");
    dialogs->steps = 40;
    dialogs->sections = 200;
    dialogs->names.push_back(mesh);
    {
        const ScopedMemoryLimit limit(512 << 20);
        session.Frame()->Action(CommandId::ExportMesh)->trigger();
        session.Frame()->Action(CommandId::ViewMeasurements)->trigger();
        WaitForMeasurement();
        session.dialogs.names = {huge.fileName()};
        session.Frame()->Action(CommandId::FileOpen)->trigger();
        GuiSession::Settle();
    }
    const std::string lathe = " the lathe of 40 steps a piece and 200 sections!\nChoose fewer "
                              "steps or sections.";
    // Between them Open asks whether to save the changes, and is told no.
    const std::vector<std::string> texts = session.prompt.Texts();
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts.front(),
              "   Not enough memory to export \"" + mesh.toStdString() + "\" as" + lathe);
    EXPECT_EQ(texts.back(), "Not enough memory to open \"" + huge.fileName().toStdString() + "\".");
    EXPECT_FALSE(QFile::exists(mesh));
    EXPECT_EQ(Commands()->Panel()->Texts().back().toStdString(),
              "Not enough memory to measure" + lathe);
    ASSERT_NE(session.Frame(), nullptr);
    EXPECT_TRUE(session.Frame()->isVisible());
    EXPECT_EQ(session.Doc().CurrentBytes(), document);
    EXPECT_TRUE(session.Doc().IsModified());
    // A frame destroyed with the panel showing tells the panel's visibility to commands
    // already gone; the user's close hides it first, as this does.
    session.Frame()->Action(CommandId::ViewMeasurements)->trigger();
}

} // namespace
