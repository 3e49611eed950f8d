// Data: the value record that travels along links.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace vl {

struct Link;

// Kinds of a value. The stored kind byte may carry PendingBit on top (see Data::pending).
enum class Kind : std::uint8_t {
    Empty = 0,
    Integer = 1,
    String = 2,
    Real = 7,
    ArrayHandle = 13,   // `integer` holds the handle of an array source
    MatrixHandle = 16,  // `integer` holds the handle of a matrix source
    NoAnswer = 21,      // a link that was asked gave no value
};

inline constexpr std::uint8_t PendingBit = 128;

// Immutable Windows-1251 byte text. Copies share the bytes, so copying a record never allocates.
class Text {
  public:
    Text() noexcept = default;
    Text(std::string_view bytes)
        : bytes_(bytes.empty() ? nullptr : std::make_shared<const std::string>(bytes)) {}
    Text(const char* bytes) : Text(std::string_view(bytes)) {}
    Text(const Text&) = default;
    Text(Text&&) noexcept = default;
    Text& operator=(const Text&) = default;
    // Most records hold no text: moving one empty text onto another touches no pointer.
    Text& operator=(Text&& other) noexcept {
        if (bytes_ || other.bytes_) bytes_ = std::move(other.bytes_);
        return *this;
    }
    std::string_view View() const noexcept {
        return bytes_ ? std::string_view(*bytes_) : std::string_view();
    }
    bool Empty() const noexcept { return !bytes_; }
    friend bool operator==(const Text& a, const Text& b) noexcept { return a.View() == b.View(); }

  private:
    std::shared_ptr<const std::string> bytes_;
};

// One value, or the head of a chain of values (`next`). The fields are independent: an empty
// record may still carry a text and an integer (the evaluator's error signal uses that).
// The chain's nodes are immutable and shared by the copies of a record, so copying never walks it.
struct Data {
    std::uint8_t kind = 0;  // Kind, plus PendingBit while a deferred firing waits on `pending`
    std::int32_t integer = 0;
    Text text;
    double real = 0;
    const Link* pending = nullptr;  // the output link a deferred firing goes on to
    // The following value of the chain, if any. Mutable only for the chain's own upkeep: a node's
    // last owner unlinks it before it goes (~Data), and ChainBuilder links the node it just made.
    mutable std::shared_ptr<const Data> next;

    Data() noexcept = default;
    Data(const Data&) = default;
    Data(Data&&) noexcept = default;
    Data& operator=(const Data&) = default;
    // Field by field; a record without a chain moved onto another touches no chain pointer.
    Data& operator=(Data&& other) noexcept {
        kind = other.kind;
        integer = other.integer;
        text = std::move(other.text);
        real = other.real;
        pending = other.pending;
        if (next || other.next) next = std::move(other.next);
        return *this;
    }
    // A chain goes node by node in a loop, so that no length of chain can exhaust the stack.
    // Inline everywhere: most records hold no text and no chain, and then this is two tests. The
    // chain is tested on its control block, which its own destructor tests again, so the compiler
    // keeps one test; and the release takes the chain rather than the record, so the address of a
    // temporary record never escapes and its fields stay in registers.
    [[gnu::always_inline]] ~Data() {
        if (next.use_count() != 0) ReleaseChain(std::move(next));
    }

    static Data Integer(std::int32_t v) noexcept {
        Data d;
        d.kind = std::uint8_t(Kind::Integer);
        d.integer = v;
        return d;
    }
    static Data Real(double v) noexcept {
        Data d;
        d.kind = std::uint8_t(Kind::Real);
        d.real = v;
        return d;
    }
    static Data String(Text v) noexcept {
        Data d;
        d.kind = std::uint8_t(Kind::String);
        d.text = std::move(v);
        return d;
    }
    static Data Of(Kind k) noexcept {
        Data d;
        d.kind = std::uint8_t(k);
        return d;
    }

    Kind GetKind() const noexcept { return Kind(kind & ~PendingBit); }
    bool Is(Kind k) const noexcept { return GetKind() == k; }
    bool IsPending() const noexcept { return (kind & PendingBit) != 0; }

    // Appends `v` (with its own chain) at the end of this record's chain. Nodes that another
    // record shares are copied first, so no copy sees the change. It walks the whole chain: to
    // build a long chain, use ChainBuilder.
    void Append(const Data& v);

    // Takes the first value of the chain (without its chain) and moves the record on to the next
    // value, or makes it empty when the chain is used up.
    Data TakeFirst();

  private:
    static void ReleaseChain(std::shared_ptr<const Data> node) noexcept;
};

// Builds a chain front to back in linear time: each value is linked after the last one.
class ChainBuilder {
  public:
    ChainBuilder() noexcept = default;
    ChainBuilder(const ChainBuilder&) = delete;  // it points into itself
    ChainBuilder& operator=(const ChainBuilder&) = delete;

    // Adds one value (its own chain is not taken along).
    void Add(const Data& v);
    // The chain built so far; the builder starts again empty.
    Data Take() noexcept;

  private:
    Data head_;
    const Data* last_ = nullptr;  // the last node, null while nothing has been added
};

}  // namespace vl
