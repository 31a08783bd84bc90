/*
 * Decodes a byte string into a tree of GUI controls. A list is a count followed, for each control,
 * by a class name, a property block and a nested list of children, which ReadList reads by calling
 * itself. Every read goes through Take and moves one shared position forward, so the order of the
 * calls is the file format. A failure anywhere below is thrown and becomes a false result with a
 * message in ReadControls.
 */
#include "screens/GuiLayoutReader.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "platform/FileBytes.h"
#include "platform/Text.h"
#include "platform/gui/GuiBase.h"
#include "platform/gui/LayoutClasses.h"

namespace rz {
namespace {

// Deeper nesting than any screen needs; it keeps a damaged file from exhausting the stack.
constexpr int kMaxDepth = 64;

// A type of its own, so that ReadControls catches only format errors; others, such as running out
// of memory, pass through to the caller.
struct LayoutError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Reader {
  public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    // The top list has depth 0. A zero or negative count reads no controls.
    void ReadList(TGuiControl& parent, int depth) {
        if (depth > kMaxDepth) Fail("controls nested too deep");
        const std::int32_t count = Int32("a control count");
        for (std::int32_t i = 0; i < count; ++i) {
            const std::string className = String("a class name");
            // Every child of this one control is a button, whatever the file says.
            TGuiControl* control = CreateControl(
                parent.Name == kButtonEditParent ? "TGuiButtonEdit" : className, &parent);
            if (!control) return;  // an unknown class ends the list; no error
            // Properties precede children in the bytes, and the nested call chooses its classes by
            // this control's Name, so they must be applied first.
            ReadProps(*control);
            ReadList(*control, depth + 1);
        }
    }

  private:
    [[noreturn]] void Fail(const std::string& what) const {
        throw LayoutError("at byte " + std::to_string(pos_) + ": " + what);
    }

    // pos_ never passes the end, so the subtraction cannot wrap, whereas pos_ + n could for a huge
    // n. The view returned points into the caller's bytes.
    std::string_view Take(std::size_t n, const char* what) {
        if (bytes_.size() - pos_ < n) Fail(std::string("the file ends inside ") + what);
        const std::string_view part = bytes_.substr(pos_, n);
        pos_ += n;
        return part;
    }

    // Least significant byte first, whatever the machine's own order: 2C 01 00 00 gives 300.
    std::uint32_t UInt32(const char* what) {
        const std::string_view b = Take(4, what);
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(b[i]);
        return v;
    }
    std::int32_t Int32(const char* what) { return static_cast<std::int32_t>(UInt32(what)); }
    std::uint8_t Byte(const char* what) { return static_cast<std::uint8_t>(Take(1, what)[0]); }
    double Float64(const char* what) {
        const std::string_view b = Take(8, what);
        std::uint64_t v = 0;
        for (int i = 7; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(b[i]);
        return std::bit_cast<double>(v);
    }
    // A length of zero or less yields an empty string and consumes only its own four bytes.
    std::string String(const char* what) {
        const std::int32_t length = Int32(what);
        if (length <= 0) return {};
        return std::string(Take(static_cast<std::size_t>(length), what));
    }

    void ReadProps(TGuiControl& control) {
        const std::int32_t count = Int32("a property count");
        for (std::int32_t i = 0; i < count; ++i) {
            const std::string name = String("a property name");
            const std::uint8_t kind = Byte("a property kind");
            // Fills and fonts are stored in binary; every other kind value is followed by text
            // that the control itself interprets.
            if (kind == static_cast<std::uint8_t>(PropKind::Fill)) {
                TGuiFill* fill = control.GetFillByName(name);
                if (!fill)
                    Fail("\"" + ShownText(name) + "\" is not a fill of " + ClassName(control));
                for (Color& c : fill->Colors) c = UInt32("a fill");
                fill->Visible = Byte("a fill") != 0;
            } else if (kind == static_cast<std::uint8_t>(PropKind::Font)) {
                TGuiFont* font = control.GetFontByName(name);
                if (!font)
                    Fail("\"" + ShownText(name) + "\" is not a font of " + ClassName(control));
                font->Index = Int32("a font");
                font->Top = UInt32("a font");
                font->Bottom = UInt32("a font");
                font->Scale = Float64("a font");
                font->Style = Byte("a font");
                font->Spacing = Float64("a font");
            } else {
                const std::string text = String("a property value");
                if (!control.SetPropByName(name, text))
                    Fail("\"" + ShownText(text) + "\" is no value for " + ClassName(control) + "." +
                         ShownText(name));
            }
        }
    }

    static std::string ClassName(const TGuiControl& control) {
        const int index = control.ClassIndex();
        return index >= 0 && index < kLayoutClassCount ? LayoutClasses()[index].name : "the root";
    }

    std::string_view bytes_;
    std::size_t pos_ = 0;
};

}  // namespace

bool ReadControls(TGuiControl& parent, std::string_view bytes, const std::string& fileName,
                  std::string& error) {
    try {
        Reader(bytes).ReadList(parent, 0);
        return true;
    } catch (const LayoutError& e) {
        error = fileName + ": " + e.what();
        return false;
    }
}

// The whole file is in memory before parsing starts, so a failed read leaves the root untouched.
bool LoadLayoutFile(TGuiBase& root, const std::string& path, std::string& error) {
    std::string bytes;
    if (!ReadNeededFile(path, kMaxArchiveFileBytes, bytes, "cannot be opened", error)) return false;
    return ReadControls(root, bytes, path, error);
}

}  // namespace rz
