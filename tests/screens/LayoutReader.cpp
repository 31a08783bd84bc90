/*
 * Turns the bytes of a layout into a tree of controls and answers questions about it. Stream cuts
 * bounds-checked values off the front, and Reader builds the tree by recursion: a list reads its
 * controls, a control its properties and then its own child list. A failed read travels back up as
 * false, with the reason and position kept in the LayoutRead. The result holds copies, so it may
 * outlive the bytes, but pointers from the lookups point into the tree.
 */
#include "tests/screens/LayoutReader.h"

#include <cstring>

#include "platform/Text.h"

namespace rz::testing {
namespace {

class Stream {
  public:
    explicit Stream(std::string_view bytes) : bytes_(bytes) {}

    bool Bytes(std::size_t n, std::string_view& out) {
        // Compared with what is left, so a huge length cannot overflow a sum. pos_ never passes
        // the end, and a failed read does not move it.
        if (bytes_.size() - pos_ < n) return false;
        out = bytes_.substr(pos_, n);
        pos_ += n;
        return true;
    }
    bool U8(std::uint8_t& v) {
        std::string_view b;
        if (!Bytes(1, b)) return false;
        v = static_cast<std::uint8_t>(b[0]);
        return true;
    }
    bool U32(std::uint32_t& v) {
        std::string_view b;
        if (!Bytes(4, b)) return false;
        v = 0;
        // Little-endian: the bytes 1, 2, 0, 0 give 2 * 256 + 1 = 513. Without the cast a byte
        // above 127 could be sign-extended and spoil the higher bits.
        for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[i]);
        return true;
    }
    bool I32(std::int32_t& v) {
        std::uint32_t u = 0;
        if (!U32(u)) return false;
        v = static_cast<std::int32_t>(u);
        return true;
    }
    bool F64(double& v) {
        std::string_view b;
        if (!Bytes(8, b)) return false;
        std::uint64_t bits = 0;
        for (int i = 7; i >= 0; --i) bits = bits << 8 | static_cast<unsigned char>(b[i]);
        std::memcpy(&v, &bits, sizeof v);
        return true;
    }
    bool String(std::string& s) {
        std::int32_t n = 0;
        if (!I32(n)) return false;
        s.clear();
        // A zero or negative length is a valid empty string; only its four length bytes are
        // consumed.
        if (n <= 0) return true;
        std::string_view b;
        if (!Bytes(static_cast<std::size_t>(n), b)) return false;
        s = std::string(b);
        return true;
    }
    std::size_t Pos() const { return pos_; }

  private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

class Reader {
  public:
    explicit Reader(std::string_view bytes) : in_(bytes) {}

    LayoutRead Run() {
        LayoutRead r;
        r.ok = List("", r.screens, r);
        r.consumed = in_.Pos();
        return r;
    }

  private:
    // The callers return at once, so the first failure's message stands. For a text cut short, the
    // position is just after its length.
    bool Fail(LayoutRead& r, const std::string& why) {
        r.error = why + " at byte " + std::to_string(in_.Pos());
        return false;
    }

    bool List(const std::string& parentName, std::vector<ReadControl>& out, LayoutRead& r) {
        std::int32_t count = 0;
        if (!in_.I32(count)) return Fail(r, "a control count past the end");
        for (std::int32_t i = 0; i < count; ++i) {
            ReadControl c;
            if (!in_.String(c.className)) return Fail(r, "a class name past the end");
            c.created = parentName == kButtonEditParent ? kClassButton
                                                        : CreatedClass(IndexOfClass(c.className));
            // An unknown class ends this list but counts as success: controls already read are
            // kept, and an enclosing list reads on from the byte after the name.
            if (c.created < 0) {
                r.stoppedEarly = true;
                return true;
            }
            if (!Props(c, r)) return false;
            const std::string name = c.Name();
            // Stored before its children are read, so they go straight into the tree; the name was
            // copied first because c is moved from here.
            out.push_back(std::move(c));
            if (!List(name, out.back().children, r)) return false;
        }
        return true;
    }

