// Workbooks on disk: a folder of exported modules plus an optional manifest "workbook.txt".
// docs/ARCHITECTURE.md ("Workbook folders") describes the layout and the manifest's lines.
//
// Loading reads everything first and builds the workbook only when every file is sound: a malformed
// file raises 1004 with "<file>(<line>): <what>" and leaves the editor as it was; every error names
// the file, and the line where there is one. Module text may be CP932 or UTF-8 (with or without
// BOM), with LF, CR LF or CR, decided per file once (Detect_Text_Enc); a byte the encoding does not
// hold is kept as it is. The editor hides the export headers and Attribute lines, so line numbers
// match the code pane. A second file of one module name is held under the name and the lowest free
// number, with a warning.
//
// Saving writes the edited modules (all of them with `all`) back in the export format, each in the
// encoding it was read in (new modules: the project's), with the line ends it had, headers and the
// file's own name line restored. Before any file is written, every one is checked: text the encoding
// cannot hold, text that would read back changed (also a file not written whose reading would tip),
// a file that cannot be written or does not fit raise 1004 naming the module or file (every file that
// cannot be written, one line each). Then each is
// written atomically and read back; one that another program changed since it was read is kept, the
// edit written beside it ("<file>.quillet"), and the save raises 1004 at its end, one line per
// file that was not saved, after writing the others. A form whose designer changed is written into
// its .frx (Workbook_Forms.h).
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/office/Excel.h"

namespace office {

inline constexpr wchar_t Manifest_Name[] = L"workbook.txt";

// Opens the folder (a Windows or native path) as a workbook of `app` and its project in the editor.
// Notes for the user (a file without Attribute VB_Name, a form whose controls cannot be read) are
// added to `warnings`, one line each.
std::shared_ptr<Workbook> Open_Workbook_Folder(const std::shared_ptr<Application>& app, std::wstring_view folder,
                                               std::vector<std::wstring>* warnings = nullptr);
// Opens a folder that may hold several workbooks' exports: each folder below it named like a
// workbook ("*.xlsm", "*.xlam", "*.xls", "*.xla", "*.xlsb") or holding its own manifest opens as one
// workbook with its project, all of them or none. A folder without such folders opens as one
// workbook (Open_Workbook_Folder); a name clash there says so and suggests opening a sub-folder.
std::vector<std::shared_ptr<Workbook>> Open_Workbook_Tree(const std::shared_ptr<Application>& app, std::wstring_view folder,
                                                          std::vector<std::wstring>& warnings);
// Returns the number of files written.
long Save_Workbook_Folder(const std::shared_ptr<Workbook>& wb, bool all = false);
// After a save that failed: writes each edited module beside its file ("<file>.quillet"; a new
// module beside the file it would have had), in its encoding, or in UTF-8 with a byte-order mark when
// that cannot hold the text. One line a module: where it went, or why it could not be written.
std::vector<std::wstring> Save_Beside(const std::shared_ptr<Workbook>& wb);

}  // namespace office
