// The private-use characters that stand for the characters a host name may
// hold and an OS/2 name cannot (Samba's `fruit:encoding = private` table):
// the controls 0x01-0x1F are U+F001-U+F01F, then " * : < > ? \ | are
// U+F020-U+F027 in this order. The file calls map names with it; drawing
// shows each with the glyph of what it stands for.
#pragma once

namespace os2 {

inline constexpr char kPrivateUseSpecials[] = "\"*:<>?\\|";
inline constexpr char32_t kFirstPrivateUseName = 0xF001;
inline constexpr char32_t kFirstPrivateUseSpecial = 0xF020;
inline constexpr char32_t kLastPrivateUseName = 0xF027;

}  // namespace os2
