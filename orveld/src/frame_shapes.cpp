// The frame polygons of every 3DGroupBox layout. Each coordinate is written
// as its expression over cx, cy, d, g, k, yb, x0 and x1; the expressions
// are parsed while compiling, so a typing error fails the build.
#include "frame_shapes.h"

namespace orveld {

// Never defined: reaching it while a shape is parsed stops the build.
void malformedShape();

namespace {

// Turns polygon descriptions written as text into tables of linear forms at compile time, and
// picks the table for a given caption layout at run time. Parser reads one shape by recursive
// descent: shape() calls figure(), which calls expression() for each coordinate, which calls
// term() for each summand. They share one read position that only moves forward. Each FrameShapes
// constant holds six shapes built this way, and frameShapes() returns a reference to one of them,
// so no text is parsed while the program runs.
class Parser {
public:
    // Keeps a view of the text, not a copy, so the text must outlive the parser. The string
    // literals passed to shape() do.
    explicit constexpr Parser(std::string_view text) : text_(text) {}

    // Reads figures separated by ';' up to the end of the text. For example, "(0, 0), (0, yb - 1),
    // (cx - 1, yb - 1), (cx - 1, 0)" is one figure of four vertices; with cx = 150 and yb = 90 its
    // corners are (0, 0), (0, 89), (149, 89) and (149, 0).
    constexpr Shape shape() {
        Shape s;
        for (;;) {
            s.figure[s.count++] = figure();
            // No ';' means this was the last figure. After a ';' another figure must follow, so a
            // trailing ';' stops the build when figure() looks for its '('.
            if (!take(';')) break;
            // Tested only once another figure is announced, so a shape with exactly kMaxFigures
            // figures is accepted and the next pass never writes past the array.
            if (s.count == kMaxFigures) malformedShape();
        }
        skipBlanks();
        // figure() simply returns at a character it does not know, so this test is what catches
        // leftovers such as a missing comma between two vertices.
        if (pos_ != text_.size()) malformedShape();
        return s;
    }

private:
    // Reads "(x, y)" pairs separated by commas. It ends at a ';', at the end of the text or at
    // anything else that is not a comma, and leaves that character for shape() to judge.
    constexpr Figure figure() {
        Figure f;
        for (;;) {
            expect('(');
            // The x form is read while v is being built and y starts out empty. The text is
            // consumed strictly from left to right, so x, the comma and y have to be read in this
            // order.
            Vertex v{expression(), LinearForm{}};
            expect(',');
            v.y = expression();
            expect(')');
            // Tested before the store, because count is also the index of the next free slot;
            // kMaxVertices vertices fit, and one more stops the build.
            if (f.count == kMaxVertices) malformedShape();
            f.vertex[f.count++] = v;
            skipBlanks();
            // The ';' is looked at but not consumed, since shape() needs to take it to know that
            // another figure follows. The length is tested first because the text may end here.
            if (pos_ < text_.size() && text_[pos_] == ';') return f;
            // A comma promises another vertex, so the loop goes back to expect a '(' and a
            // trailing comma stops the build.
            if (!take(',')) return f;
        }
    }

    // Reads a sum of terms into one linear form, adding up the coefficient of each quantity and
    // the constant. "yb - 2d - g - 1" gives yb 1, d -2, g -1 and constant -1; with yb = 90, d = 2
    // and g = 2 that is 90 - 4 - 2 - 1 = 83. There are no brackets or products of quantities, so
    // the result is always linear.
    constexpr LinearForm expression() {
        LinearForm form;
        // One leading minus is allowed. A leading plus is not: term() would find neither a digit
        // nor a name and stop the build.
        LONG sign = take('-') ? -1 : 1;
        for (;;) {
            term(form, sign);
            // The sign belongs to the term that follows it, so it is set here and used on the next
            // pass. Any other character ends the expression and stays unread for the caller, which
            // expects a ',' or a ')'.
            if (take('+'))
                sign = 1;
            else if (take('-'))
                sign = -1;
            else
                return form;
        }
    }

