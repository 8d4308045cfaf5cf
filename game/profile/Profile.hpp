#pragma once
// Profile: the player's persistent record. (Placeholder: the record is being written.)
#include <cstdint>
#include <string>

class Profile {
public:
    int32_t mVersion = 0;  // save counter: +1 on every save

    std::string ToJsonString() const;
    void FromJsonString(const std::string& text);
    void MergeFromJsonStr(const std::string& text);
};
