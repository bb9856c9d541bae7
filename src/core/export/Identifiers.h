// Names that exported text gives its object: the POV-Ray identifier after "#declare" and the
// VRML node name after "DEF", made from a chosen file name or checked when typed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The part of a path after its last "/".
std::string_view FileName(std::string_view path);
// The file name of a path up to its last ".", or all of it when it has none: "a.b.inc" gives
// "a.b", "/tmp/.inc" gives "".
std::string FileStem(std::string_view path);

// A POV-Ray 3.7 identifier made from a name: every character other than an ASCII letter,
// digit or "_" becomes "_", a leading digit gets a "_" in front, a reserved word a "_"
// behind, an empty name becomes "untitled"; cut to the parser's 255 characters.
std::string PovIdentifier(std::string_view name);
// The object name for an export to this path.
inline std::string PovIdentifierForFile(std::string_view path) {
    return PovIdentifier(FileStem(path));
}
// Why a typed object name cannot follow "#declare"; nothing when it can.
std::optional<std::string> PovIdentifierProblem(std::string_view name);

// A VRML 97 node name made the same way: control characters, blanks, bytes that are not
// UTF-8 and " # ' , . [ \ ] { } become "_"; a leading digit, "+" or "-" gets a "_" in front;
// a reserved word a "_" behind; an empty name becomes "untitled".
std::string VrmlName(std::string_view name);
inline std::string VrmlNameForFile(std::string_view path) {
    return VrmlName(FileStem(path));
}
