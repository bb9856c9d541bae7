// A user's whole way from a sample to a scene, through the real window and its real
// (non-native) dialogs: the settings sheet, File > Export > POV rendered by POV-Ray,
// File > Export > VRML read by tovrmlx3d, and Edit > Copy read back from the clipboard.
#include "GuiSession.h"
#include "ModalDriver.h"
#include "gui/export/VrmlExportDlg.h"
#include "gui/preview/GLView.h"
#include "gui/settings/SettingPage.h"
#include "gui/settings/SettingSheet.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Command = CommandId;

// Answers the save dialog with a name typed without its extension.
void SaveAs(const QString& title, const QString& pathWithoutSuffix,
            std::function<void()> afterwards) {
    // The lambda copies its captures because SaveAs returns before the export command has been
    // triggered; references to title, pathWithoutSuffix and afterwards would be dead by the time
    // the dialog appears.
    WhenModal<QFileDialog>([=](QFileDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), title);
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog) ||
                    QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs));
        // This runs before the dialog is accepted because accepting lets the export go on to its
        // next modal dialog, and the handler for that one must be in place first.
        afterwards();
        dialog->selectFile(pathWithoutSuffix);
        // accept is protected in QFileDialog but public in QDialog, so the call goes through the
        // base class and still reaches the override.
        static_cast<QDialog*>(dialog)->accept(); // QFileDialog's own accept reads the name
    });
}

struct ProgramRun {
    int exitCode;
    QByteArray out;
    QByteArray err;
};

// A program that does not start records a failure here and yields exit code -1, so a caller that
// expects 0 fails as well instead of reading the default code of a process that did not run.
ProgramRun RunProgram(const QString& program, const QStringList& arguments, const QString& folder) {
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    const bool started = process.waitForStarted(10000);
    EXPECT_TRUE(started) << program.toStdString() << " is not installed";
    process.waitForFinished(60000);
    // Standard output and standard error stay in separate fields, so a test can search the one and
    // require the other to be empty.
    return {started ? process.exitCode() : -1, process.readAllStandardOutput(),
            process.readAllStandardError()};
}

// Returns the fraction of pixels whose grey value is above 40 on the scale of 0 to 255. The image
// must not be null, since its area is the divisor; the tests assert that first. For the 80 by 60
// pictures rendered here, the area is 4800, so a share above 0.01 means more than 48 lit pixels.
double LitShare(const QImage& image) {
    qsizetype lit = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) > 40)
                ++lit;
    return static_cast<double>(lit) / static_cast<double>(image.width() * image.height());
}

// Opens the star example in a running window for each test. The folder is declared before the
// session, so it is destroyed after it and still exists while the session is being torn down.
class ExportJourney : public ::testing::Test {
protected:
    // The session object already exists when SetUp runs, but the profile is wiped before Start, so
    // InitInstance meets the settings of a new user. A failed assertion here keeps the test body
    // from running.
    void SetUp() override {
        ClearProfile();
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(session.Start({QString(VORLAN_EXAMPLES) + "/star.vor"}));
    }
    // A command that opens a modal dialog does not return from trigger until that dialog is
    // closed, so the handlers that answer it have to be registered before this call.
    void Trigger(Command command) {
        session.Frame()->Action(command)->trigger();
        GuiSession::Settle();
    }
    QTemporaryDir dir;
    GuiSession session;
};

