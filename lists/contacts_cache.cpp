/*
 * Fills the shared contact cache with one row per listed contact, read either straight from the
 * contacts database in its name sort order or through the Outlook contacts folder, as
 * Settings.ContactLoader chooses in ReloadContactsCache. The database loader reads each record
 * once into RecordValues, which indexes the first value of each property a row takes, and
 * FillRowFromRecord copies those values into the row's strings. Both loaders set ContactOrder to
 * each row's own index and leave ContactsCache.count at the number of rows filled. The Outlook
 * loader keeps its sorted item collection in ContactLoaderItems until ReleaseContactLoaderItems or
 * the next Outlook load.
 */
#include "lists/contacts_cache.h"

#include "core/build_variant.h"
#include "core/category_mask.h"
#include "core/contact_names.h"
#include "core/item_categories.h"
#include "core/outlook_probes.h"
#include "core/wait_cursor.h"
#include "platform/outlook/client_values.h"

#include <strsafe.h>

ContactsCacheTable ContactsCache;
uint16_t ContactOrder[kContactCacheRows] = {};
// Holds one reference after an Outlook load; ReleaseContactLoaderItems releases it and sets it
// back to null.
IPOutlookItemCollection* ContactLoaderItems = nullptr;

namespace {

// The Settings.ContactLoader value that picks the database loader; any other value picks the
// Outlook loader.
constexpr int kDirectLoader = 0;
// A row's oid is this base plus the record's contact number, or the base alone when the record has
// no number.
constexpr CEOID kContactOidBase = 0x80000000;
constexpr CEPROPID kFileAs = 0x0080001F;
constexpr CEPROPID kFirstName = 0x0082001F;
constexpr CEPROPID kLastName = 0x0084001F;
constexpr CEPROPID kCompanyName = 0x008A001F;
constexpr CEPROPID kDepartment = 0x008B001F;
constexpr CEPROPID kJobTitle = 0x008C001F;
constexpr CEPROPID kMobilePhone = 0x0096001F;
constexpr CEPROPID kBusinessPhone = 0x0097001F;
constexpr CEPROPID kHomePhone = 0x0099001F;
constexpr CEPROPID kCategoryCount = 0x200F0012;
constexpr CEPROPID kContactNumber = 0x10000066;
// The company text of a record that has no company property: one blank, not an empty string.
constexpr wchar_t kNoCompany[] = L" ";
// Wide enough for the names of every category an item may have.
constexpr int kCategoriesChars = 1024;

// The place of each property a row takes among the values found first.
int FoundSlot(CEPROPID id)
{
    // Each id has its own slot from 0 to 11, so kFoundSlots must grow with any new case.
    switch (id) {
    case kFileAs:
        return 0;
    case kCompanyName:
        return 1;
    case kDepartment:
        return 2;
    case kJobTitle:
        return 3;
    case kMobilePhone:
        return 4;
    case kBusinessPhone:
        return 5;
    case kHomePhone:
        return 6;
    case kCategoryCount:
        return 7;
    case kContactNumber:
        return 8;
    case kContactCategoryMask:
        return 9;
    case kLastName:
        return 10;
    case kFirstName:
        return 11;
    }
    return -1;
}
constexpr int kFoundSlots = 12;

// The properties of one record as read, the first value of each property a
// row takes, and how many it has, found in one pass instead of a search each.
struct RecordValues {
    // Pointer into the record's own values, valid only while the read buffer is unchanged.
    const CEPROPVAL* first[kFoundSlots] = {};
    WORD seen[kFoundSlots] = {};

