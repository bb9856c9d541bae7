/*
 * Turns typed text into node coordinates and moves a node of the document to them. A position is
 * first split into words, each with the axis label before it; ReadPosition puts the two words into
 * x, y order and ReadCoordinate checks each number. A failure comes back as a refusal that quotes
 * the text, and the document is changed only after every number has been read. Both moves that
 * take text end in MoveNodeTo, so an unchanged position is skipped in one place.
 */
#include "core/nodes/TypedCoordinates.h"

#include "core/doc/VorlanEditorDoc.h"
#include "core/model/Node.h"
#include "core/platform/NumberText.h"

#include <cassert>
#include <utility>
#include <vector>

namespace {

constexpr const char* kPositionForm =
    "Type the position as two whole numbers, x and y, such as \"120, 340\"";

const char* AxisName(Axis axis) {
    return axis == Axis::X ? "X" : "Y";
}

const char* ZeroMeaning(Axis axis) {
    return axis == Axis::X ? "the axis" : "the top edge";
}

// For the text -5 on the x axis this gives: X must be a whole number from 0 (the axis) to
// 2147483647; "-5" is not.
std::string CoordinateRefusal(std::string_view text, Axis axis) {
    return std::string(AxisName(axis)) + " must be a whole number from 0 (" + ZeroMeaning(axis) +
           ") to " + std::to_string(kLargestCoordinate) + "; \"" + std::string(text) + "\" is not.";
}

bool IsSeparator(char c) {
    return c == ',' || c == ';' || c == ' ' || c == '\t';
}

// A word of a typed position and the axis its "X:" or "Y:" label names, if it has one.
struct Word {
    std::string_view text;
    std::optional<Axis> label;
};

std::optional<Axis> LabelAt(std::string_view text) {
    if (text.size() < 2 || text[1] != ':')
        return std::nullopt;
    switch (text[0]) {
    case 'x':
    case 'X':
        return Axis::X;
    case 'y':
    case 'Y':
        return Axis::Y;
    default:
        return std::nullopt;
    }
}

// The words between separators; a label stays with the number after it, also across blanks.
std::vector<Word> SplitPosition(std::string_view text) {
    std::vector<Word> words;
    std::optional<Axis> label;
    std::size_t at = 0;
    while (at < text.size()) {
        if (IsSeparator(text[at])) {
            ++at;
            continue;
        }
        // Tested only where a word starts, so "120X:5" stays a single word. Of two labels in a row
        // the later one wins.
        if (const auto found = LabelAt(text.substr(at))) {
            label = found;
            at += 2;
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && !IsSeparator(text[end]))
            ++end;
        // The exchange hands the label to this word and clears it, so the next word does not
        // inherit it.
        words.push_back({text.substr(at, end - at), std::exchange(label, std::nullopt)});
        at = end;
    }
    // A label with no number after it still becomes a word, an empty one, so "120, 340 X:" has
    // three words and is refused.
    if (label)
        words.push_back({{}, label});
    return words;
}

} // namespace

Typed<std::int32_t> ReadCoordinate(std::string_view text, Axis axis) {
    const auto value = ParseInteger(text);
    if (!value || *value < 0)
        return {std::nullopt, CoordinateRefusal(text, axis)};
    return {*value, {}};
}

Typed<Point> ReadPosition(std::string_view text) {
    std::vector<Word> words = SplitPosition(text);
    if (words.size() != 2 || (words[0].label && words[0].label == words[1].label))
        return {std::nullopt,
                std::string(kPositionForm) + "; \"" + std::string(text) + "\" is not."};
    // One label is enough to settle the order: "Y:340 120" and "340 X:120" both become 120, 340.
    // An absent label equals neither axis, so unlabelled numbers keep their order.
    if (words[0].label == Axis::Y || words[1].label == Axis::X)
        std::swap(words[0], words[1]);
    const Typed<std::int32_t> x = ReadCoordinate(words[0].text, Axis::X);
    if (!x.value)
        return {std::nullopt, x.refusal};
    const Typed<std::int32_t> y = ReadCoordinate(words[1].text, Axis::Y);
    if (!y.value)
        return {std::nullopt, y.refusal};
    return {Point{*x.value, *y.value}, {}};
}

void MoveNodeTo(CVorlanEditorDoc& doc, int index, Point point) {
    const CNode* node = doc.NodeAt(index);
    assert(node != nullptr && "a typed move names a node of the chain");
    assert(point.x >= 0 && point.y >= 0 && "typed coordinates are read before they are moved to");
    if (Point{node->x, node->y} != point)
        doc.MoveNode(index, point);
}

std::string MoveNodeCoordinate(CVorlanEditorDoc& doc, int index, Axis axis, std::string_view text) {
    const CNode* node = doc.NodeAt(index);
    assert(node != nullptr && "a typed coordinate names a node of the chain");
    const Typed<std::int32_t> typed = ReadCoordinate(text, axis);
    if (!typed.value)
        return typed.refusal;
    // The axis that was not typed keeps the node's present value.
    Point point{node->x, node->y};
    (axis == Axis::X ? point.x : point.y) = *typed.value;
    MoveNodeTo(doc, index, point);
    return {};
}

std::string MoveCurrentNodeTo(CVorlanEditorDoc& doc, std::string_view text) {
    const int current = doc.CurrentIndex();
    if (current < 0)
        return kNoCurrentNode;
    const Typed<Point> typed = ReadPosition(text);
    if (!typed.value)
        return typed.refusal;
    MoveNodeTo(doc, current, *typed.value);
    return {};
}