TEST_F(ExportJourney, FromTheSheetToARenderedPictureAVrmlWorldAndTheClipboard) {
    // The second status text holds the polygon count. It is kept so that the sheet's change of
    // sections can be seen to reach the preview, and not just the document.
    const QString polygonsBefore = session.Frame()->StatusTexts()[1];
    // This registers the answer and returns; the sheet itself opens in the Trigger call that
    // follows.
    WhenModal<CSettingSheet>([](CSettingSheet* sheet) {
        EXPECT_EQ(sheet->Tabs()->currentWidget(), sheet->Page(SheetPage::Editor));
        sheet->Tabs()->setCurrentWidget(sheet->Page(SheetPage::Object));
        sheet->Page(SheetPage::Object)->Box("Sections")->SetText("12");
        sheet->Tabs()->setCurrentWidget(sheet->Page(SheetPage::Pov));
        auto* primitive = sheet->findChild<QComboBox*>("PrimitiveType");
        primitive->setFocus();
        // A real key press takes the path a user's choice takes through the combo box. One step
        // down from the initial entry has to land on Prism, which is checked in the document once
        // the sheet is accepted.
        QTest::keyClick(primitive, Qt::Key_Down);
        sheet->accept();
    });
    Trigger(Command::Settings);
    EXPECT_EQ(session.Doc().solidSettings.sections, 12);
    EXPECT_EQ(session.Doc().povOptions.primitive, PovPrimitive::Prism);
    EXPECT_NE(session.Frame()->StatusTexts()[1], polygonsBefore) << "the lathe was rebuilt";

    // POV-Ray: the sheet opens on its fourth page with the name from the file.
    SaveAs("POV-Ray Export", dir.filePath("star_prism"), [] {
        WhenModal<CSettingSheet>([](CSettingSheet* sheet) {
            EXPECT_EQ(sheet->windowTitle(), "Settings...");
            EXPECT_EQ(sheet->Tabs()->currentWidget(), sheet->Page(SheetPage::Pov));
            // The name typed in the save dialog has already become the object name when the sheet
            // opens, so accepting the sheet unchanged exports an object called star_prism.
            EXPECT_EQ(sheet->Page(SheetPage::Pov)->Box("ObjectName")->text(), "star_prism");
            sheet->accept();
        });
    });
    Trigger(Command::ExportPov);
    const QString inc = dir.filePath("star_prism.inc");
    ASSERT_TRUE(QFile::exists(inc)) << "the default extension is inc";
    // The tests' shared settings, camera and light, beside the scene: the folder POV-Ray runs
    // in is one its file I/O security (restricted in Debian's povray.conf) always permits.
    ASSERT_TRUE(QFile::copy(VORLAN_TEST_DATA "/test-scene.inc", dir.filePath("test-scene.inc")));
    QFile scene(dir.filePath("scene.pov"));
    ASSERT_TRUE(scene.open(QIODevice::WriteOnly));
    // The scene uses the identifier that the include file declares, so a wrong object name in the
    // export shows up as a parse error.
    scene.write("#include \"star_prism.inc\"\n"
                "object { star_prism pigment { rgb 1 } }\n");
    // Closing flushes the buffered text to disk before the other process reads it.
    scene.close();
    // The shared include is parsed ahead of the scene through +HI, the picture is kept small, and
    // the display is switched off so that no render window opens.
    const ProgramRun povray = RunProgram("povray",
                                         {"+HItest-scene.inc", "Declare=Near=1", "+Iscene.pov",
                                          "+Oscene.png", "+W80", "+H60", "-D", "Display=off"},
                                         dir.path());
    EXPECT_EQ(povray.exitCode, 0) << povray.err.toStdString();
    EXPECT_FALSE(povray.err.contains("Parse Error")) << povray.err.toStdString();
    const QImage picture(dir.filePath("scene.png"));
    ASSERT_FALSE(picture.isNull()) << "POV-Ray wrote no picture";
    EXPECT_GT(LitShare(picture), 0.01) << "the prism is not in the picture";

    // VRML: the dialog starts from its presets and Export writes the world.
    SaveAs("VRML 2.0 Export", dir.filePath("star"), [] {
        WhenModal<CVrmlExportDlg>([](CVrmlExportDlg* dialog) {
            EXPECT_EQ(dialog->Box("VrmlSections")->text(), "16");
            EXPECT_EQ(dialog->Box("VrmlSteps")->text(), "6");
            auto* exportButton = dialog->findChild<QPushButton*>("Export");
            EXPECT_TRUE(exportButton->isDefault());
            exportButton->click();
        });
    });
    Trigger(Command::ExportVrml);
    const QString wrl = dir.filePath("star.wrl");
    ASSERT_TRUE(QFile::exists(wrl));
    const ProgramRun reader = RunProgram("tovrmlx3d", {wrl}, dir.path());
    EXPECT_EQ(reader.exitCode, 0);
    // This is stricter than the exit code: a mere warning on the error stream fails the test too.
    EXPECT_TRUE(reader.err.isEmpty()) << reader.err.toStdString();
    EXPECT_TRUE(reader.out.contains("DEF star Shape"));

    Trigger(Command::EditCopy);
    const QString copied = QGuiApplication::clipboard()->text();
    // The text is expected to be a lathe even though the sheet set the primitive to Prism, and to
    // carry the name star_prism from the POV-Ray export, not the later VRML name star.
    EXPECT_TRUE(copied.startsWith("#declare star_prism = \nlathe{")) << copied.toStdString();
    EXPECT_TRUE(copied.endsWith("}\n"));
    // The message calls front, which is evaluated just when the expectation fails, that is, when
    // the list has an entry.
    EXPECT_TRUE(session.prompt.shown.empty()) << session.prompt.shown.front().text;
}

