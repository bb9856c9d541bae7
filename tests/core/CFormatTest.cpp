// "%f" and "%d" in exported text match the C library in the C locale, also when the process
// runs under a locale with a decimal comma.
#include "core/platform/CFormat.h"

#include "CommaLocale.h"

#include <clocale>
#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <vector>

namespace {

// Gives the reference text for the comparisons. snprintf takes the decimal sign from the current
// locale, so the result depends on which locale is set when this is called. The buffer holds the
// longest case: the lowest double needs a sign, 309 digits, the point, six decimals and the
// terminator, 318 characters.
std::string PrintfFixed(double value) {
    char text[400];
    std::snprintf(text, sizeof text, "%f", value);
    return text;
}

// The generator is seeded with a constant inside the function, so two calls return the same 4018
// values in the same order. CommaLocaleChangesNothing relies on this when it pairs values and
// expected texts by index.
std::vector<double> Values() {
    // Values such as 0.0000015 sit next to a tie at the sixth decimal, so the digit depends on the
    // exact binary value. -0.0 and -0.0000004 both print as "-0.000000", where the sign must
    // survive.
    std::vector<double> values = {0.0,
                                  -0.0,
                                  1.0,
                                  -1.428571428571,
                                  0.5235987755982988,
                                  0.0000005,
                                  0.0000015,
                                  0.0000025,
                                  -0.0000004,
                                  0.1234565,
                                  2.5e-7,
                                  1e20,
                                  -3.4028234663852886e38,
                                  std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::denorm_min(),
                                  static_cast<float>(0.3),
                                  static_cast<float>(250 * 0.001f),
                                  static_cast<float>(210 * 0.003921569f)};
    std::mt19937_64 random(12345);
    std::uniform_real_distribution<double> wide(-1e6, 1e6);
    std::uniform_real_distribution<double> narrow(-2, 2);
    for (int i = 0; i < 2000; ++i) {
        values.push_back(wide(random));
        // Rounding to float and widening again gives the doubles that float data produces when it
        // is exported.
        values.push_back(static_cast<float>(narrow(random)));
    }
    return values;
}

TEST(CFormat, FixedMatchesPrintfInTheCLocale) {
    // The locale belongs to the whole process, so it is set here rather than taken from whatever
    // ran before.
    std::setlocale(LC_ALL, "C");
    for (const double value : Values())
        ASSERT_EQ(FormatFixed(value), PrintfFixed(value)) << value;
}

TEST(CFormat, IntegersMatchPrintf) {
    for (const std::int64_t value : {std::int64_t{0}, std::int64_t{-7}, std::int64_t{13},
                                     std::int64_t{2147483647}, std::int64_t{-2147483648}}) {
        // AppendInteger adds to the string it is given, so a fresh one is used for each value.
        std::string text;
        AppendInteger(text, value);
        EXPECT_EQ(text, std::to_string(value));
    }
}

TEST(CFormat, CommaLocaleChangesNothing) {
    std::setlocale(LC_ALL, "C");
    std::vector<std::string> expected;
    // The expected texts must be made before CommaLocale exists, because PrintfFixed would write
    // commas afterwards.
    for (const double value : Values())
        expected.push_back(PrintfFixed(value));
    const CommaLocale comma;
    ASSERT_TRUE(comma.ok()) << "no locale with a decimal comma could be set or generated";
    // Proves that the comma locale is in force. Without this check the loop below could pass under
    // a locale that still prints a point.
    EXPECT_EQ(PrintfFixed(1.5), "1,500000") << "the C library should now print a comma";
    const std::vector<double> values = Values();
    for (std::size_t i = 0; i < values.size(); ++i)
        ASSERT_EQ(FormatFixed(values[i]), expected[i]);
}

} // namespace
