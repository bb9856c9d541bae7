// The picture to trace in the real window: loaded through the dialog, drawn under the curve
// where two clicks and a typed distance placed it and following the scroll, refused with a
// message when it cannot be read, and kept in the profile under each document's path.
#include "GuiSession.h"
#include "ModalDriver.h"
#include "gui/editor/VorlanEditorView.h"
#include "gui/picture/BackgroundPictureCommands.h"
#include "gui/picture/BackgroundPictureDialog.h"
#include "gui/picture/CalibrationDialog.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Command = CommandId;

const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);

class PictureWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(session.StartFresh(1200, 800));
        // 100 × 50 pixels, the left half blue and the right half red.
        QImage picture(100, 50, QImage::Format_RGB32);
        picture.fill(kRed);
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 50; ++x)
                picture.setPixelColor(x, y, kBlue);
        png = dir.filePath("halves.png");
        ASSERT_TRUE(picture.save(png));
        ASSERT_TRUE(picture.save(dir.filePath("halves.jpg"), "JPEG", 100));
    }
    CVorlanEditorView* View() const { return session.Frame()->Editor(); }
    BackgroundPictureCommands* Commands() const { return session.Frame()->Picture(); }
    // The colour the editor shows at a curve point.
    QColor At(Point curve) const {
        GuiSession::Settle();
        const ScreenPoint screen = View()->Viewport().ToScreen(curve);
        const QImage& surface = View()->Surface();
        const qreal ratio = surface.devicePixelRatio();
        return surface.pixelColor(QPoint(qRound(screen.x * ratio), qRound(screen.y * ratio)));
    }
    void ClickCurve(Point curve) {
        const ScreenPoint screen = View()->Viewport().ToScreen(curve);
        QTest::mouseClick(View()->viewport(), Qt::LeftButton, {}, QPoint(screen.x, screen.y));
        GuiSession::Settle();
    }
    // Places the picture as it is first shown (10 units a pixel) by two clicks 50 of its
    // pixels apart, 200 units, the first one's pixel (0.1, 0.1) at (100, 50): from then on
    // the picture's corner lies at (99.6, 49.6) and a pixel spans 4 units. (QTest takes a
    // click at the pixel (0, 0) for one at the middle.)
    void PlaceHalves() {
        Commands()->StartPlacing();
        ASSERT_TRUE(Commands()->Placing());
        EXPECT_EQ(session.Frame()->StatusTexts()[0], BackgroundPictureCommands::kFirstClick);
        ClickCurve({1, 1});
        EXPECT_EQ(session.Frame()->StatusTexts()[0], BackgroundPictureCommands::kSecondClick);
        WhenModal<CalibrationDialog>([](CalibrationDialog* dialog) {
            EXPECT_EQ(dialog->XBox()->text(), "1") << "offered where it was clicked";
            dialog->DistanceBox()->setText("0");
            dialog->accept();
            EXPECT_TRUE(dialog->isVisible()) << "a refused distance keeps the dialog open";
            dialog->DistanceBox()->setText("200");
            dialog->XBox()->setText("100");
            dialog->YBox()->setText("50");
            dialog->accept();
        });
        ClickCurve({501, 1});
        GuiSession::Settle();
        EXPECT_FALSE(Commands()->Placing());
    }

    QTemporaryDir dir;
    QString png;
    GuiSession session;
};

TEST_F(PictureWindow, TheDialogLoadsAPictureThatFillsTheAreaUnderTheCurve) {
    EXPECT_FALSE(session.Enabled(Command::RemoveBackgroundPicture));
    WhenModal<BackgroundPictureDialog>([this](BackgroundPictureDialog* dialog) {
        EXPECT_TRUE(dialog->PlaceBox()->isChecked()) << "a first picture is placed next";
        EXPECT_EQ(dialog->OpacityBox()->value(), 50);
        dialog->PathBox()->setText(png);
        dialog->OpacityBox()->setValue(100);
        dialog->PlaceBox()->setChecked(false);
        dialog->accept();
    });
    session.Frame()->Action(Command::BackgroundPicture)->trigger();
    GuiSession::Settle();
    ASSERT_TRUE(Commands()->HasPicture());
    EXPECT_TRUE(session.Enabled(Command::RemoveBackgroundPicture));
    EXPECT_EQ(Commands()->Picture()->placement, (PicturePlacement{0, 0, 10}));
    EXPECT_EQ(At({100, 100}), kBlue);
    EXPECT_EQ(At({600, 100}), kRed);
    EXPECT_EQ(At({600, 600}), Qt::white) << "below the picture, the area's background";
    // The curve is drawn over it.
    session.Doc().ReplaceCurve(CurveOf({{10, 10}, {100, 100}, {200, 100}, {300, 300}}));
    EXPECT_NE(At({100, 100}), kBlue);

    session.Frame()->Action(Command::RemoveBackgroundPicture)->trigger();
    EXPECT_FALSE(Commands()->HasPicture());
    EXPECT_EQ(At({600, 100}), Qt::white);
}