    RecordValues(const CEPROPVAL* values, WORD count)
    {
        // Walking backwards leaves first at the lowest index of each property. For example, last
        // names at indices 2 and 5 end with first pointing at values[2] and seen at 2.
        for (WORD i = count; i-- > 0;) {
            int slot = FoundSlot(values[i].propid);
            if (slot >= 0) {
                first[slot] = &values[i];
                ++seen[slot];
            }
        }
    }
    // Null for a property FoundSlot does not place, as for one not read.
    const CEPROPVAL* Find(CEPROPID id) const
    {
        const int slot = FoundSlot(id);
        return slot < 0 ? nullptr : first[slot];
    }
    LPCWSTR Text(CEPROPID id, LPCWSTR missing = L"") const
    {
        const CEPROPVAL* value = Find(id);
        return value && value->val.lpwstr ? value->val.lpwstr : missing;
    }
    // Appends every value of the property, in stored order.
    void AppendAll(CEPROPID id, LPWSTR text, size_t textChars) const
    {
        const int slot = FoundSlot(id);
        if (slot < 0)
            return;
        // The count of values left bounds the walk, so it stops at the property's last value and
        // never runs past the record.
        int left = seen[slot];
        for (const CEPROPVAL* value = first[slot]; left > 0; ++value) {
            if (value->propid != id)
                continue;
            --left;
            if (value->val.lpwstr)
                StringCchCatW(text, textChars, value->val.lpwstr);
        }
    }
};

// Sets a row's text in the storage it has. Row texts are a few characters,
// and the C runtime's length and copy calls of an assignment cost more than
// copying them here; the loader sets eight a row.
void SetRowText(std::wstring& text, LPCWSTR value)
{
    // resize keeps the string's storage when the new text fits, so a reloaded row mostly reuses
    // the last load's buffers.
    size_t length = 0;
    while (value[length] != L'\0')
        ++length;
    text.resize(length);
    wchar_t* out = text.data();
    for (size_t i = 0; i < length; ++i)
        out[i] = value[i];
}

void FillRowFromRecord(ContactCacheEntry& row, const RecordValues& record, ItemCategoryReader& categoryNames)
{
    const CEPROPVAL* number = record.Find(kContactNumber);
    // Set before the categories are read, since the category reader looks the row up by this oid.
    row.oid = kContactOidBase + (number ? number->val.ulVal : 0);

    // Last then first name, joined with no separator and cut short at kDirectNameChars.
    wchar_t name[kDirectNameChars] = L"";
    record.AppendAll(kLastName, name, kDirectNameChars);
    record.AppendAll(kFirstName, name, kDirectNameChars);
    SetRowText(row.name, name);
    SetRowText(row.company, record.Text(kCompanyName, kNoCompany));

    // Older builds name the categories from the mask blob; others read them by oid only when the
    // record has a category count, and a row with neither has its old text cleared.
    if (OlderPlatformBuild) {
        // Only the terminator: the whole buffer would be cleared for every row.
        wchar_t categories[kCategoriesChars];
        categories[0] = L'\0';
        if (const CEPROPVAL* mask = record.Find(kContactCategoryMask))
            LookupCategoryNamesByMask(categories, kCategoriesChars, mask->val.blob.dwCount, mask->val.blob.lpb);
        SetRowText(row.categories, categories);
    } else if (record.Find(kCategoryCount)) {
        categoryNames.Read(row.categories, kCategoriesChars, row.oid);
    } else {
        row.categories.clear();
    }

    // B marks the business number shown, H the home number used when the record has no business
    // property at all.
    row.phoneKind = L'B';
    if (record.Find(kBusinessPhone)) {
        SetRowText(row.shownPhone, record.Text(kBusinessPhone));
    } else {
        // The home number shown in place of a business one is cut at kDirectHomePhoneChars, while
        // homePhone below keeps the full text.
        wchar_t home[kDirectHomePhoneChars] = L"";
        StringCchCopyW(home, kDirectHomePhoneChars, record.Text(kHomePhone));
        SetRowText(row.shownPhone, home);
        row.phoneKind = L'H';
    }
    SetRowText(row.mobile, record.Text(kMobilePhone));
    SetRowText(row.homePhone, record.Text(kHomePhone));
    SetRowText(row.department, record.Text(kDepartment));
    SetRowText(row.jobTitle, record.Text(kJobTitle));
}

bool HasSortKey(const RecordValues& record)
{
    // A missing or empty file-as value both count as no sort key.
    return record.Text(kFileAs)[0] != L'\0';
}

void FillRowFromContact(ContactCacheEntry& row, IContact* contact)
{
    long oid = 0;
    contact->get_Oid(&oid);
    row.oid = static_cast<CEOID>(oid);
    wchar_t name[kOutlookNameChars] = L"";
    StringCchCopyW(name, kOutlookNameChars, ReadContactText(contact, &IContact::get_LastName).c_str());
    StringCchCatW(name, kOutlookNameChars, ReadContactText(contact, &IContact::get_FirstName).c_str());
    row.name = name;
    row.company = ReadContactText(contact, &IContact::get_CompanyName);
    row.categories = ReadContactText(contact, &IContact::get_Categories);
    row.homePhone = ReadContactText(contact, &IContact::get_HomeTelephoneNumber);
    row.shownPhone = ReadContactText(contact, &IContact::get_BusinessTelephoneNumber);
    row.phoneKind = L'B';
    // Unlike the database loader, which falls back only when the business property is absent, this
    // falls back when the business number is empty.
    if (row.shownPhone.empty()) {
        row.shownPhone = row.homePhone;
        row.phoneKind = L'H';
    }
    row.mobile = ReadContactText(contact, &IContact::get_MobileTelephoneNumber);
    row.department = ReadContactText(contact, &IContact::get_Department);
    row.jobTitle = ReadContactText(contact, &IContact::get_JobTitle);
}

IContact* ContactAt(IPOutlookItemCollection* items, int position)
{
    IDispatch* item = nullptr;
    // Null on failure; a contact returned holds a reference the caller releases, and the item is
    // released here either way.
    if (FAILED(items->Item(position, &item)) || !item)
        return nullptr;
    IContact* contact = nullptr;
    if (FAILED(item->QueryInterface(IID_IContact, reinterpret_cast<void**>(&contact))))
        contact = nullptr;
    item->Release();
    return contact;
}

void ClearRows(int first, int end)
{
    // Assigning a default entry frees each row's texts.
    for (int i = first; i < end; ++i)
        ContactsCache.rows[i] = ContactCacheEntry();
}

}  // namespace

