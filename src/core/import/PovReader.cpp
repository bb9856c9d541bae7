/*
 * Turns scene text into a list of blocks in one forward pass. The lexer cuts the text into tokens
 * stamped with line and column, and the parser walks them by recursive descent, holding one
 * current token that each step inspects and then replaces. Every parsing step returns false on
 * failure after the error has been stored in the parser, so the first fault ends the whole read
 * and no partial list comes back. Tokens only view the caller's text, while the finished blocks
 * and messages own their strings.
 */
#include "core/import/PovReader.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <optional>

namespace {

// More points than any drawing needs; it keeps a hostile count from asking for the memory.
constexpr double kMostPoints = 100000;

enum class TokenKind { Word, Directive, Number, Symbol, End };

struct Token {
    TokenKind kind = TokenKind::End;
    std::string_view text;
    int line = 1;
    int column = 1;
};

bool IsWordStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsWordChar(char c) {
    return IsWordStart(c) || IsDigit(c);
}

// Splits the text into tokens one at a time, skipping white space and both kinds of comment
// (block comments nest, as POV-Ray's do).
class Lexer {
public:
    explicit Lexer(std::string_view text) : m_text(text) {}

    // The next token, or the error that stopped the reading.
    std::optional<Token> Next(ImportError& error) {
        if (!SkipSpace(error))
            return std::nullopt;
        // The position is taken after the space is skipped and before anything is consumed, so an
        // error points at the token's first character.
        Token token{TokenKind::End, {}, m_line, m_column};
        // End consumes nothing, so asking again at the end gives End again.
        if (m_at == m_text.size())
            return token;
        const std::size_t start = m_at;
        const char c = m_text[m_at];
        // A `#` makes a directive only when a letter or underscore follows directly; alone, or
        // before a space, it comes out as a plain symbol.
        if (IsWordStart(c) ||
            (c == '#' && m_at + 1 < m_text.size() && IsWordStart(m_text[m_at + 1]))) {
            token.kind = c == '#' ? TokenKind::Directive : TokenKind::Word;
            Advance();
            while (m_at < m_text.size() && IsWordChar(m_text[m_at]))
                Advance();
        } else if (IsDigit(c) ||
                   (c == '.' && m_at + 1 < m_text.size() && IsDigit(m_text[m_at + 1]))) {
            token.kind = TokenKind::Number;
            ScanNumber();
        } else {
            // Whatever is left becomes a one-character symbol, even a byte the grammar has no use
            // for; refusing it is up to the parser, which can say what it expected instead.
            token.kind = TokenKind::Symbol;
            Advance();
        }
        token.text = m_text.substr(start, m_at - start);
        return token;
    }

private:
    // The one place where the position moves, so line and column stay in step with the index. It
    // needs a character to be there. Columns count bytes: a tab is one column, a UTF-8 letter of
    // two bytes is two.
    void Advance() {
        if (m_text[m_at] == '\n') {
            ++m_line;
            m_column = 1;
        } else {
            ++m_column;
        }
        ++m_at;
    }
    // substr cuts the length at the end of the text, so a lone `/` as the last character compares
    // unequal instead of reading past it.
    bool At(std::string_view what) const { return m_text.substr(m_at, what.size()) == what; }

    // Takes the longest number from here, unsigned: `1.5.2` gives `1.5` and then `.2`. A leading
    // point works because the first loop may take no digits.
    void ScanNumber() {
        while (m_at < m_text.size() && IsDigit(m_text[m_at]))
            Advance();
        if (m_at < m_text.size() && m_text[m_at] == '.') {
            Advance();
            while (m_at < m_text.size() && IsDigit(m_text[m_at]))
                Advance();
        }
        if (m_at < m_text.size() && (m_text[m_at] == 'e' || m_text[m_at] == 'E')) {
            // Looks ahead without moving, since an `e` belongs to the number only if a digit
            // follows, with or without a sign between. `2e+3` is one token, but `2em` is the
            // number `2` and the word `em`.
            std::size_t digits = m_at + 1;
            if (digits < m_text.size() && (m_text[digits] == '+' || m_text[digits] == '-'))
                ++digits;
            if (digits < m_text.size() && IsDigit(m_text[digits])) {
                while (m_at < digits)
                    Advance();
                while (m_at < m_text.size() && IsDigit(m_text[m_at]))
                    Advance();
            }
        }
    }

    bool SkipSpace(ImportError& error) {
        while (m_at < m_text.size()) {
            const char c = m_text[m_at];
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
                Advance();
            } else if (At("//")) {
                while (m_at < m_text.size() && m_text[m_at] != '\n')
                    Advance();
            } else if (At("/*")) {
                if (!SkipBlockComment(error))
                    return false;
            } else {
                return true;
            }
        }
        return true;
    }

