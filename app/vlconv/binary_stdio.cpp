#include "app/vlconv/binary_stdio.h"

namespace vl::conv {

// POSIX streams never translate line ends.
void SetBinaryStdio() noexcept {}

}  // namespace vl::conv
