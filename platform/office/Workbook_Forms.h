// The forms' .frx files of a workbook folder: the designer properties read from them, and writing
// a form whose designer changed back into its file when the workbook is saved.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/office/Excel.h"
#include "platform/vbe/Frx_Reader.h"
#include "platform/vbe/Vb_Project.h"

namespace office {

// Sets what only a .frx gives beside the usual properties (HelpContextID, ControlTipText,
// ControlSource), where it is not the default.
void Set_Frx_Extras(vbe::Control& c, const vbe::Frx_Control& d);

// Makes the form's designer refuse what its .frx cannot hold (vbe::Designer::Set_Holder), judged by
// writing the designer into the file's bytes as they now are.
void Hold_To_File(const std::shared_ptr<vbe::VBComponent>& form);

// The designer's controls as a .frx would hold them (parents by index; no storage or site).
std::vector<vbe::Frx_Control> Frx_Controls_Of(const vbe::Designer& designer);

// Writes the .frx of each form read from one whose designer no longer holds what the file holds
// (forms declared in the manifest stay in memory). Each is written whole, atomically, after its new
// bytes read back as the designer holds it, and read again from disk. A form that cannot be written
// that way, or whose file another program changed since it was read, keeps its old file and adds a
// line to `failed`. Returns the number of files written.
long Save_Form_Files(const std::shared_ptr<Workbook>& wb, std::vector<std::wstring>& failed);

}  // namespace office
