// Standard input and output as bytes: no line-end translation, so that files keep their CRLF
// or LF exactly as read.
#pragma once

namespace vl::conv {

void SetBinaryStdio() noexcept;

}  // namespace vl::conv