TEST_F(ExportJourney, TheSceneBoxWritesAReadySceneInThePanesColoursThatRendersAsItIs) {
    PreviewSettings look = session.Frame()->PreviewPane()->Settings();
    // The colour keeps red in its lowest byte: 0xC0 is 192, 0x40 is 64 and 0x20 is 32. Divided by
    // 255 these give 0.752941, 0.250980 and 0.125490, the red, green and blue expected in the
    // scene text below.
    look.object = 0x2040C0;
    session.Frame()->PreviewPane()->SetSettings(look);
    SaveAs("POV-Ray Export", dir.filePath("star"), [] {
        WhenModal<CSettingSheet>([](CSettingSheet* sheet) {
            sheet->Tabs()->setCurrentWidget(sheet->Page(SheetPage::Pov));
            // A click toggles the box, so this relies on the scene option being off in a fresh
            // profile.
            sheet->findChild<QCheckBox*>("Scene")->click();
            sheet->accept();
        });
    });
    Trigger(Command::ExportPov);
    EXPECT_TRUE(session.Doc().povOptions.scene);
    QFile scene(dir.filePath("star.pov"));
    ASSERT_TRUE(scene.open(QIODevice::ReadOnly)) << "no scene beside star.inc";
    const QByteArray text = scene.readAll();
    EXPECT_TRUE(text.contains("#include \"star.inc\"")) << text.toStdString();
    EXPECT_TRUE(text.contains("pigment { srgb <0.752941, 0.250980, 0.125490> }"))
        << "the pane's object colour";
    // Unlike the first test, no header include is passed: the written scene has to bring its own
    // camera and light.
    const ProgramRun povray = RunProgram(
        "povray", {"+Istar.pov", "+Ostar.png", "+W80", "+H60", "-D", "Display=off"}, dir.path());
    EXPECT_EQ(povray.exitCode, 0) << povray.err.toStdString();
    EXPECT_FALSE(povray.err.contains("Parse Error") || povray.err.contains("Parse Warning"))
        << povray.err.toStdString();
    const QImage picture(dir.filePath("star.png"));
    ASSERT_FALSE(picture.isNull()) << "POV-Ray wrote no picture";
    EXPECT_GT(LitShare(picture), 0.05) << "the object and its floor are not in the picture";
}

TEST_F(ExportJourney, ACancelledSheetWritesNothingAndKeepsTheNameFromTheFile) {
    SaveAs("POV-Ray Export", dir.filePath("bowl"),
           [] { WhenModal<CSettingSheet>([](CSettingSheet* sheet) { sheet->reject(); }); });
    // The name is stored before the sheet opens, so rejecting the sheet stops the file from being
    // written but does not take the name back.
    Trigger(Command::ExportPov);
    EXPECT_EQ(session.Doc().povOptions.objectName, "bowl");
    EXPECT_FALSE(QFile::exists(dir.filePath("bowl.inc")));
}

TEST_F(ExportJourney, CopyRefusesAnOpenPrismWithABoxAndLeavesTheClipboard) {
    QGuiApplication::clipboard()->setText("before");
    // The star is loaded closed, so one toggle opens it and makes it unfit for a prism.
    session.Doc().ToggleOpenClose();
    session.Frame()->PreviewPane()->SetSolidChoice(Solid::Prism);
    Trigger(Command::EditCopy);
    // Fatal on a mismatch, because the next line indexes the list.
    ASSERT_EQ(session.prompt.shown.size(), 1u);
    EXPECT_EQ(session.prompt.shown[0].text, "   PRISM primitive needs a closed curve!");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
    EXPECT_FALSE(session.Enabled(Command::EditCut));
    EXPECT_FALSE(session.Enabled(Command::EditPaste));
    // Copy stays enabled after the refusal: the open curve is reported by a message when the
    // command runs, not by graying the command.
    EXPECT_TRUE(session.Enabled(Command::EditCopy));
}

} // namespace
