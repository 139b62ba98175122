// The registered window classes, by name. Integer-atom names such as
// WC_BUTTON ((PSZ)0xFFFF0003) and their string form "#3" name one class.
#pragma once

#include <optional>
#include <string>

#include "kernel/window.h"

namespace os2::kernel {

// The class key of a name argument; nullopt for a null or empty name.
std::optional<std::string> classKey(PCSZ name);
const WindowClass *findClass(const std::string &key);
void registerClass(WindowClass cls);
void clearClasses();

}  // namespace os2::kernel
