/*
 * Keeps numbered lines in a linked list that owns its nodes from the head, and draws them as one
 * aligned block. Drawing makes two passes over the lines: the first finds the widest, the second
 * places each one against that width.
 */
#include "shell/List_Strings.h"

#include <algorithm>

#include "platform/Fonts.h"

namespace rz {

TList_Strings::~TList_Strings() {
    Clear();
}

void TList_Strings::Add(const std::string& text) {
    auto node = std::make_unique<Node>();
    node->Text = text;
    // Taken before the node is moved into the list, since the unique_ptr is empty afterwards and
    // tail_ still needs the address.
    Node* added = node.get();
    if (!head_) {
        count_ = 1;
        head_ = std::move(node);
    } else {
        ++count_;
        node->Number = count_ - 1;
        tail_->Next = std::move(node);
    }
    tail_ = added;
}

void TList_Strings::Clear() {
    // One node at a time, head first, so a long list never recurses through its links.
    while (head_) head_ = std::move(head_->Next);
    // The node it pointed to is gone; Add looks at head_ and so starts a new list.
    tail_ = nullptr;
}

std::string TList_Strings::Get(std::int32_t number) const {
    for (const Node* n = head_.get(); n; n = n->Next.get())
        if (n->Number == number) return n->Text;
    return {};
}

void DrawTextLines(IFontList& fonts, std::string_view fontName, std::uint8_t align, double x,
                   double y, double lineGap, Color colour, const TList_Strings& lines) {
    IFont* font = fonts.Find(fontName);
    if (!font || align > kAlignCenter) return;
    double maxWidth = 0;
    for (std::int32_t i = 0; i < lines.Count(); ++i)
        maxWidth = std::max(maxWidth, double(font->TextWidth(lines.Get(i))));
    for (std::int32_t i = 0; i < lines.Count(); ++i) {
        const std::string text = lines.Get(i);
        if (text.empty()) continue;  // keeps its place in the block, shows nothing
        const double w = font->TextWidth(text), h = font->TextHeight(text);
        const double top = y + (lineGap + h) * i;
        double left = x;
        // With a widest line of 100 and this one 60, right alignment shifts it by 40 and centring
        // by 20.
        if (align == kAlignRight) left = x + maxWidth - w;
        if (align == kAlignCenter) left = x + maxWidth / 2 - w / 2;
        font->TextOut(text, float(left), float(top), colour);
    }
}

}  // namespace rz
