#pragma once
// The kinds of file a link of the game may hand to the desktop.

#include <string_view>

namespace rz {

// Pictures, texts, web pages, PDF and web links (.url), told by the name's extension in any
// letter case. A name holding a control character is none of them: the system would read it
// only up to its first NUL, a different name.
bool IsDocumentName(std::string_view name);

}  // namespace rz
