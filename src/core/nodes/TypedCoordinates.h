// Node coordinates typed by the user (the Nodes panel, the status bar's position, the node
// dialog), read and checked before they reach the document. A node holds whole numbers of 0 or
// more, with no limit but the 32-bit range: the tools cut a negative position to 0. A typed
// value outside that range is refused rather than cut, since it is a slip more often than a
// wish, and the refusal says what would be taken.
#pragma once

#include "core/model/Point.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

class CVorlanEditorDoc;

enum class Axis { X, Y };

inline constexpr std::int32_t kLargestCoordinate = std::numeric_limits<std::int32_t>::max();
inline constexpr const char* kNoCurrentNode =
    "No node is current: click a node, or choose one in the Nodes panel, first.";

// What was read from a text: the value, or why there is none.
template <class Value> struct Typed {
    std::optional<Value> value;
    std::string refusal;
};

Typed<std::int32_t> ReadCoordinate(std::string_view text, Axis axis);
// Two numbers, x then y, apart by a comma, a semicolon or blanks: "120, 340". The position
// as the status bar shows it, "X:120 ; Y:340", reads too, its labels in either order.
Typed<Point> ReadPosition(std::string_view text);

// The document's edits from typed coordinates, each one undo step; a position equal to the
// node's own changes nothing. MoveNodeTo takes a position already read; the others return the
// refusal of their text, empty when it was taken.
void MoveNodeTo(CVorlanEditorDoc& doc, int index, Point point);
std::string MoveNodeCoordinate(CVorlanEditorDoc& doc, int index, Axis axis, std::string_view text);
std::string MoveCurrentNodeTo(CVorlanEditorDoc& doc, std::string_view text);
