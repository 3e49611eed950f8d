// Byte streams in blocks: the input read in large blocks, the output collected into large
// blocks, and the lines of an input without holding more than one block and one line.
#pragma once
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace vl::conv {

inline constexpr std::size_t BlockSize = std::size_t(1) << 20;

class Input {
  public:
    virtual ~Input() = default;
    // Reads up to `size` bytes; 0 at the end of the input (or on a read error).
    virtual std::size_t Read(char* to, std::size_t size) = 0;
};

class FileInput final : public Input {
  public:
    explicit FileInput(std::FILE* file) noexcept : file_(file) {}
    std::size_t Read(char* to, std::size_t size) override { return std::fread(to, 1, size, file_); }
    bool Failed() const noexcept { return std::ferror(file_) != 0; }

  private:
    std::FILE* file_;
};

// Reads a text in pieces of at most `piece` bytes, so that tests can cut lines and records
// at any block border.
class TextInput final : public Input {
  public:
    explicit TextInput(std::string_view text, std::size_t piece = BlockSize) noexcept
        : rest_(text), piece_(piece) {}
    std::size_t Read(char* to, std::size_t size) override;

  private:
    std::string_view rest_;
    std::size_t piece_;
};

class Output {
  public:
    virtual ~Output() = default;
    // Writes all bytes; false when they could not be written.
    virtual bool Write(std::string_view bytes) = 0;
};

class FileOutput final : public Output {
  public:
    explicit FileOutput(std::FILE* file) noexcept : file_(file) {}
    bool Write(std::string_view bytes) override {
        return std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size();
    }

  private:
    std::FILE* file_;
};

class TextOutput final : public Output {
  public:
    bool Write(std::string_view bytes) override {
        text += bytes;
        return true;
    }
    std::string text;
};

// Collects output into `buffer` and hands it on in blocks.
class Writer {
  public:
    explicit Writer(Output& out) : out_(out) { buffer.reserve(BlockSize + BlockSize / 4); }
    ~Writer() { Flush(); }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Hands the buffer on once it holds a block.
    void MaybeFlush() {
        if (buffer.size() >= BlockSize) Flush();
    }
    // Hands everything on; false once any write has failed.
    bool Flush();

    std::string buffer;  // append to it directly, then call MaybeFlush

  private:
    Output& out_;
    bool failed_ = false;
};

// The lines of an input, one at a time.
class LineReader {
  public:
    explicit LineReader(Input& in);
    // The next line without its end, and its end: "\n", "\r\n", or "" for a last line without
    // one. A line longer than MaxLine is cut to its first MaxLine bytes and `cut` is set. Views
    // stay valid until the next call. False at the end of the input.
    bool Next(std::string_view& line, std::string_view& end, bool& cut);
    std::size_t LineNumber() const noexcept { return lineNumber_; }

    static constexpr std::size_t MaxLine = 4096;

  private:
    bool Fill();

    Input& in_;
    std::vector<char> block_;
    std::size_t pos_ = 0;
    std::size_t size_ = 0;
    bool ended_ = false;
    std::string carry_;  // a line that runs over a block border
    std::size_t lineNumber_ = 0;
};

}  // namespace vl::conv
