#include "platform/core/codepage.h"

#include <array>
#include <cstdint>

namespace vl {

namespace {

// Unicode code point of each Windows-1251 byte 0x80..0xFF; 0xFFFD marks the one unassigned byte.
constexpr std::array<char16_t, 128> HighHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039,
    0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408,
    0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB,
    0x0458, 0x0405, 0x0455, 0x0457, 0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423,
    0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B,
    0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

void PutUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// The well-formed UTF-8 sequences, by lead byte: how many continuation bytes follow and the range
// the second byte must lie in. The narrowed ranges are what refuses overlong forms (E0, F0),
// surrogates (ED) and code points above U+10FFFF (F4); C0, C1 and F5..FF start no sequence.
struct LeadByte {
    unsigned char first, last;  // the lead bytes of this row
    std::size_t continuations;
    unsigned char secondLow, secondHigh;
};
constexpr LeadByte LeadBytes[] = {
    {0xC2, 0xDF, 1, 0x80, 0xBF}, {0xE0, 0xE0, 2, 0xA0, 0xBF}, {0xE1, 0xEC, 2, 0x80, 0xBF},
    {0xED, 0xED, 2, 0x80, 0x9F}, {0xEE, 0xEF, 2, 0x80, 0xBF}, {0xF0, 0xF0, 3, 0x90, 0xBF},
    {0xF1, 0xF3, 3, 0x80, 0xBF}, {0xF4, 0xF4, 3, 0x80, 0x8F},
};

// Decodes the character at the start of `text`: its length in bytes, or 0 when the bytes there
// are no well-formed UTF-8.
std::size_t DecodeUtf8(std::string_view text, std::uint32_t& cp) noexcept {
    const unsigned char lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) {
        cp = lead;
        return 1;
    }
    for (const LeadByte& row : LeadBytes) {
        if (lead < row.first || lead > row.last) continue;
        if (text.size() <= row.continuations) return 0;
        cp = lead & (0x3F >> row.continuations);
        for (std::size_t k = 1; k <= row.continuations; ++k) {
            const unsigned char c = static_cast<unsigned char>(text[k]);
            const bool fits =
                k == 1 ? c >= row.secondLow && c <= row.secondHigh : (c & 0xC0) == 0x80;
            if (!fits) return 0;
            cp = (cp << 6) | (c & 0x3F);
        }
        return row.continuations + 1;
    }
    return 0;
}

char ToCp1251(std::uint32_t cp) {
    if (cp < 0x80) return char(cp);
    for (std::size_t i = 0; i < HighHalf.size(); ++i)
        if (HighHalf[i] == cp && cp != 0xFFFD) return char(0x80 + i);
    return '?';
}

}  // namespace

std::string Cp1251ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (unsigned char b : text) PutUtf8(out, b < 0x80 ? b : HighHalf[b - 0x80]);
    return out;
}

std::string Utf8ToCp1251(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::uint32_t cp = 0;
        const std::size_t length = DecodeUtf8(text.substr(i), cp);
        if (length == 0) {
            out += '?';  // one per byte of an invalid sequence
            ++i;
            continue;
        }
        out += ToCp1251(cp);
        i += length;
    }
    return out;
}

}  // namespace vl
