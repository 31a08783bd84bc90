// Reading the text description of a screen (format in Layout.h).
#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/Text.h"
#include "tools/mkdata/Build.h"
#include "tools/mkdata/Layout.h"

namespace rz::mkdata {
namespace {

// The text is a view into the caller's buffer, which must outlive the Parser; ParseLayoutText sees
// to that by finishing the whole parse before it returns. The indent is a count of spaces, and it
// alone decides which control a line belongs to.
struct Line {
    int number = 0;
    int indent = 0;
    std::string_view text;  // without the indentation and trailing blanks
};

bool IsWordChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
}

// A value split into tokens: bare words and quoted strings (unescaped, still UTF-8).
struct Token {
    std::string text;
    bool quoted = false;
};

// Splits at spaces only, since ParseLayoutText refuses tabs. Comparing single bytes suits UTF-8,
// because no byte of a multi-byte character equals an ASCII quote or backslash. An empty quoted
// text still gives one token, so "" counts as a value while nothing after the = does not. On
// failure error holds just the reason; file and line are added by Parser::Fail.
bool Tokenize(std::string_view s, std::vector<Token>& out, std::string& error) {
    std::size_t i = 0;
    while (i < s.size()) {
        if (s[i] == ' ') {
            ++i;
            continue;
        }
        Token t;
        if (s[i] == '"') {
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < s.size()) {
                char c = s[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\') {
                    // A backslash as the last byte has nothing to escape. Leaving the loop here
                    // keeps closed false, so the text is reported as not closed.
                    if (i >= s.size()) break;
                    c = s[i++];
                    if (c == 'n')
                        c = '\n';
                    else if (c != '"' && c != '\\') {
                        error = std::string("unknown escape \\") + c + " (use \\\" \\\\ or \\n)";
                        return false;
                    }
                }
                t.text += c;
            }
            if (!closed) {
                error = "a quoted text is not closed";
                return false;
            }
            // Without this test "a""b" would pass as two tokens although nothing separates them.
            if (i < s.size() && s[i] != ' ') {
                error = "a blank must follow a quoted text";
                return false;
            }
        } else {
            while (i < s.size() && s[i] != ' ') {
                if (s[i] == '"') {
                    error = "a quote inside a word";
                    return false;
                }
                t.text += s[i++];
            }
        }
        out.push_back(std::move(t));
    }
    return true;
}

// A loss is found by converting back: if the round trip does not give the same bytes, some
// character had no place in the code page. On failure out already holds the failed conversion, so
// a caller must stop there.
bool ToCp1251(const std::string& utf8, std::string& out, std::string& error) {
    out = cp1251(utf8);
    if (Utf8FromCp1251(out) != utf8) {
        error = "\"" + utf8 + "\" holds characters that code page 1251 lacks";
        return false;
    }
    return true;
}

// #RRGGBB or #AARRGGBB to the game's colour (alpha high, red low).
bool ParseColourToken(const std::string& s, std::uint32_t& colour, std::string& error) {
    std::uint32_t v = 0;
    const bool shapeOk = (s.size() == 7 || s.size() == 9) && s[0] == '#';
    // The shape is tested first, so the # can be skipped without running past an empty string. The
    // end pointer matters as much as the error code: for #12G456 the reading stops after 12
    // without an error, and only the comparison with the end of the string refuses it.
    const auto [end, ec] = shapeOk ? std::from_chars(s.data() + 1, s.data() + s.size(), v, 16)
                                   : std::from_chars_result{s.data(), std::errc::invalid_argument};
    if (!shapeOk || ec != std::errc() || end != s.data() + s.size()) {
        error = "\"" + s + "\" is not a colour (#RRGGBB or #AARRGGBB)";
        return false;
    }
    // Six digits mean an opaque colour. For #FF8000 v becomes 0xFFFF8000, which splits into a =
    // FF, r = FF, g = 80, b = 00 and is packed again as 0xFF0080FF, with red and blue having
    // changed places.
    if (s.size() == 7) v |= 0xFF000000u;
    const std::uint32_t a = v >> 24, r = (v >> 16) & 0xFF, g = (v >> 8) & 0xFF, b = v & 0xFF;
    colour = r | g << 8 | b << 16 | a << 24;
    return true;
}

