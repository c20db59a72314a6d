#include "core/item_categories.h"

#include <algorithm>
#include <cwchar>
#include <iterator>

namespace {

constexpr wchar_t kAssociationDatabase[] = L"CategoryAssocDB";
constexpr wchar_t kCategoryDatabase[] = L"CategoryMainDB";
constexpr CEPROPID kAssociationItem = 0x00010013;      // UI4: the item's object id
constexpr CEPROPID kAssociationCategory = 0x00020003;  // I4: the category id
constexpr CEPROPID kCategoryId = 0x00010066;           // auto-numbered
constexpr CEPROPID kCategoryName = 0x0002001F;
constexpr WORD kCategoryKeyFlags = 0x200;
constexpr wchar_t kNameSeparator[] = L", ";

HANDLE OpenSorted(LPCWSTR name, CEPROPID first, CEPROPID second)
{
    SORTORDERSPECEX sort = {};
    sort.wVersion = SORTORDERSPECEX_VERSION;
    sort.wNumProps = second ? 2 : 1;
    sort.wKeyFlags = kCategoryKeyFlags;
    sort.rgPropID[0] = first;
    sort.rgPropID[1] = second;
    CEOID oid = 0;
    HANDLE database =
        CeOpenDatabaseInSession(DiarySession, &DiaryVolume, &oid, const_cast<LPWSTR>(name), &sort, 0, nullptr);
    return database == INVALID_HANDLE_VALUE ? nullptr : database;
}

// For a walk of every record: in insertion order, which needs no sort keys,
// each read moving on to the next record, so that a record takes one call.
HANDLE OpenForWalk(LPCWSTR name)
{
    CEOID oid = 0;
    HANDLE database = CeOpenDatabaseInSession(DiarySession, &DiaryVolume, &oid, const_cast<LPWSTR>(name), nullptr,
                                              CEDB_AUTOINCREMENT, nullptr);
    if (database == INVALID_HANDLE_VALUE)
        return nullptr;
    CeSeekDatabaseEx(database, CEDB_SEEK_BEGINNING, 0, 0, nullptr);
    return database;
}

// Positions the database on the first record whose sort key starts with the
// value (a value seek starts from the first record); false when none has.
bool SeekFirst(HANDLE database, CEPROPVAL value)
{
    return CeSeekDatabaseEx(database, CEDB_SEEK_VALUEFIRSTEQUAL, reinterpret_cast<DWORD_PTR>(&value), 1, nullptr) != 0;
}

const CEPROPVAL* FindValue(const BYTE* buffer, WORD count, CEPROPID id)
{
    const CEPROPVAL* values = reinterpret_cast<const CEPROPVAL*>(buffer);
    for (WORD i = 0; i < count; ++i) {
        if (values[i].propid == id)
            return &values[i];
    }
    return nullptr;
}

// Appends the separator (unless the text is empty) and the name when both
// fit whole in textChars, terminator included; false, with nothing
// appended, when they do not.
bool AppendName(std::wstring& text, size_t textChars, const std::wstring& name)
{
    constexpr size_t kSeparatorChars = std::size(kNameSeparator) - 1;
    size_t separator = text.empty() ? 0 : kSeparatorChars;
    if (text.size() + separator + name.size() >= textChars)
        return false;
    text.append(kNameSeparator, separator);
    text.append(name);
    return true;
}

// A slot of the index by item, from the item's bits spread over the word.
uint32_t ItemSlot(CEOID item, int bits)
{
    return static_cast<uint32_t>(item * 0x9E3779B9u) >> (32 - bits);
}

}  // namespace

bool ItemCategoryReader::ByItemThenCategory(const Association& a, const Association& b)
{
    return a.item != b.item ? a.item < b.item : a.category < b.category;
}

ItemCategoryReader::ItemCategoryReader(Use use)
    : associationDatabase_(use == kManyItems
                               ? OpenForWalk(kAssociationDatabase)
                               : OpenSorted(kAssociationDatabase, kAssociationItem, kAssociationCategory)),
      categoryDatabase_(use == kManyItems ? OpenForWalk(kCategoryDatabase)
                                          : OpenSorted(kCategoryDatabase, kCategoryId, 0))
{
    if (use == kManyItems) {
        ReadAllAssociations();
        ReadAllNames();
    }
}

// Every association, read in insertion order, then put by item, the ids in
// category-id order.
void ItemCategoryReader::ReadAllAssociations()
{
    allAssociationsRead_ = true;
    if (!associationDatabase_)
        return;
    WORD properties = 0;
    while (ReadNext(associationDatabase_, &properties)) {
        const CEPROPVAL* owner = FindValue(buffer_, properties, kAssociationItem);
        const CEPROPVAL* category = FindValue(buffer_, properties, kAssociationCategory);
        if (owner && category)
            associations_.push_back({owner->val.ulVal, category->val.lVal});
    }
    // The lookup relies on this order, which items saved one after another
    // mostly leave already.
    if (!std::is_sorted(associations_.begin(), associations_.end(), ByItemThenCategory))
        std::sort(associations_.begin(), associations_.end(), ByItemThenCategory);
    IndexAssociationsByItem();
}

