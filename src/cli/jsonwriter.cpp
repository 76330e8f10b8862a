/*
 * Builds JSON text in a memory buffer and writes it to a FILE through WriteText. Each value method
 * first calls BeforeValue, which reads a stack of per-container flags and the after-key flag to
 * decide whether a ", " goes before the value. Closing a container writes the buffer out once it
 * has reached the flush threshold. Write errors from those flushes are remembered and returned by
 * Finish, which must come last; the destructor only writes what is left and reports nothing.
 */
#include "cli/jsonwriter.h"

#include "cli/output.h"
#include "util/casefold.h"

#include <charconv>
#include <cmath>
#include <type_traits>

namespace {

// Checked only when a container closes, so the buffer can pass this size by one container's text;
// the constructor reserves twice this much.
constexpr size_t kFlushThreshold = 256 * 1024;

} // namespace

void AppendJsonString(std::string& out, std::string_view value) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    const auto* const begin = reinterpret_cast<const unsigned char*>(value.data());
    auto p = begin;
    auto end = p + value.size();
    while (p < end) {
        unsigned char c = *p;
        // A byte from 0x80 up starts a sequence copied whole when Utf8SequenceLength gives it a
        // nonzero length; a length of 0 writes the three bytes of U+FFFD and resumes at the next
        // byte.
        if (c >= 0x80) {
            size_t n = Utf8SequenceLength(value, size_t(p - begin));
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

// A value right after a key gets no separator, since Key already marked the container. At the top
// level the stack is empty and nothing is written. E.g. in {"a": 1, "b": 2}, Key("b") finds the
// flag true and writes ", ".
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
        // JSON has no NaN or infinity, so they are written as null; integers skip this test.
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
// Formatting as float rather than double makes 0.1f print as 0.1, not 0.10000000149011612.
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

// Returns false if any flush since construction failed, or if this last write or the stream flush
// fails. The buffer is cleared so the destructor writes nothing again.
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
