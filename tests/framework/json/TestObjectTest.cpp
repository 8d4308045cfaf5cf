/*
 * Running one frame with a TestObject makes it log its type, its properties and the annotations
 * put beforehand into the static Attributes table, which the test clears afterwards so that later
 * tests do not inherit them.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "framework/json/TestObject.hpp"

TEST(TestObjectTest, LogsItsTypeAndPropertiesWithAnnotations) {
    engine::Runtime rt;
    engine::LogCapture log;
    TestObject::Attributes()["mName"] = {ZennSerializeAttribute("name")};
    engine::GameObject::Create("probe")->AddComponent<TestObject>();
    rt.Frame(1.0f / 60);
    std::vector<std::string> lines;
    for (auto& e : log.Entries())
        lines.push_back(e.text);
    const std::vector<std::string> expected = {"TestObject", " -mName", "   -ZennSerializeAttribute",
                                               "   -name", " -mNumber"};
    EXPECT_EQ(lines, expected);
    TestObject::Attributes().clear();
}
