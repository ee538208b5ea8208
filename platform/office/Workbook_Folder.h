// Workbooks on disk: a folder of exported modules plus an optional manifest "workbook.txt".
// docs/ARCHITECTURE.md ("Workbook folders") describes the layout and the manifest's lines.
//
// Loading reads everything first and builds the workbook only when every file is sound: a malformed
// file raises 1004 with "<file>(<line>): <what>" and leaves the editor as it was. Module text may be
// CP932 or UTF-8 (with or without BOM), with LF or CR LF; the editor hides the export headers and
// Attribute lines, so line numbers match the code pane.
//
// Saving writes the edited modules (all of them with `all`) back in the export format: CP932,
// CR LF, headers restored, each file atomically. A text that CP932 cannot hold raises 1004 naming
// the module and line before any file is written.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/office/Excel.h"

namespace office {

inline constexpr wchar_t Manifest_Name[] = L"workbook.txt";

// Opens the folder (a Windows or native path) as a workbook of `app` and its project in the editor.
std::shared_ptr<Workbook> Open_Workbook_Folder(const std::shared_ptr<Application>& app, std::wstring_view folder);
// Returns the number of files written.
long Save_Workbook_Folder(const std::shared_ptr<Workbook>& wb, bool all = false);

}  // namespace office
