#pragma once
// Numbered lines of text, and their drawing as a block in a bitmap font: the help screen's
// title and body.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Types.h"

namespace rz {

class IFontList;

// A singly linked list of numbered strings, numbered from 0 in the order of adding.
class TList_Strings {
  public:
    TList_Strings() = default;
    ~TList_Strings();
    TList_Strings(const TList_Strings&) = delete;
    TList_Strings& operator=(const TList_Strings&) = delete;

    void Add(const std::string& text);
    // Frees every node. The count keeps its value until the next Add, which numbers from 0
    // again; the lines it counts read as empty meanwhile.
    void Clear();
    // The text of the line with that number; empty when there is none.
    std::string Get(std::int32_t number) const;
    std::int32_t Count() const { return count_; }

  private:
    struct Node {
        std::int32_t Number = 0;
        std::string Text;
        std::unique_ptr<Node> Next;
    };
    std::unique_ptr<Node> head_;
    Node* tail_ = nullptr;
    std::int32_t count_ = 0;
};

// Line alignments within the block, whose width is that of its widest line.
constexpr std::uint8_t kAlignLeft = 0, kAlignRight = 1, kAlignCenter = 2;

// Draws lines 0 to Count - 1 from (x, y) downward, each lineGap below the one before, in one
// colour, alpha-blended. A missing font or an unknown alignment draws nothing.
void DrawTextLines(IFontList& fonts, std::string_view fontName, std::uint8_t align, double x,
                   double y, double lineGap, Color colour, const TList_Strings& lines);

}  // namespace rz
