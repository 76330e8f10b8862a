#include "cli/jsonwriter.h"

#include "cli/output.h"

#include <charconv>
#include <cmath>
#include <type_traits>

namespace {

constexpr size_t kFlushThreshold = 256 * 1024;

// Length of the valid UTF-8 sequence at `p`, or 0 when the bytes there are not valid UTF-8.
size_t Utf8SequenceLength(const unsigned char* p, const unsigned char* end) {
    unsigned char c = p[0];
    size_t n;
    uint32_t cp;
    if (c < 0x80) {
        return 1;
    } else if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    if (size_t(end - p) < n) {
        return 0;
    }
    for (size_t i = 1; i < n; ++i) {
        if ((p[i] & 0xC0) != 0x80) {
            return 0;
        }
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    // Overlong forms, surrogates and code points beyond U+10FFFF are not valid.
    if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF)) {
        return 0;
    }
    return n;
}

} // namespace

void AppendJsonString(std::string& out, std::string_view value) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    auto p = reinterpret_cast<const unsigned char*>(value.data());
    auto end = p + value.size();
    while (p < end) {
        unsigned char c = *p;
        if (c >= 0x80) {
            size_t n = Utf8SequenceLength(p, end);
            if (n == 0) {
                out += "\xEF\xBF\xBD";
                ++p;
            } else {
                out.append(reinterpret_cast<const char*>(p), n);
                p += n;
            }
            continue;
        }
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        default:
            if (c < 0x20 || c == 0x7F) {
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 15];
            } else {
                out += char(c);
            }
        }
        ++p;
    }
    out += '"';
}

JsonWriter::JsonWriter(FILE* out) : m_out(out) {
    m_buffer.reserve(kFlushThreshold * 2);
}

JsonWriter::~JsonWriter() {
    if (!m_buffer.empty() && m_out != nullptr) {
        WriteText(m_out, m_buffer);
    }
}

void JsonWriter::Raw(std::string_view text) {
    m_buffer.append(text);
}

void JsonWriter::FlushIfLarge() {
    if (m_buffer.size() >= kFlushThreshold) {
        if (!WriteText(m_out, m_buffer)) {
            m_failed = true;
        }
        m_buffer.clear();
    }
}

void JsonWriter::BeforeValue() {
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (!m_hasElement.empty()) {
        if (m_hasElement.back()) {
            Raw(", ");
        }
        m_hasElement.back() = true;
    }
}

void JsonWriter::BeginObject() {
    BeforeValue();
    Raw("{");
    m_hasElement.push_back(false);
}

void JsonWriter::EndObject() {
    m_hasElement.pop_back();
    Raw("}");
    FlushIfLarge();
}

void JsonWriter::BeginArray() {
    BeforeValue();
    Raw("[");
    m_hasElement.push_back(false);
}

void JsonWriter::EndArray() {
    m_hasElement.pop_back();
    Raw("]");
    FlushIfLarge();
}

void JsonWriter::Key(std::string_view key) {
    BeforeValue();
    AppendJsonString(m_buffer, key);
    Raw(": ");
    m_afterKey = true;
}

void JsonWriter::String(std::string_view value) {
    BeforeValue();
    AppendJsonString(m_buffer, value);
}

template <typename T> void JsonWriter::Number(T value) {
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) {
            Null();
            return;
        }
    }
    BeforeValue();
    // to_chars gives integers in decimal and floating-point values in their shortest
    // round-trip form for their own type.
    char buf[48];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    m_buffer.append(buf, r.ptr);
}

void JsonWriter::Int(int64_t value) {
    Number(value);
}
void JsonWriter::UInt(uint64_t value) {
    Number(value);
}
void JsonWriter::Float(float value) {
    Number(value);
}
void JsonWriter::Double(double value) {
    Number(value);
}

void JsonWriter::Bool(bool value) {
    BeforeValue();
    Raw(value ? "true" : "false");
}

void JsonWriter::Null() {
    BeforeValue();
    Raw("null");
}

bool JsonWriter::Finish() {
    Raw("\n");
    if (!m_buffer.empty() && !WriteText(m_out, m_buffer)) {
        m_failed = true;
    }
    m_buffer.clear();
    if (!FlushText(m_out)) {
        m_failed = true;
    }
    return !m_failed;
}