void ItemCategoryReader::IndexAssociationsByItem()
{
    auto startsItem = [this](size_t at) { return at == 0 || associations_[at].item != associations_[at - 1].item; };
    size_t items = 0;
    for (size_t at = 0; at < associations_.size(); ++at)
        items += startsItem(at);
    // At most half the slots taken, so that a probe ends soon.
    itemSlotBits_ = 1;
    while ((size_t{1} << itemSlotBits_) < 2 * items)
        ++itemSlotBits_;
    firstByItem_.assign(size_t{1} << itemSlotBits_, 0);
    const uint32_t last = static_cast<uint32_t>(firstByItem_.size() - 1);
    for (size_t at = 0; at < associations_.size(); ++at) {
        if (!startsItem(at))
            continue;
        uint32_t slot = ItemSlot(associations_[at].item, itemSlotBits_);
        while (firstByItem_[slot] != 0)
            slot = (slot + 1) & last;
        firstByItem_[slot] = static_cast<uint32_t>(at + 1);
    }
}

// The position of the item's first association; past the end when it has none.
size_t ItemCategoryReader::FirstAssociationOf(CEOID itemOid) const
{
    if (firstByItem_.empty())
        return associations_.size();
    const uint32_t last = static_cast<uint32_t>(firstByItem_.size() - 1);
    for (uint32_t slot = ItemSlot(itemOid, itemSlotBits_); firstByItem_[slot] != 0; slot = (slot + 1) & last) {
        size_t at = firstByItem_[slot] - 1;
        if (associations_[at].item == itemOid)
            return at;
    }
    return associations_.size();
}

// Every category's name, in one walk instead of a seek per category. Of two
// records with one id the first stored is taken, as a seek would find it.
void ItemCategoryReader::ReadAllNames()
{
    allNamesRead_ = true;
    if (!categoryDatabase_)
        return;
    WORD properties = 0;
    while (ReadNext(categoryDatabase_, &properties)) {
        const CEPROPVAL* id = FindValue(buffer_, properties, kCategoryId);
        const CEPROPVAL* name = FindValue(buffer_, properties, kCategoryName);
        if (id)
            names_.emplace(id->val.lVal, name && name->val.lpwstr ? name->val.lpwstr : L"");
    }
}

// The next record of a walk into the buffer; false after the last.
bool ItemCategoryReader::ReadNext(HANDLE database, WORD* properties)
{
    return CeReadRecordPropsEx(database, CEDB_ALLOWREALLOC, properties, nullptr, &buffer_, &bufferSize_, nullptr) != 0;
}

ItemCategoryReader::~ItemCategoryReader()
{
    LocalFree(buffer_);
    if (associationDatabase_)
        CloseHandle(associationDatabase_);
    if (categoryDatabase_)
        CloseHandle(categoryDatabase_);
}

// The ids of the item's categories, in id order (the sort order's second key).
int ItemCategoryReader::ReadCategoryIds(CEOID itemOid, long* ids)
{
    if (allAssociationsRead_) {
        int count = 0;
        for (size_t at = FirstAssociationOf(itemOid);
             at < associations_.size() && associations_[at].item == itemOid && count < kMaxItemCategories; ++at)
            ids[count++] = associations_[at].category;
        return count;
    }
    if (!associationDatabase_)
        return 0;
    CEPROPVAL item = {};
    item.propid = kAssociationItem;
    item.val.ulVal = itemOid;
    int count = 0;
    bool positioned = SeekFirst(associationDatabase_, item);
    while (positioned && count < kMaxItemCategories) {
        WORD properties = 0;
        if (!CeReadRecordPropsEx(associationDatabase_, CEDB_ALLOWREALLOC, &properties, nullptr, &buffer_, &bufferSize_,
                                 nullptr))
            break;
        const CEPROPVAL* owner = FindValue(buffer_, properties, kAssociationItem);
        const CEPROPVAL* category = FindValue(buffer_, properties, kAssociationCategory);
        if (!owner || owner->val.ulVal != itemOid)
            break;
        if (category)
            ids[count++] = category->val.lVal;
        positioned = CeSeekDatabaseEx(associationDatabase_, CEDB_SEEK_CURRENT, 1, 0, nullptr) != 0;
    }
    return count;
}

void ItemCategoryReader::Read(LPWSTR textOut, size_t textChars, CEOID itemOid)
{
    if (!textOut || textChars == 0)
        return;
    Read(joined_, textChars, itemOid);
    wmemcpy(textOut, joined_.c_str(), joined_.size() + 1);
}

void ItemCategoryReader::Read(std::wstring& text, size_t textChars, CEOID itemOid)
{
    text.clear();
    long ids[kMaxItemCategories];
    int count = ReadCategoryIds(itemOid, ids);
    if (count == 0 || !categoryDatabase_)
        return;
    for (int i = 0; i < count; ++i) {
        const std::wstring* name = CategoryName(ids[i]);
        if (name && !AppendName(text, textChars, *name))
            break;
    }
}

// The name of a category, read once per reader; null when there is none.
const std::wstring* ItemCategoryReader::CategoryName(long id)
{
    auto known = names_.find(id);
    if (known != names_.end())
        return &known->second;
    if (allNamesRead_)
        return nullptr;
    CEPROPVAL key = {};
    key.propid = kCategoryId;
    key.val.lVal = id;
    WORD properties = 0;
    if (!SeekFirst(categoryDatabase_, key) ||
        !CeReadRecordPropsEx(categoryDatabase_, CEDB_ALLOWREALLOC, &properties, nullptr, &buffer_, &bufferSize_, nullptr))
        return nullptr;
    const CEPROPVAL* name = FindValue(buffer_, properties, kCategoryName);
    return &(names_[id] = name && name->val.lpwstr ? name->val.lpwstr : L"");
}

void GetItemCategories(LPWSTR textOut, size_t textChars, CEOID itemOid)
{
    ItemCategoryReader reader;
    reader.Read(textOut, textChars, itemOid);
}
