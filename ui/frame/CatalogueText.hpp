#pragma once
// Catalogue texts by the profile's language: records carry one text per language (English, French,
// Italian, German, Spanish for the languages 0 to 4). For any other language value there is none,
// and a label keeps its previous text.
#include <cstdint>
#include <string>

inline const std::string* TextForLanguage(int32_t language, const std::string& english,
                                          const std::string& french, const std::string& italian,
                                          const std::string& german, const std::string& spanish) {
    switch (language) {
        case 0:
            return &english;
        case 1:
            return &french;
        case 2:
            return &italian;
        case 3:
            return &german;
        case 4:
            return &spanish;
        default:
            return nullptr;
    }
}
