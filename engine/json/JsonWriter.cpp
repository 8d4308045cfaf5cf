/*
 * Builds compact JSON text by appending to one string, with a stack of open scopes deciding what
 * may come next. Each value or opening bracket first goes through BeginValue, which refuses it or
 * adds the comma an array needs; in objects WritePropertyName places the comma and BeginValue uses
 * up the pending name. Refused calls log a warning and leave text and stack as they were. Closing
 * goes through EndScope, which checks that the bracket kind matches the innermost scope.
 */
#include "engine/json/JsonWriter.hpp"

#include <charconv>
#include <cmath>

#include "engine/base/Log.hpp"

namespace engine {
namespace {

// Appends the shortest round-trip digits of a floating value, marked as a real.
template <typename F>
void AppendReal(std::string& out, F value) {
    // F stays float or double so that to_chars picks the digits for that type: 0.1f gives "0.1",
    // while the same value widened to double would give "0.10000000149011612".
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof(buf), value);
    if (ec != std::errc()) {
        out += "null";
        return;
    }
    std::string_view digits(buf, static_cast<size_t>(end - buf));
    out += digits;
    // "1" would read back as a whole number; an exponent ("1e+20") already reads as a real.
    if (digits.find_first_of(".eE") == std::string_view::npos) out += ".0";
}

}  // namespace

void JsonWriter::Clear() {
    mText.clear();
    mStack.clear();
    // Without this reset BeginValue would refuse the next top-level value.
    mDone = false;
}

// Must run before any text of the value is appended, and exactly once per value, since success
// changes the state: it marks the top level as started, uses up the pending name or clears the
// array's empty flag.
bool JsonWriter::BeginValue(const char* what) {
    if (mStack.empty()) {
        if (mDone) {
            Log::Warning(std::string("JsonWriter: ") + what + " after the top-level value ignored");
            return false;
        }
        mDone = true;
        return true;
    }
    Scope& s = mStack.back();
    if (s.isObject) {
        if (!s.nameWritten) {
            Log::Warning(std::string("JsonWriter: ") + what +
                         " in an object without a property name ignored");
            return false;
        }
        s.nameWritten = false;  // the comma went before the name
        return true;
    }
    if (!s.empty) mText += ',';
    s.empty = false;
    return true;
}

void JsonWriter::WriteObjectStart() {
    if (!BeginValue("object start")) return;
    mText += '{';
    // The parent's flags were already updated by BeginValue, so after this scope is popped the
    // next sibling gets its comma.
    mStack.push_back(Scope{true, true, false});
}

void JsonWriter::WriteArrayStart() {
    if (!BeginValue("array start")) return;
    mText += '[';
    mStack.push_back(Scope{false, true, false});
}

void JsonWriter::EndScope(bool isObject) {
    const char* what = isObject ? "object end" : "array end";
    if (mStack.empty() || mStack.back().isObject != isObject) {
        Log::Warning(std::string("JsonWriter: ") + what + " without a matching start ignored");
        return;
    }
    if (mStack.back().nameWritten) {
        // Keep the text valid: the dangling name gets a null value.
        Log::Warning("JsonWriter: property name without a value; null written");
        // The flag needs no reset, as the scope holding it is popped next.
        mText += "null";
    }
    mStack.pop_back();
    mText += isObject ? '}' : ']';
}

void JsonWriter::WriteObjectEnd() {
    EndScope(true);
}
void JsonWriter::WriteArrayEnd() {
    EndScope(false);
}

void JsonWriter::WritePropertyName(std::string_view name) {
    if (mStack.empty() || !mStack.back().isObject) {
        Log::Warning("JsonWriter: property name \"" + std::string(name) + "\" outside an object ignored");
        return;
    }
    Scope& s = mStack.back();
    if (s.nameWritten) {
        Log::Warning("JsonWriter: property name \"" + std::string(name) + "\" after another name ignored");
        return;
    }
    // For {"a":1,"b":2} the comma is due here, before "b"; BeginValue adds none inside objects.
    if (!s.empty) mText += ',';
    s.empty = false;
    s.nameWritten = true;
    AppendString(name);
    mText += ':';
}

void JsonWriter::WriteValue(bool value) {
    if (BeginValue("value")) mText += value ? "true" : "false";
}

void JsonWriter::WriteValue(int64_t value) {
    if (!BeginValue("value")) return;
    // The longest int64_t, -9223372036854775808, takes 20 characters, so the conversion always
    // fits and ec needs no check.
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof(buf), value);
    mText.append(buf, end);
}

void JsonWriter::WriteValue(uint64_t value) {
    if (!BeginValue("value")) return;
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof(buf), value);
    mText.append(buf, end);
}

void JsonWriter::WriteValue(float value) {
    if (!BeginValue("value")) return;
    // BeginValue has already written the comma or used up the name, so something must follow;
    // returning without text would leave "a": with no value.
    if (!std::isfinite(value)) {
        Log::Warning("JsonWriter: non-finite float written as null");
        mText += "null";
        return;
    }
    AppendReal(mText, value);
}

void JsonWriter::WriteValue(double value) {
    if (!BeginValue("value")) return;
    if (!std::isfinite(value)) {
        Log::Warning("JsonWriter: non-finite double written as null");
        mText += "null";
        return;
    }
    AppendReal(mText, value);
}

void JsonWriter::WriteValue(std::string_view value) {
    if (BeginValue("value")) AppendString(value);
}

void JsonWriter::WriteNull() {
    if (BeginValue("value")) mText += "null";
}

void JsonWriter::AppendString(std::string_view text) {
    static const char kHex[] = "0123456789abcdef";
    mText += '"';
    for (char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and would pass the < 0x20 test as
        // control characters.
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                mText += "\\\"";
                break;
            case '\\':
                mText += "\\\\";
                break;
            case '\b':
                mText += "\\b";
                break;
            case '\f':
                mText += "\\f";
                break;
            case '\n':
                mText += "\\n";
                break;
            case '\r':
                mText += "\\r";
                break;
            case '\t':
                mText += "\\t";
                break;
            default:
                if (u < 0x20) {
                    mText += "\\u00";
                    mText += kHex[u >> 4];
                    mText += kHex[u & 0xF];
                } else {
                    mText += c;  // UTF-8 bytes pass through unchanged
                }
        }
    }
    mText += '"';
}

}  // namespace engine
