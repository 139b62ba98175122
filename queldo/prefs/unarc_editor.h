// The unarchiver database as the page edits it: its entries' texts, their
// order, and a new block in the settings' layout built from them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shell/settings.h"

struct UnarcEntryTexts {
    std::string mask, program, fileToExtract, parameters;
};

// The entries of a sound block, in index order.
std::vector<UnarcEntryTexts> decodeDatabase(const BYTE *data, ULONG count);

// A new block of the program's heap holding the entries, in their order:
// the index of a slot per entry and the end slot, then each entry's mask,
// program, file to extract and parameters, each ended by a NUL. Null when
// no block could be had.
PBYTE encodeDatabase(const std::vector<UnarcEntryTexts> &entries, ULONG *size);

// Masks compare byte by byte with the ASCII letters folded to lower case;
// a prefix comes first.
int compareMasks(std::string_view a, std::string_view b);

// Where `mask` stands among the entries, kept in that order: the index of
// an equal mask (and `found`), else the place it would take.
size_t placeOfMask(const std::vector<UnarcEntryTexts> &entries, std::string_view mask, bool *found);
