/*
 * Loads a resource as one string and cuts it into lines in split; the queue form is a copy of the
 * list form. Empty text gives an empty list.
 */
#include "menus/dialogue/Resources_LoadText.hpp"

#include "platform/storage/TextResource.hpp"

std::vector<std::string> Resources_LoadText::LoadText_List_CN(const std::string& name) {
    return split(bc::TextResource::load(name));
}

std::deque<std::string> Resources_LoadText::LoadText_Queue_CN(const std::string& name) {
    std::vector<std::string> list = LoadText_List_CN(name);
    return {list.begin(), list.end()};
}

std::vector<std::string> Resources_LoadText::split(const std::string& text) {
    // Characters are whole UTF-8 sequences, so a multi-byte character is never cut into entries.
    std::vector<std::string> list;
    size_t newlines = 0;
    for (size_t i = 0; i < text.size();) {
        size_t len = 1;
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0xF0)
            len = 4;
        else if (c >= 0xE0)
            len = 3;
        else if (c >= 0xC0)
            len = 2;
        // A sequence cut short by the end of the text is taken as far as it goes, since substr
        // stops there.
        std::string ch = text.substr(i, len);
        i += len;
        if (ch == "\n") {
            ++newlines;
            continue;
        }
        if (ch == " ") ch = no_breaking_space;
        // The entry being filled has the index newlines. For ab, a line break and cd, a opens
        // entry 0 and b joins it; after the break, one entry is not more than one newline, so c
        // opens entry 1.
        if (list.size() > newlines)
            list.back() += ch;
        else
            list.push_back(ch);
    }
    return list;
}
