#pragma once
// A streaming JSON writer: the caller opens and closes objects and arrays and writes property
// names and values in order; the writer adds commas and quotes and escapes text. Output is compact.
//
// Floating values are always written as reals (1.0f gives "1.0", never "1") with the shortest
// digits that read back to the same float or double. NaN and infinities, which JSON cannot hold,
// are written as null with a warning. A call that does not fit the structure (a value inside an
// object without a property name, a close without an open, a second top-level value) is logged
// and ignored, so the text stays valid JSON.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JsonWriter {
public:
    void WriteObjectStart();
    void WriteObjectEnd();
    void WriteArrayStart();
    void WriteArrayEnd();
    void WritePropertyName(std::string_view name);

    void WriteValue(bool value);
    void WriteValue(int value) { WriteValue(static_cast<int64_t>(value)); }
    void WriteValue(int64_t value);
    void WriteValue(unsigned value) { WriteValue(static_cast<uint64_t>(value)); }
    void WriteValue(uint64_t value);
    void WriteValue(float value);
    void WriteValue(double value);
    void WriteValue(std::string_view value);
    void WriteValue(const char* value) { WriteValue(std::string_view(value ? value : "")); }
    void WriteValue(const std::string& value) { WriteValue(std::string_view(value)); }
    void WriteNull();

    // The text written so far.
    const std::string& ToString() const { return mText; }
    // True when exactly one top-level value has been written and every object and array is closed.
    bool IsComplete() const { return mDone && mStack.empty(); }
    // Starts over with an empty text.
    void Clear();

private:
    struct Scope {
        bool isObject = false;     // object (names and values) or array (values only)
        bool empty = true;         // nothing written in it yet, so no comma is due
        bool nameWritten = false;  // object only: a property name waits for its value
    };

    // Prepares the text for a value (comma, checks); false when a value is not allowed here.
    bool BeginValue(const char* what);
    void EndScope(bool isObject);
    void AppendString(std::string_view text);

    std::string mText;          // the output
    std::vector<Scope> mStack;  // open objects and arrays, innermost last
    bool mDone = false;         // the top-level value has been started
};

}  // namespace engine
