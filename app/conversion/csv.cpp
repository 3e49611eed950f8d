#include "app/conversion/csv.h"

#include <algorithm>
#include <vector>

#include "app/conversion/number_text.h"

namespace vl::conv {

namespace {

// A field's value is kept up to this length: no number is longer, and a longer header cannot
// be asked for by name.
constexpr std::size_t MaxKept = 1024;
// While the first record may still be dropped (its column asked for by a name not found yet),
// output is held up to this size.
constexpr std::size_t MaxHeld = 16 * BlockSize;

// A field as far as the result needs it.
struct Field {
    std::string value;  // unquoted, cut at MaxKept
    std::size_t line = 0;
    std::size_t column = 0;
    bool cut = false;
    bool malformed = false;  // text after the closing quote
};

// A text as a field of the output: quoted when it holds the separator, a quote or a line break.
std::string CsvField(const std::string& text, char sep) {
    if (text.find_first_of(std::string{sep, '"', '\r', '\n'}) == std::string::npos) return text;
    std::string q = "\"";
    for (char ch : text) {
        if (ch == '"') q += '"';
        q += ch;
    }
    return q + "\"";
}

// A byte-at-a-time reader of records that copies every byte to the output as it reads it and
// adds the result field at the end of each record.
class CsvConverter {
  public:
    CsvConverter(Converter& c, const CsvOptions& options, Writer& out, const Report& report)
        : converter_(c),
          options_(options),
          out_(out),
          report_(report),
          point_(DecimalPoint(options.sep)),
          wanted_(options.column) {}

    CsvOutcome Run(Input& in) {
        std::vector<char> block(BlockSize);
        for (std::size_t n; !noColumn_ && (n = in.Read(block.data(), block.size())) != 0;) {
            for (std::size_t k = 0; k < n && !noColumn_; ++k) Byte(block[k]);
            if (wanted_ != 0 || out_.buffer.size() >= MaxHeld) out_.MaybeFlush();
        }
        if (!noColumn_) Finish();
        if (noColumn_) {
            out_.buffer.clear();
            return CsvOutcome::NoColumn;
        }
        return allGood_ ? CsvOutcome::Converted : CsvOutcome::SomeBad;
    }

  private:
    enum class State : unsigned char { FieldStart, Unquoted, Quoted, QuoteInQuoted };

    void Byte(char c) {
        if (pendingCr_) {
            pendingCr_ = false;
            if (c == '\n') {
                EndRecord("\r\n");
                Advance(c);
                return;
            }
            Data('\r');
        }
        switch (state_) {
            case State::FieldStart:
                StartField();
                if (c == '"') {
                    quoteLine_ = line_;
                    quoteColumn_ = column_;
                    Emit(c);
                    state_ = State::Quoted;
                } else {
                    state_ = State::Unquoted;
                    Outside(c);
                }
                break;
            case State::Unquoted:
                Outside(c);
                break;
            case State::Quoted:
                Emit(c);
                if (c == '"')
                    state_ = State::QuoteInQuoted;
                else
                    Keep(c);
                break;
            case State::QuoteInQuoted:
                if (c == '"') {  // "" inside quotes is one quote
                    Emit(c);
                    Keep(c);
                    state_ = State::Quoted;
                } else {
                    Outside(c);
                }
                break;
        }
        Advance(c);
    }

    // A byte outside quotes: a separator, a line end, or data.
    void Outside(char c) {
        if (c == options_.sep) {
            Emit(c);
            ++fieldIndex_;
            state_ = State::FieldStart;
        } else if (c == '\n') {
            EndRecord("\n");
        } else if (c == '\r') {
            pendingCr_ = true;  // a line end when LF follows
        } else {
            Data(c);
        }
    }

    // Data outside quotes. After a closing quote RFC 4180 allows none: kept, the field marked.
    void Data(char c) {
        if (state_ == State::QuoteInQuoted) {
            if (Keeping()) Current().malformed = true;
            state_ = State::Unquoted;
        }
        Emit(c);
        Keep(c);
    }

    void Advance(char c) noexcept {
        if (c == '\n') {
            ++line_;
            column_ = 1;
        } else {
            ++column_;
        }
    }

    void Emit(char c) {
        out_.buffer += c;
        ++recordBytes_;
    }

    // The first record keeps every field (its header may name the column); later ones only the
    // wanted field.
    bool Keeping() const noexcept { return first_ || fieldIndex_ + 1 == wanted_; }
    Field& Current() { return first_ ? fields_.back() : selected_; }

