// The file an import program leaves in the work folder, or the file the
// user picks: read as a description of at most a given length. Deleting an
// output file is shell/temp_folder.h's deleteOutputFile.
#pragma once

#include <string>

#include "shell/settings.h"

// Reads the first `maxBytes` bytes of `path` into `text`. ERROR_FILE_NOT_FOUND
// and the other open errors as DosOpen answers them, ERROR_NOT_ENOUGH_MEMORY
// when no buffer could be had; NO_ERROR with an empty text for an empty
// file.
APIRET readDescriptionText(PCSZ path, ULONG maxBytes, std::string &text);

// The same for output file `name` of the work folder `workFolder`;
// ERROR_INVALID_NAME, with nothing read, when `name` is not a plain name
// there.
APIRET readOutputFile(PCSZ workFolder, PCSZ name, ULONG maxBytes, std::string &text);
