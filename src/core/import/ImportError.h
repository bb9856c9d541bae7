// What an import refuses, and where in the text: a user's file gets the line and the column of
// the fault, as a compiler would point at it.
#pragma once

#include <optional>
#include <string>
#include <utility>

struct ImportError {
    int line = 0; // 0: the fault belongs to the text as a whole
    int column = 0;
    std::string message;

    // "line 3, column 7: expected '<'", or the message alone.
    std::string Text() const {
        if (line == 0)
            return message;
        return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
               message;
    }
};

// A value read from a text, or the reason there is none.
template <class T> struct Imported {
    std::optional<T> value;
    ImportError error;

    Imported(T read) : value(std::move(read)) {}
    Imported(ImportError refusal) : error(std::move(refusal)) {}
    explicit operator bool() const { return value.has_value(); }
};
