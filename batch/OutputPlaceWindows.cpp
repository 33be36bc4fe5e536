/*
 * Decides where output goes on Windows by opening the name only to query it. A name that cannot be
 * opened is treated as a new file. Character devices and pipes are written in place, and a folder
 * or a read-only file throws.
 */
#include "base/WindowsApi.h"
#include "batch/BatchFault.h"
#include "batch/OutputPlace.h"
#include "batch/WidePath.h"

namespace kalvora::batch {

OutputPlace FindOutputPlace(const std::string& name) {
    const HANDLE handle = CreateFileW(WidePath(name).c_str(), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        // Every open failure lands here, not only a missing file, and all are treated as an
        // ordinary new file.
        return {.InPlace = false, .Path = name, .ReplacedMode = std::nullopt};
    }
    const DWORD type = GetFileType(handle);
    BY_HANDLE_FILE_INFORMATION information{};
    // If the query fails, both attribute checks below are skipped and the name is replaced as
    // usual.
    const bool known = GetFileInformationByHandle(handle, &information) != 0;
    CloseHandle(handle);
    // NUL, CON, a COM port, a named pipe: written as they are.
    if (type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE) {
        return {.InPlace = true, .Path = name, .ReplacedMode = std::nullopt};
    }
    if (known && (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        throw BatchFailure({.Kind = FaultKind::OutputIsFolder, .File = name});
    }
    if (known && (information.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0) {
        throw BatchFailure({.Kind = FaultKind::OutputIsReadOnly, .File = name});
    }
    // No permission bits are recorded here, so ReplacedMode stays empty.
    return {.InPlace = false, .Path = name, .ReplacedMode = std::nullopt};
}

}  // namespace kalvora::batch
