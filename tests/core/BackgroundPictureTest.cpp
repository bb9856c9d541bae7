// The picture to trace: the placement two clicks and a typed distance give, the calibrations
// refused, and the profile entry per document path (its key for any path, its text read back
// exactly, garbage read as no picture).
#include "core/picture/BackgroundPicture.h"

#include "core/platform/MemoryProfile.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Checks the placing of a traced picture and its storage per document through their results alone.
// The calibration tests run tables of cases through Calibrate, which answers with either a
// placement or a refusal text; the entry tests write through a MemoryProfile and look at both the
// picture read back and the raw text stored. Each case here holds the placement the clicks were
// made in, the clicks with their distance and target, and the placement expected from them.
struct CalibrationCase {
    const char* what;
    PicturePlacement shown;
    Calibration calibration;
    PicturePlacement placed;
};

TEST(PictureCalibration, TwoClicksAndTheirDistancePlaceThePicture) {
    // Clicks are in curve units of the shown placement, not pixels. At a shown scale of 2, clicks
    // at (10, 10) and (10, 110) are pixels (5, 5) and (5, 55), 50 apart; a distance of 200 gives 4
    // units per pixel, and sending the first click to (0, 1000) puts the corner at 0 - 5 * 4 = -20
    // and 1000 - 5 * 4 = 980.
    const CalibrationCase cases[] = {
        {"halved in place", {0, 0, 1}, {{0, 0}, {100, 0}, 50, {0, 0}}, {0, 0, 0.5}},
        {"a 3-4-5 diagonal", {0, 0, 1}, {{0, 0}, {30, 40}, 100, {0, 0}}, {0, 0, 2}},
        {"scaled about the first point",
         {0, 0, 1},
         {{200, 100}, {200, 300}, 100, {200, 100}},
         {100, 50, 0.5}},
        {"moved and scaled from a shown scale of 2",
         {0, 0, 2},
         {{10, 10}, {10, 110}, 200, {0, 1000}},
         {-20, 980, 4}},
        {"from a shown offset", {100, 50, 0.5}, {{100, 50}, {150, 50}, 25, {7, 9}}, {7, 9, 0.25}},
        {"the second click before the first",
         {0, 0, 1},
         {{80, 0}, {0, 0}, 40, {80, 0}},
         {40, 0, 0.5}},
    };
    for (const CalibrationCase& c : cases) {
        const Calibrated result = Calibrate(c.shown, c.calibration);
        // An assertion rather than an expectation, because the lines below dereference the
        // optional placement.
        ASSERT_TRUE(result.placement) << c.what << ": " << result.refusal;
        EXPECT_NEAR(result.placement->left, c.placed.left, 1e-9) << c.what;
        EXPECT_NEAR(result.placement->top, c.placed.top, 1e-9) << c.what;
        EXPECT_NEAR(result.placement->unitsPerPixel, c.placed.unitsPerPixel, 1e-12) << c.what;
        // The first point lies where it was sent, the second at the distance from it.
        const PicturePoint first =
            c.shown.ToPicture({double(c.calibration.first.x), double(c.calibration.first.y)});
        const PicturePoint second =
            c.shown.ToPicture({double(c.calibration.second.x), double(c.calibration.second.y)});
        // The same two pixels go through the new placement, which checks the result independently
        // of the expected numbers in the table.
        const PicturePoint a = result.placement->ToCurve(first);
        const PicturePoint b = result.placement->ToCurve(second);
        EXPECT_NEAR(a.x, c.calibration.firstAt.x, 1e-9) << c.what;
        EXPECT_NEAR(a.y, c.calibration.firstAt.y, 1e-9) << c.what;
        EXPECT_NEAR(std::hypot(b.x - a.x, b.y - a.y), c.calibration.distance, 1e-9) << c.what;
    }
}

TEST(PictureCalibration, RefusesWhatCannotPlaceAPicture) {
    const struct {
        Calibration calibration;
        const char* refusal;
    } cases[] = {
        {{{5, 5}, {5, 5}, 10, {0, 0}}, "The two points are the same"},
        {{{0, 0}, {10, 0}, 0, {0, 0}}, "The distance must be a number greater than 0."},
        {{{0, 0}, {10, 0}, -3, {0, 0}}, "The distance must be a number greater than 0."},
        {{{0, 0}, {10, 0}, std::nan(""), {0, 0}}, "The distance must be"},
        {{{0, 0}, {10, 0}, HUGE_VAL, {0, 0}}, "The distance must be"},
        {{{0, 0}, {10, 0}, 10, {100001, 0}}, "The first point must lie within 100000 units"},
        {{{0, 0}, {1000, 0}, 0.5, {0, 0}},
         "That distance would make a pixel of the picture 0.0005 "
         "units wide, less than 0.001: check the distance."},
        {{{0, 0}, {1, 0}, 2000, {0, 0}},
         "That distance would make a pixel of the picture 2000 "
         "units wide, more than 1000: click points farther apart"},
    };
    for (const auto& c : cases) {
        // With one unit per pixel the clicks are pixel positions, so the scale asked for is the
        // distance over their gap: 0.5 / 1000 = 0.0005 and 2000 / 1 = 2000.
        const Calibrated result = Calibrate({0, 0, 1}, c.calibration);
        EXPECT_FALSE(result.placement) << c.refusal;
        // Only the start is compared, so a table entry may stop before the end of the message.
        EXPECT_TRUE(result.refusal.starts_with(c.refusal)) << result.refusal;
    }
}

