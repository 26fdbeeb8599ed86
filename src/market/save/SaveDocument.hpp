#pragma once
#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "market/save/SaveData.hpp"

// The save file's document: exact key order on the way out, field by field on the way in, so a
// damaged or hand-edited field falls back to the fresh record's value instead of losing the rest.
class SaveDocument {
  public:
    static nlohmann::ordered_json encode(const SaveData& d);
    static nlohmann::ordered_json encode(const SaveModle_Test& d);
    static nlohmann::ordered_json encode(const CollectionItem_Lit& item);

    // Overwrites the fields present and well-formed in doc; each refused field adds a line to issues.
    static void decode(const nlohmann::ordered_json& doc, SaveData& out, std::vector<std::string>* issues);
    static void decode(const nlohmann::ordered_json& doc, SaveModle_Test& out,
                       std::vector<std::string>* issues);

    // The stable id written for a template reference: a hash of the template's name, 0 for none.
    static int instanceID(const bc::Ref<bc::GameObject>& t);

    // The configured record at a list position (or null): loaded records take its template, and its
    // weight when the saved weight is unusable. The market installs it.
    using TemplateBinder = std::function<const CollectionItem_Lit*(size_t index)>;
    static void setTemplateBinder(TemplateBinder binder);
    // Changes with every setTemplateBinder, so decoded copies know to bind again.
    static unsigned binderGeneration();
};
