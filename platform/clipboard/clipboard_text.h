// The clipboard's text as the controls use it: OS/2 text (lines end in
// CR LF). In the SDL desktop it is the host clipboard (lines end in LF
// there); headless it lives in the process.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace os2::clipboard {

// Replaces the whole clipboard with this text.
void putText(std::string_view text);
// The text on the clipboard, if any.
std::optional<std::string> text();

}  // namespace os2::clipboard