TEST_F(PictureWindow, TwoClicksAndTheirDistancePlaceThePictureWhereItIsDrawn) {
    ASSERT_TRUE(Commands()->TakeChoice({png, 100, false}));
    PlaceHalves();
    const PicturePlacement placed = Commands()->Picture()->placement;
    EXPECT_NEAR(placed.left, 99.6, 1e-9);
    EXPECT_NEAR(placed.top, 49.6, 1e-9);
    EXPECT_NEAR(placed.unitsPerPixel, 4, 1e-12);
    EXPECT_EQ(session.Doc().NodeCount(), 0) << "the clicks were the picture's, not Add's";
    // Blue from x = 99.6 to 299.6, red on to 499.6, from y = 49.6 down to 249.6.
    EXPECT_EQ(At({102, 52}), kBlue);
    EXPECT_EQ(At({297, 247}), kBlue);
    EXPECT_EQ(At({302, 100}), kRed);
    EXPECT_EQ(At({497, 247}), kRed);
    for (Point outside : {Point{97, 100}, Point{502, 100}, Point{200, 47}, Point{200, 252}})
        EXPECT_EQ(At(outside), Qt::white) << outside.x << "," << outside.y;
    // Scrolled, it stays on its curve points.
    View()->horizontalScrollBar()->setValue(150);
    View()->verticalScrollBar()->setValue(30);
    EXPECT_EQ(At({297, 247}), kBlue);
    EXPECT_EQ(At({302, 247}), kRed);
    EXPECT_EQ(At({502, 247}), Qt::white);
    // A JPEG reads as well; another picture fills the area afresh.
    ASSERT_TRUE(Commands()->TakeChoice({dir.filePath("halves.jpg"), 100, false}));
    EXPECT_EQ(Commands()->Picture()->placement, (PicturePlacement{0, 0, 10}));
}

TEST_F(PictureWindow, EscapeGivesUpThePlacingAndTheToolsHaveTheirClicksBack) {
    ASSERT_TRUE(Commands()->TakeChoice({png, 60, true}));
    ASSERT_TRUE(Commands()->Placing());
    ClickCurve({10, 10});
    QTest::keyClick(View(), Qt::Key_Escape);
    EXPECT_FALSE(Commands()->Placing());
    EXPECT_EQ(Commands()->Picture()->placement, (PicturePlacement{0, 0, 10}));
    ClickCurve({20, 30});
    EXPECT_EQ(session.Doc().NodeCount(), 1) << "Add takes the clicks again";
}

TEST_F(PictureWindow, APictureThatCannotBeReadIsRefusedWithAMessage) {
    QFile text(dir.filePath("notes.png"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    QImage gif(4, 4, QImage::Format_RGB32);
    gif.fill(Qt::green);
    ASSERT_TRUE(gif.save(dir.filePath("green.bmp"), "BMP"));
    const struct {
        QString path;
        const char* says;
    } cases[] = {
        {dir.filePath("missing.png"), "cannot be shown: "},
        {dir.filePath("notes.png"), "cannot be shown: "},
        {dir.filePath("green.bmp"), "cannot be shown: it is not a PNG or JPEG picture."},
    };
    for (const auto& c : cases) {
        session.prompt.shown.clear();
        EXPECT_FALSE(Commands()->TakeChoice({c.path, 50, false}));
        ASSERT_EQ(session.prompt.Texts().size(), 1u) << c.path.toStdString();
        EXPECT_TRUE(session.prompt.Texts()[0].starts_with("The picture " + c.path.toStdString() +
                                                          " " + c.says))
            << session.prompt.Texts()[0];
        EXPECT_FALSE(Commands()->HasPicture());
    }
}

TEST_F(PictureWindow, EachDocumentKeepsItsPictureInTheProfileUnderItsPath) {
    // A folder name with what the profile's own syntax uses.
    QDir odd(dir.filePath("a b=c;d#%\u00e9"));
    ASSERT_TRUE(odd.mkpath("."));
    const QString vase = WriteDocument(dir, "vase.vor", {{10, 10}});
    const QString cup = odd.filePath("cup.vor");
    ASSERT_TRUE(session.app->OpenDocumentFile(vase));
    ASSERT_TRUE(Commands()->TakeChoice({png, 70, false}));
    PlaceHalves();
    const BackgroundPicture placed = *Commands()->Picture();

    // Save As takes it along; the vase keeps its own.
    session.dialogs.names.push_back(cup);
    session.Frame()->Action(Command::FileSaveAs)->trigger();
    GuiSession::Settle();
    ASSERT_EQ(session.Doc().PathName(), cup.toStdString());
    session.Frame()->Action(Command::FileNew)->trigger();
    GuiSession::Settle();
    EXPECT_FALSE(Commands()->HasPicture()) << "a new document has none";

    session.Close();
    // On disk, the path is a plain key of the section, with nothing the file's syntax reads.
    QFile conf(QSettingsProfile::FileName());
    ASSERT_TRUE(conf.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(conf.readAll());
    const QString key =
        QString::fromStdString(background_picture::KeyOfDocument(cup.toStdString()));
    EXPECT_TRUE(key.contains("_20b_3Dc_3Bd_23_25_C3_A9_2Fcup.vor")) << key.toStdString();
    EXPECT_TRUE(written.contains("[BackgroundPictures]\n")) << written.toStdString();
    EXPECT_TRUE(written.contains(key + "=70 ")) << written.toStdString();
    GuiSession later;
    ASSERT_TRUE(later.Start({cup}));
    BackgroundPictureCommands* commands = later.Frame()->Picture();
    ASSERT_TRUE(commands->HasPicture());
    EXPECT_EQ(*commands->Picture(), placed);
    EXPECT_EQ(commands->Image().size(), QSize(100, 50));
    later.Frame()->Action(Command::RemoveBackgroundPicture)->trigger();
    ASSERT_TRUE(later.app->OpenDocumentFile(vase));
    ASSERT_TRUE(commands->HasPicture());
    EXPECT_EQ(*commands->Picture(), placed);
    ASSERT_TRUE(later.app->OpenDocumentFile(cup));
    EXPECT_FALSE(commands->HasPicture()) << "removed for the cup only";
    EXPECT_TRUE(later.prompt.Texts().empty());
    later.Close();
}

} // namespace