    // A number, a quantity, or a number times a quantity ("2d").
    constexpr void term(LinearForm &form, LONG sign) {
        // Blanks are skipped only in front of the term. Between a number and its quantity none is
        // allowed: "2 d" reads as the constant 2, and the d left over then fails the caller's
        // expect().
        skipBlanks();
        LONG factor = 0;
        // Tells a written 0 from no number at all. factor alone cannot, since it starts at 0 in
        // both cases.
        bool digits = false;
        while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
            // Builds the number digit by digit: "12" gives 1, then 1 * 10 + 2 = 12. A number too
            // large for a LONG would overflow, which a constant expression may not do, so that
            // stops the build as well.
            factor = factor * 10 + (text_[pos_++] - '0');
            digits = true;
        }
        size_t nameStart = pos_;
        // A name starts with a letter and may go on with digits, which is how x0 and x1 are read
        // whole. The digit test needs pos_ > nameStart, so a digit can never begin a name.
        while (pos_ < text_.size() && ((text_[pos_] >= 'a' && text_[pos_] <= 'z') ||
                                       (pos_ > nameStart && text_[pos_] >= '0' && text_[pos_] <= '9')))
            ++pos_;
        std::string_view name = text_.substr(nameStart, pos_ - nameStart);
        // No name after the digits means a plain constant. Neither digits nor a name means the
        // term is missing, as in "d + )".
        if (name.empty()) {
            if (!digits) malformedShape();
            // Added, not assigned, so several constants in one expression add up: "d - 1 + 3" ends
            // with the constant 2.
            form.constant += sign * factor;
            return;
        }
        // The position in this list is the index into coefficient: d is 2 and yb is 5. Code that
        // evaluates a form must supply the eight quantities in the same order, so reordering the
        // list here alone would mix up the coordinates.
        constexpr std::string_view kNames[8] = {"cx", "cy", "d", "g", "k", "yb", "x0", "x1"};
        // The whole name has to match, so "c" or "dg" finds nothing and reaches malformedShape()
        // after the loop.
        for (size_t i = 0; i < 8; ++i)
            if (name == kNames[i]) {
                // A quantity without a number counts once: "- d" adds -1 to the coefficient of d
                // and "2d" adds 2. Repeated quantities accumulate, so "d + d" equals "2d".
                form.coefficient[i] += sign * (digits ? factor : 1);
                return;
            }
        malformedShape();
    }

