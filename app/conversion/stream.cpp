/*
 * Serves input in blocks and collects output: TextInput hands out a string in pieces, Writer
 * writes its buffer on Flush and remembers a failure, and LineReader splits the blocks into lines
 * with their line ends.
 */
#include "app/conversion/stream.h"

#include <algorithm>
#include <cstring>

namespace vl::conv {

std::size_t TextInput::Read(char* to, std::size_t size) {
    // piece_ caps each read, so a string is served in pieces of that size; 0 means the text is
    // used up.
    const std::size_t n = std::min({size, piece_, rest_.size()});
    rest_.copy(to, n);
    rest_.remove_prefix(n);
    return n;
}

bool Writer::Flush() {
    if (!buffer.empty()) {
        // After one failed write later buffers are dropped unwritten, but still cleared so memory
        // does not grow.
        if (!failed_ && !out_.Write(buffer)) failed_ = true;
        buffer.clear();
    }
    return !failed_;
}

LineReader::LineReader(Input& in) : in_(in), block_(BlockSize) {}

bool LineReader::Fill() {
    if (ended_) return false;
    pos_ = 0;
    size_ = in_.Read(block_.data(), block_.size());
    if (size_ == 0) ended_ = true;
    return size_ != 0;
}

bool LineReader::Next(std::string_view& line, std::string_view& end, bool& cut) {
    carry_.clear();
    std::size_t total = 0;  // the line's length, also beyond what is kept
    char last = 0;          // its last byte, kept also when the line is cut
    bool atEnd = false;
    for (;;) {
        if (pos_ == size_ && !Fill()) {
            // Input that ends right after a line feed yields no further, empty line.
            if (total == 0) return false;
            line = carry_;
            atEnd = true;
            break;
        }
        const char* begin = block_.data() + pos_;
        const std::size_t available = size_ - pos_;
        const auto* lf = static_cast<const char*>(std::memchr(begin, '\n', available));
        const std::size_t length = lf ? std::size_t(lf - begin) : available;
        pos_ += length + (lf ? 1 : 0);
        if (length != 0) last = begin[length - 1];
        // The view points into block_ and is valid only until the next Fill.
        if (lf && total == 0) {  // the whole line lies in the block: no copy
            line = std::string_view(begin, length);
            total = length;
            break;
        }
        total += length;
        // carry_ holds at most MaxLine + 1 bytes, while total keeps counting, so cut is decided by
        // the full length.
        carry_.append(begin, std::min(length, MaxLine + 1 - carry_.size()));
        if (lf) {
            line = carry_;
            break;
        }
    }
    ++lineNumber_;
    const bool cr = total != 0 && last == '\r';
    // "12.5\r\n" gives line "12.5" and end "\r\n"; a last line without LF gets "\r" or "".
    end = atEnd ? (cr ? "\r" : "") : (cr ? "\r\n" : "\n");
    const std::size_t content = total - (cr ? 1 : 0);
    cut = content > MaxLine;
    line = line.substr(0, std::min(content, MaxLine));
    return true;
}

}  // namespace vl::conv