    bool SkipBlockComment(ImportError& error) {
        // Kept for the error, which should point at the comment's opening and not at the end of
        // the text.
        const int line = m_line;
        const int column = m_column;
        int depth = 0;
        while (m_at < m_text.size()) {
            if (At("/*")) {
                ++depth;
                Advance();
                Advance();
            } else if (At("*/")) {
                Advance();
                Advance();
                if (--depth == 0)
                    return true;
            } else {
                Advance();
            }
        }
        error = {line, column, "this comment has no end"};
        return false;
    }

    std::string_view m_text;
    std::size_t m_at = 0;
    int m_line = 1;
    int m_column = 1;
};

std::string Shown(const Token& token) {
    if (token.kind == TokenKind::End)
        return "the end of the text";
    return "'" + std::string(token.text) + "'";
}

// Object casts an index in this list straight to PovPrimitive, and Switches casts back for its
// message, so the order must be that of the enum's values.
constexpr std::string_view kPrimitiveWords[] = {"lathe", "prism", "sor"};

struct SplineWord {
    std::string_view word;
    PovSpline spline;
};
constexpr SplineWord kSplineWords[] = {
    {"linear_spline", PovSpline::Linear},
    {"quadratic_spline", PovSpline::Quadratic},
    {"cubic_spline", PovSpline::Cubic},
    {"bezier_spline", PovSpline::Bezier},
};

// The objects' grammar over the lexer, one token of look-ahead.
class Parser {
public:
    explicit Parser(std::string_view text) : m_lexer(text) {}

    Imported<std::vector<PovBlock>> Blocks() {
        std::vector<PovBlock> blocks;
        if (!Shift())
            return m_error;
        while (m_token.kind != TokenKind::End) {
            // A fresh block each round matters: Object makes up a name only where it finds none,
            // so a reused block would pass its name on to the next bare object.
            PovBlock block;
            if (!Item(block))
                return m_error;
            blocks.push_back(std::move(block));
        }
        return blocks;
    }

private:
    // On failure the lexer has already filled m_error, so callers just return false; the current
    // token stays as it was.
    bool Shift() {
        const std::optional<Token> next = m_lexer.Next(m_error);
        if (!next)
            return false;
        m_token = *next;
        return true;
    }

    // Always false, so a caller can record the error and leave in a single return.
    bool Fail(const Token& at, std::string message) {
        m_error = {at.line, at.column, std::move(message)};
        return false;
    }
    bool Expected(std::string_view what) {
        return Fail(m_token, "expected " + std::string(what) + ", found " + Shown(m_token));
    }
    bool IsSymbol(char symbol) const {
        return m_token.kind == TokenKind::Symbol && m_token.text.size() == 1 &&
               m_token.text[0] == symbol;
    }
    bool Take(char symbol) {
        if (!IsSymbol(symbol))
            return Expected(std::string("'") + symbol + "'");
        return Shift();
    }
    // Commas handled here are optional: false means only that the token after the comma could not
    // be read.
    bool SkipComma() { return !IsSymbol(',') || Shift(); }

    // `#declare NAME = OBJECT`, `#local NAME = OBJECT` or a bare object.
    bool Item(PovBlock& block) {
        if (m_token.kind == TokenKind::Directive) {
            if (m_token.text != "#declare" && m_token.text != "#local")
                return Fail(m_token, "unknown directive " + Shown(m_token));
            if (!Shift())
                return false;
            if (m_token.kind != TokenKind::Word)
                return Expected("the object's name");
            block.name = m_token.text;
            if (!Shift() || !Take('='))
                return false;
            if (!Object(block))
                return false;
        } else if (!Object(block)) {
            return false;
        }
        return !IsSymbol(';') || Shift();
    }

    bool Object(PovBlock& block) {
        if (m_token.kind != TokenKind::Word)
            return Expected("lathe, prism or sor");
        std::size_t kind = 0;
        while (kind < std::size(kPrimitiveWords) && kPrimitiveWords[kind] != m_token.text)
            ++kind;
        if (kind == std::size(kPrimitiveWords))
            return Fail(m_token, "unknown keyword " + Shown(m_token) +
                                     " (only lathe, prism and sor objects are read)");
        block.primitive = static_cast<PovPrimitive>(kind);
        block.line = m_token.line;
        block.column = m_token.column;
        if (block.name.empty())
            block.name = std::string(m_token.text) + "@" + std::to_string(m_token.line);
        if (!Shift() || !Take('{') || !Switches(block))
            return false;
        // Only a prism has its two heights, and they come ahead of the point count, so they must
        // be read before Points takes the next number as that count.
        if (block.primitive == PovPrimitive::Prism) {
            if (!Number(block.height1) || !SkipComma() || !Number(block.height2) || !SkipComma())
                return false;
        }
        if (!Points(block) || !Switches(block))
            return false;
        return Take('}');
    }