    // Only the space character counts as blank. A tab or a line break inside a shape would be left
    // unread and stop the build.
    constexpr void skipBlanks() {
        while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
    }
    // Consumes c if it is the next character after blanks. On failure the blanks stay skipped but
    // c is not consumed, so a caller can try one character after another, as expression() does
    // with '+' and '-'.
    constexpr bool take(char c) {
        skipBlanks();
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    // For characters the grammar requires at this point; take() is for those that may be absent.
    constexpr void expect(char c) {
        if (!take(c)) malformedShape();
    }

    std::string_view text_;
    // Index of the next unread character, shared by all the parsing methods. It never moves back,
    // so each decision has to be made from the next character alone.
    size_t pos_ = 0;
};

// consteval forces each call to be evaluated while compiling, so a malformed text cannot slip
// through to run time. Empty text is answered before parsing, because the parser demands at least
// one vertex; the result is a default Shape{} without figures.
consteval Shape shape(std::string_view text) { return text.empty() ? Shape{} : Parser(text).shape(); }

// Boxed caption (GBS_BOXEDCAPTION), no tab, G > 0.
constexpr FrameShapes kBoxedNone{
    shape("(d + g, yb), (cx - d - g, cy - d - g)"),
    shape("(0, 0), (0, cy - 1), (cx - 1, cy - 1), (cx - 1, 0); (d + g - 1, d + g - 1), (d + g - 1, yb - d - g), (cx - d - g, yb - d - g), (cx - d - g, d + g - 1); (d + g - 1, yb - 1), (d + g - 1, cy - d - g), (cx - d - g, cy - d - g), (cx - d - g, yb - 1)"),
    shape("(0, 1), (0, cy - 1), (cx - k, cy - 1), (cx - d - k + 1, cy - d), (d - 1, cy - d), (d - 1, d)"),
    shape("(g + 1, g), (cx - g - 1, g), (cx - g - 1, yb - g - 2), (cx - d - g, yb - d - g - 1), (cx - d - g, d + g - 1), (d + g, d + g - 1); (g + 1, yb - d), (cx - g - 1, yb - d), (cx - g - 1, cy - g - 2), (cx - d - g, cy - d - g - 1), (cx - d - g, yb - 1), (d + g, yb - 1)"),
    shape("(1, 0), (cx - 1, 0), (cx - 1, cy - 2), (cx - d, cy - d - 1), (cx - d, d - 1), (d, d - 1)"),
    shape("(g, g + 1), (g, yb - g - 1), (cx - g - k, yb - g - 1), (cx - d - g - k + 1, yb - d - g), (d + g - 1, yb - d - g), (d + g - 1, d + g); (g, yb - d + 1), (g, cy - g - 1), (cx - g - k, cy - g - 1), (cx - d - g - k + 1, cy - d - g), (d + g - 1, cy - d - g), (d + g - 1, yb)")};

// Boxed caption (GBS_BOXEDCAPTION), tab at the left, G > 0.
constexpr FrameShapes kBoxedLeft{
    shape("(d + g, yb), (x1, cy - d - g)"),
    shape("(0, 0), (0, cy - 1), (x1 + d + g - 1, cy - 1), (x1 + d + g - 1, yb - 1), (cx - 1, yb - 1), (cx - 1, 0); (d + g - 1, d + g - 1), (d + g - 1, yb - d - g), (cx - d - g, yb - d - g), (cx - d - g, d + g - 1); (d + g - 1, yb - 1), (d + g - 1, cy - d - g), (x1, cy - d - g), (x1, yb - 1)"),
    shape("(0, 1), (0, cy - 1), (x1 + d + g - k, cy - 1), (x1 + g - k + 1, cy - d), (d - 1, cy - d), (d - 1, d); (x1 + d + g, yb - 1), (cx - k, yb - 1), (cx - d - k + 1, yb - d), (x1 + g + 1, yb - d)"),
    shape("(g + 1, g), (cx - g - 1, g), (cx - g - 1, yb - g - 2), (cx - d - g, yb - d - g - 1), (cx - d - g, d + g - 1), (d + g, d + g - 1); (g + 1, yb - d), (x1 + d - 1, yb - d), (x1 + d - 1, cy - g - 2), (x1, cy - d - g - 1), (x1, yb - 1), (d + g, yb - 1)"),
    shape("(x1 + d + g - 1, yb), (x1 + d + g - 1, cy - 2), (x1 + g, cy - d - 1), (x1 + g, yb - d + 1); (1, 0), (cx - 1, 0), (cx - 1, yb - 2), (cx - d, yb - d - 1), (cx - d, d - 1), (d, d - 1)"),
    shape("(g, g + 1), (g, yb - g - 1), (cx - g - k, yb - g - 1), (cx - d - g - k + 1, yb - d - g), (d + g - 1, yb - d - g), (d + g - 1, d + g); (g, yb - d + 1), (g, cy - g - 1), (x1 + d - k, cy - g - 1), (x1 - k + 1, cy - d - g), (d + g - 1, cy - d - g), (d + g - 1, yb)")};

// Boxed caption (GBS_BOXEDCAPTION), tab centred, G > 0.
constexpr FrameShapes kBoxedCentred{
    shape("(x0, yb), (x1, cy - d - g)"),
    shape("(0, 0), (0, yb - 1), (x0 - d - g, yb - 1), (x0 - d - g, cy - 1), (x1 + d + g - 1, cy - 1), (x1 + d + g - 1, yb - 1), (cx - 1, yb - 1), (cx - 1, 0); (d + g - 1, d + g - 1), (d + g - 1, yb - d - g), (cx - d - g, yb - d - g), (cx - d - g, d + g - 1); (x0 - 1, yb - 1), (x0 - 1, cy - d - g), (x1, cy - d - g), (x1, yb - 1)"),
    shape("(0, 1), (0, yb - 1), (x0 - d - g, yb - 1), (x0 - d - g, cy - 1), (x1 + d + g - k, cy - 1), (x1 + g - k + 1, cy - d), (x0 - g - 1, cy - d), (x0 - g - 1, yb - d), (d - 1, yb - d), (d - 1, d); (x1 + d + g, yb - 1), (cx - k, yb - 1), (cx - d - k + 1, yb - d), (x1 + g + 1, yb - d)"),
    shape("(g + 1, g), (cx - g - 1, g), (cx - g - 1, yb - g - 2), (cx - d - g, yb - d - g - 1), (cx - d - g, d + g - 1), (d + g, d + g - 1); (x0 - d + 1, yb - d), (x1 + d - 1, yb - d), (x1 + d - 1, cy - g - 2), (x1, cy - d - g - 1), (x1, yb - 1), (x0, yb - 1)"),
    shape("(x1 + d + g - 1, yb), (x1 + d + g - 1, cy - 2), (x1 + g, cy - d - 1), (x1 + g, yb - d + 1); (1, 0), (cx - 1, 0), (cx - 1, yb - 2), (cx - d, yb - d - 1), (cx - d, d - 1), (d, d - 1)"),
    shape("(g, g + 1), (g, yb - g - 1), (cx - g - k, yb - g - 1), (cx - d - g - k + 1, yb - d - g), (d + g - 1, yb - d - g), (d + g - 1, d + g); (x0 - d, yb - d + 1), (x0 - d, cy - g - 1), (x1 + d - k, cy - g - 1), (x1 - k + 1, cy - d - g), (x0 - 1, cy - d - g), (x0 - 1, yb)")};

// Boxed caption (GBS_BOXEDCAPTION), tab at the right, G > 0.
constexpr FrameShapes kBoxedRight{
    shape("(x0, yb), (cx - d - g, cy - d - g)"),
    shape("(0, 0), (0, yb - 1), (x0 - d - g, yb - 1), (x0 - d - g, cy - 1), (cx - 1, cy - 1), (cx - 1, 0); (d + g - 1, d + g - 1), (d + g - 1, yb - d - g), (cx - d - g, yb - d - g), (cx - d - g, d + g - 1); (x0 - 1, yb - 1), (x0 - 1, cy - d - g), (cx - d - g, cy - d - g), (cx - d - g, yb - 1)"),
    shape("(0, 1), (0, yb - 1), (x0 - d - g, yb - 1), (x0 - d - g, cy - 1), (cx - k, cy - 1), (cx - d - k + 1, cy - d), (x0 - g - 1, cy - d), (x0 - g - 1, yb - d), (d - 1, yb - d), (d - 1, d)"),
    shape("(g + 1, g), (cx - g - 1, g), (cx - g - 1, yb - g - 2), (cx - d - g, yb - d - g - 1), (cx - d - g, d + g - 1), (d + g, d + g - 1); (x0 - d + 1, yb - d), (cx - g - 1, yb - d), (cx - g - 1, cy - g - 2), (cx - d - g, cy - d - g - 1), (cx - d - g, yb - 1), (x0, yb - 1)"),
    shape("(1, 0), (cx - 1, 0), (cx - 1, cy - 2), (cx - d, cy - d - 1), (cx - d, d - 1), (d, d - 1)"),
    shape("(g, g + 1), (g, yb - g - 1), (cx - g - k, yb - g - 1), (cx - d - g - k + 1, yb - d - g), (d + g - 1, yb - d - g), (d + g - 1, d + g); (x0 - d, yb - d + 1), (x0 - d, cy - g - 1), (cx - g - k, cy - g - 1), (cx - d - g - k + 1, cy - d - g), (x0 - 1, cy - d - g), (x0 - 1, yb)")};

// Caption inside (GBS_INNERCAPTION), no tab.
constexpr FrameShapes kInsideNone{
    shape("(d + g, yb), (cx - d - g, cy - d - g)"),
    shape("(0, 0), (0, cy - 1), (cx - 1, cy - 1), (cx - 1, 0); (d + g - 1, d + g - 1), (d + g - 1, cy - d - g), (cx - d - g, cy - d - g), (cx - d - g, d + g - 1)"),
    shape("(0, 1), (0, cy - 1), (cx - k, cy - 1), (cx - d - k + 1, cy - d), (d - 1, cy - d), (d - 1, d)"),
    shape("(g + 1, g), (cx - g - 1, g), (cx - g - 1, cy - g - 2), (cx - d - g, cy - d - g - 1), (cx - d - g, d + g - 1), (d + g, d + g - 1)"),
    shape("(1, 0), (cx - 1, 0), (cx - 1, cy - 2), (cx - d, cy - d - 1), (cx - d, d - 1), (d, d - 1)"),
    shape("(g, g + 1), (g, cy - g - 1), (cx - g - k, cy - g - 1), (cx - d - g - k + 1, cy - d - g), (d + g - 1, cy - d - g), (d + g - 1, d + g)")};

// Caption inside (GBS_INNERCAPTION), tab at the left.
constexpr FrameShapes kInsideLeft{
    shape("(d + g, yb), (x1, cy - d - g)"),
    shape("(0, 0), (0, cy - 1), (x1 + d + g - 1, cy - 1), (x1 + d + g - 1, yb + d + g - 1), (cx - 1, yb + d + g - 1), (cx - 1, 0); (d + g - 1, d + g - 1), (d + g - 1, cy - d - g), (x1, cy - d - g), (x1, yb), (cx - d - g, yb), (cx - d - g, d + g - 1)"),
    shape("(0, 1), (0, cy - 1), (x1 + d + g - k, cy - 1), (x1 + g - k + 1, cy - d), (d - 1, cy - d), (d - 1, d); (x1 + d + g, yb + d + g - 1), (cx - k, yb + d + g - 1), (cx - d - k + 1, yb + g), (x1 + g + 1, yb + g)"),
    shape("(x1 + d - 1, yb + d), (x1 + d - 1, cy - g - 2), (x1, cy - d - g - 1), (x1, yb + 1); (g + 1, g), (cx - g - 1, g), (cx - g - 1, yb + d - 2), (cx - d - g, yb - 1), (cx - d - g, d + g - 1), (d + g, d + g - 1)"),
    shape("(x1 + d + g - 1, yb + d + g), (x1 + d + g - 1, cy - 2), (x1 + g, cy - d - 1), (x1 + g, yb + g + 1); (1, 0), (cx - 1, 0), (cx - 1, yb + d + g - 2), (cx - d, yb + g - 1), (cx - d, d - 1), (d, d - 1)"),
    shape("(x1 + 1, yb), (cx - d - g - k + 1, yb), (cx - g - k, yb + d - 1), (x1 + d, yb + d - 1); (g, g + 1), (g, cy - g - 1), (x1 + d - k, cy - g - 1), (x1 - k + 1, cy - d - g), (d + g - 1, cy - d - g), (d + g - 1, d + g)")};

// Caption inside (GBS_INNERCAPTION), tab centred.
constexpr FrameShapes kInsideCentred{
    shape("(x0, yb), (x1, cy - d - g)"),
    shape("(0, 0), (0, yb + d + g - 1), (x0 - d - g, yb + d + g - 1), (x0 - d - g, cy - 1), (x1 + d + g - 1, cy - 1), (x1 + d + g - 1, yb + d + g - 1), (cx - 1, yb + d + g - 1), (cx - 1, 0); (d + g - 1, d + g - 1), (d + g - 1, yb), (x0 - 1, yb), (x0 - 1, cy - d - g), (x1, cy - d - g), (x1, yb), (cx - d - g, yb), (cx - d - g, d + g - 1)"),
    shape("(0, 1), (0, yb + d + g - 1), (x0 - d - g, yb + d + g - 1), (x0 - d - g, cy - 1), (x1 + d + g - k, cy - 1), (x1 + g - k + 1, cy - d), (x0 - g - 1, cy - d), (x0 - g - 1, yb + g), (d - 1, yb + g), (d - 1, d); (x1 + d + g, yb + d + g - 1), (cx - k, yb + d + g - 1), (cx - d - k + 1, yb + g), (x1 + g + 1, yb + g)"),
    shape("(x1 + d - 1, yb + d), (x1 + d - 1, cy - g - 2), (x1, cy - d - g - 1), (x1, yb + 1); (g + 1, g), (cx - g - 1, g), (cx - g - 1, yb + d - 2), (cx - d - g, yb - 1), (cx - d - g, d + g - 1), (d + g, d + g - 1)"),
    shape("(x1 + d + g - 1, yb + d + g), (x1 + d + g - 1, cy - 2), (x1 + g, cy - d - 1), (x1 + g, yb + g + 1); (1, 0), (cx - 1, 0), (cx - 1, yb + d + g - 2), (cx - d, yb + g - 1), (cx - d, d - 1), (d, d - 1)"),
    shape("(x1 + 1, yb), (cx - d - g - k + 1, yb), (cx - g - k, yb + d - 1), (x1 + d, yb + d - 1); (g, g + 1), (g, yb + d - 1), (x0 - d, yb + d - 1), (x0 - d, cy - g - 1), (x1 + d - k, cy - g - 1), (x1 - k + 1, cy - d - g), (x0 - 1, cy - d - g), (x0 - 1, yb), (d + g - 1, yb), (d + g - 1, d + g)")};

// Caption inside (GBS_INNERCAPTION), tab at the right.
constexpr FrameShapes kInsideRight{
    shape("(x0, yb), (cx - d - g, cy - d - g)"),
    shape("(0, 0), (0, yb + d + g - 1), (x0 - d - g, yb + d + g - 1), (x0 - d - g, cy - 1), (cx - 1, cy - 1), (cx - 1, 0); (d + g - 1, d + g - 1), (d + g - 1, yb), (x0 - 1, yb), (x0 - 1, cy - d - g), (cx - d - g, cy - d - g), (cx - d - g, d + g - 1)"),
    shape("(0, 1), (0, yb + d + g - 1), (x0 - d - g, yb + d + g - 1), (x0 - d - g, cy - 1), (cx - k, cy - 1), (cx - d - k + 1, cy - d), (x0 - g - 1, cy - d), (x0 - g - 1, yb + g), (d - 1, yb + g), (d - 1, d)"),
    shape("(g + 1, g), (cx - g - 1, g), (cx - g - 1, cy - g - 2), (cx - d - g, cy - d - g - 1), (cx - d - g, d + g - 1), (d + g, d + g - 1)"),
    shape("(1, 0), (cx - 1, 0), (cx - 1, cy - 2), (cx - d, cy - d - 1), (cx - d, d - 1), (d, d - 1)"),
    shape("(g, g + 1), (g, yb + d - 1), (x0 - d, yb + d - 1), (x0 - d, cy - g - 1), (cx - g - k, cy - g - 1), (cx - d - g - k + 1, cy - d - g), (x0 - 1, cy - d - g), (x0 - 1, yb), (d + g - 1, yb), (d + g - 1, d + g)")};

// Caption above (neither), no tab.
constexpr FrameShapes kAboveNone{
    shape("(0, yb), (cx, cy)"),
    shape("(0, 0), (0, yb - 1), (cx - 1, yb - 1), (cx - 1, 0); (d + g - 1, d + g - 1), (d + g - 1, yb - d - g), (cx - d - g, yb - d - g), (cx - d - g, d + g - 1)"),
    shape("(0, 1), (0, yb - 1), (d + g, yb - 1), (g + 1, yb - d), (d - 1, yb - d), (d - 1, d); (g + 1, yb - d), (cx - d - k + 1, yb - d), (cx - k, yb - 1), (d + g, yb - 1)"),
    shape("(g + 1, g), (cx - g - 1, g), (cx - g - 1, yb - g - 2), (cx - d - g, yb - d - g - 1), (cx - d - g, d + g - 1), (d + g, d + g - 1)"),
    shape("(1, 0), (cx - 1, 0), (cx - 1, yb - 2), (cx - d, yb - d - 1), (cx - d, d - 1), (d, d - 1)"),
    shape("(g, g + 1), (g, yb - g - 1), (2d + g - 1, yb - g - 1), (d + g, yb - d - g), (d + g - 1, yb - d - g), (d + g - 1, d + g); (2d + g - 1, yb - g - 1), (cx - g - k, yb - g - 1), (cx - d - g - k + 1, yb - d - g), (d + g, yb - d - g)")};

// Caption above (neither), tab at the left.
constexpr FrameShapes kAboveLeft{
    shape("(0, yb), (x1, cy)"),
    shape("(0, 0), (0, yb - 1), (x1, yb - 1), (x1, cy - 1), (cx - 1, cy - 1), (cx - 1, 0); (d + g - 1, d + g - 1), (d + g - 1, yb - d - g), (x1 + d + g - 1, yb - d - g), (x1 + d + g - 1, cy - d - g), (cx - d - g, cy - d - g), (cx - d - g, d + g - 1)"),
    shape("(0, 1), (0, yb - 1), (d + g, yb - 1), (g + 1, yb - d), (d - 1, yb - d), (d - 1, d); (g + 1, yb - d), (x1 + d - 1, yb - d), (x1 + d - 1, cy - d), (cx - d - k + 1, cy - d), (cx - k, cy - 1), (x1, cy - 1), (x1, yb - 1), (d + g, yb - 1)"),
    shape("(g + 1, g), (cx - g - 1, g), (cx - g - 1, cy - g - 2), (cx - d - g, cy - d - g - 1), (cx - d - g, d + g - 1), (d + g, d + g - 1)"),
    shape("(1, 0), (cx - 1, 0), (cx - 1, cy - 2), (cx - d, cy - d - 1), (cx - d, d - 1), (d, d - 1)"),
    shape("(g, g + 1), (g, yb - g - 1), (2d + g - 1, yb - g - 1), (d + g, yb - d - g), (d + g - 1, yb - d - g), (d + g - 1, d + g); (2d + g - 1, yb - g - 1), (x1 + g, yb - g - 1), (x1 + g, cy - g - 1), (cx - g - k, cy - g - 1), (cx - d - g - k + 1, cy - d - g), (x1 + d + g - 1, cy - d - g), (x1 + d + g - 1, yb - d - g), (d + g, yb - d - g)")};

// Caption above (neither), tab centred.
constexpr FrameShapes kAboveCentred{
    shape("(x0, yb), (x1, cy)"),
    shape("(0, 0), (0, cy - 1), (x0 - 1, cy - 1), (x0 - 1, yb - 1), (x1, yb - 1), (x1, cy - 1), (cx - 1, cy - 1), (cx - 1, 0); (d + g - 1, d + g - 1), (d + g - 1, cy - d - g), (x0 - d - g, cy - d - g), (x0 - d - g, yb - d - g), (x1 + d + g - 1, yb - d - g), (x1 + d + g - 1, cy - d - g), (cx - d - g, cy - d - g), (cx - d - g, d + g - 1)"),
    shape("(0, 1), (0, cy - 1), (x0 - k, cy - 1), (x0 - d - k + 1, cy - d), (d - 1, cy - d), (d - 1, d); (x0 - d + 1, yb - d), (x1 + d - 1, yb - d), (x1 + d - 1, cy - d), (cx - d - k + 1, cy - d), (cx - k, cy - 1), (x1, cy - 1), (x1, yb - 1), (x0, yb - 1)"),
    shape("(x0 - d - g, yb - d - g + 1), (x0 - g - 1, yb - g), (x0 - g - 1, cy - g - 2), (x0 - d - g, cy - d - g - 1); (g + 1, g), (cx - g - 1, g), (cx - g - 1, cy - g - 2), (cx - d - g, cy - d - g - 1), (cx - d - g, d + g - 1), (d + g, d + g - 1)"),
    shape("(x0 - 1, yb), (x0 - 1, cy - 2), (x0 - d, cy - d - 1), (x0 - d, yb - d + 1); (1, 0), (cx - 1, 0), (cx - 1, cy - 2), (cx - d, cy - d - 1), (cx - d, d - 1), (d, d - 1)"),
    shape("(g, g + 1), (g, cy - g - 1), (x0 - g - k, cy - g - 1), (x0 - d - g - k + 1, cy - d - g), (d + g - 1, cy - d - g), (d + g - 1, d + g); (x0 - g, yb - g - 1), (x1 + g, yb - g - 1), (x1 + g, cy - g - 1), (cx - g - k, cy - g - 1), (cx - d - g - k + 1, cy - d - g), (x1 + d + g - 1, cy - d - g), (x1 + d + g - 1, yb - d - g), (x0 - d - g + 1, yb - d - g)")};

// Caption above (neither), tab at the right.
constexpr FrameShapes kAboveRight{
    shape("(x0, yb), (cx, cy)"),
    shape("(0, 0), (0, cy - 1), (x0 - 1, cy - 1), (x0 - 1, yb - 1), (cx - 1, yb - 1), (cx - 1, 0); (d + g - 1, d + g - 1), (d + g - 1, cy - d - g), (x0 - d - g, cy - d - g), (x0 - d - g, yb - d - g), (cx - d - g, yb - d - g), (cx - d - g, d + g - 1)"),
    shape("(0, 1), (0, cy - 1), (x0 - k, cy - 1), (x0 - d - k + 1, cy - d), (d - 1, cy - d), (d - 1, d); (x0 - d + 1, yb - d), (cx - d - k + 1, yb - d), (cx - k, yb - 1), (x0, yb - 1)"),
    shape("(x0 - d - g, yb - d - g + 1), (x0 - g - 1, yb - g), (x0 - g - 1, cy - g - 2), (x0 - d - g, cy - d - g - 1); (g + 1, g), (cx - g - 1, g), (cx - g - 1, yb - g - 2), (cx - d - g, yb - d - g - 1), (cx - d - g, d + g - 1), (d + g, d + g - 1)"),
    shape("(x0 - 1, yb), (x0 - 1, cy - 2), (x0 - d, cy - d - 1), (x0 - d, yb - d + 1); (1, 0), (cx - 1, 0), (cx - 1, yb - 2), (cx - d, yb - d - 1), (cx - d, d - 1), (d, d - 1)"),
    shape("(g, g + 1), (g, cy - g - 1), (x0 - g - k, cy - g - 1), (x0 - d - g - k + 1, cy - d - g), (d + g - 1, cy - d - g), (d + g - 1, d + g); (x0 - g, yb - g - 1), (cx - g - k, yb - g - 1), (cx - d - g - k + 1, yb - d - g), (x0 - d - g + 1, yb - d - g)")};

// Boxed caption, G = 0: two separate boxes, for every tab position (x0 = d and x1 = cx - d without a tab).
constexpr FrameShapes kBoxedSeparate{
    shape("(x0, yb), (x1, cy - d - g)"),
    shape("(0, 0), (0, yb - d - g - 2), (cx - 1, yb - d - g - 2), (cx - 1, 0); (d - 1, d - 1), (d - 1, yb - 2d - g - 1), (cx - d, yb - 2d - g - 1), (cx - d, d - 1); (x0 - d - g, yb - d - g), (x0 - d - g, cy - 1), (x1 + d + g - 1, cy - 1), (x1 + d + g - 1, yb - d - g); (x0 - g - 1, yb - g - 1), (x0 - g - 1, cy - d), (x1 + g, cy - d), (x1 + g, yb - g - 1)"),
    shape("(0, 1), (0, yb - d - g - 2), (cx - k, yb - d - g - 2), (cx - d - k + 1, yb - 2d - g - 1), (d - 1, yb - 2d - g - 1), (d - 1, d); (x0 - d - g, yb - d - g + 1), (x0 - d - g, cy - 1), (x1 + d + g - k, cy - 1), (x1 + g - k + 1, cy - d), (x0 - g - 1, cy - d), (x0 - g - 1, yb - g)"),
    shape(""),
    shape("(1, 0), (cx - 1, 0), (cx - 1, yb - d - g - 3), (cx - d, yb - 2d - g - 2), (cx - d, d - 1), (d, d - 1); (x0 - d - g + 1, yb - d - g), (x1 + d + g - 1, yb - d - g), (x1 + d + g - 1, cy - 2), (x1 + g, cy - d - 1), (x1 + g, yb - g - 1), (x0 - g, yb - g - 1)"),
    shape("")};

}  // namespace

// Returns a reference to one of the constant tables, which live as long as the program, so the
// caller may keep it and must not free it. The forms in it still have to be evaluated with the
// actual sizes. gapped matters only for the boxed layout; the other two use the same table with
// and without a gap.
const FrameShapes &frameShapes(CaptionLayout layout, TabPosition tab, bool gapped) {
    // The entries stand in the order none, left, centred, right, and the same holds for the two
    // arrays below. TabPosition must number its values 0 to 3 in that order.
    static constexpr const FrameShapes *kBoxed[] = {&kBoxedNone, &kBoxedLeft, &kBoxedCentred, &kBoxedRight};
    static constexpr const FrameShapes *kInside[] = {&kInsideNone, &kInsideLeft, &kInsideCentred, &kInsideRight};
    static constexpr const FrameShapes *kAbove[] = {&kAboveNone, &kAboveLeft, &kAboveCentred, &kAboveRight};
    // Used as an index without a range check, so tab must be one of the four positions.
    const auto t = static_cast<size_t>(tab);
    switch (layout) {
        // With a gap each tab position has its own table. Without one a single table serves all
        // four, since it places the caption box through x0 and x1 alone; here the tab argument has
        // no effect and the caller's x0 and x1 must carry the position.
        case CaptionLayout::boxed: return gapped ? *kBoxed[t] : kBoxedSeparate;
        case CaptionLayout::inside: return *kInside[t];
        // Leaves the switch for the return below it, so every path through the function returns a
        // table.
        case CaptionLayout::above: break;
    }
    // Reached for the caption above the frame, and also for a value outside the enumeration, which
    // is thus drawn like that layout.
    return *kAbove[t];
}

}  // namespace orveld
