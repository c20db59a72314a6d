// Notes files: streamed from a Rich Ink control into a file and back, a
// save that fails midway keeping the old file, the error boxes, deletes
// with their contact link, and the Notes program's command line.
#include "lists/note_files.h"

#include "core/link_tables.h"
#include "core/record_layouts.h"
#include "core/rich_ink.h"
#include "core/rich_ink_body.h"
#include "tests/lists/lists_fixture.h"
#include "tests/support/box_watch.h"
#include "tests/support/testkit.h"

#include <string>
#include <vector>

namespace liststest {
namespace {

// The folder and note names are Korean, so each path handed to the file calls is a wide string
// outside ASCII; SetUp creates the folder and every test works on this one note path.
constexpr wchar_t kFolder[] = L"\\My Documents\\업무";
constexpr wchar_t kNote[] = L"\\My Documents\\업무\\회의 메모.pwi";

// Returns each name the FindFirstFileW/FindNextFileW search of folder\* reports, in the order
// given, and an empty list when the search cannot start, such as when the folder is missing.
std::vector<std::wstring> FolderEntries(const wchar_t* folder)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found = {};
    HANDLE search = FindFirstFileW((std::wstring(folder) + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        names.push_back(found.cFileName);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

// Copies the characters one byte each with no terminator, so "old content" becomes 11 bytes.
std::vector<uint8_t> Bytes(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

// A control that hands over two blocks and then reports a failure.
LRESULT CALLBACK FailingStreamProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // For EM_STREAMOUT, the callback gets two 64-byte blocks of 'n', dwError becomes
    // ERROR_WRITE_FAULT and 128 is returned, so the saver receives data before the failure shows;
    // other messages go to DefWindowProcW.
    if (message == EM_STREAMOUT) {
        auto* stream = reinterpret_cast<EDITSTREAM*>(lParam);
        BYTE block[64];
        memset(block, 'n', sizeof(block));
        LONG done = 0;
        // The same done counter serves both calls and its value is never checked.
        stream->pfnCallback(stream->dwCookie, block, sizeof(block), &done);
        stream->pfnCallback(stream->dwCookie, block, sizeof(block), &done);
        stream->dwError = ERROR_WRITE_FAULT;
        return 2 * sizeof(block);
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

class NoteFilesTest : public ListsTest {
protected:
    void SetUp() override
    {
        // InitRichInkDLL has to run before CreateRichInkControl. A CreateDirectoryW that fails
        // because the folder exists is ignored, and DeleteFileW clears a note left over, so each
        // test starts without the file.
        ListsTest::SetUp();
        InitRichInkDLL();
        CreateDirectoryW(kFolder, nullptr);
        DeleteFileW(kNote);
        window = testkit::CreateTestWindow(false);
        const RECT area = {0, 0, 200, 150};
        control = CreateRichInkControl(window, &area);
        ASSERT_NE(control, nullptr);
    }
    void TearDown() override
    {
        DestroyWindow(window);
        // The read-only attribute is cleared first, because DeleteFileW fails on a read-only file
        // and the delete test sets that attribute.
        SetFileAttributesW(kNote, FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(kNote);
        ListsTest::TearDown();
    }
    // A second control on the same window, so text read back from a file cannot come from the
    // control that saved it.
    HWND NewControl()
    {
        const RECT area = {0, 0, 200, 150};
        return CreateRichInkControl(window, &area);
    }

    HWND window = nullptr;
    HWND control = nullptr;
};

TEST_F(NoteFilesTest, ControlToFileToControl)
{
    SetWindowTextW(control, L"회의 안건\r\n1. 예산");
    ASSERT_TRUE(SaveRichInkToNoteFile(control, kNote));
    // The file holds exactly what the control streams out.
    ASSERT_TRUE(StreamTextOutOfRichInk(control));
    // StreamTextOutOfRichInk fills RichInkBody with the control's streamed form, and the saved
    // file must match it byte for byte.
    const std::vector<uint8_t> expected(RichInkBody.bytes, RichInkBody.bytes + RichInkBody.size);
    EXPECT_EQ(testkit::ReadFileBytes(kNote), expected);
    // The folder holds only the note, so the save leaves no second file beside it.
    EXPECT_EQ(FolderEntries(kFolder), (std::vector<std::wstring>{L"회의 메모.pwi"}));

    HWND second = NewControl();
    // A fresh control read from the file recovers the text, line break included.
    ASSERT_TRUE(StreamNoteFileIn(second, kNote));
    EXPECT_EQ(testkit::WindowText(second), L"회의 안건\r\n1. 예산");
}

TEST_F(NoteFilesTest, SavingReplacesAnOlderFile)
{
    ASSERT_TRUE(testkit::WriteFileBytes(kNote, Bytes("old content")));
    SetWindowTextW(control, L"new");
    ASSERT_TRUE(SaveRichInkToNoteFile(control, kNote));
    HWND second = NewControl();
    ASSERT_TRUE(StreamNoteFileIn(second, kNote));
    EXPECT_EQ(testkit::WindowText(second), L"new");
    // One entry means the new save replaced the old note and left nothing else in the folder.
    EXPECT_EQ(FolderEntries(kFolder).size(), 1u);
}

TEST_F(NoteFilesTest, AStreamFailingMidwayKeepsTheOldFile)
{
    ASSERT_TRUE(testkit::WriteFileBytes(kNote, Bytes("old content")));
    // A plain child window driven by FailingStreamProc, so the save's EM_STREAMOUT delivers 128
    // bytes and then reports an error.
    HWND failing = CreateWindowExW(0, testkit::RegisterTestClass(FailingStreamProc).c_str(), L"", WS_CHILD, 0, 0, 10,
                                   10, window, nullptr, GetModuleHandleW(nullptr), nullptr);
    // Boxes shown on this thread between ArmForThisThread and Disarm are recorded, and Disarm
    // returns whether one was seen along with its caption and text.
    boxwatch::ArmForThisThread();
    EXPECT_FALSE(SaveRichInkToNoteFile(failing, kNote));
    const boxwatch::SeenBox box = boxwatch::Disarm();
    EXPECT_TRUE(box.seen);
    EXPECT_EQ(box.caption, L"Save Error:");
    EXPECT_EQ(box.text, L"Could not write file");
    // The 11 old bytes remain and no other file appears, so the 128 partial bytes never took the
    // note's place.
    EXPECT_EQ(testkit::ReadFileBytes(kNote), Bytes("old content"));
    EXPECT_EQ(FolderEntries(kFolder), (std::vector<std::wstring>{L"회의 메모.pwi"}));
}

TEST_F(NoteFilesTest, ErrorBoxes)
{
    struct Case {
        const char* name;
        bool save;
        const wchar_t* path;
        const wchar_t* caption;
        const wchar_t* text;
    };
    // Each path names a file or folder that does not exist, and in both cases the control's text
    // must survive the failure.
    const Case cases[] = {
        {"open a file deleted outside", false, L"\\My Documents\\업무\\없음.pwi", L"Open Error:",
         L"Could not create file"},
        {"save into a folder that is gone", true, L"\\My Documents\\없는 폴더\\a.pwi", L"Save Error:",
         L"Could not create file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetWindowTextW(control, L"kept");
        boxwatch::ArmForThisThread();
        EXPECT_FALSE(c.save ? SaveRichInkToNoteFile(control, c.path) : StreamNoteFileIn(control, c.path));
        const boxwatch::SeenBox box = boxwatch::Disarm();
        EXPECT_TRUE(box.seen);
        EXPECT_EQ(box.caption, c.caption);
        EXPECT_EQ(box.text, c.text);
        EXPECT_EQ(testkit::WindowText(control), L"kept");
    }
}

TEST_F(NoteFilesTest, ReadAndWriteCallbacksReportTheSystemError)
{
    ASSERT_TRUE(testkit::WriteFileBytes(kNote, Bytes("abc")));
    // The handle is read-only and shares nothing, so the write callback further down has to fail.
    HANDLE file = CreateFileW(kNote, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    NoteFileCookie cookie = {file, 0};
    BYTE buffer[8] = {};
    LONG done = -1;
    // The file holds 3 bytes and 8 are asked for: the first read gives 3, the second reaches the
    // end with 0, and both return 0 as no error.
    EXPECT_EQ(ReadNoteFileCallback(reinterpret_cast<DWORD_PTR>(&cookie), buffer, 8, &done), 0u);
    EXPECT_EQ(done, 3);
    EXPECT_EQ(ReadNoteFileCallback(reinterpret_cast<DWORD_PTR>(&cookie), buffer, 8, &done), 0u);
    EXPECT_EQ(done, 0);
    // A read-only handle cannot be written.
    const DWORD error = WriteNoteFileCallback(reinterpret_cast<DWORD_PTR>(&cookie), buffer, 8, &done);
    // A failed write returns the system error, stores that same value in the cookie and reports 0
    // bytes written.
    EXPECT_NE(error, 0u);
    EXPECT_EQ(cookie.error, error);
    EXPECT_EQ(done, 0);
    CloseHandle(file);
}

TEST_F(NoteFilesTest, DeleteDropsTheLinkOnlyWhenTheFileIsGone)
{
    const CEOID hong = MakeContact(L"홍", L"길동");
    ASSERT_TRUE(testkit::WriteFileBytes(kNote, Bytes("x")));
    AddNoteFileLink(hong, kNote);

    // A read-only note makes the delete fail, and the contact link must stay with the file that is
    // still there.
    SetFileAttributesW(kNote, FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(DeleteNoteFileAt(kNote));
    EXPECT_TRUE(testkit::FileExists(kNote));
    EXPECT_EQ(LinkedContact(kNoteFileLinkDatabase, LinkPathKey(kNote)), hong);

    SetFileAttributesW(kNote, FILE_ATTRIBUTE_NORMAL);
    EXPECT_TRUE(DeleteNoteFileAt(kNote));
    EXPECT_FALSE(testkit::FileExists(kNote));
    // With the file gone the link is removed, and LinkedContact gives 0 for a path with no link.
    EXPECT_EQ(LinkedContact(kNoteFileLinkDatabase, LinkPathKey(kNote)), 0u);
}

// A link that cannot go keeps its file: a later file of the path would
// otherwise show as linked to this file's contact.
TEST_F(NoteFilesTest, DeleteKeepsTheFileWhoseLinkCannotGo)
{
    const CEOID hong = MakeContact(L"홍", L"길동");
    ASSERT_TRUE(testkit::WriteFileBytes(kNote, Bytes("x")));
    AddNoteFileLink(hong, kNote);
    // The next change to the link database fails, and the nullptr call after the delete clears
    // this so later changes go through.
    CeStoreFailNextChange(kNoteFileLinkDatabase, 0);
    EXPECT_FALSE(DeleteNoteFileAt(kNote));
    CeStoreFailNextChange(nullptr, 0);
    EXPECT_TRUE(testkit::FileExists(kNote));
    EXPECT_EQ(LinkedContact(kNoteFileLinkDatabase, LinkPathKey(kNote)), hong);
}

TEST_F(NoteFilesTest, DeleteWithoutLinkStillDeletesTheFile)
{
    ASSERT_TRUE(testkit::WriteFileBytes(kNote, Bytes("x")));
    // With no link to drop, the file is deleted anyway.
    EXPECT_TRUE(DeleteNoteFileAt(kNote));
    EXPECT_FALSE(testkit::FileExists(kNote));
}

TEST_F(NoteFilesTest, NotesProgramGetsThePathUnquoted)
{
    ASSERT_TRUE(StartNotesProgram(kNote));
    const std::wstring line = L"Standin Notes.exe: command line \\My Documents\\업무\\회의 메모.pwi";
    // The device log must show the path with no quotes around it, even though the file name has a
    // space; the check repeats until the line appears or the 10000 limit runs out.
    EXPECT_TRUE(testkit::PumpUntil([&] { return testkit::DeviceLogText().find(line) != std::wstring::npos; }, 10000));
}

}  // namespace
}  // namespace liststest
