// Texts from elsewhere shown on a terminal without driving it.
#pragma once

#include <string>
#include <string_view>

namespace hostkit::terminal {

// Text from elsewhere made safe to show on a terminal: the C0 controls but tab and line feed,
// DEL, the C1 controls (U+0080 to U+009F, and the bytes 0x80 to 0x9F outside a UTF-8
// character, which a terminal in an 8-bit locale acts on) and the bidirectional embeddings,
// overrides and isolates (U+202A to U+202E, U+2066 to U+2069) are written as visible escapes
// ("\x1b", "\u009b", "\x9b", "\u202e"), so the text cannot move the cursor, clear the screen, set
// the window title or show itself in another order than it holds. With keep_colour the colour
// sequences (ESC "[" digits and ";" then "m") stay as they are.
std::string VisibleText(std::string_view s, bool keep_colour = false);

// VisibleText of a text that is one line by what it is (a path, a key or a name put into a
// warning or an error): its line feeds are escaped too ("\x0a"), so that none starts a line that
// reads as the program's own. VisibleText leaves what either form wrote as it is, so a whole
// text shown through it may hold pieces escaped before.
std::string VisibleLine(std::string_view s);

}  // namespace hostkit::terminal
