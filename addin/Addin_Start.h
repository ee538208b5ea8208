// The add-in as a whole. A lower layer never includes a higher one; where it must reach one (the
// failure report resets the analysis and closes the tool windows), it offers a registration point
// that the higher layer fills here, when the add-in starts.
#pragma once
#include <string>

#include "platform/vbe/Addin.h"

namespace Addin {

// Links every subsystem into the registration points of the layers below it. The library's load
// calls it (addin/Dll_Entry.cpp), and so does every test program of the add-in; calling it again
// changes nothing. A state reset keeps the links.
void Lnk_Lyr();

// The add-in's registration with the editor: its programmatic identifier and class id.
inline constexpr wchar_t ProgId[] = L"ZunExl.Connect";
inline constexpr wchar_t ClsId[] = L"{6A0F3B51-2C8E-4D17-9B3A-5E21C07D9F42}";
inline constexpr wchar_t Title[] = L"Quillet for Excel VBA";

// The class factory of the library: a new Connect for the add-in's class id.
long Get_Cls_Obj(const wchar_t* clsid, vbe::IDTExtensibility2** out);
// Registers the add-in for the editor, its library being `library` (a Windows path); loaded and
// connected when the editor starts.
long Reg_Svr(const std::wstring& library);
long Unr_Svr();

}  // namespace Addin