// from_chars ignores the locale, so the decimal sign is a point on every machine. It also accepts
// inf and nan, hence the isfinite test, and it takes no leading plus sign.
bool ParseNumber(const std::string& s, double& value, std::string& error) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) {
        error = "\"" + s + "\" is not a number";
        return false;
    }
    return true;
}

// "none" returns at once with zero colours and visible 0. "hidden" clears visible too but keeps
// the colours, so they still reach the binary file; alone it leaves n at 0 and fails the count
// test.
bool ParseFill(const std::vector<Token>& t, LayoutFill& fill, std::string& error) {
    fill = LayoutFill{};
    if (t.size() == 1 && !t[0].quoted && t[0].text == "none") return true;
    std::size_t n = t.size();
    fill.visible = 1;
    if (n > 0 && !t[n - 1].quoted && t[n - 1].text == "hidden") {
        fill.visible = 0;
        --n;
    }
    std::uint32_t c[4] = {};
    if (n != 1 && n != 2 && n != 4) {
        error = "a fill is none, or one, two or four colours, optionally followed by hidden";
        return false;
    }
    for (std::size_t i = 0; i < n; ++i)
        if (!ParseColourToken(t[i].text, c[i], error)) return false;
    if (n == 1) c[1] = c[2] = c[3] = c[0];
    // Two colours A and B arrive as A, B, 0, 0 and must end as A, A, B, B: both top corners, then
    // both bottom ones. B is copied out of c[1] before A overwrites it, so these two lines cannot
    // change places.
    if (n == 2) {
        c[3] = c[2] = c[1];
        c[1] = c[0];
    }
    for (int i = 0; i < 4; ++i) fill.colours[i] = c[i];
    return true;
}

// The first two tokens have fixed places. A second colour is recognised by its leading #, and
// without one bottom repeats top. The options may follow in any order, and a repeated scale or
// spacing keeps the last number. The name "none" leaves the index at -1. Scale must be positive,
// while spacing may also be 0 or negative.
bool ParseFont(const std::vector<Token>& t, LayoutFont& font, std::string& error) {
    font = LayoutFont{};
    if (t.size() < 2) {
        error = "a font is a font name (or none) and a colour, then its options";
        return false;
    }
    if (t[0].text != "none") {
        font.index = FontIndex(t[0].text);
        if (font.index < 0) {
            error = "no font \"" + t[0].text + "\" in the game's font list";
            return false;
        }
    }
    if (!ParseColourToken(t[1].text, font.top, error)) return false;
    font.bottom = font.top;
    std::size_t i = 2;
    if (i < t.size() && !t[i].text.empty() && t[i].text[0] == '#') {
        if (!ParseColourToken(t[i].text, font.bottom, error)) return false;
        ++i;
    }
    for (; i < t.size(); ++i) {
        const std::string& w = t[i].text;
        if (w == "scale" || w == "spacing") {
            if (i + 1 >= t.size()) {
                error = w + " needs a number";
                return false;
            }
            double v = 0;
            if (!ParseNumber(t[++i].text, v, error)) return false;
            if (w == "scale" && !(v > 0)) {
                error = "a font's scale must be above 0";
                return false;
            }
            (w == "scale" ? font.scale : font.spacing) = v;
        } else if (w == "bold") {
            font.style |= kFontBold;
        } else if (w == "italic") {
            font.style |= kFontItalic;
        } else if (w == "shadow") {
            font.style |= kFontShadow;
        } else if (w == "emboss") {
            font.style |= kFontEmboss;
        } else {
            error =
                "unknown font option \"" + w + "\" (scale, spacing, bold, italic, shadow, emboss)";
            return false;
        }
    }
    return true;
}

