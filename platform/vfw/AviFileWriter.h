// The AVIFile objects of a file opened for writing: the file and its streams, reference counted
// like the read side; the file is finished when the file and every stream have been released.
#pragma once

#include "vfw/AviFile.h"

namespace morvel::vfw {

// AVIFileOpenW's road for OF_WRITE, OF_READWRITE and OF_CREATE: always a new file.
HRESULT OpenAviForWriting(PAVIFILE* ppfile, LPCWSTR szFile, UINT uMode);

} // namespace morvel::vfw