    // The words an object takes before and after its points.
    bool Switches(PovBlock& block) {
        // Stops at the first token that isn't a word: the number before the points, or the closing
        // brace after them. If several spline words appear, the last one wins.
        while (m_token.kind == TokenKind::Word) {
            const std::string_view word = m_token.text;
            const PovSwitches takes = SwitchesOf(block.primitive);
            const bool splines = block.primitive != PovPrimitive::Sor;
            bool known = false;
            for (const SplineWord& spline : kSplineWords)
                if (splines && word == spline.word) {
                    block.spline = spline.spline;
                    known = true;
                }
            if (word == "sturm" && takes.sturm)
                known = block.sturm = true;
            else if (word == "open" && takes.open)
                known = block.open = true;
            else if (word == "conic_sweep" && takes.conicSweep)
                known = block.conicSweep = true;
            else if (word == "linear_sweep" && takes.conicSweep) {
                // The chained assignment used above would leave known false here, as the value
                // stored is false, so it is set separately.
                block.conicSweep = false;
                known = true;
            }
            if (!known)
                return Fail(
                    m_token,
                    "unknown keyword " + Shown(m_token) + " in a " +
                        std::string(kPrimitiveWords[static_cast<std::size_t>(block.primitive)]));
            if (!Shift())
                return false;
        }
        return true;
    }

    bool Points(PovBlock& block) {
        // Number moves past the count, so its token is kept for the error to point at.
        const Token countToken = m_token;
        double count = 0;
        if (!Number(count))
            return false;
        // Checked before the cast to an unsigned size: 3.5 differs from its floor and is refused,
        // as is -1, while 0 passes and gives an object without points.
        if (count != std::floor(count) || count < 0 || count > kMostPoints)
            return Fail(countToken, "the point count must be a whole number from 0 to " +
                                        std::to_string(static_cast<int>(kMostPoints)));
        const auto wanted = static_cast<std::size_t>(count);
        if (!SkipComma())
            return false;
        while (block.points.size() < wanted) {
            if (!IsSymbol('<'))
                return Fail(m_token, "expected '<', found " + Shown(m_token) + " (" +
                                         std::to_string(wanted) + " points announced, " +
                                         std::to_string(block.points.size()) + " listed)");
            PovPoint point{};
            if (!Vector(point))
                return false;
            block.points.push_back(point);
            // The comma after the last point is left to the check below the loop, which lets a
            // trailing one pass.
            if (block.points.size() < wanted && !SkipComma())
                return false;
        }
        if (IsSymbol(',')) {
            if (!Shift())
                return false;
        }
        // Caught here because Object would otherwise only report a missing brace, without
        // mentioning the count.
        if (IsSymbol('<'))
            return Fail(m_token, "more points than the " + std::to_string(wanted) + " announced");
        return true;
    }

    bool Vector(PovPoint& point) {
        return Take('<') && Number(point.u) && Take(',') && Number(point.v) && Take('>');
    }

    // A number with any signs before it.
    bool Number(double& value) {
        bool negative = false;
        while (IsSymbol('-') || IsSymbol('+')) {
            // Only a minus flips the sign: `--2` is 2 and `-+3` is -3.
            negative ^= IsSymbol('-');
            if (!Shift())
                return false;
        }
        if (m_token.kind != TokenKind::Number)
            return Expected("a number");
        if (!ReadPovNumber(m_token.text, value))
            return Fail(m_token, Shown(m_token) + " is out of range");
        if (negative)
            value = -value;
        return Shift();
    }

    Lexer m_lexer;
    Token m_token;
    ImportError m_error;
};

} // namespace

bool ReadPovNumber(std::string_view text, double& value) {
    // from_chars would accept a leading minus, so signs are turned away first; the parser reads
    // them as symbols of their own.
    if (text.empty() || text.front() == '+' || text.front() == '-')
        return false;
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be used up, so `2x` fails, and isfinite rejects the `inf` and `nan` that
    // from_chars understands. The value is meaningful only when this returns true.
    return ec == std::errc() && stop == end && std::isfinite(value);
}

Imported<std::vector<PovBlock>> ReadPovBlocks(std::string_view text) {
    return Parser(text).Blocks();
}
