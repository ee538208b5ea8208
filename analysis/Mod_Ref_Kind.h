// Kind codes of modules, members and definitions in the analysis store, and what the tool windows
// show for them: image-list keys, English kind words and English and Japanese display names.
//
// Module kind codes (Mdl_Typ): "1" standard module, "2" class, "3" user form, "5" form of a
// stand-alone form project, "8" user control, "9" user document, "11" designer, "71" workbook,
// "72" worksheet, "81" database form, "82" database report, "88" word-processor document,
// "100" any other document module.
// Member kind codes (Mem_Typ): "0" event procedure, "1" Sub, "2" Function, "3" Property (sub-kind
// "1" Get, "2" Let, "3" Set), "4" declared API (sub-kind "1" Sub, "2" Function); anything else is
// the declarations part. Member scopes: "1" Public, "2" Private, "3" Friend.
// Definition kind codes (VCs_Typ): "5" Dim, "6" Const, "7" Static, "8" Type, "N" Enum,
// "9" WithEvents variable, "E" Event, "V" variable declared with a scope word, "A" argument;
// definition scopes: "1" Public, "2" module-private, "3" Friend, "4" local.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Mod_Ref {

// Definition kind codes (VCs_Typ).
inline constexpr std::wstring_view VCs_Typ_Dim = L"5", VCs_Typ_Const = L"6", VCs_Typ_Static = L"7",
                                   VCs_Typ_Type = L"8", VCs_Typ_Enum = L"N", VCs_Typ_WithEvents = L"9",
                                   VCs_Typ_Event = L"E", VCs_Typ_Scoped = L"V", VCs_Typ_Argument = L"A";

// The current records' keys and word (MRf_MdlKnd; MRf_MemKnd, MRf_MemSub, MRf_MemScp).
std::wstring Set_Mdl_Img();
std::wstring Set_Mem_Img();
std::wstring Set_Mem_Typ();

// Image-list key of a module kind code; "" for a code not in the table.
std::wstring Set_Mdl_Img(std::wstring_view mdlKnd);
// Image-list key of a member kind, sub-kind and scope; "P" appended for a Public member.
std::wstring Set_Mem_Img(std::wstring_view memKnd, std::wstring_view memSub, std::wstring_view memScp);
// English kind word of a module kind code; the code must be numeric (error 13 otherwise).
std::wstring Set_Mdl_Typ(std::wstring_view code);
// English kind word of a member kind and sub-kind; "" for the declarations part.
std::wstring Set_Mem_Typ(std::wstring_view memKnd, std::wstring_view memSub);
// Display names of an image-list key; "" for a key not in the table (every "V_" key in English).
std::wstring Set_Icn_NmE(std::wstring_view key);
std::wstring Set_Icn_NmJ(std::wstring_view key);
// Every image-list key of the table above, in its order: the kind images each tool window carries.
std::vector<std::wstring_view> Icn_Key_Lst();

}  // namespace Mod_Ref
