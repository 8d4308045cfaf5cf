#pragma once
// TestObject: a development experiment in reflection. When it starts it logs its type name, then
// each property of its registered type with the annotations attached to it.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "framework/json/ZennSerializeAttribute.hpp"

class TestObject : public engine::Component {
public:
    std::string mName;  // a sample text property
    int mNumber = 0;    // a sample whole-number property

    // Annotations per property name; the experiment lists what is attached here.
    static std::map<std::string, std::vector<ZennSerializeAttribute>>& Attributes();

    void Start() override;
};
