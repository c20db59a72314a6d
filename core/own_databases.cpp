/*
 * Creates, drops and fills the program's own store databases through the db_access helpers. Each
 * creator names the database with the properties it is sorted on, and each dropper only names the
 * database. Each insert builds one record from typed property values and passes it to
 * WriteNewOwnRecord, whose zero result means nothing was written. The anniversary insert is the
 * only one that writes two records, and it takes the first back when the second fails. The note
 * insert also touches shared state: it clears AssigneeOid in the memo view.
 */
#include "core/own_databases.h"

#include "core/db_access.h"
#include "core/holiday_table.h"
#include "core/record_layouts.h"

#include <strsafe.h>

namespace {

// The category text stored for a note that has none; a caller's category equal to it is emptied
// after the write.
constexpr wchar_t kNoCategory[] = L" ";
constexpr wchar_t kDefaultAnniversaryTime[] = L"10:00";
// Room for "10:00" and its terminator; the caller's time buffer must hold this many characters.
constexpr size_t kTimeChars = 6;

// A one-character flag or kind, stored as a one-character string.
struct Letter {
    // Builds the two-character array from one wchar_t, so a flag or kind can be passed where a
    // text value is expected; the object must outlive the write that reads its text.
    explicit Letter(wchar_t c) : text{c, L'\0'} {}
    wchar_t text[2];
};

}  // namespace

int CreateNoteDatabase()
{
    return CreateOwnDatabase(kNoteDatabase, {kNoteCategory, kNoteId, kNoteContact, kNoteDate});
}

int CreateAnniversaryDatabase()
{
    return CreateOwnDatabase(kAnniversaryDatabase, {kAnniversaryKind, kAnniversaryId, kAnniversaryAppointment});
}

int CreateAnniversaryTextDatabase()
{
    return CreateOwnDatabase(kAnniversaryTextDatabase, {kAnniversaryTextId});
}

int CreateHolidayDatabase()
{
    return CreateOwnDatabase(kHolidayDatabase, {kHolidayDate, kHolidayId});
}

int CreateShortcutDatabase()
{
    return CreateOwnDatabase(kShortcutDatabase, {kShortcutOrder});
}

int CreateIdCounterDatabase()
{
    // The counter database gets no sort order at all.
    return CreateOwnDatabase(kIdCounterDatabase, {});
}

int DropPlanLinkDatabase() { return DropOwnDatabase(kPlanLinkDatabase); }
int DropTaskLinkDatabase() { return DropOwnDatabase(kTaskLinkDatabase); }
int DropNoteFileLinkDatabase() { return DropOwnDatabase(kNoteFileLinkDatabase); }
int DropNoteDatabase() { return DropOwnDatabase(kNoteDatabase); }
int DropAnniversaryDatabase() { return DropOwnDatabase(kAnniversaryDatabase); }
int DropAnniversaryTextDatabase() { return DropOwnDatabase(kAnniversaryTextDatabase); }
int DropShortcutDatabase() { return DropOwnDatabase(kShortcutDatabase); }
int DropIdCounterDatabase() { return DropOwnDatabase(kIdCounterDatabase); }
int DropHolidayDatabase() { return DropOwnDatabase(kHolidayDatabase); }

bool InsertNoteRecord(int32_t memoId, LPCWSTR date, LPWSTR category, LPCWSTR title, CEOID contactOid)
{
    // A null category and an empty one both count as none.
    bool noCategory = !category || category[0] == L'\0';
    CEOID written = WriteNewOwnRecord(kNoteDatabase, {I4Value(kNoteId, memoId), TextValue(kNoteCategory, noCategory ? kNoCategory : category),
                                      TextValue(kNoteTitle, title), I4Value(kNoteContact, static_cast<int32_t>(contactOid)),
                                      StreamValue(kNoteBody, RichInkBody.size, RichInkBody.bytes),
                                      TextValue(kNoteDate, date)});
    // This runs before the failure check, so the caller's buffer loses the " " whether or not the
    // record was written; a caller that passed " " itself also gets it back empty.
    if (category && lstrcmpW(category, kNoCategory) == 0)
        category[0] = L'\0';
    if (written == 0)
        return false;
    // Only a written note clears the pending contact, and only in the memo view.
    if (CurrentView == kMemoView)
        AssigneeOid = 0;
    return true;
}

