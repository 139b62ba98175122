// The entry field inside a compound control (the combo box's CBID_EDIT, the
// spin button's field): a real entry field child, owned by its parent and
// subclassed by it, so the parent sees the field's messages first and hands
// the rest to the field's own procedure.
#pragma once

#include <optional>

#include "os2.h"

namespace os2::controls {

// Creates the field with `id` and `style`, subclassed by `subclass`;
// `ownProc` receives the field's own procedure. Null when it could not be
// made.
HWND createChildField(HWND parent, USHORT id, ULONG style, PFNWP subclass, PFNWP &ownProc);
// Gives the field its own procedure back, at the parent's WM_DESTROY;
// `ownProc` is cleared, so the subclass passes nothing on any more.
void releaseChildField(HWND field, PFNWP &ownProc);

// What the compound control's window answers for its field: the focus given
// to the control goes to the field, the control's window text is the
// field's, and dialogs treat the control as an entry field. Nothing for any
// other message.
std::optional<MRESULT> childFieldMessage(HWND field, ULONG msg, MPARAM mp1, MPARAM mp2);

}  // namespace os2::controls
