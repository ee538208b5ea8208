// The per-project file: what the add-in knows about one VBA project between two runs of the editor,
// kept as "<project>.PMH" beside the workbook. It holds the record store with the reference records
// and procedure marks, and the project's histories (change lists, procedure history, disabled-code
// store, search words, chart and outline histories, external command, snapshot folder).
//
// Lod_UpdInf reads it when the active project changes; Sav_UpdInf writes it when the project is left
// and at disconnection, only when something changed, never under the system folders. Ctl_Com_AFl
// mirrors it with the shared folder named in "CommonAFL.txt" of the data folder. A workbook on a
// network path is read and written through a work copy in the data folder.
#pragma once
#include <string>
#include <string_view>

namespace Mod_SysInf {

extern std::wstring& MSI_UpdFP;  // the file beside the workbook
extern std::wstring& MSI_UpdPrj; // the project whose file is loaded; empty when none
extern bool& MSI_UpdFlg;         // the project's analysis or histories changed since the load
extern std::wstring& MSI_UpdHFl; // the workbook's file name at load time
extern std::wstring& MSI_LodStm; // "YYMMDDHHMMSS" of the last load that found a file
extern bool& MSI_HisFlg;         // the histories exist: loaded and not yet released by a save
extern bool& MSI_PrtLod;         // the last load skipped lines: the next save keeps the original file

// Reads the file of MRf_PrjNam into the (empty) store and the histories. Lines it cannot take
// (a duplicate key, a record outside its module block, a module block cut short, a number out of
// range) are skipped and the rest is read; a file without its version line is read as nothing; then a prepared message (error 9999) names the file and the first such line,
// and the next save keeps the original file beside the new one.
void Lod_UpdInf();
// Writes the file when the state changed since the load, then releases the histories.
void Sav_UpdInf();
// Mirrors the file with the shared folder: "G" before a load takes a newer shared copy, "P" after a
// save puts out a newer local file.
void Ctl_Com_AFl(const std::wstring& mode);

// The name under which the save keeps a file that the load could read only in part.
std::wstring Bak_Fil_Nam();

// The file's text in memory: reading it into the (empty) store and histories gives the number of
// lines that could not be taken; Put_UpdInf_Txt gives the text a save writes.
long Rea_UpdInf_Txt(const std::wstring& text);
long Rea_UpdInf_Byt(std::string_view bytes);  // the file's bytes, read as the load reads them
std::wstring Put_UpdInf_Txt();

}  // namespace Mod_SysInf
