// File > Export > Preview Picture in the window: the 3D pane's picture as a PNG file at the
// screen's device pixel ratio (ctest runs this suite also at twice the scale), under the
// document's name, and the command disabled where the pane has no OpenGL (a run without it).
#include "GuiSession.h"
#include "ModalDriver.h"
#include "gui/preview/GLView.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QOpenGLWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Answers the save dialog with `path`, after noting the name it suggested.
void SaveAs(const QString& path, QString& suggested) {
    WhenModal<QFileDialog>([&suggested, path](QFileDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Save Preview Picture");
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        suggested = QFileInfo(dialog->selectedFiles().value(0)).fileName();
        dialog->selectFile(path);
        static_cast<QDialog*>(dialog)->accept(); // QFileDialog's own accept reads the name
    });
}

// The default solid is light blue (red 12, green 191, blue 243) on black.
int ObjectPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            count += qBlue(p) > 40 && qBlue(p) > qRed(p) + 20 ? 1 : 0;
        }
    return count;
}

class PreviewPicture : public ::testing::Test {
protected:
    void SetUp() override {
        ClearProfile();
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(session.Start({VORLAN_EXAMPLES "/star.vor"}));
    }
    // As from the menu, whose opening refreshes the commands' states.
    void Trigger() {
        session.Frame()->RefreshCommands();
        session.Frame()->Action(CommandId::ExportPicture)->trigger();
        GuiSession::Settle();
    }
    QTemporaryDir dir;
    GuiSession session;
};

TEST_F(PreviewPicture, IsThePanesPictureAtTheScreensPixelRatio) {
    CGLView* pane = session.Frame()->PreviewPane();
    ASSERT_TRUE(pane->HasOpenGl());
    pane->Run(PreviewCommand::Prism);
    QString suggested;
    SaveAs(dir.filePath("star prism"), suggested);
    Trigger();
    EXPECT_EQ(suggested, "star.png");
    EXPECT_TRUE(session.prompt.shown.empty());

    QImage written(dir.filePath("star prism.png"), "PNG");
    ASSERT_FALSE(written.isNull());
    const QOpenGLWidget* canvas = pane->Canvas();
    const qreal ratio = canvas->devicePixelRatioF();
    EXPECT_EQ(written.size(), canvas->size() * ratio) << "at ratio " << ratio;
    const int pixels = written.width() * written.height();
    EXPECT_GT(ObjectPixels(written), pixels / 20);
    EXPECT_LT(ObjectPixels(written), pixels / 2);
    EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32),
              pane->GrabFramebuffer().convertToFormat(QImage::Format_RGB32));
}

TEST_F(PreviewPicture, AFileThatCannotBeWrittenIsToldAndAnUntitledDocumentSuggestsUntitled) {
    session.Doc().OnNewDocument();
    QString suggested;
    SaveAs(dir.filePath("missing/picture.png"), suggested);
    Trigger();
    EXPECT_EQ(suggested, "Untitled.png");
    ASSERT_EQ(session.prompt.shown.size(), 1u);
    EXPECT_NE(session.prompt.shown[0].text.find("No such file or directory"), std::string::npos)
        << session.prompt.shown[0].text;
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("missing")));
}

// Also run with QT_XCB_GL_INTEGRATION=none, where the display offers no OpenGL.
TEST_F(PreviewPicture, IsEnabledExactlyWhenThePaneHasOpenGl) {
    const bool withoutOpenGl = qgetenv("QT_XCB_GL_INTEGRATION") == "none";
    const bool hasOpenGl = session.Frame()->PreviewPane()->HasOpenGl();
    EXPECT_EQ(hasOpenGl, !withoutOpenGl);
    EXPECT_EQ(session.Enabled(CommandId::ExportPicture), hasOpenGl);
    if (hasOpenGl)
        return;
    // Triggered all the same, it asks for no file.
    Trigger();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