    bool Props(ReadControl& c, LayoutRead& r) {
        std::int32_t count = 0;
        if (!in_.I32(count)) return Fail(r, "a property count past the end");
        for (std::int32_t i = 0; i < count; ++i) {
            ReadProp p;
            if (!in_.String(p.name) || !in_.U8(p.kind)) return Fail(r, "a property past the end");
            const PropDecl* decl = FindProp(c.created, p.name);
            // Kinds 4 and 5 hold fixed binary values, 17 bytes for a fill and 29 for a font; other
            // kinds hold a text. An undeclared fill or font is an error, an undeclared text is
            // only skipped.
            if (p.kind == 4 || p.kind == 5) {
                const PropKind want = p.kind == 4 ? PropKind::Fill : PropKind::Font;
                if (!decl || decl->kind != want)
                    return Fail(r, "a fill or font under \"" + p.name + "\", which " +
                                       LayoutClasses()[c.created].name + " does not declare so");
                bool read = true;
                if (p.kind == 4) {
                    for (std::uint32_t& colour : p.fill.colours) read = read && in_.U32(colour);
                    read = read && in_.U8(p.fill.visible);
                } else {
                    read = in_.I32(p.font.index) && in_.U32(p.font.top) && in_.U32(p.font.bottom) &&
                           in_.F64(p.font.scale) && in_.U8(p.font.style) && in_.F64(p.font.spacing);
                }
                if (!read) return Fail(r, "the value of \"" + p.name + "\" past the end");
            } else {
                // Read before the declaration is looked at, so that a skipped property still
                // leaves the stream at the start of the next one.
                if (!in_.String(p.text))
                    return Fail(r, "the value of \"" + p.name + "\" past the end");
                if (!decl) {
                    r.skipped.push_back(c.className + "." + p.name);
                    continue;
                }
                if (decl->kind == PropKind::Fill || decl->kind == PropKind::Font ||
                    !IsValidLayoutText(decl->kind, p.text))
                    return Fail(r, "\"" + p.text + "\" does not convert for \"" + p.name + "\"");
            }
            c.props.push_back(std::move(p));
        }
        return true;
    }

    Stream in_;
};

const ReadControl* Find(const std::vector<ReadControl>& list, std::string_view name) {
    for (const ReadControl& c : list) {
        if (SameTextAscii(c.Name(), name)) return &c;
        if (const ReadControl* hit = Find(c.children, name)) return hit;
    }
    return nullptr;
}

}  // namespace

const ReadProp* ReadControl::Prop(std::string_view name) const {
    const ReadProp* found = nullptr;
    for (const ReadProp& p : props)
        if (SameTextAscii(p.name, name)) found = &p;  // the last one given wins
    return found;
}

std::string ReadControl::Text(std::string_view name) const {
    const ReadProp* p = Prop(name);
    return p ? p->text : std::string();
}

// Gives the fallback both when the property is absent and when its text does not parse.
int ReadControl::Int(std::string_view name, int otherwise) const {
    std::int32_t v = otherwise;
    const ReadProp* p = Prop(name);
    return p && ParseLayoutInt(p->text, v) ? v : otherwise;
}

bool ReadControl::Bool(std::string_view name, bool otherwise) const {
    bool v = otherwise;
    const ReadProp* p = Prop(name);
    return p && ParseLayoutBool(p->text, v) ? v : otherwise;
}

LayoutRead ReadLayout(std::string_view bytes) {
    return Reader(bytes).Run();
}

const ReadControl* FindControl(const std::vector<ReadControl>& screens, std::string_view name,
                               const ReadControl** screen) {
    // The screens are walked here and not in Find, so that the one holding the hit is known. A
    // screen can itself be the hit, and *screen stays untouched when nothing matches.
    for (const ReadControl& s : screens) {
        const ReadControl* hit = SameTextAscii(s.Name(), name) ? &s : Find(s.children, name);
        if (hit) {
            if (screen) *screen = &s;
            return hit;
        }
    }
    return nullptr;
}

}  // namespace rz::testing
