// Object names made from file names, and typed names checked, for POV-Ray and VRML.
#include "core/export/Identifiers.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct NameCase {
    std::string input;
    std::string expected;
};

TEST(Identifiers, FileStemCutsAtTheLastDotOfTheFileName) {
    // The last dot counts even when it leads the name, so "/tmp/.inc" has an empty stem, while the
    // dot in "dir.x/bowl" belongs to the folder and cuts nothing.
    const NameCase cases[] = {{"vase.pov", "vase"}, {"/tmp/a.b.inc", "a.b"}, {"dir.x/bowl", "bowl"},
                              {"/tmp/.inc", ""},    {"bowl.wrl", "bowl"},    {"noext", "noext"}};
    for (const NameCase& c : cases)
        EXPECT_EQ(FileStem(c.input), c.expected) << c.input;
}

TEST(Identifiers, PovIdentifierFromFileName) {
    // A stem that is a POV-Ray word gets a trailing underscore. The comparison minds case, so
    // "sphere" changes and "Sphere" does not. The two UTF-8 bytes of "ß" become one underscore,
    // but the space and the bracket in "my-vase (2)" give one each.
    const NameCase cases[] = {
        {"a.b.inc", "a_b"},      {"x.inc", "x_"},          {"t.pov", "t_"},
        {"pi.inc", "pi_"},       {"clock.inc", "clock_"},  {"sphere.inc", "sphere_"},
        {"lathe.inc", "lathe_"}, {"Sphere.inc", "Sphere"}, {"3d vase.inc", "_3d_vase"},
        {".inc", "untitled"},    {"vaße.inc", "va_e"},     {"my-vase (2).inc", "my_vase__2_"},
        {"_ok9.inc", "_ok9"},    {"9.inc", "_9"}};
    for (const NameCase& c : cases)
        EXPECT_EQ(PovIdentifierForFile(c.input), c.expected) << c.input;
    EXPECT_EQ(PovIdentifier(std::string(300, '7')).size(), 255u);
}

TEST(Identifiers, TypedPovNamesAreCheckedNotChanged) {
    for (const std::string& good :
         std::vector<std::string>{"vase", "_x", "Sphere", "x_", "v2", std::string(255, 'a')})
        EXPECT_FALSE(PovIdentifierProblem(good)) << good;
    // A returned value is the complaint, so true means refused. "x" is refused here although the
    // file route would turn it into "x_".
    for (const std::string bad : {"", "2vase", "a.b", "my vase", "vaße", "x", "sor", "declare"})
        EXPECT_TRUE(PovIdentifierProblem(bad)) << bad;
    EXPECT_EQ(PovIdentifierProblem(std::string(256, 'a')).value_or(""),
              "Please enter no more than 255 characters.");
}

TEST(Identifiers, VrmlNameFromFileName) {
    // Plus and minus may stand inside a VRML name but not lead it. Valid UTF-8 such as "ß" stays,
    // whereas the stray byte 0xff becomes an underscore.
    const NameCase cases[] = {{"bowl.wrl", "bowl"},       {"a.b.wrl", "a_b"},
                              {"my vase.wrl", "my_vase"}, {"1st.wrl", "_1st"},
                              {"+a.wrl", "_+a"},          {"-a.wrl", "_-a"},
                              {"a+b-c.wrl", "a+b-c"},     {"q\"#',[\\]{}.wrl", "q_________"},
                              {"DEF.wrl", "DEF_"},        {"field.wrl", "field_"},
                              {"vaße.wrl", "vaße"},       {"bad\xff.wrl", "bad_"},
                              {"tab\tx.wrl", "tab_x"},    {".wrl", "untitled"}};
    for (const NameCase& c : cases)
        EXPECT_EQ(VrmlNameForFile(c.input), c.expected) << c.input;
}

} // namespace
