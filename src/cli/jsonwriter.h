#pragma once

// A small streaming JSON writer that keeps keys in the order they are written (the command
// line's output shapes are documented with their key order) and prints numbers exactly:
// integers in decimal, 32-bit floats in the shortest form that reads back to the same float.
// Output looks like `{"a": 1, "b": [true, null]}`.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

class JsonWriter {
public:
    // Writes to `out`, flushing its buffer whenever it grows past a few hundred kilobytes.
    explicit JsonWriter(FILE* out);
    ~JsonWriter();

    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view key);

    // Strings are UTF-8; bytes that do not form valid UTF-8 are written as U+FFFD.
    void String(std::string_view value);
    void Int(int64_t value);
    void UInt(uint64_t value);
    void Float(float value);   // shortest round-trip form of the float; null for NaN/infinity
    void Double(double value); // shortest round-trip form of the double
    void Bool(bool value);
    void Null();

    // Writes a line end and flushes everything to the stream. Returns false on a write error.
    bool Finish();

private:
    void BeforeValue();
    void Raw(std::string_view text);
    void FlushIfLarge();
    template <typename T> void Number(T value);

    FILE* m_out;
    std::string m_buffer;
    // One entry per open container: true once it holds an element.
    std::vector<bool> m_hasElement;
    bool m_afterKey = false;
    bool m_failed = false;
};

// Appends `value` as a quoted JSON string to `out` (same rules as JsonWriter::String).
void AppendJsonString(std::string& out, std::string_view value);
