/*
 * Puts the C runtime's standard input and output into binary mode, so CRLF passes through
 * unchanged.
 */
#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "app/vlconv/binary_stdio.h"

namespace vl::conv {

void SetBinaryStdio() noexcept {
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
}

}  // namespace vl::conv