// The kind the class declares, not the look of the value, decides how the text is read. Fills and
// fonts go to their own fields, the rest ends up in prop.text. error must be empty on entry,
// because the Colour case adds its own message only when ParseColourToken has left none;
// ParseProperty passes a fresh string each time.
bool ParseValue(const PropDecl& decl, std::string_view valueText, LayoutProp& prop,
                std::string& error) {
    std::vector<Token> t;
    if (!Tokenize(valueText, t, error)) return false;
    prop.kind = decl.kind;
    switch (decl.kind) {
        case PropKind::Fill:
            return ParseFill(t, prop.fill, error);
        case PropKind::Font:
            return ParseFont(t, prop.font, error);
        case PropKind::Lines: {
            std::string joined;
            for (std::size_t i = 0; i < t.size(); ++i) {
                if (!t[i].quoted) {
                    error = "lines are quoted texts";
                    return false;
                }
                std::string line;
                if (!ToCp1251(t[i].text, line, error)) return false;
                // The list is stored as one text with a line feed between its entries, so an entry
                // that held one itself could not be told from two entries.
                if (line.find('\n') != std::string::npos) {
                    error = "a line of a list holds a line break";
                    return false;
                }
                joined += (i ? "\n" : "") + line;
            }
            prop.text = joined;
            return true;
        }
        case PropKind::Colour: {
            std::uint32_t c = 0;
            if (t.size() != 1 || !ParseColourToken(t[0].text, c, error)) {
                if (error.empty()) error = "one colour expected";
                return false;
            }
            static const char* kHex = "0123456789ABCDEF";
            prop.text = "$";
            // Writes eight hex digits from the highest down, starting with alpha at shift 28. The
            // source value #FF8000 thus ends as $FF0080FF.
            for (int shift = 28; shift >= 0; shift -= 4) prop.text += kHex[(c >> shift) & 0xF];
            return true;
        }
        default:
            break;
    }
    if (t.size() != 1) {
        error = t.empty() ? "the value is missing"
                          : "one value expected (put a text with blanks in quotes)";
        return false;
    }
    if (decl.kind == PropKind::Text) return ToCp1251(t[0].text, prop.text, error);
    prop.text = t[0].text;
    if (!IsValidLayoutText(decl.kind, prop.text)) {
        // The entry is picked by the numeric value of the kind, so adding or moving a PropKind
        // needs the matching change here. Kinds that returned earlier never reach this table.
        static const char* kWhat[] = {"a whole number",
                                      "",
                                      "a text",
                                      "True or False",
                                      "",
                                      "",
                                      "a whole number (effect code)",
                                      "Left, Center or Right",
                                      "",
                                      "",
                                      "Left, Right, Top or Bottom"};
        error = "\"" + prop.text + "\" is not " + kWhat[static_cast<int>(decl.kind)];
        return false;
    }
    return true;
}

// A recursive descent over the prepared lines. The index i is passed by reference as the one read
// position: a parse method starts at its head line and, on success, leaves i on the first line
// that is not its own. lines_ does not change meanwhile, so references to its elements hold
// through the recursion. styles_ is the caller's map, which lets styles serve files parsed later.
class Parser {
  public:
    Parser(std::vector<Line> lines, const std::string& fileName, LayoutStyles& styles)
        : lines_(std::move(lines)), file_(fileName), styles_(styles) {}

    // Controls are added as they are completed, so after a failure out and the style map still
    // hold what came before the bad line.
    bool ParseAll(std::vector<LayoutControl>& out, std::string& error) {
        std::size_t i = 0;
        while (i < lines_.size()) {
            if (lines_[i].indent != 0) return Fail(lines_[i], "a screen starts unindented", error);
            if (lines_[i].text.substr(0, 6) == "style ") {
                if (!ParseStyle(i, error)) return false;
                continue;
            }
            LayoutControl c;
            if (!ParseControl(i, c, error)) return false;
            out.push_back(std::move(c));
        }
        return true;
    }

  private:
    bool Fail(const Line& l, const std::string& why, std::string& error) const {
        error = file_ + ":" + std::to_string(l.number) + ": " + why;
        return false;
    }

    // Narrower than IsWordChar, as - and . are refused. SplitProperty depends on this too: a line
    // is a property only if a single name stands before the =.
    static bool IsName(std::string_view s) {
        if (s.empty()) return false;
        for (char ch : s)
            if (!IsWordChar(ch) || ch == '-' || ch == '.') return false;
        return true;
    }

    // "Name = value" when the line is one, with the name and the value's text.
    static bool SplitProperty(std::string_view text, std::string_view& name,
                              std::string_view& value) {
        // The first = splits the line, so the value may hold more of them, as in Caption = "a=b".
        // In a line like TGuiButton b = 1 the part before the = holds a blank, fails IsName, and
        // the line is then read as a control.
        const std::size_t eq = text.find('=');
        if (eq == std::string_view::npos) return false;
        name = text.substr(0, eq);
        while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
        value = text.substr(eq + 1);
        return IsName(name);
    }

