/*
 * Turns the save records into ordered JSON and back, keeping what it can of a damaged document.
 * Encoding builds objects key by key; decoding looks up the same keys through the read helpers,
 * which leave the target untouched and report through note when a value does not fit. List entries
 * also go through decodeItem, which asks the installed binder for the configured record at the
 * same position, and alignCounts then runs over the finished list. The binder and its generation
 * are shared by the whole process without a lock, so the binder must be in place before a decode
 * that needs it.
 */
#include "market/save/SaveDocument.hpp"

#include <cmath>
#include <limits>

#include "platform/storage/JsonIO.hpp"

using nlohmann::ordered_json;

namespace {
// Empty until setTemplateBinder runs; decodeItem then has no configured record and leaves the
// template reference as constructed.
SaveDocument::TemplateBinder g_binder;
unsigned g_binderGeneration = 0;

// A null list means the caller wants no report; the value is refused all the same.
void note(std::vector<std::string>* issues, const std::string& where, const char* what) {
    if (issues) issues->push_back(where + ": " + what);
}

// An absent key is no issue: out keeps the value the caller put there, just as it does for a
// refused one.
void readInt(const ordered_json& o, const char* key, int& out, const std::string& where,
             std::vector<std::string>* issues) {
    auto it = o.find(key);
    if (it == o.end()) return;
    const std::string at = where + key;
    // The library counts an unsigned number as an integer too, so this test comes first: read as
    // int64_t, a huge unsigned value could wrap to one that passes the range check. 3000000000
    // lands here and is refused, while -5 goes on to the next branch.
    if (it->is_number_unsigned()) {
        auto v = it->get<uint64_t>();
        if (v <= uint64_t(std::numeric_limits<int>::max()))
            out = int(v);
        else
            note(issues, at, "out of range");
    } else if (it->is_number_integer()) {
        auto v = it->get<int64_t>();
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            out = int(v);
        else
            note(issues, at, "out of range");
    } else if (it->is_number_float()) {
        // 5.0 is taken as 5 and 5.5 is refused. The range is checked before the cast, because
        // casting a double that does not fit an int is undefined.
        double v = it->get<double>();
        if (std::isfinite(v) && v == std::trunc(v) && v >= std::numeric_limits<int>::min() &&
            v <= std::numeric_limits<int>::max())
            out = int(v);
        else
            note(issues, at, "not a whole number in range");
    } else {
        note(issues, at, "not a number");
    }
}

// False when the field is present but unusable.
bool readFloat(const ordered_json& o, const char* key, float& out, const std::string& where,
               std::vector<std::string>* issues) {
    auto it = o.find(key);
    if (it == o.end()) return true;
    if (!it->is_number()) {
        note(issues, where + key, "not a number");
        return false;
    }
    // Checked after narrowing: 1e39 is a finite double but becomes infinity as a float.
    float v = float(it->get<double>());
    if (!std::isfinite(v)) {
        note(issues, where + key, "not a finite float");
        return false;
    }
    out = v;
    return true;
}

void readBool(const ordered_json& o, const char* key, bool& out, const std::string& where,
              std::vector<std::string>* issues) {
    auto it = o.find(key);
    if (it == o.end()) return;
    if (!it->is_boolean()) return note(issues, where + key, "not true or false");
    out = it->get<bool>();
}

void readString(const ordered_json& o, const char* key, std::string& out, const std::string& where,
                std::vector<std::string>* issues) {
    auto it = o.find(key);
    if (it == o.end()) return;
    if (!it->is_string()) return note(issues, where + key, "not a string");
    out = it->get<std::string>();
}

CollectionItem_Lit decodeItem(const ordered_json& o, size_t index, std::vector<std::string>* issues) {
    CollectionItem_Lit item;
    const CollectionItem_Lit* configured = g_binder ? g_binder(index) : nullptr;
    // Stays true when BronF is absent, so the record then keeps its default weight. The configured
    // weight steps in when the field is unusable or the whole entry is not an object.
    bool weightOk = true;
    const std::string where = "collectionItems_tatol[" + std::to_string(index) + "].";
    if (!o.is_object()) {
        // Kept as a fresh record so that the records after it stay at their positions.
        note(issues, where.substr(0, where.size() - 1), "not an object");
        weightOk = false;
    } else {
        readInt(o, "_ID", item._ID, where, issues);
        readString(o, "introduction", item.introduction, where, issues);
        readBool(o, "unlock", item.unlock, where, issues);
        readInt(o, "youHave", item.youHave, where, issues);
        weightOk = readFloat(o, "BronF", item.BronF, where, issues);
        readFloat(o, "BronF_InTotal", item.BronF_InTotal, where, issues);
        readInt(o, "startMoney", item.startMoney, where, issues);
        readInt(o, "nowMoney", item.nowMoney, where, issues);
        readInt(o, "MoneyUpDownOffset", item.MoneyUpDownOffset, where, issues);
        readFloat(o, "MoneyUpRandomRate", item.MoneyUpRandomRate, where, issues);
    }
    // The saved instanceID is not read back: the template follows from the list position alone, so
    // reordering the configured list changes which template a saved record gets.
    if (configured) {
        item.CollectionItem = configured->CollectionItem;
        if (!weightOk) item.BronF = configured->BronF;
    }
    return item;
}
}  // namespace