void FreeContactsCacheTexts()
{
    ClearRows(0, ContactsCache.count);
    ContactsCache.count = 0;
}

void ReleaseContactLoaderItems()
{
    if (ContactLoaderItems)
        ContactLoaderItems->Release();
    ContactLoaderItems = nullptr;
}

void ReloadContactsCache()
{
    if (Settings.ContactLoader == kDirectLoader)
        LoadContactsCacheFromDatabase();
    else
        LoadContactsCacheFromOutlook();
}

void LoadContactsCacheFromDatabase()
{
    WaitCursor wait;
    CEOID databaseOid = 0;
    // Opened in the contacts name sort order, so the rows come out already sorted and ContactOrder
    // can be the identity.
    HANDLE database = CeOpenDatabaseInSession(DiarySession, &DiaryVolume, &databaseOid,
                                              const_cast<LPWSTR>(kContactsDatabaseName), &ContactsNameSortOrder, 0,
                                              nullptr);
    // A database that cannot be opened leaves the cache empty, not holding the last load.
    if (database == INVALID_HANDLE_VALUE || !database) {
        FreeContactsCacheTexts();
        return;
    }
    CEPROPVAL emptyKey = {};
    emptyKey.propid = kFileAs;
    emptyKey.val.lpwstr = const_cast<LPWSTR>(L"");
    // Positions at the first record whose file-as value sorts above the empty string; when none
    // does, nothing is read and the cache ends empty.
    CeSeekDatabaseEx(database, CEDB_SEEK_BEGINNING, 0, 0, nullptr);
    bool positioned =
        CeSeekDatabaseEx(database, CEDB_SEEK_VALUEGREATER, reinterpret_cast<DWORD_PTR>(&emptyKey), 1, nullptr) != 0;
    ItemCategoryReader categoryNames(ItemCategoryReader::kManyItems);
    // One buffer, grown by the store as needed, serves every record.
    BYTE* buffer = nullptr;
    DWORD bufferSize = 0;
    int rows = 0;
    // Stops at kContactCacheRows rows, at a failed read or when no next record can be reached.
    while (positioned && rows < kContactCacheRows) {
        WORD count = 0;
        // CEDB_ALLOWREALLOC lets the store grow the one buffer for a larger record; a failed read
        // keeps the rows filled so far.
        if (!CeReadRecordPropsEx(database, CEDB_ALLOWREALLOC, &count, nullptr, &buffer, &bufferSize, nullptr))
            break;
        RecordValues record(reinterpret_cast<const CEPROPVAL*>(buffer), count);
        // Records without a sort key sort after the others; they are not listed.
        if (HasSortKey(record)) {
            ContactOrder[rows] = static_cast<uint16_t>(rows);
            FillRowFromRecord(ContactsCache.rows[rows], record, categoryNames);
            ++rows;
        }
        positioned = CeSeekDatabaseEx(database, CEDB_SEEK_CURRENT, 1, 0, nullptr) != 0;
    }
    // The store allocates the grown buffer with LocalAlloc, so it is freed here after the last
    // record.
    LocalFree(buffer);
    CloseHandle(database);
    // Rows are filled over the last load's, whose texts keep their storage
    // for the new ones; what this load did not fill is cleared.
    ClearRows(rows, ContactsCache.count);
    ContactsCache.count = rows;
}

void LoadContactsCacheFromOutlook()
{
    WaitCursor wait;
    // The old collection and every row are dropped first, so a missing application or folder
    // leaves an empty cache and a null collection.
    ReleaseContactLoaderItems();
    FreeContactsCacheTexts();
    IFolder* folder = nullptr;
    if (!OutlookApp || FAILED(OutlookApp->GetDefaultFolder(olFolderContacts, &folder)) || !folder)
        return;
    if (FAILED(folder->get_Items(&ContactLoaderItems)))
        ContactLoaderItems = nullptr;
    int total = 0;
    if (ContactLoaderItems) {
        // Sorted ascending by full name; VARIANT_FALSE asks for no descending order.
        ContactLoaderItems->Sort(poomclient::Text(L"[FullName]"), VARIANT_FALSE);
        ContactLoaderItems->get_Count(&total);
    }
    int rows = 0;
    // Collection positions start at 1; a position that yields no contact is skipped without taking
    // a row.
    for (int position = 1; position <= total && rows < kContactCacheRows; ++position) {
        IContact* contact = ContactAt(ContactLoaderItems, position);
        if (!contact)
            continue;
        ContactOrder[rows] = static_cast<uint16_t>(rows);
        FillRowFromContact(ContactsCache.rows[rows], contact);
        contact->Release();
        ++rows;
    }
    // Only the folder is released; the collection stays in ContactLoaderItems.
    folder->Release();
    ContactsCache.count = rows;
}