TEST(PictureCalibration, AFreshPictureFillsTheAreaAlongItsLongerSide) {
    // The longer side spans 1000 units: 1000 / 2000 = 0.5 here, 1000 / 800 = 1.25 for the upright
    // picture below.
    EXPECT_EQ(FitToArea(2000, 1000), (PicturePlacement{0, 0, 0.5}));
    EXPECT_EQ(FitToArea(500, 800), (PicturePlacement{0, 0, 1.25}));
}

TEST(BackgroundPictureEntry, KeysEveryPathApartAndOutOfTheProfilesSyntax) {
    using background_picture::KeyOfDocument;
    // Bytes other than letters, digits and dots become an underscore and two hex digits. The
    // underscore is escaped too, as _5F, so that a literal one can't be mistaken for the start of
    // an escape.
    EXPECT_EQ(KeyOfDocument("/home/a b/vase_1.vor"), "_2Fhome_2Fa_20b_2Fvase_5F1.vor");
    EXPECT_EQ(KeyOfDocument("/x/=;#\\%\xC3\xA9"), "_2Fx_2F_3D_3B_23_5C_25_C3_A9");
    EXPECT_NE(KeyOfDocument("/a_b"), KeyOfDocument("/a/b"));
    EXPECT_EQ(KeyOfDocument("/a/./b/../c.vor"), KeyOfDocument("/a/c.vor"));
    // A relative path is keyed as if joined to the current directory, so both spellings find one
    // entry.
    EXPECT_EQ(KeyOfDocument("cup.vor"),
              KeyOfDocument((std::filesystem::current_path() / "cup.vor").string()));
}

TEST(BackgroundPictureEntry, RoundTripsThroughTheProfilePerDocument) {
    MemoryProfile profile;
    // The long fraction fails the exact comparison below if the text drops digits; 0.001 here and
    // 1000 in the next picture are the ends of the accepted scale range.
    const BackgroundPicture vase{"/pictures/my vase 1.jpg", 35, {-12.345678901234567, 0.1, 0.001}};
    const BackgroundPicture cup{"/pictures/cup.png", 100, {3, 4, 1000}};
    background_picture::Write(profile, "/work/vase.vor", vase);
    background_picture::Write(profile, "/work/cup.vor", cup);
    background_picture::Write(profile, "", cup);
    EXPECT_EQ(background_picture::Read(profile, "/work/vase.vor"), vase);
    EXPECT_EQ(background_picture::Read(profile, "/work/cup.vor"), cup);
    EXPECT_EQ(background_picture::Read(profile, ""), std::nullopt) << "Untitled keeps none";
    // The path comes last in the entry, after the four numbers, which lets it contain blanks.
    EXPECT_EQ(profile.Stored("BackgroundPictures", "_2Fwork_2Fcup.vor"),
              "100 3 4 1000 /pictures/cup.png");
    background_picture::Forget(profile, "/work/vase.vor");
    EXPECT_EQ(background_picture::Read(profile, "/work/vase.vor"), std::nullopt);
    // Read also gives nothing for text it can't parse, so the raw entry is checked to be gone as
    // well.
    EXPECT_EQ(profile.Stored("BackgroundPictures", "_2Fwork_2Fvase.vor"), std::nullopt);
    EXPECT_EQ(background_picture::Read(profile, "/work/cup.vor"), cup);
}

TEST(BackgroundPictureEntry, ReadsTextItDidNotWriteAsNoPicture) {
    // The cases cover a missing and an empty path, a first number outside its range at 4 and 101,
    // scales of 0 and 1001, and broken numbers or separators.
    for (const char* text :
         {"", "50 0 0 1", "50 0 0 1 ", "4 0 0 1 /p.png", "101 0 0 1 /p.png", "50 0 0 0 /p.png",
          "50 x 0 1 /p.png", "50 0 0 1001 /p.png", "50,0 0 1 /p.png"})
        EXPECT_EQ(background_picture::FromText(text), std::nullopt) << text;
    // One blank ends the numbers and the rest is the path as it stands, double blanks included.
    EXPECT_EQ(background_picture::FromText("50 1.5 -2 0.25 /with  two blanks.png"),
              (BackgroundPicture{"/with  two blanks.png", 50, {1.5, -2, 0.25}}));
}

} // namespace
