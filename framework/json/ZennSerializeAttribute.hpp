#pragma once
// An annotation on a serialisable field carrying the name it is stored under. A development
// experiment: only the reflection test object reads it.
#include <string>
#include <utility>

class ZennSerializeAttribute {
public:
    explicit ZennSerializeAttribute(std::string name) : mSerializeName(std::move(name)) {}

    std::string mSerializeName;  // the key the annotated field is written under
};
