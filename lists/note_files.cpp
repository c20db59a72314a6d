/*
 * Moves Rich Ink body content between a Notes file and a Rich Ink control through the edit-stream
 * messages, deletes a file together with its contact link, and starts the Notes program on a file.
 * Loading and saving wrap the file in a FileHandle that closes when it leaves scope, and pass a
 * NoteFileCookie to the read or write callback. The callback stores the system error that ended
 * the stream in the cookie, and the caller checks that as well as the stream's own error. Saving
 * writes to a temporary file in the target's folder, which replaces the target only after a
 * complete write and a successful close.
 */
#include "lists/note_files.h"

#include "core/link_tables.h"
#include "core/record_layouts.h"

#include <string>

namespace {

constexpr wchar_t kOpenErrorCaption[] = L"Open Error:";
constexpr wchar_t kSaveErrorCaption[] = L"Save Error:";
constexpr wchar_t kCannotCreate[] = L"Could not create file";
constexpr wchar_t kCannotSize[] = L"Could not determine file size";
constexpr wchar_t kCannotWrite[] = L"Could not write file";
constexpr wchar_t kNotesProgram[] = L"\\Windows\\Notes.exe";
constexpr wchar_t kTemporaryPrefix[] = L"pwi";

void ShowFileError(HWND control, LPCWSTR text, LPCWSTR caption)
{
    // The box is owned by the control's top-level window, so it is modal to that window; a null
    // control gives a box with no owner.
    HWND owner = control ? GetAncestor(control, GA_ROOT) : nullptr;
    MessageBoxW(owner, text, caption, MB_OK);
}

// The folder part of a path, without the backslash before the name.
std::wstring FolderOf(LPCWSTR path)
{
    std::wstring text = path;
    const size_t slash = text.rfind(L'\\');
    // For example "\Notes\a.pwi" gives "\Notes", a root path "\a.pwi" keeps its single backslash,
    // and a bare name gives ".".
    return slash == std::wstring::npos ? L"." : text.substr(0, slash == 0 ? 1 : slash);
}

class FileHandle {
public:
    explicit FileHandle(HANDLE file) : file_(file) {}
    ~FileHandle() { Close(); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    bool Valid() const { return file_ != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return file_; }
    // Reports whether CloseHandle succeeded, so a save can refuse to replace the target after a
    // failed close. The handle is marked invalid either way, so the destructor never closes it a
    // second time.
    bool Close()
    {
        bool closed = true;
        if (Valid())
            closed = CloseHandle(file_) != 0;
        file_ = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE file_;
};

}  // namespace

DWORD CALLBACK ReadNoteFileCallback(DWORD_PTR cookie, LPBYTE buffer, LONG count, LONG* done)
{
    auto* note = reinterpret_cast<NoteFileCookie*>(cookie);
    DWORD read = 0;
    *done = 0;
    if (count > 0 && !ReadFile(note->file, buffer, static_cast<DWORD>(count), &read, nullptr)) {
        // A last error of zero still has to end the stream, so a generic read fault is stored
        // instead.
        note->error = GetLastError() ? GetLastError() : ERROR_READ_FAULT;
        return note->error;
    }
    *done = static_cast<LONG>(read);
    return 0;
}

DWORD CALLBACK WriteNoteFileCallback(DWORD_PTR cookie, LPBYTE buffer, LONG count, LONG* done)
{
    auto* note = reinterpret_cast<NoteFileCookie*>(cookie);
    DWORD written = 0;
    *done = 0;
    const DWORD wanted = count > 0 ? static_cast<DWORD>(count) : 0;
    // A short write also counts as a failure, so the control is never told that all of its bytes
    // were saved.
    if (wanted && (!WriteFile(note->file, buffer, wanted, &written, nullptr) || written != wanted)) {
        note->error = GetLastError() ? GetLastError() : ERROR_WRITE_FAULT;
        return note->error;
    }
    *done = static_cast<LONG>(written);
    return 0;
}

bool StreamNoteFileIn(HWND control, LPCWSTR path)
{
    FileHandle file(CreateFileW(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) {
        ShowFileError(control, kCannotCreate, kOpenErrorCaption);
        return false;
    }
    LARGE_INTEGER size = {};
    if (!GetFileSizeEx(file.Get(), &size)) {
        ShowFileError(control, kCannotSize, kOpenErrorCaption);
        return false;
    }
    NoteFileCookie cookie = {file.Get(), 0};
    EDITSTREAM stream = {};
    stream.dwCookie = reinterpret_cast<DWORD_PTR>(&cookie);
    stream.pfnCallback = ReadNoteFileCallback;
    SendMessageW(control, EM_STREAMIN, SF_RICHINK_BODY, reinterpret_cast<LPARAM>(&stream));
    // Success needs both the control's stream error and the callback's error to be zero, because
    // either one can end the stream.
    return stream.dwError == 0 && cookie.error == 0;
}

bool SaveRichInkToNoteFile(HWND control, LPCWSTR path)
{
    wchar_t temporary[MAX_PATH] = L"";
    // With a unique number of zero, GetTempFileNameW creates an empty file with a unique name in
    // the target's own folder, where the later move puts it.
    if (!path || !GetTempFileNameW(FolderOf(path).c_str(), kTemporaryPrefix, 0, temporary)) {
        ShowFileError(control, kCannotCreate, kSaveErrorCaption);
        return false;
    }
    // CREATE_ALWAYS reopens the empty file that the name call created. If that open fails, the
    // file is deleted so no temporary is left behind.
    FileHandle file(CreateFileW(temporary, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) {
        DeleteFileW(temporary);
        ShowFileError(control, kCannotCreate, kSaveErrorCaption);
        return false;
    }
    NoteFileCookie cookie = {file.Get(), 0};
    EDITSTREAM stream = {};
    stream.dwCookie = reinterpret_cast<DWORD_PTR>(&cookie);
    stream.pfnCallback = WriteNoteFileCallback;
    SendMessageW(control, EM_STREAMOUT, SF_RICHINK_BODY, reinterpret_cast<LPARAM>(&stream));
    // A control that was destroyed during streaming makes the save count as failed.
    const bool streamed = IsWindow(control) && stream.dwError == 0 && cookie.error == 0;
    // The handle is closed before the move and the result is checked, so a failed close also
    // leaves the old file as it was.
    const bool closed = file.Close();
    // REPLACE_EXISTING lets the temporary take over the target's name in one call. On any failure
    // the temporary is deleted and the target is not touched.
    if (!streamed || !closed || !MoveFileExW(temporary, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileW(temporary);
        ShowFileError(control, kCannotWrite, kSaveErrorCaption);
        return false;
    }
    return true;
}

bool DeleteNoteFileAt(LPCWSTR path)
{
    // The link goes first: one left behind would tie a later file of the
    // path to this file's contact.
    const CEOID contact = LinkedContact(kNoteFileLinkDatabase, LinkPathKey(path));
    if (contact && !DeleteNoteFileLink(path))
        return false;
    // The result of DeleteFileW is ignored; what counts is whether the path still exists
    // afterwards, so a file that was already gone is a success.
    DeleteFileW(path);
    if (GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES)
        return true;
    // If the file survived, its contact link is added back so the two stay paired.
    if (contact)
        AddNoteFileLink(contact, path);
    return false;
}

bool StartNotesProgram(LPCWSTR path)
{
    // The path is copied because CreateProcessW may write into its command-line buffer.
    std::wstring commandLine = path;
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(kNotesProgram, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return false;
    // Both handles are closed at once; the started program keeps running and is never waited for.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}