    // cls is an index into LayoutClasses(), but the properties are looked up for
    // CreatedClass(cls). The declared spelling is stored instead of the written one, so the test
    // for a second mention and the merge in ParseControl can compare names directly.
    bool ParseProperty(const Line& l, int cls, std::string_view name, std::string_view value,
                       std::vector<LayoutProp>& props, std::string& error) const {
        const PropDecl* decl = FindProp(CreatedClass(cls), name);
        if (!decl)
            return Fail(l,
                        std::string(LayoutClasses()[cls].name) + " has no property \"" +
                            std::string(name) + "\"",
                        error);
        for (const LayoutProp& p : props)
            if (p.name == decl->name)
                return Fail(l, std::string("\"") + decl->name + "\" is given twice", error);
        LayoutProp p;
        p.name = decl->name;
        p.line = l.number;
        if (std::string why; !ParseValue(*decl, value, p, why)) return Fail(l, why, error);
        props.push_back(std::move(p));
        return true;
    }

    // style <name> <class>, then properties only.
    bool ParseStyle(std::size_t& i, std::string& error) {
        const Line& head = lines_[i];
        std::vector<Token> words;
        if (std::string why; !Tokenize(head.text, words, why)) return Fail(head, why, error);
        if (words.size() != 3 || !IsName(words[1].text))
            return Fail(head, "expected \"style <name> <class>\"", error);
        LayoutStyle style;
        style.classIndex = IndexOfClass(words[2].text);
        if (style.classIndex < 0)
            return Fail(head, "unknown control class \"" + words[2].text + "\"", error);
        style.source = file_ + ":" + std::to_string(head.number);
        ++i;
        while (i < lines_.size() && lines_[i].indent > 0) {
            const Line& l = lines_[i];
            std::string_view name, value;
            if (!SplitProperty(l.text, name, value))
                return Fail(l, "a style holds properties only", error);
            // A name in a style would go to every control that takes it, and CheckLayoutTree
            // refuses a name used twice.
            if (SameTextAscii(name, "Name")) return Fail(l, "a style gives no name", error);
            if (!ParseProperty(l, style.classIndex, name, value, style.props, error)) return false;
            ++i;
        }
        // emplace leaves an existing entry alone and reports it, so a second definition is an
        // error at its head line. The map is shared between files, and so are the style names.
        if (!styles_.emplace(words[1].text, std::move(style)).second)
            return Fail(head, "the style \"" + words[1].text + "\" is defined twice", error);
        return true;
    }

