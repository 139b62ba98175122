// Names of the program's own window classes, derived from the standard
// controls and from ORVELD's StatusBar; the dialog templates create
// controls by these names.
#pragma once

inline constexpr char WC_ZELHELPSTATUSBAR[] = "ZELHelpStatusBar";
inline constexpr char WC_ZELHELPBUTTON[] = "ZELHelpButton";
inline constexpr char WC_ZELMENULBOX[] = "ZELmenuLbox";
inline constexpr char WC_ZELMENUSTATIC[] = "ZELmenuStatic";
inline constexpr char WC_ZELMENUMLE[] = "ZELmenuMLE";
