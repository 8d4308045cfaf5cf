#include "game/profile/Profile.hpp"

std::string Profile::ToJsonString() const {
    return "{}";
}
void Profile::FromJsonString(const std::string&) {}
void Profile::MergeFromJsonStr(const std::string&) {}
