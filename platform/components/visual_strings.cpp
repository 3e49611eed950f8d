/*
 * Text answers a fresh string of the stored text, whatever the index.
 */
#include "platform/components/visual_strings.h"

namespace vl {

void VisualStrings::Text(Data& answer, std::uint16_t /*index*/) const {
    answer = Data::String(text_);
}

}  // namespace vl
