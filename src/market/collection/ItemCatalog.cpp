/*
 * Turns the JSON item list into catalogue entries and hands their records out as two lists. load
 * fetches the asset text and passes it to parse, which runs readList over the weapon array and
 * then the collectible array, so both kinds share one vector and a flag tells them apart. An entry
 * without a numeric BronF costs only that entry, and a key that holds no array costs only that
 * list.
 */
#include "market/collection/ItemCatalog.hpp"

#include <algorithm>

#include "platform/core/Assets.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/TemplateLibrary.hpp"
#include "platform/storage/JsonIO.hpp"

using nlohmann::ordered_json;

namespace {
bc::GameObject* findTemplate(const std::string& name) {
    if (name.empty()) return nullptr;
    // Only look up templates that exist, so items whose templates are still to come stay quiet.
    static const std::vector<std::string> available = bc::TemplateLibrary::get().availableNames();
    // The name list is taken once, at the first non-empty name, so a template added later is not
    // found.
    if (std::find(available.begin(), available.end(), name) == available.end()) return nullptr;
    return bc::TemplateLibrary::get().find(name);
}

// Skipped entries leave no gap in out, so a position there can differ from the array index that
// the log lines give.
void readList(const ordered_json& doc, const char* key, bool weapon, std::vector<ItemCatalog::Entry>& out,
              const std::string& file) {
    auto it = doc.find(key);
    if (it == doc.end() || !it->is_array()) {
        bc::logError(file + ": \"" + key + "\" must be an array");
        return;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        const ordered_json& e = (*it)[i];
        const std::string where = file + ": " + key + "[" + std::to_string(i) + "]";
        // The null default makes a missing BronF fail the same number test as a mistyped one. The
        // object test has to come first, because value() throws on anything else.
        if (!e.is_object() || !e.value("BronF", ordered_json()).is_number()) {
            bc::logError(where + " needs an object with a numeric BronF");
            continue;
        }
        ItemCatalog::Entry entry;
        entry.weapon = weapon;
        entry.name = e.value("name", std::string());
        entry.icon = e.value("icon", std::string());
        entry.templateName = e.value("template", std::string());
        entry.record.introduction = e.value("introduction", std::string());
        entry.record.BronF = e["BronF"].get<float>();
        entry.record.unlock = e.value("unlock", false);
        entry.record.youHave = e.value("youHave", 0);
        entry.record.MoneyUpRandomRate = e.value("MoneyUpRandomRate", 0.f);
        entry.record.CollectionItem.reset(findTemplate(entry.templateName));
        out.push_back(std::move(entry));
    }
}
}  // namespace

ItemCatalog ItemCatalog::load(const std::string& relativePath) {
    auto text = bc::readAssetText(relativePath);
    if (!text) {
        bc::logError("item catalogue " + relativePath + " is missing");
        return {};
    }
    return parse(*text, relativePath);
}

ItemCatalog ItemCatalog::parse(const std::string& text, const std::string& fileName) {
    ItemCatalog c;
    ordered_json doc;
    std::string error;
    if (!bc::JsonIO::parse(text, doc, &error) || !doc.is_object()) {
        // An empty error means the text parsed but its root is something else, such as an array.
        bc::logError(fileName + ": " + (error.empty() ? std::string("not an object") : error));
        return c;
    }
    readList(doc, "weaponItems", true, c.m_entries, fileName);
    readList(doc, "collectionItems", false, c.m_entries, fileName);
    return c;
}

std::vector<CollectionItem_Lit> ItemCatalog::weaponItems() const {
    std::vector<CollectionItem_Lit> out;
    // Filtering keeps file order, so the first weapon in the file stays first in the list.
    for (const auto& e : m_entries)
        if (e.weapon) out.push_back(e.record);
    return out;
}

std::vector<CollectionItem_Lit> ItemCatalog::collectionItems() const {
    std::vector<CollectionItem_Lit> out;
    for (const auto& e : m_entries)
        if (!e.weapon) out.push_back(e.record);
    return out;
}