bool InsertAnniversaryRecord(int32_t id, LPCWSTR title, wchar_t yearKnown, LPCWSTR date, wchar_t lunar,
                             wchar_t kind, wchar_t reminderOn, int32_t reminderChoice, LPWSTR time,
                             LPCWSTR startYear, LPCWSTR month, LPCWSTR day, CEOID appointmentOid, LPCWSTR note)
{
    // An empty time is replaced in the caller's buffer, so the default is both stored and seen by
    // the caller; a null time stores the default with no write-back.
    if (time && time[0] == L'\0')
        StringCchCopyW(time, kTimeChars, kDefaultAnniversaryTime);
    Letter yearFlag(yearKnown), lunarFlag(lunar), kindCode(kind), reminderFlag(reminderOn);
    // The appointment oid is stored as a signed 32-bit value, as the note's contact oid is.
    CEOID record = WriteNewOwnRecord(kAnniversaryDatabase,
                      {I4Value(kAnniversaryId, id), TextValue(kAnniversaryTitle, title),
                       TextValue(kAnniversaryYearKnown, yearFlag.text), TextValue(kAnniversaryDate, date),
                       TextValue(kAnniversaryStartYear, startYear), TextValue(kAnniversaryMonth, month),
                       TextValue(kAnniversaryDay, day), TextValue(kAnniversaryLunar, lunarFlag.text),
                       TextValue(kAnniversaryKind, kindCode.text), TextValue(kAnniversaryReminderOn, reminderFlag.text),
                       I4Value(kAnniversaryReminderChoice, reminderChoice),
                       TextValue(kAnniversaryTime, time ? time : kDefaultAnniversaryTime),
                       I4Value(kAnniversaryAppointment, static_cast<int32_t>(appointmentOid))});
    if (record == 0)
        return false;
    // The note goes to its own database under the same id. If that write fails, the anniversary
    // record just written is deleted, so neither stays. A null or empty note writes nothing more.
    if (note && note[0] != L'\0' && !InsertAnniversaryText(id, note)) {
        DeleteOwnRecord(kAnniversaryDatabase, record);
        return false;
    }
    return true;
}

CEOID InsertAnniversaryText(int32_t id, LPCWSTR text)
{
    return WriteNewOwnRecord(kAnniversaryTextDatabase, {I4Value(kAnniversaryTextId, id), TextValue(kAnniversaryTextNote, text)});
}

bool InsertIdCounterRecord(int32_t carried, int32_t memoCounter, int32_t anniversaryCounter)
{
    return WriteNewOwnRecord(kIdCounterDatabase, {I4Value(kCounterCarried, carried), I4Value(kCounterMemo, memoCounter),
                                           I4Value(kCounterAnniversary, anniversaryCounter)}) != 0;
}

bool InsertHolidayRecord(int32_t id, LPCWSTR date, LPCWSTR name, LPCWSTR lunarDate)
{
    return WriteNewOwnRecord(kHolidayDatabase, {I4Value(kHolidayId, id), TextValue(kHolidayDate, date),
                                         TextValue(kHolidayName, name), TextValue(kHolidayLunarDate, lunarDate)}) != 0;
}

bool InsertShortcutRecord(int32_t order, LPCWSTR path)
{
    return WriteNewOwnRecord(kShortcutDatabase, {I4Value(kShortcutOrder, order), TextValue(kShortcutPath, path)}) != 0;
}

bool InsertBuiltinHolidays()
{
    const HolidayEntry* table = BuiltinHolidayTable();
    // Holidays written before a failure are left in the database; only the rest are skipped.
    for (int i = 0; i < kBuiltinHolidayCount; ++i) {
        if (!InsertHolidayRecord(table[i].id, table[i].date, table[i].name, table[i].lunarDate))
            return false;
    }
    return true;
}
