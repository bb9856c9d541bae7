// The pane's picture against `vorlan picture` of the same document, size and view: the pane
// under Xvfb and the command in memory both draw with core/gl and Mesa's software renderer,
// and must agree nearly pixel for pixel. Also: the projection they share is GLU's.
#include "PreviewHarness.h"
#include "core/gl/PreviewFrame.h"

#include <GL/glu.h>
#include <QOpenGLWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <array>
#include <gtest/gtest.h>

namespace {

// Checks that two ways of drawing agree: first the projection matrices, then whole pictures. The
// matrices are read back from GL inside the pane's own context, one made by GLU and one by
// PerspectiveMatrix. For the pictures, the pane is set up and grabbed first, because the grabbed
// size and the camera's angles become the arguments of the `vorlan` process. The file that process
// writes is then compared with the grab, pixel by pixel.
std::array<GLdouble, 16> ProjectionOf(CGLView& view, const std::function<void()>& project) {
    std::array<GLdouble, 16> matrix{};
    view.Canvas()->makeCurrent();
    glMatrixMode(GL_PROJECTION);
    // Push and pop leave the pane's own projection as it was.
    glPushMatrix();
    glLoadIdentity();
    project();
    glGetDoublev(GL_PROJECTION_MATRIX, matrix.data());
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    view.Canvas()->doneCurrent();
    return matrix;
}

TEST(PanePicture, TheProjectionIsGlusPerspective) {
    PreviewHarness pane;
    for (const float aspect : {1.0f, 0.4f, 16.0f / 9.0f}) {
        // The float 0.1f widened to double is not the double 0.1, so both sides are given this one
        // value; the comparison below has no tolerance.
        const double near = static_cast<double>(0.1f);
        const auto glu =
            ProjectionOf(*pane.view, [&] { gluPerspective(40.0, aspect, near, 200.0); });
        const auto ours = ProjectionOf(*pane.view, [&] {
            glMultMatrixd(PerspectiveMatrix(40.0, aspect, near, 200.0).data());
        });
        EXPECT_EQ(ours, glu) << aspect;
    }
}

struct Case {
    const char* sample;
    PreviewCommand solid;
    QPoint drag; // with the left button from the pane's centre
};

TEST(PanePicture, VorlanPictureDrawsWhatThePaneShows) {
    const Case cases[] = {
        {"vase.vor", PreviewCommand::Lathe, {0, 0}},
        {"goblet.vor", PreviewCommand::Lathe, {60, 150}},
        {"star.vor", PreviewCommand::Prism, {120, 90}},
        {"star.vor", PreviewCommand::Lathe, {-70, -40}},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Case& c : cases) {
        const std::string document = std::string(VORLAN_EXAMPLES "/") + c.sample;
        SCOPED_TRACE(document);
        PreviewHarness pane(360, 270);
        pane.Open(document);
        pane.view->Run(c.solid);
        const QPoint centre(180, 135);
        // With a null drag the camera stays at its start, without even a press.
        if (!c.drag.isNull())
            pane.Drag(Qt::LeftButton, centre, centre + c.drag);
        const QImage shown = pane.Grab().convertToFormat(QImage::Format_RGB32);

        const QString out = dir.filePath("picture.png");
        // The size comes from the grab, not from 360 by 270, so a device pixel ratio other than 1
        // still gives equal sizes. Nine significant digits are enough to restore a float exactly.
        QStringList arguments{"picture",
                              QString::fromStdString(document),
                              out,
                              "--width",
                              QString::number(shown.width()),
                              "--height",
                              QString::number(shown.height()),
                              "--turn",
                              QString::number(pane.view->Camera().Turn(), 'g', 9),
                              "--tilt",
                              QString::number(pane.view->Camera().Tilt(), 'g', 9)};
        if (c.solid == PreviewCommand::Prism)
            arguments << "--prism";
        QProcess vorlan;
        vorlan.start(VORLAN_CLI, arguments);
        // Without a finished process and exit code 0 there is no picture worth comparing, so these
        // checks end the test.
        ASSERT_TRUE(vorlan.waitForFinished(60000));
        ASSERT_EQ(vorlan.exitCode(), 0) << vorlan.readAllStandardError().toStdString();
        const QImage drawn = QImage(out, "PNG").convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(drawn.size(), shown.size());

        int apart = 0;
        int largest = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb a = shown.pixel(x, y);
                const QRgb b = drawn.pixel(x, y);
                // The worst channel decides: (10, 20, 30) against (11, 20, 33) gives 3, which
                // counts as apart.
                const int difference =
                    std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
                largest = std::max(largest, difference);
                apart += difference > 2 ? 1 : 0;
            }
        // At 360 by 270 this is 97200 pixels, so up to 97 may be apart.
        const int pixels = shown.width() * shown.height();
        // The same renderer draws both: hardly a pixel may differ by more than rounding.
        EXPECT_LE(apart, pixels / 1000) << "the largest difference is " << largest;
        // Two black pictures would also agree, so a solid has to be visible.
        EXPECT_GT(CountPixels(drawn, [](QRgb p) { return qBlue(p) > 40; }), pixels / 100);
    }
}

} // namespace