int SaveDocument::instanceID(const bc::Ref<bc::GameObject>& t) {
    bc::GameObject* o = t.get();
    if (!o) return 0;
    // FNV-1a over the name, kept positive: the same template gives the same id on every start.
    uint32_t h = 2166136261u;
    // The unsigned char keeps bytes above 127 from being sign-extended into h, and the uint32_t
    // product wraps as the hash needs. Changing either would change the ids written for existing
    // names.
    for (unsigned char c : o->name()) h = (h ^ c) * 16777619u;
    int id = int(h & 0x7fffffffu);
    // 0 already stands for a missing template, so a name that hashes to 0 gets 1.
    return id == 0 ? 1 : id;
}

ordered_json SaveDocument::encode(const CollectionItem_Lit& item) {
    // ordered_json keeps insertion order, so the order of these assignments is the key order in
    // the file.
    ordered_json o = ordered_json::object();
    o["_ID"] = item._ID;
    o["CollectionItem"] = ordered_json{{"instanceID", instanceID(item.CollectionItem)}};
    o["introduction"] = item.introduction;
    o["unlock"] = item.unlock;
    o["youHave"] = item.youHave;
    o["BronF"] = bc::JsonIO::floatValue(item.BronF);
    o["BronF_InTotal"] = bc::JsonIO::floatValue(item.BronF_InTotal);
    o["startMoney"] = item.startMoney;
    o["nowMoney"] = item.nowMoney;
    o["MoneyUpDownOffset"] = item.MoneyUpDownOffset;
    o["MoneyUpRandomRate"] = bc::JsonIO::floatValue(item.MoneyUpRandomRate);
    return o;
}

ordered_json SaveDocument::encode(const SaveData& d) {
    ordered_json doc = ordered_json::object();
    doc["Money"] = d.Money;
    // Made an array up front: a default-constructed value with nothing pushed into it would be
    // written as null.
    ordered_json list = ordered_json::array();
    for (const auto& item : d.collectionItems_tatol) list.push_back(encode(item));
    doc["collectionItems_tatol"] = std::move(list);
    doc["MyBombNum"] = d.MyBombNum;
    return doc;
}

ordered_json SaveDocument::encode(const SaveModle_Test& d) {
    return ordered_json{{"num", d.num}};
}

namespace {
// No count is below 0, and the bomb record holds the stock: every writer keeps the two equal, so a
// file where they differ was edited or written by a faulty build, and the stock is the one kept.
void alignCounts(SaveData& d, std::vector<std::string>* issues) {
    // Clamped before the comparison further down, so that a negative stock is not copied into the
    // first record.
    if (d.MyBombNum < 0) {
        note(issues, "MyBombNum", "below 0, read as 0");
        d.MyBombNum = 0;
    }
    for (size_t i = 0; i < d.collectionItems_tatol.size(); ++i)
        if (d.collectionItems_tatol[i].youHave < 0) {
            note(issues, "collectionItems_tatol[" + std::to_string(i) + "].youHave", "below 0, read as 0");
            d.collectionItems_tatol[i].youHave = 0;
        }
    // With MyBombNum at 40 and 25 in the first record, the record becomes 40.
    if (!d.collectionItems_tatol.empty() && d.collectionItems_tatol.front().youHave != d.MyBombNum) {
        const std::string what = std::to_string(d.collectionItems_tatol.front().youHave) +
                                 " differs from MyBombNum, read as " + std::to_string(d.MyBombNum);
        note(issues, "collectionItems_tatol[0].youHave", what.c_str());
        d.collectionItems_tatol.front().youHave = d.MyBombNum;
    }
}
}  // namespace

void SaveDocument::decode(const ordered_json& doc, SaveData& out, std::vector<std::string>* issues) {
    if (!doc.is_object()) return note(issues, "document", "not an object");
    readInt(doc, "Money", out.Money, "", issues);
    readInt(doc, "MyBombNum", out.MyBombNum, "", issues);
    auto it = doc.find("collectionItems_tatol");
    // Without a list, out keeps the one it came with; an empty array, by contrast, clears it
    // below.
    if (it == doc.end() || it->is_null()) return;
    if (!it->is_array()) return note(issues, "collectionItems_tatol", "not an array");
    out.collectionItems_tatol.clear();
    out.collectionItems_tatol.reserve(it->size());
    // The index is the position the binder is asked about, so one entry must yield one record,
    // broken or not.
    for (size_t i = 0; i < it->size(); ++i)
        out.collectionItems_tatol.push_back(decodeItem((*it)[i], i, issues));
    alignCounts(out, issues);
}

void SaveDocument::decode(const ordered_json& doc, SaveModle_Test& out, std::vector<std::string>* issues) {
    if (!doc.is_object()) return note(issues, "document", "not an object");
    readInt(doc, "num", out.num, "", issues);
}

void SaveDocument::setTemplateBinder(TemplateBinder binder) {
    g_binder = std::move(binder);
    // Unsigned, so it may wrap: compare generations for inequality, not for order.
    ++g_binderGeneration;
}

unsigned SaveDocument::binderGeneration() {
    return g_binderGeneration;
}