    void StartField() {
        if (!Keeping()) return;
        if (first_) fields_.emplace_back();
        Field& f = Current();
        f.value.clear();
        f.line = line_;
        f.column = column_;
        f.cut = f.malformed = false;
    }

    void Keep(char c) {
        if (!Keeping()) return;
        Field& f = Current();
        if (f.value.size() < MaxKept)
            f.value += c;
        else
            f.cut = true;
    }

    void EndRecord(std::string_view end) {
        if (recordBytes_ == 0) {  // a blank line stays as it is
            out_.buffer += end;
            ResetRecord();
            return;
        }
        AddResult();
        out_.buffer += end;
        first_ = first_ && noColumn_;
        ResetRecord();
        if (wanted_ != 0) out_.MaybeFlush();
    }

    void ResetRecord() {
        state_ = State::FieldStart;
        fieldIndex_ = 0;
        recordBytes_ = 0;
        recordLine_ = line_ + 1;
        broken_ = false;
        if (first_) fields_.clear();
    }

    void Finish() {
        if (pendingCr_) {  // a last CR without LF ends the record
            pendingCr_ = false;
            EndRecord("\r");
            return;
        }
        if (state_ == State::Quoted) {
            report_(Position(quoteLine_, quoteColumn_) + "the quoted field is not closed");
            allGood_ = false;
            broken_ = true;
        }
        if (recordBytes_ != 0) EndRecord("");
    }

    bool Bad(const std::string& message) {
        report_(message);
        allGood_ = false;
        return false;
    }

    // Decides what the first record is; false when the named column is not there.
    bool IsHeader() {
        if (!options_.name.empty()) {
            const auto it = std::find_if(fields_.begin(), fields_.end(), [&](const Field& f) {
                return !f.cut && f.value == options_.name;
            });
            if (it == fields_.end()) {
                noColumn_ = true;
                return false;
            }
            wanted_ = std::size_t(it - fields_.begin()) + 1;
            return true;
        }
        if (options_.header != HeaderRow::Auto) return options_.header == HeaderRow::Yes;
        if (wanted_ > fields_.size()) return false;
        const Field& f = fields_[wanted_ - 1];
        double unused = 0;
        return f.cut || f.malformed ||
               ReadNumber(f.value, point_, unused) == NumberRead::NotANumber;
    }

    void AddResult() {
        if (first_ && IsHeader()) {
            out_.buffer += options_.sep;
            out_.buffer += CsvField(converter_.ResultHeader(point_), options_.sep);
            return;
        }
        if (noColumn_) return;
        out_.buffer += options_.sep;
        if (broken_) return;
        const std::size_t count = fieldIndex_ + 1;
        if (wanted_ > count) {
            Bad("line " + std::to_string(recordLine_) + ": no column " + std::to_string(wanted_) +
                " (the record has " + std::to_string(count) + ")");
            return;
        }
        const Field& f = first_ ? fields_[wanted_ - 1] : selected_;
        const std::string at = Position(f.line, f.column);
        if (f.malformed) {
            Bad(at + "text after the closing quote of the field");
            return;
        }
        if (f.cut) {
            Bad(at + Quoted(f.value) + " is not a number");
            return;
        }
        if (ConvertValueText(converter_, f.value, point_, out_.buffer, why_) == ValueOutcome::Bad)
            Bad(at + why_);
    }

    Converter& converter_;
    const CsvOptions& options_;
    Writer& out_;
    const Report& report_;
    const char point_;

    State state_ = State::FieldStart;
    bool pendingCr_ = false;
    std::size_t line_ = 1, column_ = 1;  // of the byte being read
    std::size_t quoteLine_ = 0, quoteColumn_ = 0;
    std::size_t recordLine_ = 1;
    std::size_t recordBytes_ = 0;
    std::size_t fieldIndex_ = 0;  // of the field being read, from 0
    std::size_t wanted_;          // the column, from 1; 0 until found by name
    bool first_ = true;           // reading the first record that is not a blank line
    bool broken_ = false;         // the record's quotes are not closed
    bool noColumn_ = false;
    bool allGood_ = true;
    std::vector<Field> fields_;  // the first record's fields
    Field selected_;             // the wanted field of a later record
    std::string why_;
};

}  // namespace

CsvOutcome ConvertCsv(Converter& c, const CsvOptions& options, Input& in, Writer& out,
                      const Report& report) {
    CsvConverter csv(c, options, out, report);
    return csv.Run(in);
}

}  // namespace vl::conv
