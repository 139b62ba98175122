// Wildcard masks of file names: `*` stands for any run of characters, `?`
// for exactly one; ASCII letters compare without regard to case.
#pragma once

// 1 when name matches pattern, else 0. An empty name matches only the empty
// pattern, so a trailing `*` needs at least one character.
int matchMask(const char *pattern, const char *name);

// 1 when text holds `*` or `?`, else 0.
int hasWildcards(const char *text);