    // The control whose line is lines_[i], with everything indented under it; i moves past.
    bool ParseControl(std::size_t& i, LayoutControl& c, std::string& error) {
        const Line& head = lines_[i];
        std::vector<Token> words;
        if (std::string why; !Tokenize(head.text, words, why)) return Fail(head, why, error);
        // Emptying the list sends the line to the "expected a control" message below. A property
        // written without its =, such as Caption "Yes", ends up here.
        if (std::any_of(words.begin(), words.end(), [](const Token& w) { return w.quoted; }))
            words.clear();
        const LayoutStyle* style = nullptr;
        // The colon must stand as a word of its own. TGuiButton b_yes : answer gives four words,
        // and cutting the last two leaves class and name. The lookup happens now, so the style
        // must have been read earlier, which is why CompileLayout puts styles.txt first. The
        // pointer stays valid because no style is added while a control is being read.
        if (words.size() >= 2 && words[words.size() - 2].text == ":") {
            const auto it = styles_.find(words.back().text);
            if (it == styles_.end())
                return Fail(head, "no style \"" + words.back().text + "\" (styles.txt)", error);
            style = &it->second;
            words.resize(words.size() - 2);
        }
        if (words.empty() || words.size() > 2)
            return Fail(head,
                        "expected a control (\"<class> <name>\", optionally \": <style>\") or a "
                        "property (\"<name> = <value>\")",
                        error);
        const int cls = IndexOfClass(words[0].text);
        if (cls < 0) return Fail(head, "unknown control class \"" + words[0].text + "\"", error);
        // The style's properties were looked up through CreatedClass as well, so when both classes
        // lead to the same one, each property of the style also exists for this control.
        if (style && CreatedClass(style->classIndex) != CreatedClass(cls))
            return Fail(head,
                        "the style \"" + words.back().text + "\" is for " +
                            LayoutClasses()[style->classIndex].name,
                        error);
        c.className = LayoutClasses()[cls].name;
        c.source = file_ + ":" + std::to_string(head.number);
        std::vector<LayoutProp> own;
        // The name becomes the first entry of own, so a "Name = ..." line under the same control
        // is caught as given twice.
        if (words.size() == 2) {
            if (!IsName(words[1].text))
                return Fail(head, "a control name is letters, digits and _ only", error);
            LayoutProp name;
            name.name = "Name";
            name.kind = PropKind::Text;
            name.text = words[1].text;
            name.line = head.number;
            own.push_back(std::move(name));
        }
        ++i;
        int bodyIndent = -1;
        // The first line of the body sets the indent for the rest. With the head at 0, the body at
        // 4 and a child's body at 8, a line at 4 ends the child and continues the parent. A line
        // at 2 ends the child as well but fails the parent's test, and a line at 6 fails the
        // child's.
        while (i < lines_.size() && lines_[i].indent > head.indent) {
            const Line& l = lines_[i];
            if (bodyIndent < 0) bodyIndent = l.indent;
            if (l.indent != bodyIndent)
                return Fail(l, "indented unlike the lines above it at the same level", error);
            std::string_view name, value;
            // Whatever is not a property must be a child. The recursive call moves i past the
            // child's whole subtree, so i is not advanced again here.
            if (!SplitProperty(l.text, name, value)) {
                LayoutControl child;
                if (!ParseControl(i, child, error)) return false;
                c.children.push_back(std::move(child));
                continue;
            }
            if (!ParseProperty(l, cls, name, value, own, error)) return false;
            ++i;
        }
        // The name first, then the style's properties that the control does not give itself,
        // then the control's own.
        if (!own.empty() && own.front().name == "Name") {
            c.props.push_back(own.front());
            own.erase(own.begin());
        }
        // If the style gives Width 160 and Height 40 and the control itself gives Width 200, the
        // result is Name, Height 40, Width 200. The style's properties are copied, not moved,
        // because other controls may take the same style.
        if (style)
            for (const LayoutProp& p : style->props) {
                bool given = false;
                for (const LayoutProp& o : own) given = given || o.name == p.name;
                if (!given) c.props.push_back(p);
            }
        for (LayoutProp& p : own) c.props.push_back(std::move(p));
        return true;
    }

    std::vector<Line> lines_;
    std::string file_;
    LayoutStyles& styles_;
};

}  // namespace

bool ParseLayoutText(std::string_view text, const std::string& fileName, LayoutStyles& styles,
                     std::vector<LayoutControl>& controls, std::string& error) {
    std::vector<Line> lines;
    int number = 0;
    std::size_t start = 0;
    // The comparison includes the end, so a text that ends with a line feed yields one more, empty
    // piece, which is skipped below. After the last piece start lies one past the end and the loop
    // stops.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(start, end - start);
        ++number;
        start = end + 1;
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        // A tab has no fixed width, so an indent counted in characters would not match what is
        // seen in an editor. The test comes before the comment check and therefore covers comment
        // lines too.
        if (raw.find('\t') != std::string_view::npos) {
            error = fileName + ":" + std::to_string(number) + ": a tab; indent with spaces";
            return false;
        }
        const std::size_t first = raw.find_first_not_of(' ');
        // A # begins a comment only as the first character after the indentation, so a colour
        // value such as #FF0000 later in the line is kept. Skipped lines have already been
        // counted, which keeps the numbers in messages true to the file.
        if (first == std::string_view::npos || raw[first] == '#') continue;
        const std::size_t last = raw.find_last_not_of(' ');
        lines.push_back({number, static_cast<int>(first), raw.substr(first, last - first + 1)});
    }
    return Parser(std::move(lines), fileName, styles).ParseAll(controls, error);
}

}  // namespace rz::mkdata
